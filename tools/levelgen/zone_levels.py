"""The five levels of zone 1, the bonus rooms played one level per video: the rooms of zone 0's
levels turned a quarter, a half or mirrored, with other props, monsters and times, so each one
is a new walk and the navmesh, doors and waiting rooms stay as well tried as the originals."""

import levels
import prefabs
from levels import Layout, Wall


def _turned(L, name, quarter_turns=0, mirror=False):
    """A copy of layout L: mirrored in x first when asked, then turned by quarter turns (each
    (x, z) -> (-z, x), seen from above)."""
    def point(x, z):
        if mirror:
            x = -x
        for _ in range(quarter_turns % 4):
            x, z = -z, x
        return x, z

    def yaw(a):
        if mirror:
            a = -a
        return (a - 90 * (quarter_turns % 4)) % 360

    def size(sx, sz):
        return (sz, sx) if quarter_turns % 2 else (sx, sz)

    out = Layout(name)
    for w in L.walls:
        along_x = w.z0 == w.z1
        (x0, z0), (x1, z1) = point(w.x0, w.z0), point(w.x1, w.z1)
        # a doorway is a point on the wall: its centre turns with the wall
        gaps = [point(g, w.z0) if along_x else point(w.x0, g) for g in w.gaps]
        now_along_x = z0 == z1
        out.walls.append(Wall(x0, z0, x1, z1, gaps=[gx if now_along_x else gz for gx, gz in gaps], gap=w.gap))
    for x, z, sx, sy, sz, colour in L.props:
        px, pz = point(x, z)
        nx, nz = size(sx, sz)
        out.props.append((px, pz, nx, sy, nz, colour))
    dx, dz, along_x = L.door
    out.door = point(dx, dz) + ((along_x if quarter_turns % 2 == 0 else not along_x),)
    out.wait_room = point(*L.wait_room)
    sx, sz, a = L.start
    out.start = point(sx, sz) + (yaw(a),)
    out.target = point(*L.target)
    out.center = point(*L.center)
    out.item_points = [point(x, z) + (t,) for x, z, t in L.item_points]
    out.monster_points = [point(x, z) for x, z in L.monster_points]
    out.monsters = list(L.monsters)
    out.bot_spots = [point(x, z) for x, z in L.bot_spots]
    out.traps = [point(x, z) for x, z in L.traps]
    out.attack_areas = [point(x, z) + size(sx, sz) for x, z, sx, sz in L.attack_areas]
    out.time_mission = L.time_mission
    cx, cy, cz = L.camera_win
    px, pz = point(cx, cz)
    out.camera_win = (px, cy, pz)
    return out


def level_1_0():
    L = _turned(levels.level_0_0(), "Level_1_0", mirror=True)
    L.props = [(x, z, sx, sy, sz, "#5C6BC0") for x, z, sx, sy, sz, _ in L.props]
    return L


def level_1_1():
    L = _turned(levels.level_0_1(), "Level_1_1", quarter_turns=1)
    L.monsters = [prefabs.CHASER, prefabs.HUNTER]
    L.time_mission = 110
    return L


def level_1_2():
    L = _turned(levels.level_0_0(), "Level_1_2", quarter_turns=2)
    L.monsters = [prefabs.HUNTER, prefabs.HUNTER, prefabs.CHASER]
    L.props = [(x, z, sx, sy * 1.3, sz, "#7E57C2") for x, z, sx, sy, sz, _ in L.props]
    return L


def level_1_3():
    L = _turned(levels.level_0_1(), "Level_1_3", quarter_turns=3, mirror=True)
    return L


def level_1_4():
    L = _turned(levels.level_0_0(), "Level_1_4", quarter_turns=1)
    L.monsters = [prefabs.HUNTER, prefabs.CHASER, prefabs.HUNTER, prefabs.CHASER]
    return L


LEVELS = [level_1_0, level_1_1, level_1_2, level_1_3, level_1_4]
