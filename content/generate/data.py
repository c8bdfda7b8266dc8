"""What the generators of data assets share."""
from collections.abc import Iterable
from xml.etree.ElementTree import Element, SubElement, indent, tostring


def xml_text(root: Element) -> str:
    indent(root)
    return tostring(root, encoding="unicode") + "\n"


def add(parent: Element, tag: str, **fields: object) -> Element:
    """A child whose attributes are the fields with m_ before them. A list is written between commas."""
    return SubElement(parent, tag, {f"m_{name}": _field_text(value) for name, value in fields.items()})


def numbers(text: str) -> list[float]:
    return [float(word) for word in text.split()]


def ramp(first: float, last: float, count: int) -> list[int]:
    """Whole numbers that grow by the same factor at each step."""
    return [round(first * (last / first) ** (step / (count - 1))) for step in range(count)]


def _field_text(value: object) -> str:
    if isinstance(value, Iterable) and not isinstance(value, str):
        return ",".join(map(_field_text, value))
    return f"{value:.15g}" if isinstance(value, float) else str(value)
