"""Writes the part of SVG that the game's loader draws: no text, filters, clipping, masks or references to shapes."""

from collections.abc import Iterable, Iterator
from contextlib import AbstractContextManager, contextmanager
from math import cos, radians, sin

from generate.drawing.colour import Colour

Point = tuple[float, float]
Matrix = tuple[float, float, float, float, float, float]
Paint = Colour | str
# A gradient's offset, colour and opacity.
Stop = tuple[float, Colour, float]


def number(value: float, digits: int = 1) -> str:
    return f"{round(value, digits) + 0:g}"


def polyline(points: Iterable[Point]) -> str:
    return "M" + "L".join(f"{number(x)} {number(y)}" for x, y in points)


def polar(radius: float, degrees: float) -> Point:
    """Clockwise from straight up."""
    return radius * sin(radians(degrees)), -radius * cos(radians(degrees))


def blend(*colours: Colour) -> list[Stop]:
    return [(index / (len(colours) - 1), colour, 1) for index, colour in enumerate(colours)]


def fade(colour: Colour, opacity: float) -> list[Stop]:
    return [(0, colour, opacity), (1, colour, 0)]


class Canvas:
    """A picture whose coordinates start at its pivot. A shape with a `width` is stroked instead of filled."""

    def __init__(self, width: int, height: int, pivot: Point | None = None, scale: float = 1) -> None:
        self.width, self.height = width, height
        x, y = pivot or (width / 2, height / 2)
        self._gradients: list[str] = []
        self._shapes = [f'<g transform="translate({number(x)} {number(y)}) scale({scale:g})" stroke-linecap="round" '
                        'stroke-linejoin="round">']

    def svg(self) -> str:
        size = f'width="{self.width}" height="{self.height}" viewBox="0 0 {self.width} {self.height}"'
        lines = [f'<svg xmlns="http://www.w3.org/2000/svg" {size}>', "<defs>", *self._gradients, "</defs>"]
        return "\n".join([*lines, *self._shapes, "</g>", "</svg>", ""])

    @contextmanager
    def transformed(self, matrix: Matrix) -> Iterator[None]:
        self._shapes.append(f'<g transform="matrix({" ".join(number(value, 3) for value in matrix)})">')
        yield
        self._shapes.append("</g>")

    def at(self, x: float, y: float, scale: float = 1, turn: float = 0, flip: bool = False) -> AbstractContextManager:
        along, across, side = scale * cos(radians(turn)), scale * sin(radians(turn)), -1 if flip else 1
        return self.transformed((along * side, across * side, -across, along, x, y))

    def linear(self, start: Point, end: Point, stops: list[Stop]) -> Paint:
        return self._gradient("linearGradient", dict(zip(("x1", "y1", "x2", "y2"), (*start, *end))), stops)

    def radial(self, centre: Point, radius: float, stops: list[Stop]) -> Paint:
        return self._gradient("radialGradient", {"cx": centre[0], "cy": centre[1], "r": radius}, stops)

    def path(self, data: str, paint: Paint, opacity: float = 1, *, width: float = 0, grow: float = 0) -> None:
        """`grow` widens a filled shape on every side, and so rounds its corners."""
        self._shape(f'path d="{data}"', paint, opacity, width, grow)

    def polygon(self, points: Iterable[Point], paint: Paint, opacity: float = 1, *, grow: float = 0) -> None:
        self.path(polyline(points) + "Z", paint, opacity, grow=grow)

    def line(self, points: Iterable[Point], paint: Paint, width: float, opacity: float = 1) -> None:
        self.path(polyline(points), paint, opacity, width=width)

    def rect(self, x: float, y: float, w: float, h: float, radius: float, paint: Paint, opacity: float = 1, *,
             width: float = 0, grow: float = 0) -> None:
        geometry = self._attributes({"x": x, "y": y, "width": w, "height": h, "rx": radius})
        self._shape(f"rect {geometry}", paint, opacity, width, grow)

    def ellipse(self, x: float, y: float, rx: float, ry: float, paint: Paint, opacity: float = 1, *,
                width: float = 0, grow: float = 0) -> None:
        self._shape(f"ellipse {self._attributes({'cx': x, 'cy': y, 'rx': rx, 'ry': ry})}", paint, opacity, width, grow)

    def circle(self, x: float, y: float, radius: float, paint: Paint, opacity: float = 1, *,
               width: float = 0, grow: float = 0) -> None:
        self.ellipse(x, y, radius, radius, paint, opacity, width=width, grow=grow)

    @staticmethod
    def _attributes(values: dict[str, float]) -> str:
        return " ".join(f'{name}="{number(value)}"' for name, value in values.items())

    def _shape(self, element: str, paint: Paint, opacity: float, width: float, grow: float) -> None:
        style = 'fill="none"' if width else f'fill="{paint}"'
        if width or grow:
            style += f' stroke="{paint}" stroke-width="{number(width + 2 * grow)}"'
        if opacity < 1:
            style += f' opacity="{number(opacity, 2)}"'
        self._shapes.append(f"<{element} {style}/>")

    def _gradient(self, kind: str, geometry: dict[str, float], stops: list[Stop]) -> Paint:
        name = f"g{len(self._gradients)}"
        inner = "".join(f'<stop offset="{number(offset, 2)}" stop-color="{colour}" stop-opacity="{opacity:g}"/>'
                        for offset, colour, opacity in stops)
        self._gradients.append(
            f'<{kind} id="{name}" gradientUnits="userSpaceOnUse" {self._attributes(geometry)}>{inner}</{kind}>')
        return f"url(#{name})"
