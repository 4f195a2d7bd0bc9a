#!/usr/bin/env python3
"""Fails when an #include of the program's sources points against the layer rule.

The rule (README, "Layout"), from the bottom up; a folder may include its own files and
those of the rows it names:

    base/, resources/          nothing else
    storage/                   base (ATA and NVMe commands and pages)
    platform/*.h               base, storage
    config/ report/ inventory/ base, storage, platform interfaces; never one another
    checks/                    the rows above
    app/                       the rows above and checks
    platform/<system>/         base, storage, platform interfaces, report (the console's
                               texts); never config, inventory, checks, app or another
                               system's folder
    programs/<system>/         anything: the only place that names implementations

tests/ and bench/ may include anything and are not read. Run from anywhere; prints each
offending line and exits 1 when there is one.
"""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".cpp"}
PORTABLE_FORMATS = {"base", "storage", "platform", "config", "report", "inventory"}
PLATFORM_IMPLEMENTATION = {"base", "storage", "platform", "report"}

ALLOWED = {
    "base": {"base"},
    "storage": {"base", "storage"},
    "platform": {"base", "storage", "platform"},
    "config": {"base", "storage", "platform", "config"},
    "report": {"base", "storage", "platform", "report"},
    "inventory": {"base", "storage", "platform", "inventory"},
    "checks": PORTABLE_FORMATS | {"checks"},
    "app": PORTABLE_FORMATS | {"checks", "app"},
}


def layer_of(path: str) -> str | None:
    """The layer a repository path belongs to; None for what the rule does not govern."""
    parts = path.split("/")
    top = parts[0]
    if top in ("base", "resources"):
        return "base"
    if top in ("storage", "config", "report", "inventory", "checks", "app"):
        return top
    if top == "platform":
        return "platform" if len(parts) == 2 else "platform/" + parts[1]
    if top == "programs":
        return "programs"
    return None


def allowed_targets(layer: str) -> set[str] | None:
    """The layers `layer` may include; None for no limit."""
    if layer == "programs":
        return None
    if layer.startswith("platform/"):
        return PLATFORM_IMPLEMENTATION | {layer}
    return ALLOWED[layer]


def tracked_sources() -> list[str]:
    listing = subprocess.run(["git", "ls-files"], cwd=ROOT, check=True, capture_output=True,
                             text=True).stdout.splitlines()
    return [p for p in listing if pathlib.PurePosixPath(p).suffix in SOURCE_SUFFIXES]


def resolve(including: str, target: str) -> str:
    """Includes name a path from the repository root; the resource tools include their
    neighbours by file name alone."""
    if "/" not in target:
        return str(pathlib.PurePosixPath(including).parent / target)
    return target


def main() -> int:
    wrong = []
    for path in tracked_sources():
        layer = layer_of(path)
        if layer is None:
            continue
        allowed = allowed_targets(layer)
        if allowed is None:
            continue
        text = (ROOT / path).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target_layer = layer_of(resolve(path, match.group(1)))
            if target_layer is None or target_layer not in allowed:
                wrong.append(f"{path}:{number}: {layer} may not include {match.group(1)}")
    for line in wrong:
        print(line, file=sys.stderr)
    if wrong:
        print(f"{len(wrong)} include(s) against the layer rule (README, \"Layout\")",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
