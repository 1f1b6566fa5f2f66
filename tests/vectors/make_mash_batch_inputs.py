#!/usr/bin/env python3
"""Writes mash_batch_inputs.tsv: hopvale-calc mash --batch rows whose answers are kept byte for
byte (expected/). Deterministic: run it again and the file comes out the same. Columns: the eleven
water texts, the eight schedule texts (tun mass, tun specific heat, tun start temperature,
infusion water temperature, decoction boil temperature, sparge target, tun capacity, dough-in
reached), the sparge kind, then one to ten steps as NAME:KIND:TEMP:MINUTES. The same rows are read
in both unit systems: a text that is sensible in one is a stress in the other."""

import random

WATER = ["10.0", "0", "4", "3.5", "2", "10", "1.75", "22.0", "1.33", "150", "75"]
SCHEDULE = ["0", "0", "", "212", "212", "168", "", ""]
KINDS = ["infusion", "direct", "decoction"]
NASTY = ["", "x", "-1", "0", "1e38", "1e-39", "1,5", " 12.5 ", "-0", ".", "1e4931", "999"]
NAMES = ["Dough-in", "Protein", "Sacch", "Mash out", "a:b", "", "Rest \u00e9", "%s", "x" * 40]


def number(rng, low, high, places):
    return f"{rng.uniform(low, high):.{places}f}"


def step(rng, first):
    name = rng.choice(NAMES)
    kind = "infusion" if first and rng.random() < 0.8 else rng.choice(KINDS)
    target = "" if first and rng.random() < 0.3 else number(rng, 95, 175, rng.choice([0, 1]))
    minutes = "" if rng.random() < 0.1 else str(rng.randint(0, 90))
    if rng.random() < 0.05:
        target = rng.choice(NASTY)
    return f"{name}:{kind}:{target}:{minutes}"


def row(rng):
    water = list(WATER)
    for _ in range(rng.randint(0, 3)):
        i = rng.randrange(len(water))
        water[i] = number(rng, 0.5, 30, rng.choice([0, 1, 2]))
    schedule = list(SCHEDULE)
    if rng.random() < 0.6:
        schedule[0] = number(rng, 0, 20, 1)
        schedule[1] = number(rng, 0, 0.5, 2)
    if rng.random() < 0.4:
        schedule[2] = number(rng, 50, 180, 0)
    if rng.random() < 0.2:
        schedule[3] = number(rng, 180, 212, 0)
    if rng.random() < 0.2:
        schedule[4] = number(rng, 200, 214, 0)
    if rng.random() < 0.3:
        schedule[5] = number(rng, 150, 180, 0)
    if rng.random() < 0.3:
        schedule[6] = number(rng, 3, 20, 1)
    if rng.random() < 0.3:
        schedule[7] = number(rng, 140, 160, 1)
    if rng.random() < 0.15:
        schedule[rng.randrange(len(schedule))] = rng.choice(NASTY)
    if rng.random() < 0.1:
        water[rng.randrange(len(water))] = rng.choice(NASTY)
    sparge = rng.choice(["batch", "fly"])
    steps = [step(rng, i == 0) for i in range(rng.randint(1, 10))]
    return "\t".join(water + schedule + [sparge] + steps)


def main():
    rng = random.Random(29)
    lines = [row(rng) for _ in range(300)]
    # Lines the reader refuses: the columns, the sparge kind, a step of the wrong form.
    base = "\t".join(WATER + SCHEDULE)
    lines += [
        base + "\tbatch",
        base + "\tboil\tDough-in:infusion::60",
        base + "\tfly\tDough-in:stew:150:60",
        base + "\tbatch\tno colons",
        base + "\tbatch" + "\tS:infusion:150:10" * 11,
        "\t".join(WATER),
    ]
    with open("mash_batch_inputs.tsv", "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
