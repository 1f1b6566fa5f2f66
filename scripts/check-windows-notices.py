#!/usr/bin/env python3
"""Holds the Windows programs' third-party notices against what the programs link.

Reads each program's link map (PROGRAM.map, written by the linker's -Map, see
cmake/PackagingWindows.cmake) for the archive members and start files linked, and its symbol
table (the build's unstripped program, read with the MinGW-w64 nm) for the code and data that Qt
compiles into its own objects (BLAKE2 inside the cryptographic hash, the Unicode tables inside
the character classes). Every archive and start file must match a line of RULES, and every part
found must have its heading in NOTICES: a library newly linked, or newly pulled in from Qt, fails
until the notices and the rules name it. Prints what it found, part by part.

Usage: scripts/check-windows-notices.py RULES NOTICES PROGRAM.exe...
  RULES    packaging/windows/linked-notices.tsv
  NOTICES  packaging/windows/third-party-notices.txt
Exit status 0 when every part is covered, 1 otherwise, 2 on a bad command line.
"""
import fnmatch
import os
import re
import subprocess
import sys

NM = "x86_64-w64-mingw32-nm"
RULE = "=" * 78


def read_rules(path):
    rules = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 3 or fields[0] not in ("archive", "object", "symbol"):
            sys.exit("%s:%d: not 'kind<TAB>pattern<TAB>notice': %r" % (path, number, line))
        rules.append(tuple(fields))
    return rules


def headings(path):
    """The section headings of the notices: the lines between two rules of '='."""
    lines = open(path, encoding="utf-8").read().splitlines()
    return [lines[i] for i in range(1, len(lines) - 1)
            if lines[i - 1] == RULE and lines[i + 1] == RULE]


def linked(map_path):
    """{archive file name: {member, ...}} and [start file name, ...] from a GNU ld map."""
    archives, objects = {}, []
    member = re.compile(r"^(\S+\.a)\(([^)]+)\)")
    for line in open(map_path, encoding="utf-8", errors="replace"):
        found = member.match(line)
        if found:
            archives.setdefault(os.path.basename(found.group(1)), set()).add(found.group(2))
        elif line.startswith("LOAD ") and line.rstrip().endswith(".o"):
            objects.append(os.path.basename(line.split()[1]))
    return archives, objects


def drop_import_stubs(members):
    """The members that are not dlltool's stubs of a Windows DLL (calls into Windows itself):
    those come as NAMEs00012.o, one a function, with NAMEh.o and NAMEt.o around them."""
    stub = re.compile(r"(.+)s[0-9]{5}\.o")
    dlls = {m.group(1) for m in map(stub.fullmatch, members) if m}
    return {m for m in members
            if not (stub.fullmatch(m) or (m.endswith(("h.o", "t.o")) and m[:-3] in dlls))}


def main():
    if len(sys.argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    rules = read_rules(sys.argv[1])
    titles = headings(sys.argv[2])
    failures = []
    for program in sys.argv[3:]:
        archives, objects = linked(program + ".map")
        symbols = subprocess.run([NM, program], capture_output=True, text=True,
                                 check=True).stdout.split("\n")
        names = [line.split()[-1] for line in symbols if line.strip()]
        found = {}  # notice -> what showed it
        for archive, members in sorted(archives.items()):
            members = drop_import_stubs(members)
            if not members:
                continue  # a Windows DLL's import library
            notice = next((n for k, p, n in rules if k == "archive" and fnmatch.fnmatch(archive, p)),
                          None)
            if notice is None:
                failures.append("%s: %s is linked (%d members, e.g. %s) and no rule names it"
                                % (program, archive, len(members), sorted(members)[0]))
            elif notice != "-":
                found.setdefault(notice, []).append(archive)
        for start in objects:
            if not os.path.isabs(start) and start.endswith(".obj"):
                continue  # the project's own objects
            notice = next((n for k, p, n in rules if k == "object" and fnmatch.fnmatch(start, p)),
                          None)
            if notice is None:
                failures.append("%s: the start file %s is linked and no rule names it"
                                % (program, start))
            elif notice != "-":
                found.setdefault(notice, []).append(start)
        for kind, pattern, notice in rules:
            if kind != "symbol":
                continue
            pattern_re = re.compile(pattern)
            hits = [n for n in names if pattern_re.search(n)]
            if hits:
                found.setdefault(notice, []).append("%d symbols like %s" % (len(hits), hits[0]))
        print(os.path.basename(program) + ":")
        for notice in sorted(found):
            heading = next((t for t in titles if notice in t), None)
            print("  %-45s %s  <- %s" % (notice, "in the notices" if heading else "MISSING",
                                         ", ".join(found[notice])[:90]))
            if heading is None:
                failures.append("%s: %s is linked and the notices have no heading for it"
                                % (program, notice))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
