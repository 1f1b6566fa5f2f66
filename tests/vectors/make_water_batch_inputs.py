#!/usr/bin/env python3
"""Writes water_batch_inputs.tsv: hopvale-calc water --batch rows that the Windows build must
answer byte for byte like the native one. Deterministic: run it again and the file comes out the
same. Columns: the 32 chemistry texts in the order of `hopvale-calc water --help`, then the
grist as W:C:KIND malts joined by ';'."""

import random

COLUMNS = 32
DEFAULTS = ["0"] * 28 + ["88", "10", "2", "5.4"]
KINDS = ["base", "crystal", "roasted", "acidulated"]
NASTY = ["", "x", "-1", "101", "1e4931", "1e-39", "1,5", " 12.5 ", "-0", "."]


def number(rng, top, places):
    return f"{rng.uniform(0, top):.{places}f}"


def row(rng):
    texts = list(DEFAULTS)
    for i in range(6):
        texts[i] = number(rng, 400, rng.choice([0, 1, 2]))
    for i in (6, 7):
        texts[i] = number(rng, 100, 0)
    for i in range(8, 24):
        texts[i] = number(rng, 8, 1) if rng.random() < 0.4 else "0"
    for i in range(24, 28):
        texts[i] = number(rng, 6, 1) if rng.random() < 0.3 else "0"
    texts[28] = rng.choice(["88", "80", "50"])
    texts[29] = rng.choice(["10", "75", "85"])
    texts[31] = number(rng, 1.2, 2) if rng.random() < 0.1 else f"5.{rng.randint(1, 6)}"
    if rng.random() < 0.15:
        texts[rng.randrange(COLUMNS)] = rng.choice(NASTY)
    malts = []
    for _ in range(rng.randint(0, 5)):
        unit = rng.choice(["L", "EBC"])
        kind = rng.choice(KINDS)
        colour = number(rng, 600 if kind == "roasted" else 120, 1)
        malts.append(f"{number(rng, 20, 2)}:{colour}{unit}:{kind}")
    return "\t".join(texts + [";".join(malts)])


def main():
    rng = random.Random(25)
    lines = [row(rng) for _ in range(300)]
    with open("water_batch_inputs.tsv", "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
