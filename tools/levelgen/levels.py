"""The level contents: each level is a layout (walls with doorways, a waiting room behind the
start door, props, points) turned into one document by `level_document`."""

import math

import prefabs
from docs import LAYER_DEFAULT, LAYER_GROUND, LAYER_IGNORE_RAYCAST, instance, mesh, obj, rnd, vec

MAP_HALF = 30.0
WALL_HEIGHT = 3.0
WALL_THICKNESS = 0.6
GAP = 4.0  # doorway width
DOOR_GAP = 4.0

ITEM_COLORS = ["#FFD54F", "#4FC3F7", "#AED581", "#F06292", "#BA68C8", "#FF8A65", "#90A4AE", "#4DB6AC"]
# More templates than any level of the catalogue spawns (at most 10 in a map).
ITEM_TEMPLATE_COUNT = 10
# Slots on the delivery table: as many as the most items a level asks for, and some more.
TARGET_SLOTS = 12
BOT_COUNT = 12


class Wall:
    """An axis-aligned wall from (x0, z0) to (x1, z1) (one of the two is constant), with doorways
    given by the position of their centre along the wall."""

    def __init__(self, x0, z0, x1, z1, gaps=(), gap=GAP):
        assert x0 == x1 or z0 == z1, "walls run along an axis"
        self.x0, self.z0, self.x1, self.z1 = x0, z0, x1, z1
        self.gaps = list(gaps)
        self.gap = gap

    def pieces(self):
        along_x = self.z0 == self.z1
        a, b = (self.x0, self.x1) if along_x else (self.z0, self.z1)
        a, b = min(a, b), max(a, b)
        cuts = sorted(self.gaps)
        start = a
        spans = []
        for c in cuts:
            spans.append((start, c - self.gap / 2))
            start = c + self.gap / 2
        spans.append((start, b))
        for s, e in spans:
            if e - s <= 0.05:
                continue
            mid = (s + e) / 2
            length = e - s
            if along_x:
                yield (mid, self.z0), (length + WALL_THICKNESS, WALL_THICKNESS)
            else:
                yield (self.x0, mid), (WALL_THICKNESS, length + WALL_THICKNESS)


class Layout:
    def __init__(self, name):
        self.name = name
        self.walls = []
        self.props = []  # (x, z, sx, sy, sz, colour)
        self.door = None  # (x, z, along_x)
        self.wait_room = None  # centre (x, z)
        self.start = None  # (x, z, yaw)
        self.target = (0.0, 0.0)
        self.center = (0.0, 0.0)
        self.item_points = []  # (x, z, tutorial)
        self.monster_points = []
        self.monsters = []  # prefab paths in monster-point order
        self.bot_spots = []
        self.traps = []  # (x, z)
        self.attack_areas = []  # (x, z, sx, sz)
        self.time_mission = 120
        self.camera_win = (0.0, 14.0, -12.0)

    def outer_walls(self):
        h = MAP_HALF
        self.walls += [Wall(-h, -h, h, -h), Wall(-h, h, h, h), Wall(-h, -h, -h, h), Wall(h, -h, h, h)]


def level_0_0():
    """Nine rooms of 20 x 20 joined by doorways; the waiting room is the south-middle room, its
    door opens north; the delivery table stands in the middle room."""
    L = Layout("Level_0_0")
    L.outer_walls()
    L.walls += [
        Wall(-10, -30, -10, -10, gaps=[-15]), Wall(-10, -10, -10, 10, gaps=[0]), Wall(-10, 10, -10, 30, gaps=[20]),
        Wall(10, -30, 10, -10, gaps=[-15]), Wall(10, -10, 10, 10, gaps=[0]), Wall(10, 10, 10, 30, gaps=[20]),
        Wall(-30, -10, -10, -10, gaps=[-20]), Wall(-10, -10, 10, -10, gaps=[-5, 5]), Wall(10, -10, 30, -10, gaps=[20]),
        Wall(-30, 10, -10, 10, gaps=[-20]), Wall(-10, 10, 10, 10, gaps=[0]), Wall(10, 10, 30, 10, gaps=[20]),
        # the waiting room's front, its door in the middle
        Wall(-10, -20, 10, -20, gaps=[0], gap=DOOR_GAP),
    ]
    L.door = (0.0, -20.0, True)
    L.wait_room = (0.0, -25.0)
    L.start = (0.0, -25.0, 0.0)
    L.target = (0.0, 0.0)
    L.center = (0.0, 0.0)
    L.props = [(-24, -18, 1.4, 1.2, 1.4, "#8D6E63"), (18, -26, 2.0, 1.0, 1.0, "#8D6E63"),
               (-14, 5, 1.2, 1.2, 1.2, "#795548"), (26, -5, 1.0, 2.0, 3.0, "#6D4C41"),
               (-5, 25, 3.0, 1.0, 1.0, "#8D6E63"), (20, 18, 1.5, 1.5, 1.5, "#795548"),
               (-25, 24, 1.2, 1.0, 2.4, "#6D4C41"), (6, -14, 1.2, 0.9, 1.2, "#8D6E63")]
    L.item_points = [(-3, -16, True), (3, -16, True),
                     (-22, -24, False), (-16, -13, False), (24, -24, False), (15, -15, False),
                     (-24, 4, False), (-15, -5, False), (24, 5, False), (16, -3, False),
                     (-20, 24, False), (-25, 14, False), (-4, 20, False), (5, 15, False),
                     (23, 24, False), (25, 13, False)]
    L.monster_points = [(-20, 20), (20, 2), (20, 20), (-20, 2)]
    L.monsters = [prefabs.HUNTER, prefabs.CHASER]
    L.bot_spots = [(x, z) for z in (-28.0, -22.5) for x in (-7.5, -4.5, -1.5, 1.5, 4.5, 7.5)]
    L.traps = [(-27.0, 27.0)]
    L.attack_areas = [(22.0, -22.0, 5.0, 5.0)]
    L.time_mission = 120
    L.camera_win = (0.0, 12.0, -10.0)
    return L


