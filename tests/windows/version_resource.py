#!/usr/bin/python3
"""Checks a Windows program's version information and icon as Explorer would find them in the
.exe: the fixed and the string version, the names, and a copyright line of the form
"Copyright (C) <years> <holder>" equal to the expected one; prints what it read.

Usage: version_resource.py EXE NAME VERSION COPYRIGHT
  NAME       the program's name without .exe (InternalName; OriginalFilename is NAME.exe)
  VERSION    the project's version, e.g. 1.1.0
  COPYRIGHT  the expected LegalCopyright
Exit status 0 when every field is as expected, 1 otherwise, 2 on a bad command line.
Needs Debian's python3-pefile (run by /usr/bin/python3, which finds Debian's modules).
"""
import re
import sys

import pefile

ICON_GROUP = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]
ICON = pefile.RESOURCE_TYPE["RT_ICON"]


def strings_of(pe):
    """{key: value} of the StringFileInfo tables."""
    found = {}
    for info in getattr(pe, "FileInfo", None) or []:
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                for key, value in table.entries.items():
                    found[key.decode("utf-8")] = value.decode("utf-8")
    return found


def resource_count(pe, kind):
    """How many resources of type kind the program carries."""
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return 0
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == kind:
            return sum(len(name.directory.entries) for name in entry.directory.entries)
    return 0


def main():
    if len(sys.argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    exe, name, version, copyright = sys.argv[1:]
    pe = pefile.PE(exe)
    failures = []

    fixed = pe.VS_FIXEDFILEINFO[0] if getattr(pe, "VS_FIXEDFILEINFO", None) else None
    if fixed is None:
        failures.append("no VS_VERSIONINFO resource")
    else:
        numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                   fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
        read = ".".join(str(n) for n in numbers)
        print("FILEVERSION " + read)
        if read != version + ".0":
            failures.append("FILEVERSION %s, not %s.0" % (read, version))

    strings = strings_of(pe)
    for key in sorted(strings):
        print("%s: %s" % (key, strings[key]))
    expected = {
        "FileVersion": version,
        "ProductVersion": version,
        "ProductName": "Hopvale",
        "InternalName": name,
        "OriginalFilename": name + ".exe",
        "LegalCopyright": copyright,
    }
    for key, value in expected.items():
        if strings.get(key) != value:
            failures.append("%s is %r, not %r" % (key, strings.get(key), value))
    if not re.fullmatch(r"Copyright \(C\) [0-9]{4}([-, ]+[0-9]{4})* \S.*",
                        strings.get("LegalCopyright", "")):
        failures.append("LegalCopyright is no 'Copyright (C) <years> <holder>' line")
    if not strings.get("FileDescription"):
        failures.append("no FileDescription")

    groups, icons = resource_count(pe, ICON_GROUP), resource_count(pe, ICON)
    print("icon groups: %d, icon images: %d" % (groups, icons))
    if groups < 1 or icons < 1:
        failures.append("no icon")

    for failure in failures:
        print("FAIL: %s: %s" % (exe, failure))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
