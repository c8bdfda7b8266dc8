"""The solids that make up each kind of building, from back to front."""

from typing import Literal, NamedTuple

from generate.drawing.iso import Box, Drum, Solid

STOREY = 46


class Wing(NamedTuple):
    solid: Solid
    # main: the recipe's roof and the sign. side: the same roof. terrace: a plain flat one.
    role: Literal["main", "side", "terrace"] = "main"


BODIES: dict[str, list[Wing]] = {
    "cottage": [Wing(Box(-84, -76, 50, 48, 0, 78))],
    "shop": [Wing(Box(-88, -80, 56, 50, 0, 116))],
    "hall": [Wing(Box(-100, -98, 62, 54, 0, 76))],
    "block": [Wing(Box(-86, -76, 52, 46, 0, 190))],
    "drum": [Wing(Drum(-14, -14, 70, 0, 102))],
    "spire": [Wing(Drum(-14, -14, 60, 0, 196, 0.1))],
    "marquee": [Wing(Drum(-10, -10, 88, 0, 58))],
    "rotunda": [Wing(Drum(-14, -14, 80, 0, 62), "terrace"), Wing(Drum(-14, -14, 60, 68, 118), "terrace"),
                Wing(Drum(-14, -14, 40, 124, 170))],
    "wing": [Wing(Box(-100, -90, -4, 48, 0, 146)), Wing(Box(-4, -70, 66, 40, 0, 60), "side")],
    "twin": [Wing(Box(-98, -92, 60, 50, 0, 56), "terrace"), Wing(Box(-20, -88, 56, -24, 62, 204)),
             Wing(Box(-94, -20, -22, 46, 62, 158), "side")],
    "stack": [Wing(Box(-98, -94, 62, 54, 0, 62), "terrace"), Wing(Box(-92, -88, 32, 22, 68, 118), "terrace"),
              Wing(Box(-86, -82, 2, -6, 124, 174))],
    "tower": [Wing(Box(-92, -88, 60, 50, 0, 62), "terrace"), Wing(Box(-70, -68, 38, 30, 68, 222))],
}
