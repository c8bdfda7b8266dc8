"""A rounded alphabet of strokes, since the game's SVG loader draws no text. Capitals are 40 high."""

from generate.drawing.canvas import Canvas
from generate.drawing.colour import Colour

HEIGHT = 40
_GAP = 12
# Each letter's width and strokes.
_LETTERS = {
    "A": (28, "M0 40L14 0L28 40M5 29H23"),
    "B": (23, "M0 0V40H11C27 40 27 19 11 19H0H10C24 19 24 0 10 0Z"),
    "C": (26, "M26 5C14-6-1 2-1 20C-1 38 14 46 26 35"),
    "D": (26, "M0 0V40H8C32 40 32 0 8 0Z"),
    "E": (20, "M20 0H0V40H20M0 20H16"),
    "F": (19, "M19 0H0V40M0 21H15"),
    "G": (29, "M26 4C14-6-1 2-1 20C-1 44 29 48 29 22H17"),
    "H": (24, "M0 0V40M24 0V40M0 20H24"),
    "I": (1, "M.5 0V40"),
    "J": (18, "M18 0V29C18 43 2 43 0 33"),
    "K": (23, "M0 0V40M22 0L0 25M9 17L23 40"),
    "L": (18, "M0 0V40H18"),
    "M": (32, "M0 40V0L16 26L32 0V40"),
    "N": (25, "M0 40V0L25 40V0"),
    "O": (30, "M15 0C36 0 36 40 15 40C-6 40-6 0 15 0Z"),
    "P": (22, "M0 40V0H10C27 0 27 23 10 23H0"),
    "Q": (31, "M15 0C36 0 36 40 15 40C-6 40-6 0 15 0ZM19 29L31 42"),
    "R": (23, "M0 40V0H10C27 0 27 22 10 22H0M11 22L23 40"),
    "S": (23, "M21 3C6-6-9 12 11 19C33 27 18 48 0 36"),
    "T": (24, "M0 0H24M12 0V40"),
    "U": (25, "M0 0V26C0 45 25 45 25 26V0"),
    "V": (27, "M0 0L13.5 40L27 0"),
    "W": (41, "M0 0L10 40L20.5 6L31 40L41 0"),
    "X": (25, "M0 0L25 40M25 0L0 40"),
    "Y": (25, "M0 0L12.5 22L25 0M12.5 22V40"),
    "Z": (23, "M1 0H23L0 40H23"),
    "&": (29, "M29 40L8 13C0-3 27-4 19 11C15 18 0 20 0 31C0 44 24 44 28 22"),
    "'": (1, "M1 0L0 9"),
    "-": (12, "M0 22H12"),
    "?": (20, "M0 6C4-5 26-1 19 13C17 18 10 18 10 26M10 39.8V40"),
    " ": (6, ""),
    ".": (1, "M.5 39.8V40"),
}


def _marked(letter: str, marks: str) -> tuple[float, str]:
    """A capital with its marks above the cap line."""
    width, strokes = _LETTERS[letter]
    return width, strokes + marks


def _umlaut(letter: str) -> tuple[float, str]:
    width = _LETTERS[letter][0]
    return _marked(letter, f"M{width / 2 - 5:g} -10.2V-10M{width / 2 + 5:g} -10.2V-10")


_LETTERS |= {"Ä": _umlaut("A"), "Ö": _umlaut("O"), "Ü": _umlaut("U"), "É": _marked("E", "M7 -5L14 -12")}


def text_width(text: str) -> float:
    if unknown := sorted(set(text.upper()) - _LETTERS.keys()):
        raise ValueError(f"the alphabet has no '{unknown[0]}'")
    return sum(_LETTERS[letter][0] + _GAP for letter in text.upper()) - _GAP


def write(canvas: Canvas, text: str, x: float, y: float, scale: float, colour: Colour, weight: float = 8.5) -> None:
    """Centred on x, y."""
    pen = -text_width(text) / 2
    for letter in text.upper():
        width, strokes = _LETTERS[letter]
        if strokes:
            with canvas.at(x + pen * scale, y - HEIGHT / 2 * scale, scale):
                canvas.path(strokes, colour, width=weight)
        pen += width + _GAP


def write_title(canvas: Canvas, text: str, x: float, y: float, scale: float, colour: Colour, rim: Colour) -> None:
    write(canvas, text, x, y + 4 * scale, scale, rim, 19)
    write(canvas, text, x, y, scale, rim, 19)
    write(canvas, text, x, y, scale, colour)
