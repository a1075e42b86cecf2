"""The widgets every scene generator lays its screens out with.

Layouts are written for the 1280 x 720 reference screen and scaled by one
factor to the real one, so what is centred or pinned to an edge holds on
every shape from 4:3 to 20:9. Buttons are at least 96 reference pixels
tall where a thumb presses them: on a phone held sideways that is about 9 mm
(48 dp or more on every common phone).
"""
import copy

BUTTON_H = 96
PANEL = (0.07, 0.08, 0.12, 0.94)
ORANGE = (1.0, 0.62, 0.1, 1)
INK = (0.12, 0.06, 0.0, 1)        # dark text on an orange button
MUTED = (0.7, 0.72, 0.8, 1)       # labels
BUTTON = (0.22, 0.25, 0.34, 1)
GREEN = (0.2, 0.72, 0.35, 1)


def rect(anchor_min, anchor_max, pivot, offset, size):
    return {"type": "UIRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "offset": list(offset), "size": list(size)}


def fill():
    """Covers the parent's whole rectangle."""
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def centred(offset, size):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], offset, size)


def text(name, content, r, size=28, color=(1, 1, 1, 1), align="Center", active=True):
    node = {"name": name, "components": [r, {"type": "UIText", "text": content, "fontSize": size,
                                             "color": list(color), "alignment": align, "bold": True,
                                             "shadow": True}]}
    if not active:
        node["active"] = False
    return node


def fitted(node):
    # A line that may be longer than its room (a taunt, a name) shrinks to fit it.
    node["components"][1]["bestFit"] = True
    return node


def image(name, r, color, radius=0, children=None, active=True):
    node = {"name": name, "components": [r, {"type": "UIImage", "color": list(color), "cornerRadius": radius}]}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def button(name, label, action, offset, size, color=BUTTON, label_color=(1, 1, 1, 1), font=30, extra=None,
           children=None, argument=None, back=False, r=None):
    """A pressable rounded box; `r` places it, otherwise it is centred at `offset`.
    The label comes last so that it draws over whatever the button holds."""
    kids = list(children or [])
    if label:
        kids.append(text("Label", label, fill(), font, label_color))
    press = {"type": "UIButton", "action": action}
    if argument is not None:
        press["argument"] = str(argument)
    if back:
        press["back"] = True
    return {"name": name, "components": [
        r or centred(offset, size),
        {"type": "UIImage", "color": list(color), "cornerRadius": 20},
        press] + (extra or []),
        "children": kids}


def dim(name, children, active=False, shade=0.62):
    # A full-screen shade that takes every touch, so nothing under a panel reacts.
    node = {"name": name, "components": [
        fill(), {"type": "UIImage", "color": [0, 0, 0, shade]}, {"type": "UIPanelGroup", "alpha": 1}],
        "children": children}
    if not active:
        node["active"] = False
    return node


def card(offset, size, children, name="Card"):
    return {"name": name, "components": [centred(offset, size),
                                         {"type": "UIImage", "color": list(PANEL), "cornerRadius": 28}],
            "children": children}


def pulse(name, size, color):
    # The glow behind an offer: it throbs while the offer can be taken.
    return {"name": name, "components": [
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], size),
        {"type": "UIImage", "color": list(color), "cornerRadius": 24},
        {"type": "UIPanelGroup", "alpha": 1, "blocksInput": False}, {"type": "UIPulse"}]}


def orange_count(name, r, font=34):
    """The orange total as the player sees it everywhere: a fruit and a number
    in a dark pill. The number is `name`/Count."""
    return {"name": name, "components": [r, {"type": "UIImage", "color": [0, 0, 0, 0.55], "cornerRadius": 30}],
            "children": [
                image("Fruit", rect([0, 0.5], [0, 0.5], [0, 0.5], [10, 0], [44, 44]), ORANGE, 22, children=[
                    image("Leaf", rect([0.5, 0], [0.5, 0], [0, 0.5], [0, 2], [16, 9]), (0.25, 0.7, 0.25, 1), 4)]),
                text("Count", "0", rect([0, 0], [1, 1], [0.5, 0.5], [26, 0], [-64, 0]), font, (1, 1, 1, 1))]}


def fader(name="Fader", visible=True):
    """Black over everything, for fades between scenes: drawn last."""
    node = {"name": name, "components": [
        fill(), {"type": "UIImage", "color": [0, 0, 0, 1]},
        {"type": "UIPanelGroup", "alpha": 1, "blocksInput": False},
        {"type": "UIFader", "img": name}]}
    if not visible:
        node["active"] = False
    return node


def deep(node):
    return copy.deepcopy(node)
