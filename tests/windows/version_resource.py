#!/usr/bin/python3
"""Checks a Windows program's version information, icon and manifest as Explorer and Windows
would find them in the .exe: the fixed and the string version, the names, a copyright line of
the form "Copyright (C) <years> <holder>" equal to the expected one, and a manifest that names
Windows 10 among the supported systems and asks for per-monitor DPI awareness (v2); prints what
it read.

Usage: version_resource.py EXE NAME VERSION COPYRIGHT
  NAME       the program's name without .exe (InternalName; OriginalFilename is NAME.exe, and
             the manifest asks to run as invoked), or "-" for the installer and its uninstaller
             (no names, and they ask for the rights they need)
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
MANIFEST = pefile.RESOURCE_TYPE["RT_MANIFEST"]
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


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


def manifest_of(pe):
    """The text of the program's manifest (resource 1 of RT_MANIFEST), or None."""
    for entry in getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None).entries if hasattr(
            pe, "DIRECTORY_ENTRY_RESOURCE") else []:
        if entry.id != MANIFEST:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                return pe.get_data(data.OffsetToData, data.Size).decode("utf-8", "replace")
    return None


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
        "LegalCopyright": copyright,
    }
    if name != "-":
        expected.update({"InternalName": name, "OriginalFilename": name + ".exe"})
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

    manifest = manifest_of(pe)
    if manifest is None:
        failures.append("no manifest")
    else:
        compact = re.sub(r"\s+", " ", manifest)
        levels = re.findall(r'requestedExecutionLevel level="(\w+)"', compact)
        print("manifest: execution level %s, Windows 10 %s, per-monitor v2 %s" % (
            ",".join(levels) or "none", "named" if WINDOWS_10 in compact.lower() else "not named",
            "asked" if re.search(r">\s*PerMonitorV2", compact) else "not asked"))
        if WINDOWS_10 not in compact.lower():
            failures.append("the manifest does not name Windows 10 as supported")
        if not re.search(r">\s*PerMonitorV2", compact):
            failures.append("the manifest asks for no per-monitor DPI awareness (v2)")
        if name != "-" and levels != ["asInvoker"]:
            failures.append("the manifest's execution level is %s, not asInvoker" % levels)

    for failure in failures:
        print("FAIL: %s: %s" % (exe, failure))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
