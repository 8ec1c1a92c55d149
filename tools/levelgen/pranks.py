"""The prank levels: a house with the family in it, one throwable item, the finish spot and the
target. The player takes the item, carries it past the family to the finish spot and throws it at
the target from there. Each level is a `Prank` turned into one document by `prank_document`."""

import math

import prefabs
from docs import LAYER_DEFAULT, LAYER_GROUND, LAYER_IGNORE_RAYCAST, LAYER_THROWN, instance, mesh, obj, rnd, vec
from levels import WALL_HEIGHT, WALL_THICKNESS, Wall, _box_mesh

TEXT_SHADOW = {"shadowColor": "#00000073", "shadowDistance": {"x": 2, "y": -2}}


class Member:
    """One of the family: `kind` is a family prefab; `lists` names the prank level's lists it is
    in besides the list of all ("follow": runs after the player once the item is taken, "catch":
    cries then). A watcher walks `path` (waypoints, back and forth) or, without one, stands as a
    sentry; `sweep` (yaw in degrees, seconds) makes the sentry turn its gaze to that yaw and back."""

    def __init__(self, name, kind, x, z, yaw=0.0, pose="Idle", lists=(), path=(), sweep=None, colour="#7E57C2"):
        self.name, self.kind, self.x, self.z, self.yaw, self.pose = name, kind, x, z, yaw, pose
        self.lists = set(lists)
        self.path = list(path)
        self.sweep = sweep
        self.colour = colour


class Prank:
    def __init__(self, name, half_x, half_z):
        self.name = name
        self.half_x, self.half_z = half_x, half_z
        self.walls = []
        self.props = []  # (x, z, sx, sy, sz, colour)
        self.start = (0.0, 0.0, 0.0)  # x, z, yaw
        self.item = (0.0, 0.0)
        self.launch = "VelocityByAngle"
        self.finish = (0.0, 0.0, 0.0)  # x, z, yaw: the player faces the target from here
        self.target = (0.0, 1.0, 0.0)
        self.box_active = False
        self.family = []
        self.sky = ("#FF8A65", "#FFE0B2")

    def outer_walls(self):
        hx, hz = self.half_x, self.half_z
        self.walls += [Wall(-hx, -hz, hx, -hz), Wall(-hx, hz, hx, hz), Wall(-hx, -hz, -hx, hz), Wall(hx, -hz, hx, hz)]


def yaw_towards(x0, z0, x1, z1):
    return math.degrees(math.atan2(x1 - x0, z1 - z0))


# --- the levels ---------------------------------------------------------------------------------

def level_0_4():
    """The living room, with the cardboard box: let go of the joystick and the player is a box,
    which the mother walking her round in front of the door does not see."""
    P = Prank("Level_0_4", 10.0, 12.0)
    P.outer_walls()
    # the hall (south) and the living room (north), one doorway between
    P.walls += [Wall(-10, 0, 10, 0, gaps=[0])]
    P.props = [(-7, -9, 2.4, 0.9, 1.0, "#8D6E63"), (7.5, -6, 1.2, 1.6, 2.4, "#6D4C41"),
               (-8, 8, 1.0, 1.0, 3.0, "#A1887F"), (6.5, 9.5, 3.0, 0.8, 1.2, "#5D4037"),
               (0, 11, 3.0, 1.0, 0.8, "#4E342E")]  # the stand of the television
    P.start = (0.0, -10.0, 0.0)
    P.item = (-6.0, -5.0)
    P.finish = (0.0, 5.0, 0.0)
    P.target = (0.0, 1.6, 11.0)  # the television
    P.box_active = True
    P.family = [
        Member("Mum", prefabs.FAMILY_WATCHER, -7, 2.5, pose="Phone", path=[(-7, 2.5), (7, 2.5)], colour="#EC407A"),
        Member("Dad", prefabs.FAMILY_SITTER, 6.5, 8.2, yaw=180, pose="Sit", lists=["catch"], colour="#42A5F5"),
    ]
    P.sky = ("#FF8A65", "#FFE0B2")
    return P


def level_0_9():
    """The long hall: the uncle walks his round in the middle room, between the player and the
    far room where the grandfather dozes by the item; woken by its taking he runs after it, but the
    finish spot is near."""
    P = Prank("Level_0_9", 15.0, 9.0)
    P.outer_walls()
    P.walls += [Wall(-7, -9, -7, 9, gaps=[-4, 4]), Wall(7, -9, 7, 9, gaps=[-4, 4])]
    P.props = [(-12.5, 6.5, 2.0, 1.0, 1.2, "#8D6E63"), (0, 0, 2.0, 1.0, 2.0, "#795548"),
               (12.5, -8.0, 1.5, 1.0, 1.2, "#6D4C41"),
               (14.2, 4.5, 0.8, 1.0, 3.0, "#4E342E")]  # the sideboard with the cake
    P.start = (-12.5, -6.5, 90.0)
    P.item = (12.5, -5.5)
    P.finish = (10.5, 4.5, 90.0)
    P.target = (14.2, 1.35, 4.5)
    P.family = [
        Member("Uncle", prefabs.FAMILY_WATCHER, -3, -5.5, pose="Walk",
               path=[(-3, -5.5), (3, -5.5), (3, 5.5), (-3, 5.5)], colour="#66BB6A"),
        Member("Grandpa", prefabs.FAMILY_CHASER, 9.0, -7.5, yaw=90, pose="Sleep", lists=["follow"],
               colour="#8D6E63"),
        Member("Granny", prefabs.FAMILY_SITTER, 12.5, 7.5, yaw=180, pose="Kneeling", lists=["catch"],
               colour="#BDBDBD"),
    ]
    P.sky = ("#4FC3F7", "#E1F5FE")
    return P


