"""Checks the crates that the build made against the advisors that they can give."""

import math
import os
import unittest
from pathlib import Path
from xml.etree import ElementTree

GENERATED = Path(os.environ["GENERATED_DIR"])
MANAGERS = GENERATED / "data/Managers"
RARITIES = ("rare", "epic", "legendary")


def definitions(kind: str, world: str, tag: str) -> list[dict[str, str]]:
    root = ElementTree.parse(MANAGERS / kind / f"{kind}Manager_{world}_Default.xml").getroot()
    return [{name.removeprefix("m_"): value for name, value in element.attrib.items()} for element in root.iter(tag)]


def values(text: str) -> list[float]:
    return [float(word) for word in text.split(",")] if text else []


def first_ranks(world: str) -> dict[str, int]:
    """The rank from which a weighted pick of each rarity finds an advisor whatever the player has opened: one who runs
    no business, is no prize of rarity rewards alone, and serves no lineage or the world's first."""
    first_lineage = definitions("Trade", world, "Trade")[0]["lineage_type"]
    lineages = {trade["lineage_type"] for trade in definitions("Trade", world, "Trade")}
    ranks: dict[str, int] = {}
    for advisor in definitions("Advisor", world, "Advisor"):
        rarity = advisor["rarity_type"].lower()
        served = [target for target in advisor["perk_target_types"].split(",") if target in lineages]
        if (rarity not in RARITIES or advisor["perk_type"] == "BusinessSpeed"
                or advisor["is_gacha_advisor_rarity_only"] == "true" or served[:1] not in ([], [first_lineage])):
            continue
        ranks[rarity] = min(ranks.get(rarity, 10**6), int(advisor["unlock_rank_gacha"]))
    return ranks


def worlds() -> list[str]:
    return sorted(path.stem.split("_")[1] for path in (MANAGERS / "Crate").glob("CrateManager_*_Default.xml"))


def unpayable() -> list[str]:
    """Each crate, rank and rarity of every world whose guaranteed cards no advisor can fill."""
    faults = []
    for world in worlds():
        ranks = len(definitions("PlayerRank", world, "Rank"))
        opens = first_ranks(world)
        for crate in definitions("Crate", world, "Crate"):
            if "advisors_duplicate_total" not in crate:
                continue
            cards = values(crate["advisors_duplicate_total"])
            for rank in range(1, ranks + 1):
                at = lambda table: table[min(rank, len(table)) - 1]
                guaranteed = {rarity: math.floor(at(values(crate[f"advisors_chance_{rarity}"]))) for rarity in RARITIES}
                if sum(guaranteed.values()) > at(cards):
                    faults.append(f"{world} {crate['crate_id']} rank {rank}: more guaranteed cards than it holds")
                faults += [f"{world} {crate['crate_id']} rank {rank}: {count} {rarity}"
                           for rarity, count in guaranteed.items() if count and opens.get(rarity, ranks + 1) > rank]
    return faults


class CratesTest(unittest.TestCase):
    def test_every_world_has_its_rolled_crates_and_a_rare_advisor(self) -> None:
        self.assertIn("Main", worlds())
        self.assertGreater(len(worlds()), 10)
        for world in worlds():
            with self.subTest(world):
                self.assertIn("rare", first_ranks(world))
                self.assertTrue(any("advisors_chance_rare" in crate for crate in definitions("Crate", world, "Crate")))

    def test_no_crate_guarantees_a_rarity_that_has_no_advisor_to_give(self) -> None:
        faults = unpayable()
        self.assertEqual(faults, [], f"{len(faults)} guarantees cannot be paid")

    def test_a_rarity_without_advisors_passes_its_cards_to_the_next_below(self) -> None:
        """At the main world's rank 4 no Epic or Legendary advisor drops yet: the Diamond Crate's cards of those go to
        Rare, so that it still promises as many cards beyond the common ones."""
        crate = next(crate for crate in definitions("Crate", "Main", "Crate") if crate["crate_id"] == "CrateDiamond00")
        chances = {rarity: values(crate[f"advisors_chance_{rarity}"]) for rarity in RARITIES}
        self.assertEqual(first_ranks("Main"), {"rare": 2, "epic": 5, "legendary": 10})
        self.assertEqual((chances["epic"][3], chances["legendary"][3]), (0, 0))
        self.assertEqual([chances[rarity][0] for rarity in RARITIES], [0, 0, 0])
        cards = values(crate["advisors_duplicate_total"])
        self.assertAlmostEqual(chances["rare"][3], cards[3] * (14 + 2.5 + 0.35) / 100, places=2)
        self.assertAlmostEqual(chances["epic"][8], cards[8] * (2.5 + 0.35) / 100, places=2)
        self.assertAlmostEqual(chances["legendary"][9], cards[9] * 0.35 / 100, places=2)


if __name__ == "__main__":
    unittest.main()