def level_0_1():
    """A central hall with four doorways, wings around it, and the waiting room on the west side
    behind a door that opens east."""
    L = Layout("Level_0_1")
    L.outer_walls()
    L.walls += [
        Wall(-8, 8, -8, 30, gaps=[20]), Wall(-8, -30, -8, -8, gaps=[-20]), Wall(-8, -8, -8, 8, gaps=[0]),
        Wall(8, 8, 8, 30, gaps=[20]), Wall(8, -30, 8, -8, gaps=[-20]), Wall(8, -8, 8, 8, gaps=[0]),
        Wall(-30, 8, -20, 8), Wall(-20, 8, -8, 8, gaps=[-14]), Wall(-8, 8, 8, 8, gaps=[0]), Wall(8, 8, 30, 8, gaps=[20]),
        Wall(-30, -8, -20, -8), Wall(-20, -8, -8, -8, gaps=[-14]), Wall(-8, -8, 8, -8, gaps=[0]),
        Wall(8, -8, 30, -8, gaps=[20]),
        # north wing split in two, joined near the outer wall
        Wall(-8, 19, 8, 19, gaps=[-4, 4]),
        # the waiting room's front
        Wall(-20, -8, -20, 8, gaps=[0], gap=DOOR_GAP),
    ]
    L.door = (-20.0, 0.0, False)
    L.wait_room = (-25.0, 0.0)
    L.start = (-22.5, 0.0, 90.0)
    L.target = (0.0, 0.0)
    L.center = (0.0, 0.0)
    L.props = [(-24, 20, 2.0, 1.2, 1.2, "#8D6E63"), (24, 22, 1.2, 1.2, 1.2, "#795548"),
               (20, -2, 1.0, 1.0, 3.0, "#6D4C41"), (-20, -22, 1.5, 1.5, 1.5, "#8D6E63"),
               (0, -24, 3.0, 1.0, 1.0, "#795548"), (14, -25, 1.2, 2.0, 1.2, "#6D4C41"),
               (3, 25, 1.2, 1.0, 1.2, "#8D6E63")]
    L.item_points = [(-16, -3, True), (-16, 3, True),
                     (-22, 23, False), (-14, 14, False), (-3, 24, False), (4, 14, False),
                     (22, 25, False), (14, 14, False), (25, 4, False), (14, -4, False),
                     (22, -22, False), (14, -14, False), (4, -25, False), (-4, -14, False),
                     (-24, -25, False), (-14, -15, False)]
    L.monster_points = [(-20, 20), (20, -20), (20, 20), (0, -20)]
    L.monsters = [prefabs.HUNTER, prefabs.HUNTER, prefabs.CHASER]
    L.bot_spots = [(x, z) for x in (-28.0, -25.5) for z in (-6.0, -3.6, -1.2, 1.2, 3.6, 6.0)]
    L.traps = [(27.0, 27.0)]
    L.attack_areas = [(22.0, -22.0, 5.0, 5.0)]
    L.time_mission = 120
    L.camera_win = (0.0, 12.0, -10.0)
    return L


LEVELS = [level_0_0, level_0_1]


# --- the document ------------------------------------------------------------------------------

