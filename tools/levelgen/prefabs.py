"""The repeated pieces of the levels, written once as prefab documents: a bot, an item, the
kinds of monster, and the family of the prank levels. Levels place instances of them."""

from docs import (LAYER_BOT, LAYER_DEFAULT, LAYER_FAMILY, LAYER_ITEM, LAYER_MONSTER, LAYER_PLAYER, LAYER_RAGDOLL,
                  MASK_PREY, NAME_GAP, NAME_LABEL_SCALE, chat_bubble, mesh, name_label, obj, particle, rnd, vec)

BOT = "prefabs/Bot"
ITEM = "prefabs/Item"
HUNTER = "prefabs/MonsterHunter"
CHASER = "prefabs/MonsterChaser"
# The Valentine map's monsters: a chaser that only the father's area sends, a hunter asleep at
# its post until an attack area wakes it, and a figure that only stands there.
CHASER_THIRD = "prefabs/MonsterChaserThird"
SLEEPER = "prefabs/MonsterSleeper"
MARKER = "prefabs/MonsterMarker"
# The family of the prank levels: one who only sits and reacts, one who runs after the player
# once the item is taken, one who keeps watch (on a waypoint path, or at a spot as a sentry).
FAMILY_SITTER = "prefabs/FamilySitter"
FAMILY_CHASER = "prefabs/FamilyChaser"
FAMILY_WATCHER = "prefabs/FamilyWatcher"

# Speeds in metres per second. The player walks at 6 (scenes/GameScene): faster than anything
# that chases, so a careful player can always get away; hunters out-run bots only slightly,
# so a locked-on hunter catches a bot that runs its way but rarely one that runs away.
BOT_SPEED = 4.0
BOT_SPEED_CARDBOARD = 2.5
HUNTER_WALK = 2.0
HUNTER_RUN = 4.3
HUNTER_RADIUS = 5.5
HUNTER_RADIUS_ATTACK = 1.2
HUNTER_PATROL = 10
CHASER_WALK = 2.2
CHASER_RUN = 4.8

BOT_SKIN_COUNT = 4
SKIN_Y = 1.75


def _bot_animator():
    return {"Animator": {
        "states": [{"name": "Idle"}, {"name": "Run", "length": 0.6}, {"name": "Dead", "length": 1.2, "loop": False}],
        "parameters": [{"name": "IsRun", "type": "Bool"}, {"name": "Dead", "type": "Trigger"}],
        "transitions": [
            {"to": "Dead", "condition": "Trigger", "parameter": "Dead"},
            {"from": "Idle", "to": "Run", "condition": "If", "parameter": "IsRun"},
            {"from": "Run", "to": "Idle", "condition": "IfNot", "parameter": "IsRun"},
        ]}}


def _monster_animator():
    return {"Animator": {
        "states": [{"name": "Idle"}, {"name": "Walk", "length": 1.0}, {"name": "Run", "length": 0.6},
                   {"name": "Attack", "length": 1.0, "loop": False}, {"name": "Sit", "loop": False},
                   {"name": "Die", "length": 1.5, "loop": False}],
        "parameters": [{"name": "Sit", "type": "Trigger"}, {"name": "Die", "type": "Trigger"}],
        "transitions": [
            {"to": "Sit", "condition": "Trigger", "parameter": "Sit"},
            {"to": "Die", "condition": "Trigger", "parameter": "Die"},
        ]}}


def _name_label(head_top):
    # The bot's name just over its head, as the player's own label (scenes/GameScene), and the
    # bubble of its chat over the name.
    return obj("Name", pos=(0, head_top + NAME_GAP, 0), scale=NAME_LABEL_SCALE, components=dict(
        name_label("", "#FFFFFF"), **{"UI_Name": {"TxtName": "/Bot/Name"}}), children=[chat_bubble("/Bot/Name", "Bot")])


