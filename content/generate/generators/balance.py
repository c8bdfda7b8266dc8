"""The numbers of each world that has their tables: slots, trades, advisors, crates, ranks and quests."""
from xml.etree.ElementTree import Element

from generate.data import add, numbers, ramp, xml_text
from generate.pipeline.sources import Outputs, Sources
from generate.table import Row
from generate.world import World, slot_id, world_names

_CRIT_CHANCE = 1
_CRIT_POWER = 2
_DELIVERY_SECONDS = 1
_START_PRODUCT = 10
_TRADE_LEVELS = 120
_RARITIES = ("rare", "epic", "legendary")
# By the word in quests.table: the kind of quest, and what goes before its target.
_QUESTS = {
    "own": ("SaveBusiness", "Currency"),
    "earn": ("CollectCurrency", "Currency"),
    "hold": ("SaveCurrency", "Currency"),
    "spend": ("SpendCurrency", "Currency"),
    "trade": ("Trade", "Currency"),
    "unlock": ("UnlockLineage", ""),
    "cards": ("CollectAdvisors", ""),
    "upgrade": ("UpgradeAdvisors", ""),
}


def subjects(sources: Sources) -> list[str]:
    return world_names(sources, having="chains")


def generate(sources: Sources, name: str) -> Outputs:
    world = World(sources, name)
    for build in (_businesses, _trades, _advisors, _crates, _video_bonuses, _ranks, _quests):
        root = build(world)
        yield f"data/Managers/{root.tag.removesuffix('Manager')}/{root.tag}_{name}_Default.xml", xml_text(root)


def _businesses(world: World) -> Element:
    root = Element("BusinessManager")
    slots = add(root, "m_slot_definitions")
    speeds = _speeds(world)
    for lineage, chain in world.chains.items():
        for position, (rank, row) in enumerate(zip(chain.parse("slot_ranks", numbers), world.rows("slots"))):
            name = slot_id(lineage, position)
            slot = add(
                slots, "Slot", unique_id=name, slot_id=name, unlock_rank=rank, advisor_unlock_rank_gacha=rank,
                production_time_base=row.parse("seconds", float) * chain.parse("slowness", float),
                production_amount=row["output"], delivery_time=_DELIVERY_SECONDS,
                crit_chance=_CRIT_CHANCE, crit_power=_CRIT_POWER,
                purchase_cost_currency_lineage_amount=row["product"], purchase_cost_currency_soft_amount=row["cash"],
                purchase_cost_currency_business_amount=row["below"],
                unlock_currency_business_amount=row["unlock"] if position else chain["requirement"],
                # Opening a later slot costs one level of it in the lineage's product: a new venture is never free.
                unlock_currency_lineage_amount=row["product"] if position else _START_PRODUCT,
                milestone_reward_amounts=row["milestone"], speed_perk_power_levels=speeds)
            _add_loadouts(slot, row)
    return root


def _speeds(world: World) -> list[float]:
    """A business's advisor's speed at each level, from the one it is won at: ×1, then ×1.5 at the free level that sets
    the business to work by itself, then ×2 and double at each level after. Every level shows a higher figure than the
    last, while a business that has just begun to run itself speeds up only a little, which keeps the first ranks'
    pace."""
    levels = len(world.table("upgrades")["Common"]["cards"].split())
    return [1, 1.5] + [2**level for level in range(1, levels)]


def _add_loadouts(slot: Element, row: Row) -> None:
    loadouts = add(slot, "m_loadouts")
    with row.blamed("loadouts"):
        for loadout in row["loadouts"].split():
            perks = add(add(loadouts, "Loadout"), "m_perks")
            for perk, value in (entry.split(":") for entry in loadout.split("+")):
                add(perks, "Perk", perk_type=f"Business{perk}", value=int(value))


def _trades(world: World) -> Element:
    root = Element("TradeManager")
    trades = add(root, "m_definitions")
    costs = [f"5e{2 + level + level * level // 100}" for level in range(_TRADE_LEVELS)]
    for lineage, chain in world.chains.items():
        add(trades, "Trade", unique_id=f"Trade{lineage}", lineage_type=lineage, base_rate=chain["trade_base"],
            increment_rate=chain["trade_step"], trade_costs=costs)
    return root


def _advisors(world: World) -> Element:
    root = Element("AdvisorManager")
    upgrades = {}
    for rarity, row in world.table("upgrades").items():
        upgrades[f"upgrade_thresholds_{rarity.lower()}"] = row.parse("cards", numbers)
        upgrades[f"upgrade_costs_{rarity.lower()}"] = row.parse("funds", numbers)
    add(root, "m_global_definitions", **upgrades)

    advisors = add(root, "m_advisor_definitions")
    perks = world.table("perks")
    for name, row in world.advisors.items():
        if business := world.business_of(row):
            # The slot that the business is built on gives its rank and its speeds; the same speeds show on its card
            # before the business is built.
            perk = dict(perk_type="BusinessSpeed", perk_target_types=business["id"], perk_power_levels=_speeds(world))
        else:
            perk = _perk_fields(row.lookup("id", perks))
        add(advisors, "Advisor", unique_id=name, advisor_id=name, rarity_type=row["rarity"],
            is_gacha_advisor_rarity_only=str(row["rarity"] == "Event").lower(), **perk)
    return root


def _perk_fields(row: Row) -> dict[str, object]:
    return dict(perk_type=row["perk"], perk_target_types=row["targets"].split(), unlock_rank=row["rank"],
                unlock_rank_gacha=row["rank"], perk_power_levels=row.parse("levels", numbers))


