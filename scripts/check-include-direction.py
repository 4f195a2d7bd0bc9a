#!/usr/bin/env python3
"""Fails when an #include of the program's sources points against the layer rule.

The rule (README, "Layout"), from the bottom up; a folder may include its own files and
those of the rows it names:

    base/, resources/          nothing else
    storage/                   base (ATA and NVMe commands and pages)
    platform/*.h               base, storage
    config/ report/ inventory/ base, storage, platform interfaces; never one another
    summary/                   base only (the fleet summary; a sibling of the three above)
    checks/                    the rows above
    app/                       the rows above and checks
    platform/<system>/         base, storage, platform interfaces, report (the console's
                               texts); never config, inventory, checks, app or another
                               system's folder
    programs/<system>/         anything: the only place that names implementations

platform/linux/ is split by what a file touches, and its subfolders are layers of their
own, from the bottom up; of platform/linux/ each may include its own folder and those
named (outside it, the platform/<system>/ row holds, narrowed for parsing/):

    parsing/   bytes in, values out    only base, platform/*.h, storage/ and parsing/
    readers/   files below a root      parsing/
    devices/   ioctls, statvfs         parsing/, readers/
    services/  the services, outside   parsing/, readers/, devices/
               libraries and programs
    platform/linux/*.h                 parsing/ only; every subfolder may include it

A parsing/ file must not reach the file system or the kernel. That is checked by what it
includes and names: no header of file, process or device access (LINUX_ACCESS_HEADERS:
<fstream>, <cstdio>, <fcntl.h>, <unistd.h>, <sys/...>, <dirent.h>, <dlfcn.h> ...) and no
std::filesystem operation (std::filesystem::path as a value is allowed). This is a tripwire,
not a proof: a system call declared by hand, one reached through another header, or a
library that reads files behind its own interface passes unseen; review catches those.

Two more rules keep names telling: no two headers of the product share a file name (in
different folders they would read as one), and platform/ itself holds interfaces only, no
.cpp (the implementations live in its subfolders).

tests/ and bench/ may include anything and are not read. Run from anywhere (--root names
another git tree, which the script's own test uses); prints each offending line and exits
1 when there is one.
"""

import argparse
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".cpp"}
PORTABLE_FORMATS = {"base", "storage", "platform", "config", "report", "inventory", "summary"}
PLATFORM_IMPLEMENTATION = {"base", "storage", "platform", "report"}

ALLOWED = {
    "base": {"base"},
    "storage": {"base", "storage"},
    "platform": {"base", "storage", "platform"},
    "config": {"base", "storage", "platform", "config"},
    "report": {"base", "storage", "platform", "report"},
    "inventory": {"base", "storage", "platform", "inventory"},
    "summary": {"base", "summary"},
    "checks": PORTABLE_FORMATS | {"checks"},
    "app": PORTABLE_FORMATS | {"checks", "app"},
}


def layer_of(path: str) -> str | None:
    """The layer a repository path belongs to; None for what the rule does not govern."""
    parts = path.split("/")
    top = parts[0]
    if top in ("base", "resources"):
        return "base"
    if top in ("storage", "config", "report", "inventory", "summary", "checks", "app"):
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


LINUX = "platform/linux/"
LINUX_ORDER = ["parsing", "readers", "devices", "services"]
# Outside platform/linux/, parsing/ may include these top folders only.
PARSING_OUTSIDE = {"base", "resources", "platform", "storage"}
ANGLE_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>')
LINUX_ACCESS_HEADERS = re.compile(
    r"^(fstream|cstdio|stdio\.h|fcntl\.h|unistd\.h|dirent\.h|dlfcn\.h|spawn\.h|poll\.h|"
    r"signal\.h|csignal|sys/.*|linux/.*|scsi/.*)$")
FILESYSTEM_OPERATION = re.compile(r"std::filesystem::(?!path\b)\w+")

