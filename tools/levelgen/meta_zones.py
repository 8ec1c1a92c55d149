"""The zone list and the map list, the reward and not-enough-currency popups, the two event
screens, their home-menu buttons, and the "MenuScene" document that holds the map list.

The popups are cards in the middle of the canvas (1920x1080 on a wide screen, 1080x1920 on a
tall one): no medium rectangle stands under them, only the 50 dp banner at the bottom (131
units), which everything keeps clear of. Buttons are at least popups.BUTTON_H tall.
"""

from docs import obj
from popups import (BLUE, BUTTON_H, CARD, GREEN, GREY, ORANGE, PLATE, PURPLE, RED, _with_click_sounds, anchored,
                    button, call, fill, icon, icon_button_content, image, label, node, place, plate, popup, ribbon,
                    text)

ROOT = "prefabs/popups/"

# What the not-enough-currency popup offers for one video.
CLAIM_GOLD = 500
CLAIM_DIAMONDS = 10
# The seasonal event the home button and its popup show: the running one of the catalogue.
EVENT_ID = 1

# Zones of the zone list: (id, title, caption). Zone 0 is open from the start; zone 1 is played
# one level per video.
ZONES = [(0, "HIDE TOWN", "The main run of levels"), (1, "BONUS ROOMS", "Five rooms off the beaten track")]

# Maps of the map list: (id, title, price in diamonds; 0 = free). Map 4 comes with the starting
# kit, 6 is the event map, 8 the Valentine map.
MAPS = [(0, "BACKYARD", 0), (1, "OLD MILL", 30), (2, "HARBOUR", 30), (3, "TOY STORE", 50), (4, "TOWN HOUSE", 0),
        (5, "SNOW CAMP", 50), (6, "WINTER FAIR", 80), (7, "NIGHT MALL", 80), (8, "LOVE CAFE", 100)]

GOLD_TEXT = "#FFD54F"
DIAMOND_TEXT = "#81D4FA"


def _card(children, size, portrait=None):
    """A card in the middle; `portrait` = (w, h) where a tall screen differs."""
    tall = ((0, 20), portrait) if portrait else None
    return plate("Card", place((0, 20), size, portrait=tall), CARD, children=children)


def _close(p, method="Hide", pos=(0, -230), caption="CLOSE", width=360):
    return button("ButtonClose", anchored((0.5, 0.5), pos, (width, BUTTON_H)), GREY, call(p, method),
                  children=[label("Label", caption, 48, fit_down_to=28)])


def _finish(name, root, card, component):
    root["children"][1]["children"] = [card]
    root["components"][name] = component
    return _with_click_sounds(root)


# --- the zone list ---------------------------------------------------------------------------------

def _zone_slot(p, index, zone_id, title, caption):
    path = p + "/Panel/Card/Face/Zone_%d" % zone_id

    def lock(name, main, main_colour, sub):
        # over the lower part of the slot, the zone's name and progress still readable above it
        band = {"engine::RectTransform": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0.42},
                                          "anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": 0, "y": 0}}}
        return node(name, dict(band, **image(colour=PLATE)), active=False, children=[
            icon("Icon", "icon_video", anchored((0, 0.5), (80, 0), (110, 110))),
            label(main[0], main[1], 52, anchored((0.5, 0.5), (60, 32), (440, 70)), colour=main_colour, fit_down_to=30),
            label(sub[0], sub[1], 38, anchored((0.5, 0.5), (60, -38), (440, 60)), fit_down_to=28),
        ])

    slot = plate("Zone_%d" % zone_id, place(((index - 0.5) * 660, -10), (620, 460),
                                            portrait=((0, 300 - index * 540), (820, 480))),
                 BLUE if zone_id == 0 else PURPLE, raycast=True, extra={"ZoneSlot": {
                     "ZoneId": zone_id, "TxtLevel": path + "/Face/TxtLevel:engine::Text",
                     "LockPanel": path + "/Face/LockPanel", "LockPlayPanel": path + "/Face/LockPlayPanel",
                     "TxtWatchAds": path + "/Face/LockPanel/TxtWatchAds:engine::Text",
                     "TxtDescription": path + "/Face/LockPanel/TxtDescription:engine::Text"}}, children=[
            label("Title", title, 64, anchored((0.5, 1), (0, -60), (560, 90)), fit_down_to=36),
            label("Caption", caption, 36, anchored((0.5, 1), (0, -130), (560, 56)), colour="#E3F2FD",
                  fit_down_to=28),
            label("TxtLevel", "LEVEL 1/1", 56, anchored((0.5, 1), (0, -210), (560, 76)), colour=GOLD_TEXT,
                  fit_down_to=30),
            lock("LockPanel", ("TxtWatchAds", "0/1"), GOLD_TEXT, ("TxtDescription", "Watch [d] videos to unlock")),
            lock("LockPlayPanel", ("Play", "PLAY ONE LEVEL"), GOLD_TEXT, ("Text", "One video, one level")),
        ])
    return slot, path + ":ZoneSlot"


