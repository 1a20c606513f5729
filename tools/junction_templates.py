#!/usr/bin/env python3
"""How well rules for choosing a multi-branch loop template recover its geometry.

Usage: tools/junction_templates.py [loop fragments file]

Reads the multi-branch loops of the loop library (default
data/loop_fragments.data) and, for each loop in turn, takes it for the loop
of a model to be assembled: its candidates are the library's other loops of
as many segments, from other structure files, each read from every unit on
(as Marlune_assemble reads them). Each rule picks one candidate; the pick is
judged by how far its helix ends lie from the loop's own: the five-atom
RMSD, after superposition, of the two nucleotides of every helix end (the
closing pair and each branch pair), which set the directions the stems of
the assembled model take. Prints, per rule, the median and mean of that
RMSD over the loops, how many come within 3 A, and the median per number of
segments; then the same with candidates of the loop's very sequence left
out too (copies of one RNA in several files). "best" is the candidate
closest to each loop, "mean" the average over all its candidates. Last, for
the loops whose shipped pick has their very segment lengths, that pick's
RMSD where it shares at least 70 % of the loop's bases (helix ends
included; the loops whose shape the simulator holds with -S) and elsewhere;
then the same for the internal loops and bulges.
"""

import math
import statistics
import sys


def read_loops(path, keep=lambda lengths: len(lengths) >= 3):
    """The library's loops whose segment lengths `keep` takes (by default the multi-branch ones)."""
    loops, current, remaining = [], None, 0
    for line in open(path):
        words = line.split()
        if not words or words[0].startswith('#'):
            continue
        if words[0] == 'LOOP':
            current = {'file': words[1], 'lengths': [int(x) for x in words[3].split(',')], 'bases': words[4],
                       'atoms': []}
            remaining = len(current['bases'])
            if keep(current['lengths']):
                loops.append(current)
        elif current is not None and remaining > 0:
            v = [float(x) for x in words]
            current['atoms'].append([v[3 * a:3 * a + 3] for a in range(5)])
            remaining -= 1
    return loops


def units(lengths):
    """The first nucleotide of each segment and the helix end after it (in, out; the closing pair's j and i last)."""
    starts, ends_in, ends_out, position = [], [], [], 1
    for u, length in enumerate(lengths):
        starts.append(position)
        position += length
        ends_in.append(position)
        ends_out.append(position + 1 if u + 1 < len(lengths) else 0)
        position += 2
    return starts, ends_in, ends_out


def helix_end_atoms(loop, rotation):
    m = len(loop['lengths'])
    _, ends_in, ends_out = units(loop['lengths'])
    points = []
    for s in range(m):
        u = (s + rotation) % m
        points += loop['atoms'][ends_in[u]] + loop['atoms'][ends_out[u]]
    return points


def facing_lengths(loop, fragment, rotation):
    """Each segment's length beside that of the fragment's segment it takes."""
    m = len(loop['lengths'])
    return [(loop['lengths'][s], fragment['lengths'][(s + rotation) % m]) for s in range(m)]


def length_distance(loop, fragment, rotation):
    return sum(abs(a - b) for a, b in facing_lengths(loop, fragment, rotation))


def unmatched_empty_segments(loop, fragment, rotation):
    return sum((a == 0) != (b == 0) for a, b in facing_lengths(loop, fragment, rotation))


def identical_bases(loop, fragment, rotation):
    """Bases shared where the two match: the helix ends, and the segments of equal length."""
    m = len(loop['lengths'])
    starts, ends_in, ends_out = units(loop['lengths'])
    f_starts, f_in, f_out = units(fragment['lengths'])
    a, b = loop['bases'], fragment['bases']
    count = 0
    for s in range(m):
        u = (s + rotation) % m
        count += (a[ends_in[s]] == b[f_in[u]]) + (a[ends_out[s]] == b[f_out[u]])
        if loop['lengths'][s] == fragment['lengths'][u]:
            count += sum(a[starts[s] + t] == b[f_starts[u] + t] for t in range(loop['lengths'][s]))
    return count


def largest_eigenvalue(n):
    """Of a symmetric 4 x 4 matrix, by Jacobi rotations."""
    a = [row[:] for row in n]
    for _ in range(50):
        if sum(a[i][j] ** 2 for i in range(4) for j in range(4) if i != j) < 1e-18:
            break
        for p in range(4):
            for q in range(p + 1, 4):
                if abs(a[p][q]) < 1e-15:
                    continue
                theta = (a[q][q] - a[p][p]) / (2 * a[p][q])
                t = math.copysign(1.0, theta) / (abs(theta) + math.sqrt(theta * theta + 1))
                c = 1 / math.sqrt(t * t + 1)
                s = t * c
                for k in range(4):
                    a[k][p], a[k][q] = c * a[k][p] - s * a[k][q], s * a[k][p] + c * a[k][q]
                for k in range(4):
                    a[p][k], a[q][k] = c * a[p][k] - s * a[q][k], s * a[p][k] + c * a[q][k]
    return max(a[i][i] for i in range(4))


