#!/usr/bin/env python3
"""Writes the third-party notices that the Windows installer ships beside the programs.

hopvale.exe links Qt (qtbase) statically, with the libraries Qt bundles, and Qt Charts (qtcharts,
under the GPL, version 3 or later, as Debian's libqt6charts6 states it), and both programs link
the MinGW-w64 runtime and GCC's runtime libraries statically. Both compile in Eigen's dense
solvers (header-only) and hopvale-calc.exe CLI11 (header-only), from Debian's libeigen3-dev and
libcli11-dev, and both read recipe files with Expat (built for Windows from Debian's expat
source by scripts/build-expat-mingw.sh) and nlohmann-json (header-only, from Debian's
nlohmann-json3-dev). The notices of Qt itself, of the
MinGW-w64 runtime and of GCC's runtime come from Debian's copyright files of the very source
packages the Windows build is made from (qt6-base, mingw-w64, gcc-mingw-w64), read on a Debian
machine that has them installed: qt6-base-dev (libqt6core6), mingw-w64-common,
gcc-mingw-w64-base, libeigen3-dev, libcli11-dev, qt6-charts-dev (libqt6charts6), libexpat1-dev,
nlohmann-json3-dev, base-files. Those of the libraries bundled with Qt come from Qt's source
itself, QT_SOURCE (the qt6-base .orig.tar.xz that scripts/build-qt-mingw.sh builds from): each
library's qt_attribution.json and licence files, which carry the version Qt bundles and the
copyright years of that version (Debian's copyright file lags behind them).

Usage: scripts/make-windows-notices.py QT_SOURCE > packaging/windows/third-party-notices.txt
  QT_SOURCE  qt6-base_<version>.orig.tar.xz, e.g. from `apt-get source --download-only
             qt6-base` (scripts/build-qt-mingw.sh keeps it in OUTPUT_FOLDER/work)
"""
import json
import os
import re
import subprocess
import sys
import tarfile
import textwrap

QT = "/usr/share/doc/libqt6core6/copyright"
MINGW = "/usr/share/doc/mingw-w64-common/copyright"
GCC = "/usr/share/doc/gcc-mingw-w64-base/copyright"
LGPL3 = "/usr/share/common-licenses/LGPL-3"
EIGEN = "/usr/share/doc/libeigen3-dev/copyright"
CLI11 = "/usr/share/doc/libcli11-dev/copyright"
EXPAT = "/usr/share/doc/libexpat1-dev/copyright"
NLOHMANN_JSON = "/usr/share/doc/nlohmann-json3-dev/copyright"
CHARTS = "/usr/share/doc/libqt6charts6/copyright"

# Qt's bundled code and data that Core, Gui, Widgets and the Windows platform plugin build in on
# Windows: a title, and its folder under src/ in Qt's source (which holds its
# qt_attribution.json). scripts/check-windows-notices.py holds this list against what the
# programs link (packaging/windows/linked-notices.tsv).
QT_BUNDLED = [
    ("FreeType", "3rdparty/freetype"),
    ("HarfBuzz", "3rdparty/harfbuzz-ng"),
    ("PCRE2", "3rdparty/pcre2"),
    ("libpng", "3rdparty/libpng"),
    ("zlib", "3rdparty/zlib"),
    ("libjpeg-turbo (the JPEG image format plugin)", "3rdparty/libjpeg"),
    ("double-conversion", "3rdparty/double-conversion"),
    ("Easing equations", "3rdparty/easing"),
    ("md4c", "3rdparty/md4c"),
    ("TinyCBOR", "3rdparty/tinycbor"),
    ("SHA-1", "3rdparty/sha1"),
    ("SHA-3", "3rdparty/sha3"),
    ("RFC 6234 (SHA-2)", "3rdparty/rfc6234"),
    ("BLAKE2", "3rdparty/blake2"),
    ("MD4", "3rdparty/md4"),
    ("MD5", "3rdparty/md5"),
    ("sRGB ICC profile", "3rdparty/icc"),
    ("Unicode data (the Unicode Character Database and CLDR)", "corelib/text"),
    ("SipHash", "corelib/tools"),
]
# Where a component may be used under one of several licences, the one it is used under here.
NOT_CHOSEN = {"GPL-2", "GPL-2+", "GPL-2.0"}
RULE = "=" * 78
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def paragraphs(path):
    """The paragraphs of a machine-readable copyright file: {field: value} each."""
    text = open(path, encoding="utf-8").read()
    result = []
    for block in re.split(r"\n\s*\n", text):
        fields, name = {}, None
        for line in block.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if fields:
            result.append(fields)
    return result


def unfold(value):
    """A field's continuation lines as text: the leading blank dropped, "." for an empty line."""
    lines = []
    for line in value.splitlines():
        line = line[1:] if line[:1] in (" ", "\t") else line
        lines.append("" if line.strip() == "." else line.rstrip())
    return "\n".join(lines).strip("\n")


