"""One module to a generator; the build finds them by itself.

A generator defines `generate(sources) -> Outputs`. One that also defines `subjects(sources) -> list[str]` is
called as `generate(sources, subject)` for each, as jobs that run in parallel and are rerun one by one.
"""
