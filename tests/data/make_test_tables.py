#!/usr/bin/env python3
"""Writes the small synthetic energy-term directory used by the tests.

The numbers are ours: smooth wells and walls that make a short simulation
behave sensibly, not statistics of real structures. The output is
deterministic, so running the script again reproduces the committed files.

    python3 tests/data/make_test_tables.py [output directory]
"""

import math
import os
import random
import sys

BASES = "ACGU"
TWO_PI = 6.283185307179586

# Idealised planar base geometry (x, y in Angstrom, the plane z = 0) of a
# base in a pair frame whose Watson-Crick partner is the same frame turned
# by 180 degrees about the x axis. C1' is used only to orient the base.
BASE_ATOMS = {
    "A": [("C1'", -2.479, 5.346), ("N9", -1.291, 4.498), ("C8", 0.024, 4.897), ("N7", 0.877, 3.902),
          ("C5", 0.071, 2.771), ("C6", 0.369, 1.398), ("N6", 1.611, 0.909), ("N1", -0.668, 0.532),
          ("C2", -1.912, 1.023), ("N3", -2.320, 2.290), ("C4", -1.267, 3.124)],
    "C": [("C1'", -2.477, 5.402), ("N1", -1.285, 4.542), ("C2", -1.472, 3.158), ("O2", -2.628, 2.709),
          ("N3", -0.391, 2.344), ("C4", 0.837, 2.868), ("N4", 1.875, 2.027), ("C5", 1.056, 4.275),
          ("C6", -0.023, 5.068)],
    "G": [("C1'", -2.477, 5.399), ("N9", -1.289, 4.551), ("C8", 0.023, 4.962), ("N7", 0.870, 3.969),
          ("C5", 0.071, 2.833), ("C6", 0.424, 1.460), ("O6", 1.554, 0.955), ("N1", -0.700, 0.641),
          ("C2", -1.999, 1.087), ("N2", -2.949, 0.139), ("N3", -2.342, 2.364), ("C4", -1.265, 3.177)],
    "U": [("C1'", -2.481, 5.354), ("N1", -1.284, 4.500), ("C2", -1.462, 3.135), ("O2", -2.562, 2.608),
          ("N3", -0.298, 2.407), ("C4", 0.994, 2.897), ("O4", 1.944, 2.119), ("C5", 1.106, 4.338),
          ("C6", -0.024, 5.057)],
}
# Atom order of the all-atom base files: the converter's name tables.
BASE_ATOM_ORDER = {
    "A": ["N9", "C8", "N7", "C5", "C6", "N6", "N1", "C2", "N3", "C4"],
    "C": ["N1", "C2", "O2", "N3", "C4", "N4", "C5", "C6"],
    "G": ["N9", "C8", "N7", "C5", "C6", "O6", "N1", "C2", "N2", "N3", "C4"],
    "U": ["N1", "C2", "O2", "N3", "C4", "O4", "C5", "C6"],
}
CANONICAL_PAIRS = ["AU", "UA", "GC", "CG", "GU", "UG"]

# 3-D tables: 1 A bins on a 20 A cube centred on the base's middle point.
GRID_MIN = -10.0
GRID_BINS = 20
GRID_WIDTH = 1.0

# Base placement in the nucleotide's local frame: C4' to C1' and the
# glycosidic bond C1' to N, which put N about 3.5 A from C4'.
C1_DIRECTION = (0.8, -0.2, 0.55)
GLYCOSIDIC_DIRECTION = (0.3, 0.4, 0.85)


# ---------------------------------------------------------------- vectors
def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, f):
    return (a[0] * f, a[1] * f, a[2] * f)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    return math.sqrt(dot(a, a))


def unit(a):
    return mul(a, 1.0 / norm(a))


def rotate(v, axis, angle):
    """Rodrigues rotation of v about the unit vector axis."""
    c, s = math.cos(angle), math.sin(angle)
    return add(add(mul(v, c), mul(cross(axis, v), s)), mul(axis, dot(axis, v) * (1.0 - c)))


def fmt(value, digits=3):
    text = "%.*f" % (digits, value)
    return "0." + "0" * digits if text == "-0." + "0" * digits else text


def points_text(points):
    return " ".join(fmt(c) for p in points for c in p)


# ------------------------------------------------------------ base geometry
def base_atoms_3d(base):
    return {name: (x, y, 0.0) for name, x, y in BASE_ATOMS[base]}


def partner_atoms_3d(base):
    """The base as the Watson-Crick partner: turned about the pair's x axis."""
    return {name: (x, -y, -z) for name, (x, y, z) in base_atoms_3d(base).items()}


