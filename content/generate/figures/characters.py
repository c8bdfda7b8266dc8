"""Draws a person from a look, such as `skin:olive bob:black top:red glasses grin`."""

from collections import defaultdict
from collections.abc import Collection
from dataclasses import dataclass

from generate.drawing.canvas import Canvas, Point, blend
from generate.drawing.colour import ALERT, INK, STEEL, Colour
from generate.drawing.shapes import Drawing
from generate.studio import Recipe, Studio, choice
from generate.table import Row, read_keyed_table, read_table

_LAYERS = ("back", "mane", "wear", "neck", "face", "hair", "eyes", "hat")
_OWN_COLOURS = ("$", "skin", "top")
_SHOULDER = (54, 102)
_OPEN_HANDED = 120  # a hand this far from the body spreads its fingers
_TORSO = "M-62 112Q-62 80-28 76H28Q62 80 62 112L58 232Q0 244-58 232Z"


@dataclass(frozen=True)
class Pose:
    """Each arm is an elbow and a hand, as if it were the one on the right of the picture."""

    left: tuple[Point, Point]
    right: tuple[Point, Point]
    mood: str | None = None
    tilt: float = 0


_HANGING, _ON_HIP, _RAISED = ((80, 160), (84, 212)), ((108, 160), (64, 204)), ((112, 84), (132, 14))
POSES = {
    "Idle": Pose(_HANGING, _ON_HIP),
    "Talk": Pose(_HANGING, ((92, 162), (140, 128)), "talk", -3),
    "Happy": Pose(_RAISED, _RAISED, "laugh", 4),
    "Think": Pose(((84, 172), (-10, 184)), ((84, 166), (34, 84)), "think", 6),
    "Shocked": Pose(((96, 140), (70, 58)), ((96, 140), (70, 58)), "wow"),
    "Reject": Pose(((82, 168), (-34, 172)), ((82, 160), (-34, 146)), "frown", -5),
    "Wave": Pose(_ON_HIP, _RAISED, "grin", -4),
}
_HOLDING = Pose(_HANGING, ((92, 176), (100, 128)), tilt=-3)


