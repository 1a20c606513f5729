#include "structure/HelixStackingEnergy.h"

#include "structure/RNAStructure.h"

#include <algorithm>
#include <unistd.h>

namespace {

// Pairs whose base middle points are this far apart (squared, A^2) are not
// in contact: the pairing ellipsoids lie well inside it.
constexpr double PAIR_REACH_SQR = 225.0;
// Nucleotides between the inner pair of a step of one chain, at least.
constexpr int MIN_LOOP = 3;

template <StateCopy S>
bool inPairReach(const Nucleotide_Base3Atoms& a, const Nucleotide_Base3Atoms& b)
{
    return positionOf<S>(a.atomMB).squaredDistance(positionOf<S>(b.atomMB)) < PAIR_REACH_SQR;
}

template <StateCopy S>
bool inContact(const Nucleotide_Base3Atoms& a, const Nucleotide_Base3Atoms& b)
{
    return inPairReach<S>(a, b) && a.facesInPairEllipsoid<S>(b) && b.facesInPairEllipsoid<S>(a);
}

}  // namespace

void HelixStackingEnergy::loadIfPresent(const char* path)
{
    table.reset();
    if (access(path, F_OK) == 0)
        table = std::make_unique<HelixStepTable>(path);
}

void HelixStackingEnergy::bind(const RNAStructure& s)
{
    chainLast.assign(s.numberOfNucleotides_with_dummies, -1);
    for (const ChainRecord& chain : s.chains)
        std::fill(chainLast.begin() + chain.firstNucleotide, chainLast.begin() + chain.lastNucleotide + 1,
                  chain.lastNucleotide);
}

// The base of k + 1 stacked on that of k as in a helix: 1 at the table's
// lobe centre, 0 outside it.
template <StateCopy S>
double HelixStackingEnergy::stackFactor(const RNAStructure& s, int k) const
{
    const Nucleotide_Base3Atoms& base = s.nucleotide(k);
    return table->stackFactor(base.toPairingFrame<S>(positionOf<S>(s.nucleotide(k + 1).atomMB)));
}

template <StateCopy S>
double HelixStackingEnergy::stepEnergy(const RNAStructure& s, int i, int j) const
{
    const int k = i + 1, l = j - 1;
    if (l <= k || s.isDummy(i) || s.isDummy(k) || s.isDummy(l) || s.isDummy(j))
        return 0.0;
    if (j <= chainLast[i] && l - k <= MIN_LOOP)
        return 0.0;
    const Nucleotide_Base3Atoms& ni = s.nucleotide(i);
    const Nucleotide_Base3Atoms& nj = s.nucleotide(j);
    const Nucleotide_Base3Atoms& nk = s.nucleotide(k);
    const Nucleotide_Base3Atoms& nl = s.nucleotide(l);
    const int step = HelixStepTable::step(ni.baseType, nj.baseType, nk.baseType, nl.baseType);
    if (step < 0 || table->energy(step) == 0.0)
        return 0.0;
    if (!inPairReach<S>(nk, nl) || !inContact<S>(ni, nj) || !inContact<S>(nk, nl))
        return 0.0;
    return table->energy(step) * stackFactor<S>(s, i) * stackFactor<S>(s, l);
}

// Every step with one of its four nucleotides in first..last, each once:
// upper pairs (i, j) with i or i + 1 in the stretch, then those with j or
// j - 1 in it and i outside.
template <StateCopy S>
double HelixStackingEnergy::stepsTouching(const RNAStructure& s, int first, int last) const
{
    const int n = s.numberOfNucleotides_with_dummies;
    const int lowI = std::max(0, first - 1);
    double e = 0.0;
    for (int i = lowI; i <= last; ++i)
        for (int j = i + 1; j < n; ++j)
            e += stepEnergy<S>(s, i, j);
    for (int j = first; j <= std::min(last + 1, n - 1); ++j)
        for (int i = 0; i < std::min(j, lowI); ++i)
            e += stepEnergy<S>(s, i, j);
    return e;
}

double HelixStackingEnergy::total(const RNAStructure& s)
{
    energy = table ? stepsTouching<StateCopy::Current>(s, 0, s.numberOfNucleotides_with_dummies - 1) : 0.0;
    return energy;
}

void HelixStackingEnergy::partial(const RNAStructure& s, Range range)
{
    if (!table)
        return;
    const double before = stepsTouching<StateCopy::Confirmed>(s, range.pairFirst, range.pairLast);
    const double after = stepsTouching<StateCopy::Current>(s, range.pairFirst, range.pairLast);
    energy = energyBefore - before + after;
}

template double HelixStackingEnergy::stepEnergy<StateCopy::Current>(const RNAStructure&, int, int) const;
template double HelixStackingEnergy::stepEnergy<StateCopy::Confirmed>(const RNAStructure&, int, int) const;
