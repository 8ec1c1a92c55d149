"""Building blocks of scene documents: objects, prefab instances, references, and the text form.

The documents are plain dicts and lists in the shape docs/scene-format.md describes; these
helpers only save typing and keep the written JSON short enough to read.
"""

import json

# Physics layers of the game's content. Walls and props stay on the default layer: they block
# walking but are never ground, so their tops never become walkable islands.
LAYER_DEFAULT = 0
LAYER_IGNORE_RAYCAST = 2  # trigger volumes: outside the camera's and the ground probe's rays
LAYER_GROUND = 8
LAYER_PLAYER = 9
LAYER_BOT = 10
LAYER_ITEM = 11
LAYER_MONSTER = 12
# The family of the prank levels: the character (its agent's and its triggers' layer), its limp
# body's bones, and the thrown item.
LAYER_FAMILY = 13
LAYER_RAGDOLL = 14
LAYER_THROWN = 15

# What the hunters' spheres look for: the player and the bots.
MASK_PREY = (1 << LAYER_PLAYER) | (1 << LAYER_BOT)

# Layer pairs that never meet (the scene's layer collision matrix). Bots and monsters are
# walked by the navmesh and carry only triggers: their touching the floor, the walls or one
# another would be events nobody handles, worked out every step. What they must still meet:
# bots the items, the delivery target and the traps; monsters the player.
# The family's characters are walked by the navmesh and carry triggers (what a thrown item
# meets): nothing but the player and the thrown item concerns them. Their bones fall on floors
# and walls and are hit by the thrown item; two bones never meet (a limp body lies in one piece
# by its joints). The thrown item leaves from over the player's head and never meets the player.
IGNORED_LAYER_PAIRS = [
    (LAYER_BOT, LAYER_DEFAULT), (LAYER_BOT, LAYER_GROUND), (LAYER_BOT, LAYER_BOT), (LAYER_BOT, LAYER_MONSTER),
    (LAYER_MONSTER, LAYER_DEFAULT), (LAYER_MONSTER, LAYER_GROUND), (LAYER_MONSTER, LAYER_MONSTER),
    (LAYER_MONSTER, LAYER_ITEM),
    (LAYER_FAMILY, LAYER_DEFAULT), (LAYER_FAMILY, LAYER_GROUND), (LAYER_FAMILY, LAYER_FAMILY),
    (LAYER_FAMILY, LAYER_RAGDOLL), (LAYER_FAMILY, LAYER_ITEM), (LAYER_FAMILY, LAYER_MONSTER),
    (LAYER_RAGDOLL, LAYER_RAGDOLL), (LAYER_RAGDOLL, LAYER_ITEM),
    (LAYER_THROWN, LAYER_PLAYER),
]


def rnd(v):
    """Numbers as short as they can be written: 2.0 -> 2, 0.30000001 -> 0.3."""
    if isinstance(v, float):
        v = round(v, 4)
        if v == int(v):
            return int(v)
    return v


def vec(*xs):
    return [rnd(float(x)) for x in xs]


# A character's name over its head is a small world-space canvas: a unit of it is this many
# metres where the camera sees it at its own size. Its pivot is its bottom edge, set a small
# gap above the head, so it grows upwards, never into the character.
NAME_LABEL_SCALE = (0.007, 0.007, 0.007)
NAME_GAP = 0.06
NAME_FONT_SIZE = 40
# How tall a name's letters (the font's size) are on a screen 720 pixels tall, from the far
# end of a level to right in front of the camera: the canvas is scaled with its distance to
# stay in this band, so a near bot's name does not fill the view nor a far one shrink to dots.
NAME_TEXT_PIXELS = (16, 24)
# What a character carries stacks on its head, up to a metre-wide box: its name is depth
# tested as this much nearer the camera, so the load does not cover it but a wall behind does.
NAME_DEPTH_BIAS = 0.75


def name_label(value, colour):
    """The components of a name label (UI_Name turns it to face the camera): one line of text,
    shrunk to fit, with a shadow that keeps it readable over the light level."""
    label = {"color": colour, "text": value, "fontSize": NAME_FONT_SIZE, "alignment": "LowerCenter", "wrap": False,
             "bestFit": True, "minFontSize": 22, "shadowColor": "#000000A6", "shadowDistance": {"x": 3, "y": -3}}
    canvas = {"renderMode": "WorldSpace", "minScreenScale": rnd(NAME_TEXT_PIXELS[0] / NAME_FONT_SIZE),
              "maxScreenScale": rnd(NAME_TEXT_PIXELS[1] / NAME_FONT_SIZE), "screenScaleHeight": 720,
              "depthBias": NAME_DEPTH_BIAS}
    return {"engine::Canvas": canvas,
            "engine::RectTransform": {"sizeDelta": {"x": 340, "y": 50}, "pivot": {"x": 0.5, "y": 0}},
            "engine::Text": label}


