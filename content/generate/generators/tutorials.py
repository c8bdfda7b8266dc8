"""The template of every guided step, and their texts, from `tutorials.table` and `tutorial_texts.table`."""
import math
import re
from xml.etree.ElementTree import Element, SubElement

from generate.data import xml_text
from generate.pipeline.sources import Outputs, Sources
from generate.table import Row, read_keyed_table, read_table
from generate.text import Text, text_of, text_table

KINDS = {"Base", "Interaction", "Multi", "BusinessSlot"}
ENDS = {"step", "tap", "event"}
BACKDROPS = {"Tutorial", "TutorialFaint", "Invalid"}
# The middle of the text box, in design pixels from the middle of the screen.
# "upper" keeps the top of the map's quest cards in sight; "lower" sits over a screen's bottom button, clear of it and
# of what stands in the middle (a crate that opens, a grid of faces). "header" fills the top of the screen down to the
# bottom of a screen's title bar, over that bar and the room of the HUD above it (or the HUD's top bar, on the map), and
# leaves what lies under it clear; its box is as wide as the bar. "picture" lies over the picture of a tall popup, below
# its title and its corner badge and above the list under the picture. "beneath" lies just under that picture, over the
# first rows of the list below it, and leaves the picture, the list's last row and the buttons at the popup's foot in
# sight; its box is a little shorter than the usual one, so that the button under it stays clear of that last row.
# "low" lies over the list under that picture, clear of the picture and the popup's title above it and of the buttons
# at its foot. "crown" is a slim box in the room
# above a screen's title bar, where the HUD would stand, and leaves the title and what stands beside it in sight; it
# holds a text that the game ends, with no button under it. "foot" is a slim box in the room between a screen's list and
# the line and the button at its foot, and leaves the screen's title and the list's rows in sight; it too holds a text
# that the game ends. "hero" lies over the lower part of a screen's big picture and the caption under it, below the
# badge at the picture's corner and above what the screen says under that caption. "aside" is a narrow box on the
# right, beside the card at the left of a tall popup, under the button at the card's corner and the strip of its
# rarity, and above the list under the card; it holds a text that the game ends, with no button, and has no room for
# the guide's bust. "under" is a slim box in the room between a screen's card and the bar at the window's foot, for a
# text with no button, and leaves all that the card shows in sight. "sole" is a slim box over the bar at the window's
# foot, for a text with no button, and leaves a list that reaches down to that bar in sight; "base" stands over that
# bar too and a little above it, lower than "bottom", with its button in the window, and leaves all but the row that
# the bar cuts of such a list in sight.
PLACES = {"header": 812, "crown": 870, "top": 540, "upper": 430, "picture": 250, "hero": 120, "middle": 0,
          "beneath": -78, "low": -340, "foot": -395, "lower": -490, "bottom": -560, "aside": 300,
          "under": -680, "sole": -872, "base": -778}
# The middle of the box stands this far right of the middle of the screen.
PLACES_ACROSS = {"aside": 216}
# A box with no room for the guide: its text fills it.
NARROW_PLACES = {"aside"}
# On a small window a quest card is taller, for three lines of its larger letters: "upper" sits that much lower there,
# below the cards, so that the text leaves their progress and claim in sight. A tall popup's picture takes less of it
# there, and its list the more: "beneath" sits higher, close under the picture and clear of the list's last row. A
# screen's card stands lower there, under the taller top bar: "under" follows it.
# The text of a slim box takes three lines of the larger letters there: "sole" stands a little higher, so that its foot
# and the guide's bust keep inside the window, over the top of the row that the bar cuts.
SMALL_WINDOW_PLACES = {"upper": 340, "beneath": -40, "under": -700, "sole": -858}
BOX_SIZES = {"header": (1040, 296), "crown": (1040, 176), "beneath": (960, 290), "foot": (960, 196),
             "aside": (516, 402), "under": (960, 176), "sole": (960, 176), "base": (960, 260)}
# A box lower than this has its guide's bust and its text in its middle, with no room for a button.
SLIM_HEIGHT = 200
# The arrow's rotation, and the side of the highlight that it stands on.
ARROWS = {"down": (0, 0, 1), "up": (180, 0, -1), "left": (270, 1, 0), "right": (90, -1, 0)}
# The arrow's picture, along it and across, and how far it bobs away from its target.
ARROW_SIZE = (120, 140)
BOB = 30
FLAGS = {"disable_ui": ("m_disable_ui", "true"), "duck_music": ("m_duck_music", "true"),
         "no_step_delay": ("m_use_step_delay", "false")}