def licence_names(expression):
    names = []
    for alternative in re.split(r"\s+or\s+", expression):
        for name in re.split(r"\s+and\s+", alternative.strip()):
            names.append(name.strip())
    chosen = [n for n in names if n not in NOT_CHOSEN]
    return chosen or names


def stanza_text(stanza, files=None):
    files = " ".join(files if files is not None else stanza["Files"].split())
    out = textwrap.wrap("Files: " + files, 78, subsequent_indent="  ", break_on_hyphens=False)
    out.append("Copyright:")
    out += ["  " + line.strip() for line in stanza.get("Copyright", "").splitlines() if line.strip()]
    out.append("License: " + stanza["License"].splitlines()[0].strip())
    return "\n".join(out)


def licence_texts(all_paragraphs, names):
    texts = {}
    # A stand-alone licence paragraph, or the text right under a stanza's License line.
    for p in all_paragraphs:
        if "License" not in p:
            continue
        first, _, rest = p["License"].partition("\n")
        if first.strip() in names and rest.strip() and first.strip() not in texts:
            texts[first.strip()] = unfold(rest)
    return texts


def section(title):
    return "\n%s\n%s\n%s\n" % (RULE, title, RULE)


def qt_bundled_files(tarball):
    """{(folder, file name): bytes} of the files directly in each bundled library's folder of
    Qt's source (its qt_attribution.json and licence files; folder under src/), and Qt's
    version."""
    wanted = {folder for _, folder in QT_BUNDLED}
    files, version = {}, None
    with tarfile.open(tarball, "r:*") as source:
        for member in source:
            parts = member.name.split("/")
            folder = "/".join(parts[2:-1])
            if len(parts) > 3 and parts[1] == "src" and folder in wanted and member.isfile() \
                    and (parts[-1] == "qt_attribution.json" or not parts[-1].endswith(
                        (".c", ".cpp", ".h", ".cc", ".txt.in"))):
                files[folder, parts[-1]] = source.extractfile(member).read()
            elif len(parts) == 2 and parts[1] == ".cmake.conf" and member.isfile():
                text = source.extractfile(member).read().decode("utf-8")
                version = re.search(r'QT_REPO_MODULE_VERSION "([0-9.]+)"', text).group(1)
    return files, version


def text_of(files, folder, name):
    """The text of the file name in src/folder; stops when Qt's source lacks it."""
    if (folder, name) not in files:
        sys.exit("no file src/%s/%s in Qt's source" % (folder, name))
    return files[folder, name].decode("utf-8-sig")  # Unicode's licence starts with a BOM


def bundled_section(title, folder, files):
    """The notices of one bundled library as Qt's source states them: for each part its name,
    version, copyright lines, licence, and the text of its licence files."""
    # Some of Qt's files break their strings over lines, which strict JSON forbids.
    entries = json.loads(text_of(files, folder, "qt_attribution.json"), strict=False)
    entries = entries if isinstance(entries, list) else [entries]
    # The title names the version of a library's main part (the first), when it has one; Qt's
    # own folders hold data of several versions.
    version = entries[0].get("Version", "") if folder.startswith("3rdparty/") else ""
    out = [section("Bundled with Qt: %s%s" % (title, " " + version
                                               if re.match(r"[0-9][0-9.]*$", version) else ""))]
    for entry in entries:
        out.append("%s%s" % (entry["Name"], ", version " + entry["Version"]
                                   if entry.get("Version") else ""))
        if folder.startswith("3rdparty/"):
            out.append("Files: src/%s" % folder)
        else:
            named = " ".join("src/%s/%s" % (folder, f) for f in entry.get("Files", "").split())
            out += textwrap.wrap("Files: " + (named or "src/" + folder), 78,
                                 subsequent_indent="  ", break_on_hyphens=False)
        out.append("Copyright:")
        copyright = entry.get("Copyright", "")
        if entry.get("CopyrightFile"):
            copyright += "\n" + text_of(files, folder, entry["CopyrightFile"])
        for line in copyright.splitlines():
            if line.strip():
                out += textwrap.wrap(line.strip(), 78, initial_indent="  ",
                                     subsequent_indent="      ", break_on_hyphens=False)
        licence = entry.get("LicenseId") or entry["License"]
        chosen = [n for n in re.split(r"\s+OR\s+", licence) if n not in NOT_CHOSEN]
        out.append("License: " + licence + (", used under " + chosen[0] if " OR " in licence else ""))
        names = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else [])
        for name in names:
            out.append("\n" + text_of(files, folder, name).strip("\n"))
        out.append("")
    return out


def installed_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          capture_output=True, text=True, check=True).stdout