class Wardrobe:
    """The parts and moods that looks are made of."""

    def __init__(self, studio: Studio) -> None:
        self._studio = studio
        self._parts: dict[str, list[tuple[str, Colour, Drawing]]] = defaultdict(list)
        for row in read_table(studio.sources, "tables/character_parts.table"):
            layer = row.lookup("layer", dict(zip(_LAYERS, _LAYERS)))
            self._parts[row["id"]].append((layer, studio.colour(row, "colour"), studio.drawing(row, _OWN_COLOURS)))
        features = studio.drawings("tables/face_features.table")
        self._moods = {mood: [row.lookup(feature, features) for feature in ("brows", "eyes", "mouth")]
                       for mood, row in read_keyed_table(studio.sources, "tables/moods.table").items()}

    def look(self, row: Row) -> Recipe:
        return self._studio.recipe(row, "look", {*self._parts, *self._moods, "skin", "top", "legs"})

    def bust(self, look: Recipe, holding: Drawing | None = None) -> str:
        canvas = Canvas(512, 512, (256, 246), 1.66)
        self.draw(canvas, look, _HOLDING if holding else Pose(_HANGING, _HANGING), holding)
        return canvas.svg()

    def full(self, look: Recipe, pose: str) -> str:
        canvas = Canvas(600, 840, (300, 252), 1.5)
        self.draw(canvas, look, POSES[pose])
        return canvas.svg()

    def draw(self, canvas: Canvas, look: Recipe, pose: Pose, holding: Drawing | None = None) -> None:
        colours = {"skin": look.get("skin") or self._studio.palette["olive"], "top": look.get("top") or STEEL}
        skin, top = colours["skin"], colours["top"]
        self._layers(canvas, look, colours, ["back"])
        _legs(canvas, look.get("legs") or STEEL)
        with canvas.at(0, 0, turn=pose.tilt):
            self._layers(canvas, look, colours, ["mane"])
        canvas.path(_TORSO, canvas.linear((-40, 80), (70, 240), blend(top, top.darker(0.7))))
        self._layers(canvas, look, colours, ["wear"])
        canvas.path("M-20 50V78Q0 104 20 78V50Z", skin.darker(0.8))
        _arm(canvas, pose.left, top, flip=True)
        _arm(canvas, pose.right, top, flip=False)
        self._layers(canvas, look, colours, ["neck"])
        with canvas.at(0, 0, turn=pose.tilt):
            self._head(canvas, look, colours, pose.mood or choice(look, self._moods, "smile"))
        if holding:
            holding.sticker(canvas, 96, 84, 0.82, 8)
        for flip, (_, hand) in ((True, pose.left), (False, pose.right)):
            with canvas.at(0, 0, flip=flip):
                _hand(canvas, hand, skin)

    def _head(self, canvas: Canvas, look: Recipe, colours: dict[str, Colour], mood: str) -> None:
        skin = colours["skin"]
        for side in (-1, 1):
            canvas.circle(side * 63, 12, 13, skin.darker(0.3))
            canvas.circle(side * 65, 12, 6, skin.darker(1.1))
        canvas.path("M-63 0C-63-90 63-90 63 0C63 50 36 70 0 70C-36 70-63 50-63 0",
                    canvas.linear((-30, -50), (40, 80), blend(skin.lighter(0.35), skin, skin.darker(0.35))))
        for side in (-1, 1):
            canvas.ellipse(side * 39, 28, 12, 8, ALERT, 0.22)
        self._layers(canvas, look, colours, ["face"])
        canvas.path("M-7 22Q0 29 7 22", skin.darker(2), width=4)
        for feature in self._moods[mood]:
            feature.draw(canvas)
        self._layers(canvas, look, colours, ["hair", "eyes", "hat"])

    def _layers(self, canvas: Canvas, look: Recipe, colours: dict[str, Colour], layers: Collection[str]) -> None:
        for wanted in layers:
            for word, colour in look.items():
                for layer, default, drawing in self._parts.get(word, ()):
                    if layer == wanted:
                        drawing.draw(canvas, colours | {"$": colour or default})


def _legs(canvas: Canvas, colour: Colour) -> None:
    canvas.ellipse(0, 366, 92, 16, INK, 0.16)
    for flip in (True, False):
        with canvas.at(0, 0, flip=flip):
            canvas.path("M-1 220H57L50 346H12L5 262H-1Z", colour.darker(0 if flip else 0.4))
            canvas.path("M10 340H48Q74 346 74 366H10Z", INK.lighter(0.5), grow=2)
            canvas.path("M10 368H74", INK.lighter(6), width=5)


def _arm(canvas: Canvas, arm: tuple[Point, Point], sleeve: Colour, flip: bool) -> None:
    with canvas.at(0, 0, flip=flip):
        # The outline starts halfway to the elbow, so that the sleeve grows out of the shoulder.
        outset = ((_SHOULDER[0] + arm[0][0]) / 2, (_SHOULDER[1] + arm[0][1]) / 2)
        canvas.line([outset, *arm], sleeve.darker(1.1), 35)
        canvas.line([_SHOULDER, *arm], sleeve.darker(0.15), 31)


def _hand(canvas: Canvas, at: Point, skin: Colour) -> None:
    with canvas.at(*at):
        if at[0] > _OPEN_HANDED:
            for colour, width in ((skin.darker(), 12), (skin, 9)):
                canvas.path("M-8-8L-11-30M0-8L1-34M7-7L12-30M11-2L21-21M-10 2L-25-9", colour, width=width)
            canvas.circle(0, -1, 16.5, skin)
            return
        canvas.circle(0, 0, 18.5, skin.darker())
        canvas.ellipse(-14, -7, 8, 7, skin.darker(0.4))
        canvas.circle(0, -1, 16.5, skin)
