"""Runs one NAME.play or NAME_test.py in an emptied folder: run.py FILE FOLDER. See docs/scripts.md."""

import dataclasses
import datetime
import os
import re
import runpy
import shlex
import shutil
import sys
from pathlib import Path

import driver


@dataclasses.dataclass
class Run:
    program: str
    options: list
    allowed_errors: list = dataclasses.field(default_factory=list)
    expected_logs: list = dataclasses.field(default_factory=list)
    commands: list = dataclasses.field(default_factory=list)


def lines_of(file):
    for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#! include "):
            yield from lines_of(file.parent / line.split(maxsplit=2)[2])
        else:
            yield f"{file}:{number}", line.strip()


def runs_of(file):
    runs = [Run("vorskzuvo", [])]
    for place, line in lines_of(file):
        run = runs[-1]
        if not line.startswith("#!"):
            if line and not line.startswith("#"):
                run.commands.append((place, line))
            continue
        directive, _, value = line[2:].strip().partition(" ")
        if directive == "program":
            run.program = value
        elif directive == "options":
            run.options += shlex.split(value)
        elif directive == "allow-error":
            run.allowed_errors.append(value)
        elif directive == "expect-log":
            run.expected_logs.append(value)
        elif directive == "restart":
            runs.append(Run(run.program, list(run.options)))
        else:
            sys.exit(f"{place}: unknown directive '{directive}'")
    return runs


def play(run, start):
    options = ["--now", start.strftime("%Y-%m-%dT%H:%M:%SZ"), *run.options]
    with driver.Game(*options, program=run.program, allowed_errors=run.allowed_errors) as game:
        for place, command in run.commands:
            answer = game.ask(command)
            assert (answer != "ok") == command.endswith("#! fails"), f"{place}: {command}: {answer}"
    for pattern in run.expected_logs:
        assert re.search(pattern, game.log, re.MULTILINE), f"{game.log_path} has no match for: {pattern}"


def main():
    file, folder = Path(sys.argv[1]).resolve(), Path(sys.argv[2])
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    os.chdir(folder)

    if file.suffix == ".py":
        sys.argv[1:] = sys.argv[3:]
        runpy.run_path(str(file), run_name="__main__")
        return
    for index, run in enumerate(runs_of(file)):
        play(run, datetime.datetime.fromisoformat(driver.START) + datetime.timedelta(hours=index))


if __name__ == "__main__":
    main()
