"""The lucky-wheel and daily-reward popups of the home menu, and their two home buttons.

Both popups keep their buttons clear of the bottom centre, where a 300x250 medium rectangle may
stand above a 50 px banner (787 x 787 canvas units): on a wide screen (1920x1080 units) the
pieces stand beside it and in the band above it, on a tall one (1080x1920) above it. The
UI_PortraitLayout of a piece holds its tall placement.
"""

from docs import obj
from popups import (BLUE, CARD, GREEN, GREY, ORANGE, PURPLE, ROOT, _with_click_sounds, anchored,
                    button, call, fill, icon, image, label, node, place, plate, popup, ribbon)

# The atlases of the skin and box pictures ("s_<id>", "box_<id>").
SKIN_ATLAS = {"name": "SkinAtlas"}
BOX_ATLAS = {"name": "BoxAtlas"}
UI_ATLAS = {"name": "UiAtlas"}

CLOSE = 130  # the close button, square

# --- the lucky wheel -------------------------------------------------------------------------

WHEEL = 560  # diameter on a wide screen; the tall one is larger
WHEEL_TALL = 580
SLOTS = 8
# Prize rows 0..7 stand at these angles (PopupSpin's own table); the wedge colours go round the
# wheel by angle.
SLOT_ANGLES = [90, 270, 0, 225, 45, 135, 315, 180]
WEDGES = ["#EF5350", "#FFA726", "#FFEE58", "#66BB6A", "#29B6F6", "#5C6BC0", "#AB47BC", "#EC407A"]
# Seven turns on a curve that starts fast and slows to a stop (a cubic ease-out).
SPIN_CURVE = {"keys": [{"time": 0, "value": 0, "inTangent": 3, "outTangent": 3},
                       {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
MILESTONE_SPINS = [3, 6, 10]  # where the milestones stand on the bar (of 10 spins)
TRACK_W = 420
PRIZE = 126  # a milestone button: what a finger needs, and they stand side by side at 3 and 6 spins


def _wheel(p):
    w = p + "/Panel/Wheel"
    wedges = []
    for i, angle in enumerate(range(0, 360, 45)):
        # A radial fill from the top, clockwise, one eighth: turned half a wedge back it is
        # centred on its angle.
        wedges.append(obj("Wedge_%d" % i, rot=(0, 0, angle + 22.5), components=dict(fill(), **{"engine::Image": {
            "color": WEDGES[i], "raycastTarget": False, "sprite": {"atlas": "UiAtlas", "name": "wheel_disc"},
            "type": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 1.0 / SLOTS,
            "fillClockwise": True}})))
    slots = []
    for i in range(SLOTS):
        s = w + "/Turning/Slots/Slot_%d" % i
        slots.append(obj("Slot_%d" % i, components=dict(fill(), **{"WheelSlot": {
            "RectSlot": s, "Icon": s + "/Icon:engine::Image", "TxtAmount": s + "/TxtAmount:engine::Text",
            "UiAtlas": UI_ATLAS, "SkinAtlas": SKIN_ATLAS, "BoxAtlas": BOX_ATLAS}}), children=[
            # Near the rim, upright when the slot stands at the top.
            node("Icon", dict(anchored((0.5, 1), (0, -64), (80, 80)), **image("diamond_icon"))),
            label("TxtAmount", "1", 40, anchored((0.5, 1), (0, -140), (112, 50)), fit_down_to=28),
        ]))
    turning = node("Turning", dict(fill(), **image("wheel_disc", colour="#37474F")),
                   children=[node("Wedges", fill(), children=wedges), node("Slots", fill(), children=slots)])
    hub = node("Hub", dict(anchored((0.5, 0.5), (0, 0), (96, 96)), **image("wheel_disc", colour="#FFD54F")))
    pointer = node("Pointer", dict(anchored((0.5, 1), (0, 16), (66, 76)), **image("wheel_pointer")))
    return node("Wheel", dict(place((-660, -20), (WHEEL, WHEEL), portrait=((0, 480), (WHEEL_TALL, WHEEL_TALL))),
                              **image("wheel_disc", colour="#263238")), children=[
        node("Rim", dict(fill((-14, -14, -14, -14)), **image("wheel_disc", colour="#FFB300"))),
        turning, hub, pointer])


def _milestones(p):
    m = p + "/Panel/Milestones"
    slots = []
    for i, spins in enumerate(MILESTONE_SPINS):
        s = m + "/Face/Track/Slot_%d" % i
        x = -TRACK_W / 2 + TRACK_W * spins / 10.0
        slot = button("Slot_%d" % i, anchored((0.5, 0.5), (x, 0), (PRIZE, PRIZE)), PURPLE,
                      call(s + ":SpinPrizeSlot", "OnClick"), extra={"SpinPrizeSlot": {
                          "Id": i, "Icon": s + "/Face/Icon:engine::Image",
                          "TxtNumberSpin": s + "/Face/TxtNumberSpin:engine::Text",
                          "TxtValue": s + "/Face/TxtValue:engine::Text", "TickIcon": s + "/Face/Tick",
                          "UiAtlas": UI_ATLAS, "SkinAtlas": SKIN_ATLAS, "BoxAtlas": BOX_ATLAS}}, children=[
                              node("Icon", dict(anchored((0.5, 0.5), (0, 14), (72, 72)), **image("gold_icon"))),
                              label("TxtValue", "", 30, anchored((0.5, 0), (0, 18), (116, 36)), fit_down_to=28),
                              # The spins it needs, in a badge on its corner.
                              label("TxtNumberSpin", str(spins), 30, anchored((1, 1), (-6, -6), (48, 40)),
                                    colour="#FFEB3B"),
                              node("Tick", dict(fill((10, 10, 10, 10)), **image("icon_tick")), active=False),
                          ])
        slots.append(slot)
    track = node("Track", dict(anchored((0.5, 0.5), (-30, -14), (TRACK_W, 150)), **image(colour="#00000000")), children=[
        node("Frame", dict(anchored((0.5, 0.5), (0, 0), (TRACK_W, 34)), **image(colour="#102027"),
                           **{"engine::RectMask2D": {}}), children=[
            # Scaled by the spins over 10 from its left end; the frame clips it once it is full.
            node("Bar", dict(anchored((0, 0.5), (0, 0), (TRACK_W, 34), pivot=(0, 0.5)), **image(colour="#66BB6A")))]),
    ] + slots)
    caption = label("Caption", "Spin for bonus prizes!", 36, anchored((0.5, 1), (0, -30), (480, 50)), fit_down_to=28)
    group = plate("Milestones", place((670, 220), (540, 230), portrait=((0, 70), (760, 210))), CARD,
                  children=[caption, track], extra={"UI_SpinPrize": {
                      "Bar": m + "/Face/Track/Frame/Bar",
                      "Slots": [m + "/Face/Track/Slot_%d:SpinPrizeSlot" % i for i in range(len(MILESTONE_SPINS))]}})
    return group


def _close(p, method, landscape, portrait):
    return button("ButtonClose", place(landscape, (CLOSE, CLOSE), portrait=(portrait, (CLOSE, CLOSE))), GREY,
                  call(p, method), children=[icon("Icon", "icon_close", fill((22, 18, 22, 14)))])


def popup_spin():
    p, root = popup("PopupSpin", [])
    panel = p + "/Panel"
    root["children"][1]["children"] = [
        ribbon("Title", "LUCKY SPIN", ORANGE, place((0, 455), (640, 120), portrait=((0, 880), (640, 110)))),
        _wheel(p),
        _milestones(p),
        button("ButtonFree", place((670, -5), (470, 150), portrait=((-235, -105), (440, 130))), GREEN,
               call(p + ":PopupSpin", "OnClickSpinFree"), children=[
                   label("TxtFreeSpin", "Free Spin", 52, fill((16, 0, 16, 0)), fit_down_to=30)]),
        button("ButtonVideo", place((670, -185), (470, 150), portrait=((235, -105), (440, 130))), BLUE,
               call(p + ":PopupSpin", "OnClickVideo"), children=[
                   icon("Icon", "icon_video", anchored((0, 0.5), (62, 0), (84, 84))),
                   label("Label", "SPIN", 52, fill((112, 0, 120, 0)), fit_down_to=28),
                   label("Bonus", "+1", 40, anchored((1, 0.5), (-100, 0), (64, 60)), colour="#81D4FA",
                         alignment="MiddleRight"),
                   icon("Diamond", "diamond_icon", anchored((1, 0.5), (-42, 0), (52, 52)))]),
        _close(p + ":PopupSpin", "Hide", (880, 455), (455, 880)),
    ]
    root["components"]["PopupSpin"] = {
        "PopupBase": p + ":PopupBase", "Wheel": panel + "/Wheel/Turning", "Curve": SPIN_CURVE,
        "TxtFreeSpin": panel + "/ButtonFree/Face/TxtFreeSpin:engine::Text",
        "Slots": [panel + "/Wheel/Turning/Slots/Slot_%d:WheelSlot" % i for i in range(SLOTS)]}
    return root


# --- the daily reward ------------------------------------------------------------------------

DAYS = [(1, 500, 0), (2, 1000, 0), (3, 2000, 0), (4, 3000, 0), (5, 4000, 0), (6, 9000, 0), (7, 10000, 5)]
DAY_W, DAY_H = 260, 300
# (x, y) of each day on a wide screen (two beside the advertisements on the left, two on the
# right, the last wide one under those) and on a tall one (rows of three, the last one wide).
DAY_WIDE = [(-800, 170), (-530, 170), (-800, -180), (-530, -180), (530, 170), (800, 170), (665, -180)]
DAY_TALL = [(-300, 615), (0, 615), (300, 615), (-300, 295), (0, 295), (300, 295), (0, -15)]


def _currency_panel(name, sprite, value, colour, x):
    return node(name, anchored((0.5, 0.5), (x, 30), (200, 150)), children=[
        icon("Icon", sprite, anchored((0.5, 1), (0, -43), (64, 64))),
        label("Txt", value, 40, anchored((0.5, 0), (0, 45), (200, 48)), colour=colour, fit_down_to=28),
    ])


def _day(p, index, day, gold, diamond):
    s = p + "/Panel/Days/Day_%d" % day
    wide = day == 7
    w = DAY_W * 2 + 20 if wide else DAY_W
    gold_x, diamond_x = (-110, 110) if wide else (0, 0)
    children = [
        label("TxtDay", "Day%d" % day, 40, anchored((0.5, 1), (0, -30), (w - 30, 50)), fit_down_to=28),
        _currency_panel("GoldPanel", "gold_icon", "{:,}".format(gold), "#FFD54F", gold_x),
        _currency_panel("DiamondPanel", "diamond_icon", str(diamond), "#81D4FA", diamond_x),
        node("Active", anchored((0.5, 0), (0, 34), (w - 30, 50)), active=False, children=[
            label("Text", "TAP TO CLAIM", 30, fill(), colour="#FFF59D", fit_down_to=28)]),
        node("ClaimPanel", dict(fill((8, 8, 8, 8)), **image(colour="#00000059")), active=False, children=[
            icon("Tick", "icon_tick", anchored((0.5, 0.5), (0, 0), (130, 130)))]),
        button("ButtonWatchAds", anchored((0.5, 0), (0, 63), (220, 126)), BLUE,
               call(s + ":DailyRewardSlot", "OnClickWatch"), active=False, children=[
                   icon("Icon", "icon_video", anchored((0, 0.5), (52, 0), (70, 70))),
                   label("Label", "OPEN", 36, fill((90, 0, 10, 0)), fit_down_to=28)]),
    ]
    fields = {
        "MainImage": s + ":engine::Image", "GoldPanel": s + "/GoldPanel", "DiamondPanel": s + "/DiamondPanel",
        "ClaimPanel": s + "/ClaimPanel", "TxtGold": s + "/GoldPanel/Txt:engine::Text",
        "TxtDiamond": s + "/DiamondPanel/Txt:engine::Text", "TxtDay": s + "/TxtDay:engine::Text",
        "ButtonWatchAds": s + "/ButtonWatchAds", "Active": s + "/Active",
        "LockSprite": {"atlas": "UiAtlas", "name": "daily_lock"},
        "CurrentSprite": {"atlas": "UiAtlas", "name": "daily_current"},
        "ClaimSprite": {"atlas": "UiAtlas", "name": "daily_claim"}}
    components = dict(place(DAY_WIDE[index], (w, DAY_H), portrait=(DAY_TALL[index], (w, DAY_H))),
                      **{"engine::Image": {"color": "#FFFFFF", "raycastTarget": True,
                                           "sprite": {"atlas": "UiAtlas", "name": "daily_lock"}},
                         "DailyRewardSlot": fields})
    return node("Day_%d" % day, components, children=children)


def popup_daily_reward():
    p, root = popup("PopupDailyReward", [])
    days = [_day(p, i, *row) for i, row in enumerate(DAYS)]
    root["children"][1]["children"] = [
        ribbon("Title", "DAILY REWARD", GREEN, place((0, 455), (640, 120), portrait=((0, 880), (640, 110)))),
        label("Caption", "Come back every day for a new prize!", 40,
              place((0, 335), (760, 60), portrait=((0, 797), (900, 50))), fit_down_to=28),
        node("Days", fill(), children=days),
        _close(p + ":PopupDailyReward", "Hide", (880, 455), (455, 880)),
    ]
    root["components"]["PopupDailyReward"] = {
        "PopupBase": p + ":PopupBase", "Slots": [p + "/Panel/Days/Day_%d:DailyRewardSlot" % d for d, _, _ in DAYS]}
    return root


POPUPS = {"PopupSpin": popup_spin, "PopupDailyReward": popup_daily_reward}


def all_popups():
    return {ROOT + name: _with_click_sounds(make()) for name, make in POPUPS.items()}


# --- the home menu ---------------------------------------------------------------------------

def _home_button(name, component, sprite, caption, y, colours):
    path = "/Canvas/Menu/" + name
    return button(name, {"engine::RectTransform": {
        "anchorMin": {"x": 0, "y": 1}, "anchorMax": {"x": 0, "y": 1}, "anchoredPosition": {"x": 110, "y": y},
        "sizeDelta": {"x": 170, "y": 170}}}, colours, call(path + ":" + component, "OnClick"),
        extra={component: {}}, children=[
            icon("Icon", sprite, anchored((0.5, 1), (0, -12), (100, 100))),
            label("Label", caption, 30, anchored((0.5, 0), (0, 10), (160, 40)), fit_down_to=28)])


def add_to_game_scene(scene, canvas):
    """The two home buttons on the left of the home menu (hidden while a menu popup is up, with
    the touch-to-play button), and the two popups over the level's."""
    menu = next(c for c in canvas["children"] if c["name"] == "Menu")
    buttons = [_home_button("ButtonLuckySpin", "UI_ButtonLuckySpin", "icon_wheel", "SPIN", -230, ORANGE),
               _home_button("ButtonDailyReward", "UI_ButtonDailyReward", "icon_gift", "DAILY", -420, GREEN)]
    menu["children"] += [_with_click_sounds(b, "/Canvas/Menu") for b in buttons]
    popups_node = next(c for c in canvas["children"] if c["name"] == "Popups")
    popups_node["children"] += [{"prefab": ROOT + name, "name": name} for name in POPUPS]
    manager = next(o for o in scene["objects"] if o["name"] == "GameManager")
    manager["components"]["GameManager"]["PopupShowHideList"] += ["/Canvas/Menu/" + b["name"] for b in buttons]
    return scene
