"""A lineage's ground, road, water and props."""

from itertools import product
from random import Random

from generate.drawing.canvas import Canvas, Point
from generate.drawing.colour import INK, WHITE
from generate.drawing.iso import SHADOW
from generate.studio import Studio
from generate.table import Row, read_keyed_table

GROUND_TILE = 540
_LINEAGE_COLOURS = ("leaf", "ground", "accent")
_POND = "M-170 6Q-176-50-90-62Q-30-96 60-76Q170-70 172-10Q186 50 80 62Q20 92-70 68Q-164 62-170 6Z"


# The cities of a lineage that follow one another with the rank: the first keeps the lineage's own colours and a dashed
# asphalt road; the second is greener, with a paved road in the lineage's accent; the third is drier, with a dark
# avenue and a solid line in its middle.
CITIES = 3


class Landscape:
    def __init__(self, studio: Studio, lineage: Row, city: int = 0) -> None:
        self.ground, self.road, self.verge, self.water, self.leaf, self.accent = (
            studio.colour(lineage, column) for column in ("ground", "road", "verge", "water", "foliage", "accent"))
        self.city = city % CITIES
        if self.city == 1:
            self.ground = self.ground.mix(self.leaf, 0.3)
            self.road = self.road.mix(self.accent, 0.4)
        elif self.city == 2:
            self.ground = self.ground.mix(self.verge, 0.3)
            self.road = self.road.darker(1.4)
        self.lawn = self.ground.mix(self.leaf, 0.22)
        self._id = lineage["id"] + (f"_{self.city:02}" if self.city else "")
        self._studio = studio
        self._props = read_keyed_table(studio.sources, "tables/scenery.table")
        self.prop_names = list(studio.recipe(lineage, "scenery", self._props))

    def draw_prop(self, canvas: Canvas, name: str) -> None:
        row = self._props[name]
        if reach := row.parse("shadow", float):
            canvas.ellipse(reach * 0.2, 3, reach, reach * 0.42, INK, SHADOW)
        colours = dict(zip(_LINEAGE_COLOURS, (self.leaf, self.ground, self.accent)))
        self._studio.drawing(row, _LINEAGE_COLOURS).draw(canvas, colours)

    def draw_ground(self, canvas: Canvas) -> None:
        """A square from 0 to GROUND_TILE that repeats without a seam."""
        random = Random(self._id)
        canvas.rect(-2, -2, GROUND_TILE + 4, GROUND_TILE + 4, 0, self.ground)
        spots = [((column + random.random()) * GROUND_TILE / 4, (row + random.random()) * GROUND_TILE / 4,
                  random.uniform(34, 84)) for column, row in product(range(4), repeat=2)]
        shifts = list(product((-GROUND_TILE, 0, GROUND_TILE), repeat=2))
        for index, (x, y, reach) in enumerate(spots):
            for x, y in [(x + right, y + down) for right, down in shifts]:
                if max(abs(x - GROUND_TILE / 2), abs(y - GROUND_TILE / 2)) > GROUND_TILE / 2 + reach:
                    continue
                if index % 3 == 0:
                    with canvas.at(x, y):
                        canvas.path("M-7 0L-10-8M0 0V-11M7 0L10-8", self.ground.richer(0.9).darker(0.3), width=3)
                else:
                    tone = self.ground.lighter(0.6) if index % 3 == 1 else self.ground.richer(0.4)
                    canvas.ellipse(x, y, reach, reach / 2, tone, 0.55)

    def draw_road(self, canvas: Canvas, centre_line: list[Point]) -> None:
        """The first city's road has a dash on every other stretch between the points, the second's paving stones
        on each point, the third's a line all along."""
        with canvas.at(0, 4):
            canvas.line(centre_line, self.verge.darker(1.3), 104)
        canvas.line(centre_line, self.verge, 104)
        canvas.line(centre_line, self.road.darker(), 82)
        with canvas.at(0, 2):
            canvas.line(centre_line, self.road, 78)
        if self.city == 1:
            for x, y in centre_line:
                for side in (-22, 0, 22):
                    canvas.ellipse(x, y + side, 9, 5, self.road.lighter(0.8), 0.7)
        elif self.city == 2:
            canvas.line(centre_line, self.accent.lighter(0.4), 6, 0.9)
        else:
            for dash in zip(centre_line[::2], centre_line[1::2]):
                canvas.line(dash, WHITE, 5, 0.85)

    def draw_pond(self, canvas: Canvas) -> None:
        canvas.path(_POND, self.verge, grow=11)
        canvas.path(_POND, self.water.darker())
        with canvas.at(0, 5, 0.96):
            canvas.path(_POND, self.water)
        with canvas.at(6, 8, 0.66):
            canvas.path(_POND, self.water.lighter(0.7))
        for x, y in ((-90, 0), (10, -28), (60, 24)):
            with canvas.at(x, y):
                canvas.path("M-20 0Q-10-8 0 0Q10 8 20 0", WHITE, 0.8, width=4)
