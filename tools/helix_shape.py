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
"""

import glob
import math
import sys

STEPS = (1, 2, 3)
ATOMS = ("P", "C4'", "N")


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


def measure(folder):
    distances = {}
    for ss in glob.glob(f"{folder}/*-000001.ss_detected"):
        with open(ss) as f:
            partner = partners(f.readline().replace(" ", "").strip())
        res = residues(ss.replace(".ss_detected", ".pdb"))
        if max(partner, default=-1) >= len(res):
            continue

        def bonded(a, b):
            return all(res[x]["chain"] == res[x + 1]["chain"] and
                       math.dist(res[x]["C4'"], res[x + 1]["C4'"]) < 7.5 for x in range(a, b))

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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for (across, k, atom), values in sorted(measure(sys.argv[1]).items()):
        values.sort()
        low, high = values[int(0.1 * (len(values) - 1))], values[int(0.9 * (len(values) - 1))]
        print(f"{across:24s} k {k}  {atom:4s} {low:6.2f} {high:6.2f}  ({len(values)} steps)")


if __name__ == "__main__":
    main()
