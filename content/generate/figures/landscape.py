"""A lineage's ground, road, water and props."""

from itertools import product
from random import Random

from generate.drawing.canvas import Canvas, Point
from generate.drawing.colour import INK, STONE, WHITE
from generate.drawing.iso import SHADOW
from generate.studio import Studio
from generate.table import Row, read_keyed_table

GROUND_TILE = 540
_LINEAGE_COLOURS = ("leaf", "ground", "accent")
_POND = "M-170 6Q-176-50-90-62Q-30-96 60-76Q170-70 172-10Q186 50 80 62Q20 92-70 68Q-164 62-170 6Z"


# The cities of a lineage that follow one another with the rank: the first keeps the lineage's own colours and a dashed
# asphalt road; the second is a garden town, greener, with a paved lane in the lineage's accent between hedges and its
# lots in hedged gardens; the third is drier, a dark avenue with a solid line in its middle and pavements on both
# sides, and its lots on paved squares.
CITIES = 3
# A lot's bed, as a diamond around the middle of the lot: a little wider than the lot's own plinth.
LOT_BED = (220, 110)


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
        on each point between two hedges, the third's a line all along between two pavements."""
        if self.city == 1:
            # Hedges: a lump on each point, some bigger than the next, so that their outer edge is not a ruler's.
            hedge = self.leaf.mix(self.ground, 0.25)
            for index, (x, y) in enumerate(centre_line):
                canvas.circle(x, y + 6, 58 + 4 * (index % 3), hedge.darker(1.6))
            for index, (x, y) in enumerate(centre_line):
                canvas.circle(x, y, 56 + 4 * (index % 3), hedge)
            for index, (x, y) in enumerate(centre_line[1::2]):
                canvas.circle(x, y - 4, 48 + 4 * (index % 2), hedge.lighter(0.5), 0.6)
        elif self.city == 2:
            canvas.line(centre_line, STONE.mix(self.verge, 0.4).darker(1.2), 118)
            with canvas.at(0, -2):
                canvas.line(centre_line, STONE.mix(self.verge, 0.4), 114)
        with canvas.at(0, 4):
            canvas.line(centre_line, self.verge.darker(1.3), 104 if self.city != 2 else 92)
        canvas.line(centre_line, self.verge, 104 if self.city != 2 else 92)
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

    def draw_lot_bed(self, canvas: Canvas) -> None:
        """What a city lays around each of its lots, under the road that passes it: the second city a garden in a
        hedge with flowers in it, the third a paved square with a planter at each side; the first none."""
        half_x, half_y = LOT_BED
        corners = [(-half_x, 0), (0, -half_y), (half_x, 0), (0, half_y)]
        if self.city == 1:
            hedge = self.leaf.mix(self.ground, 0.25)
            ring = [*corners, corners[0]]
            with canvas.at(0, 6):
                canvas.line(ring, hedge.darker(1.6), 30)
            canvas.line(ring, hedge, 28)
            canvas.polygon(_shrunk(corners, 0.86), self.lawn.lighter(0.4))
            random = Random(self._id + "lot")
            for start, end in zip(ring, ring[1:]):
                for step in range(1, 8):
                    share = step / 8 + random.uniform(-0.03, 0.03)
                    x, y = _between(start, end, share)
                    canvas.circle(x, y - 4, 5, WHITE if step % 2 else self.accent.lighter(0.6))
        elif self.city == 2:
            paving = STONE.mix(self.verge, 0.4)
            with canvas.at(0, 6):
                canvas.polygon(corners, paving.darker(1.6))
            canvas.polygon(corners, paving)
            canvas.polygon(_shrunk(corners, 0.9), paving.lighter(0.5))
            # The joints between the slabs run along the square's sides.
            left, top, right, bottom = _shrunk(corners, 0.9)
            for share in (0.25, 0.5, 0.75):
                for a, b, c, d in ((left, bottom, top, right), (left, top, bottom, right)):
                    canvas.line([_between(a, b, share), _between(c, d, share)], paving.darker(0.7), 2.5)
            for x, y in corners:
                with canvas.at(x * 0.8, y * 0.8):
                    canvas.rect(-14, -14, 28, 20, 4, self.accent.darker(), grow=2)
                    canvas.circle(0, -18, 14, self.leaf)
                    canvas.circle(-4, -22, 7, self.leaf.lighter(0.6))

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


def _shrunk(corners: list[Point], share: float) -> list[Point]:
    return [(x * share, y * share) for x, y in corners]


def _between(start: Point, end: Point, share: float) -> Point:
    return start[0] + (end[0] - start[0]) * share, start[1] + (end[1] - start[1]) * share
