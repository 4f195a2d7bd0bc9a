#!/usr/bin/env python3
"""Writes COUNT made-up JSON results into FOLDER, for timing `orx-precheck --summarize`.

    bench/make-fleet-results.py 500 /tmp/fleet

The documents have the shape and size that app/json_result.cpp writes for a PC with two
disks and three volumes (about 2.5 KB each); a third are schema version 1, the rest
version 2 with the not met / could not be determined word on each failure. The verdicts
follow a fixed pattern, so every run writes the same files.
"""

import json
import pathlib
import sys

FAILURES = [
    ("Hard disk", 5, "disk 1 (/dev/sda, ST500DM002): size below the minimum", "not met"),
    ("Hard disk", 5, "disk 2 (/dev/sdb): sector 0 could not be read", "could not be determined"),
    ("RAM", 29, "8 GiB installed, 16 GiB required", "not met"),
    ("CPU", 35, "CPU Test FAIL With Error Code: 35", "not met"),
    ("Volume", 41, "C: has 3 GiB free, 20 GiB required", "not met"),
    ("Installed software", 58, "program 'Old Client 4.1' matched exception 'Old Client*'",
     "not met"),
]


def document(number):
    host = f"PC-{number:04d}"
    version = 1 if number % 3 == 0 else 2
    pattern = number % 10
    failures = []
    if pattern >= 6:
        failures.append(FAILURES[number % len(FAILURES)])
    if pattern == 9:
        failures.append(FAILURES[(number + 1) % len(FAILURES)])
    listed = []
    for check, code, detail, finding in failures:
        entry = {"check": check, "code": code, "detail": detail,
                 "message": f"The PC does not meet the {check} requirement (code {code})."}
        if version == 2:
            entry["finding"] = finding
        listed.append(entry)
    stopped = pattern == 5 and number % 20 == 5
    code = 66 if stopped else (listed[0]["code"] if listed else 59)
    disks = [{"number": n, "device": f"/dev/sd{'ab'[n - 1]}", "model": "ST500DM002-1BD142",
              "serial_number": f"Z3T{number:05d}{n}", "size_bytes": 500107862016,
              "status": "OK", "mbr": "standard boot code",
              "smart": {"read": True, "model": "ST500DM002-1BD142", "firmware": "KC45",
                        "temperature_celsius": 34, "power_on_hours": 21000 + number,
                        "reallocated_sectors": 0}} for n in (1, 2)]
    volumes = [{"name": name, "file_system": "NTFS", "size_bytes": 250000000000,
                "free_bytes": 120000000000, "encrypted": False} for name in ("C:", "D:", "E:")]
    return {
        "schema_version": version, "program_version": "1.2.2.1", "computer_name": host,
        "finished_at": f"2026-12-15T{8 + number % 10:02d}:{number % 60:02d}:00Z",
        "result_code": code, "exit_code": 0 if code == 59 else code, "passed": code == 59,
        "stopped": stopped, "failed_check": listed[0]["check"] if listed else None,
        "failure_message": listed[0]["message"] if listed else None, "failures": listed,
        "warnings": "", "report": {"path": f"C:\\orx\\{host}.txt", "written": True},
        "inventory": {
            "os": {"caption": "Microsoft Windows 10 Pro", "version": "10.0.19045",
                   "build": "19045", "architecture": "64-bit", "language": 1033},
            "firmware": "UEFI", "bios": {"manufacturer": "American Megatrends", "version": "F.42"},
            "computer": {"manufacturer": "Example Computers", "model": "Desk 600 G4"},
            "cpu": {"name": "Intel(R) Core(TM) i5-8500 CPU @ 3.00GHz", "architecture": 9,
                    "cores": 6, "logical_processors": 6},
            "memory_bytes": 17179869184, "disks": disks, "volumes": volumes,
            "hotfix_count": 120, "program_count": 85}}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    count, folder = int(sys.argv[1]), pathlib.Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    for number in range(1, count + 1):
        text = json.dumps(document(number), indent=2) + "\n"
        (folder / f"PC-{number:04d}.json").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
