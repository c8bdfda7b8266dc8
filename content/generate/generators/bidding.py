"""The bidding game: its settings, the pitches and their banter, the day's prize sets and the consolations."""
from collections.abc import Iterator
from xml.etree.ElementTree import Element, SubElement

from generate.data import add, xml_text
from generate.pipeline.sources import Outputs, Sources
from generate.table import Row, read_table
from generate.text import Text, text_of, text_table

_TABLES = "tables/bidding/"
_SECTORS = ("Entertainment", "Homegoods", "Hospitality", "Tech", "Travel")
_SPEAKERS = ("Entrepreneur", *_SECTORS)
_POSES = ("Idle", "Talk", "Happy", "Think", "Shocked", "Reject", "Wave")
_SIDES = ("Bottom", "Left", "Right")
_MAX_PHRASES = 10
_MAX_PRIZES = 4
_DIFFICULTY_LABELS = {
    "SuperEasy": ("Super easy", "Superleicht"),
    "VeryEasy": ("Very easy", "Sehr leicht"),
    "Easy": ("Easy", "Leicht"),
    "Hard": ("Hard", "Schwer"),
    "VeryHard": ("Very hard", "Sehr schwer"),
    "SuperHard": ("Super hard", "Superschwer"),
}


def generate(sources: Sources) -> Outputs:
    texts: list[Text] = []
    yield "data/BiddingMinigameSettings.xml", xml_text(_settings(sources))
    yield "data/Managers/BiddingMinigame/Pitches/BiddingPitchManager_Main_Default.xml", xml_text(
        _pitches(sources, texts)
    )
    yield "data/Managers/BiddingMinigame/Rewards/BiddingRewardSetManager_Main_Default.xml", xml_text(_prizes(sources))
    yield (
        "data/Managers/BiddingMinigame/ConsolationRewards/BiddingConsolationRewardManager_Main_Default.xml",
        xml_text(_consolations(sources)),
    )
    texts.extend(Text(f"LABEL_{kind.upper()}", *labels) for kind, labels in _DIFFICULTY_LABELS.items())
    yield "text/Bidding.csv", text_table(texts)


def _settings(sources: Sources) -> Element:
    [row] = read_table(sources, _TABLES + "settings.table")
    investors = {entry.lookup("sector", {name: name for name in _SECTORS}): entry["vorsk"]
                 for entry in read_table(sources, _TABLES + "investors.table")}
    if sorted(investors) != sorted(_SECTORS) or len(set(investors.values())) != len(_SECTORS):
        raise row.error("every sector needs an investor of its own")
    levels = read_table(sources, _TABLES + "difficulties.table")
    kinds = [level["id"] for level in levels]
    nodes = read_table(sources, _TABLES + "nodes.table")
    allowed = []
    for node in nodes:
        names = node["allowed"].split()
        if not names or any(name not in kinds for name in names):
            raise node.error(f"allowed levels must be some of {' '.join(kinds)}")
        allowed.append("|".join(names))
    settings = Element("BiddingMinigameSettings", {
        "m_bidding_seconds": row["bidding_seconds"],
        "m_bid_fill_coefficient": row["fill"],
        "m_ftue_pitch_cooldowns": ",".join(row["cooldowns"].split()),
        "m_pitch_cooldown": row["cooldown"],
        "m_ftue_pitch": row["first_pitch"],
        "m_ftue_minigame_quest_requirement": "3,1",
        "m_node_difficulties": ",".join(allowed),
        **{f"m_default_vorsk_{sector.lower()}": vorsk for sector, vorsk in investors.items()},
    })
    modifiers = add(settings, "m_difficulty_modifiers")
    for level in levels:
        add(modifiers, "Level", unique_id=f"Difficulty{level['id']}", difficulty=level["id"],
            default_weight=level.parse("weight", int), tap_speed_modifier=level.parse("modifier", float))
    return settings