def header_library_section(title, path, package, source, files, built=None):
    """The notices of a header-only library as Debian's copyright file of its package states
    them: the stanzas of the files that are compiled in (files, their Files: values) and the
    text of their licences, with where the source of that version is. built: for a library
    built for Windows from Debian's source, the script that builds it."""
    version = installed_version(package)
    stanzas = paragraphs(path)
    out = [section("%s %s" % (title, version.split("-")[0].split("+")[0]))]
    if built:
        out.append(textwrap.fill(
            "Built for Windows and linked in statically from Debian's source package %s "
            "of Debian 12 by %s (%s %s here; its sources at "
            "https://snapshot.debian.org/package/%s/)." % (source, built, package, version, source),
            78, break_on_hyphens=False) + "\n")
    else:
        out.append("Compiled in from Debian's %s %s (source package %s, at\n"
                   "https://snapshot.debian.org/package/%s/%s/).\n"
                   % (package, version, source, source, version.replace("+", "%2B")))
    needed = []
    for wanted in files:
        stanza = next((p for p in stanzas if p.get("Files", "").strip() == wanted), None)
        if stanza is None:
            sys.exit("no stanza Files: %s in %s" % (wanted, path))
        out.append(stanza_text(stanza) + "\n")
        for name in licence_names(stanza["License"].splitlines()[0]):
            if name not in needed:
                needed.append(name)
    texts = licence_texts(stanzas, needed)
    for name in needed:
        if name not in texts:
            sys.exit("no text for licence %s in %s" % (name, path))
        out.append("License: %s\n%s\n" % (name, texts[name]))
    return out


def expat_and_json_sections():
    """The recipe files' readers: Expat, built from Debian's source, and nlohmann-json's
    headers (its Files: * stanza; the others are its tests' and tools', not compiled in)."""
    out = header_library_section("Expat", EXPAT, "libexpat1-dev", "expat", ["*"],
                                 built="scripts/build-expat-mingw.sh")
    out += header_library_section("nlohmann-json", NLOHMANN_JSON, "nlohmann-json3-dev",
                                  "nlohmann-json3", ["*"])
    return out


