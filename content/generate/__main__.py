"""python3 -m generate OUTPUT_FOLDER"""

import sys
from pathlib import Path

from generate.pipeline.manifest import Manifest
from generate.pipeline.sources import ContentError


def main(arguments: list[str]) -> int:
    if len(arguments) != 1:
        print(f"usage: {__doc__}", file=sys.stderr)
        return 2
    manifest = Manifest(Path(arguments[0]))
    if manifest.is_current():
        return 0

    # Imported late, so that a build with no change pays for neither the generators nor the process pool.
    from generate.pipeline.runner import update

    try:
        jobs = update(manifest)
    except ContentError as error:
        print(error, file=sys.stderr)
        return 1
    if jobs:
        print("Generated", ", ".join(sorted({job.generator for job in jobs})))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
