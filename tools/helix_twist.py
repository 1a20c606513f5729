#!/usr/bin/env python3
"""How far the helices of models wind, measured on their C4' atoms.

Usage: tools/helix_twist.py structure.ss model.pdb [model.pdb ...]

structure.ss is a bracket structure as Marlune writes it (one word per chain on
the first line, "(" and ")" for pairs); the models are PDB files, coarse-grained
or all-atom, whose residues are in the same order. For every two consecutive
pairs (i, j), (i + 1, j - 1) of the bracket structure, the step angle is the
angle between the C4'-C4' vectors of the two pairs; an A-form helix turns by
about 31 degrees a step. Prints one line per model: the mean step angle and the
mean C4'-C4' distance across a pair.
"""
import math
import sys


def residues(path):
    """C4' coordinates of the residues in file order."""
    found, last = [], None
    with open(path) as pdb:
        for line in pdb:
            if not line.startswith("ATOM") or line[12:16].strip() != "C4'":
                continue
            key = (line[21], line[22:27])
            if key != last:
                found.append(tuple(float(line[k:k + 8]) for k in (30, 38, 46)))
                last = key
    return found


def pairs(brackets):
    open_at, partner = [], {}
    for position, symbol in enumerate(brackets):
        if symbol == "(":
            open_at.append(position)
        elif symbol == ")":
            partner[open_at.pop()] = position
    return partner


def angle(u, v):
    cosine = sum(a * b for a, b in zip(u, v)) / (math.hypot(*u) * math.hypot(*v))
    return math.degrees(math.acos(max(-1.0, min(1.0, cosine))))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as ss:
        partner = pairs(ss.readline().replace(" ", "").strip())
    for model in sys.argv[2:]:
        c4 = residues(model)
        if len(c4) <= max(partner.values(), default=-1):
            sys.exit(f"{model} has fewer residues than the bracket structure")
        vector = {i: tuple(b - a for a, b in zip(c4[i], c4[j])) for i, j in partner.items()}
        steps = [angle(vector[i], vector[i + 1]) for i, j in partner.items() if partner.get(i + 1) == j - 1]
        widths = [math.hypot(*v) for v in vector.values()]
        if not steps:
            print(f"{model}: no helix step")
            continue
        print(f"{model}: step angle {sum(steps) / len(steps):.1f} degrees over {len(steps)} steps, "
              f"C4'-C4' across a pair {sum(widths) / len(widths):.1f} A")


if __name__ == "__main__":
    main()
