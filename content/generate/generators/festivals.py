"""The festivals' calendar, their reward tracks and their names.

The calendar takes the worlds of tables/festivals/worlds.table in turn, from the first Monday of FIRST_YEAR to the end
of LAST_YEAR: each runs for its size's days from two in the afternoon and leaves its size's gap free after it.
"""

from datetime import datetime, timedelta
from xml.etree.ElementTree import Element, SubElement

from generate.data import add, xml_text
from generate.pipeline.sources import Outputs, Sources
from generate.table import Row, read_keyed_table, read_table
from generate.text import Text, text_table
from generate.world import FESTIVAL_RULES, World

FIRST_YEAR, LAST_YEAR = 2026, 2040
_START_HOUR = 14
# The tracks' reward tables, by the size that the game names them after.
_TRACKS = {"small": "m_reward_tables_small", "medium": "m_reward_tables_medium", "large": "m_reward_tables_large"}
_SIZE_NAMES = {"small": "Small", "medium": "Medium", "large": "Large"}


def generate(sources: Sources) -> Outputs:
    worlds = {name: row for name, row in read_keyed_table(sources, f"{FESTIVAL_RULES}/worlds.table").items()
              if sources.exists(f"tables/{name.lower()}/lineages.table")}
    sizes = read_keyed_table(sources, f"{FESTIVAL_RULES}/sizes.table", "size")
    size_of = {name: World(sources, name).size for name in worlds}
    yield "data/Managers/Festival/FestivalScheduleManager_Default.xml", xml_text(_calendar(worlds, sizes, size_of))
    yield "data/Managers/FestivalRewardTable/FestivalRewardTableManager_Default.xml", xml_text(
        _tracks(sources, sizes))
    yield "text/Festivals.csv", text_table(_texts(sources, worlds, size_of))


def date_text(moment: datetime) -> str:
    """The calendar's own form: 3/1/2027 2PM."""
    hour = moment.hour % 12 or 12
    return f"{moment.month}/{moment.day}/{moment.year} {hour}{'AM' if moment.hour < 12 else 'PM'}"


def runs(worlds: list[str], sizes: dict[str, Row], size_of: dict[str, str]) -> list[tuple[str, int, datetime, datetime]]:
    """Each run's world, reward table, start and end, in date order."""
    start = datetime(FIRST_YEAR, 1, 1, _START_HOUR)
    start += timedelta(days=-start.weekday() % 7)
    runs_of_size: dict[str, int] = {}
    found = []
    while True:
        for world in worlds:
            size = sizes[size_of[world]]
            end = start + timedelta(days=size.parse("days", int))
            if end.year > LAST_YEAR:
                return found
            count = runs_of_size.get(size["size"], 0)
            runs_of_size[size["size"]] = count + 1
            found.append((world, count % size.parse("tables", int), start, end))
            start = end + timedelta(days=size.parse("gap", int))


def _calendar(worlds: dict[str, Row], sizes: dict[str, Row], size_of: dict[str, str]) -> Element:
    root = Element("FestivalScheduleManager")
    rows = SubElement(root, "m_festival_schedule_definitions")
    for world, table, start, end in runs(list(worlds), sizes, size_of):
        add(rows, "Run", unique_id=f"{world}_{start:%Y_%m_%d}", world_type=world, table=table,
            date_start_string=date_text(start), date_end_string=date_text(end))
    return root


def _tracks(sources: Sources, sizes: dict[str, Row]) -> Element:
    root = Element("FestivalRewardTableManager")
    for size, field in _TRACKS.items():
        tiers = read_table(sources, f"{FESTIVAL_RULES}/{size}/rewards.table")
        tables = SubElement(root, field)
        for table in range(sizes[size].parse("tables", int)):
            rewards = SubElement(SubElement(tables, "Table"), "m_rewards")
            for tier in tiers:
                rank = tier.parse("rank", int)
                element = add(rewards, "Tier", unique_id=f"{_SIZE_NAMES[size]}{table:02}_{rank:02}",
                              festival_size=_SIZE_NAMES[size], table=table, rank=rank,
                              is_milestone=str(bool(tier.get("milestone"))).lower())
                for column in ("free", "paid"):
                    kind, amount = _reward(tier, column, 1 + 0.5 * table)
                    SubElement(element, f"m_{column}_reward", RewardType=kind, RewardAmount=str(amount))
    return root


def _reward(tier: Row, column: str, scale: float) -> tuple[str, int]:
    kind, _, amount = tier[column].partition(":")
    with tier.blamed(column):
        count = int(amount)
        if count < 1:
            raise ValueError("a prize needs an amount of at least 1")
    # Crates and cards come whole; a richer track gives more of them only where a half is worth having.
    return kind, max(1, round(count * scale)) if count > 1 or kind.startswith("Currency") else count


def _texts(sources: Sources, worlds: dict[str, Row], size_of: dict[str, str]) -> list[Text]:
    texts = []
    for world, row in worlds.items():
        name, name_de = row["name"], row["name_de"]
        texts += [Text(f"DISPLAY_NAME_{world}", name, name_de), Text(f"DISPLAY_NAME_WORLD_{world}", name, name_de)]
        ranks = read_table(sources, f"{FESTIVAL_RULES}/{size_of[world]}/ranks.table")
        for rank in ranks:
            number = rank.parse("rank", int)
            texts.append(Text(f"DISPLAY_NAME_FESTIVAL_REWARD_{world}_{number:02}", f"{name}: Prize {number}",
                              f"{name_de}: Preis {number}"))
    return texts
