"""The settings popup, the first-start name prompt and their home-menu buttons (settings and
remove-ads): the two prefabs, and what the game scene gains (`add_to_scene`)."""

import popups
from popups import (BLUE, BUTTON_H, CARD, GREEN, GREY, PLATE, PURPLE, WHITE, anchored, button, call, icon, label, node,
                    plate, ribbon)

NAME_LIMIT = 20  # characters; PlayerNameText::MaxLength
MENU = "/Canvas/Menu"


def _name_field(path, rect):
    """A one-line text entry: the typed name on one line, without markup, clipped to its box."""
    text = {"color": WHITE, "text": "", "fontSize": 52, "alignment": "MiddleLeft", "richText": False, "wrap": False,
            "bestFit": True, "minFontSize": 30}
    hint = {"color": "#FFFFFF66", "text": "Your name", "fontSize": 48, "alignment": "MiddleLeft", "richText": False,
            "wrap": False}
    return node("InputName", dict(rect, **{
        "engine::Image": {"color": "#0B1317", "raycastTarget": True},
        "engine::InputField": {"characterLimit": NAME_LIMIT, "textComponent": path + "/Text",
                               "placeholder": path + "/Placeholder"},
        "engine::RectMask2D": {}}), children=[
        node("Text", dict(popups.fill((24, 0, 24, 0)), **{"engine::Text": dict(text, raycastTarget=False)})),
        node("Placeholder", dict(popups.fill((24, 0, 24, 0)), **{"engine::Text": dict(hint, raycastTarget=False)})),
    ])


def popup_settings():
    p, root = popups.popup("PopupSettings", [])
    face = p + "/Panel/Card/Face"
    row = face + "/Name"
    root["children"][1]["children"] = [plate("Card", popups.place((0, 20), (900, 860)), CARD, children=[
        ribbon("Title", "SETTINGS", BLUE, anchored((0.5, 1), (0, 10), (600, 130))),
        popups._setting_row(p, "Music", "Music", 240, "SettingMusicSlot", "icon_music_on", "icon_music_off"),
        popups._setting_row(p, "Sound", "Sound", 85, "SettingSoundSlot", "icon_sound_on", "icon_sound_off"),
        # The row of the name is the name slot: its field and button are the popup's.
        node("Name", dict(anchored((0.5, 0.5), (0, -90), (780, 170)), **popups.image(colour=PLATE),
                          **{"SettingChangeNameSlot": {}}),
             children=[
                 _name_field(row + "/InputName", anchored((0, 0.5), (30, 0), (490, 130), pivot=(0, 0.5))),
                 button("ButtonChangeName", anchored((1, 0.5), (-125, 0), (220, BUTTON_H)), GREEN,
                        call(p + ":PopupSettings", "OnClickChangeName"),
                        children=[label("Label", "SAVE", 48, fit_down_to=28)]),
             ]),
        button("ButtonClose", anchored((0.5, 0.5), (0, -285), (380, BUTTON_H)), GREY,
               call(p + ":PopupSettings", "Hide"), children=[label("Label", "CLOSE", 48, fit_down_to=28)]),
    ])]
    root["components"]["PopupSettings"] = {
        "PopupBase": p + ":PopupBase", "InputName": row + "/InputName:engine::InputField",
        "SettingList": [face + "/Music/Switch:SettingMusicSlot", face + "/Sound/Switch:SettingSoundSlot"]}
    return root


def popup_input_name():
    p, root = popups.popup("PopupInputName", [])
    face = p + "/Panel/Card/Face"
    root["children"][1]["children"] = [plate("Card", popups.place((0, 20), (900, 700)), CARD, children=[
        ribbon("Title", "WHAT'S YOUR NAME?", PURPLE, anchored((0.5, 1), (0, 10), (820, 130))),
        label("Caption", "Pick the name your rivals will see!", 44, anchored((0.5, 0.5), (0, 170), (800, 70)),
              fit_down_to=28),
        _name_field(face + "/InputName", anchored((0.5, 0.5), (0, 20), (700, 140))),
        button("ButtonConfirm", anchored((0.5, 0.5), (0, -175), (400, 150)), GREEN,
               call(p + ":PopupInputName", "OnClickConfirm"), children=[label("Label", "OK", 60)]),
    ])]
    root["components"]["PopupInputName"] = {"PopupBase": p + ":PopupBase",
                                            "InputName": face + "/InputName:engine::InputField"}
    return root


def all_popups():
    return {popups.ROOT + name: popups._with_click_sounds(make()) for name, make in
            (("PopupSettings", popup_settings), ("PopupInputName", popup_input_name))}


def _menu_buttons():
    """Top left of the home menu: the settings button, the remove-ads button under it (in a
    holder, so the menu's coming back does not show a button that hid itself)."""
    settings = button("ButtonSettings", anchored((0, 1), (100, -200), (BUTTON_H, BUTTON_H)), BLUE,
                      call(MENU + "/ButtonSettings:UI_ButtonSettings", "OnClick"), extra={"UI_ButtonSettings": {}},
                      children=[icon("Icon", "icon_settings", popups.fill((14, 8, 14, 8)))])
    remove_ads = button("ButtonRemoveAds", popups.fill(), GREY,
                        call(MENU + "/RemoveAds/ButtonRemoveAds:UI_ButtonRemoveAds", "OnClick"),
                        extra={"UI_ButtonRemoveAds": {"ButtonRemoveAds": MENU + "/RemoveAds/ButtonRemoveAds"}},
                        children=[icon("Icon", "icon_no_ads", popups.fill((14, 8, 14, 8)))])
    holder = node("RemoveAds", anchored((0, 1), (100, -350), (BUTTON_H, BUTTON_H)), children=[remove_ads])
    return [settings, holder]


def _find(o, name):
    return next(c for c in o.get("children", []) if c.get("name") == name)


def add_to_scene(scene):
    """The game scene with the two buttons on its home menu (hidden with it while a menu popup is
    up) and the two popups over everything else on its canvas."""
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    _find(canvas, "Menu")["children"].extend(_menu_buttons())
    _find(canvas, "Popups")["children"].extend(
        {"prefab": popups.ROOT + name, "name": name} for name in ["PopupSettings", "PopupInputName"])
    manager = next(o for o in scene["objects"] if o.get("name") == "GameManager")
    manager["components"]["GameManager"]["PopupShowHideList"].extend([MENU + "/ButtonSettings", MENU + "/RemoveAds"])
    return scene
