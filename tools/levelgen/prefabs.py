"""The repeated pieces of the levels, written once as prefab documents: a bot, an item, the
two kinds of monster. Levels place instances of them."""

from docs import (LAYER_BOT, LAYER_DEFAULT, LAYER_ITEM, LAYER_MONSTER, MASK_PREY, NAME_GAP, NAME_LABEL_SCALE,
                  chat_bubble, mesh, name_label, obj, particle, rnd, vec)

BOT = "prefabs/Bot"
ITEM = "prefabs/Item"
HUNTER = "prefabs/MonsterHunter"
CHASER = "prefabs/MonsterChaser"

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


def all_prefabs():
    return {BOT: bot(), ITEM: item(), HUNTER: hunter(), CHASER: chaser()}


__all__ = ["BOT", "ITEM", "HUNTER", "CHASER", "all_prefabs", "rnd", "LAYER_DEFAULT"]
