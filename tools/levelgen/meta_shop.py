"""The skin and box shop: its popup (prefabs/popups/PopupSkin) and the home menu's shop button.

The popup is laid out on the canvas of the game scene (1920x1080 on a wide screen, 1080x1920 on
a tall one). On a wide screen the action buttons stand on the left, the preview in the middle and
the grid of slots on the right, clear of the advertisements at the bottom centre; on a tall one
the preview and the buttons stand side by side under the tabs and the grid under them, above the
advertisements (each piece's tall placement is its UI_PortraitLayout).
"""

from docs import obj
from popups import (BLUE, BUTTON_H, CARD, GREEN, GREY, ORANGE, PLATE, PURPLE, anchored, button, call, fill, icon, image,
                    label, node, place, plate, popup, text)

NAME = "PopupSkin"
ROOT = "prefabs/popups/" + NAME
P = "/" + NAME
PANEL = P + "/Panel"

SKINS = 21
BOXES = 6
SLOT = 126  # a finger's width (48 dp) and a little more
GAP = 8


def _sprite(atlas, name):
    return {"atlas": atlas, "name": name}


def _picture(name, atlas, sprite, rect, active=None, extra=None, children=None):
    components = dict(rect, **{"engine::Image": {"color": "#FFFFFF", "raycastTarget": False,
                                                  "sprite": _sprite(atlas, sprite), "preserveAspect": True}})
    if extra:
        components.update(extra)
    return node(name, components, active=active, children=children)


