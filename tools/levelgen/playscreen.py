"""The play screen's own controls on the game scene's canvas: the booster buttons of the start
menu and of the play interface, the cardboard and camera buttons, the first-play tutorial and
the recording keys. Built with the popups' pieces, so they look like the popups' buttons.

Sizes are canvas units (1920x1080 on a wide screen, 1080x1920 on a tall one). Every button is
at least popups.BUTTON_H across, what a finger needs, and keeps clear of the bottom centre, where
the banner stands (about 840 x 131 units): the start menu's boosters stand either side of its
play button, the play interface's controls along the right edge.
"""

from popups import BUTTON_H, CARD, GREEN, BLUE, anchored, button, call, fill, icon, image, label, node, plate, ribbon

CANVAS = "/Canvas"
MENU = CANVAS + "/Menu"
GAMEPLAY = CANVAS + "/GamePlay"
CONTROLS = GAMEPLAY + "/Controls"

MAGNET = ("#4A148C", "#7E57C2")
SPEED = ("#E65100", "#FFA000")
CARDBOARD = ("#4E342E", "#8D6E63")
KEY_CAP = "#263238E6"
# Follow distances the camera button cycles through; the first is the camera's own.
CAMERA_DISTANCES = [7, 9.5, 5]
# The one-time hint at the cardboard button: long enough to outlast a first play's tutorial read.
CARDBOARD_HINT = {"Id": 1, "Time": 6}


def _tapping_hand(name, rect, active, extra=None):
    components = dict(rect, **image("touch_hand"), **{
        "engine::TweenAnimation": {"animationType": "LocalMove", "endValue": [0, -20, 0], "isRelative": True,
                                   "duration": 0.45, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}})
    if extra:
        components.update(extra)
    return node(name, components, active=active)


def _key_cap(key):
    """The keyboard's key for the button, at its top-left corner."""
    return node("Key", dict(anchored((0, 1), (-6, 6), (58, 58), pivot=(0, 1)), **image(colour=KEY_CAP)),
                children=[label("Text", key, 36)])


def _booster_button(path, kind, caption, rect, home, key):
    """A booster button: its picture, the label on a plate at the bottom, the video badge at the
    top right while the stock is empty, and (the start menu's speed) a pointing hand."""
    name = path.rsplit("/", 1)[1]
    face = path + "/Face"
    sprite, colours, component = {"magnet": ("icon_magnet", MAGNET, "UI_BoosterMagnet"),
                                  "speed": ("icon_speed", SPEED, "UI_BoosterSpeed")}[kind]
    size = rect["engine::RectTransform"]["sizeDelta"]["x"]
    children = [
        icon("Icon", sprite, anchored((0.5, 1), (0, -12), (size * 0.55, size * 0.55), pivot=(0.5, 1))),
        node("PanelNumber", dict(anchored((0.5, 0), (0, 8), (size - 26, 54), pivot=(0.5, 0)), **image(colour="#00000059")),
             children=[label("TxtNumberBooster", caption, 38, fit_down_to=28)]),
        icon("VideoIcon", "icon_video", anchored((1, 1), (14, 14), (72, 72), pivot=(1, 1))),
    ]
    fields = {"IsHome": home}
    if kind == "speed" and home:
        # Invites the player to the free one while the stock is empty.
        children.append(_tapping_hand("Hand", anchored((1, 0), (-10, 10), (110, 110)), active=False))
        fields["Hand"] = face + "/Hand"
    elif not home:
        # The free-booster hint of the play interface: never brought up by the game as it stands.
        children.append(_tapping_hand("Hand", anchored((0, 0), (20, 20), (100, 100)), active=False))
    fields.update({"VideoIcon": face + "/VideoIcon",
                   "TxtNumberBooster": face + "/PanelNumber/TxtNumberBooster:engine::Text",
                   "PanelNumber": face + "/PanelNumber"})
    if key:
        children.append(_key_cap(key))
    return button(name, rect, colours, call(path + ":" + component, "OnClick"), children=children,
                  extra={component: fields, "Booster": {}})


def home_boosters(canvas_menu):
    """The start menu's boosters, either side of the play button: taking one also touches to play."""
    for kind, x in (("magnet", -400), ("speed", 400)):
        path = MENU + "/Booster" + kind.capitalize()
        canvas_menu["children"].append(
            _booster_button(path, kind, "Booster", anchored((0.5, 0), (x, 260), (200, 200)), True, None))