BOX_SIZE = (960, 330)
GUIDE = "Assets/Art/Textures/Vorsks/T_VorskBust00"


def chain_key(class_name: str) -> str:
    """TutorialBusiness00Upgrade_01 -> BUSINESS_00_UPGRADE_01, as the scripts name their texts."""
    words = re.sub(r"(?<=[a-z])(?=[A-Z0-9])|(?<=[0-9])(?=[A-Z])", "_", class_name.removeprefix("Tutorial"))
    return words.upper()


def step_keys(row: Row) -> list[str]:
    if row["keys"].isdigit():
        count = int(row["keys"])
        stem = f"TUTORIAL_{chain_key(row['id'])}"
        return [stem] if count == 1 else [f"{stem}_{step:02}" for step in range(count)]
    return row["keys"].split()


def generate(sources: Sources) -> Outputs:
    rows = read_keyed_table(sources, "tables/tutorials.table")
    names = list(rows)
    if names != sorted(names):
        first = next(name for name, after in zip(names, sorted(names)) if name != after)
        raise rows[first].error(f"'{first}' is out of order: the rows go by class name")
    texts = {row["key"]: row for row in read_table(sources, "tables/tutorial_texts.table")}
    for name, row in rows.items():
        keys = step_keys(row)
        for key in keys:
            if key not in texts:
                raise row.error(f"keys: '{key}' has no text in tutorial_texts.table")
        if row.lookup("script", {"live": True, "todo": False}):
            yield f"views/Assets/Prefabs/UI/Tutorials/{name}.xml", xml_text(template(row, keys))
    own = (text_of(key, row, "text") for key, row in texts.items() if row["text"] != "-")
    yield "text/Tutorials.csv", text_table(own)


def template(row: Row, keys: list[str]) -> Element:
    name = row["id"]
    kind, _, count = row["kind"].partition(":")
    if kind not in KINDS:
        raise row.error(f"kind: '{kind}' is unknown; known are {', '.join(sorted(KINDS))}")
    ends = row.lookup("ends", {end: end for end in ENDS})
    words = row.get("fields").split()
    fields = dict(word.split("=", 1) for word in words if "=" in word)
    parts = [word for word in words if "=" not in word]
    root = Element("Object", name=name, active="false")
    SubElement(root, "KitPanel", depth="2100")
    script = SubElement(root, name, m_panel_fore=".", m_backdrop_type=row.lookup("backdrop", {b: b for b in BACKDROPS}),
                        m_tweens_show="#FadeIn" if "splash" in parts else "#FadeIn, #PopIn", m_tweens_dismiss="#FadeOut",
                        m_on_show_sound="SpeechBubbleOpen", m_on_dismiss_sound="SpeechBubbleClose")
    if ends == "tap":
        script.set("m_dismisses_on_tap", "true")
    for part in parts:
        if part in FLAGS:
            script.set(*FLAGS[part])
    SubElement(root, "TweenAlpha", id="FadeIn", enabled="false", duration="0.2", to="1", **{"from": "0"})
    SubElement(root, "TweenAlpha", id="FadeOut", enabled="false", duration="0.15", to="0", **{"from": "1"})
    if kind in ("Interaction", "BusinessSlot"):
        script.set("m_interaction", "Interaction")
        script.set("m_tweens_interaction", "#Pulse")
        highlight(root, row, "Interaction")
    elif kind == "Multi":
        with row.blamed("kind"):
            targets = int(count)
        script.set("m_interactions", ", ".join(f"Interaction{index}" for index in range(targets)))
        # A step points one way at the most: of several targets, one has an arrow, or none of them.
        if sum(offset_of(row, "arrow", index)[0] != "-" for index in range(targets)) > 1:
            raise row.error("arrow: a step shows one arrow at the most; the other targets take - (a ring alone)")
        for index in range(targets):
            highlight(root, row, f"Interaction{index}", index)
    elif row["arrow"] != "-" or row["ring"] != "-":
        raise row.error("arrow and ring are - for a tutorial that points at nothing")
    if "splash" in parts:
        splash(root)
        script.set("m_label_text_step", "Splash/Tagline")
    else:
        text_box(root, row, ends, len(keys), "no_guide" not in parts)
        script.set("m_label_text_step", "Box/Text")
        script.set("m_display_text_step", ", ".join(f"Box/Step{step:02}" for step in range(len(keys))))
    script.set("m_localization_keys", ", ".join(keys))
    for part in parts:
        if part in PARTS:
            PARTS[part](root, script)
        elif part not in FLAGS and part != "no_guide":
            raise row.error(f"fields: '{part}' is unknown; known are {', '.join(sorted([*PARTS, *FLAGS]))}")
    for field, value in fields.items():
        script.set(field, value)
    return root