def rmsd(p, q):
    """After the best superposition (Horn's quaternion method)."""
    n = len(p)
    cp = [sum(x[i] for x in p) / n for i in range(3)]
    cq = [sum(x[i] for x in q) / n for i in range(3)]
    x = [[v[i] - cp[i] for i in range(3)] for v in p]
    y = [[v[i] - cq[i] for i in range(3)] for v in q]
    (sxx, sxy, sxz), (syx, syy, syz), (szx, szy, szz) = [
        [sum(u[a] * w[b] for u, w in zip(x, y)) for b in range(3)] for a in range(3)]
    n4 = [[sxx + syy + szz, syz - szy, szx - sxz, sxy - syx],
          [syz - szy, sxx - syy - szz, sxy + syx, szx + sxz],
          [szx - sxz, sxy + syx, -sxx + syy - szz, syz + szy],
          [sxy - syx, szx + sxz, syz + szy, -sxx - syy + szz]]
    g = sum(c * c for v in x for c in v) + sum(c * c for v in y for c in v)
    return math.sqrt(max(0.0, (g - 2 * largest_eigenvalue(n4)) / n))


def candidates_of(loops, target, leave_out_sequence):
    own = helix_end_atoms(target, 0)
    found = []
    for order, fragment in enumerate(loops):
        if fragment is target or len(fragment['lengths']) != len(target['lengths']):
            continue
        if fragment['file'] == target['file'] or (leave_out_sequence and fragment['bases'] == target['bases']):
            continue
        for rotation in range(len(target['lengths'])):
            atoms = helix_end_atoms(fragment, rotation)
            found.append({'atoms': atoms, 'rmsd': rmsd(own, atoms), 'order': (order, rotation),
                          'distance': length_distance(target, fragment, rotation),
                          'identical': identical_bases(target, fragment, rotation),
                          'zeros': unmatched_empty_segments(target, fragment, rotation)})
    return found


def medoid_of_closest(count):
    """The candidate of the `count` closest in length whose helix ends lie closest to the others'."""
    def pick(candidates):
        pool = sorted(candidates, key=CLOSEST_LENGTHS)[:count]
        return min(pool, key=lambda a: sum(rmsd(a['atoms'], b['atoms']) for b in pool if b is not a))
    return pick


CLOSEST_LENGTHS = lambda c: (c['distance'], -c['identical'], c['order'])
RULES = [
    ('best', lambda cs: min(cs, key=lambda c: c['rmsd'])),
    ('closest lengths, then identical bases', lambda cs: min(cs, key=CLOSEST_LENGTHS)),
    ('closest lengths only', lambda cs: min(cs, key=lambda c: (c['distance'], c['order']))),
    ('most identical bases, then lengths', lambda cs: min(cs, key=lambda c: (-c['identical'], c['distance'],
                                                                           c['order']))),
    ('lengths + 2 per unmatched empty segment', lambda cs: min(cs, key=lambda c: (c['distance'] + 2 * c['zeros'],
                                                                                 -c['identical'], c['order']))),
    ('lengths - identical bases / 4', lambda cs: min(cs, key=lambda c: (c['distance'] - c['identical'] / 4,
                                                                       c['order']))),
    ('medoid of the 5 closest in length', medoid_of_closest(5)),
    ('medoid of the 24 closest in length', medoid_of_closest(24)),
]


def with_candidates(loops, leave_out_sequence):
    """Each loop that has candidates, with them."""
    per_loop = [(t, candidates_of(loops, t, leave_out_sequence)) for t in loops]
    return [(t, cs) for t, cs in per_loop if cs]


def report(loops, leave_out_sequence):
    per_loop = with_candidates(loops, leave_out_sequence)
    print('%d loops%s' % (len(per_loop), ', candidates of the same sequence left out' if leave_out_sequence else ''))
    for name, rule in RULES:
        values = [(len(t['lengths']), rule(cs)['rmsd']) for t, cs in per_loop]
        by_segments = {}
        for m, v in values:
            by_segments.setdefault(m, []).append(v)
        all_values = [v for _, v in values]
        print('  %-42s median %5.2f  mean %5.2f  within 3 A %3d   %s' % (
            name, statistics.median(all_values), statistics.mean(all_values), sum(v < 3 for v in all_values),
            '  '.join('%d segments %.2f' % (m, statistics.median(v)) for m, v in sorted(by_segments.items()))))
    mean = [statistics.mean(c['rmsd'] for c in cs) for _, cs in per_loop]
    print('  %-42s median %5.2f' % ('mean', statistics.median(mean)))
    report_trusted(per_loop, TRUSTED_LOOP_IDENTITY)


# The share of identical bases from which the simulator holds the shape of an internal or multi-branch loop with -S.
TRUSTED_LOOP_IDENTITY = 0.7


def report_trusted(per_loop, identity):
    """The shipped pick where it has the loop's very segment lengths, split by the share of identical bases."""
    trusted, other = [], []
    for t, cs in per_loop:
        pick = min(cs, key=CLOSEST_LENGTHS)
        if pick['distance'] == 0:
            (trusted if pick['identical'] >= identity * len(t['bases']) else other).append(pick['rmsd'])
    for name, values in (('trusted (at least %d %% identical)' % round(100 * identity), trusted),
                         ('other very lengths', other)):
        if values:
            print('  very lengths, %-28s %3d loops  median %5.2f  largest %5.2f  within 2 A %3d' % (
                name, len(values), statistics.median(values), max(values), sum(v < 2 for v in values)))


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else 'data/loop_fragments.data'
    loops = read_loops(path)
    report(loops, False)
    report(loops, True)
    internal = read_loops(path, keep=lambda lengths: len(lengths) == 2)
    print('%d internal loops and bulges' % len(internal))
    report_trusted(with_candidates(internal, False), TRUSTED_LOOP_IDENTITY)


if __name__ == '__main__':
    main()