def popup_zone():
    p, root = popup("PopupZone", [])
    slots, refs = [], []
    for index, (zone_id, title, caption) in enumerate(ZONES):
        slot, ref = _zone_slot(p, index, zone_id, title, caption)
        slots.append(slot)
        refs.append(ref)
    card = _card([
        ribbon("Title", "ZONES", BLUE, anchored((0.5, 1), (0, 10), (600, 130))),
        *slots,
        button("ButtonMaps", place((-200, -335), (360, BUTTON_H), portrait=((-200, -630), (360, BUTTON_H))), ORANGE,
               call(p + ":PopupZone", "OnClickMaps"), children=[label("Label", "MAPS", 52)]),
        button("ButtonClose", place((200, -335), (360, BUTTON_H), portrait=((200, -630), (360, BUTTON_H))), GREY,
               call(p + ":PopupZone", "Hide"), children=[label("Label", "CLOSE", 48, fit_down_to=28)]),
    ], (1420, 840), portrait=(960, 1440))
    return _finish("PopupZone", root, card, {"PopupBase": p + ":PopupBase", "Slots": refs})


def popup_map():
    p, root = popup("PopupMap", [])
    card = _card([
        ribbon("Title", "MAPS", ORANGE, anchored((0.5, 1), (0, 10), (600, 130))),
        icon("Icon", "icon_map", anchored((0.5, 0.5), (0, 150), (170, 170))),
        label("Caption", "Nine places to hide in, each keeping its own wins and losses. New ones are bought with "
              "diamonds.", 42, anchored((0.5, 0.5), (0, -10), (780, 150)), wrap=True, fit_down_to=28),
        button("ButtonOpen", anchored((0.5, 0.5), (0, -150), (520, 140)), GREEN, call(p + ":PopupMap", "OnClickOpen"),
               children=[label("Label", "CHOOSE A MAP", 52, fit_down_to=30)]),
        _close(p + ":PopupMap", pos=(0, -300), caption="BACK"),
    ], (900, 800))
    return _finish("PopupMap", root, card, {"PopupBase": p + ":PopupBase"})


