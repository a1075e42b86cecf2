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


# ---- the move list screen (a MoveListPanel), shared by the character menu and the training room ----
MOVE_COLUMNS, MOVE_ROWS = 2, 10
MOVE_PITCH = 52


def move_list(name, back_action, back):
    """A dim panel with a card as wide as the screen and MOVE_COLUMNS x
    MOVE_ROWS rows (name, input, damage), filled by the game from the
    fighter's own sets, a page at a time; the page arrows show only when one
    page is not enough. The inputs take what a wide screen gives and shrink
    on a narrow one. `back` marks the BACK button for the back key (a scene
    whose menu reads the key itself leaves it unmarked)."""
    base = name + "/Card/"

    def column(c, y, h):
        # Each column is a share of the card's width, 30 in from its outer edge.
        return rect([c / MOVE_COLUMNS, 0], [(c + 1) / MOVE_COLUMNS, 0], [0, 0], [30 if c == 0 else 10, y], [-40, h])

    def cells(name_text, input_text, damage_text, size, colors):
        return [fitted(text("Name", name_text, rect([0, 0], [0, 1], [0, 0.5], [12, 0], [200, 0]), size[0], colors[0],
                            "Left")),
                fitted(text("Input", input_text, rect([0, 0], [1, 1], [0, 0.5], [222, 0], [-330, 0]), size[1],
                            colors[1], "Left")),
                text("Damage", damage_text, rect([1, 0], [1, 1], [1, 0.5], [-12, 0], [100, 0]), size[2], colors[2],
                     "Right")]
    rows, slots = [], []
    for c in range(MOVE_COLUMNS):
        rows.append({"name": "Head%d" % c, "components": [column(c, 92, 28)],
                     "children": cells("MOVE", "INPUT", "DAMAGE", (18, 18, 18), (MUTED, MUTED, MUTED))})
        for r in range(MOVE_ROWS):
            row = "Row%d" % (c * MOVE_ROWS + r)
            stripe = (1, 1, 1, 0.05 if r % 2 == 0 else 0.0)
            rows.append({"name": row, "components": [
                column(c, 124 + r * MOVE_PITCH, MOVE_PITCH - 4),
                {"type": "UIImage", "color": list(stripe), "cornerRadius": 10}],
                "children": cells("", "", "", (24, 24, 26), ((1, 1, 1, 1), (1, 0.85, 0.55, 1), ORANGE))})
            slots.append({"Row": base + row, "Name": base + row + "/Name", "Input": base + row + "/Input",
                          "Damage": base + row + "/Damage"})
    top = [fitted(text("Title", "MOVES", rect([0, 0], [0, 0], [0, 0], [40, 22], [560, 60]), 44, ORANGE, "Left")),
           button("Back", "BACK", back_action, None, None, font=30, back=back,
                  r=rect([1, 0], [1, 0], [1, 0], [-24, 4], [200, 88])),
           {"name": "Pages", "components": [rect([1, 0], [1, 0], [1, 0], [-240, 4], [330, 88])], "children": [
               button("Prev", "<", "MovesPage", None, None, font=40, argument=-1,
                      r=rect([0, 0], [0, 1], [0, 0.5], [0, 0], [96, 0])),
               text("Page", "1 / 1", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-200, 0]), 26, MUTED),
               button("Next", ">", "MovesPage", None, None, font=40, argument=1,
                      r=rect([1, 0], [1, 1], [1, 0.5], [0, 0], [96, 0]))]},
           fitted(text("Note", "A combo is drawn at random as it starts; keep pressing to play it out. "
                               "Damage: every blow landing on a foe who takes it.",
                       rect([0, 1], [1, 1], [0.5, 1], [0, -10], [-60, 28]), 18, MUTED))]
    card_node = {"name": "Card", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-50, -40]),
                                                {"type": "UIImage", "color": list(PANEL), "cornerRadius": 28}],
                 "children": top + rows}
    node = dim(name, [card_node])
    node["components"].append({"type": "MoveListPanel", "_title": base + "Title", "_pageText": base + "Pages/Page",
                               "_pageButtons": base + "Pages", "_slots": slots})
    return node
