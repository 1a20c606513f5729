#include "structure/HelixStackingEnergy.h"

#include "geometry/DataDirectory.h"

#include "structure/RNAStructure.h"

#include <algorithm>
#include <unistd.h>

namespace {

// Pairs whose base middle points are this far apart (squared, A^2) are not
// in contact: the pairing ellipsoids lie well inside it, and so inside the
// contact lists of the excluded-volume pass (middle points below 15 A).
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
    const std::string resolvedPath = dataPath(path);
    if (access(resolvedPath.c_str(), F_OK) == 0)
        table = std::make_unique<HelixStepTable>(resolvedPath.c_str());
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

// Every step of the structure, by its upper pair.
template <StateCopy S>
double HelixStackingEnergy::allSteps(const RNAStructure& s) const
{
    const int n = s.numberOfNucleotides_with_dummies;
    double e = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            e += stepEnergy<S>(s, i, j);
    return e;
}

// Every step with one of its four nucleotides in first..last, each once,
// found through the contact list of the same state: a step scores only when
// both its pairs are in contact, and the list holds every pair in contact
// with a nucleotide of the stretch. A listed pair counts as the upper pair of
// its step, and as the lower pair when the upper one holds no nucleotide of
// the stretch (else that one is listed too).
template <StateCopy S>
double HelixStackingEnergy::stepsOfContacts(const RNAStructure& s, const std::pair<int, int>* contacts, int count,
                                            int first, int last) const
{
    const auto moved = [first, last](int x) { return x >= first && x <= last; };
    const int n = s.numberOfNucleotides_with_dummies;
    double e = 0.0;
    for (int c = 0; c < count; ++c) {
        const int a = std::min(contacts[c].first, contacts[c].second);
        const int b = std::max(contacts[c].first, contacts[c].second);
        e += stepEnergy<S>(s, a, b);
        if (a > 0 && b + 1 < n && !moved(a - 1) && !moved(b + 1))
            e += stepEnergy<S>(s, a - 1, b + 1);
    }
    return e;
}

double HelixStackingEnergy::total(const RNAStructure& s)
{
    energy = table ? allSteps<StateCopy::Current>(s) : 0.0;
    return energy;
}

void HelixStackingEnergy::partial(const RNAStructure& s, Range range)
{
    if (!table)
        return;
    const double before = stepsOfContacts<StateCopy::Confirmed>(s, s.basesInContactBefore.data(),
                                                                s.nBasesInContactBefore, range.pairFirst,
                                                                range.pairLast);
    const double after = stepsOfContacts<StateCopy::Current>(s, s.basesInContactAfter.data(), s.nBasesInContactAfter,
                                                             range.pairFirst, range.pairLast);
    energy = energyBefore - before + after;
}

template double HelixStackingEnergy::stepEnergy<StateCopy::Current>(const RNAStructure&, int, int) const;
template double HelixStackingEnergy::stepEnergy<StateCopy::Confirmed>(const RNAStructure&, int, int) const;