def bot():
    carry = [obj("Point_%d" % i, pos=(0, 2.0 + 0.55 * i, 0)) for i in range(3)]
    # The skins are unit cones on the body, their tips the top of the bot.
    skins = [obj("Skin_%d" % i, active=False, pos=(0, SKIN_Y, 0), components=dict(
        {"Skin": {"Id": i}}, **mesh("Cone", ["#E53935", "#1E88E5", "#43A047", "#FDD835"][i - 1])))
        for i in range(1, BOT_SKIN_COUNT + 1)]
    components = {
        "BotAI": {"Name": "/Bot/Name", "BotCatch": "/Bot", "SpeedBody": BOT_SPEED,
                  "SpeedCardBoard": BOT_SPEED_CARDBOARD},
        "BotBody": {"CardBoard": "/Bot/CardBoard", "CardBoardInBody": "/Bot/CardBoardInBody",
                    "HideBodyList": ["/Bot/Body"], "EffectCardboardList": ["/Bot/EffectCardboard"]},
        "BotCatch": {"PointList": ["/Bot/CatchPoints/Point_%d" % i for i in range(3)]},
        "BotSkin": {"SkinList": ["/Bot/Skins/Skin_%d" % i for i in range(1, BOT_SKIN_COUNT + 1)]},
        "BotAnimation": {"Animator": "/Bot", "Type": "Idle"},
        "NavMeshAgent": {"speed": BOT_SPEED, "acceleration": 16, "angularSpeed": 540, "radius": 0.4,
                         "height": 1.8, "areaMask": 1},
        # Kinematic: the agent moves the bot, and a trigger without a body meets no other
        # static trigger (the delivery target).
        "Rigidbody": {"isKinematic": True, "useGravity": False},
        "BoxCollider": {"isTrigger": True, "center": vec(0, 0.9, 0), "size": vec(0.8, 1.8, 0.8)},
    }
    components.update(_bot_animator())
    return obj("Bot", tag="AI", layer=LAYER_BOT, components=components, children=[
        obj("Body", pos=(0, 0.9, 0), components=mesh("Capsule", "#FFB74D"), scale=(0.8, 0.9, 0.8)),
        obj("CardBoardInBody", pos=(0, 1.0, -0.45), scale=(0.6, 0.6, 0.15), components=mesh("Box", "#A1887F")),
        obj("CardBoard", active=False, pos=(0, 0.7, 0), scale=(1.1, 1.4, 1.1), components=mesh("Box", "#A1887F")),
        obj("EffectCardboard", active=False, pos=(0, 0.8, 0), components=particle(1.0)),
        obj("CatchPoints", children=carry),
        obj("Skins", children=skins),
        _name_label(SKIN_Y + 0.5),
    ])


def item():
    return obj("Item", layer=LAYER_ITEM, components={
        "ItemBase": {},
        "MagnetComponent": {"SpeedFly": 15},
        "Rigidbody": {"mass": 1, "angularDrag": 0.5},
        "BoxCollider": {"size": vec(0.5, 0.5, 0.5)},
        "MeshRenderer": {"primitive": "Box", "color": "#FFD54F"},
    })


def hunter():
    components = {
        "Monster_First": {"AttackType": "FollowTarget", "Radius": HUNTER_RADIUS, "RadiusAttack": HUNTER_RADIUS_ATTACK,
                          "Mask": MASK_PREY, "SpeedWalk": HUNTER_WALK, "SpeedRun": HUNTER_RUN,
                          "RandomNavMeshValue": HUNTER_PATROL},
        "NavMeshAgent": {"speed": HUNTER_WALK, "acceleration": 14, "angularSpeed": 360, "radius": 0.5,
                         "height": 2.2, "areaMask": 1},
        "Rigidbody": {"isKinematic": True, "useGravity": False},
        "CapsuleCollider": {"isTrigger": True, "radius": 0.5, "height": 2.2, "center": vec(0, 1.1, 0)},
    }
    components.update(_monster_animator())
    return obj("Hunter", layer=LAYER_MONSTER, components=components, children=[
        obj("Body", pos=(0, 1.1, 0), scale=(1.0, 1.1, 1.0), components=mesh("Capsule", "#6A1B9A")),
        obj("Eyes", pos=(0, 1.8, 0.4), scale=(0.6, 0.15, 0.1), components=mesh("Box", "#FF1744")),
    ])


def chaser():
    components = {
        # patrols the whole map: its points are drawn around the level's centre
        "Monster_Second": {"SpeedWalk": CHASER_WALK, "SpeedRun": CHASER_RUN, "RandomNavMeshValue": 28},
        "NavMeshAgent": {"speed": CHASER_WALK, "acceleration": 14, "angularSpeed": 360, "radius": 0.5,
                         "height": 2.4, "areaMask": 1},
        "Rigidbody": {"isKinematic": True, "useGravity": False},
        # The chaser kills on contact: its trigger is the reach of its arms.
        "CapsuleCollider": {"isTrigger": True, "radius": 0.6, "height": 2.4, "center": vec(0, 1.2, 0)},
    }
    components.update(_monster_animator())
    return obj("Chaser", layer=LAYER_MONSTER, components=components, children=[
        obj("Body", pos=(0, 1.2, 0), scale=(1.1, 1.2, 1.1), components=mesh("Capsule", "#263238")),
        obj("Eyes", pos=(0, 2.0, 0.45), scale=(0.6, 0.15, 0.1), components=mesh("Box", "#FFEA00")),
    ])


