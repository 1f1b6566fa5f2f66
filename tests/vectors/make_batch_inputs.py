#!/usr/bin/env python3
"""Writes batch_inputs.tsv: hopvale-calc --batch rows that the Windows build must answer byte for
byte like the native one. Deterministic: run it again and the file comes out the same."""

import random
import sys

DEFAULTS = ["10.0", "0", "4", "3.5", "2", "10", "1.75", "22.0", "1.33", "150", "75"]
FIELDS = len(DEFAULTS)
(BATCH, KEG, FERM, BOILER, BOILTIME, EVAP, TUN, GRAIN, THICK, INFUSION, GRAINTEMP) = range(FIELDS)

# Texts that stress reading, rounding into the 6-byte real, and the failure paths.
NASTY = [
    "", " ", "   ", "x", "e5", "+", "-", "- 5", "1 e5", " 12.5 ", "12.5 x", "0x10", "1.2.3",
    "1,5", ",5", "1,", ",", "47,5", "1,000", "+.5", "5.", ".", "-.", "-0", "+0", "00012",
    "1e", "1E+", "1E+2", "1e-2", "1E-0", "1e+0",
    "1e38", "-1e38", "1e39", "-1e39", "1.7014118346031E38", "1.70141183460314E38",
    "1.7014118346e38", "1.70141183460315E38", "1e-38", "1e-39", "1E-39", "-1e-39", "1e-40",
    "-1e-40", "3e-39", "3E-39", "2.93873587705572E-39", "2.9387358770557E-39",
    "1e499", "1e500", "1e5000", "1e4999", "1e-500", "1e-4999", "1e-5000", "1e-5119",
    "1.18973149535723E4932", "1.18973149535724E4932", "-1.18973149535723E4932",
    "9.9999999999999999", "1234567890123445", "123456789012345", "999999999999999",
    "12345678901234567890", "-1.5E-7", "0.0001", "0.00001", "0.001", "0.1", "1.9", "8.31",
    "1" * 40, "9" * 60, "0." + "0" * 45 + "1", "1" + "0" * 38, "1" + "0" * 39,
    "3." + "14159265358979323846" * 5, "-" + "7" * 25 + "." + "3" * 25, "0" * 300 + "1",
    "1" * 4058, "x" * 4057, "x" * 4058, "x" * 4059, "x" * 5000, "1" + "0" * 4000 + "e-4000",
    "\u00e9".encode().decode("latin-1"), "\xe9", "1\u00a05".encode().decode("latin-1"),
    "'", "%s", "%d%n", "\\", "\"", ";", "|", "\x01", "\x7f", "\r5",
]

# One text per failure of the calculation, and the worked edge cases, as whole rows.
SCENARIOS = [
    {},
    {GRAIN: ""},
    {GRAIN: "0"},
    {THICK: "0"},
    {THICK: "0", GRAINTEMP: "150"},
    {KEG: "-2"},
    {THICK: "4"},
    {BATCH: "1e38"},
    {BATCH: "1e39"},
    {BATCH: "1e-40"},
    {BATCH: "-1e-40"},
    {THICK: "1e-38"},
    {BATCH: "0", KEG: "3e-39", FERM: "0", BOILER: "0"},
    {BOILTIME: "x", EVAP: "y"},
    {BATCH: "x", GRAINTEMP: "y"},
    {GRAIN: "22.05"},
    {INFUSION: "75"},
    {GRAIN: "0", INFUSION: "75"},
    {GRAIN: "-22", THICK: "-1.33"},
    {BATCH: "4.25e37"},
    {BATCH: "4.2535295865117e37"},
    {BATCH: "4.2535295865118e37"},
    {EVAP: "1e38", BOILTIME: "1e38"},
    {EVAP: "-100", BOILTIME: "1"},
    {EVAP: "-100", BOILTIME: "1", TUN: "0", GRAIN: "1e-30", THICK: "1"},
    {GRAIN: "1e38", THICK: "1e38"},
    {GRAIN: "1e20", THICK: "1e20"},
    {GRAIN: "1e-20", THICK: "1e-20"},
    {GRAIN: "3e-39", THICK: "1"},
    {INFUSION: "1e38", GRAINTEMP: "-1e38"},
    {INFUSION: "-1e38", GRAINTEMP: "1e38", GRAIN: "1e30"},
    dict(enumerate(["0"] * FIELDS)),
    dict(enumerate(["1e-40"] * FIELDS)),
    dict(enumerate(["1e38"] * FIELDS)),
    dict(enumerate(["-1e38"] * FIELDS)),
    dict(enumerate(["."] * FIELDS)),
    dict(enumerate(["1,5"] * FIELDS)),
    dict(enumerate([""] * FIELDS)),
]


def row(changes):
    fields = list(DEFAULTS)
    for index, text in changes.items():
        fields[index] = text
    assert all("\t" not in f and "\n" not in f for f in fields)
    return "\t".join(fields)


def random_number(rng):
    kind = rng.randrange(6)
    if kind == 0:  # everyday values
        return f"{rng.uniform(-50, 250):.{rng.randrange(0, 7)}f}"
    if kind == 1:  # many digits
        return str(rng.randrange(10**rng.randrange(1, 30))) + "." + str(rng.randrange(10**18))
    if kind == 2:  # scientific, across the whole 6-byte range and beyond
        return f"{rng.uniform(1, 10):.{rng.randrange(0, 16)}f}E{rng.randrange(-45, 42)}"
    if kind == 3:  # small integers
        return str(rng.randrange(-20, 400))
    if kind == 4:  # short fractions, both signs
        return rng.choice(["", "-", "+"]) + f"{rng.random():.{rng.randrange(1, 12)}f}"[1:]
    return f"{rng.uniform(0, 2):.15g}e{rng.randrange(-3, 4)}"


def main():
    rng = random.Random(20261216)
    rows = [row(s) for s in SCENARIOS]
    # Every nasty text once, each field in turn; the first few texts in every field.
    for i, text in enumerate(NASTY):
        rows.append(row({i % FIELDS: text}))
    for field in range(FIELDS):
        for text in ["", " ", "x", "1e38", "1e39", "1e-40", "-1e-40", "3e-39", "0", "1,5"]:
            rows.append(row({field: text}))
    # Random rows: some fields changed, then whole rows of random values.
    for _ in range(60):
        rows.append(row({rng.randrange(FIELDS): random_number(rng) for _ in range(rng.randrange(1, 4))}))
    for _ in range(60):
        rows.append(row({f: random_number(rng) for f in range(FIELDS)}))
    data = "".join(r + "\n" for r in rows)
    sys.stdout.buffer.write(data.encode("latin-1"))


if __name__ == "__main__":
    main()