def coarse_names(base):
    return ("N9", "C2", "C6") if base in "AG" else ("N1", "C2", "C4")


def pairing_frame(atoms, base):
    """Middle point and axes of a base, built like the nucleotide builds them."""
    n, c2, c46 = (atoms[name] for name in coarse_names(base))
    v1 = unit(sub(c46, n))
    v2 = unit(cross(sub(c2, c46), v1))
    v3 = cross(v1, v2)
    middle = mul(add(n, c46), 0.5)
    return middle, v1, v2, v3


def to_frame(point, frame):
    origin, v1, v2, v3 = frame
    d = sub(point, origin)
    return (dot(v1, d), dot(v2, d), dot(v3, d))


def pair_partner_middle(own, partner):
    """The partner's middle point in the own base's pairing frame."""
    frame = pairing_frame(base_atoms_3d(own), own)
    partner_frame = pairing_frame(partner_atoms_3d(partner), partner)
    return to_frame(partner_frame[0], frame), dot(frame[2], partner_frame[2])


# ------------------------------------------------------------- writers
def write(directory, name, lines):
    with open(os.path.join(directory, name), "w") as out:
        out.write("\n".join(lines) + "\n")


def table_1d(lower, upper, bins, energy):
    width = (upper - lower) / bins
    lines = ["%s %s %d" % (fmt(lower, 6), fmt(upper, 6), bins)]
    for k in range(bins):
        x = lower + (k + 0.5) * width
        lines.append("%s %s" % (fmt(x, 6), fmt(energy(x), 4)))
    return lines


def write_1d_tables(directory):
    # Bond lengths P-C4' and C4'-P: a well at 3.9 A with rising walls.
    write(directory, "dist_PC.data.new_hist", table_1d(2.0, 6.0, 40, lambda d: 3.0 * (d - 3.9) ** 2 - 2.0))
    write(directory, "dist_CP.data.new_hist", table_1d(2.0, 6.0, 40, lambda d: 3.0 * (d - 3.92) ** 2 - 2.0))
    # Flat angles over [0, pi] with minima near 1.8 rad.
    write(directory, "angle_PCP.data.new_hist",
          table_1d(0.0, math.pi, 60, lambda a: 2.0 * (a - 1.8) ** 2 - 1.5))
    write(directory, "angle_CPC.data.new_hist",
          table_1d(0.0, math.pi, 60, lambda a: 2.0 * (a - 1.75) ** 2 - 1.5))


def periodic_delta(a, b):
    d = (a - b) % TWO_PI
    return d - TWO_PI if d > math.pi else d


def write_eta_theta(directory):
    bins = 36
    width = TWO_PI / bins
    wells = [(2.9, 3.7, 1.5, 0.7), (4.9, 4.3, 0.6, 0.6)]  # eta, theta, depth, spread
    lines = ["%s %s %s %s %d" % (fmt(0.0, 6), fmt(TWO_PI, 6), fmt(0.0, 6), fmt(TWO_PI, 6), bins)]
    for ix in range(bins):
        for iy in range(bins):
            eta, theta = (ix + 0.5) * width, (iy + 0.5) * width
            value = 0.0
            for e0, t0, depth, spread in wells:
                r2 = periodic_delta(eta, e0) ** 2 + periodic_delta(theta, t0) ** 2
                value -= depth * math.exp(-0.5 * r2 / spread ** 2)
            lines.append("%d %d %s" % (ix, iy, fmt(value, 4)))
    write(directory, "eta_theta.data.new_hist", lines)


def cell_centres():
    for ix in range(GRID_BINS):
        for iy in range(GRID_BINS):
            for iz in range(GRID_BINS):
                yield (ix, iy, iz), tuple(GRID_MIN + (i + 0.5) * GRID_WIDTH for i in (ix, iy, iz))


def table_3d(energy):
    upper = GRID_MIN + GRID_BINS * GRID_WIDTH
    lines = ["%s %s %s %s %s %s %d %s %s" % (fmt(GRID_MIN, 1), fmt(upper, 1), fmt(GRID_MIN, 1), fmt(upper, 1),
                                             fmt(GRID_MIN, 1), fmt(upper, 1), GRID_BINS, fmt(GRID_WIDTH, 1),
                                             fmt(0.0, 1))]
    for index, centre in cell_centres():
        value = energy(centre)
        if abs(value) >= 0.0005:
            lines.append("%d %d %d %s" % (index + (fmt(value, 3),)))
    return lines


