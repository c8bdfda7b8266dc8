"""The one list of currencies: those that all worlds share, and each world's products, slots and advisor cards."""
from xml.etree.ElementTree import Element

from generate.data import add, xml_text
from generate.pipeline.sources import Outputs, Sources
from generate.table import read_table
from generate.text import key_of, text_of, text_table
from generate.world import World, slot_id, world_names


def generate(sources: Sources) -> Outputs:
    root = Element("CurrencyManager", m_rewardable_category_exclude_list="Business,AdvisorDuplicates")
    currencies = add(root, "m_definitions_currency")
    cash_by_rank = [row["cash"] for row in World(sources, "Main").rows("ranks")]
    texts = []
    for row in read_table(sources, "tables/currencies.table"):
        key = key_of(row["id"])
        keys = {"name": f"DISPLAY_NAME_{key}", "plural": f"DISPLAY_NAME_{key}_PLURAL", "about": f"DESCRIPTION_{key}"}
        texts += [text_of(text_key, row, column) for column, text_key in keys.items()]
        _add(currencies, row["id"], row.get("category"), keys["name"], keys["plural"], description_key=keys["about"],
             sprite_name=row["sprite"], amount_start=cash_by_rank if row["start"] == "ranks" else row["start"])
    for name in world_names(sources, having="chains"):
        _add_world(currencies, World(sources, name))
    yield "data/CurrencyManager.xml", xml_text(root)
    yield "text/Currencies.csv", text_table(texts)


def _add_world(currencies: Element, world: World) -> None:
    for index, (lineage, chain) in enumerate(world.chains.items()):
        key = f"DISPLAY_NAME_CURRENCY_{key_of(lineage)}"
        _add(currencies, f"Currency{lineage}", "Lineage", key, f"{key}_PLURAL", sprite_name=f"IconCurrency{lineage}",
             amount_start=0 if index else world.rows("slots")[0]["product"])
        for position in range(len(chain["slot_ranks"].split())):
            _add(currencies, f"Currency{slot_id(lineage, position)}", "Business", "PHRASE_NEW_BUSINESS",
                 sprite_name="IconCurrencyBusiness")
    for advisor in world.advisors:
        _add(currencies, f"CurrencyAdvisorDuplicate{advisor.removeprefix('Advisor')}", "AdvisorDuplicates",
             f"DISPLAY_NAME_{key_of(advisor)}")


def _add(currencies: Element, name: str, category: str, key: str, plural_key: str = "", **fields: object) -> None:
    add(currencies, "Currency", unique_id=name, currency_type=name, categories=category, display_name_key=key,
        display_name_plural_key=plural_key or key, **fields)
