"""Where the home menu's buttons stand. Each screen's module adds its own button; this puts them
in two columns down the sides, the same on a wide and a tall screen: the game's settings and
the everyday rewards on the left, the shop and the chat on the right, below the balances. The
play button and the boosters keep the bottom centre, above the banner."""

SIZE = 150  # a button's side, in canvas units: large enough for a finger on a phone
GAP = 20
LEFT_X = 105
RIGHT_X = -105
FIRST_Y = -200  # below the player count at the top left
RIGHT_FIRST_Y = -330  # below the balances at the top right

# (name, column) from the top of each column down
COLUMNS = {
    "left": ["ButtonSettings", "RemoveAds", "ButtonLuckySpin", "ButtonDailyReward"],
    "right": ["ButtonSkinShop", "Chat"],
}


def _rect(node):
    return node["components"]["engine::RectTransform"]


def _place(node, anchor_x, x, y, size):
    r = _rect(node)
    r["anchorMin"] = {"x": anchor_x, "y": 1}
    r["anchorMax"] = {"x": anchor_x, "y": 1}
    r["anchoredPosition"] = {"x": x, "y": y}
    r["sizeDelta"] = {"x": size[0], "y": size[1]}
    r["pivot"] = {"x": 0.5, "y": 0.5}


MIN_FONT = 28  # canvas units: readable on a phone (18 px at the canvas's smallest scale)


def _readable(node):
    text = node.get("components", {}).get("engine::Text")
    if text is not None:
        text["fontSize"] = max(text.get("fontSize", MIN_FONT), MIN_FONT)
        if text.get("bestFit"):
            text["minFontSize"] = max(text.get("minFontSize", MIN_FONT), MIN_FONT)
    for child in node.get("children", []):
        _readable(child)


def arrange(scene):
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    menu = next(c for c in canvas["children"] if c["name"] == "Menu")
    by_name = {c["name"]: c for c in menu["children"]}
    for column, names in COLUMNS.items():
        anchor_x, x, y = (0, LEFT_X, FIRST_Y) if column == "left" else (1, RIGHT_X, RIGHT_FIRST_Y)
        for name in names:
            node = by_name.get(name)
            if node is None:
                continue
            _readable(node)
            if name == "Chat":
                # a wide button whose phrases open below it, towards the middle of the screen
                _place(node, anchor_x, x - 15, y, (180, SIZE))
                panel = next(c for c in node["children"] if c["name"] == "Panel")
                pr = _rect(panel)
                pr["anchorMin"] = pr["anchorMax"] = {"x": 1, "y": 0}
                pr["pivot"] = {"x": 1, "y": 1}
                pr["anchoredPosition"] = {"x": 0, "y": -16}
                y -= SIZE + GAP
            else:
                _place(node, anchor_x, x, y, (SIZE, SIZE))
                y -= SIZE + GAP
    return scene
