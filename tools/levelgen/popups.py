"""The level's popups (win, lose, time up, rating, pause, died), one prefab each, and the pieces
they are built from. The game scene puts them on its canvas over everything else.

Sizes are canvas units: the canvas is 1920x1080 on a 16:9 landscape screen and 1080x1920 on a
portrait one. The end popups that open with advertisements under them (win and lose) keep
their buttons clear of the bottom centre, where a 300x250 medium rectangle may stand above a
50 px banner (787 x 787 units): on a wide screen the buttons stand beside it, on a tall one
above it (UI_PortraitLayout holds the tall placement). The others only have the banner under
them and stand as a card in the middle.
"""

from docs import obj
from sounds import DEFAULT_BUTTON_SOUND

ROOT = "prefabs/popups/"

WHITE = "#FFFFFF"
SHADOW = {"shadowColor": "#00000080", "shadowDistance": {"x": 3, "y": -3}}
# (edge, face) of the plates and buttons: the face sits on the edge, which shows as a darker
# rim, thicker at the bottom.
GREEN = ("#1B5E20", "#43A047")
ORANGE = ("#BF360C", "#FB8C00")
BLUE = ("#0D47A1", "#1E88E5")
GREY = ("#37474F", "#607D8B")
RED = ("#7F1616", "#E53935")
PURPLE = ("#4A148C", "#8E24AA")
CARD = ("#0E1A21", "#263238")
PLATE = "#1A252B"

# Where the pieces of the end popups stand: (x, y) from the screen's centre, and (w, h).
SIDE_X = 677  # the middle of the room beside the medium rectangle on a wide screen
# The least height of a button: 48 density-independent pixels of a phone 1080 pixels (about
# 411 of those) across, what a finger needs.
BUTTON_H = 130