def linux_part(path: str) -> str | None:
    """The platform/linux/ subfolder of a path, "" for the folder's own top-level files,
    None outside platform/linux/."""
    if not path.startswith(LINUX):
        return None
    rest = path[len(LINUX):].split("/")
    return "" if len(rest) == 1 else rest[0]


def linux_include_fault(path: str, target: str) -> str | None:
    """Why `path`, in platform/linux/, may not include the repository file `target`."""
    part = linux_part(path)
    target_part = linux_part(target)
    if part not in LINUX_ORDER and part != "":
        return f"{LINUX}{part}/ is none of the subfolders {', '.join(LINUX_ORDER)}"
    if target_part is None:
        if part == "parsing" and target.split("/")[0] not in PARSING_OUTSIDE:
            return "parsing/ includes only base/, storage/, platform/*.h and parsing/"
        return None
    if target_part == "":
        return None if part == "" or target.endswith(".h") else "includes a source file"
    if target_part not in LINUX_ORDER:
        return f"{LINUX}{target_part}/ is none of the subfolders"
    if part == "":
        if target_part != "parsing":
            return "platform/linux/*.h includes only parsing/"
        return None
    if LINUX_ORDER.index(target_part) > LINUX_ORDER.index(part):
        return f"{part}/ may not include {target_part}/ (order: {' < '.join(LINUX_ORDER)})"
    return None


def parsing_access(text: str) -> list[tuple[int, str]]:
    """The lines of a parsing/ file that reach for the file system or the kernel."""
    found = []
    for number, line in enumerate(text.splitlines(), start=1):
        header = ANGLE_INCLUDE.match(line)
        if header and LINUX_ACCESS_HEADERS.match(header.group(1)):
            found.append((number, f"parsing/ may not include <{header.group(1)}> (file or "
                                  "system access)"))
        operation = FILESYSTEM_OPERATION.search(line.split("//")[0])
        if operation:
            found.append((number, f"parsing/ may not use {operation.group(0)} (file access)"))
    return found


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


def naming_faults(paths: list[str]) -> list[str]:
    """A header name used twice in the product, and a .cpp among the interfaces."""
    found = []
    first_of: dict[str, str] = {}
    for path in sorted(paths):
        pure = pathlib.PurePosixPath(path)
        if path.startswith(("tests/", "bench/")):
            continue
        if pure.suffix == ".cpp" and str(pure.parent) == "platform":
            found.append(f"{path}:1: platform/ holds interfaces only; an implementation "
                         "belongs in a subfolder")
        if pure.suffix != ".h":
            continue
        if pure.name in first_of:
            found.append(f"{path}:1: header name also used by {first_of[pure.name]}")
        else:
            first_of[pure.name] = path
    return found


def main() -> int:
    global ROOT
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--root", type=pathlib.Path, default=ROOT,
                           help="the git tree to check (default: this repository)")
    ROOT = arguments.parse_args().root.resolve()
    sources = tracked_sources()
    wrong = naming_faults(sources)
    for path in sources:
        layer = layer_of(path)
        if layer is None:
            continue
        allowed = allowed_targets(layer)
        if allowed is None:
            continue
        text = (ROOT / path).read_text(encoding="utf-8", errors="replace")
        in_linux = linux_part(path) is not None
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(path, match.group(1))
            target_layer = layer_of(target)
            if target_layer is None or target_layer not in allowed:
                wrong.append(f"{path}:{number}: {layer} may not include {match.group(1)}")
            elif in_linux and (fault := linux_include_fault(path, target)):
                wrong.append(f"{path}:{number}: {fault}: {match.group(1)}")
        if in_linux and linux_part(path) == "parsing":
            wrong += [f"{path}:{number}: {fault}" for number, fault in parsing_access(text)]
    for line in wrong:
        print(line, file=sys.stderr)
    if wrong:
        print(f"{len(wrong)} line(s) against the layer rule (README, \"Layout\")",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