def chaser_third():
    c = chaser()
    c["name"] = "ChaserThird"
    c["components"]["Monster_Third"] = c["components"].pop("Monster_Second")
    c["children"][0]["components"]["MeshRenderer"]["color"] = "#4E342E"
    # a growl now and then: a pause of 4 to 8 whole seconds between two
    c["components"]["AudioSource"] = {"playOnAwake": False}
    c["components"]["MonsterSound"] = {"Source": "/ChaserThird", "Clip": {"name": "sfx_dad_crazy"}, "RandomTimes": [4, 9]}
    return c


def sleeper():
    """The dormant hunter: sits at its post ("Post", placed by the level) until an attack area
    wakes it with a detection radius of 50, hunts, and walks back to its post when called off."""
    components = {
        "Monster_Six": {"AttackType": "FollowTarget", "Radius": 5, "RadiusAttack": HUNTER_RADIUS_ATTACK,
                        "Mask": MASK_PREY, "SpeedWalk": HUNTER_WALK, "SpeedRun": HUNTER_RUN,
                        "RandomNavMeshValue": HUNTER_PATROL, "PositionBack": None},
        "NavMeshAgent": {"speed": HUNTER_WALK, "acceleration": 14, "angularSpeed": 360, "radius": 0.5,
                         "height": 2.2, "areaMask": 1},
        "Rigidbody": {"isKinematic": True, "useGravity": False},
        "CapsuleCollider": {"isTrigger": True, "radius": 0.5, "height": 2.2, "center": vec(0, 1.1, 0)},
    }
    components.update(_monster_animator())
    return obj("Sleeper", layer=LAYER_MONSTER, components=components, children=[
        obj("Body", pos=(0, 1.1, 0), scale=(1.0, 1.1, 1.0), components=mesh("Capsule", "#1B5E20")),
        obj("Eyes", pos=(0, 1.8, 0.4), scale=(0.6, 0.15, 0.1), components=mesh("Box", "#76FF03")),
    ])


def marker():
    return obj("Marker", components={"Monster_Four": {}}, children=[
        obj("Body", pos=(0, 1.0, 0), scale=(0.9, 1.0, 0.9), components=mesh("Capsule", "#9E9E9E"))])


# --- the family of the prank levels ---------------------------------------------------------------

FAMILY_WALK = 2.0
# Slower than the player's 6 m/s: the one who runs after the item can be outrun.
FAMILY_RUN = 4.2
FAMILY_AREA_ATTACK = 1.3
# What a watcher sees: a wedge of 60 degrees, 7.5 m deep, from its eyes.
SIGHT_FOV = 60
SIGHT_DISTANCE = 7.5
SIGHT_HEIGHT = 1.6
FAMILY_POSES = ["Idle", "Run", "Walk", "Angry", "Cry", "Sit", "Sleep", "Dance0", "GymSquat", "Attack", "Dance1",
                "Dance2", "Dance3", "Phone", "Dance4", "Kneeling", "Gym0", "Gym1", "Gym2", "Gym3", "Gym4", "Gym5",
                "Gym6", "Gym7", "Gym8", "Gym9", "Gym10", "Dropping", "Talk"]

# The body, bone by bone: (name, centre, size, mass, the bone it hangs on, where on itself it hangs,
# swing limit). Side by side under "Bones", never one inside another: a bone's fall moves no other.
BONES = [
    ("Hips", (0, 0.95, 0), (0.46, 0.3, 0.3), 8, None, None, 0),
    ("Torso", (0, 1.4, 0), (0.5, 0.56, 0.3), 10, "Hips", (0, -0.28, 0), 30),
    ("Head", (0, 1.88, 0), (0.34, 0.34, 0.34), 4, "Torso", (0, -0.19, 0), 35),
    ("ArmL", (-0.36, 1.38, 0), (0.14, 0.56, 0.14), 2, "Torso", (0, 0.26, 0), 70),
    ("ArmR", (0.36, 1.38, 0), (0.14, 0.56, 0.14), 2, "Torso", (0, 0.26, 0), 70),
    ("LegL", (-0.12, 0.42, 0), (0.18, 0.76, 0.18), 4, "Hips", (0, 0.36, 0), 45),
    ("LegR", (0.12, 0.42, 0), (0.18, 0.76, 0.18), 4, "Hips", (0, 0.36, 0), 45),
]
SKIN = "#FFCCBC"


