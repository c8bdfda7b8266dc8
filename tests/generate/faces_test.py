"""Checks that the faces of the people in the game tell them apart where they meet: the faces a player picks from, the
board's characters beside the player, the investors of the pitch, and each world's advisors and investors."""

import itertools
import unittest

from generate.pipeline.sources import Sources
from generate.table import read_keyed_table, read_table
from generate.world import World, world_names

# The layers drawn on the head: what the small round portraits show.
HEAD = {"mane", "face", "hair", "eyes", "hat"}
HAIR = {"short", "quiff", "wave", "spikes", "bald", "bob", "long", "bun", "ponytail", "pigtails", "braids", "curls",
        "afro"}
# At a portrait's size these read alike: skins a shade apart, and the two round heads of hair.
SKIN_AT_A_GLANCE = {"fair": "pale", "light": "pale", "olive": "mid", "tawny": "mid", "umber": "dark", "deep": "dark"}
HAIR_AT_A_GLANCE = {"afro": "round", "curls": "round"}


class Faces:
    def __init__(self, sources: Sources) -> None:
        self._parts: dict[str, tuple[str, set[str]]] = {}
        for row in read_table(sources, "tables/character_parts.table"):
            self._parts.setdefault(row["id"], (row["colour"], set()))[1].add(row["layer"])

    def head(self, look: str) -> tuple[str, ...]:
        """The skin and every part drawn on the head, each in its colour: a mood and the clothes aside."""
        words = dict(token.partition(":")[::2] for token in look.split())
        parts = sorted(f"{word}:{colour or self._parts[word][0]}" for word, colour in words.items()
                       if word in self._parts and self._parts[word][1] & HEAD)
        return (words.get("skin") or "olive", *parts)

    def at_a_glance(self, look: str) -> tuple[str, ...]:
        """The skin's shade and the hair's shape and colour, which is what sets one small face apart from another."""
        skin, *parts = self.head(look)
        hair = sorted(f"{HAIR_AT_A_GLANCE.get(word, word)}:{colour}"
                      for word, _, colour in (part.partition(":") for part in parts) if word in HAIR)
        return (SKIN_AT_A_GLANCE.get(skin, skin), *hair)


def _shared(looks: dict[str, str], key) -> list[tuple[str, str]]:
    return [(one, other) for (one, a), (other, b) in itertools.combinations(looks.items(), 2) if key(a) == key(b)]


class FacesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls) -> None:
        cls.sources = Sources()
        cls.faces = Faces(cls.sources)
        cls.avatars = {f"avatar {id}": row["look"]
                       for id, row in read_keyed_table(cls.sources, "tables/avatars.table").items()}
        cls.rivals = {f"rival {id}": row["look"]
                      for id, row in read_keyed_table(cls.sources, "tables/rivals.table").items()}
        cls.worlds = {name: {f"{name} {row['name']}": row["look"]
                             for table in (World(cls.sources, name).advisors, World(cls.sources, name).investors)
                             for row in table.values()}
                      for name in world_names(cls.sources)}

    def test_the_player_never_meets_a_face_like_the_one_picked(self) -> None:
        # The pick shows every face at once; the board puts the chosen one among the characters, and the pitch among
        # the main world's investors. There no two may look alike even at a glance.
        investors = {f"investor {row['name']}": row["look"]
                     for row in World(self.sources, "Main").investors.values()}
        met = self.avatars | self.rivals | investors
        self.assertEqual(_shared(met, self.faces.at_a_glance), [])

    def test_no_one_wears_a_face_that_a_player_can_pick(self) -> None:
        everyone = self.rivals | {who: look for world in self.worlds.values() for who, look in world.items()}
        heads = {self.faces.head(look): avatar for avatar, look in self.avatars.items()}
        self.assertEqual([(who, heads[self.faces.head(look)]) for who, look in everyone.items()
                          if self.faces.head(look) in heads], [])

    def test_a_world_has_a_face_for_each_of_its_people(self) -> None:
        for name, people in self.worlds.items():
            with self.subTest(name):
                self.assertEqual(_shared(people, self.faces.head), [])

    def test_faces_that_differ_only_by_a_shade_or_a_curl_are_told_alike(self) -> None:
        # The measure itself: a mood or the clothes make no other face, a shade of skin or a round head of hair do not
        # either at a glance, but a hat, glasses or the hair's colour do.
        cases = [
            ("skin:umber afro:black top:gold lashes grin", "skin:deep curls:black top:teal lashes smile", True, False),
            ("skin:light quiff:chestnut top:blue smile", "skin:light quiff:chestnut top:red wow", True, True),
            ("skin:light quiff:chestnut smile", "skin:light quiff:chestnut glasses:ink smile", True, False),
            ("skin:light quiff:chestnut smile", "skin:light quiff:blond smile", False, False),
        ]
        for one, other, glance, head in cases:
            with self.subTest(one=one, other=other):
                self.assertEqual(self.faces.at_a_glance(one) == self.faces.at_a_glance(other), glance)
                self.assertEqual(self.faces.head(one) == self.faces.head(other), head)


if __name__ == "__main__":
    unittest.main()
