"""Runs the jobs that are out of date, in parallel."""

import importlib
import os
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass
from pathlib import Path, PurePosixPath
from types import ModuleType

from generate.pipeline.imports import code_of
from generate.pipeline.manifest import Manifest, Record
from generate.pipeline.sources import ContentError, Sources, fingerprint, matches

FOLDERS = ("art", "sound", "data", "views", "text", "materials")


@dataclass(frozen=True)
class Job:
    """One call of a generator: the unit that is rerun, and that runs beside others."""

    generator: str
    subject: str | None

    @property
    def name(self) -> str:
        return self.generator if self.subject is None else f"{self.generator}:{self.subject}"


def update(manifest: Manifest) -> list[Job]:
    """Brings the output folder up to date and returns the jobs that ran."""
    jobs = _find_jobs()
    records = {job.name: manifest.records[job.name] for job in jobs if manifest.is_job_current(job.name)}
    stale = [job for job in jobs if job.name not in records]

    # A job that fails or is interrupted may leave half its files behind; it must not pass as current later.
    manifest.save(records, complete=False)
    if stale:
        with ProcessPoolExecutor(min(len(stale), os.cpu_count() or 1)) as pool:
            results = pool.map(_run, stale, [manifest.folder] * len(stale))
            records |= zip((job.name for job in stale), results)

    try:
        outputs = _claimed_outputs(records)
    except ContentError:
        manifest.save({}, complete=False)  # one job has overwritten another's file
        raise
    _remove_all_but(outputs, manifest.folder)
    manifest.save(records, complete=True)
    return stale


def _module(generator: str) -> ModuleType:
    return importlib.import_module(f"generate.generators.{generator}")


def _find_jobs() -> list[Job]:
    jobs = []
    for generator in (Path(path).stem for path in matches("generators/[!_]*.py")):
        module = _module(generator)
        subjects = module.subjects(Sources()) if hasattr(module, "subjects") else [None]
        jobs += [Job(generator, subject) for subject in subjects]
    return jobs


def _run(job: Job, folder: Path) -> Record:
    sources = Sources()
    arguments = [] if job.subject is None else [job.subject]
    outputs = []
    for output, content in _module(job.generator).generate(sources, *arguments):
        names = PurePosixPath(output).parts
        if len(names) < 2 or names[0] not in FOLDERS or ".." in names:
            raise ContentError(f"{job.name}: {output} lies outside {', '.join(FOLDERS)}")
        _write(folder / output, content.encode() if isinstance(content, str) else content)
        outputs.append("/".join(names))
    inputs = sources.used | code_of(f"generators/{job.generator}.py")
    return {"inputs": {source: fingerprint(source) for source in sorted(inputs)}, "outputs": outputs}


def _write(path: Path, content: bytes) -> None:
    if path.is_file() and path.read_bytes() == content:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(content)


def _claimed_outputs(records: dict[str, Record]) -> set[str]:
    owners: dict[str, str] = {}
    for name, record in records.items():
        for output in record["outputs"]:
            if output in owners:
                raise ContentError(f"{name}: {output} is also written by {owners[output]}")
            owners[output] = name
    return set(owners)


def _remove_all_but(outputs: set[str], folder: Path) -> None:
    for top in FOLDERS:
        # Reverse order visits a folder's files before the folder.
        for path in sorted((folder / top).rglob("*"), reverse=True):
            if not path.is_dir():
                if path.relative_to(folder).as_posix() not in outputs:
                    path.unlink()
            elif not any(path.iterdir()):
                path.rmdir()
