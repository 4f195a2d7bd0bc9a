#!/usr/bin/env python3
"""The include checker (scripts/check-include-direction.py) on small trees made here: a
clean tree passes, and each rule fails on a tree that breaks only it."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-include-direction.py"
LINUX = "platform/linux/"

# A tree that follows every rule: each subfolder includes the one to its left and the
# top-level header; parsing/ holds a path as a value.
CLEAN = {
    "base/text.h": "",
    "platform/firmware.h": '#include "base/text.h"\n',
    "summary/sum.h": '#include <string>\n#include "base/text.h"\n',
    "app/summarize.cpp": '#include "summary/sum.h"\n',
    LINUX + "linux_machine.h": '#include "platform/linux/parsing/table.h"\n',
    LINUX + "parsing/table.h": ('#include <filesystem>\n#include <string_view>\n'
                                '#include "base/text.h"\n#include "platform/firmware.h"\n'
                                "std::filesystem::path Where();\n"),
    LINUX + "readers/files.cpp": ('#include <fcntl.h>\n#include "platform/linux/linux_machine.h"\n'
                                  '#include "platform/linux/parsing/table.h"\n'),
    LINUX + "devices/disk.cpp": ('#include <sys/ioctl.h>\n'
                                 '#include "platform/linux/readers/files.h"\n'),
    LINUX + "devices/disk.h": "",
    LINUX + "readers/files.h": "",
    LINUX + "services/service.cpp": ('#include <dlfcn.h>\n#include "platform/linux/devices/disk.h"\n'
                                     '#include "platform/linux/readers/files.h"\n'
                                     '#include "platform/linux/parsing/table.h"\n'),
}

# Each case adds or replaces one file of the clean tree and names what the complaint says.
BROKEN = [
    ("parsing includes readers", LINUX + "parsing/table.cpp",
     '#include "platform/linux/readers/files.h"\n', "parsing/ may not include readers/"),
    ("readers include devices", LINUX + "readers/more.cpp",
     '#include "platform/linux/devices/disk.h"\n', "readers/ may not include devices/"),
    ("devices include services", LINUX + "devices/more.cpp",
     '#include "platform/linux/services/service.h"\n', "devices/ may not include services/"),
    ("top-level header includes readers", LINUX + "linux_machine.h",
     '#include "platform/linux/readers/files.h"\n', "platform/linux/*.h includes only parsing/"),
    ("parsing includes the report", LINUX + "parsing/table.cpp", '#include "report/texts.h"\n',
     "parsing/ includes only base/"),
    ("a folder of no known kind", LINUX + "helpers/misc.cpp", '#include "base/text.h"\n',
     "is none of the subfolders"),
    ("parsing opens a stream", LINUX + "parsing/table.cpp", "#include <fstream>\n",
     "may not include <fstream>"),
    ("parsing makes a system call", LINUX + "parsing/table.cpp", "#include <unistd.h>\n",
     "may not include <unistd.h>"),
    ("parsing asks the kernel", LINUX + "parsing/table.cpp", "#include <sys/stat.h>\n",
     "may not include <sys/stat.h>"),
    ("parsing looks at the file system", LINUX + "parsing/table.cpp",
     "bool Here() { return std::filesystem::exists(\"/\"); }\n",
     "may not use std::filesystem::exists"),
    ("the general rule still holds", "base/text.h", '#include "platform/firmware.h"\n',
     "base may not include platform/firmware.h"),
    ("the summary reaches above base", "summary/sum.cpp", '#include "platform/firmware.h"\n',
     "summary may not include platform/firmware.h"),
    ("a sibling includes the summary", "config/file.cpp", '#include "summary/sum.h"\n',
     "config may not include summary/sum.h"),
    ("one header name in two layers", "storage/text.h", "",
     "header name also used by base/text.h"),
    ("an implementation among the interfaces", "platform/firmware.cpp", "",
     "platform/ holds interfaces only"),
]


def run_checker(files: dict[str, str]) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        subprocess.run(["git", "init", "-q"], cwd=root, check=True)
        subprocess.run(["git", "add", "-A"], cwd=root, check=True)
        return subprocess.run([sys.executable, str(CHECKER), "--root", str(root)],
                              capture_output=True, text=True)


class IncludeDirectionTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        result = run_checker(CLEAN)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_rule_fails_its_tree(self):
        for case, name, text, complaint in BROKEN:
            with self.subTest(case):
                result = run_checker({**CLEAN, name: text})
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(f"{name}:1: ", result.stderr)
                self.assertIn(complaint, result.stderr)


if __name__ == "__main__":
    unittest.main()