def popup_unlock_map():
    p, root = popup("PopupUnLockMap", [])
    face = p + "/Panel/Card/Face"
    card = _card([
        ribbon("Title", "NEW MAP", BLUE, anchored((0.5, 1), (0, 10), (600, 130))),
        label("Caption", "Unlock this map for", 46, anchored((0.5, 0.5), (0, 150), (780, 70)), fit_down_to=28),
        node("Price", dict(anchored((0.5, 0.5), (0, 30), (360, 130)), **image(colour=PLATE)), children=[
            icon("Icon", "diamond", anchored((0, 0.5), (70, 0), (96, 96))),
            label("TxtValue", "30", 76, anchored((0, 0.5), (140, 0), (200, 100), pivot=(0, 0.5)), colour=DIAMOND_TEXT,
                  alignment="MiddleLeft", fit_down_to=40),
        ]),
        button("ButtonYes", anchored((0.5, 0.5), (-190, -150), (340, BUTTON_H + 10)), GREEN,
               call(p + ":PopupUnLockMap", "OnClickYes"), children=[label("Label", "UNLOCK", 52, fit_down_to=30)]),
        button("ButtonNo", anchored((0.5, 0.5), (190, -150), (340, BUTTON_H + 10)), GREY,
               call(p + ":PopupUnLockMap", "OnClickNo"), children=[label("Label", "NO", 52)]),
    ], (900, 620))
    return _finish("PopupUnLockMap", root, card, {"PopupBase": p + ":PopupBase",
                                                  "TxtValue": face + "/Price/TxtValue:engine::Text"})


# --- rewards ---------------------------------------------------------------------------------------

def _reward_slot(p, i):
    path = p + "/Panel/Card/Face/Slots/Slot_%d" % i
    return node("Slot_%d" % i, dict(anchored((0.5, 0.5), ((i - 0.5) * 320, 0), (290, 290)), **image(colour=PLATE), **{
        "RewardShowSlot": {"Icon": path + "/Icon:engine::Image", "TxtAmount": path + "/TxtAmount:engine::Text",
                           "UiAtlas": {"name": "UiAtlas"}, "SkinAtlas": {"name": "SkinAtlas"},
                           "BoxAtlas": {"name": "BoxAtlas"}}}), children=[
        icon("Icon", "gold_icon", anchored((0.5, 0.5), (0, 35), (100, 100))),
        label("TxtAmount", "0", 64, anchored((0.5, 0), (0, 55), (270, 80)), colour=GOLD_TEXT, fit_down_to=32),
    ])


def popup_reward():
    p, root = popup("PopupReward", [])
    card = _card([
        ribbon("Title", "YOU GOT", GREEN, anchored((0.5, 1), (0, 10), (600, 130))),
        node("Slots", anchored((0.5, 0.5), (0, 50), (640, 290)), children=[_reward_slot(p, i) for i in range(2)]),
        button("ButtonClaim", anchored((0.5, 0.5), (0, -210), (440, BUTTON_H + 10)), GREEN,
               call(p + ":PopupReward", "Hide"), children=[label("Label", "GREAT!", 56)]),
    ], (900, 660))
    slots = [p + "/Panel/Card/Face/Slots/Slot_%d:RewardShowSlot" % i for i in range(2)]
    return _finish("PopupReward", root, card, {"PopupBase": p + ":PopupBase", "Slots": slots})


def popup_claim_cost():
    p, root = popup("PopupClaimCost", [])
    face = p + "/Panel/Card/Face"
    card = _card([
        ribbon("Title", "OOPS!", RED, anchored((0.5, 1), (0, 10), (600, 130))),
        label("TxtDescription", "Not enough diamond!", 52, anchored((0.5, 0.5), (0, 170), (780, 80)), fit_down_to=30),
        icon("Icon", "diamond_icon", anchored((0.5, 0.5), (0, 40), (150, 150))),
        button("ButtonWatch", anchored((0.5, 0.5), (0, -110), (560, 150)), GREEN,
               call(p + ":PopupClaimCost", "OnClick"), children=[
                   icon("Icon", "icon_video", anchored((0, 0.5), (62, 0), (84, 84))),
                   label("TxtValue", "GET +%d" % CLAIM_DIAMONDS, 56, fill((112, 0, 16, 0)), fit_down_to=30)]),
        _close(p + ":PopupClaimCost", pos=(0, -270), caption="NO THANKS"),
    ], (900, 760))
    return _finish("PopupClaimCost", root, card, {
        "PopupBase": p + ":PopupBase", "DiamondReward": CLAIM_DIAMONDS, "GoldReward": CLAIM_GOLD,
        "TxtDescription": face + "/TxtDescription:engine::Text",
        "TxtValue": face + "/ButtonWatch/Face/TxtValue:engine::Text", "Icon": face + "/Icon:engine::Image",
        "UiAtlas": {"name": "UiAtlas"}})