def offset_of(row: Row, column: str, index: int = 0) -> tuple[str, int, int]:
    """The value of a column for the target of that index (a value for each, or the last one for the rest), and the X,Y
    after its @ (0,0 without)."""
    with row.blamed(column):
        values = row[column].split()
        value, _, offset = values[min(index, len(values) - 1)].partition("@")
        x, y = (int(number) for number in offset.split(",")) if offset else (0, 0)
    return value, x, y


def ring_of(row: Row, index: int) -> tuple[tuple[int, int, int, int], tuple[int, int, int, int] | None]:
    """The ring's size, and where its middle stands from the middle of the target: WxH, or WxH@X,Y; and after a /, the
    same for a small window, where the target is laid out otherwise (none without)."""
    with row.blamed("ring"):
        values = row["ring"].split()
        written, _, small = values[min(index, len(values) - 1)].partition("/")

        def read(value: str) -> tuple[int, int, int, int]:
            size, _, offset = value.partition("@")
            width, height = (int(number) for number in size.split("x"))
            x, y = (int(number) for number in offset.split(",")) if offset else (0, 0)
            return width, height, x, y

        return read(written), read(small) if small else None


def highlight(root: Element, row: Row, name: str, index: int = 0) -> None:
    """A ring over the target, which pulses, and the arrow that bobs towards it, unless its arrow is -."""
    (width, height, ring_x, ring_y), small = ring_of(row, index)
    direction, arrow_x, arrow_y = offset_of(row, "arrow", index)
    if direction not in ARROWS and direction != "-":
        raise row.error(f"arrow: '{direction}' is unknown; known are {', '.join(ARROWS)}")
    target = SubElement(root, "Object", name=name, active="false")
    SubElement(target, "KitWidget", size=f"{width},{height}")
    ring = SubElement(target, "Object", name="Ring", **({"position": f"{ring_x},{ring_y}"} if ring_x or ring_y else {}))
    SubElement(ring, "KitBox", size=f"{width + 24},{height + 24}", radius="36", hollow="true", rim="8",
               rim_color="Gold")
    # A dark edge on either side of the white rim, so that the ring reads on a pale panel as it does on the map.
    for name, inset, radius, rim, shade in (("Outline", -5, 41, 5, "Ink/0.75"), ("Inline", 8, 28, 3, "Ink/0.5")):
        SubElement(SubElement(ring, "Object", name=name), "KitBox", fill=f"{inset}", radius=f"{radius}",
                   hollow="true", rim=f"{rim}", color=shade)
    # A target at the screen's edge gets a ring that draws in on that side, rather than one cut by the edge.
    SubElement(ring, "TutorialRing")
    SubElement(ring, "TweenScale", id="Pulse", enabled="false", style="PingPong", duration="0.6",
               easing="InOutSine", to="1.06", **{"from": "1"})
    if small:
        # The ring, and the arrow with it, move with what they point at on a small window.
        small_width, small_height, small_x, small_y = small
        SubElement(target, "KitSmallWindow", size=f"{small_width},{small_height}")
        SubElement(ring, "KitSmallWindow", position=f"{small_x},{small_y},0",
                   size=f"{small_width + 24},{small_height + 24}")
    if direction == "-":
        return
    rotation, across, up = ARROWS[direction]
    x = arrow_x + across * (width // 2 + 100)
    y = arrow_y + up * (height // 2 + 100)
    arrow = SubElement(target, "Object", name="Arrow", position=f"{x},{y}")
    if across:
        # One beside a target at the end of a row points from its other side, where it has room: half its width
        # across and its bob.
        SubElement(arrow, "TutorialArrow", reach=f"{ARROW_SIZE[1] // 2 + BOB}")
    if small:
        SubElement(arrow, "KitSmallWindow",
                   position=f"{arrow_x + small_x - ring_x + across * (small_width // 2 + 100)},"
                            f"{arrow_y + small_y - ring_y + up * (small_height // 2 + 100)},0")
    bob = SubElement(arrow, "Object", name="Bob")
    SubElement(bob, "TweenPosition", style="PingPong", duration="0.45", easing="InOutSine",
               to=f"{across * 0},{up * 0}", **{"from": f"{across * BOB},{up * BOB}"})
    SubElement(SubElement(bob, "Object", name="Sprite", rotation=f"0,0,{rotation}"), "KitSprite",
               size=f"{ARROW_SIZE[0]},{ARROW_SIZE[1]}", sprite="Hints/HintArrow")


def place_of(row: Row) -> tuple[str, str | None]:
    """The place of the text box, and after a / the place on a small window, where what it speaks of is laid out
    otherwise (none without). Where the two take boxes of different sizes, the box takes the small place's size
    there."""
    with row.blamed("place"):
        written, _, small = row["place"].partition("/")
        for place in filter(None, (written, small)):
            if place not in PLACES:
                raise row.error(f"place: '{place}' is unknown; known are {', '.join(PLACES)}")
        return written, small or None


def box_layout(width: int, height: int, has_guide: bool, fills: bool = False) -> dict[str, tuple[int, int]]:
    """Where the parts of a text box of that size stand from its middle, and their sizes: the guide's frame, its bust
    and the text. A slim box has its guide's bust and its text in its middle; a narrow one's text, with no guide,
    fills it."""
    if fills:
        return {"text": (0, 0), "text_size": (width - 48, height - 36)}
    slim = height < SLIM_HEIGHT
    guide_size, guide_y = (height - 24, 0) if slim else (230, 20)
    text_left = -width // 2 + 40
    layout = {}
    if has_guide:
        layout["guide"] = (-width // 2 + 35 + guide_size // 2, guide_y)
        layout["guide_size"] = (guide_size, guide_size)
        layout["bust_size"] = (guide_size - 10, guide_size - 10)
        text_left = -width // 2 + guide_size + 60
    text_width = width // 2 - 40 - text_left
    text_y, text_height = (0, height - 24) if slim else (30, height - 110)
    layout["text"] = (text_left + text_width // 2, text_y)
    layout["text_size"] = (text_width, text_height)
    return layout


def text_box(root: Element, row: Row, ends: str, steps: int, has_guide: bool) -> None:
    """The card with the guide's bust and the text, and under it what moves on to the next text."""
    place, small = place_of(row)
    width, height = BOX_SIZES.get(place, BOX_SIZE)
    small_width, small_height = BOX_SIZES.get(small, BOX_SIZE) if small else (width, height)
    for box_height in {height, small_height}:
        if box_height < SLIM_HEIGHT and (ends != "event" or steps > 1):
            raise row.error(f"place: the box at '{small if box_height != height else place}' has no room for a button")
    if steps > 1 and (small_width, small_height) != (width, height):
        raise row.error(f"place: '{place}' and '{small}' take boxes of different sizes, for a step with more texts")
    for spot in filter(None, (place, small)):
        if spot in NARROW_PLACES and (ends != "event" or steps > 1):
            raise row.error(f"place: the box at '{spot}' has no room for a button")
    across = PLACES_ACROSS.get(place, 0)
    box = SubElement(root, "Object", name="Box", position=f"{across},{PLACES[place]}")
    small_y = SMALL_WINDOW_PLACES.get(small, PLACES[small]) if small else SMALL_WINDOW_PLACES.get(place)
    small_across = PLACES_ACROSS.get(small, 0) if small else across
    if small_y is not None or small_across != across:
        SubElement(box, "KitSmallWindow", position=f"{small_across},{PLACES[place] if small_y is None else small_y},0")
    SubElement(box, "TweenScale", id="PopIn", enabled="false", duration="0.3", easing="OutBack", to="1",
               **{"from": "0.6"})
    narrow, small_narrow = place in NARROW_PLACES, (small or place) in NARROW_PLACES
    layout = box_layout(width, height, has_guide and not narrow, narrow)
    small_layout = box_layout(small_width, small_height, has_guide and not small_narrow, small_narrow)

    def otherwise(thing: Element, position: str | None = None, size: str | None = None) -> None:
        """Where the small window's box is of another size, its place and size of a part of it there."""
        moved = {key: "{},{}".format(*small_layout[spot]) + (",0" if key == "position" else "")
                 for key, spot in (("position", position), ("size", size))
                 if spot and small_layout[spot] != layout[spot]}
        if moved:
            SubElement(thing, "KitSmallWindow", **moved)

    card = SubElement(box, "Use", template="Common/Card", size=f"{width},{height}")
    if (small_width, small_height) != (width, height):
        SubElement(card, "KitSmallWindow", size=f"{small_width},{small_height}")
    if "guide" in layout:
        guide = SubElement(box, "Object", name="Guide", position="{},{}".format(*layout["guide"]))
        SubElement(guide, "KitBox", size=f"{layout['guide_size'][0]}", radius="44", gradient="SkyLight,Sky", rim="6",
                   rim_color="White")
        bust = SubElement(guide, "Object", name="Bust")
        SubElement(bust, "KitTexture", size=f"{layout['bust_size'][0]}", fit="Contain", texture=GUIDE)
        if "guide" in small_layout:
            otherwise(guide, "guide", "guide_size")
            otherwise(bust, size="bust_size")
        else:
            # A narrow box on a small window has no room for it.
            SubElement(guide, "KitSmallWindow", scale="0,0,0")
    text = SubElement(box, "Object", name="Text", position="{},{}".format(*layout["text"]))
    SubElement(text, "KitLabel", size="{},{}".format(*layout["text_size"]), style="Body", lines="5", align="Left")
    otherwise(text, "text", "text_size")
    for step in range(steps):
        display = SubElement(box, "Object", name=f"Step{step:02}", active="true" if step == 0 else "false")
        if ends == "tap":
            caption = SubElement(display, "Object", name="TapToContinue", position=f"0,{-height // 2 + 40}")
            if small_height != height:
                SubElement(caption, "KitSmallWindow", position=f"0,{-small_height // 2 + 40},0")
            SubElement(caption, "KitLabel", size="600,50", style="Caption", color="Muted", key="LABEL_TAP_TO_CONTINUE")
            SubElement(caption, "TweenAlpha", style="PingPong", duration="0.8", to="0.4", **{"from": "1"})
        elif ends == "step" or step < steps - 1:
            SubElement(display, "Use", template="Common/Button", name="Continue", position=f"{width // 2 - 190},"
                       f"{-height // 2}", size="320,96", key="LABEL_TUTORIAL_CONTINUE", click="on_text_step_click")


def splash(root: Element) -> None:
    """The brand's title over the city while the game gets ready."""
    cover = SubElement(root, "Object", name="Splash")
    SubElement(cover, "KitTexture", fill="0", texture="Assets/Art/Textures/Title/T_LoadingBackdrop", fit="Cover")
    SubElement(SubElement(cover, "Object", name="Title"), "KitTexture", anchor="Top", offset="0,-220",
               size="900,540", texture="Assets/Art/Textures/Title/T_Title")
    # The line stands on the island's foot, above the clouds at the bottom, and its outline keeps it readable on the
    # pale sky around it.
    tagline = SubElement(cover, "Object", name="Tagline", position="0,-430")
    SubElement(tagline, "KitLabel", size="900,140", style="Heading", color="White", outline="4", effect_color="Ink",
               lines="2")
    SubElement(tagline, "TweenAlpha", duration="0.6", to="1", **{"from": "0"})


def scene(root: Element, script: Element) -> None:
    """The city under the sky, behind the whole step: for the steps of a first start that come before any screen of
    the game, or between two of them, where nothing else would stand behind."""
    cover = Element("Object", name="Scene")
    SubElement(cover, "KitTexture", fill="0", texture="Assets/Art/Textures/Title/T_LoadingBackdrop", fit="Cover")
    SubElement(cover, "KitCollider")
    first = next(index for index, child in enumerate(root) if child.tag == "Object")
    root.insert(first, cover)


def video(root: Element, script: Element) -> None:
    """A framed screen above the text box, on which a clip plays."""
    frame = SubElement(root, "Object", name="Video", position="0,220")
    SubElement(frame, "Use", template="Common/Card", size="960,560", color="Ink")
    picture = SubElement(frame, "Object", name="Picture")
    SubElement(picture, "KitTexture", size="920,518", fit="Cover")
    SubElement(picture, "VideoPlayer", size="1080,608")
    script.set("m_video_player", "Video/Picture")


def looping_video(root: Element, script: Element) -> None:
    """The framed screen of `video`, whose clip starts again at its end for as long as the step shows."""
    video(root, script)
    root.find("Object[@name='Video']/Object[@name='Picture']/VideoPlayer").set("loops", "true")


def portrait(root: Element, script: Element) -> None:
    """A large round picture above the text box, for the player's avatar or a festival's host."""
    frame = SubElement(root, "Object", name="Portrait", position="0,400")
    SubElement(frame, "KitBox", size="420", radius="60", gradient="GoldLight,Gold", rim="10", rim_color="White",
               drop="8", drop_blur="14", drop_color="Ink/0.2")
    icon = SubElement(frame, "Object", name="Icon")
    SubElement(icon, "KitTexture", size="380", fit="Contain")
    SubElement(icon, "WidgetIcon", m_texture=".", m_width="380", m_height="380")


def rank(root: Element, script: Element) -> None:
    badge = SubElement(root, "Object", name="Rank", position="150,240")
    SubElement(badge, "KitBox", size="150", radius="75", gradient="SkyLight,Sky", rim="6", rim_color="White")
    SubElement(SubElement(badge, "Object", name="Label"), "KitLabel", fill="10", style="Title", color="White",
               lines="1")


# The small texts of an advisor's card, each with its size as written and the one that it is drawn at on a small
# window, where texts grow; and the badges, with where they stand on a small window, on the card's top edge and reaching
# out over its sides, so that the larger ones keep apart.
CARD_TEXTS = {"Rarity": 26, "Unlocked/Progress/Label": 26}
CARD_BADGES = {"Level": "-12,-8", "New": "12,-8", "Maxed": "8,-76", "CanUpgrade": "8,-76"}


def readable_card(card: Element, scale: float) -> None:
    """The small texts of an advisor's card drawn at `scale` beside a step's text, written as much larger as the card is
    drawn smaller, so that they read as large as a text of the smallest size on the window that the game is written
    for; on a small window, where the card keeps its full size and texts grow, they keep their size as written. The
    badges, larger, stand as on a small window."""
    for path, size in CARD_TEXTS.items():
        change = SubElement(card, "Change", path=path)
        SubElement(change, "KitLabel", font_size=str(math.ceil(size / scale)))
        SubElement(change, "KitSmallWindow", font_size=str(size))
    for path, offset in CARD_BADGES.items():
        SubElement(SubElement(card, "Change", path=path), "KitBox", offset=offset)
        change = SubElement(card, "Change", path=f"{path}/Label")
        SubElement(change, "KitLabel", font_size=str(math.ceil(26 / scale)))
        SubElement(change, "KitSmallWindow", font_size="28")


def advisor(root: Element, script: Element) -> None:
    """The advisor who comes with the first business, on a card beside the text box."""
    card = SubElement(root, "Object", name="Advisor", position="-300,-120", scale="0.8")
    # On a small window the card keeps its full size, so that its grown letters are not drawn smaller again, and
    # keeps its top where it was.
    SubElement(card, "KitSmallWindow", position="-300,-164,0", scale="1,1,1")
    # There its name may take two lines of those letters.
    use = SubElement(card, "Use", template="Assets/Prefabs/UI/Widgets/Advisors/WidgetAdvisorCardLongName",
                     size="300,440")
    readable_card(use, 0.8)


def reward(root: Element, script: Element) -> None:
    """Where a prize is shown above the text box: its currency's icon and amount, and whence it flies off."""
    spot = SubElement(root, "Object", name="Reward", position="0,320")
    SubElement(spot, "KitBox", size="420", radius="60", gradient="GoldLight,Gold", rim="10", rim_color="White",
               drop="8", drop_blur="14", drop_color="Ink/0.2")
    icon = SubElement(spot, "Object", name="Icon", position="0,40")
    SubElement(icon, "KitSprite", size="240,240", fit="Contain")
    SubElement(icon, "WidgetIcon", m_sprite=".", m_width="240", m_height="240")
    SubElement(SubElement(spot, "Object", name="Amount", position="0,-140"), "KitLabel", size="380,90", style="Title",
               color="Ink", lines="1")
    script.set("m_icon_currency", "Reward/Icon")
    script.set("m_label_currency", "Reward/Amount")
    script.set("m_flyoff_origin", "Reward")


def outro(root: Element, script: Element) -> None:
    """A send-off that the step plays before it closes: the card jumps and shrinks away."""
    SubElement(root, "Animation", clips="Tutorials/EventsOutro")
    script.set("m_animation", ".")
    script.set("m_animation_clip_outro", "Tutorials/EventsOutro")
    confetti = SubElement(root, "Object", name="Confetti", position="0,320")
    SubElement(confetti, "KitLabel", size="900,220", font_size="150", text="🎪 🎉 🎡", markup="false")


def how_to_play(root: Element, script: Element) -> None:
    """A card above the text box with the rules of the festival, which the script fills in."""
    card = SubElement(root, "Object", name="HowToPlay", position="0,360")
    SubElement(card, "Use", template="Common/Card", size="900,380")
    SubElement(SubElement(card, "Object", name="Icon", position="0,110"), "KitLabel", size="300,130", font_size="100",
               text="🎪 🏆", markup="false")
    SubElement(SubElement(card, "Object", name="Label", position="0,-60"), "KitLabel", size="820,200", style="Body",
               lines="4")
    script.set("m_label_how_to_play", "HowToPlay/Label")


def boost_offer(root: Element, script: Element) -> None:
    """The button that starts the boost, free or for a video, over the screen's own boost button, which it stands in
    for: it leaves what the screen says of the boost between it and the text box in sight."""
    offer = SubElement(root, "Object", name="Offer", position="0,-440")
    # A small window has the screen's card lower, under its taller top bar.
    SubElement(offer, "KitSmallWindow", position="0,-480,0")
    free = SubElement(offer, "Object", name="Free")
    SubElement(free, "Use", template="Common/Button", name="Boost", size="560,120",
               key="LABEL_TUTORIAL_BOOST_FREE", click="on_profit_boost_click")
    watch = SubElement(offer, "Object", name="Watch", active="false")
    SubElement(watch, "Use", template="Common/Button", name="Boost", size="560,120",
               key="LABEL_TUTORIAL_BOOST_WATCH", click="on_profit_boost_click")
    script.set("m_display_free", "Offer/Free")
    script.set("m_display_watch", "Offer/Watch")


def rare_boost(root: Element, script: Element) -> None:
    """Under the text box, the rare advisor's card beside what the business it boosts made before and makes now: close
    under the box, beside and below its button, so that they take as little of the map below as they can."""
    card = SubElement(root, "Object", name="Advisor", position="-280,210", scale="0.7")
    # As in the first lesson of advisors: full size on a small window, with its top where it was.
    SubElement(card, "KitSmallWindow", position="-280,144,0", scale="1,1,1")
    # There its name may take two lines of those letters.
    use = SubElement(card, "Use", template="Assets/Prefabs/UI/Widgets/Advisors/WidgetAdvisorCardLongName",
                     size="300,440")
    readable_card(use, 0.7)
    output = SubElement(root, "Object", name="Output", position="150,170")
    SubElement(output, "Use", template="Common/Card", size="520,300")
    for name, y, color in (("Before", 80, "Muted"), ("After", -80, "Go")):
        row = SubElement(output, "Object", name=name, position=f"0,{y}")
        for icon, x in (("Business", -190), ("Output", -70)):
            spot = SubElement(row, "Object", name=icon, position=f"{x},0")
            SubElement(spot, "KitSprite", size="80,80", fit="Contain")
            SubElement(spot, "WidgetIcon", m_sprite=".", m_width="80", m_height="80")
        SubElement(SubElement(row, "Object", name="Amount", position="110,0"), "KitLabel", size="260,80",
                   style="Title", color=color, lines="1")
    SubElement(SubElement(output, "Object", name="Arrow"), "KitLabel", size="120,60", font_size="44", text="⬇",
               markup="false")
    script.set("m_widget_advisor", "Advisor")
    script.set("m_icons_business", "Output/Before/Business, Output/After/Business")
    script.set("m_icons_currency_output", "Output/Before/Output, Output/After/Output")
    script.set("m_label_currency_output_before", "Output/Before/Amount")
    script.set("m_label_currency_output_after", "Output/After/Amount")


PARTS = {"splash": lambda root, script: None, "scene": scene, "video": video, "looping_video": looping_video, "portrait": portrait,
         "rank": rank, "advisor": advisor, "reward": reward, "outro": outro, "how_to_play": how_to_play,
         "boost_offer": boost_offer, "rare_boost": rare_boost}
