"""The game scene's music and button sounds, added over the finished scene tree: the gameplay
music player with its two looping sources, the home menu's music on the menu, and a click sound
on every button that has none."""

from docs import obj

MUSIC_VOLUME = 0.6  # as the sound manager's music volume
MUSIC_PLAYER = "SoundGamePlay"
HOME_MENU = "/Canvas/Menu"
# QK_ButtonSound's operations: the play button clicks high, every other button low.
BUTTON_SOUNDS = {"ButtonPlay": "OnSoundClickHigh"}
DEFAULT_BUTTON_SOUND = "OnSoundClickLow"


def _music_source(name, clip):
    return obj(name, components={"AudioSource": {
        "clip": {"name": clip}, "loop": True, "playOnAwake": False, "volume": MUSIC_VOLUME}})


def gameplay_music():
    """The scene's music player: it plays the gameplay music from the touch to play on; the home
    menu's music stands in for it while the menu is shown."""
    p = "/" + MUSIC_PLAYER
    return obj(MUSIC_PLAYER, components={"QK_SoundGamePlay": {"Source": p + "/Gameplay"}}, children=[
        _music_source("Gameplay", "mfx_gameplay"), _music_source("Menu", "mfx_home")])


def _walk(objects, parent=""):
    """Every object of the tree with its reference path (docs/scene-format.md)."""
    for o in objects:
        name = o.get("name", "")
        piece = "".join("\\" + c if c in "/:[]\\" else c for c in name)
        same = [s for s in objects if s.get("name", "") == name]
        if len(same) > 1 or not name:
            piece += "[%d]" % next(i for i, s in enumerate(same) if s is o)
        path = parent + "/" + piece
        yield path, o
        yield from _walk(o.get("children", []), path)


def _find(objects, wanted):
    return next((o for path, o in _walk(objects) if path == wanted), None)


def with_sounds(scene):
    """The game scene with its music player, the menu's music and the buttons' click sounds."""
    objects = scene["objects"]
    objects.append(gameplay_music())
    menu = _find(objects, HOME_MENU)
    if menu is not None:
        menu.setdefault("components", {})["QK_SoundMenu"] = {"MenuSource": "/%s/Menu" % MUSIC_PLAYER}
    for path, o in _walk(objects):
        components = o.get("components", {})
        button = components.get("engine::Button")
        if button is None or "QK_ButtonSound" in components:
            continue
        components["QK_ButtonSound"] = {}
        method = BUTTON_SOUNDS.get(o.get("name"), DEFAULT_BUTTON_SOUND)
        button["onClickCalls"] = [{"target": path + ":QK_ButtonSound", "method": method}] + \
            button.get("onClickCalls", [])
    return scene