# --- events ----------------------------------------------------------------------------------------

def popup_reward_event():
    p, root = popup("PopupRewardEvent", [])
    face = p + "/Panel/Card/Face"
    card = _card([
        ribbon("Ribbon", "EVENT", RED, anchored((0.5, 1), (0, 10), (600, 130))),
        label("TxtTitle", "WIN [d] LEVELS ON THE WINTER FAIR", 50, anchored((0.5, 0.5), (0, 200), (800, 80)),
              fit_down_to=28),
        icon("Icon", "item_chrismas_box", anchored((0.5, 0.5), (0, 50), (190, 190))),
        node("PanelRequire", dict(anchored((0.5, 0.5), (0, -120), (520, BUTTON_H)), **image(colour=PLATE)),
             active=False, children=[label("TxtNumberPlay", "0/5", 56, colour=GOLD_TEXT)]),
        button("ButtonClaim", anchored((0.5, 0.5), (0, -120), (520, 150)), GREEN,
               call(p + ":PopupRewardEvent", "OnClickClaim"), active=False,
               children=[label("Label", "CLAIM", 56)]),
        button("ButtonWatchAds", anchored((0.5, 0.5), (0, -120), (520, 150)), GREEN,
               call(p + ":PopupRewardEvent", "OnClickWatchAds"), active=False, children=[
                   icon("Icon", "icon_video", anchored((0, 0.5), (62, 0), (84, 84))),
                   label("TxtNumberWatchAds", "WATCH 0/2", 52, fill((112, 0, 16, 0)), fit_down_to=28)]),
        _close(p + ":PopupRewardEvent", pos=(0, -290)),
    ], (900, 820))
    return _finish("PopupRewardEvent", root, card, {
        "PopupBase": p + ":PopupBase", "RewardId": EVENT_ID, "PanelRequire": face + "/PanelRequire",
        "ButtonClaim": face + "/ButtonClaim", "ButtonWatchAds": face + "/ButtonWatchAds",
        "TxtNumberPlay": face + "/PanelRequire/TxtNumberPlay:engine::Text",
        "TxtNumberWatchAds": face + "/ButtonWatchAds/Face/TxtNumberWatchAds:engine::Text",
        "TxtTitle": face + "/TxtTitle:engine::Text"})


# The special event's prizes along its bar: (prize id, videos), as its catalogue gives them.
SPECIAL_PRIZES = [(0, 1), (1, 4), (2, 10)]
BAR_W = 760


