"""The Valentine level: the father's house at night. The player pushes the box across the hall
onto the Valentine table, which breaks; the monsters of the house keep to their rooms unless
the player walks into the areas that send them."""

import math

import prefabs
from docs import LAYER_DEFAULT, LAYER_GROUND, LAYER_IGNORE_RAYCAST, instance, mesh, obj, rnd, vec
from levels import WALL_HEIGHT, Wall, _box_mesh

NAME = "Level_0_19"
HALF = 12.0
START = (0.0, -9.5)
BOX = (0.0, -4.5)
TABLE = (0.0, 4.5)
# The hall runs north from the start to the table; the rooms left and right open on it.
WALLS = [Wall(-HALF, -HALF, HALF, -HALF), Wall(-HALF, HALF, HALF, HALF), Wall(-HALF, -HALF, -HALF, HALF),
         Wall(HALF, -HALF, HALF, HALF),
         Wall(-5, -HALF, -5, HALF, gaps=[-6, 7]), Wall(5, -HALF, 5, HALF, gaps=[-6, 7])]
PROPS = [(-9.5, 10.5, 2.5, 1.0, 1.0, "#5D4037"), (9.5, -10.5, 2.0, 1.2, 1.0, "#4E342E"),
         (-10.5, -10.0, 1.0, 2.0, 2.0, "#6D4C41"), (10.5, 9.5, 1.0, 1.0, 2.5, "#5D4037")]
# The west room: the sleeping hunter at its post, woken by the area at the room's door.
SLEEPER_POST = (-9.0, 5.0)
WAKE_AREA = (-7.0, -6.0, 3.0, 3.0)
# The east room: the chaser roams it; the father's area at its door sends it after the player.
CENTER = (8.5, 2.0)
CHASER_AT = (8.5, 6.0)
FATHER_AREA = (7.0, -6.0, 3.0, 3.0)
MARKER_AT = (-10.0, -8.0)
DEATH_TRAP = (-3.2, 1.0)
SAW = (3.2, -1.0)


def _geometry():
    children = [obj("Floor", layer=LAYER_GROUND, pos=(0, -0.5, 0), scale=(2 * HALF, 1, 2 * HALF),
                    components={"BoxCollider": {}, "MeshRenderer": {"primitive": "Box", "color": "#90A4AE"}})]
    solid = []
    n = 0
    for wall in WALLS:
        for (x, z), (sx, sz) in wall.pieces():
            children.append(obj("Wall_%d" % n, pos=(x, WALL_HEIGHT / 2, z), scale=(sx, WALL_HEIGHT, sz),
                                components=mesh("Box", "#546E7A")))
            solid.append(((x, WALL_HEIGHT / 2, z), (sx, WALL_HEIGHT, sz)))
            n += 1
    for i, (x, z, sx, sy, sz, colour) in enumerate(PROPS):
        children.append(obj("Prop_%d" % i, pos=(x, sy / 2, z), scale=(sx, sy, sz), components=mesh("Box", colour)))
        solid.append(((x, sy / 2, z), (sx, sy, sz)))
    vertices, triangles = _box_mesh(solid)
    children.append(obj("Walls", layer=LAYER_DEFAULT, components={
        "MeshCollider": {"vertices": vertices, "triangles": triangles}}))
    return obj("Geometry", children=children)


def _box(root):
    x, z = BOX
    # Pushed by the player: light, and slowed by the floor so it stops soon after a push.
    return obj("Box", tag="Box", pos=(x, 0.5, z), components={
        "Box": {"Tutorial": root + "/Box/Tutorial", "Arrow": root + "/Box/Arrow"},
        "Rigidbody": {"mass": 2, "drag": 1.5, "angularDrag": 4, "constraints": 16 | 64},
        "BoxCollider": {"size": vec(1.0, 1.0, 1.0)},
        "MeshRenderer": {"primitive": "Box", "color": "#F48FB1"},
    }, children=[
        obj("Tutorial", pos=(0, 1.6, 0), scale=(0.5, 0.5, 0.5), rot=(180, 0, 0), components=mesh("Cone", "#FFEB3B")),
        obj("Arrow", pos=(0, -0.49, 1.4), rot=(90, 0, 0), scale=(0.5, 1.2, 0.5), components=mesh("Cone", "#FFEB3B")),
    ])


def _table(root):
    x, z = TABLE
    cups = [obj("Cup_%d" % i, pos=(-0.6 + 0.6 * i, 1.15, 0), components={
        "Rigidbody": {"mass": 1}, "BoxCollider": {"size": vec(0.3, 0.3, 0.3)},
        "MeshRenderer": {"primitive": "Box", "color": ["#E91E63", "#FFFFFF", "#F44336"][i]}}) for i in range(3)]
    # The table breaks on a collision with the box: one solid top, no trigger (one of the two only).
    return obj("TableValentine", pos=(x, 0, z), components={
        "TableValentine": {"PositionBreak": root + "/TableValentine/PositionBreak",
                           "ItemList": [root + "/TableValentine/Cups/Cup_%d" % i for i in range(3)]},
        "BoxCollider": {"size": vec(2.4, 1.0, 1.4), "center": vec(0, 0.5, 0)},
        "MeshRenderer": {"primitive": "Box", "color": "#C62828"},
    }, children=[obj("PositionBreak", pos=(0, 1.2, 0)), obj("Cups", children=cups)])


