import re
from collections.abc import Mapping
from typing import NamedTuple


class Colour(NamedTuple):
    red: int
    green: int
    blue: int

    @staticmethod
    def from_hex(text: str) -> "Colour":
        if not re.fullmatch(r"[0-9A-F]{6}", text):
            raise ValueError(f"'{text}' is not a colour")
        return Colour(*bytes.fromhex(text))

    def __str__(self) -> str:
        return f"#{bytes(self).hex()}"

    def mix(self, other: "Colour", share: float) -> "Colour":
        return Colour(*(round(own + (theirs - own) * share) for own, theirs in zip(self, other)))

    def lighter(self, steps: float = 1) -> "Colour":
        return self.mix(WHITE, 1 - 0.76**steps)

    def darker(self, steps: float = 1) -> "Colour":
        """Shade deepens the hue and leans to violet, which keeps it from looking dirty."""
        rich = self.richer(min(1, 0.3 * steps))
        return Colour(*(round(channel * keep**steps) for channel, keep in zip(rich, (0.88, 0.86, 0.9))))

    def richer(self, share: float) -> "Colour":
        """Deeper in its own hue."""
        return self.mix(Colour(*(channel * channel // 255 for channel in self)), share)

    @property
    def brightness(self) -> float:
        return (0.3 * self.red + 0.59 * self.green + 0.11 * self.blue) / 255


WHITE = Colour.from_hex("FFFFFF")
INK = Colour.from_hex("16233F")
PAPER = Colour.from_hex("FFFDF7")
GOLD = Colour.from_hex("FFC43D")
SKY = Colour.from_hex("2F8FE8")
ALERT = Colour.from_hex("F0544F")
GO = Colour.from_hex("2DB36B")
WOOD = Colour.from_hex("A8703F")
STONE = Colour.from_hex("ECE7DC")
STEEL = Colour.from_hex("6B7690")
GLASS = Colour.from_hex("9BDAF7")
GLOW = Colour.from_hex("FFE9A0")

Palette = Mapping[str, Colour]


def parse_colour(text: str, palette: Palette) -> Colour:
    """A name or six hex digits, then a + for each step lighter or a - for each step darker."""
    name = text.rstrip("+-")
    colour = palette[name] if name in palette else Colour.from_hex(name)
    return colour.lighter(text.count("+")).darker(text.count("-"))
