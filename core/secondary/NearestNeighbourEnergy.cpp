#include "secondary/NearestNeighbourEnergy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

enum Base { A = 0, C = 1, G = 2, U = 3 };

constexpr int N_PAIR_TYPES = 6;
constexpr int CG_PAIR = 1;

// Stacking free energies of pair (X, X') followed by pair (Y, Y') on the 5'
// strand, written 5'XY3'/3'X'Y'5'; read from the other strand the same stack is
// 5'Y'X'3'/3'YX5'.
struct StackTable {
    double energy[N_PAIR_TYPES][N_PAIR_TYPES] = {};

    void set(int x, int xPartner, int y, int yPartner, double value)
    {
        const auto type = NearestNeighbourEnergy::pairTypeOf;
        energy[type(x, xPartner)][type(y, yPartner)] = value;
        energy[type(yPartner, y)][type(xPartner, x)] = value;
    }

    StackTable()
    {
        // Watson-Crick stacks (2004).
        set(A, U, A, U, -0.93);  // AA/UU
        set(A, U, U, A, -1.10);  // AU/UA
        set(U, A, A, U, -1.33);  // UA/AU
        set(C, G, U, A, -2.08);  // CU/GA
        set(C, G, A, U, -2.11);  // CA/GU
        set(G, C, U, A, -2.24);  // GU/CA
        set(G, C, A, U, -2.35);  // GA/CU
        set(C, G, G, C, -2.36);  // CG/GC
        set(G, C, G, C, -3.26);  // GG/CC
        set(G, C, C, G, -3.42);  // GC/CG
        // Stacks with one G-U pair (1999).
        set(A, U, G, U, -0.55);  // AG/UU
        set(A, U, U, G, -1.36);  // AU/UG
        set(C, G, G, U, -1.41);  // CG/GU
        set(C, G, U, G, -2.08);  // CU/GG
        set(G, C, G, U, -1.53);  // GG/CU
        set(G, C, U, G, -2.51);  // GU/CG
        set(G, U, A, U, -1.27);  // GA/UU
        set(U, A, G, U, -1.00);  // UG/AU
        // Tandem G-U pairs (1999).
        set(G, U, G, U, -0.50);  // GG/UU
        set(G, U, U, G, 1.30);   // GU/UG
        set(U, G, G, U, 0.30);   // UG/GU
    }
};

const StackTable STACKS;

// Initiation for 0 to n unpaired nucleotides: the measured values, then
// extrapolated by the Jacobson-Stockmayer term.
template <std::size_t N>
std::vector<double> initiations(const double (&measured)[N], double beyondFactor, int n)
{
    const int last = static_cast<int>(N) - 1;
    std::vector<double> values(std::max(n, last) + 1);
    for (int k = 0; k < static_cast<int>(values.size()); ++k)
        values[k] = k <= last ? measured[k] : measured[last] + beyondFactor * std::log(static_cast<double>(k) / last);
    return values;
}

constexpr double HAIRPIN_INITIATION[] = {0, 0, 0, 5.4, 5.6, 5.7, 5.4, 6.0, 5.5, 6.4};
constexpr double BULGE_INITIATION[] = {0, 3.8, 2.8, 3.2, 3.6, 4.0, 4.4};
constexpr double INTERIOR_INITIATION[] = {0, 0, 0.5, 1.6, 1.1, 2.0, 2.0, 2.2, 2.3, 2.4, 2.5};
constexpr double LOOP_EXTRAPOLATION = 1.75 * NearestNeighbourEnergy::RT;
constexpr double INTERIOR_EXTRAPOLATION = 1.08;

constexpr double TERMINAL_AU_GU = 0.45;
constexpr double INTERIOR_AU_GU_CLOSURE = 0.7;
constexpr double INTERIOR_ASYMMETRY = 0.6;
constexpr double HAIRPIN_MISMATCH_GC = -0.8;
constexpr double HAIRPIN_MISMATCH_AU_GU = -0.5;
constexpr double HAIRPIN_GA_UU_GG_BONUS = -0.8;
constexpr double ALL_C_TRILOOP = 1.5;
constexpr double ALL_C_LOOP_SLOPE = 0.3;
constexpr double ALL_C_LOOP_OFFSET = 1.6;
constexpr double MULTILOOP_CLOSING = 9.3;
constexpr double MULTILOOP_PER_BRANCH = -0.9;
constexpr double TWO_CHAIN_INITIATION = 4.09;
// Stable tetraloops closed by C-G, and by any other pair.
constexpr double STABLE_TETRALOOP_CG = -3.0;
constexpr double STABLE_TETRALOOP = -1.5;

bool isGC(int type) { return type == 1 || type == 2; }

// Dangling ends (2004) on a pair by its type (AU, CG, GC, UA, GU, UG): the
// unpaired base 3' of the pair's second nucleotide, and 5' of its first.
constexpr double DANGLE_3[N_PAIR_TYPES][4] = {
    {-0.7, -0.1, -0.7, -0.1},  // AU
    {-1.1, -0.4, -1.3, -0.6},  // CG
    {-1.7, -0.8, -1.7, -1.2},  // GC
    {-0.8, -0.5, -0.8, -0.6},  // UA
    {-0.7, -0.1, -0.7, -0.1},  // GU
    {-0.8, -0.5, -0.8, -0.6},  // UG
};
constexpr double DANGLE_5[N_PAIR_TYPES][4] = {
    {-0.3, -0.3, -0.4, -0.2},  // AU
    {-0.5, -0.3, -0.2, -0.1},  // CG
    {-0.2, -0.3, -0.0, -0.0},  // GC
    {-0.3, -0.1, -0.2, -0.2},  // UA
    {-0.3, -0.3, -0.4, -0.2},  // GU
    {-0.3, -0.1, -0.2, -0.2},  // UG
};

}  // namespace

