"""The reminders that the game can leave with the phone, and the list that the notifications manager holds."""
from xml.etree.ElementTree import Element

from generate.data import xml_text
from generate.pipeline.sources import Outputs, Sources
from generate.table import read_table
from generate.text import Text, key_of, text_of, text_table

# Saved by value, as the game's world enumeration numbers them.
WORLD_TYPES = {"Main": 130100000} | {f"F{n:02}": 60000000 + n for n in range(12)}

TEXTS = [
    Text("NOTIFICATION_TITLE", "Vorsk Zuvo", "Vorsk Zuvo"),
    Text("NOTIFICATION_PLAYER_LAPSED_NO_INCOME", "Your businesses miss you. Come back and get them going again!",
         "Deine Geschäfte vermissen dich. Komm zurück und bring sie wieder in Schwung!"),
]


def generate(sources: Sources) -> Outputs:
    paths = []
    texts = list(TEXTS)
    # "festivals" is every world that the calendar runs.
    festivals = sorted(row["id"] for row in read_table(sources, "tables/festivals/worlds.table"))
    for row in read_table(sources, "tables/notifications.table"):
        key = f"NOTIFICATION_{key_of(row['id'])}"
        texts.append(text_of(key, row, "text"))
        worlds = festivals if row["worlds"] == "festivals" else row["worlds"].split()
        for world in worlds:
            if world not in WORLD_TYPES:
                raise row.error(f"worlds: '{world}' is unknown")
            set_type = WORLD_TYPES[world]
            fields = {"m_set_type": str(set_type), "m_priority": row["priority"], "m_delay": row["delay"],
                      "m_ticker_localize_key": key}
            if row.get("type"):
                fields["m_notification_type"] = row["type"]
            name = f"{world}_{row['id']}"
            paths.append(f"Notifications/{name}")
            yield f"data/Notifications/{name}.xml", xml_text(Element(row["kind"], fields))
    manager = Element("LocalNotificationsManager", m_notifications=", ".join(paths),
                      m_set_type_enum_name="WorldType", m_notification_type_enum_name="NotificationType")
    yield "data/LocalNotificationsManager.xml", xml_text(manager)
    yield "text/Notifications.csv", text_table(texts)
