#!/usr/bin/env python3
"""The distances that A-form stems hold, for the helix-shape restraints of -S.

Usage: tools/helix_shape.py folder

folder holds, for every training structure, the coarse-grained structure and
the bracket structure that `Marlune -p <structure> -n 0 -o <name>` writes
(<name>-000001.pdb and <name>-000001.ss_detected); leave the calibration set
out. From the project's folder, with the training structures unpacked by the
build:

    mkdir -p /tmp/stems
    ls build/structures/train/*.pdb | grep -v -F -f <(awk '/\.pdb/ { print "/" $1 }' \
        tools/tables/calibration_set.txt) | while read -r f; do
        build/Marlune -p "$f" -n 0 -o "/tmp/stems/$(basename "$f" .pdb)" >/dev/null 2>&1; done
    tools/helix_shape.py /tmp/stems

For every two pairs (i, j) and (i + k, j - k) of one stem of consecutive
pairs on bonded strands (C4'-C4' below 7.5 A), k from 1 to 3, it measures the
distances between the same atoms of i and j - k ("lower to upper partner"),
of i + k and j ("upper to lower partner") and of i and i + k ("same strand";
the other strand is its mirror image), and prints the 10th and 90th
percentiles of each. The table in core/restraints/HelixShapeRestraint.cpp
takes the ranges of the narrower ones.

It then measures the steps x, x + 1 of two paired nucleotides that are not
pairs of one stem, as if they were one more step (i, j), (i + 1, j - 1) with
i = x, j = partner(x) and partner(x + 1) in place of j - 1: how far their
one-step distances lie outside those ranges, on average. It counts apart the
steps across a bulge (partners in the order of a stem, only unpaired
nucleotides between them) and the junction steps (two stems meeting without a
nucleotide between them on that strand), which the coaxial-stacking rewards
of -S score. It measures the same for two stems with one unpaired nucleotide
between them on that strand, against the ranges of two helix steps: the
linker nucleotide stacked in as one more step.
"""

import glob
import math
import sys

STEPS = (1, 2, 3)
ATOMS = ("P", "C4'", "N")
# The distances across the strands that a stacked step is judged by, as in the
# one-step distances of the table (the P diagonal from i to j - 1 spreads too
# widely to be one of them).
STACK_DISTANCES = (("lower to upper partner", "C4'"), ("lower to upper partner", "N"), ("upper to lower partner", "C4'"),
            ("upper to lower partner", "N"), ("upper to lower partner", "P"))


def residues(path):
    """Atom positions of each residue in file order: P, C4', N (N1 or N9) and its chain."""
    found, last = [], None
    with open(path) as pdb:
        for line in pdb:
            if not line.startswith("ATOM"):
                continue
            key = (line[21], line[22:27])
            if key != last:
                found.append({"chain": line[21]})
                last = key
            name = line[12:16].strip()
            name = "N" if name in ("N1", "N9") else name
            found[-1][name] = tuple(float(line[k:k + 8]) for k in (30, 38, 46))
    return found


def partners(brackets):
    open_at, partner = [], {}
    for position, symbol in enumerate(brackets):
        if symbol == "(":
            open_at.append(position)
        elif symbol == ")":
            i = open_at.pop()
            partner[i], partner[position] = position, i
    return partner


def structures(folder):
    """The partners and residues of every structure of the folder."""
    for ss in glob.glob(f"{folder}/*-000001.ss_detected"):
        with open(ss) as f:
            partner = partners(f.readline().replace(" ", "").strip())
        res = residues(ss.replace(".ss_detected", ".pdb"))
        if max(partner, default=-1) < len(res):
            yield partner, res


def bonded_strand(res, a, b):
    return all(res[x]["chain"] == res[x + 1]["chain"] and
               math.dist(res[x]["C4'"], res[x + 1]["C4'"]) < 7.5 for x in range(a, b))


def measure(folder):
    distances = {}
    for partner, res in structures(folder):
        def bonded(a, b):
            return bonded_strand(res, a, b)

        def add(key, a, b, atom):
            if atom in res[a] and atom in res[b]:
                distances.setdefault(key, []).append(math.dist(res[a][atom], res[b][atom]))

        for i, j in partner.items():
            for k in STEPS:
                if i > j or partner.get(i + k) != j - k or any(partner.get(i + m) != j - m for m in range(k)):
                    break
                if not (bonded(i, i + k) and bonded(j - k, j)):
                    break
                for atom in ATOMS:
                    add(("lower to upper partner", k, atom), i, j - k, atom)
                    add(("upper to lower partner", k, atom), i + k, j, atom)
                    add(("same strand", k, atom), i, i + k, atom)
    return distances


def across_bulge(partner, x, y):
    """Whether x and y pair into one stem with a bulge between their partners."""
    low, high = partner[y], partner[x]
    return low < high and not any(z in partner for z in range(low + 1, high))


def junction_deviations(folder, ranges):
    """The mean distance outside the helix-step ranges of every step x, y
    between two stems with at most one unpaired nucleotide between them
    (ranges[y - x]: the ranges of y - x helix steps), for the steps across a
    bulge, the junction steps and the steps across a one-nucleotide linker."""
    deviations = {"across a bulge": [], "at a junction": [], "across one linker nucleotide": []}
    for partner, res in structures(folder):
        for x in range(len(res) - 1):
            y = x + 1 if x + 1 in partner else x + 2
            if x not in partner or y not in partner or partner[y] == partner[x] - 1:
                continue
            if not bonded_strand(res, x, y):
                continue
            bulge = across_bulge(partner, x, y)
            if bulge and y == x + 2:
                continue
            ends = {"lower to upper partner": (x, partner[y]), "upper to lower partner": (y, partner[x])}
            outside = []
            for (across, atom), (low, high) in ranges[y - x].items():
                a, b = ends[across]
                if atom in res[a] and atom in res[b]:
                    d = math.dist(res[a][atom], res[b][atom])
                    outside.append(max(0.0, low - d, d - high))
            if len(outside) == len(ranges[y - x]):
                kind = "across a bulge" if bulge else "at a junction" if y == x + 1 else "across one linker nucleotide"
                deviations[kind].append(sum(outside) / len(outside))
    return deviations


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    step_ranges = {1: {}, 2: {}}
    for (across, k, atom), values in sorted(measure(sys.argv[1]).items()):
        values.sort()
        low, high = values[int(0.1 * (len(values) - 1))], values[int(0.9 * (len(values) - 1))]
        print(f"{across:24s} k {k}  {atom:4s} {low:6.2f} {high:6.2f}  ({len(values)} steps)")
        if k in step_ranges and (across, atom) in STACK_DISTANCES:
            step_ranges[k][(across, atom)] = (low, high)
    for kind, deviations in junction_deviations(sys.argv[1], step_ranges).items():
        for limit in (0.5, 1.0, 2.0):
            share = sum(d <= limit for d in deviations) / max(1, len(deviations))
            print(f"steps {kind} within {limit:.1f} A of the helix-step ranges on average: {100 * share:.0f} %"
                  f" of {len(deviations)}")


if __name__ == "__main__":
    main()