NearestNeighbourEnergy::NearestNeighbourEnergy(std::vector<int> bases_, int breakAfter_)
    : bases(std::move(bases_)),
      breakAfter(breakAfter_),
      hairpinInitiation(initiations(HAIRPIN_INITIATION, LOOP_EXTRAPOLATION, length())),
      bulgeInitiation(initiations(BULGE_INITIATION, LOOP_EXTRAPOLATION, MAX_INTERIOR_LOOP)),
      interiorInitiation(initiations(INTERIOR_INITIATION, INTERIOR_EXTRAPOLATION, MAX_INTERIOR_LOOP))
{
}

double NearestNeighbourEnergy::stack(int i, int j, int k, int l) const
{
    return STACKS.energy[pairType(i, j)][pairType(k, l)];
}

double NearestNeighbourEnergy::terminalPenalty(int i, int j) const
{
    return isGC(pairType(i, j)) ? 0.0 : TERMINAL_AU_GU;
}

// The bonus of a GA, AG or UU first mismatch in an interior loop.
double NearestNeighbourEnergy::firstMismatchBonus(int closing5, int closing3) const
{
    const int x = bases[closing5], y = bases[closing3];
    if ((x == G && y == A) || (x == A && y == G))
        return -0.8;
    if (x == U && y == U)
        return -0.7;
    return 0.0;
}

double NearestNeighbourEnergy::hairpin(int i, int j) const
{
    const int n = j - i - 1;
    double e = hairpinInitiation[n];
    const bool allC = std::all_of(bases.begin() + i + 1, bases.begin() + j, [](int b) { return b == C; });
    if (n == MIN_HAIRPIN_LOOP)
        return e + terminalPenalty(i, j) + (allC ? ALL_C_TRILOOP : 0.0);
    e += isGC(pairType(i, j)) ? HAIRPIN_MISMATCH_GC : HAIRPIN_MISMATCH_AU_GU;
    const int first = bases[i + 1], last = bases[j - 1];
    if ((first == U && last == U) || (first == G && last == A) || (first == G && last == G))
        e += HAIRPIN_GA_UU_GG_BONUS;
    if (allC)
        e += ALL_C_LOOP_SLOPE * n + ALL_C_LOOP_OFFSET;
    if (n == 4 && isStableTetraloop(i + 1))
        e += pairType(i, j) == CG_PAIR ? STABLE_TETRALOOP_CG : STABLE_TETRALOOP;
    return e;
}

// GNRA and UNCG, the tetraloops that the special hairpin table lists as the
// most stable.
bool NearestNeighbourEnergy::isStableTetraloop(int first) const
{
    const int b1 = bases[first], b3 = bases[first + 2], b4 = bases[first + 3];
    const bool gnra = b1 == G && (b3 == A || b3 == G) && b4 == A;
    const bool uncg = b1 == U && b3 == C && b4 == G;
    return gnra || uncg;
}

double NearestNeighbourEnergy::interior(int i, int j, int k, int l) const
{
    const int n1 = k - i - 1, n2 = j - l - 1;
    if (n1 == 0 && n2 == 0)
        return stack(i, j, k, l);
    if (n1 == 0 || n2 == 0) {
        const int n = n1 + n2;
        const double e = bulgeInitiation[n];
        if (n == 1)
            return e + stack(i, j, k, l);
        return e + terminalPenalty(i, j) + terminalPenalty(k, l);
    }
    double e = interiorInitiation[n1 + n2] +
               INTERIOR_ASYMMETRY * std::abs(n1 - n2);
    e += (isGC(pairType(i, j)) ? 0.0 : INTERIOR_AU_GU_CLOSURE) + (isGC(pairType(k, l)) ? 0.0 : INTERIOR_AU_GU_CLOSURE);
    if (n1 > 1 && n2 > 1)
        e += firstMismatchBonus(i + 1, j - 1) + firstMismatchBonus(l + 1, k - 1);
    return e;
}

// The bases beside a pair (i, j) seen from the loop outside it: 5' of i and
// 3' of j, where the chain goes on without a break.
double NearestNeighbourEnergy::danglingEnds(int i, int j) const
{
    const int type = pairType(i, j);
    double e = 0.0;
    if (i > 0 && i - 1 != breakAfter)
        e += DANGLE_5[type][bases[i - 1]];
    if (j + 1 < length() && j != breakAfter)
        e += DANGLE_3[type][bases[j + 1]];
    return e;
}

// The closing pair seen from inside its loop is (j, i), with i + 1 3' of i
// and j - 1 5' of j.
double NearestNeighbourEnergy::insideDanglingEnds(int i, int j) const
{
    const int type = pairType(j, i);
    double e = 0.0;
    if (j - 1 != breakAfter)
        e += DANGLE_5[type][bases[j - 1]];
    if (i != breakAfter)
        e += DANGLE_3[type][bases[i + 1]];
    return e;
}

double NearestNeighbourEnergy::multiloopClosing(int i, int j) const
{
    return MULTILOOP_CLOSING + MULTILOOP_PER_BRANCH + terminalPenalty(i, j) + insideDanglingEnds(i, j);
}

double NearestNeighbourEnergy::multiloopBranch(int k, int l) const
{
    return MULTILOOP_PER_BRANCH + terminalPenalty(k, l) + danglingEnds(k, l);
}

double NearestNeighbourEnergy::exteriorBranch(int k, int l) const { return terminalPenalty(k, l) + danglingEnds(k, l); }

double NearestNeighbourEnergy::breakLoop(int i, int j) const
{
    return terminalPenalty(i, j) + insideDanglingEnds(i, j) + TWO_CHAIN_INITIATION;
}
