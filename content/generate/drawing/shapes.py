"""A notation for small drawings, short enough for a table's cell.

Shapes are separated by `;` and read `[both] COLOUR[*OPACITY][~STROKE_WIDTH] GEOMETRY`. The geometry is SVG path data,
`c X Y RADIUS`, `e X Y RX RY` or `r X Y WIDTH HEIGHT CORNER`. `both` adds the mirror image about x = 0.
"""

import re
from dataclasses import dataclass

from generate.drawing.canvas import Canvas
from generate.drawing.colour import INK, PAPER, Colour, Palette, parse_colour

_SHAPE = re.compile(r"(both )?([^\s*~]+)(?:\*([\d.]+))?(?:~([\d.]+))? (?:([cer]) ([-\d. ]+)|(M[-\d.\sMLHVQCAZ]+))")
_PRIMITIVES = {"c": (Canvas.circle, 3), "e": (Canvas.ellipse, 4), "r": (Canvas.rect, 5)}


@dataclass(frozen=True)
class Shape:
    mirrored: bool
    colour: str
    opacity: float
    width: float
    primitive: str | None
    geometry: tuple

    def draw(self, canvas: Canvas, colour: Colour, grow: float = 0) -> None:
        draw = _PRIMITIVES[self.primitive][0] if self.primitive else Canvas.path
        draw(canvas, *self.geometry, colour, self.opacity, width=self.width, grow=grow)
        if self.mirrored:
            with canvas.at(0, 0, flip=True):
                draw(canvas, *self.geometry, colour, self.opacity, width=self.width, grow=grow)


class Drawing:
    """Parsed shapes. Raises ValueError for bad notation or a colour that the palette lacks."""

    def __init__(self, notation: str, palette: Palette) -> None:
        self._palette = palette
        self._shapes = [_parse_shape(text.strip()) for text in notation.split(";")]
        for shape in self._shapes:
            parse_colour(shape.colour, palette)

    def draw(self, canvas: Canvas, colours: Palette | None = None) -> None:
        """`colours` replaces entries of the palette for this once."""
        palette = {**self._palette, **(colours or {})}
        for shape in self._shapes:
            shape.draw(canvas, parse_colour(shape.colour, palette))

    def silhouette(self, canvas: Canvas, colour: Colour, grow: float = 0) -> None:
        for shape in self._shapes:
            if shape.opacity == 1:
                shape.draw(canvas, colour, grow)

    def sticker(self, canvas: Canvas, x: float, y: float, scale: float, turn: float = 0) -> None:
        """Die-cut, so that it reads on any ground. A motif then reaches 60 from its centre."""
        with canvas.at(x, y, scale, turn):
            with canvas.at(0, 2):
                self.silhouette(canvas, INK, 8.5)
            self.silhouette(canvas, PAPER, 5.5)
            self.draw(canvas)

    def icon(self) -> str:
        canvas = Canvas(128, 128)
        self.sticker(canvas, 0, -1, 1.05)
        return canvas.svg()


def _parse_shape(text: str) -> Shape:
    if not (match := _SHAPE.fullmatch(text)):
        raise ValueError(f"'{text}' is not a shape")
    both, colour, opacity, width, primitive, numbers, path = match.groups()
    geometry = tuple(map(float, numbers.split())) if primitive else (path,)
    if primitive and len(geometry) != _PRIMITIVES[primitive][1]:
        raise ValueError(f"'{text}' needs {_PRIMITIVES[primitive][1]} numbers")
    return Shape(bool(both), colour, float(opacity or 1), float(width or 0), primitive, geometry)