def base_base_energy(own, partner):
    """Stacking above and below the plane for every pair; a pairing well in
    the plane where the Watson-Crick partner's middle point lies."""
    centre, _ = pair_partner_middle(own, partner)
    canonical = own + partner in CANONICAL_PAIRS
    depth = (2.5 if own + partner in ("GC", "CG") else 2.0) if canonical else 0.4
    purines = sum(b in "AG" for b in own + partner)
    stack_depth = 0.6 + 0.2 * purines

    def energy(p):
        value = 0.0
        d2 = sum((p[i] - centre[i]) ** 2 for i in range(3))
        if d2 < 2.5 ** 2:
            value -= depth * math.exp(-0.5 * d2 / 1.0)
        for height in (3.4, -3.4):
            r2 = p[0] ** 2 + p[2] ** 2
            if r2 < 3.0 ** 2 and abs(p[1] - height) < 1.0:
                value -= stack_depth * math.exp(-0.5 * r2 / 2.0) * math.exp(-0.5 * (p[1] - height) ** 2 / 0.5)
        return value
    return energy


def base_footprint_distance(p, base):
    """In-plane distance from the base's atoms (0 inside their hull, roughly)."""
    frame = pairing_frame(base_atoms_3d(base), base)
    atoms = [to_frame(a, frame) for name, a in base_atoms_3d(base).items() if name != "C1'"]
    return min(math.hypot(p[0] - a[0], p[2] - a[2]) for a in atoms)


def exclusion_energy(base):
    """Repulsion for points close to the base, in and near its plane."""
    def energy(p):
        if abs(p[1]) >= 2.0:
            return 0.0
        d = base_footprint_distance(p, base)
        return 4.0 * (1.0 - d / 2.0) if d < 2.0 else 0.0
    return energy


def backbone_energy(base, attraction):
    """Backbone atom around a base: a wall at the base, optionally a shallow
    attractive rim in its plane."""
    def energy(p):
        if abs(p[1]) >= 2.5:
            return 0.0
        d = base_footprint_distance(p, base)
        if d < 2.5:
            return 2.0 * (1.0 - d / 2.5)
        if attraction and abs(p[1]) < 1.5 and 3.0 <= d < 5.0:
            return -attraction
        return 0.0
    return energy


def write_3d_tables(directory):
    names = []
    for own in BASES:
        for partner in BASES:
            names.append(("%s%s3.hist" % (own, partner), base_base_energy(own, partner)))
    for base in BASES:
        names.append(("%s-C4_3.hist" % base, backbone_energy(base, 0.2)))
        names.append(("%s-P_3.hist" % base, backbone_energy(base, 0.0)))
        names.append(("%s_3_exvol.hist" % base, exclusion_energy(base)))
    for name, energy in names:
        write(directory, name, table_3d(energy))
    write(directory, "histograms3D_3.list", ["./data/" + name for name, _ in names])


def write_ellipsoids(directory):
    lines = []
    for pair in CANONICAL_PAIRS:
        centre, _ = pair_partner_middle(pair[0], pair[1])
        sigma = (1.0, 0.7, 1.2)
        row = lambda i: [1.0 / sigma[i] ** 2 if j == i else 0.0 for j in range(3)]
        values = [1.0] + list(centre) + row(0) + row(1) + row(2) + [4.0, 2.0]
        lines.append("N_%s_N %s" % (pair, " ".join(fmt(v, 4) for v in values)))
    write(directory, "ellipsoids_for_SS_3.data", lines)


# ---------------------------------------------------- conformer libraries
def bin_centre(i, bins):
    return (i + 0.5) * TWO_PI / bins


def local_base_points(base, chi, tilt):
    """N, C2 and C4/C6 in the nucleotide's local frame (origin C4', x away
    from both phosphates, y from P(i) towards P(i+1)). C1' lies 2.4 A from
    C4'; the base is turned about the glycosidic bond by chi and its plane
    tilted by tilt (radians)."""
    c1_dir = unit(C1_DIRECTION)
    glyco = unit(rotate(unit(GLYCOSIDIC_DIRECTION), c1_dir, tilt))
    c1 = mul(c1_dir, 2.4)
    n = add(c1, mul(glyco, 1.47))
    normal = unit(rotate(sub((0.2, 0.95, -0.2), mul(glyco, dot(glyco, (0.2, 0.95, -0.2)))), glyco, chi))
    side = cross(normal, glyco)
    atoms = base_atoms_3d(base)
    n_name, c2_name, c46_name = coarse_names(base)
    e1 = unit(sub(atoms[n_name], atoms["C1'"]))
    e2 = (-e1[1], e1[0], 0.0)

    def place(name):
        d = sub(atoms[name], atoms[n_name])
        return add(n, add(mul(glyco, dot(d, e1)), mul(side, dot(d, e2))))
    return [n, place(c2_name), place(c46_name)]