def charts_section():
    """Qt Charts as Debian's copyright file of its package states it (the Files: * stanza, the
    one of the code linked), with where the source of that version is."""
    version = installed_version("libqt6charts6")
    upstream = version.rsplit("-", 1)[0]
    stanzas = paragraphs(CHARTS)
    whole = next(p for p in stanzas if p.get("Files", "").strip() == "*")
    out = [section("Qt Charts %s (qtcharts)" % upstream)]
    out.append("Linked statically, built unchanged from Debian's qt6-charts source package\n"
               "%s (its file qt6-charts_%s.orig.tar.xz) as\n"
               "scripts/build-qt-mingw.sh in Hopvale's source does it; the source is at\n"
               "https://snapshot.debian.org/package/qt6-charts/%s/ and through\n"
               "`apt-get source qt6-charts=%s` on Debian 12.\n"
               % (version, upstream, version.replace("+", "%2B"), version))
    out.append(stanza_text(whole) + "\n")
    names = licence_names(whole["License"].splitlines()[0])
    texts = licence_texts(stanzas, names)
    for name in names:
        if name not in texts:
            sys.exit("no text for licence %s in %s" % (name, CHARTS))
        out.append("License: %s\n%s\n" % (name, texts[name]))
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    files, qt_version = qt_bundled_files(sys.argv[1])
    # The copyright file read must be that of the Qt the source is.
    debian_qt = installed_version("libqt6core6")
    if not debian_qt.startswith(qt_version + "+") and not debian_qt.startswith(qt_version + "-"):
        sys.exit("Qt's source is %s, the installed libqt6core6 is %s" % (qt_version, debian_qt))
    project = open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8").read()
    hopvale_version = re.search(r"project\(Hopvale VERSION ([0-9.]+)", project).group(1)
    holder = next(p for p in paragraphs(os.path.join(ROOT, "debian", "copyright")) if p.get("Files") == "*")["Copyright"]

    out = []
    out.append(
        "Third-party software in Hopvale for Windows\n\n"
        "hopvale.exe contains Qt %(qt)s (qtbase) with the libraries Qt bundles, listed\n"
        "below, Qt Charts, the MinGW-w64 runtime (with winpthreads) and GCC's runtime\n"
        "libraries (libgcc, libstdc++), all linked statically. hopvale-calc.exe\n"
        "contains the MinGW-w64 and GCC runtimes and CLI11. Both contain Eigen (its\n"
        "dense solvers, compiled in from its headers), and Expat and nlohmann-json,\n"
        "which read and write the recipe files.\n\n"
        "Hopvale itself is Copyright (C) %(holder)s, under the GNU General\n"
        "Public License, version 3 or later: see LICENSE.txt, which also holds the GPL\n"
        "text the licences below refer to.\n\n"
        "The notices of Qt, MinGW-w64, GCC, Eigen and CLI11 are those of Debian's\n"
        "packages of the sources the programs are built from: qt6-base %(debian_qt)s,\n"
        "mingw-w64, gcc-mingw-w64, eigen3 and cli11. Those of the libraries bundled\n"
        "with Qt are those Qt's source gives for the version it bundles. Where a\n"
        "component may be used under one of several licences, the one named here is\n"
        "the one it is used under.\n"
        % {"qt": qt_version, "holder": holder, "debian_qt": debian_qt})

    out.append(section("Source code"))
    out.append(
        "Hopvale %(version)s: the complete source of this version, from which both\n"
        "programs and this installer are built, with the scripts that build them, is\n"
        "the file hopvale-%(version)s-source.tar.xz, which the build makes from the same\n"
        "commit as the programs and which is distributed beside this installer\n"
        "(hopvale-%(version)s-win64.exe), from the same place, under the GPL. Whoever\n"
        "passes these programs on passes that file on with them.\n\n"
        "Qt %(qt)s: hopvale.exe is linked with Qt built from Debian's qt6-base source\n"
        "package %(debian_qt)s (its file qt6-base_%(upstream)s.orig.tar.xz), changed in\n"
        "one line of the Windows platform plugin and configured as\n"
        "scripts/build-qt-mingw.sh in Hopvale's source does it. Debian's source is at\n"
        "https://snapshot.debian.org/package/qt6-base/%(debian_qt_url)s/ and through\n"
        "`apt-get source qt6-base=%(debian_qt)s` on Debian 12. With Hopvale's source\n"
        "and that script you can rebuild Qt, changed as you like, and relink\n"
        "hopvale.exe with it.\n"
        % {"version": hopvale_version, "qt": qt_version, "debian_qt": debian_qt,
           "upstream": debian_qt.rsplit("-", 1)[0],
           "debian_qt_url": debian_qt.replace("+", "%2B")})

    qt = paragraphs(QT)
    out.append(section("Qt %s (qtbase)" % qt_version))
    whole = next(p for p in qt if p.get("Files", "").strip() == "*")
    out.append(stanza_text(whole).replace("License: LGPL-3 or GPL-2", "License: LGPL-3"))
    out.append("\nQt is used under the GNU Lesser General Public License, version 3:\n")
    out.append(open(LGPL3, encoding="utf-8").read().strip("\n"))
    for title, folder in QT_BUNDLED:
        out += bundled_section(title, folder, files)
    out += charts_section()

    mingw = paragraphs(MINGW)
    runtime = [p for p in mingw if "Files" in p and (p["Files"].strip() == "*" or any(
        f.startswith(("mingw-w64-crt/", "mingw-w64-libraries/winpthreads/"))
        for f in p["Files"].split())) and "tests_pthread" not in p["Files"]]
    out.append(section("MinGW-w64 runtime and winpthreads"))
    needed = []
    linked = ("mingw-w64-crt/", "mingw-w64-libraries/winpthreads/")
    for stanza in runtime:
        files = [f for f in stanza["Files"].split() if f == "*" or f.startswith(linked)]
        out.append(stanza_text(stanza, files) + "\n")
        for name in licence_names(stanza["License"].splitlines()[0]):
            if name not in needed:
                needed.append(name)
    texts = licence_texts(mingw, needed)
    for name in needed:
        if name not in texts:
            sys.exit("no text for licence " + name)
        out.append("License: %s\n%s\n" % (name, texts[name]))

    gcc = open(GCC, encoding="utf-8").read()
    start = gcc.index("The following runtime libraries are licensed")
    intro = gcc[start:gcc.index("\n\n", start)]
    exception_start = gcc.index("GCC RUNTIME LIBRARY EXCEPTION")
    exception_end = gcc.index("requirements of the license of GCC.", exception_start)
    out.append(section("GCC runtime libraries (libgcc, libstdc++)"))
    out.append("Copyright (C) Free Software Foundation, Inc.\n")
    out.append(intro.split("\n\n")[0].strip() + "\n")
    out.append("The GNU General Public License, version 3, is in LICENSE.txt.\n")
    out.append(gcc[exception_start:exception_end + len("requirements of the license of GCC.")])
    # The programs include Eigen's Core, QR and Householder headers, under the Files: * stanza;
    # the stanzas of its other licences cover LAPACK/MKL glue and sparse solvers not compiled in.
    out += header_library_section("Eigen", EIGEN, "libeigen3-dev", "eigen3", ["*"])
    out += header_library_section("CLI11", CLI11, "libcli11-dev", "cli11", ["*"])
    out += expat_and_json_sections()
    sys.stdout.write("\n".join(out).rstrip("\n") + "\n")


if __name__ == "__main__":
    main()
