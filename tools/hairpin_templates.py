#!/usr/bin/env python3
"""How close the template Marlune_assemble picks for a hairpin loop lies to the loop itself.

Usage: tools/hairpin_templates.py [loop fragments file]

Reads the hairpin loops of the loop library (default data/loop_fragments.data)
and, for each loop in turn, takes it for the loop of a model to be assembled:
its candidates are the library's hairpin loops of the same length from other
structure files. The pick is the one the assembler makes for a hairpin alone
(no clashes to tell them apart): the most bases identical to the loop's,
closing pair included, then the first in the library. Prints, per loop
length, how many loops, the median five-atom RMSD (after superposition, over
the closing pair and the loop) of the pick and how many picks lie within
2 A, for the loops whose shape the simulator trusts (tetraloops, and loops
with a candidate of the very bases) and for the others.
"""

import statistics
import sys

from junction_templates import identical_bases, read_loops, rmsd

TRUSTED_LENGTH = 4


def atoms_of(loop):
    return [point for nucleotide in loop['atoms'] for point in nucleotide]


def pick(loops, target):
    candidates = [c for c in loops
                  if c is not target and c['file'] != target['file'] and c['lengths'] == target['lengths']]
    if not candidates:
        return None
    return max(candidates, key=lambda c: identical_bases(target, c, 0))


def main():
    loops = read_loops(sys.argv[1] if len(sys.argv) > 1 else 'data/loop_fragments.data',
                       keep=lambda lengths: len(lengths) == 1)
    groups = {}
    for target in loops:
        chosen = pick(loops, target)
        if chosen is None:
            continue
        length = target['lengths'][0]
        trusted = length == TRUSTED_LENGTH or identical_bases(target, chosen, 0) == len(target['bases'])
        groups.setdefault((length, trusted), []).append(rmsd(atoms_of(target), atoms_of(chosen)))
    print('%-8s %-8s %6s %8s %10s' % ('length', 'trusted', 'loops', 'median', 'within 2 A'))
    for (length, trusted), values in sorted(groups.items()):
        print('%-8d %-8s %6d %8.2f %10d' % (length, 'yes' if trusted else 'no', len(values),
                                              statistics.median(values), sum(v < 2 for v in values)))
    for trusted in (True, False):
        values = [v for (_, t), vs in groups.items() if t == trusted for v in vs]
        print('all, trusted %-3s %6d %8.2f %10d' % ('yes' if trusted else 'no', len(values),
                                                   statistics.median(values), sum(v < 2 for v in values)))


if __name__ == '__main__':
    main()
