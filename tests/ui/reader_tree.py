#!/usr/bin/python3
"""The companion windows of a running hopvale, read through the AT-SPI tree as a screen reader
reads them: every field named with its unit in the system shown, every table cell named by its
row (and its column's unit), every shown text's words exposed; then a fault typed into a field is
read back from the tree, announced by a name change, and not announced again when another
keystroke leaves it as it was.

Usage: reader_tree.py PID us|metric
Exits 0 when every check holds, 1 (with the reasons on stdout) otherwise.
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
UNITS = sys.argv[2]
FAULTS = []

# A unit of each system (mg/L, mL, g, % and pH are the same in both): what a name in the other
# system's units would say.
SYSTEM_UNITS = {"us": re.compile(r"°F|\blb\b|\bgal\b|\bqt\b"),
                "metric": re.compile(r"°C|\bkg\b|^L\b")}
OTHER = SYSTEM_UNITS["metric" if UNITS == "us" else "us"]
# Fields whose quantity has no unit: a count, a ratio, a name, a pH typed as a pH.
UNITLESS = re.compile(
    r"(pH|ratio|specific heat|sparges|Number of steps|report under|Saved profiles)$")
FIELD_ROLES = {"text", "spin button", "password text"}


def fail(message):
    FAULTS.append(message)
    print("FAIL: " + message)


def pump():
    """Lets the events the program sent reach the listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, found, seconds=30, describe=None):
    """Polls found() until it gives something; fails the run after seconds, telling what
    describe() gives."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            value = found()
        except Exception:  # the tree changes under the reading: read again
            value = None
        if value:
            return value
        time.sleep(0.1)
    print("FAIL: waited %d s for %s" % (seconds, what))
    if describe is not None:
        print(describe())
    sys.exit(1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def window(app, title):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == title:
            return child
    return None


def nodes(root):
    out = []
    stack = [root]
    while stack:
        node = stack.pop()
        out.append(node)
        for i in reversed(range(node.childCount)):
            child = node.getChildAtIndex(i)
            if child is not None:
                stack.append(child)
    return out


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def unit_of(name):
    """The unit a name ends with (", unit"), or None."""
    if ", " not in name:
        return None
    return name.rsplit(", ", 1)[1]


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def check_fields(title, tree):
    named = 0
    for node in tree:
        if node.getRoleName() not in FIELD_ROLES or not showing(node):
            continue
        named += 1
        name = node.name
        if not name:
            fail("%s: a field has no name (its text: %r)" % (title, text_of(node)))
            continue
        unit = unit_of(name)
        if unit is None:
            if not UNITLESS.search(name):
                fail("%s: the field %r has no unit in its name" % (title, name))
        elif OTHER.search(unit):
            fail("%s: the field %r is named in the other system's unit" % (title, name))
    if named < 10:
        fail("%s: only %d fields in the tree" % (title, named))


def check_tables(title, tree):
    tables = [node for node in tree if node.getRoleName() == "table" and showing(node)]
    if not tables:
        fail("%s: no table in the tree" % title)
    for table in tables:
        grid = table.queryTable()
        headers = [grid.getColumnDescription(c) for c in range(grid.nColumns)]
        rows = [node.name for node in nodes(table) if node.getRoleName() == "table row header"]
        seen = set()
        for r in range(grid.nRows):
            row = rows[r] if r < len(rows) else ""
            key = row.split(", ")[0].strip().lower()
            for c in range(grid.nColumns):
                cell = grid.getAccessibleAt(r, c)
                name = cell.name if cell is not None else ""
                where = "%s: table %r, row %d, column %d" % (title, table.name, r + 1, c + 1)
                if not name:
                    fail(where + ": no name")
                    continue
                if name in seen:
                    fail(where + ": the name %r is another cell's too" % name)
                seen.add(name)
                if key.isdigit():
                    if not re.search(r"\b%s\b" % key, name):
                        fail(where + ": the name %r does not say its row %s" % (name, key))
                elif key and key not in name.lower():
                    fail(where + ": the name %r does not say its row %r" % (name, row))
                column_unit = unit_of(headers[c]) if c < len(headers) else None
                if column_unit is not None and unit_of(name) != column_unit:
                    fail(where + ": the name %r lacks its column's unit %s" % (name, column_unit))
                if OTHER.search(unit_of(name) or ""):
                    fail(where + ": the name %r is in the other system's unit" % name)


def check_texts(title, tree):
    for node in tree:
        if node.getRoleName() != "label" or not showing(node):
            continue
        words = text_of(node)
        if words is not None and words and node.name != words:
            fail("%s: a text reads %r but is named %r" % (title, words, node.name))
        if not node.name:
            fail("%s: a shown text has no name" % title)


def field_named(tree, name):
    for node in tree:
        if node.getRoleName() in FIELD_ROLES and node.name == name:
            return node
    return None


def message_with(root, words):
    """The shown message with words in it, below what it concerns (not the summary's line)."""
    for node in nodes(root):
        if node.getRoleName() != "label" or not showing(node) or words not in node.name:
            continue
        parent = node.parent
        if parent is not None and parent.name == "Brew day":
            continue
        return node
    return None


def type_into(title, field, text):
    """Gives field the focus through the tree and types text over its own, as a brewer would."""
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title,
                    "windowactivate", "--sync"], check=False, capture_output=True)
    field.queryComponent().grabFocus()
    wait_for("the focus in %r" % field.name,
             lambda: field.getState().contains(pyatspi.STATE_FOCUSED), 10)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


