"""Delivery vehicles, from a recipe such as `van:coral cargo:cream`."""

from dataclasses import dataclass, replace

from generate.drawing.canvas import Canvas
from generate.drawing.colour import GLASS, GLOW, GOLD, INK, PAPER, STONE, WHITE, Colour
from generate.drawing.iso import Box, face, floor, left_wall, right_wall
from generate.drawing.ornaments import sparkles
from generate.drawing.shapes import Drawing
from generate.studio import Studio, choice
from generate.table import Row

# Whether it drives towards the viewer, and whether the picture is mirrored.
HEADINGS = {"DownRight": (True, False), "DownLeft": (True, True), "UpLeft": (False, False), "UpRight": (False, True)}
_HALF_WIDTH = 23
_TYRE = INK.lighter(0.5)


@dataclass(frozen=True)
class _Build:
    """Lengths along the road, with the nose at +62 and the tail at -62."""

    cab: tuple[float, float]
    cab_height: float
    hold_height: float
    has_tracks: bool = False
    has_canopy: bool = False


_BUILDS = {
    "van": _Build((10, 44), 58, 72),
    "crawler": _Build((8, 54), 64, 66, has_tracks=True),
    "buggy": _Build((12, 40), 54, 64, has_canopy=True),
    "wagon": _Build((4, 30), 62, 70, has_canopy=True),
    "bus": _Build((6, 62), 70, 70),
}


@dataclass(frozen=True)
class Vehicle:
    build: _Build
    paint: Colour
    cargo: Colour
    motif: Drawing
    is_boosted: bool = False

    @staticmethod
    def of(studio: Studio, lineage: Row) -> "Vehicle":
        recipe = studio.recipe(lineage, "vehicle", {*_BUILDS, "cargo"})
        kind = choice(recipe, _BUILDS, "van")
        return Vehicle(_BUILDS[kind], recipe.get(kind) or STONE, recipe.get("cargo") or PAPER, studio.motif(lineage))

    def boosted(self) -> "Vehicle":
        return replace(self, paint=GOLD.darker(0.4), cargo=GOLD.lighter(), is_boosted=True)

    def picture(self, heading: str) -> str:
        canvas = Canvas(200, 190, (100, 135))
        self.draw(canvas, heading)
        return canvas.svg()

    def draw(self, canvas: Canvas, heading: str) -> None:
        approaches, is_mirrored = HEADINGS[heading]
        way = 1 if approaches else -1
        with canvas.at(0, 0, flip=is_mirrored):
            with canvas.transformed(floor(0, 0)):
                canvas.rect(-64, -26, 134, 58, 14, INK, 0.22)
            _section(-62, 62, 10, 32, way).draw(canvas, self.paint)
            for part in (self._hold, self._cab)[::way]:
                part(canvas, way)
            self._lights(canvas, approaches)
            self._running_gear(canvas)
        if self.is_boosted:
            with canvas.at(0, -38):
                sparkles(canvas, 4, 84, WHITE)

    def _cab(self, canvas: Canvas, way: int) -> None:
        cab = _section(*self.build.cab, 32, self.build.cab_height, way)
        cab.draw(canvas, self.paint)
        length, height = cab.x1 - cab.x0, cab.z1 - cab.z0
        with canvas.transformed(left_wall(cab.x0, cab.y1, cab.z1)):
            canvas.rect(4, 5, length - 8, height - 9, 4, GLASS)
        if way > 0:
            with canvas.transformed(right_wall(cab.x1, cab.y1, cab.z1)):
                canvas.rect(4, 5, 2 * _HALF_WIDTH - 8, height - 9, 4, GLASS.darker(0.7))
                canvas.path("M12 16L18 9M20 16L23 12", WHITE, 0.7, width=2.5)

    def _hold(self, canvas: Canvas, way: int) -> None:
        hold = _section(-62, self.build.cab[0] - 2, 26, self.build.hold_height, way)
        hold.draw(canvas, self.cargo)
        if way < 0:
            with canvas.transformed(right_wall(hold.x1, hold.y1, hold.z1)):
                canvas.path("M5 6H41V34H5ZM23 6V34", self.cargo.darker(2.6), width=2)
        if self.build.has_canopy:
            roof = hold.slice(hold.z1, hold.z1 + 5, 4)
            roof.draw(canvas, self.paint)
            for x in range(int(roof.x0) + 8, int(roof.x1) - 8, 18):
                face(canvas, replace(roof, x0=x, x1=x + 9).corners(roof.z1), PAPER)
        with canvas.transformed(left_wall(hold.x, hold.y1, (hold.z0 + hold.z1) / 2)):
            canvas.circle(0, 0, 17, WHITE)
            with canvas.at(0, 0, 0.3):
                self.motif.draw(canvas)

    def _lights(self, canvas: Canvas, approaches: bool) -> None:
        with canvas.transformed(right_wall(62, 0, 22)):
            for side in (-15, 15):
                canvas.circle(side, 0, 5 if approaches else 3, GLOW if approaches else Colour.from_hex("FF5040"))
            canvas.path("M-22 10H22", STONE, width=5)

    def _running_gear(self, canvas: Canvas) -> None:
        with canvas.transformed(left_wall(0, _HALF_WIDTH + 1, 11)):
            if self.build.has_tracks:
                canvas.rect(-62, -12, 124, 24, 12, _TYRE)
            for x in (-48, -24, 0, 24, 48) if self.build.has_tracks else (-38, 38):
                canvas.circle(x, 0, 12.5, _TYRE)
                canvas.circle(x, 0, 6, STONE)


def _section(start: float, end: float, z0: float, z1: float, way: int) -> Box:
    x0, x1 = sorted((start * way, end * way))
    return Box(x0, -_HALF_WIDTH, x1, _HALF_WIDTH, z0, z1)