def _family_animator(pose):
    states = [{"name": n, "loop": n not in ("Attack",)} for n in FAMILY_POSES]
    return {"Animator": {"states": states, "defaultState": pose}}


def family(kind):
    """A family member: a body of jointed bones that goes limp when a thrown item hits it, its
    poses, an anger mark over its head; the chaser and the watcher walk the navmesh, and the
    watcher looks out with a view cone."""
    root = {FAMILY_SITTER: "Sitter", FAMILY_CHASER: "Chaser", FAMILY_WATCHER: "Watcher"}[kind]
    r = "/" + root
    bones = []
    for name, centre, size, mass, parent, hang, swing in BONES:
        colour = SKIN if name == "Head" else "#7E57C2"
        components = {"BoxCollider": {"size": vec(*size)}, "Rigidbody": {"mass": mass, "isKinematic": True},
                      "MeshRenderer": {"primitive": "Box", "color": colour}}
        if parent:
            components["CharacterJoint"] = {"connectedBody": r + "/Bones/" + parent, "anchor": vec(*hang),
                                            "swingLimit": swing, "twistLimit": 20}
        bones.append(obj(name, layer=LAYER_RAGDOLL, pos=centre, components=components))
    fields = {"Type": "Idle", "Anim": r, "Puppet": r, "AreaAttack": FAMILY_AREA_ATTACK, "Speed": FAMILY_RUN,
              "Mask": 1 << LAYER_PLAYER, "AngryEffect": r + "/AngryEffect"}
    components = _family_animator("Idle")
    components["Ragdoll"] = {"bones": [r + "/Bones/" + b[0] for b in BONES]}
    # What a thrown item flies into: the whole figure.
    components["CapsuleCollider"] = {"isTrigger": True, "radius": 0.45, "height": 2.1, "center": vec(0, 1.05, 0)}
    children = [obj("Bones", children=bones),
                obj("AngryEffect", active=False, pos=(0, 2.35, 0), rot=(180, 0, 0), scale=(0.3, 0.3, 0.3),
                    components=mesh("Cone", "#FF1744"))]
    if kind == FAMILY_SITTER:
        components["RagdollBase"] = fields
    else:
        # walked by its agent: a kinematic body carries its trigger
        components["NavMeshAgent"] = {"speed": 0, "acceleration": 20, "angularSpeed": 540, "radius": 0.4,
                                      "height": 2.0, "areaMask": 1, "stoppingDistance": 0}
        components["Rigidbody"] = {"isKinematic": True, "useGravity": False}
        components["AudioSource"] = {"clip": {"name": "sfx_dad_crazy"}, "playOnAwake": False}
        if kind == FAMILY_CHASER:
            components["Enemy"] = fields
        else:
            components["WaypointMover"] = {"speed": FAMILY_WALK, "loopType": "PingPong", "reachDistance": 0.3}
            components["EnemyPath"] = dict(fields, **{"Sight": r + "/Sight", "NavMove": r})
            children.append(obj("Sight", pos=(0, SIGHT_HEIGHT, 0), components={"SightDetector": {
                "fieldOfView": SIGHT_FOV, "viewDistance": SIGHT_DISTANCE, "layerMask": 1 << LAYER_PLAYER,
                "occluderMask": 1 << LAYER_DEFAULT, "updateRate": 10}}))
        components["AngrySound"] = {"Source": r}
    return obj(root, layer=LAYER_FAMILY, components=components, children=children)


def all_prefabs():
    return {BOT: bot(), ITEM: item(), HUNTER: hunter(), CHASER: chaser(), CHASER_THIRD: chaser_third(),
            SLEEPER: sleeper(), MARKER: marker(), FAMILY_SITTER: family(FAMILY_SITTER),
            FAMILY_CHASER: family(FAMILY_CHASER), FAMILY_WATCHER: family(FAMILY_WATCHER)}


__all__ = ["BOT", "ITEM", "HUNTER", "CHASER", "CHASER_THIRD", "SLEEPER", "MARKER", "FAMILY_SITTER", "FAMILY_CHASER",
           "FAMILY_WATCHER", "all_prefabs", "rnd", "LAYER_DEFAULT"]