def _box(name, x, y, z, sx, sy, sz, colour, layer=LAYER_DEFAULT, extra=None):
    components = {"BoxCollider": {}}
    components.update(mesh("Box", colour))
    if extra:
        components.update(extra)
    return obj(name, layer=layer, pos=(x, y, z), scale=(sx, sy, sz), components=components)


def _box_mesh(boxes):
    """One triangle mesh of axis-aligned boxes (centre, size): 8 corners and 12 triangles each,
    facing out."""
    vertices, triangles = [], []
    # corner k has x, y, z at the box's low (0) or high (1) side by bits 0, 1, 2 of k
    faces = [(0, 2, 6, 4), (1, 5, 7, 3), (0, 4, 5, 1), (2, 3, 7, 6), (0, 1, 3, 2), (4, 6, 7, 5)]
    for (cx, cy, cz), (sx, sy, sz) in boxes:
        base = len(vertices)
        for k in range(8):
            vertices.append(vec(cx + (sx / 2 if k & 1 else -sx / 2), cy + (sy / 2 if k & 2 else -sy / 2),
                                cz + (sz / 2 if k & 4 else -sz / 2)))
        for a, b, c, d in faces:
            triangles += [base + a, base + b, base + c, base + a, base + c, base + d]
    return vertices, triangles


def _geometry(L):
    children = [_box("Floor", 0, -0.5, 0, 2 * MAP_HALF, 1, 2 * MAP_HALF, "#CFD8DC", layer=LAYER_GROUND)]
    # Walls and props are seen one by one but collide as one static mesh: the physics keeps
    # one shape for them instead of dozens of boxes.
    solid = []
    n = 0
    for wall in L.walls:
        for (x, z), (sx, sz) in wall.pieces():
            children.append(obj("Wall_%d" % n, pos=(x, WALL_HEIGHT / 2, z), scale=(sx, WALL_HEIGHT, sz),
                                components=mesh("Box", "#90A4AE")))
            solid.append(((x, WALL_HEIGHT / 2, z), (sx, WALL_HEIGHT, sz)))
            n += 1
    for i, (x, z, sx, sy, sz, colour) in enumerate(L.props):
        children.append(obj("Prop_%d" % i, pos=(x, sy / 2, z), scale=(sx, sy, sz), components=mesh("Box", colour)))
        solid.append(((x, sy / 2, z), (sx, sy, sz)))
    vertices, triangles = _box_mesh(solid)
    children.append(obj("Walls", layer=LAYER_DEFAULT, components={
        "MeshCollider": {"vertices": vertices, "triangles": triangles}}))
    return obj("Geometry", children=children)


def _door(L):
    x, z, along_x = L.door
    size = (DOOR_GAP, WALL_HEIGHT, WALL_THICKNESS * 0.8) if along_x else (WALL_THICKNESS * 0.8, WALL_HEIGHT, DOOR_GAP)
    # Slides up out of the way: its local height goes to 9.8, well above anyone's head.
    return _box("Door", x, WALL_HEIGHT / 2, z, *size, "#E65100", extra={"Door": {"Type": "Slide"}})


def _target(L, root):
    x, z = L.target
    slots = []
    cols = 4
    for i in range(TARGET_SLOTS):
        r, c = divmod(i, cols)
        slots.append(obj("Slot_%d" % i, pos=(-0.75 + 0.5 * c, 1.3, -0.5 + 0.5 * r)))
    return obj("Target", tag="TargetMission", layer=LAYER_IGNORE_RAYCAST, pos=(x, 0, z), components={
        "MissionTarget": {"Tutorial": root + "/Target/Tutorial",
                          "BlockPointList": [root + "/Target/Slots/Slot_%d" % i for i in range(TARGET_SLOTS)]},
        # Reaching the table hands the load over: the volume reaches past the table's edge.
        "BoxCollider": {"isTrigger": True, "center": vec(0, 1, 0), "size": vec(3.4, 2, 3.4)},
    }, children=[
        _box("Table", 0, 0.5, 0, 2.0, 1.0, 2.0, "#5D4037"),
        obj("Slots", children=slots),
        obj("Tutorial", active=False, pos=(0, 3.2, 0), scale=(0.6, 0.6, 0.6), components=mesh("Cone", "#FFEB3B"),
            rot=(180, 0, 0)),
    ])


def _points(L):
    cx, cz = L.center
    wx, wz = L.wait_room
    sx, sz, yaw = L.start
    return obj("Points", children=[
        obj("CenterPoint", pos=(cx, 0, cz)),
        obj("StartPointWaitRoom", pos=(wx, 0, wz)),
        obj("StartPointPosition", pos=(sx, 0.05, sz), rot=(0, yaw, 0)),
    ])