def popup_special_event():
    p, root = popup("PopupSpecialEvent", [])
    rewards = p + "/Panel/Card/Face/EventRewards"
    slots, refs = [], []
    for prize, videos in SPECIAL_PRIZES:
        x = -BAR_W / 2 + BAR_W * videos / 10
        path = rewards + "/Prize_%d" % prize
        slots.append(node("Prize_%d" % prize, dict(anchored((0.5, 0.5), (x, 30), (150, 150)), **image(colour=PLATE), **{
            "EventRewardSlot": {"Id": prize, "Tick": path + "/Tick"}}), children=[
            icon("Icon", "item_luna_new_year", anchored((0.5, 0.5), (0, 14), (100, 100))),
            label("Videos", str(videos), 40, anchored((0.5, 0), (0, 26), (140, 50)), colour=GOLD_TEXT),
            node("Tick", dict(anchored((1, 1), (-20, -20), (76, 76)), **image("icon_given")), active=False),
        ]))
        refs.append(path + ":EventRewardSlot")
    bar = node("BarBack", dict(anchored((0.5, 0.5), (0, -90), (BAR_W, 44)), **image(colour=PLATE)), children=[
        node("Fill", dict(anchored((0, 0.5), (0, 0), (BAR_W, 44), pivot=(0, 0.5)), **image(colour="#FFB300")))])
    watch = button("ButtonReward", anchored((0.5, 0.5), (-200, -225), (420, 150)), GREEN,
                   call(rewards + ":UI_EventRewards", "OnClick"),
                   children=icon_button_content("icon_video", "WATCH", 52))
    event_rewards = node("EventRewards", dict(fill(), **{"UI_EventRewards": {
        "Bar": rewards + "/BarBack/Fill", "ButtonReward": rewards + "/ButtonReward", "Slots": refs}}),
        children=slots + [bar, watch])
    card = _card([
        ribbon("Title", "NEW YEAR GIFTS", RED, anchored((0.5, 1), (0, 10), (700, 130))),
        label("Caption", "Every video fills the bar: a new skin at 1, 4 and 10!", 42,
              anchored((0.5, 0.5), (0, 210), (820, 70)), fit_down_to=28),
        event_rewards,
        _close(p + ":PopupSpecialEvent", pos=(220, -225)),
    ], (900, 760))
    return _finish("PopupSpecialEvent", root, card, {"PopupBase": p + ":PopupBase",
                                                     "EventReward": rewards + ":UI_EventRewards"})


POPUPS = {"PopupZone": popup_zone, "PopupMap": popup_map, "PopupUnLockMap": popup_unlock_map,
          "PopupReward": popup_reward, "PopupClaimCost": popup_claim_cost, "PopupRewardEvent": popup_reward_event,
          "PopupSpecialEvent": popup_special_event}

# In drawing order: the reward over every popup that grants through it.
GAME_SCENE_POPUPS = ["PopupZone", "PopupMap", "PopupRewardEvent", "PopupSpecialEvent", "PopupClaimCost",
                     "PopupReward"]
MENU_SCENE_POPUPS = ["PopupUnLockMap", "PopupClaimCost", "PopupReward"]


def all_prefabs():
    return {ROOT + name: make() for name, make in POPUPS.items()}


# --- the home menu's buttons -----------------------------------------------------------------------

# Where they stand in the home menu's two columns (see home_menu.py): the map at the foot of the
# left one, the events at the foot of the right one.
MAP_AT = ((0, 1), (105, -880))
EVENT_AT = ((1, 1), (-105, -670))
LUNA_AT = ((1, 1), (-105, -840))
HOME_SIZE = (150, 150)


def _home_button(name, at, colours, target, sprite, caption, extra=None, active=None, children=()):
    return button(name, anchored(at[0], at[1], HOME_SIZE), colours, target, active=active, extra=extra, children=[
        icon("Icon", sprite, anchored((0.5, 1), (0, -44), (80, 80))),
        label("Label", caption, 32, anchored((0.5, 0), (0, 22), (140, 40)), fit_down_to=28),
        *children])


