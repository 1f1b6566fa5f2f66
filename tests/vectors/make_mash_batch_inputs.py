#!/usr/bin/env python3
"""Writes mash_batch_inputs.tsv and mash_batch_inputs_metric.tsv: hopvale-calc mash --batch rows whose answers are kept byte for
byte (expected/). Deterministic: run it again and the file comes out the same. Columns: the eleven
water texts, the eight schedule texts (tun mass, tun specific heat, tun start temperature,
infusion water temperature, decoction boil temperature, sparge target, tun capacity, dough-in
reached), the sparge kind, then one to ten steps as NAME:KIND:TEMP:MINUTES. The same rows are read
in both unit systems: a text that is sensible in one is a stress in the other. The metric file
holds rows sensible in metric (litres, kilograms, degrees Celsius), so that the metric schedule
is also kept where it computes, not only where it refuses."""

import random

# Each system's defaults, and the ranges its random texts are drawn from.
US = {
    "water": ["10.0", "0", "4", "3.5", "2", "10", "1.75", "22.0", "1.33", "150", "75"],
    "schedule": ["0", "0", "", "212", "212", "168", "", ""],
    "volume": (0.5, 30), "tun mass": (0, 20), "tun temp": (50, 180), "infusion": (180, 212),
    "boil": (200, 214), "sparge": (150, 180), "capacity": (3, 20), "reached": (140, 160),
    "target": (95, 175),
}
METRIC = {
    "water": ["37.85", "0", "3.79", "3.31", "2", "10", "1.66", "9.98", "2.77", "65.6", "23.9"],
    "schedule": ["0", "0", "", "100", "100", "75.6", "", ""],
    "volume": (0.5, 60), "tun mass": (0, 9), "tun temp": (10, 80), "infusion": (82, 100),
    "boil": (93, 101), "sparge": (65, 82), "capacity": (12, 75), "reached": (60, 71),
    "target": (35, 79),
}
WATER = US["water"]
SCHEDULE = US["schedule"]
KINDS = ["infusion", "direct", "decoction"]
NASTY = ["", "x", "-1", "0", "1e38", "1e-39", "1,5", " 12.5 ", "-0", ".", "1e4931", "999"]
NAMES = ["Dough-in", "Protein", "Sacch", "Mash out", "a:b", "", "Rest \u00e9", "%s", "x" * 40]


def number(rng, low, high, places):
    return f"{rng.uniform(low, high):.{places}f}"


def step(rng, first, system=US):
    name = rng.choice(NAMES)
    kind = "infusion" if first and rng.random() < 0.8 else rng.choice(KINDS)
    target = "" if first and rng.random() < 0.3 else number(rng, *system["target"], rng.choice([0, 1]))
    minutes = "" if rng.random() < 0.1 else str(rng.randint(0, 90))
    if rng.random() < 0.05:
        target = rng.choice(NASTY)
    return f"{name}:{kind}:{target}:{minutes}"


def row(rng, system=US):
    water = list(system["water"])
    for _ in range(rng.randint(0, 3)):
        i = rng.randrange(len(water))
        water[i] = number(rng, *system["volume"], rng.choice([0, 1, 2]))
    schedule = list(system["schedule"])
    if rng.random() < 0.6:
        schedule[0] = number(rng, *system["tun mass"], 1)
        schedule[1] = number(rng, 0, 0.5, 2)
    if rng.random() < 0.4:
        schedule[2] = number(rng, *system["tun temp"], 0)
    if rng.random() < 0.2:
        schedule[3] = number(rng, *system["infusion"], 0)
    if rng.random() < 0.2:
        schedule[4] = number(rng, *system["boil"], 0)
    if rng.random() < 0.3:
        schedule[5] = number(rng, *system["sparge"], 0)
    if rng.random() < 0.3:
        schedule[6] = number(rng, *system["capacity"], 1)
    if rng.random() < 0.3:
        schedule[7] = number(rng, *system["reached"], 1)
    if rng.random() < 0.15:
        schedule[rng.randrange(len(schedule))] = rng.choice(NASTY)
    if rng.random() < 0.1:
        water[rng.randrange(len(water))] = rng.choice(NASTY)
    sparge = rng.choice(["batch", "fly"])
    steps = [step(rng, i == 0, system) for i in range(rng.randint(1, 10))]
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
    rng = random.Random(34)
    metric = [row(rng, METRIC) for _ in range(300)]
    with open("mash_batch_inputs_metric.tsv", "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(metric) + "\n")


if __name__ == "__main__":
    main()
