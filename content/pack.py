"""python3 pack.py OUTPUT_FOLDER CONTENT_ROOT...

Packs the downloadable groups of catalogue.xml. The first root that has a file counts.
"""

import hashlib
import sys
from fnmatch import fnmatchcase
from pathlib import Path
from xml.etree import ElementTree

ASSET_FOLDERS = ("art", "sound", "data", "views", "text")


def sha256(content: bytes) -> str:
    return hashlib.sha256(content).hexdigest()


def asset_files(roots: list[Path]) -> dict[str, Path]:
    files = {}
    for root in reversed(roots):
        for folder in ASSET_FOLDERS:
            files |= {path.relative_to(root).as_posix(): path for path in (root / folder).rglob("*") if path.is_file()}
    return files


def take_files(group: ElementTree.Element, files: dict[str, Path]) -> dict[str, Path]:
    patterns = [pattern.strip() for pattern in group.attrib["files"].split(",")]
    names = sorted(name for name in files if any(fnmatchcase(name, pattern) for pattern in patterns))
    return {name: files.pop(name) for name in names}


def describe(group: str, contents: dict[str, bytes]) -> ElementTree.Element:
    pack = ElementTree.Element("Pack", group=group)
    for name, content in contents.items():
        ElementTree.SubElement(pack, "File", name=name, size=str(len(content)), sha256=sha256(content))
    pack.set("version", sha256(ElementTree.tostring(pack))[:16])
    return pack


def build(catalogue: ElementTree.Element, roots: list[Path]) -> dict[str, bytes]:
    """The files that a content server offers, by name."""
    downloads = [group for group in catalogue if group.get("download") == "true"]
    files = asset_files(roots) if downloads else {}
    outputs = {}
    packs = ElementTree.Element("Packs")
    for group in catalogue:
        taken = take_files(group, files)
        if group in downloads and taken:
            contents = {name: path.read_bytes() for name, path in taken.items()}
            pack = describe(group.attrib["id"], contents)
            packs.append(pack)
            outputs[f"{pack.get('group')}_assets_all_{pack.get('version')}.bundle"] = b"".join(contents.values())

    ElementTree.indent(packs)
    listing = ElementTree.tostring(packs) + b"\n"
    name = f"catalog_{catalogue.attrib['version']}"
    return outputs | {f"{name}.xml": listing, f"{name}.hash": sha256(listing).encode()}


def write(outputs: dict[str, bytes], folder: Path) -> None:
    folder.mkdir(parents=True, exist_ok=True)
    for path in [*folder.glob("*.bundle"), *folder.glob("catalog_*")]:
        if path.name not in outputs:
            path.unlink()
    for name, content in outputs.items():
        path = folder / name
        if not path.is_file() or path.read_bytes() != content:
            path.write_bytes(content)


def main(arguments: list[str]) -> int:
    roots = [Path(root) for root in arguments[1:]]
    source = next((root / "catalogue.xml" for root in roots if (root / "catalogue.xml").is_file()), None)
    if source is None:
        print(f"usage: {__doc__}", file=sys.stderr)
        return 2
    try:
        outputs = build(ElementTree.parse(source).getroot(), roots)
    except ElementTree.ParseError as error:
        print(f"{source}: {error}", file=sys.stderr)
        return 1
    except KeyError as attribute:
        print(f"{source}: an element lacks the attribute {attribute}", file=sys.stderr)
        return 1
    write(outputs, Path(arguments[0]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