def level_0_14():
    """The kitchen with the sentry: the brother stands in the middle of the kitchen and turns his
    head from the window to the door and back; the player slips past along the wall while he
    looks the other way."""
    P = Prank("Level_0_14", 12.0, 12.0)
    P.outer_walls()
    P.walls += [Wall(-12, -4, 12, -4, gaps=[-7])]
    P.props = [(10.5, 10.5, 1.5, 2.0, 1.5, "#ECEFF1"), (-9.5, -10.5, 3.0, 1.0, 1.0, "#8D6E63"),
               (10.5, -8, 1.5, 0.9, 3.0, "#795548"),
               (0, 11, 2.2, 1.0, 1.2, "#6D4C41")]  # the kitchen table with the cake
    P.start = (8.0, -10.0, 270.0)
    P.item = (-9.0, -8.0)
    P.finish = (-5.5, 8.5, yaw_towards(-5.5, 8.5, 0.0, 11.0))
    P.target = (0.0, 1.35, 11.0)
    P.family = [
        # looks south-south-east at first, and turns his gaze west, over the way in, and back
        Member("Brother", prefabs.FAMILY_WATCHER, 0.0, 4.0, yaw=150, pose="Idle", sweep=(270.0, 2.5),
               colour="#FFA726"),
        Member("Sister", prefabs.FAMILY_SITTER, 3.0, 10.5, yaw=200, pose="Dance1", lists=["catch"],
               colour="#AB47BC"),
    ]
    P.sky = ("#7E57C2", "#D1C4E9")
    return P


PRANKS = [level_0_4, level_0_9, level_0_14]


# --- the document -------------------------------------------------------------------------------

def _geometry(P):
    children = [obj("Floor", layer=LAYER_GROUND, pos=(0, -0.5, 0), scale=(2 * P.half_x, 1, 2 * P.half_z),
                    components={"BoxCollider": {}, "MeshRenderer": {"primitive": "Box", "color": "#D7CCC8"}})]
    solid = []
    n = 0
    for wall in P.walls:
        for (x, z), (sx, sz) in wall.pieces():
            children.append(obj("Wall_%d" % n, pos=(x, WALL_HEIGHT / 2, z), scale=(sx, WALL_HEIGHT, sz),
                                components=mesh("Box", "#BCAAA4")))
            solid.append(((x, WALL_HEIGHT / 2, z), (sx, WALL_HEIGHT, sz)))
            n += 1
    for i, (x, z, sx, sy, sz, colour) in enumerate(P.props):
        children.append(obj("Prop_%d" % i, pos=(x, sy / 2, z), scale=(sx, sy, sz), components=mesh("Box", colour)))
        solid.append(((x, sy / 2, z), (sx, sy, sz)))
    vertices, triangles = _box_mesh(solid)
    children.append(obj("Walls", layer=LAYER_DEFAULT, components={
        "MeshCollider": {"vertices": vertices, "triangles": triangles}}))
    return obj("Geometry", children=children)


def _item(P, root):
    x, z = P.item
    # The flying copy waits in the templates; it never meets the player (its layer).
    thrown = obj("Thrown", tag="ItemThrow", layer=LAYER_THROWN, components={
        "ItemThrow": {"EffectFx": root + "/Templates/Fx_Splash", "Rigid": root + "/Templates/Thrown"},
        "Rigidbody": {"mass": 0.5, "angularDrag": 0.5},
        "SphereCollider": {"radius": 0.18},
        "MeshRenderer": {"primitive": "Sphere", "color": "#FFF59D"},
    }, scale=(0.4, 0.4, 0.4))
    templates = obj("Templates", active=False, children=[
        thrown, obj("Fx_Splash", components={"ParticleSystem": {"duration": 1.5, "loop": False, "playOnAwake": True}})])
    # The item: a custard pie on the floor, lit by a ring while it lies there.
    lying = obj("ItemClaim", tag="ItemClaim", layer=LAYER_IGNORE_RAYCAST, pos=(x, 0.4, z), components={
        "ItemClaim": {"LaunchType": P.launch, "Box": root + "/ItemClaim", "Effect": root + "/ItemClaim/Effect",
                      "ItemThrowPrefabs": root + "/Templates/Thrown"},
        "BoxCollider": {"isTrigger": True, "size": vec(1.0, 1.0, 1.0)},
        # the magnet booster pulls it like any item; taking it stops the pull
        "MagnetComponent": {"SpeedFly": 15},
    }, children=[
        obj("Pie", scale=(0.45, 0.2, 0.45), components=mesh("Sphere", "#FFF59D")),
        obj("Effect", pos=(0, -0.38, 0), scale=(1.2, 0.02, 1.2), components=mesh("Sphere", "#FFEB3B80")),
    ])
    return templates, lying


