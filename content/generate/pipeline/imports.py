"""Which of the package's modules a module's behaviour rests on."""

import ast
from functools import cache

from generate.pipeline.sources import ROOT


def _file_of(module: str) -> str | None:
    package, *names = module.split(".")
    if package != ROOT.name or not names:
        return None
    stem = "/".join(names)
    return next((path for path in (f"{stem}.py", f"{stem}/__init__.py") if (ROOT / path).is_file()), None)


@cache
def _imported_by(path: str) -> frozenset[str]:
    modules: list[str] = []
    for node in ast.walk(ast.parse((ROOT / path).read_bytes())):
        if isinstance(node, ast.Import):
            modules += [alias.name for alias in node.names]
        elif isinstance(node, ast.ImportFrom):
            parents = [ROOT.name, *path.split("/")][: -node.level] if node.level else []
            base = ".".join(parents + ([node.module] if node.module else []))
            modules += [base, *(f"{base}.{alias.name}" for alias in node.names)]
    return frozenset(filter(None, map(_file_of, modules)))


def code_of(path: str) -> set[str]:
    """The file and every file of the package that it imports, however indirectly."""
    found, waiting = set(), [path]
    while waiting:
        if (current := waiting.pop()) not in found:
            found.add(current)
            waiting += _imported_by(current)
    return found