def place(pos, size, portrait=None, pivot=None):
    """A centre-anchored rectangle; `portrait` = ((x, y), (w, h)) where a tall screen differs."""
    r = {"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
         "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}
    if pivot:
        r["pivot"] = {"x": pivot[0], "y": pivot[1]}
    c = {"engine::RectTransform": r}
    if portrait:
        (px, py), (pw, ph) = portrait
        c["UI_PortraitLayout"] = {"AnchoredPosition": {"x": px, "y": py}, "SizeDelta": {"x": pw, "y": ph}}
        if pivot:
            c["UI_PortraitLayout"]["Pivot"] = {"x": pivot[0], "y": pivot[1]}
    return c


def anchored(anchor, pos, size, pivot=None):
    r = {"anchorMin": {"x": anchor[0], "y": anchor[1]}, "anchorMax": {"x": anchor[0], "y": anchor[1]},
         "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}
    if pivot:
        r["pivot"] = {"x": pivot[0], "y": pivot[1]}
    return {"engine::RectTransform": r}


def fill(inset=(0, 0, 0, 0)):
    """The parent's rectangle, less (left, bottom, right, top)."""
    left, bottom, right, top = inset
    return {"engine::RectTransform": {
        "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
        "anchoredPosition": {"x": (left - right) / 2, "y": (bottom - top) / 2},
        "sizeDelta": {"x": -(left + right), "y": -(bottom + top)}}}


def image(sprite=None, colour=WHITE, raycast=False):
    c = {"color": colour, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = {"atlas": "UiAtlas", "name": sprite}
        c["preserveAspect"] = True
    return {"engine::Image": c}


def text(value, size, colour=WHITE, alignment="MiddleCenter", wrap=False, fit_down_to=None):
    t = {"color": colour, "text": value, "fontSize": size, "alignment": alignment, "richText": True, "wrap": wrap}
    t.update(SHADOW)
    if fit_down_to:
        t.update({"bestFit": True, "minFontSize": fit_down_to})
    return {"engine::Text": t}


def node(name, components, children=None, active=None, pos=None):
    return obj(name, components=components, children=children, active=active, pos=pos)


def label(name, value, size, rect=None, **kw):
    return node(name, dict(rect or fill(), **text(value, size, **kw)))


def icon(name, sprite, rect):
    return node(name, dict(rect, **image(sprite)))


def plate(name, rect, colours, children=None, active=None, raycast=False, extra=None):
    """A raised plate: the edge colour with the face inset on it, the children on the face."""
    edge, face = colours
    components = dict(rect, **image(colour=edge, raycast=raycast))
    if extra:
        components.update(extra)
    return node(name, components, active=active, children=[
        node("Face", dict(fill((5, 12, 5, 4)), **image(colour=face)), children=children)])


def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None:
        c["intArgument"] = argument
    return c


def button(name, rect, colours, on_click, children, active=None, extra=None):
    components = {"engine::Button": {"transition": "Scale", "pressedScale": 0.92, "onClickCalls": [on_click]}}
    if extra:
        components.update(extra)
    return plate(name, rect, colours, children=children, active=active, raycast=True, extra=components)


def icon_button_content(sprite, caption, size=52):
    """A button's face: an icon on the left, the caption beside it."""
    return [icon("Icon", sprite, anchored((0, 0.5), (62, 0), (84, 84))),
            label("Label", caption, size, fill((112, 0, 16, 0)), fit_down_to=28)]


def ribbon(name, caption, colours, rect):
    return plate(name, rect, colours, children=[label("Text", caption, 72, fill((20, 0, 20, 0)), fit_down_to=36)])


def popup(name, panel_children, backdrop_alpha=0.85):
    """The popup's root: its PopupBase (a scaling panel over a dimming backdrop that catches
    every touch under it) and the popup's own component, which `extra` adds."""
    p = "/" + name
    return p, {
        "name": name,
        "components": {
            "engine::RectTransform": fill()["engine::RectTransform"],
            "PopupBase": {"PanelMain": p + "/Panel", "Fade": p + "/Backdrop", "FadeValue": backdrop_alpha,
                          "TweenType": "Scale", "Time": 0.25, "Stats": {"From": [0.8, 0.8, 1], "To": [1, 1, 1]},
                          "CurveShow": "OutBack", "CurveHide": "InQuad"},
        },
        "children": [
            node("Backdrop", dict(fill(), **image(colour="#000000", raycast=True)), active=False),
            node("Panel", fill(), children=panel_children, active=False),
        ],
    }


def card(children, height=700):
    """The middle card of the popups that only have the banner under them."""
    return plate("Card", place((0, 20), (900, height)), CARD, children=children)


# --- the end popups --------------------------------------------------------------------------

GOLD_PLATE = place((-SIDE_X, 110), (420, 130), portrait=((-190, 550), (360, 130)))
DIAMOND_PLATE = place((-SIDE_X, -60), (420, 130), portrait=((190, 550), (360, 130)))


def _reward_plate(name, sprite, text_path_name, value, colour, rect, faded=False):
    picture = icon("Icon", sprite, anchored((0, 0.5), (70, 0), (96, 96)))
    if faded:
        picture["components"]["engine::Image"]["color"] = "#FFFFFF59"
    return node(name, dict(rect, **image(colour=PLATE)), children=[
        picture,
        label(text_path_name, value, 76, anchored((0, 0.5), (140, 0), (240, 100), pivot=(0, 0.5)), colour=colour,
              alignment="MiddleLeft", fit_down_to=40),
    ])


SQUARES = [2, 3, 4, 3, 2]
SQUARE_W, SQUARE_H = 100, 90
SWING = (len(SQUARES) // 2) * SQUARE_W  # the arrow swings between the middles of the end squares


def _multiplier(p):
    squares = []
    colours = {2: "#26A69A", 3: "#FFA726", 4: "#EF5350"}
    for i, value in enumerate(SQUARES):
        x = (i - len(SQUARES) // 2) * SQUARE_W
        squares.append(obj("Square_%d" % i, tag="WinSquare", components=dict(
            anchored((0.5, 0.5), (x, -40), (SQUARE_W - 6, SQUARE_H)), **image(colour=colours[value]), **{
                "WinSquare": {"Value": value},
                "engine::BoxCollider2D": {"isTrigger": True, "size": {"x": SQUARE_W, "y": SQUARE_H}},
            }), children=[label("Text", "x%d" % value, 48)]))
    arrow = obj("Arrow", pos=(-SWING, 0, 0), components=dict(
        anchored((0.5, 0.5), (0, 52), (64, 72)), **image("win_arrow"), **{
            # Its point reaches down into the squares: that is the square it shows.
            "engine::BoxCollider2D": {"isTrigger": True, "size": {"x": 8, "y": 40}, "offset": {"x": 0, "y": -70}},
            "engine::TweenAnimation": {"animationType": "LocalMove", "endValue": [SWING, 0, 0], "duration": 1.1,
                                       "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"},
            "WinArrow": {"Tween": p + "/Panel/Multiplier/Arrow:engine::TweenAnimation"},
        }))
    return node("Multiplier", place((SIDE_X, 200), (520, 200), portrait=((0, 275), (520, 200))),
                children=squares + [arrow])


def _end_cards():
    """Behind the end popups' pieces: a card each side of the middle on a wide screen, one card
    under the whole column on a tall one (the two lie on each other there)."""
    tall = ((0, 290), (1000, 920))
    return [plate("CardLeft", place((-SIDE_X, 20), (520, 580), portrait=tall), CARD),
            plate("CardRight", place((SIDE_X, 20), (560, 580), portrait=tall), CARD)]


END_TITLE = place((0, 460), (1040, 120), portrait=((0, 760), (960, 130)))


def popup_win():
    p, root = popup("PopupWin", [])
    panel = p + "/Panel"
    children = _end_cards() + [
        # Covered by the win's own title: what shows in the consolation.
        ribbon("Title", "NICE TRY!", ORANGE, END_TITLE),
        label("Caption", "Watch a video to multiply your gold!", 44,
              place((0, 355), (1200, 60), portrait=((0, 410), (960, 64))), fit_down_to=28),
        label("Earned", "You earned", 44, place((-SIDE_X, 235), (440, 60), portrait=((0, 655), (600, 56))),
              colour="#B0BEC5"),
        _reward_plate("GoldPanel", "gold", "TxtGold", "400", "#FFD54F", GOLD_PLATE),
        # The consolation pays no diamond: this stands where the win's diamond would.
        _reward_plate("NoDiamond", "diamond", "Text", "0", "#78909C", DIAMOND_PLATE, faded=True),
        node("WinPanel", fill(), children=[
            ribbon("Title", "LEVEL COMPLETE!", GREEN, END_TITLE),
            _reward_plate("DiamondPanel", "diamond", "TxtDiamond", "1", "#81D4FA", DIAMOND_PLATE),
        ]),
        _multiplier(p),
        button("ButtonReward", place((SIDE_X, 0), (500, 170), portrait=((0, 75), (560, 170))), GREEN,
               call(p + ":PopupWin", "OnClickReward"), children=[
                   icon("Icon", "icon_video", anchored((0, 0.5), (70, 0), (96, 96))),
                   label("Label", "CLAIM", 44, anchored((0.5, 1), (50, -36), (300, 52))),
                   label("TxtGoldButton", "400", 68, anchored((0.5, 0.5), (70, -22), (200, 76), pivot=(1, 0.5)),
                         colour="#FFEB3B", alignment="MiddleRight", fit_down_to=36),
                   icon("Gold", "gold", anchored((0.5, 0.5), (112, -22), (64, 64))),
               ]),
        button("ButtonNoThanks", place((SIDE_X, -175), (380, BUTTON_H), portrait=((0, -95), (380, BUTTON_H))),
               GREY, call(p + ":PopupWin", "OnClickNoThanks"), active=False,
               children=[label("Label", "No thanks", 44, fit_down_to=28)]),
    ]
    root["children"][1]["children"] = children
    root["components"]["PopupWin"] = {
        "PopupBase": p + ":PopupBase", "ButtonNoThanks": panel + "/ButtonNoThanks", "WinPanel": panel + "/WinPanel",
        "GoldPanel": panel + "/GoldPanel", "TxtGold": panel + "/GoldPanel/TxtGold:engine::Text",
        "TxtGoldButton": panel + "/ButtonReward/Face/TxtGoldButton:engine::Text",
        "TxtDiamond": panel + "/WinPanel/DiamondPanel/TxtDiamond:engine::Text",
        "WinArrow": panel + "/Multiplier/Arrow:WinArrow"}
    return root


def popup_lose():
    p, root = popup("PopupLose", [])
    root["children"][1]["children"] = _end_cards() + [
        ribbon("Title", "YOU GOT CAUGHT!", RED, END_TITLE),
        label("Caption", "Watch a video to come back right where you were!", 44,
              place((0, 355), (1300, 60), portrait=((0, 380), (900, 130))), wrap=True, fit_down_to=28),
        icon("Heart", "icon_heart", place((-SIDE_X, 20), (300, 300), portrait=((0, 580), (240, 240)))),
        button("ButtonRevive", place((SIDE_X, 90), (500, 170), portrait=((0, 170), (560, 170))), GREEN,
               call(p + ":PopupLose", "OnClick"), children=icon_button_content("icon_video", "REVIVE", 60)),
        button("ButtonNoThanks", place((SIDE_X, -110), (380, BUTTON_H), portrait=((0, -30), (380, BUTTON_H))),
               GREY, call(p + ":PopupLose", "OnClickNoThanks"),
               children=[label("Label", "No thanks", 44, fit_down_to=28)]),
    ]
    root["components"]["PopupLose"] = {"PopupBase": p + ":PopupBase"}
    return root


def popup_time_up():
    p, root = popup("PopupTimeUp", [])
    card_path = p + "/Panel/Card/Face"
    root["children"][1]["children"] = [card([
        ribbon("Title", "TIME'S UP!", ORANGE, anchored((0.5, 1), (0, 10), (700, 130))),
        icon("Clock", "icon_clock", anchored((0.5, 0.5), (0, 180), (200, 200))),
        label("Caption", "Need a little longer? Watch a video for 20 more seconds!", 44,
              anchored((0.5, 0.5), (0, 10), (780, 120)), wrap=True, fit_down_to=28),
        button("ButtonMoreTime", anchored((0.5, 0.5), (0, -140), (560, 150)), GREEN,
               call(p + ":PopupTimeUp", "OnClick"), children=icon_button_content("icon_video", "+20 SECONDS")),
        button("ButtonNoThanks", anchored((0.5, 0.5), (0, -300), (360, BUTTON_H)), GREY,
               call(p + ":PopupTimeUp", "OnClickNoThanks"), active=False,
               children=[label("Label", "No thanks", 44, fit_down_to=28)]),
    ], height=800)]
    root["components"]["PopupTimeUp"] = {"PopupBase": p + ":PopupBase",
                                         "ButtonNoThanks": card_path + "/ButtonNoThanks"}
    return root


def popup_rate():
    p, root = popup("PopupRate", [])
    face = p + "/Panel/Card/Face"
    stars = []
    for i in range(5):
        stars.append(node("Star_%d" % i, dict(anchored((0.5, 0.5), ((i - 2) * 165, 0), (150, 150)),
                                              **image("star", colour="#8C919F", raycast=True), **{
            "engine::Button": {"transition": "Scale", "pressedScale": 0.9,
                               "onClickCalls": [call(p + ":PopupRate", "OnClickStar", i + 1)]}})))
    root["children"][1]["children"] = [card([
        ribbon("Title", "ENJOYING THE GAME?", PURPLE, anchored((0.5, 1), (0, 10), (820, 130))),
        label("Caption", "Tap a star to tell us how you like it!", 44, anchored((0.5, 0.5), (0, 200), (800, 70)),
              fit_down_to=28),
        node("Stars", anchored((0.5, 0.5), (0, 40), (840, 200)), children=stars),
        button("ButtonNoThanks", anchored((0.5, 0.5), (0, -200), (360, BUTTON_H)), GREY,
               call(p + ":PopupRate", "OnClickExit"),
               active=False, children=[label("Label", "Not now", 44, fit_down_to=28)]),
    ], height=700)]
    root["components"]["PopupRate"] = {
        "PopupBase": p + ":PopupBase", "ButtonNoThanks": face + "/ButtonNoThanks",
        "StarList": [face + "/Stars/Star_%d:engine::Image" % i for i in range(5)]}
    return root


def _setting_row(p, name, caption, y, slot, on, off):
    row = p + "/Panel/Card/Face/" + name
    slot_fields = {"Icon": row + "/Switch/Face/Icon:engine::Image",
                   "SpriteOn": {"atlas": "UiAtlas", "name": on}, "SpriteOff": {"atlas": "UiAtlas", "name": off}}
    if slot == "SettingMusicSlot":
        slot_fields = dict({"Type": "GamePlay"}, **slot_fields)
    return node(name, dict(anchored((0.5, 0.5), (0, y), (640, 140)), **image(colour=PLATE)), children=[
        label("Label", caption, 56, anchored((0, 0.5), (40, 0), (360, 100), pivot=(0, 0.5)), alignment="MiddleLeft"),
        button("Switch", anchored((1, 0.5), (-80, 0), (BUTTON_H, BUTTON_H)), BLUE,
               call(row + "/Switch:" + slot, "OnClick"),
               extra={slot: slot_fields}, children=[icon("Icon", on, fill((14, 8, 14, 8)))]),
    ])


def popup_pause():
    p, root = popup("PopupPause", [])
    face = p + "/Panel/Card/Face"
    root["children"][1]["children"] = [card([
        ribbon("Title", "PAUSED", BLUE, anchored((0.5, 1), (0, 10), (600, 130))),
        _setting_row(p, "Music", "Music", 215, "SettingMusicSlot", "icon_music_on", "icon_music_off"),
        _setting_row(p, "Sound", "Sound", 60, "SettingSoundSlot", "icon_sound_on", "icon_sound_off"),
        button("ButtonResume", anchored((0.5, 0.5), (0, -110), (580, 130)), GREEN, call(p + ":PopupPause", "Hide"),
               children=[label("Label", "RESUME", 60)]),
        button("ButtonRestart", anchored((0.5, 0.5), (-170, -272), (330, BUTTON_H)), ORANGE,
               call(face + "/ButtonRestart:UI_ButtonRestartLevel", "OnClick"), extra={"UI_ButtonRestartLevel": {}},
               children=icon_button_content("icon_restart", "RESTART", 40)),
        button("ButtonHome", anchored((0.5, 0.5), (170, -272), (330, BUTTON_H)), BLUE,
               call(p + ":PopupPause", "OnClickHome"), children=icon_button_content("icon_home", "HOME", 40)),
    ], height=800)]
    root["components"]["PopupPause"] = {
        "PopupBase": p + ":PopupBase",
        "SettingList": [face + "/Music/Switch:SettingMusicSlot", face + "/Sound/Switch:SettingSoundSlot"]}
    return root


def popup_died():
    return obj("PopupDied", components={"PopupDied": {}})


POPUPS = {"PopupWin": popup_win, "PopupLose": popup_lose, "PopupTimeUp": popup_time_up, "PopupRate": popup_rate,
          "PopupPause": popup_pause, "PopupDied": popup_died}


def _with_click_sounds(o, path=""):
    """A click sound first on every button of the popup, as on the game scene's own buttons."""
    path = path + "/" + o["name"]
    components = o.get("components", {})
    button = components.get("engine::Button")
    if button is not None and "QK_ButtonSound" not in components:
        components["QK_ButtonSound"] = {}
        button["onClickCalls"] = [{"target": path + ":QK_ButtonSound", "method": DEFAULT_BUTTON_SOUND}] + \
            button.get("onClickCalls", [])
    for child in o.get("children", []):
        _with_click_sounds(child, path)
    return o


def all_popups():
    return {ROOT + name: _with_click_sounds(make()) for name, make in POPUPS.items()}


def instances():
    """The popups on the game scene's canvas, in drawing order: the rating prompt over the end
    popups it leads to."""
    return [{"prefab": ROOT + name, "name": name} for name in
            ["PopupDied", "PopupPause", "PopupTimeUp", "PopupLose", "PopupWin", "PopupRate"]]