def _finish_and_target(P, root):
    fx, fz, fyaw = P.finish
    tx, ty, tz = P.target
    finish = obj("ThrowFinish", layer=LAYER_IGNORE_RAYCAST, pos=(fx, 0, fz), rot=(0, fyaw, 0), components={
        "ThrowFinish": {},
        "BoxCollider": {"isTrigger": True, "size": vec(1.6, 2.0, 1.6), "center": vec(0, 1, 0)},
    }, children=[obj("Mark", pos=(0, 0.01, 0), scale=(1.6, 0.02, 1.6), components=mesh("Box", "#66BB6A"))])
    target = obj("Target", tag="TargetThrow", layer=LAYER_IGNORE_RAYCAST, pos=(tx, ty, tz), components={
        "SphereCollider": {"isTrigger": True, "radius": 0.55},
        "MeshRenderer": {"primitive": "Box", "color": "#263238"},
    }, scale=(1.0, 0.7, 0.3))
    return finish, target


def _family(P, root):
    members = []
    extras = []
    for m in P.family:
        overrides = {"children": {"Bones/%s" % b: {"MeshRenderer": {"color": m.colour}}
                                  for b in ("Hips", "Torso", "ArmL", "ArmR", "LegL", "LegR")}}
        component = {prefabs.FAMILY_SITTER: "RagdollBase", prefabs.FAMILY_CHASER: "Enemy",
                     prefabs.FAMILY_WATCHER: "EnemyPath"}[m.kind]
        overrides[component] = {"Type": m.pose}
        yaw = m.yaw
        if m.kind == prefabs.FAMILY_WATCHER and m.path:
            waypoints = []
            for i, (wx, wz) in enumerate(m.path):
                waypoints.append(root + "/Waypoints/%s_%d" % (m.name, i))
                extras.append(obj("%s_%d" % (m.name, i), pos=(wx, 0, wz)))
            overrides["WaypointMover"] = {"waypoints": waypoints}
            if len(m.path) > 1:
                yaw = yaw_towards(m.path[0][0], m.path[0][1], m.path[1][0], m.path[1][1])
        members.append(instance(m.kind, m.name, pos=(m.x, 0, m.z), rot=(0, rnd(yaw), 0), overrides=overrides))
    sentries = [obj("Sweep_%s" % m.name, components={"EnemyRotate": {
        "EnemyPath": root + "/Family/" + m.name, "AngleVector": vec(0, m.sweep[0], 0), "TimeRotate": m.sweep[1]}})
        for m in P.family if m.sweep]
    return obj("Family", children=members), obj("Waypoints", children=extras), sentries


def _caption(root):
    # Top middle, under where the hunt's timer would be: "LEVEL <n>".
    caption = {"engine::RectTransform": {"anchorMin": {"x": 0.5, "y": 1}, "anchorMax": {"x": 0.5, "y": 1},
                                         "anchoredPosition": {"x": 0, "y": -70}, "sizeDelta": {"x": 600, "y": 80}},
               "engine::Text": dict({"color": "#FFFFFF", "text": "LEVEL 1", "fontSize": 48,
                                     "alignment": "MiddleCenter"}, **TEXT_SHADOW),
               "UI_PanelLevelPrank": {"TxtLevel": root + "/PrankCanvas/LevelCaption"}}
    return obj("PrankCanvas", components={
        "engine::Canvas": {"renderMode": "ScreenSpaceOverlay", "scaleMode": "ScaleWithScreenSize",
                           "referenceResolution": {"x": 1920, "y": 1080}, "matchWidthOrHeight": 0.5},
        "engine::RectTransform": {},
    }, children=[obj("LevelCaption", components=caption)])


def prank_document(P):
    root = "/" + P.name
    sx, sz, syaw = P.start
    templates, item = _item(P, root)
    finish, target = _finish_and_target(P, root)
    family, waypoints, sentries = _family(P, root)
    names = [m.name for m in P.family]
    in_list = lambda key: [root + "/Family/" + m.name for m in P.family if key in m.lists]
    top, bottom = P.sky
    return obj(P.name, components={
        "NavMeshSurface": {"walkableLayers": 1 << LAYER_GROUND, "agentRadius": 0.4},
    }, children=[
        _geometry(P),
        obj("BabyPosition", pos=(sx, 0.05, sz), rot=(0, syaw, 0)),
        templates,
        item,
        finish,
        target,
        family,
        waypoints,
        obj("LevelPrank", components={"LevelPrank": {
            "BabyPosition": root + "/BabyPosition", "IsBoxActive": P.box_active,
            "FamilyAllList": [root + "/Family/" + n for n in names], "FamilyFollowList": in_list("follow"),
            "FamilyCatchItemList": in_list("catch")}}),
        obj("Sky", components={"SkyboxPrank": {"SkyBox": {"TopColor": top, "BottomColor": bottom}}}),
        _caption(root),
    ] + sentries)