# The speech bubble over a character's name, a child of the name's canvas so it keeps to the
# top of the name at the size the name is drawn at (UI_ChatBubble pops it and turns it).
CHAT_BUBBLE_SIZE = (330, 72)
CHAT_FONT_SIZE = 34


def chat_bubble(path, bubble_type):
    """The bubble of a character whose name label is at `path`; its panel starts hidden."""
    b = path + "/ChatBubble"
    rect = {"anchorMin": {"x": 0.5, "y": 1}, "anchorMax": {"x": 0.5, "y": 1}, "pivot": {"x": 0.5, "y": 0},
            "anchoredPosition": {"x": 0, "y": 10}, "sizeDelta": {"x": CHAT_BUBBLE_SIZE[0], "y": CHAT_BUBBLE_SIZE[1]}}
    fill = {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}
    label = {"color": "#263238", "text": "", "fontSize": CHAT_FONT_SIZE, "alignment": "MiddleCenter", "wrap": False,
             "bestFit": True, "minFontSize": 18, "richText": True}
    # A dark rim round a white fill; the tail, a small turned square of the rim's colour under the
    # bubble's middle, points down at the name, its upper half hidden by the fill.
    rim, white = {"color": "#37474F", "raycastTarget": False}, {"color": "#FFFFFF", "raycastTarget": False}
    tail = {"anchorMin": {"x": 0.5, "y": 0}, "anchorMax": {"x": 0.5, "y": 0}, "sizeDelta": {"x": 24, "y": 24}}
    inset = dict(fill, sizeDelta={"x": -8, "y": -8})
    return obj("ChatBubble", components={
        "engine::RectTransform": rect,
        "UI_ChatBubble": {"Type": bubble_type, "Panel": b + "/Panel", "TxtChat": b + "/Panel/Text"}}, children=[
        obj("Panel", active=False, components={"engine::RectTransform": fill, "engine::Image": rim}, children=[
            obj("Tail", rot=(0, 0, 45), components={"engine::RectTransform": tail, "engine::Image": rim}),
            obj("Fill", components={"engine::RectTransform": inset, "engine::Image": white}),
            obj("Text", components={"engine::RectTransform": fill, "engine::Text": label})])])


def transform(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None:
        t["position"] = vec(*pos)
    if rot is not None:
        t["rotation"] = vec(*rot)
    if scale is not None:
        t["scale"] = vec(*scale)
    return t


def obj(name, components=None, children=None, tag=None, layer=None, active=None, pos=None, rot=None, scale=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None and layer != 0:
        o["layer"] = layer
    if active is not None and not active:
        o["active"] = False
    t = transform(pos, rot, scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def instance(prefab_path, name, pos=None, rot=None, overrides=None, active=None, tag=None):
    o = {"prefab": prefab_path, "name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    t = transform(pos, rot)
    if t:
        o["transform"] = t
    if overrides:
        o["overrides"] = overrides
    return o


def mesh(primitive, color):
    return {"MeshRenderer": {"primitive": primitive, "color": color}}


def particle(duration=1.0):
    return {"ParticleSystem": {"duration": rnd(duration), "loop": False, "playOnAwake": True}}


# --- the text form ---------------------------------------------------------------------------

_WIDTH = 110


def _inline(value):
    return json.dumps(value, separators=(", ", ": "), ensure_ascii=False)


def dumps(value, indent=0):
    """JSON with small values on one line and large ones spread over lines, two spaces deep."""
    text = _inline(value)
    if len(text) + indent <= _WIDTH or not isinstance(value, (dict, list)) or not value:
        return text
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        parts = [pad + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(parts) + "\n" + " " * indent + "}"
    items = [_inline(v) for v in value]
    if all(not isinstance(v, (dict, list)) or len(t) <= 40 for v, t in zip(value, items)):
        # numbers and short vectors: as many to a line as fit
        lines, line = [], ""
        for t in items:
            if line and len(pad) + len(line) + len(t) + 2 > _WIDTH:
                lines.append(line + ",")
                line = ""
            line = line + ", " + t if line else t
        lines.append(line)
        return "[\n" + "\n".join(pad + l for l in lines) + "\n" + " " * indent + "]"
    parts = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(parts) + "\n" + " " * indent + "]"


HEADER = "// Written by tools/levelgen (python3 tools/levelgen/levelgen.py); edit the generator, not this file.\n"


def document_text(doc):
    return HEADER + dumps(doc) + "\n"
