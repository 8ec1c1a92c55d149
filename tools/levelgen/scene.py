"""The game scene: the game manager, the player, the camera and light, the HUD canvas, the pools
and the sound manager. The level content is not part of it: the game manager loads it."""

import json
import math
import os

import meta_spin_daily
import meta_shop
import playscreen
import meta_zones
import popups

from docs import (IGNORED_LAYER_PAIRS, LAYER_DEFAULT, LAYER_ITEM, LAYER_PLAYER, NAME_GAP, NAME_LABEL_SCALE, chat_bubble,
                  mesh, name_label, obj, particle, vec)

POOL_EFFECTS = [  # (template name, seconds it plays, copies made up front)
    ("Pool_PlayerDeath", 2.0, 1), ("Pool_Catch", 1.0, 2), ("Pool_ClaimItems", 1.0, 3),
    ("Pool_GlassBreak", 3.0, 1), ("Pool_ExplosionFinish", 2.0, 1), ("Pool_BombExplosion", 2.0, 1),
]

PLAYER_SPEED = 6.0
PLAYER_SPEED_CARDBOARD = 3.5
BOX_LOOKS = 6
BOX_COLORS = ["#A1887F", "#8D6E63", "#FFCC80", "#B0BEC5", "#CE93D8", "#80CBC4"]
# The desktop game is played with keyboard and mouse. The on-screen controls follow the
# scheme: the joystick only for touch play, the look area also for a desktop emulator.
CONTROLLER_TYPE = "Keyboard"
TOUCH_JOYSTICK = CONTROLLER_TYPE == "Mobile"
TOUCH_LOOK_AREA = CONTROLLER_TYPE in ("Mobile", "BlueStack")
# HUD labels over the light level: a soft dark shadow keeps them readable.
TEXT_SHADOW = {"shadowColor": "#00000073", "shadowDistance": {"x": 2, "y": -2}}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None):
    anchor_max = anchor_max or anchor_min
    r = {"anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
         "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}
    if pivot:
        r["pivot"] = {"x": pivot[0], "y": pivot[1]}
    return {"engine::RectTransform": r}


def ui(name, rect_components, extra=None, children=None, active=None):
    c = dict(rect_components)
    if extra:
        c.update(extra)
    return obj(name, components=c, children=children, active=active)


def text(value, size=32, colour="#FFFFFF", alignment="MiddleCenter", fit_down_to=None, shadow=False):
    t = {"color": colour, "text": value, "fontSize": size, "alignment": alignment, "richText": True}
    if fit_down_to:
        # One line that shrinks to fit its rectangle rather than running out of it.
        t.update({"wrap": False, "bestFit": True, "minFontSize": fit_down_to})
    if shadow:
        t.update(TEXT_SHADOW)
    return {"engine::Text": t}


def image(sprite=None, colour="#FFFFFF", raycast=False):
    c = {"color": colour, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = {"atlas": "UiAtlas", "name": sprite}
    return {"engine::Image": c}


def _player():
    p = "/Player"
    model_animator = {"Animator": {
        "states": [{"name": "Grounded"}, {"name": "Die", "length": 1.2, "loop": False},
                   {"name": "Throw", "length": 0.5, "loop": False}, {"name": "Smile", "length": 1.0}],
        "parameters": [{"name": "Die", "type": "Trigger"}, {"name": "Throw", "type": "Trigger"},
                       {"name": "Smile", "type": "Trigger"}],
        "transitions": [
            {"to": "Die", "condition": "Trigger", "parameter": "Die"},
            {"to": "Throw", "condition": "Trigger", "parameter": "Throw"},
            {"from": "Throw", "to": "Grounded", "hasExitTime": True, "exitTime": 1.0},
            {"to": "Smile", "condition": "Trigger", "parameter": "Smile"},
        ],
        # The hand lets the throwable go halfway through the throw (P_ThrowAnim).
        "events": [{"state": "Throw", "time": 0.5, "function": "ThrowObject"},
                   {"state": "Throw", "time": 0.95, "function": "EndThrowObject"}]}}
    model = obj("Model", components=dict({"P_Animation": {"Animator": p + "/Model", "Type": "Idle"}}, **model_animator,
                                         **{"P_ThrowAnim": {}}))
    boxes = [obj("Box_%d" % i, active=(i == 0), components=mesh("Box", BOX_COLORS[i])) for i in range(BOX_LOOKS)]
    body = obj("P_Body", components={"P_Body": {
        "Body": p + "/P_Body/Body", "CardBoard": p + "/P_Body/CardBoard",
        "CardBoardInBody": p + "/P_Body/CardBoardInBody", "EffectCardboardList": [p + "/P_Body/EffectCardboard"]}},
        children=[
            obj("Body", children=[
                obj("Base", pos=(0, 0.8, 0), scale=(0.7, 0.8, 0.7), components=mesh("Capsule", PLAIN_BODY_COLOR)),
                _player_skins(p + "/P_Body/Body/Skins")]),
            # The disguise: the box looks of the box catalogue, one shown.
            obj("CardBoard", active=False, pos=(0, 0.7, 0), scale=(1.0, 1.3, 1.0),
                components={"Boxes": {"IsMine": True, "BoxList": [p + "/P_Body/CardBoard/Box_%d" % i
                                                                   for i in range(BOX_LOOKS)]}},
                children=boxes),
            obj("CardBoardInBody", pos=(0, 0.9, -0.4), scale=(0.55, 0.55, 0.12), components=mesh("Box", "#A1887F")),
            obj("EffectCardboard", active=False, pos=(0, 0.8, 0), components=particle(1.0)),
        ])
    carry = [obj("Point_%d" % i, pos=(0, 1.9 + 0.55 * i, 0)) for i in range(3)]
    components = {
        "P_Controller": {
            "ControllerType": CONTROLLER_TYPE, "PitchSensitive": 1, "YawSensitive": 1,
            "CameraPlayer": "/Main Camera", "CharacterRoot": p, "Character": p, "CharacterMovement": p,
            "CharacterCamera": "/Main Camera", "CharacterBody": p + "/P_Body", "CharacterCatchItem": p,
            "CharacterBoosterMagnet": p + "/Boosters", "CharacterBoosterSpeed": p + "/Boosters",
            "CharacterNavigateItem": p + "/Navigate", "CharacterAnimation": p + "/Model", "Skin": p + "/P_Body/Body/Skins",
            "CurrentSpeed": PLAYER_SPEED, "CardboardSpeed": PLAYER_SPEED_CARDBOARD, "TimeReborn": 3,
            "ShieldReborn": p + "/ShieldReborn", "EffectReborn": p + "/EffectReborn", "Name": p + "/Name",
            "ChatBubble": p + "/Name/ChatBubble",
            "TargetPoint": p + "/TargetPoint", "Rigid": p, "IsImmortal": False, "Box": p + "/P_Body/CardBoard",
            "ThrowHand": p,
        },
        "engine::ThirdPersonCharacter": {"maxWalkSpeed": PLAYER_SPEED, "acceleration": 30, "deceleration": 35,
                                 "cameraTransform": "/Main Camera"},
        "engine::CharacterMovement": {},
        "engine::CharacterInput": {"scheme": CONTROLLER_TYPE, "character": p},
        "Rigidbody": {"mass": 1},
        "CapsuleCollider": {"radius": 0.35, "height": 1.6, "center": vec(0, 0.8, 0)},
        # Reach for pick-ups: a little more than the body.
        "SphereCollider": {"isTrigger": True, "radius": 0.6, "center": vec(0, 0.8, 0)},
        "P_Catch": {"PointList": [p + "/CatchPoints/Point_%d" % i for i in range(3)]},
        "P_Callback": {},
        "P_FootStep": {},
        # A prank level's throwable is held over the head and thrown from there, clear of the body.
        "P_ThrowHand": {"ThrowAnim": p + "/Model", "ThrowPoint": p + "/ThrowPoint", "LaunchSpeed": 12},
    }
    return obj("Player", tag="Player", layer=LAYER_PLAYER, pos=(0, 0.05, 0), components=components, children=[
        model,
        body,
        obj("CatchPoints", children=carry),
        obj("CameraRig", components={"P_Camera": {"CameraPoint": p + "/CameraRig/CameraPoint",
                                                  "StartCameraPoint": vec(0, 1.1, 0.6),
                                                  "PlayCameraPoint": vec(0, 1.4, 0)}},
            children=[obj("CameraPoint", pos=(0, 1.1, 0.6))]),
        obj("ShieldReborn", active=False, pos=(0, 0.9, 0), scale=(1.6, 1.9, 1.6),
            components=mesh("Sphere", "#4FC3F766")),
        obj("EffectReborn", active=False, pos=(0, 0.5, 0), components=particle(1.5)),
        obj("TargetPoint", pos=(0, 1.2, 0.8)),
        # over the tallest hat: what the player holds there is seen
        obj("ThrowPoint", pos=(0, SKIN_TOP + 0.3, 0.2)),
        # Just over the tallest skin's hat, as a bot's name over its hat.
        obj("Name", pos=(0, SKIN_TOP + NAME_GAP, 0), scale=NAME_LABEL_SCALE, components=dict(
            name_label("YOU", "#FFEB3B"), **{"UI_Name": {"TxtName": p + "/Name"}}),
            children=[chat_bubble(p + "/Name", "Player")]),
        obj("Boosters", components={
            "P_Magnet": {"Radius": 6, "Mask": 1 << LAYER_ITEM, "MagnetUi": p + "/Boosters/MagnetUi",
                         "MagnetEffect": p + "/Boosters/MagnetEffect"},
            "P_Speed": {"SpeedUi": p + "/Boosters/SpeedUi", "SpeedEffect": p + "/Boosters/SpeedEffect"},
        }, children=[obj("MagnetUi", active=False), obj("MagnetEffect", active=False),
                     obj("SpeedUi", active=False), obj("SpeedEffect", active=False)]),
        _guide_arrow(p + "/Navigate"),
    ])


PLAIN_BODY_COLOR = "#29B6F6"
# The character skins 1 to 20 of the skin catalogue (0 is the plain body): a suit of its own colour
# over the body and a hat or headwear of its own shape, so each reads at a glance from behind.
# Parts: (primitive, colour, position, scale[, rotation]) in metres from the player's feet; the body
# is 1.6 m tall and 0.35 m in radius, facing +Z. Nothing reaches above SKIN_TOP.
SKIN_TOP = 2.15


def _skin_parts():
    def pair(primitive, colour, x, y, z, scale, tilt=0):
        return [(primitive, colour, (-x, y, z), scale, (0, 0, tilt)), (primitive, colour, (x, y, z), scale, (0, 0, -tilt))]

    gold, white, black = "#FFC107", "#FFFFFF", "#212121"
    return {
        1: ("#E53935", [("Cone", "#FFEB3B", (0, 1.78, 0), (0.4, 0.36, 0.4)), ("Sphere", white, (0, 1.97, 0), (0.12,) * 3)]),
        2: ("#FB8C00", [("Cylinder", black, (0, 1.78, 0), (0.36, 0.18, 0.36)),
                        ("Cylinder", black, (0, 1.61, 0), (0.58, 0.015, 0.58))]),
        3: ("#FDD835", pair("Sphere", "#6D4C41", 0.22, 1.5, 0, (0.2, 0.2, 0.14))),
        4: ("#F8BBD0", pair("Capsule", white, 0.12, 1.78, 0, (0.11, 0.2, 0.06), 8)),
        5: ("#43A047", [("Cylinder", "#6D4C41", (0, 1.68, 0), (0.04, 0.1, 0.04)),
                        ("Sphere", "#C5E1A5", (0.13, 1.82, 0), (0.32, 0.08, 0.2), (0, 0, 25))]),
        6: ("#00897B", [("Cylinder", gold, (0, 1.6, 0), (0.5, 0.06, 0.5))] +
            [("Cone", gold, (0.2 * math.sin(a), 1.72, 0.2 * math.cos(a)), (0.1, 0.16, 0.1))
             for a in (i * 2 * math.pi / 5 for i in range(5))]),
        7: ("#F5F5F5", [("Cylinder", "#FFD54F", (0, 1.9, 0), (0.5, 0.015, 0.5))]),
        8: ("#9CCC65", pair("Cylinder", "#8E24AA", 0.12, 1.72, 0, (0.03, 0.14, 0.03), 20) +
            pair("Sphere", "#8E24AA", 0.18, 1.87, 0, (0.1,) * 3)),
        9: ("#283593", [("Sphere", "#FFEB3B", (0, 1.48, 0), (0.74, 0.5, 0.74)),
                        ("Box", "#FFEB3B", (0, 1.5, 0.38), (0.42, 0.03, 0.3))]),
        10: ("#8E24AA", [("Cone", "#1A237E", (0, 1.86, 0), (0.5, 0.56, 0.5)),
                         ("Cylinder", "#1A237E", (0, 1.58, 0), (0.68, 0.015, 0.68)),
                         ("Cylinder", gold, (0, 1.63, 0), (0.44, 0.025, 0.44))]),
        11: ("#D500F9", pair("Sphere", white, 0.15, 1.7, 0, (0.28, 0.2, 0.1), 15) +
             [("Sphere", white, (0, 1.68, 0), (0.12,) * 3)]),
        12: ("#212121", [("Cylinder", white, (0, 1.7, 0), (0.44, 0.12, 0.44)),
                         ("Sphere", white, (0, 1.88, 0), (0.58, 0.3, 0.58))]),
        13: ("#D7B98E", [("Cylinder", "#76FF03", (0, 1.6, 0), (0.95, 0.02, 0.95)),
                         ("Cone", "#76FF03", (0, 1.76, 0), (0.38, 0.32, 0.38))]),
        14: ("#8B1A1A", pair("Cone", "#FFF8E1", 0.2, 1.68, 0, (0.13, 0.36, 0.13), 25)),
        15: ("#FFF59D", [("Sphere", "#1E88E5", (0, 1.48, 0), (0.74, 0.46, 0.74)),
                         ("Cylinder", "#1E88E5", (0, 1.72, 0), (0.04, 0.04, 0.04)),
                         ("Box", "#E53935", (0, 1.77, 0), (0.62, 0.02, 0.08))]),
        16: ("#004D40", [("Cylinder", "#BDBDBD", (0, 1.74, 0), (0.03, 0.15, 0.03)),
                         ("Sphere", "#FF1744", (0, 1.92, 0), (0.14,) * 3)]),
        17: ("#7986CB", [("Sphere", "#FF7043", (0, 1.46, 0), (0.74, 0.52, 0.74)),
                         ("Sphere", white, (0, 1.76, 0), (0.2,) * 3)]),
        18: ("#795548", pair("Cone", "#FFCC80", 0.18, 1.62, 0, (0.2, 0.22, 0.08), 10)),
        19: ("#80DEEA", [("Cone", "#1565C0", (0.16 * math.sin(a), 1.62, 0.16 * math.cos(a)), (0.12, 0.3, 0.12),
                          (25 * math.cos(a), 0, -25 * math.sin(a))) for a in (i * 2 * math.pi / 6 for i in range(6))]),
        20: ("#9E9E9E", pair("Cylinder", "#F44336", 0.36, 1.36, 0, (0.2, 0.04, 0.2), 90) +
             [("Box", "#F44336", (0, 1.63, 0), (0.72, 0.05, 0.08))]),
    }


def _player_skins(path):
    """The Skins object: the skin chooser and one Skin per id, each hidden until shown."""
    skins = []
    for skin_id, (suit, parts) in sorted(_skin_parts().items()):
        # A suit a little larger than the body hides its plain colour.
        children = [obj("Suit", pos=(0, 0.8, 0), scale=(0.72, 0.81, 0.72), components=mesh("Capsule", suit))]
        for i, part in enumerate(parts):
            primitive, colour, pos, scale = part[:4]
            rot = part[4] if len(part) > 4 and any(part[4]) else None
            children.append(obj("Part_%d" % i, pos=pos, rot=rot, scale=scale, components=mesh(primitive, colour)))
        skins.append(obj("Skin_%d" % skin_id, active=False, components={"Skin": {"Id": skin_id}}, children=children))
    return obj("Skins", components={"P_Skin": {
        "IsStart": True, "SkinList": [path + "/Skin_%d" % i for i in sorted(_skin_parts())]}}, children=skins)


def _guide_arrow(path):
    """The guide arrow: a pivot at the player's feet that turns, the pointer a little in front of it."""
    return obj("Navigate", components={"P_Navigate": {"Arrow": path + "/Arrow"}}, children=[
        obj("Arrow", active=False, pos=(0, 0.2, 0), children=[
            obj("Pointer", pos=(0, 0, 1.2), rot=(90, 0, 0), scale=(0.4, 0.8, 0.4), components=mesh("Cone", "#FFEB3B"))])])


def _navmesh_draw():
    """The path drawn on the floor from the player to a destination: a line of flat pieces copied
    from the Segment template."""
    return obj("NavmeshDraw", components={
        "P_NavmeshDraw": {"navmeshDraw": "/NavmeshDraw"},
        "engine::NavPathDraw": {"segment": "/NavmeshDraw/Segment", "heightAboveFloor": 0.04, "areaMask": 1}},
        children=[obj("Segment", active=False, scale=(0.35, 0.02, 1), components=mesh("Box", "#FFEE58"))])


CHAT_PHRASES = ["Hi!", "Good luck!", "Let's go!", "Nice to meet you!", "Catch me if you can!", "Have fun!",
                "Ready?", "See you there!"]


def _chat(path):
    """The waiting room's chat on the home menu: its button opens the row of the player's three phrases."""
    chat = path + ":UI_Chat"

    def phrase(i, label):
        return ui("Phrase%d" % (i + 1), rect((0, 1), pos=(0, -i * 96), size=(380, 84), pivot=(0, 1)),
                  dict(image(colour="#000000A0", raycast=True),
                       **{"engine::Button": {"transition": "Scale",
                                             "onClickCalls": [{"target": chat, "method": "OnClickChat%d" % (i + 1)}]}}),
                  children=[ui("Label", rect((0, 0), (1, 1), size=(0, 0)), text(label, 36, fit_down_to=20, shadow=True))])

    return ui("Chat", rect((0, 0.5), pos=(40, 60), size=(180, 90), pivot=(0, 0.5)), {
        "UI_Chat": {"Panel": path + "/Panel", "ChatList": CHAT_PHRASES}}, children=[
        ui("ButtonChat", rect((0, 0), (1, 1), size=(0, 0)),
           dict(image(colour="#26A69A", raycast=True),
                **{"engine::Button": {"transition": "Scale", "onClickCalls": [{"target": chat, "method": "Show"}]}}),
           children=[ui("Label", rect((0, 0), (1, 1), size=(0, 0)), text("CHAT", 40, shadow=True))]),
        ui("Panel", rect((0, 0), pos=(0, -16), size=(380, 3 * 96), pivot=(0, 1)), active=False,
           children=[phrase(i, label) for i, label in enumerate(CHAT_PHRASES[:3])]),
    ])


def _camera_and_light():
    return [
        obj("Main Camera", pos=(0, 4, -8), components={
            "Camera": {"fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 200, "depth": 0,
                       "clearFlags": "Skybox"},
            "engine::ThirdPersonCamera": {"target": "/Player/CameraRig/CameraPoint", "targetOffset": vec(0, 0, 0),
                                  "followDistance": 7, "pitch": 30, "minPitch": 5, "maxPitch": 70,
                                  "collisionPullIn": True, "collisionMask": 1 << LAYER_DEFAULT, "input": "/Player"},
            "AudioListener": {},
        }),
        obj("Directional Light", rot=(50, -30, 0), components={"Light": {"type": "Directional", "intensity": 1.0}}),
        obj("RenderSettings", components={"RenderSettings": {
            "ambientColor": "#8090A0", "skyTopColor": "#4A90E2", "skyBottomColor": "#DDEEFF", "fog": False}}),
    ]


def _canvas():
    c = "/Canvas"
    menu = ui("Menu", rect((0, 0), (1, 1), size=(0, 0)), children=[
        ui("ButtonPlay", rect((0.5, 0), pos=(0, 160), size=(520, 120)),
           dict(image(colour="#FF7043", raycast=True), **{"engine::Button": {"transition": "Scale"}}),
           children=[ui("Label", rect((0, 0), (1, 1), size=(0, 0)), text("TOUCH TO PLAY", 48))]),
        ui("LevelCaption", rect((0.5, 1), pos=(0, -80), size=(400, 60)),
           dict(text("LV 1/5", 40, shadow=True), **{"UI_PanelLevel": {"Id": 0, "TxtLevel": c + "/Menu/LevelCaption"}})),
        _chat(c + "/Menu/Chat"),
    ])
    controls = ui("Controls", rect((0, 0), (1, 1), size=(0, 0)), {
        "engine::TouchManager": {"controls": [c + "/GamePlay/Controls/Joystick", c + "/GamePlay/Controls/LookArea"],
                         "joystick": c + "/GamePlay/Controls/Joystick", "lookArea": c + "/GamePlay/Controls/LookArea",
                         "useJoystick": TOUCH_JOYSTICK, "useLookArea": TOUCH_LOOK_AREA}}, children=[
        ui("LookArea", rect((0.5, 0), (1, 1), size=(0, 0)),
           dict(image(colour="#FFFFFF00", raycast=True), **{"engine::TouchLookArea": {"sensitivity": {"x": 0.15, "y": 0.15}}})),
        ui("Joystick", rect((0, 0), pos=(260, 260), size=(320, 320)),
           dict(image(colour="#FFFFFF40", raycast=True),
                **{"engine::Joystick": {"handleRange": 1, "deadZone": 0.05, "handle": c + "/GamePlay/Controls/Joystick/Handle"}}),
           children=[ui("Handle", rect(size=(140, 140)), image(colour="#FFFFFFA0"))]),
        ui("TouchHand", rect((0, 0), pos=(300, 200), size=(120, 120)), image("touch_hand"), active=False),
    ])
    timer_start = ui("TimerStart", rect((0.5, 0.5), pos=(0, 200), size=(800, 100)), {
        "UI_TimerStart": {"Panel": c + "/GamePlay/TimerStart/Panel",
                          "TxtTimer": c + "/GamePlay/TimerStart/Panel/Text", "TimeStart": 3}}, children=[
        ui("Panel", rect((0, 0), (1, 1), size=(0, 0)), active=False, children=[
            ui("Text", rect((0, 0), (1, 1), size=(0, 0)), text("", 48))])])
    # The start countdown lives in the play interface: its first frame comes with the touch to play.
    gameplay = ui("GamePlay", rect((0, 0), (1, 1), size=(0, 0)), active=False, children=[timer_start, controls])
    h = c + "/Hud"
    hud = ui("Hud", rect((0, 0), (1, 1), size=(0, 0)), children=[
        ui("TimerGame", rect((0.5, 1), pos=(0, -70), size=(260, 80)), {
            "UI_TimerGame": {"Panel": h + "/TimerGame/Panel", "TxtTimer": h + "/TimerGame/Panel/Text"}}, children=[
            ui("Panel", rect((0, 0), (1, 1), size=(0, 0)), image(colour="#00000080"), active=False, children=[
                ui("Text", rect((0, 0), (1, 1), size=(0, 0)), text("00:00", 44))])]),
        ui("PlayerCount", rect((0, 1), pos=(160, -70), size=(220, 70)),
           dict(text("1/1", 40, shadow=True), **{"UI_PlayerCount": {"TxtNumberPlayer": h + "/PlayerCount"}})),
        ui("WasFound", rect((0.5, 0.5), pos=(0, 320), size=(700, 80)), {
            "UI_WasFound": {"Panel": h + "/WasFound/Panel", "TxtPlayerName": h + "/WasFound/Panel/Text"}}, children=[
            ui("Panel", rect((0, 0), (1, 1), size=(0, 0)), active=False, children=[
                ui("Text", rect((0, 0), (1, 1), size=(0, 0)), text("", 40, fit_down_to=24, shadow=True))])]),
        # Top right: the goal's icon, then its title over the count; the currencies below.
        ui("MissionCollect", rect((1, 1), pos=(-24, -20), size=(560, 130), pivot=(1, 1)), {
            "UI_MissionCollect": {"PanelCollect": h + "/MissionCollect/PanelCollect",
                                  "PanelActionValentine": h + "/MissionCollect/PanelActionValentine",
                                  "Icon": h + "/MissionCollect/PanelCollect/Icon",
                                  "TxtMission": h + "/MissionCollect/PanelCollect/TxtMission",
                                  "TxtNumberCollect": h + "/MissionCollect/PanelCollect/TxtNumberCollect",
                                  "UiAtlas": {"name": "UiAtlas"}}}, children=[
            ui("PanelCollect", rect((0, 0), (1, 1), size=(0, 0)), image(colour="#00000080"), active=False, children=[
                ui("Icon", rect((0, 0.5), pos=(65, 0), size=(110, 110)), image("item_grimace")),
                ui("TxtMission", rect((0, 1), pos=(130, -10), size=(406, 50), pivot=(0, 1)),
                   text("COLLECT", 34, fit_down_to=18, shadow=True)),
                ui("TxtNumberCollect", rect((0, 0), pos=(130, 10), size=(406, 62), pivot=(0, 0)),
                   text("0/0", 44, shadow=True)),
            ]),
            # The plate first: a graphic draws over the ones before it on its object.
            ui("PanelActionValentine", rect((0, 0), (1, 1), size=(0, 0)),
               dict(image(colour="#00000080"), **text("BREAK THE TABLE", 36, fit_down_to=18, shadow=True)),
               active=False),
        ]),
        ui("Costs", rect((1, 1), pos=(-24, -162), size=(560, 64), pivot=(1, 1)), {
            "UI_Hud": {"CostList": [h + "/Costs/Gold", h + "/Costs/Diamond"]}}, children=[
            ui("Gold", rect((0, 0.5), pos=(80, 0), size=(190, 64), pivot=(0, 0.5)),
               text("0", 40, "#FFD54F", "MiddleLeft", fit_down_to=20, shadow=True), children=[
                   ui("Icon", rect((0, 0.5), pos=(-10, 0), size=(58, 58), pivot=(1, 0.5)), image("gold"))]),
            ui("Diamond", rect((0, 0.5), pos=(360, 0), size=(190, 64), pivot=(0, 0.5)),
               text("0", 40, "#4FC3F7", "MiddleLeft", fit_down_to=20, shadow=True), children=[
                   ui("Icon", rect((0, 0.5), pos=(-10, 0), size=(58, 58), pivot=(1, 0.5)), image("diamond"))]),
        ]),
    ])
    return obj("Canvas", components={
        "engine::Canvas": {"renderMode": "ScreenSpaceOverlay", "scaleMode": "ScaleWithScreenSize",
                           "referenceResolution": {"x": 1920, "y": 1080}, "matchWidthOrHeight": 0.5},
        "engine::RectTransform": {},
    }, children=[menu, gameplay, hud])


def _pools_and_sound(content_dir):
    effects = [obj(name, active=False, components=particle(seconds)) for name, seconds, _ in POOL_EFFECTS]
    pools = obj("Pools", components={"Pool": {"poolName": "Pools", "templates": [
        {"prefab": "/Pools/" + name, "preloadAmount": amount} for name, _, amount in POOL_EFFECTS]}},
        children=effects)
    sound_pool = obj("Pool_Sound", components={"Pool": {"poolName": "Pool_Sound", "templates": [
        {"prefab": "/Pool_Sound/sound_pool", "preloadAmount": 6}]}}, children=[
        obj("sound_pool", active=False, components={"AudioSource": {"playOnAwake": False}})])
    with open(os.path.join(content_dir, "sounds", "clips.json"), encoding="utf-8") as f:
        clips = list(json.load(f).keys())
    musics = [{"name": n} for n in clips if n.startswith("mfx_")]
    sounds = [{"name": n} for n in clips if not n.startswith("mfx_")]
    manager = obj("SoundManager", components={"SoundManager": {"volume": 1, "volumeMusic": 0.6,
                                                               "musics": musics, "sounds": sounds}})
    return [pools, sound_pool, manager, obj("ZorvExecute", components={"ZorvGame::ZorvExecute": {}})]


def _child(o, path):
    for name in path.split("/"):
        o = next(c for c in o.get("children", []) if c.get("name") == name)
    return o


def _level_buttons(canvas):
    """The play buttons and the currency labels of the level's popups, on the canvas's pieces."""
    c = "/Canvas"
    play = _child(canvas, "Menu/ButtonPlay")
    # Clear of the banner at the bottom of the start screen, and large enough for a finger.
    play["components"]["engine::RectTransform"]["anchoredPosition"]["y"] = 260
    play["components"]["engine::RectTransform"]["sizeDelta"]["y"] = 140
    play["components"]["engine::Button"]["onClickCalls"] = [
        {"target": c + "/Menu/ButtonPlay:UI_ButtonTouchToPlay", "method": "OnClick"}]
    play["components"]["UI_ButtonTouchToPlay"] = {"Touch": c + "/Menu/ButtonPlay/Touch"}
    # The hint: a hand tapping at the button's corner.
    play["children"].append(ui("Touch", rect((1, 0), pos=(-10, 10), size=(120, 120)), dict(image("touch_hand"), **{
        "engine::TweenAnimation": {"animationType": "LocalMove", "endValue": [0, -24, 0], "isRelative": True,
                                   "duration": 0.45, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}}),
        active=False))
    _child(canvas, "GamePlay")["children"].append(
        ui("ButtonPause", rect((0, 1), pos=(100, -195), size=(130, 130)),
           dict(image(colour="#00000080", raycast=True), **{
               "engine::Button": {"transition": "Scale", "onClickCalls": [
                   {"target": c + "/GamePlay/ButtonPause:UI_ButtonPause", "method": "OnClick"}]},
               "UI_ButtonPause": {}}),
           children=[ui("Icon", rect((0, 0), (1, 1), size=(-30, -30)), image("icon_pause"))]))
    # Gold and diamonds change through these labels; their object stays active while the
    # currency displays come and go.
    costs = _child(canvas, "Hud/Costs")
    costs["components"]["UI_Gold"] = {"TxtGold": c + "/Hud/Costs/Gold:engine::Text"}
    costs["components"]["UI_Diamond"] = {"TxtDiamond": c + "/Hud/Costs/Diamond:engine::Text"}


def _play_screen(canvas):
    """The boosters, the cardboard and camera buttons, the tutorial and the recording keys
    (tools/levelgen/playscreen.py)."""
    playscreen.add_to(_child(canvas, "Menu"), _child(canvas, "GamePlay"), _child(canvas, "GamePlay/Controls"),
                      keyboard=CONTROLLER_TYPE == "Keyboard")


def _level_popups(canvas):
    """The level's popups over everything else on the canvas, each a prefab (tools/levelgen/popups.py)."""
    canvas["children"].append(ui("Popups", rect((0, 0), (1, 1), size=(0, 0)), children=popups.instances()))


def game_scene(content_dir):
    c = "/Canvas"
    manager = obj("GameManager", components={"GameManager": {
        "IsTest": False, "MapId": 0, "Menu": c + "/Menu", "TouchHand": c + "/GamePlay/Controls/TouchHand",
        "GamePlay": c + "/GamePlay", "ShowList": [c + "/GamePlay/Controls"],
        "PopupShowHideList": [c + "/Menu/ButtonPlay"], "Touch": c + "/GamePlay/Controls",
        "JoyStick": c + "/GamePlay/Controls/Joystick"}})
    # The pools, the sound manager and the HUD come before the game manager: it loads the level
    # (and so everything that plays effects) while it wakes.
    # The layer matrix first, before anything that collides exists.
    physics = obj("Physics", components={"engine::PhysicsLayers": {
        "ignore": [{"a": a, "b": b} for a, b in IGNORED_LAYER_PAIRS]}})
    canvas = _canvas()
    _level_buttons(canvas)
    _play_screen(canvas)
    _level_popups(canvas)
    meta_shop.add_to_game_scene(canvas, manager)
    meta_zones.add_to_game_scene(canvas)
    scene = {"objects": [physics] + _pools_and_sound(content_dir) + [canvas] + _camera_and_light() +
             [_player(), _navmesh_draw(), manager]}
    return meta_spin_daily.add_to_game_scene(scene, canvas)