def _spawn_items(L):
    return obj("SpawnItems", children=[
        obj("ItemPoint_%d" % i, tag="PointTutorial" if tutorial else None, pos=(x, 0.5, z))
        for i, (x, z, tutorial) in enumerate(L.item_points)])


def _spawn_monsters(L):
    return obj("SpawnMonsters", children=[obj("MonsterPoint_%d" % i, pos=(x, 0, z))
                                          for i, (x, z) in enumerate(L.monster_points)])


def _templates():
    # Item templates wait inactive; the mission spawns live copies of the first MaxItem.
    return obj("Templates", active=False, children=[
        instance(prefabs.ITEM, "Item_%d" % i, overrides={
            "MeshRenderer": {"color": ITEM_COLORS[i % len(ITEM_COLORS)]}}) for i in range(ITEM_TEMPLATE_COUNT)])


def _bots(L):
    wx, wz = L.wait_room
    bots = []
    for i, (x, z) in enumerate(L.bot_spots[:BOT_COUNT]):
        yaw = math.degrees(math.atan2(wx - x, wz - z)) if (x, z) != (wx, wz) else 0.0
        bots.append(instance(prefabs.BOT, "Bot_%d" % i, pos=(x, 0, z), rot=(0, rnd(yaw), 0)))
    return obj("Bots", children=bots)


def _monsters(L):
    names = {prefabs.HUNTER: "Hunter", prefabs.CHASER: "Chaser"}
    seen = {}
    out = []
    for i, path in enumerate(L.monsters):
        k = seen.get(path, 0)
        seen[path] = k + 1
        # placed on their spawn points by the mission; written there too, for the editor's eye
        x, z = L.monster_points[i % len(L.monster_points)]
        out.append(instance(path, "%s_%d" % (names[path], k), pos=(x, 0, z)))
    return obj("Monsters", children=out)


def _hazards(L):
    children = []
    for i, (x, z) in enumerate(L.traps):
        children.append(obj("Bomb_%d" % i, layer=LAYER_IGNORE_RAYCAST, pos=(x, 0, z), components={
            "Trap_Bomb": {},
            "SphereCollider": {"isTrigger": True, "radius": 0.6, "center": vec(0, 0.5, 0)},
            "MeshRenderer": {"primitive": "Sphere", "color": "#212121"},
        }))
    for i, (x, z, sx, sz) in enumerate(L.attack_areas):
        # Marked on the floor: whoever walks in has the chasers after them.
        children.append(obj("AttackArea_%d" % i, layer=LAYER_IGNORE_RAYCAST, pos=(x, 1, z), components={
            "MonsterAttackTrigger": {},
            "BoxCollider": {"isTrigger": True, "size": vec(sx, 2, sz)},
        }, children=[obj("Mark", pos=(0, -0.99, 0), scale=(sx, 0.02, sz), components=mesh("Box", "#B71C1C"))]))
    return obj("Hazards", children=children)


def level_document(L):
    root = "/" + L.name
    mission = {
        "CenterPoint": root + "/Points/CenterPoint",
        "StartPointWaitRoom": root + "/Points/StartPointWaitRoom",
        "RotationCharacterAngle": rnd(L.start[2]),
        "StartPointPosition": root + "/Points/StartPointPosition",
        "TimeMission": L.time_mission,
        "CameraWin": root + "/CameraWin",
        "ItemList": [root + "/Templates/Item_%d" % i for i in range(ITEM_TEMPLATE_COUNT)],
        "PointSpawnList": [root + "/SpawnItems/ItemPoint_%d" % i for i in range(len(L.item_points))],
        "IsSpawnMonsterByIndex": True,
        "PointSpawnEnemyList": [root + "/SpawnMonsters/MonsterPoint_%d" % i for i in range(len(L.monster_points))],
    }
    cx, cy, cz = L.camera_win
    tx, tz = L.target
    pitch = math.degrees(math.atan2(cy, math.hypot(tx - cx, tz - cz)))
    yaw = math.degrees(math.atan2(tx - cx, tz - cz))
    return obj(L.name, components={
        # The level's static colliders are its navmesh; the door is rebuilt around once it opened.
        "NavMeshSurface": {"walkableLayers": 1 << LAYER_GROUND, "agentRadius": 0.4, "watch": [root + "/Door"]},
    }, children=[
        _geometry(L),
        _door(L),
        _points(L),
        _spawn_items(L),
        _spawn_monsters(L),
        _templates(),
        _target(L, root),
        _bots(L),
        _monsters(L),
        _hazards(L),
        obj("CameraWin", active=False, pos=(cx, cy, cz), rot=(rnd(pitch), rnd(yaw), 0),
            components={"Camera": {"fieldOfView": 50, "depth": 10}}),
        obj("Mission", components={"Mission": mission}),
    ])