def _crates(world: World) -> Element:
    root = Element("CrateManager")
    fixed = add(root, "m_crate_static_definitions")
    for name, row in world.table("fixed_crates").items():
        cards = {}
        with row.blamed("cards"):
            for index, (advisor, amount) in enumerate(entry.split(":") for entry in row["cards"].split()):
                cards |= {f"advisors_id_{index:02}": advisor, f"advisors_amount_{index:02}": int(amount)}
        add(fixed, "Crate", unique_id=name, crate_id=name, crate_visual_id=row["visual"],
            currency_advisor=row["funds"], currency_premium=row["gems"], **cards)

    rolled = add(root, "m_crate_dynamic_definitions")
    first_ranks = _first_ranks(world)
    for name, row in world.table("rolled_crates").items():
        add(rolled, "Crate", unique_id=name, crate_id=name, crate_visual_id=row["visual"],
            **_rolled_contents(row, len(world.rows("ranks")), first_ranks))
    return root


def _first_ranks(world: World) -> dict[str, int]:
    """The rank from which each rarity of crate cards surely has an advisor to give: the lowest rank of an advisor of
    that rarity who runs no business and serves no lineage or the world's first, which every player has open. An
    advisor of a later lineage or a business waits for the player to open it. A rarity without one is missing."""
    perks = world.table("perks")
    first_lineage = next(iter(world.chains))
    ranks: dict[str, int] = {}
    for row in world.advisors.values():
        rarity = row["rarity"].lower()
        if rarity not in _RARITIES or world.business_of(row):
            continue
        perk = row.lookup("id", perks)
        lineages = [target for target in perk["targets"].split() if target in world.chains]
        if lineages[:1] in ([], [first_lineage]):
            ranks[rarity] = min(ranks.get(rarity, perk.parse("rank", int)), perk.parse("rank", int))
    return ranks


def _shares(row: Row, rank: int, first_ranks: dict[str, int]) -> dict[str, float]:
    """The share of the cards that each rarity takes at a rank. A rarity with no advisor to give yet passes its share
    to the highest rarity below it that has one, or else to the common cards, so that a crate promises only what it can
    pay."""
    shares = dict.fromkeys(_RARITIES, 0.0)
    carried = 0.0
    for rarity in reversed(_RARITIES):
        carried += row.parse(rarity, float) / 100
        if first_ranks.get(rarity, rank + 1) <= rank:
            shares[rarity], carried = carried, 0.0
    return shares


def _rolled_contents(row: Row, ranks: int, first_ranks: dict[str, int]) -> dict[str, object]:
    cards, funds = (ramp(*row.parse(column, numbers), ranks) for column in ("cards", "funds"))
    gem_chance, least_gems, most_gems = row.parse("gems", numbers)
    contents = dict(
        advisors_duplicate_total=cards, advisors_variants_common=3,
        currency_advisor_min=[round(amount * 0.85) for amount in funds],
        currency_advisor_max=[round(amount * 1.15) for amount in funds],
        currency_premium_chance=gem_chance / 100, currency_premium_min=least_gems, currency_premium_max=most_gems)
    shares = [_shares(row, rank, first_ranks) for rank in range(1, ranks + 1)]
    for rarity in _RARITIES:
        contents[f"advisors_chance_{rarity}"] = [round(count * share[rarity], 3) for count, share in zip(cards, shares)]
        contents[f"advisors_variants_{rarity}"] = 1
    return contents


def _video_bonuses(world: World) -> Element:
    root = Element("CrateVideoBonusManager")
    bonuses = add(root, "m_definitions")
    for rank, row in world.table("ranks", "rank").items():
        add(bonuses, "Bonus", rank=rank, bonus_duplicates=row["video_cards"], bonus_currency_advisor=row["video_funds"])
    return root


def _ranks(world: World) -> Element:
    root = Element("PlayerRankManager")
    ranks = add(root, "m_definitions")
    quests = world.rows("quests")
    for rank, row in world.table("ranks", "rank").items():
        add(ranks, "Rank", rank=rank, world_type=world.name, reward_crate=row["crate"],
            quest_requirement=sum(quest["rank"] == rank for quest in quests))
    return root


def _quests(world: World) -> Element:
    root = Element("QuestManager")
    groups = add(root, "m_definitions")
    ranks = world.table("ranks", "rank")
    # The main world hands out a group to a rank; a festival hands out one list from start to end.
    if world.is_main:
        lists = {rank: add(add(groups, "Group", rank=rank), "m_definitions") for rank in ranks}
    else:
        lists = dict.fromkeys(ranks, add(add(groups, "Group", rank=1), "m_definitions"))
    in_rank: dict[str, int] = {}
    for number, row in enumerate(world.rows("quests"), start=1):
        quests = row.lookup("rank", lists)
        kind, prefix = row.lookup("kind", _QUESTS)
        reward, _, amount = row["reward"].partition(":")
        in_rank[row["rank"]] = in_rank.get(row["rank"], 0) + 1
        name = f"Quest{world.name}{row.parse('rank', int):03}_{in_rank[row['rank']]:02}"
        add(quests, "Quest", unique_id=name, editor_display_name=name, world_type=world.name, rank=row["rank"],
            quest_number_overall=number, quest_number_in_rank=in_rank[row["rank"]], quest_type=kind,
            target_type=prefix + row.get("target"), target_amount=row.parse("amount", float),
            reward_type=f"Currency{reward}" if amount else "Crate", reward_value=amount or reward)
    return root
