"""The festival worlds as the play tests of their names visit them."""

import re
import sys
from datetime import datetime, timedelta
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# Each world, and how many cities it has.
WORLDS = {"F00": 3, "F01": 3, "F02": 3, "F03": 3, "F05": 3, "F06": 4, "F07": 4, "F08": 2, "F09": 2, "F10": 2,
          "F11": 2}
CALENDAR = driver.BUILD / "generated/data/Managers/Festival/FestivalScheduleManager_Default.xml"
RUN = re.compile(r'm_world_type="(F\d\d)" m_table="\d+" m_date_start_string="([^"]+)"')


def a_day_into_its_next_run(world):
    start = datetime.strptime(driver.START, "%Y-%m-%dT%H:%M:%SZ")
    for name, text in RUN.findall(CALENDAR.read_text(encoding="utf-8")):
        date = datetime.strptime(text.replace("AM", " AM").replace("PM", " PM"), "%m/%d/%Y %I %p")
        if name == world and date > start:
            return (date + timedelta(days=1)).strftime("%Y-%m-%dT%H:%M:%SZ")
    raise AssertionError(f"the calendar never runs {world}")


def visible(text):
    """A text as it reads: a soft hyphen shows only where a line breaks at it."""
    return text.replace("\u00ad", "").replace("\n", " ")
