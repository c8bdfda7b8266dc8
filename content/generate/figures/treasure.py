"""Crates, heaps of currency and advisor cards."""

from dataclasses import dataclass, replace
from random import Random

from generate.drawing.canvas import Canvas, blend
from generate.drawing.colour import GLOW, INK, PAPER, WHITE, Colour
from generate.drawing.iso import Box, beam, left_wall
from generate.drawing.ornaments import glow, rays, sparkles
from generate.drawing.shapes import Drawing

_CHEST = Box(-112, -76, 112, 76, 0, 116)
_STRAPS = (-84, 60)
_STRAP_WIDTH = 24


@dataclass(frozen=True)
class Crate:
    body: Colour
    trim: Colour
    motif: Drawing
    sparkles: int

    def draw_closed(self, canvas: Canvas) -> None:
        """Around the middle of its base."""
        _CHEST.shadow(canvas, 24)
        self._chest(canvas)
        lid = _CHEST.slice(_CHEST.z1, _CHEST.z1 + 34, 6)
        _CHEST.slice(lid.z0 - 12, lid.z0).sides(canvas, INK, 0.2)
        lid.draw(canvas, self.body.lighter(0.3), self.body.lighter(1.3))
        for x in _STRAPS:
            strap = replace(lid, x0=x, x1=x + _STRAP_WIDTH)
            strap.top(canvas, self.trim.lighter(0.8))
            self._strap(canvas, strap)
        _, right, front, left = lid.corners(lid.z1)
        beam(canvas, [left, front, right], WHITE, 3, 0.5)
        self._badge(canvas)

    def draw_open(self, canvas: Canvas, card_colours: list[Colour]) -> None:
        rays(canvas, 0, -130, 250, GLOW, 0.9)
        _CHEST.shadow(canvas, 24)
        lid = Box(_CHEST.x0 - 4, _CHEST.y0 - 26, _CHEST.x1 + 4, _CHEST.y0, _CHEST.z1, _CHEST.z1 + 116)
        lid.draw(canvas, self.trim)
        with canvas.transformed(left_wall(lid.x0, lid.y1, lid.z1)):
            canvas.rect(12, 12, lid.x1 - lid.x0 - 24, 96, 8, self.body.darker(1.5))
        _CHEST.top(canvas, self.trim.lighter())
        _CHEST.slice(0, _CHEST.z1, -10).top(canvas, GLOW)
        for turn, colour in zip((-26, 24, -2), card_colours):
            with canvas.at(turn * 1.2, -84 + turn * 0.5, 1, turn), canvas.at(0, -74, 0.62):
                draw_card(canvas, colour)
        glow(canvas, 0, -110, 120, WHITE, 0.6)
        self._chest(canvas)
        _CHEST.slice(_CHEST.z1 - 10, _CHEST.z1, 1).sides(canvas, self.trim)
        self._badge(canvas)

    def _chest(self, canvas: Canvas) -> None:
        _CHEST.sides(canvas, self.body)
        for z in (40, 66, 92):
            _CHEST.slice(z, z + 3).sides(canvas, self.body.darker(2), 0.45)
        for x in _STRAPS:
            self._strap(canvas, replace(_CHEST, x0=x, x1=x + _STRAP_WIDTH))
        _CHEST.slice(0, 16, 3).sides(canvas, self.trim)
        beam(canvas, [(_CHEST.x1, y, z) for y, z in ((26, 76), (22, 54), (-22, 54), (-26, 76))], self.trim.darker(), 8)

    def _strap(self, canvas: Canvas, strap: Box) -> None:
        with canvas.transformed(left_wall(strap.x0, strap.y1, strap.z1)):
            canvas.rect(0, 0, _STRAP_WIDTH, strap.z1 - strap.z0, 0, self.trim, grow=0.5)
            for y in range(17, int(strap.z1 - strap.z0) - 10, 32):
                canvas.circle(_STRAP_WIDTH / 2, y, 4, self.trim.darker(1.8))

    def _badge(self, canvas: Canvas) -> None:
        with canvas.transformed(left_wall(0, _CHEST.y1 + 6, 70)):
            canvas.circle(2, 2, 45, self.trim.darker(2))
            canvas.circle(0, 0, 44, self.trim)
            canvas.circle(0, 0, 36, PAPER)
            with canvas.at(0, 0, 0.58):
                self.motif.draw(canvas)
        with canvas.at(0, -80):
            sparkles(canvas, self.sparkles, 200, GLOW)


def draw_card(canvas: Canvas, colour: Colour) -> None:
    """An unknown advisor's card, 150 by 200."""
    canvas.rect(-75, -100, 150, 200, 20, colour.darker(1.5))
    canvas.rect(-70, -95, 140, 186, 16, PAPER)
    canvas.rect(-61, -86, 122, 168, 10, canvas.linear((0, -86), (0, 82), blend(colour.lighter(), colour.darker(0.5))))
    canvas.circle(0, -22, 28, WHITE, 0.92)
    canvas.path("M-44 60Q-44 14 0 14Q44 14 44 60Z", WHITE, 0.92)


def draw_heap(canvas: Canvas, motif: Drawing, count: int) -> None:
    """Fills a square of 400 around the pivot."""
    random = Random(count)
    base = next(row for row in range(1, count + 1) if row * (row + 1) // 2 >= count)
    scale = min(3.5, 2.2 + 0.26 * base) / (1 + 0.62 * (base - 1))
    spots = [(column - (base - row - 1) / 2, row) for row in range(base) for column in range(base - row)][:count]
    bottom = (spots[-1][1] * 46 * scale) / 2
    canvas.ellipse(0, bottom + 40 * scale, (31 * base + 18) * scale, 24, INK, 0.14)
    for column, row in reversed(spots):
        with canvas.at(column * 62 * scale, bottom - row * 46 * scale, scale, column * 9 + random.uniform(-12, 12)):
            motif.silhouette(canvas, INK.lighter(0.6), 2.6)
            motif.draw(canvas)
    sparkles(canvas, min(6, base), 172, GLOW)