def play_boosters(keyboard):
    """The play interface's boosters, one over the other at the right edge, with the free keys."""
    path = CONTROLS + "/Boosters"
    magnet = _booster_button(path + "/ButtonMagnet", "magnet", "Magnet",
                             anchored((0.5, 1), (0, 0), (190, 190), pivot=(0.5, 1)), False, "V" if keyboard else None)
    speed = _booster_button(path + "/ButtonSpeed", "speed", "Speed",
                            anchored((0.5, 0), (0, 0), (190, 190), pivot=(0.5, 0)), False, "B" if keyboard else None)
    booster = {"ButtonMagnet": path + "/ButtonMagnet", "HandMagnet": path + "/ButtonMagnet/Face/Hand",
               "MagnetAdsIcon": path + "/ButtonMagnet/Face/VideoIcon", "ButtonSpeed": path + "/ButtonSpeed",
               "HandSpeed": path + "/ButtonSpeed/Face/Hand", "SpeedAdsIcon": path + "/ButtonSpeed/Face/VideoIcon"}
    return node("Boosters", dict(anchored((1, 0.5), (-140, 40), (190, 410)), **{"UI_ButtonBooster": booster}),
                children=[magnet, speed])


def cardboard_button(keyboard):
    """Into the box and out again; a hand shows it once, on the first play."""
    path = CONTROLS + "/ButtonCardBoard"
    children = [icon("Icon", "icon_box", anchored((0.5, 1), (0, -12), (116, 116), pivot=(0.5, 1))),
                label("Label", "HIDE", 40, anchored((0.5, 0), (0, 8), (170, 54), pivot=(0.5, 0)), fit_down_to=28),
                _tapping_hand("Hand", anchored((0, 0), (20, 20), (110, 110)), active=True,
                              extra={"UI_HandTutorial": dict(CARDBOARD_HINT)})]
    if keyboard:
        children.append(_key_cap("F"))
    return button("ButtonCardBoard", anchored((1, 0), (-140, 260), (200, 200)), CARDBOARD,
                  call(path + ":UI_ButtonCardBoard", "OnClickChangeBody"), children=children,
                  extra={"UI_ButtonCardBoard": {"IsCardBoard": False}})


def camera_button():
    """Under the pause button: the next camera distance, its number beside the camera."""
    path = GAMEPLAY + "/ButtonCameraView"
    return node("ButtonCameraView", dict(anchored((0, 1), (100, -345), (BUTTON_H, BUTTON_H)),
                                         **image(colour="#00000080", raycast=True), **{
        "engine::Button": {"transition": "Scale", "onClickCalls": [call(path + ":UI_ButtonCameraView", "OnClick")]},
        "UI_ButtonCameraView": {"Panel": path, "TxtDistance": path + "/TxtDistance:engine::Text",
                                "CameraDistanceList": CAMERA_DISTANCES}}), children=[
        icon("Icon", "icon_camera", fill((18, 18, 18, 18))),
        label("TxtDistance", "", 36, anchored((1, 0), (-4, 2), (50, 50), pivot=(1, 0)), colour="#FFEB3B"),
    ])


TUTORIAL_ROWS = [
    ("item_ball", "Pick up the items and carry them to the target"),
    ("icon_box", "Hide in a box when a monster comes near"),
    ("icon_clock", "Deliver them all before the time runs out"),
]


def tutorial():
    """The first play's tutorial: a card over the play interface until the player confirms it."""
    path = GAMEPLAY + "/Tutorial"
    rows = []
    for i, (sprite, caption) in enumerate(TUTORIAL_ROWS):
        rows.append(node("Row_%d" % i, anchored((0.5, 1), (0, -160 - 130 * i), (860, 120), pivot=(0.5, 1)), children=[
            icon("Icon", sprite, anchored((0, 0.5), (55, 0), (100, 100))),
            label("Text", caption, 42, anchored((0, 0.5), (130, 0), (720, 110), pivot=(0, 0.5)), alignment="MiddleLeft",
                  wrap=True, fit_down_to=28),
        ]))
    card = plate("Card", anchored((0.5, 0.5), (0, 30), (1000, 760)), CARD, children=[
        ribbon("Title", "HOW TO PLAY", BLUE, anchored((0.5, 1), (0, 10), (700, 130))),
    ] + rows + [
        button("ButtonConfirm", anchored((0.5, 0), (0, 40), (440, BUTTON_H + 10), pivot=(0.5, 0)), GREEN,
               call(path + ":UI_Tutorial", "OnClick"), children=[label("Label", "GOT IT!", 56, fit_down_to=32)]),
    ])
    panel = node("Panel", fill(), active=False, children=[
        node("Backdrop", dict(fill(), **image(colour="#000000A6", raycast=True))), card])
    return node("Tutorial", dict(fill(), **{"UI_Tutorial": {"Tutorial": path + "/Panel"}}), children=[panel])


def recording_keys(gameplay):
    """H hides the interface for a recording, Escape pauses, N skips a level."""
    gameplay["components"]["UI_Marketing"] = {"HideList": [CANVAS + "/Hud", GAMEPLAY]}


def add_to(menu, gameplay, controls, keyboard):
    """Puts the play screen's controls on the canvas's start menu, play interface and controls.
    The tutorial comes last in the play interface, over everything else of it."""
    home_boosters(menu)
    controls["children"] += [play_boosters(keyboard), cardboard_button(keyboard)]
    gameplay["children"] += [camera_button(), tutorial()]
    recording_keys(gameplay)