def home_buttons(menu_path):
    """The map, event and special-event buttons of the home menu, under `menu_path`."""
    b = menu_path + "/ButtonMap"
    tooltip = plate("Tooltip", anchored((1, 0.5), (20, 0), (430, 100), pivot=(0, 0.5)), GREY, active=False,
                    children=[label("TxtTooltip", "Unlock at level 5", 40, fit_down_to=28)])
    notify = node("Notify", dict(anchored((1, 1), (-10, -10), (44, 44)), **image(colour="#E53935")), active=False,
                  children=[label("Text", "!", 34)])
    button_map = _home_button("ButtonMap", MAP_AT, ORANGE, call(b + ":UI_ButtonMap", "OnClick"), "icon_map", "MAP",
                              extra={"UI_ButtonMap": {"Tooltip": b + "/Face/Tooltip", "Notify": b + "/Face/Notify",
                                                      "TxtTooltip": b + "/Face/Tooltip/Face/TxtTooltip:engine::Text"}},
                              children=[tooltip, notify])
    e = menu_path + "/EventReward"
    event_panel = _home_button("Panel", EVENT_AT, RED, call(e + ":UI_ButtonEventReward", "OnClick"), "item_chrismas_box",
                               "0/2", active=False)
    event_panel["components"]["engine::RectTransform"] = fill()["engine::RectTransform"]
    event = node("EventReward", dict(anchored(EVENT_AT[0], EVENT_AT[1], HOME_SIZE), **{"UI_ButtonEventReward": {
        "Id": EVENT_ID, "Panel": e + "/Panel", "TxtNumberPlay": e + "/Panel/Face/Label:engine::Text"}}),
        children=[event_panel])
    luna = _home_button("ButtonLunaNewYear", LUNA_AT, PURPLE,
                        call(menu_path + "/ButtonLunaNewYear:UI_ButtonLunaNewYear", "OnClick"), "item_luna_new_year",
                        "GIFTS", extra={"UI_ButtonLunaNewYear": {}})
    return [_with_click_sounds(o, menu_path) for o in (button_map, event, luna)]


HOME_BUTTONS = "prefabs/meta/HomeZoneEventButtons"


def home_buttons_prefab():
    """The three buttons together, one prefab the home menu places."""
    root = "/HomeZoneEventButtons"
    return node("HomeZoneEventButtons", fill(), children=home_buttons(root))


def add_to_game_scene(canvas):
    """The home buttons on the home menu, the popups on the popups' container."""
    menu = next(c for c in canvas["children"] if c["name"] == "Menu")
    menu["children"].append({"prefab": HOME_BUTTONS, "name": "HomeZoneEventButtons"})
    container = next(c for c in canvas["children"] if c["name"] == "Popups")
    container["children"] += [{"prefab": ROOT + name, "name": name} for name in GAME_SCENE_POPUPS]


# --- the map list ----------------------------------------------------------------------------------

def _map_slot(index, map_id, title, price):
    path = "/Canvas/MapSlots/Map_%d" % map_id
    col, row = index % 3, index // 3

    def band(y0, y1, inset=12):
        return {"engine::RectTransform": {"anchorMin": {"x": 0, "y": y0}, "anchorMax": {"x": 1, "y": y1},
                                          "anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": -2 * inset, "y": 0}}}

    rect = {"engine::RectTransform": {
        "anchorMin": {"x": col / 3, "y": 1 - (row + 1) / 3}, "anchorMax": {"x": (col + 1) / 3, "y": 1 - row / 3},
        "anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": -24, "y": -24}}}
    colours = [BLUE, GREEN, ORANGE, PURPLE, BLUE, GREEN, RED, PURPLE, RED][map_id]
    return plate("Map_%d" % map_id, rect, colours, raycast=True, extra={"MapSlot": {
        "Id": map_id, "DiamondRequire": price, "Title": title, "PanelLock": path + "/Face/PanelLock",
        "TxtTitle": path + "/Face/TxtTitle:engine::Text", "TxtWin": path + "/Face/TxtWin:engine::Text",
        "TxtLose": path + "/Face/TxtLose:engine::Text",
        "TxtDiamond": path + "/Face/PanelLock/TxtDiamond:engine::Text"}}, children=[
        node("TxtTitle", dict(band(0.66, 0.96), **text(title, 48, fit_down_to=28))),
        node("TxtWin", dict(band(0.36, 0.62), **text("WIN: 0", 40, colour="#C8E6C9", fit_down_to=28))),
        node("TxtLose", dict(band(0.08, 0.34), **text("LOSE: 0", 40, colour="#FFCDD2", fit_down_to=28))),
        node("PanelLock", dict(band(0, 0.64, 0), **image(colour=PLATE)), children=[
            node("Icon", dict(anchored((0.5, 0.5), (-70, 0), (70, 70)), **image("diamond"))),
            node("TxtDiamond", dict(anchored((0.5, 0.5), (40, 0), (150, 70)),
                                    **text("0/%d" % price, 40, colour=DIAMOND_TEXT, fit_down_to=28))),
        ]),
    ])