renamed = []


def heard(event):
    renamed.append(event.source)


def check_fault(title, win, faulty, other, other_text):
    """A fault typed into the field named faulty is read from the tree, announced once it shows;
    a keystroke in the field named other that leaves it as it was announces nothing."""
    tree = nodes(win)
    field = field_named(tree, faulty)
    if field is None:
        fail("%s: no field named %r" % (title, faulty))
        return
    type_into(title, field, "abc")
    line = wait_for("the fault of %r in %s" % (faulty, title),
                    lambda: message_with(win, "'abc'"),
                    describe=lambda: "the field holds %r; the texts shown: %r" % (
                        text_of(field), [n.name for n in nodes(win)
                                         if n.getRoleName() == "label" and showing(n)]))
    print("ok: %s reads the fault %r" % (title, line.name))
    pump()
    if not any(source == line for source in renamed):
        fail("%s: the fault %r showed without a name change" % (title, line.name))
    second = field_named(nodes(win), other)
    if second is None:
        fail("%s: no field named %r" % (title, other))
        return
    del renamed[:]
    type_into(title, second, other_text)
    wait_for("%r to read %s" % (other, other_text), lambda: text_of(second) == other_text, 10)
    # What the keystroke computed has reached the tree (its own results' names and texts).
    time.sleep(0.3)
    pump()
    if any(source == line for source in renamed):
        fail("%s: the unchanged fault was announced again" % title)
    if message_with(win, "'abc'") is None:
        fail("%s: the fault went with a keystroke elsewhere" % title)


def main():
    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    app = wait_for("hopvale in the AT-SPI tree", application)
    tun = "Tun mass, " + ("lb" if UNITS == "us" else "kg")
    capacity = "Tun capacity, " + ("gal" if UNITS == "us" else "L")
    for title, faulty, other in (("Mash Schedule", tun, capacity),
                                 ("Water Chemistry", "Source calcium (Ca), mg/L",
                                  "Source sodium (Na), mg/L")):
        win = wait_for("the %s window" % title, lambda: window(app, title))
        if win.getRoleName() != "frame":
            fail("%s is a %s, not a frame" % (title, win.getRoleName()))
        # Its tables are built once the window shows: read when they are in the tree.
        wait_for("the tables of " + title,
                 lambda: any(n.getRoleName() == "table" for n in nodes(win)))
        tree = nodes(win)
        check_fields(title, tree)
        check_tables(title, tree)
        check_texts(title, tree)
        print("ok: %s's %d objects read in %s units" % (title, len(tree), UNITS))
        check_fault(title, win, faulty, other, "20")
    return 1 if FAULTS else 0


if __name__ == "__main__":
    sys.exit(main())
