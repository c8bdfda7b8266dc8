"""The colours and motifs that all art shares, and the recipes that tables write with them."""

from collections.abc import Collection

from generate.drawing.colour import Colour, parse_colour
from generate.drawing.shapes import Drawing
from generate.pipeline.sources import Sources
from generate.table import Row, read_keyed_table

# The words of a recipe in their order, each with its colour if one is given.
Recipe = dict[str, Colour | None]


class Studio:
    def __init__(self, sources: Sources) -> None:
        self.sources = sources
        self.palette = {name: row.parse("hex", Colour.from_hex)
                        for name, row in read_keyed_table(sources, "tables/colours.table").items()}
        self.motifs = self.drawings("tables/motifs.table")

    def drawings(self, path: str, placeholders: Collection[str] = ()) -> dict[str, Drawing]:
        return {name: self.drawing(row, placeholders) for name, row in read_keyed_table(self.sources, path).items()}

    def drawing(self, row: Row, placeholders: Collection[str] = ()) -> Drawing:
        """`placeholders` are the colour names that are given only when it is drawn."""
        palette = self.palette | dict.fromkeys(placeholders, Colour(255, 0, 255))
        return row.parse("shapes", lambda notation: Drawing(notation, palette))

    def colour(self, row: Row, column: str) -> Colour:
        return row.parse(column, lambda text: parse_colour(text, self.palette))

    def motif(self, row: Row) -> Drawing:
        return row.lookup("motif", self.motifs)

    def recipe(self, row: Row, column: str, vocabulary: Collection[str]) -> Recipe:
        """Reads a cell such as `cottage:cream gable:red chimney`."""
        recipe: Recipe = {}
        with row.blamed(column):
            for word, _, colour in (token.partition(":") for token in row[column].split()):
                if word not in vocabulary:
                    raise ValueError(f"'{word}' is none of {', '.join(sorted(vocabulary))}")
                recipe[word] = parse_colour(colour, self.palette) if colour else None
        return recipe


def choice(recipe: Recipe, kinds: Collection[str], default: str) -> str:
    """The recipe's word from among `kinds`."""
    return next((word for word in recipe if word in kinds), default)