def menu_scene():
    sounds = ["sfx_open", "sfx_close", "sfx_button_low", "sfx_button_high", "sfx_purchase", "sfx_reward_show"]
    slots = [_map_slot(i, map_id, title, price) for i, (map_id, title, price) in enumerate(MAPS)]
    home = button("ButtonHome", anchored((0.5, 0), (0, 210), (420, BUTTON_H)), ORANGE,
                  call("/MenuScene:MenuScene", "OnClickHome"), children=icon_button_content("icon_home", "HOME", 48))
    diamonds = node("Diamond", dict(anchored((1, 1), (-40, -50), (160, 80), pivot=(1, 1)),
                                    **text("0", 48, colour=DIAMOND_TEXT, alignment="MiddleLeft", fit_down_to=28), **{
                                        "UI_Diamond": {"TxtDiamond": "/Canvas/Diamond:engine::Text"}}), children=[
        node("Icon", dict(anchored((0, 0.5), (-10, 0), (70, 70), pivot=(1, 0.5)), **image("diamond")))])
    canvas = obj("Canvas", components={
        "engine::Canvas": {"renderMode": "ScreenSpaceOverlay", "scaleMode": "ScaleWithScreenSize",
                           "referenceResolution": {"x": 1920, "y": 1080}, "matchWidthOrHeight": 0.5},
        "engine::RectTransform": {}}, children=[
        node("Background", dict(fill(), **image(colour="#243B6B"))),
        node("Title", dict(anchored((0.5, 1), (0, -110), (500, 140)), **{"engine::Text": {
            "text": "MAPS", "fontSize": 110, "fontStyle": "Bold", "alignment": "MiddleCenter", "color": "#FFD54F",
            "shadowColor": "#0B1430B0", "shadowDistance": {"x": 5, "y": -6}}})),
        diamonds,
        # the map slots, three by three
        # (a tall screen gives them more of its height)
        node("MapSlots", dict({"engine::RectTransform": {
            "anchorMin": {"x": 0.06, "y": 0.27}, "anchorMax": {"x": 0.94, "y": 0.82},
            "anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": 0, "y": 0}},
            "UI_PortraitLayout": {"AnchorMin": {"x": 0.05, "y": 0.17}, "AnchorMax": {"x": 0.95, "y": 0.87},
                                  "AnchoredPosition": {"x": 0, "y": 0}, "SizeDelta": {"x": 0, "y": 0}}},
            **image(colour="#0B143060")), children=slots),
        _with_click_sounds(home, "/Canvas"),
        node("Popups", fill(), children=[{"prefab": ROOT + name, "name": name} for name in MENU_SCENE_POPUPS]),
    ])
    manager = obj("MenuScene", components={"MenuScene": {
        "PopupShowHideList": ["/Canvas/ButtonHome", "/Canvas/MapSlots"],
        "MapSlots": ["/Canvas/MapSlots/Map_%d" % map_id for map_id, _, _ in MAPS]}})
    return {"objects": [
        obj("Pool_Sound", components={"Pool": {"poolName": "Pool_Sound", "templates": [
            {"prefab": "/Pool_Sound/sound_pool", "preloadAmount": 4}]}}, children=[
            obj("sound_pool", active=False, components={"AudioSource": {"playOnAwake": False}})]),
        obj("SoundManager", components={"SoundManager": {
            "volume": 1, "volumeMusic": 0.6, "musics": [{"name": "mfx_home"}],
            "sounds": [{"name": n} for n in sounds]}}),
        obj("AudioListener", components={"AudioListener": {}}),
        manager,
        canvas,
    ]}


def documents():
    docs = all_prefabs()
    docs[HOME_BUTTONS] = home_buttons_prefab()
    docs["scenes/MenuScene"] = menu_scene()
    return docs