def write_base_conformers(directory, rng):
    for base in BASES:
        lines = []
        for i_theta in range(5):
            for i_eta in range(5):
                for _ in range(2):
                    eta = bin_centre(i_eta, 5) + rng.uniform(-0.4, 0.4)
                    theta = bin_centre(i_theta, 5) + rng.uniform(-0.4, 0.4)
                    points = local_base_points(base, rng.uniform(-0.3, 0.3), rng.uniform(-0.15, 0.15))
                    lines.append("%s %s %s" % (fmt(eta, 4), fmt(theta, 4), points_text(points)))
        write(directory, "%s_conformers" % base, [str(len(lines))] + lines)


def bridge(a, b, length, hint):
    """A point at about length from both a and b, off their line towards hint."""
    middle = mul(add(a, b), 0.5)
    axis = unit(sub(b, a))
    side = unit(sub(hint, mul(axis, dot(axis, hint))))
    half = 0.5 * norm(sub(b, a))
    return add(middle, mul(side, math.sqrt(max(length ** 2 - half ** 2, 0.09))))


def backbone_points(rng):
    """Fourteen points in the local frame: the twelve backbone atoms (P, OP1,
    OP2, O5', C5', C4', O4', C3', O3', C2', O2', C1'), the base nitrogen and
    the next nucleotide's P."""
    d_prev = 3.9 + rng.uniform(-0.15, 0.15)
    d_next = 3.9 + rng.uniform(-0.15, 0.15)
    half = 0.5 * (1.8 + rng.uniform(-0.15, 0.15))
    p = mul((-math.cos(half), -math.sin(half), 0.0), d_prev)
    p_next = mul((-math.cos(half), math.sin(half), 0.0), d_next)
    c4 = (0.0, 0.0, 0.0)
    c5 = mul(unit(add(unit(p), (0.0, 0.0, 0.9))), 1.51)
    o5 = bridge(p, c5, 1.55, (0.3, 0.0, 0.5))
    op1 = add(p, mul(unit((-0.5, -0.3, 0.8)), 1.48))
    op2 = add(p, mul(unit((-0.4, -0.5, -0.75)), 1.48))
    c3 = mul(unit(add(unit(p_next), (0.0, 0.0, -0.9))), 1.52)
    o3 = bridge(c3, p_next, 1.52, (0.3, 0.0, -0.5))
    c1 = mul(unit(C1_DIRECTION), 2.4)
    o4 = bridge(c4, c1, 1.45, (0.1, -0.9, 0.2))
    c2 = bridge(c1, c3, 1.53, (0.4, 0.5, -0.6))
    o2 = add(c2, mul(unit((0.5, 0.6, -0.6)), 1.42))
    n = add(c1, mul(unit(GLYCOSIDIC_DIRECTION), 1.47))
    jitter = lambda q: add(q, tuple(rng.uniform(-0.05, 0.05) for _ in range(3)))
    return [p, jitter(op1), jitter(op2), jitter(o5), jitter(c5), c4, jitter(o4), jitter(c3), jitter(o3),
            jitter(c2), jitter(o2), jitter(c1), jitter(n), p_next]


def write_backbone_conformers(directory, rng):
    lines = []
    for i_theta in range(10):
        for i_eta in range(10):
            for _ in range(2):
                eta = bin_centre(i_eta, 10) + rng.uniform(-0.25, 0.25)
                theta = bin_centre(i_theta, 10) + rng.uniform(-0.25, 0.25)
                lines.append("%s %s %s" % (fmt(eta, 4), fmt(theta, 4), points_text(backbone_points(rng))))
    write(directory, "backbone_conformers", [str(len(lines))] + lines)


def write_base_coordinates(directory):
    for base in BASES:
        atoms = base_atoms_3d(base)
        frame = pairing_frame(atoms, base)
        points = [to_frame(atoms[name], frame) for name in BASE_ATOM_ORDER[base]]
        write(directory, "%s_baseCoords_selfLC" % base, ["1", points_text(points)])


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    rng = random.Random(20240611)
    write_1d_tables(directory)
    write_eta_theta(directory)
    write_3d_tables(directory)
    write_ellipsoids(directory)
    write_base_conformers(directory, rng)
    write_backbone_conformers(directory, rng)
    write_base_coordinates(directory)


if __name__ == "__main__":
    main()
