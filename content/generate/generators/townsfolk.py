"""The player's avatars and their list, the faces of the board's characters, the figures of a crowd, and the advisor
whom nobody has met yet."""

from xml.etree.ElementTree import Element

from generate.data import add, xml_text
from generate.drawing.canvas import Canvas
from generate.drawing.colour import PAPER, STEEL
from generate.drawing.lettering import write
from generate.figures.characters import POSES, Wardrobe
from generate.pipeline.sources import Outputs, Sources
from generate.studio import Studio
from generate.table import read_keyed_table
from generate.world import art_path

_TEXTURES = "art/Assets/Art/Textures"


def generate(sources: Sources) -> Outputs:
    wardrobe = Wardrobe(Studio(sources))
    looks = {avatar: wardrobe.look(row) for avatar, row in read_keyed_table(sources, "tables/avatars.table").items()}
    for index, (avatar, look) in enumerate(looks.items()):
        yield f"{_TEXTURES}/Avatars/T_{avatar}.svg", wardrobe.bust(look)
        yield f"{_TEXTURES}/Avatars/T_{avatar}Full.svg", wardrobe.full(look, "Wave")
        figure = Canvas(64, 96, (32, 27), 0.175)
        wardrobe.draw(figure, look, POSES[("Idle", "Wave", "Happy")[index % 3]])
        yield f"{_TEXTURES}/Crowd/T_Person{index:02}.svg", figure.svg()

    yield "data/Managers/Avatars/AvatarManager.xml", _avatar_list(looks)
    for rival, row in read_keyed_table(sources, "tables/rivals.table").items():
        yield f"{_TEXTURES}/Rivals/T_{rival}.svg", wardrobe.bust(wardrobe.look(row))

    player = next(iter(looks.values()))
    yield art_path("investors", "T_VorskBustPlayer00"), wardrobe.bust(player)
    yield art_path("investors", "T_VorskPlayer00"), wardrobe.full(player, "Wave")
    yield art_path("advisors", "T_AdvisorMystery"), _mystery()


def _avatar_list(looks: dict) -> str:
    manager = Element("AvatarManager")
    definitions = add(manager, "m_avatar_definitions")
    for avatar in looks:
        add(definitions, "Row", unique_id=avatar, avatar_id=avatar, avatar_portrait=f"{avatar}Full")
    return xml_text(manager)


def _mystery() -> str:
    canvas = Canvas(512, 512, (256, 246), 1.66)
    canvas.path("M-96 164Q-92 84-26 76V50H26V76Q92 84 96 164Z", STEEL.lighter())
    canvas.ellipse(0, -4, 68, 74, STEEL.lighter())
    write(canvas, "?", 0, -4, 1.8, PAPER)
    return canvas.svg()