def _pitches(sources: Sources, texts: list[Text]) -> Element:
    lines: dict[str, list[Row]] = {}
    for line in read_table(sources, _TABLES + "banter.table"):
        lines.setdefault(line["pitch"], []).append(line)
    manager = Element("BiddingPitchManager")
    definitions = add(manager, "m_definitions")
    for pitch in read_table(sources, _TABLES + "pitches.table"):
        pitch_id = f"PRODUCT_{pitch['id']}"
        sector = pitch.lookup("sector", {name: name for name in _SECTORS})
        banter = lines.pop(pitch["id"], [])
        if not 0 < len(banter) <= _MAX_PHRASES:
            raise pitch.error(f"a pitch needs 1 to {_MAX_PHRASES} lines of banter")
        texts.append(text_of(f"DISPLAY_NAME_{pitch_id}", pitch, "name"))
        row = add(definitions, "Pitch", unique_id=pitch_id, pitch_id=pitch_id, sector=sector)
        phrases = add(row, "m_phrases")
        for index, line in enumerate(banter):
            key = f"PHRASE_PITCH_{pitch_id}_{index:02}"
            texts.append(text_of(key, line, "text"))
            speaker = line.lookup("speaker", {name: name for name in _SPEAKERS})
            add(phrases, "Phrase", key=key, character=speaker, pose=line.lookup("pose", {p: p for p in _POSES}),
                position=line.lookup("side", {s: s for s in _SIDES}))
            if line.get("out"):
                if speaker in ("Entrepreneur", sector):
                    raise line.error("only another sector's investor can leave a pitch")
                row.set(f"m_out_phrase_{speaker.lower()}", str(index))
        speakers = {line["speaker"] for line in banter}
        if all(other in speakers for other in _SECTORS if other != sector):
            raise pitch.error("leave at least one other sector without a line")
    if lines:
        raise ValueError(f"{_TABLES}banter.table: lines for unknown pitches {', '.join(sorted(lines))}")
    return manager


def _prizes(sources: Sources) -> Element:
    groups: dict[int, list[Row]] = {}
    for row in read_table(sources, _TABLES + "prizes.table"):
        groups.setdefault(row.parse("rank", int), []).append(row)
    if sorted(groups) != list(range(1, len(groups) + 1)):
        raise ValueError(f"{_TABLES}prizes.table: ranks must run from 1 without a gap")
    manager = Element("BiddingRewardSetManager")
    definitions = add(manager, "m_definitions")
    for rank, rows in sorted(groups.items()):
        if len(rows) < 2:
            raise rows[0].error("each rank needs at least two prize sets")
        group = add(add(definitions, "Group", rank=rank), "m_definitions")
        for row in rows:
            prizes = list(_prize_list(row))
            reward_set = add(group, "Set", unique_id=f"BiddingRewardSet{rank:02}_{row['set']}",
                             reward_id=row["set"], rank=rank)
            rewards = add(reward_set, "m_rewards")
            for kind, amount in prizes:
                SubElement(rewards, "Reward", RewardType=kind, RewardAmount=str(amount))
    return manager


def _prize_list(row: Row) -> Iterator[tuple[str, int]]:
    prizes = row["prizes"].split()
    if not 0 < len(prizes) <= _MAX_PRIZES:
        raise row.error(f"a set holds 1 to {_MAX_PRIZES} prizes")
    for prize in prizes:
        kind, _, amount = prize.partition(":")
        if not kind or not amount.isdigit() or int(amount) <= 0:
            raise row.error(f"'{prize}' is no prize: write KIND:AMOUNT with an amount above 0")
        yield kind, int(amount)


def _consolations(sources: Sources) -> Element:
    rows = read_table(sources, _TABLES + "consolation.table")
    if [row.parse("rank", int) for row in rows] != list(range(1, len(rows) + 1)):
        raise ValueError(f"{_TABLES}consolation.table: ranks must run from 1 without a gap")
    manager = Element("BiddingConsolationRewardManager")
    definitions = add(manager, "m_definitions")
    for row in rows:
        add(definitions, "Consolation", unique_id=f"BiddingConsolation{row['rank']}", rank=row["rank"],
            currency_advisor_amount=row.parse("amount", int))
    return manager