def _area(name, component, x, z, sx, sz, colour):
    return obj(name, layer=LAYER_IGNORE_RAYCAST, pos=(x, 1, z), components={
        component: {}, "BoxCollider": {"isTrigger": True, "size": vec(sx, 2, sz)}},
        children=[obj("Mark", pos=(0, -0.99, 0), scale=(sx, 0.02, sz), components=mesh("Box", colour))])


def _monsters(root):
    sx, sz = SLEEPER_POST
    cx, cz = CHASER_AT
    mx, mz = MARKER_AT
    return obj("Monsters", children=[
        instance(prefabs.SLEEPER, "Sleeper", pos=(sx, 0, sz), rot=(0, 90, 0),
                 overrides={"Monster_Six": {"PositionBack": root + "/Points/SleeperPost"}}),
        # roams round the east room: its patrol points are drawn near the level's centre
        instance(prefabs.CHASER_THIRD, "ChaserThird", pos=(cx, 0, cz),
                 overrides={"Monster_Third": {"RandomNavMeshValue": 3}}),
        instance(prefabs.MARKER, "Marker", pos=(mx, 0, mz)),
    ])


def _figures():
    # the house's other inhabitants, who only move in their own loops
    return obj("Figures", children=[
        obj("Grimace", pos=(10.0, 0, -9.5), rot=(0, 315, 0), components={
            "M_Grimae": {"Type": "Run"},
            "Animator": {"states": [{"name": "Idle"}, {"name": "Run", "length": 0.6}]}},
            children=[obj("Body", pos=(0, 0.9, 0), scale=(0.9, 0.9, 0.9), components=mesh("Capsule", "#7B1FA2"))]),
        obj("Baby", pos=(-2.5, 0, -10.5), components={
            "M_BabyAnimation": {"Type": "IdleSit"},
            "Animator": {"states": [{"name": n} for n in ("Idle1", "Idle2", "Run1", "Run2", "Cry1", "Cry2",
                                                          "DownClap", "IdleSit")]}},
            children=[obj("Body", pos=(0, 0.35, 0), scale=(0.4, 0.35, 0.4), components=mesh("Capsule", "#FFE082"))]),
    ])


def _hazards(root):
    tx, tz = DEATH_TRAP
    sx, sz = SAW
    wx, wz, wsx, wsz = WAKE_AREA
    fx, fz, fsx, fsz = FATHER_AREA
    return obj("Hazards", children=[
        obj("DeathTrap", layer=LAYER_IGNORE_RAYCAST, pos=(tx, 0, tz), components={
            "Trap_Death": {}, "SphereCollider": {"isTrigger": True, "radius": 0.6, "center": vec(0, 0.5, 0)},
            "MeshRenderer": {"primitive": "Sphere", "color": "#212121"}}),
        obj("Saw", layer=LAYER_IGNORE_RAYCAST, pos=(sx, 0.5, sz), rot=(90, 0, 0), components={
            "Saw": {}, "BoxCollider": {"isTrigger": True, "size": vec(1.2, 0.2, 1.2)},
            "MeshRenderer": {"primitive": "Cylinder", "color": "#B0BEC5"}}, scale=(1.2, 0.1, 1.2)),
        _area("WakeArea", "AreaAttack", wx, wz, wsx, wsz, "#6A1B9A"),
        _area("FatherArea", "DadAttackTrigger", fx, fz, fsx, fsz, "#B71C1C"),
    ])


def valentine_document():
    root = "/" + NAME
    px, pz = START
    cx, cz = CENTER
    sx, sz = SLEEPER_POST
    monster_points = [SLEEPER_POST, CHASER_AT, MARKER_AT]
    tx, tz = TABLE
    cam = (0.0, 9.0, tz - 8.0)
    pitch = math.degrees(math.atan2(cam[1], abs(tz - cam[2])))
    mission = {
        "CenterPoint": root + "/Points/CenterPoint",
        "StartPointWaitRoom": root + "/Points/StartPointPosition",
        "RotationCharacterAngle": 0,
        "StartPointPosition": root + "/Points/StartPointPosition",
        "TimeMission": 120,
        "CameraWin": root + "/CameraWin",
        "ItemList": [],
        "PointSpawnList": [],
        # On the Valentine map the monsters stay where they stand; played on another map they are
        # put on these points, which are where they stand.
        "IsSpawnMonsterByIndex": True,
        "PointSpawnEnemyList": [root + "/SpawnMonsters/MonsterPoint_%d" % i for i in range(len(monster_points))],
    }
    return obj(NAME, components={
        "NavMeshSurface": {"walkableLayers": 1 << LAYER_GROUND, "agentRadius": 0.4},
    }, children=[
        _geometry(),
        obj("Points", children=[
            obj("CenterPoint", pos=(cx, 0, cz)),
            obj("StartPointPosition", pos=(px, 0.05, pz)),
            obj("SleeperPost", pos=(sx, 0, sz)),
        ]),
        obj("SpawnMonsters", children=[obj("MonsterPoint_%d" % i, pos=(x, 0, z))
                                       for i, (x, z) in enumerate(monster_points)]),
        _box(root),
        _table(root),
        _monsters(root),
        _figures(),
        _hazards(root),
        obj("Night", components={"UI_Environment": {"SkyNight": {"TopColor": "#0D1B3E", "BottomColor": "#3949AB"}}}),
        obj("CameraWin", active=False, pos=cam, rot=(rnd(pitch), 0, 0),
            components={"Camera": {"fieldOfView": 50, "depth": 10}}),
        obj("Mission", components={"Mission": mission}),
    ])