def _grid_places(count, columns, top_left, step):
    x0, y0 = top_left
    return [(x0 + (i % columns) * step + SLOT / 2, y0 - (i // columns) * step - SLOT / 2) for i in range(count)]


def _slots(tab_path, kind, count, wide, tall, size=SLOT):
    """The grid of a tab: (x, y) centres on each screen, the slot's icon from its own atlas."""
    slot_type, icon_field, atlas = {"skin": ("SkinSlot", "SkinIcon", "SkinAtlas"),
                                    "box": ("BoxSlot", "BoxIcon", "BoxAtlas")}[kind]
    grid = tab_path + "/Grid"
    slots = []
    for i in range(count):
        s = grid + "/Slot_%d" % i
        fields = {"Frame": s + ":engine::Image", icon_field: s + "/Icon:engine::Image", "IconLock": s + "/Lock",
                  "IconEquip": s + "/Equip", "Atlas": {"name": atlas},
                  "CurrentFrameSprite": _sprite("UiAtlas", "slot_frame"),
                  "ClickFrameSprite": _sprite("UiAtlas", "slot_frame_selected")}
        components = dict(place(wide[i], (size, size), portrait=(tall[i], (size, size))), **{
            "engine::Image": {"color": "#FFFFFF", "raycastTarget": True, "sprite": _sprite("UiAtlas", "slot_frame")},
            "engine::Button": {"transition": "Scale", "pressedScale": 0.92, "onClickCalls": []},
            slot_type: fields})
        prefix = "s_" if kind == "skin" else "box_"
        slots.append(node("Slot_%d" % i, components, children=[
            _picture("Icon", atlas, prefix + str(i), fill((10, 10, 10, 10))),
            node("Lock", dict(anchored((1, 0), (-22, 22), (44, 44)), **image("icon_lock")), active=False),
            node("Equip", dict(anchored((1, 0), (-22, 22), (44, 44)), **image("icon_tick")), active=False),
        ]))
    return node("Grid", fill(), children=slots)


# Where the pieces of either tab stand: (wide (x, y), tall (x, y)) and the size on each.
STAGE = ((0, -40), (-250, 445))
STAGE_SIZE = ((560, 560), (400, 400))
BUY = ((-677, 130), (250, 535))
WATCH = ((-677, -50), (250, 370))
EQUIP = ((-677, 40), (250, 450))
ACTION_SIZE = (440, 150)


def _placed(where, size, tall_size=None):
    wide, tall = where
    return place(wide, size, portrait=(tall, tall_size or size))


def _actions(tab_path, kind):
    """The action panel of a tab: buy and watch, equip, the equipped mark (and the skins' event panel)."""
    tab = tab_path + ":" + ("TabContent_Skin" if kind == "skin" else "TabContent_Box")
    currency = "diamond_icon" if kind == "skin" else "gold_icon"
    buy = button("ButtonBuy", _placed(BUY, ACTION_SIZE), ORANGE, call(tab, "OnClickBuy"), children=[
        icon("Icon", currency, anchored((0, 0.5), (80, 0), (96, 96))),
        label("TxtCost", "0", 64, anchored((0, 0.5), (150, 0), (250, 100), pivot=(0, 0.5)), alignment="MiddleLeft",
              fit_down_to=32),
    ])
    watch = button("ButtonWatch", _placed(WATCH, ACTION_SIZE), GREEN, call(tab, "OnClickWatch"), children=[
        icon("Icon", "icon_video", anchored((0, 0.5), (80, 0), (96, 96))),
        label("Label", "FREE", 48, anchored((0, 0.5), (150, 22), (250, 60), pivot=(0, 0.5)), alignment="MiddleLeft"),
        label("TxtWatchAds", "0/1", 40, anchored((0, 0.5), (150, -30), (250, 50), pivot=(0, 0.5)),
              colour="#FFEB3B", alignment="MiddleLeft"),
    ])
    pieces = [
        node("BuyPanel", fill(), children=[buy, watch], active=False),
        button("ButtonEquip", _placed(EQUIP, ACTION_SIZE), BLUE, call(tab, "OnClickEquip"), active=False,
               children=[label("Label", "EQUIP", 60)]),
        plate("ButtonEquipped", _placed(EQUIP, ACTION_SIZE), GREY, active=False, children=[
            icon("Icon", "icon_tick", anchored((0, 0.5), (70, 0), (84, 84))),
            label("Label", "EQUIPPED", 52, fill((120, 0, 16, 0)), fit_down_to=28)]),
    ]
    if kind == "skin":
        pieces.append(plate("EventPanel", _placed(EQUIP, (480, 220), (440, 220)), PURPLE, active=False, children=[
            label("Label", "Win this skin in an event!", 44, fill((20, 10, 20, 10)), wrap=True, fit_down_to=28)]))
    return pieces


def _skin_tab():
    t = PANEL + "/Contents/Skins"
    character = t + "/Stage/Character"
    skins = [_picture("Skin_%d" % i, "SkinAtlas", "s_%d" % i, fill(), active=False, extra={"Skin": {"Id": i}})
             for i in range(1, SKINS)]
    stage = node("Stage", _placed(STAGE, STAGE_SIZE[0], STAGE_SIZE[1]), children=[
        # The plain character under the skin shown over it.
        _picture("Character", "SkinAtlas", "s_0", fill(), children=skins, extra={
            "P_Skin": {"IsStart": False, "SkinList": [character + "/Skin_%d:Skin" % i for i in range(1, SKINS)]}}),
    ])
    # Four across and six down on a wide screen, seven across and three down on a tall one.
    step = SLOT + GAP
    wide = _grid_places(SKINS, 4, (950 - 4 * SLOT - 3 * GAP, 330), step)
    tall = _grid_places(SKINS, 7, (-(7 * SLOT + 6 * GAP) / 2, 220), SLOT + 6)
    grid = _slots(t, "skin", SKINS, wide, tall)
    a = t + "/"
    return node("Skins", dict(fill(), **{"TabContent_Skin": {
        "BuyPanel": a + "BuyPanel", "TxtCost": a + "BuyPanel/ButtonBuy/Face/TxtCost:engine::Text",
        "TxtWatchAds": a + "BuyPanel/ButtonWatch/Face/TxtWatchAds:engine::Text", "ButtonEquip": a + "ButtonEquip",
        "ButtonEquipped": a + "ButtonEquipped", "EventPanel": a + "EventPanel",
        "Skins": [a + "Grid/Slot_%d:SkinSlot" % i for i in range(SKINS)], "Skin": character + ":P_Skin"}}),
        children=[stage, grid] + _actions(t, "skin"))


def _box_tab():
    t = PANEL + "/Contents/Boxes"
    previews = [_picture("Box_%d" % i, "BoxAtlas", "box_%d" % i, fill(), active=(i == 0)) for i in range(BOXES)]
    stage = node("Stage", _placed(STAGE, STAGE_SIZE[0], STAGE_SIZE[1]), children=previews)
    size = 160
    wide = [(422 + size / 2 + (i % 3) * (size + 24), 250 - (i // 3) * (size + 24)) for i in range(BOXES)]
    tall = [(-(6 * size + 5 * 14) / 2 + size / 2 + i * (size + 14), 110) for i in range(BOXES)]
    grid = _slots(t, "box", BOXES, wide, tall, size)
    a = t + "/"
    return node("Boxes", dict(fill(), **{"TabContent_Box": {
        "BuyPanel": a + "BuyPanel", "TxtCost": a + "BuyPanel/ButtonBuy/Face/TxtCost:engine::Text",
        "TxtWatchAds": a + "BuyPanel/ButtonWatch/Face/TxtWatchAds:engine::Text", "ButtonEquip": a + "ButtonEquip",
        "ButtonEquipped": a + "ButtonEquipped", "BoxList": [a + "Grid/Slot_%d:BoxSlot" % i for i in range(BOXES)],
        "BoxShowList": [a + "Stage/Box_%d" % i for i in range(BOXES)]}}),
        children=[stage, grid] + _actions(t, "box"), active=False)


def _tabs():
    tabs = PANEL + "/Tabs"

    def tab(name, caption, x, content, on):
        return node(name, dict(place((x, 440), (320, BUTTON_H), portrait=((x, 725), (320, BUTTON_H))), **{
            "engine::Image": {"color": "#FFFFFF", "raycastTarget": True,
                              "sprite": _sprite("UiAtlas", "tab_on" if on else "tab_off")},
            "engine::Button": {"transition": "Scale", "pressedScale": 0.95, "onClickCalls": []},
            "TabButton": {"TabImage": tabs + "/" + name + ":engine::Image",
                          "TabActiveSprite": _sprite("UiAtlas", "tab_on"), "TabDeActiveSprite": _sprite("UiAtlas", "tab_off"),
                          "TabContent": PANEL + "/Contents/" + content}}),
            children=[label("Label", caption, 52, fit_down_to=28)])
    return node("Tabs", dict(fill(), **{"TabManager": {
        "ContentList": [PANEL + "/Contents/Skins", PANEL + "/Contents/Boxes"],
        "TabButtonList": [tabs + "/TabSkins:TabButton", tabs + "/TabBoxes:TabButton"]}}), children=[
        tab("TabSkins", "SKINS", -170, "Skins", True), tab("TabBoxes", "BOXES", 170, "Boxes", False)])


def _wallet():
    w = PANEL + "/Wallet"

    def amount(name, sprite, x, colour):
        return node(name, anchored((0.5, 0.5), (x, 0), (200, 90)), children=[
            icon("Icon", sprite, anchored((0, 0.5), (40, 0), (72, 72))),
            label("Text", "0", 44, anchored((0, 0.5), (84, 0), (116, 80), pivot=(0, 0.5)), colour=colour,
                  alignment="MiddleLeft", fit_down_to=28)])
    return node("Wallet", dict(place((-720, 470), (440, 100), portrait=((-290, 865), (440, 100))),
                               **image(colour=PLATE), **{"ShopWallet": {
                                   "TxtGold": w + "/Gold/Text:engine::Text",
                                   "TxtDiamond": w + "/Diamond/Text:engine::Text"}}),
                children=[amount("Gold", "gold_icon", -110, "#FFD54F"), amount("Diamond", "diamond_icon", 110, "#4FC3F7")])


def popup_skin():
    _, root = popup(NAME, [])
    tall_card = ((0, 370), (1040, 1120))
    root["children"][1]["children"] = [
        # On a tall screen the three lie on each other, one card under everything.
        plate("CardLeft", place((-677, 45), (540, 500), portrait=tall_card), CARD),
        plate("CardStage", place((0, -40), (620, 660), portrait=tall_card), CARD),
        plate("CardRight", place((686, -68), (560, 840), portrait=tall_card), CARD),
        _wallet(),
        button("ButtonClose", place((880, 470), (BUTTON_H, BUTTON_H), portrait=((465, 865), (BUTTON_H, BUTTON_H))),
               GREY, call(P + ":PopupSkin", "Hide"), children=[icon("Icon", "icon_close", fill((18, 12, 18, 12)))]),
        node("Contents", fill(), children=[_skin_tab(), _box_tab()]),
        _tabs(),
    ]
    root["components"]["PopupSkin"] = {"PopupBase": P + ":PopupBase"}
    return root


def prefabs(with_click_sounds):
    return {ROOT: with_click_sounds(popup_skin())}


def add_to_game_scene(canvas, manager):
    """The shop's button on the home menu (hidden with the menu's interface while a popup is open)
    and the shop over the level's popups."""
    c = "/Canvas"
    menu = next(o for o in canvas["children"] if o["name"] == "Menu")
    menu["children"].append(obj("ButtonSkinShop", components={
        "engine::RectTransform": {"anchorMin": {"x": 0, "y": 0.5}, "anchorMax": {"x": 0, "y": 0.5},
                                  "anchoredPosition": {"x": 130, "y": 260}, "sizeDelta": {"x": 170, "y": 170}},
        "engine::Image": {"color": "#00000080", "raycastTarget": True},
        "engine::Button": {"transition": "Scale", "onClickCalls": [
            {"target": c + "/Menu/ButtonSkinShop:UI_ButtonSkinShop", "method": "OnClick"}]},
        "UI_ButtonSkinShop": {}}, children=[
        node("Icon", dict(anchored((0.5, 1), (0, -62), (104, 104)), **image("icon_shop"))),
        node("Label", dict(anchored((0.5, 0), (0, 28), (160, 44)), **text("SHOP", 34, fit_down_to=20))),
    ]))
    manager["components"]["GameManager"]["PopupShowHideList"].append(c + "/Menu/ButtonSkinShop")
    popups = next(o for o in canvas["children"] if o["name"] == "Popups")
    popups["children"].append({"prefab": ROOT, "name": NAME})
