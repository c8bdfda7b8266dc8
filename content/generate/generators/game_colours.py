"""The TrelColors asset: the rarities' colours for every world, and those of the trades and the currencies."""

from xml.etree.ElementTree import Element, SubElement

from generate.data import xml_text
from generate.pipeline.sources import Outputs, Sources
from generate.table import read_table

_WORLDS = ("Main", *(f"F{number:02}" for number in range(12)))
# Each set is the rarity's colour, mixed with that share of white (above 0) or of black.
_RARITY_SETS = {"background": 0, "icon_background": 0.7, "label": -0.2, "label_header": -0.4}
_WORLD_COLOURS = {
    "business_locked_label": "Paper",
    "business_locked_label_outline": "GreyDark",
    "trade_locked": "Off",
    "trade_locked_outline": "GreyDark",
    "trade_profits": "GoDark",
    "trade_progress_back": "Track",
    "trade_sprite_layout_back": "Paper",
    "trade_sprite_layout_header": "Sky",
    "trade_sprite_layout_left": "Mist",
    "trade_sprite_layout_right": "Sand",
}
_CURRENCY_TONES = {
    "Soft": "Go",
    "FestivalSoft": "Go",
    "Premium": "Plum",
    "Advisor": "Gold",
    "FestivalAdvisor": "Alert",
    "FestivalPassSmall": "Gold",
    "FestivalPassMedium": "Gold",
    "FestivalPassLarge": "Gold",
    "Lineage": "Sky",
    "AdvisorDuplicate": "Sky",
    "TimeWarp": "Plum",
}
# Prices away from cards stand on buttons; the light tone of gems would not read on the purple ones they are sold on.
_LABELS_ON_BUTTONS = {"Premium": "White"}


def _shade(colour: str, share: float) -> str:
    goal = 255 if share > 0 else 0
    return "".join(f"{round(part + (goal - part) * abs(share)):02X}" for part in bytes.fromhex(colour))


def generate(sources: Sources) -> Outputs:
    rarities = {f"m_{row['name'].lower()}": row["colour"] for row in read_table(sources, "tables/rarities.table")}
    root = Element("TrelColors", m_hud_currency_advisor="GoldLight", m_hud_currency_festival_advisor="AlertLight")
    worlds, more = SubElement(root, "m_world_rarity_colors"), SubElement(root, "m_more_button")
    for name in _WORLDS:
        SubElement(more, "World", m_world_type=name, m_color="Sky" if name == "Main" else "Plum")
        world = SubElement(worlds, "World", {f"m_{key}": value for key, value in _WORLD_COLOURS.items()})
        world.set("m_world_type", name)
        for use, share in _RARITY_SETS.items():
            SubElement(world, f"m_advisor_rarity_{use}", {key: _shade(rgb, share) for key, rgb in rarities.items()})

    currencies = SubElement(root, "m_currency_colors")
    for name, tone in _CURRENCY_TONES.items():
        on_cards = {"m_card_label": f"{tone}Dark", "m_card_label_outline": "Paper"}
        elsewhere = {"m_label": _LABELS_ON_BUTTONS.get(name, f"{tone}Light"), "m_label_outline": "Ink"}
        SubElement(currencies, "Currency", {"m_currency": f"Currency{name}", **on_cards, **elsewhere})
    yield "data/TrelColors.xml", xml_text(root)
