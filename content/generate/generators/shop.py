"""The advisor offers and the packs of each world, and the pictures behind the packs; for a festival also its prices
and its free crate, which the main world's shop writes by hand."""

from xml.etree.ElementTree import Element, SubElement

from generate.data import ramp, xml_text
from generate.drawing.canvas import Canvas, blend
from generate.drawing.colour import GLOW, WHITE, Colour
from generate.drawing.ornaments import glow, rays, sparkle
from generate.pipeline.sources import Outputs, Sources
from generate.table import Row
from generate.world import World, art_path, world_names

_FOLDER = "data/Managers/Products"
_RARITIES = ("common", "rare", "epic", "legendary")
_PRICES = ("video", "currency_advisor", "currency_premium")
_PACK_COLOURS = {"Starter": "2DB36B", "Rank": "2F8FE8", "Cycle": "8E5BD9"}
_PRICE_TYPES = {"gift": "Invalid", "video": "IncentVideo"}
_SEGMENT_GROUPS = ("All", "AllButOnboarding")
_SPARKLES = ((-430, -190, 26), (-330, 200, 16), (-120, -240, 14), (250, -220, 20), (440, -90, 30), (400, 210, 18))


def subjects(sources: Sources) -> list[str]:
    return world_names(sources, having="chains")


def generate(sources: Sources, name: str) -> Outputs:
    world = World(sources, name)
    yield f"{_FOLDER}/Advisors/ProductAdvisorsManager_{name}_Default.xml", xml_text(_advisor_offers(world))
    yield f"{_FOLDER}/Packs/ProductPackManager_{name}_Default.xml", xml_text(_packs(world))
    for kind, colour in _PACK_COLOURS.items():
        yield art_path("packs", f"T_Pack{kind}", name), _background(Colour.from_hex(colour))
    if not world.is_main:
        yield f"{_FOLDER}/Prices/ProductPriceManager_{name}_Default.xml", xml_text(_prices(world))
        yield f"{_FOLDER}/Crates/ProductCratesManager_{name}_Default.xml", xml_text(_free_crates(world))


def _prices(world: World) -> Element:
    root = Element("ProductPriceManager")
    lists = {column: SubElement(root, f"m_currency_{column}_definitions") for column in ("premium", "advisor")}
    for name, row in world.table("prices").items():
        for column, rows in lists.items():
            if row.get(column):
                cost = row.parse(column, float)
                if cost <= 0:
                    raise row.error(f"{column}: a price of 0 cannot be paid")
                SubElement(rows, "Row", ID=name, CostPerUnit=f"{cost:g}")
    return root


def _free_crates(world: World) -> Element:
    lists = world.table("free_crates")
    root = Element("ProductCratesManager")
    SubElement(root, "m_definition", m_crate_ftue=", ".join(lists["ftue"]["crates"].split()),
               m_crate_cycle=", ".join(lists["cycle"]["crates"].split()))
    return root


def _advisor_offers(world: World) -> Element:
    root = Element("ProductAdvisorsManager")
    slots = SubElement(root, "m_advisor_definitions")
    for slot, row in world.table("offer_slots").items():
        weights = {f"m_weight_rarity_{rarity}": row[rarity] for rarity in _RARITIES}
        weights |= {f"m_weight_price_{price}": row[price] for price in _PRICES}
        SubElement(slots, "Row", {"m_slot_id": slot} | weights)
    amounts = {f"m_{name}": _amounts(row) for name, row in world.table("offer_amounts").items()}
    SubElement(root, "m_free_advisor_amounts_definitions", amounts)
    return root


def _amounts(row: Row) -> str:
    first, last, ranks = (row.parse(column, int) for column in ("first", "last", "ranks"))
    if min(first, last) < 1 or ranks < 2:
        raise row.error("an offer needs a card at least, and the table two ranks")
    return ",".join(map(str, ramp(first, last, ranks)))


def _packs(world: World) -> Element:
    root = Element("ProductPackManager")
    packs = SubElement(root, "m_definitions")
    for name, row in world.table("packs").items():
        row.lookup("kind", _PACK_COLOURS)
        pack = SubElement(packs, "Row", m_offer_name=f"vorskzuvo.pack.{name}", m_system_type=f"{row['kind']}Pack",
                          m_duration_hours=row["hours"], m_weight=row["weight"],
                          m_player_segments=row.parse("segments", _segments),
                          m_sprite_name_background=f"T_Pack{row['kind']}")
        pack.append(_price(row))
        offers = SubElement(pack, "m_offer_list")
        with row.blamed("contents"):
            for reward, value in (entry.split(":") for entry in row["contents"].split()):
                SubElement(offers, "Offer", m_reward_id=reward, m_value=value)
    return root


def _segments(text: str) -> str:
    names = (name.strip() for name in text.split(","))
    return ",".join(name if name in _SEGMENT_GROUPS else f"Freeloader {name}" for name in names)


def _price(row: Row) -> Element:
    price = Element("m_product_price", m_price_type=_PRICE_TYPES.get(row["price"], "CurrencyPremium"))
    if row["price"] not in _PRICE_TYPES:
        SubElement(price, "m_currency_delta", m_currency_type="CurrencyPremium",
                   m_currency_source=f"Product{row['kind']}Pack", m_amount=str(row.parse("price", int)))
    return price


def _background(colour: Colour) -> str:
    canvas = Canvas(1000, 600)
    canvas.rect(-500, -300, 1000, 600, 0, canvas.linear((0, -300), (0, 300), blend(colour, colour.darker(2))))
    rays(canvas, 0, 0, 620, WHITE, 0.35, 16)
    glow(canvas, 0, 0, 300, GLOW, 0.5)
    for x, y, size in _SPARKLES:
        sparkle(canvas, x, y, size, opacity=0.8)
    return canvas.svg()
