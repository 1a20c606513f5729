#include "structure/RNAStructure.h"

#include "nucleotide/StateCopy.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Excluded volume between nucleotides, with the contact lists of the bases
// close enough to interact, and the base-base (stacking and pairing) energy.

namespace {

// Nucleotides whose N atoms are this far apart (squared, A^2) are not scored
// at all; closer than the contact distance their bases enter the contact
// list (by MB) and their atoms are scored (by N).
constexpr double PAIR_CUTOFF_SQR = 289.0;
constexpr double CONTACT_CUTOFF_SQR = 225.0;

// Below this many nucleotides a folded chain lies within the pair cutoff of
// most of itself, and pairing a nucleotide with every other one costs less
// than the cell search of the neighbour grid, which is then never filed.
// Both find the same partners in the same order, so the energies agree to
// the last bit.
constexpr int GRID_MIN_NUCLEOTIDES = 100;

// The skin of the neighbour lists (A): a nucleotide's N moves up to about
// half of it before its list is renewed. Local moves shift an N by some
// tenths of an A, so a list serves hundreds of attempts.
constexpr double NEIGHBOUR_SKIN = 4.0;

// The C4'-C4' attraction: a Gaussian well of this depth and unit width.
constexpr double C4_ATTRACTION_DEPTH = 0.1;
constexpr double C4_ATTRACTION_DISTANCE = 6.7;

template <StateCopy S>
double baseBackboneEnergy(Nucleotide_Base3Atoms& base, Nucleotide_Base3Atoms& partner)
{
    if constexpr (S == StateCopy::Current)
        return base.calc_BaseC4_BaseP_EnergyAfter(&partner);
    else
        return base.calc_BaseC4_BaseP_EnergyBefore(&partner);
}

// The contact list that a pass writes and its count.
struct ContactList {
    std::vector<std::pair<int, int>>& pairs;
    int& count;

    void append(int i, int l)
    {
        if (count == static_cast<int>(pairs.size()))
            pairs.resize(std::max<std::size_t>(16, 2 * pairs.size()));
        pairs[count++] = {i, l};
    }
};

template <StateCopy S>
ContactList contactList(RNAStructure& s)
{
    if constexpr (S == StateCopy::Current)
        return {s.basesInContactAfter, s.nBasesInContactAfter};
    else
        return {s.basesInContactBefore, s.nBasesInContactBefore};
}

// Called a dozen times per pair on the hottest path, where the compiler left
// it a call: forced inline, a run on a folded chain makes a sixth fewer
// instructions.
[[gnu::always_inline]] inline double softCore(const PairWiseEXVolume& f, const Point3D& a, const Point3D& b)
{
    return f.getEnergyValueFromSqrDist(a.squaredDistance(b));
}

// The soft-core terms of a base's atoms n, c2 and c46 (middle point mb, reach
// baseReach) with a backbone atom x of the other nucleotide, by the terms'
// functions; 0 without computing them when x lies beyond their ranges of every
// atom of the base.
// Forced inline, as softCore.
[[gnu::always_inline]] inline double baseWithBackbone(const Point3D& n, const Point3D& c2, const Point3D& c46,
                                                     const Point3D& mb, double baseReach, const Point3D& x,
                                                     const PairWiseEXVolume& withN, const PairWiseEXVolume& withC2,
                                                     const PairWiseEXVolume& withC46, double range)
{
    if (mb.squaredDistance(x) >= sqr(baseReach + range))
        return 0.0;
    return softCore(withN, n, x) + softCore(withC2, c2, x) + softCore(withC46, c46, x);
}

// The excluded-volume terms of one pair whose N atoms are closer than the
// contact distance, summed in this order: those of each base with each
// backbone atom of the other nucleotide, then, unless the two are chain
// neighbours, the base-backbone tables and the backbone terms. Kept out of
// line: inlined into its callers, the passes make more instructions.
template <StateCopy S>
[[gnu::noinline]] double pairTermsSum(const RNAStructure& s, Nucleotide_Base3Atoms& ni, Nucleotide_Base3Atoms& nl,
                                    bool chainNeighbours)
{
    const Point3D& pI = positionOf<S>(ni.atomP);
    const Point3D& c4I = positionOf<S>(ni.atomC4);
    const Point3D& pL = positionOf<S>(nl.atomP);
    const Point3D& c4L = positionOf<S>(nl.atomC4);
    const auto withBackboneOf = [&s](const Nucleotide_Base3Atoms& base, const Point3D& p, const Point3D& c4) {
        const Point3D& n = positionOf<S>(base.atomN);
        const Point3D& c2 = positionOf<S>(base.atomC2);
        const Point3D& c46 = positionOf<S>(base.atomC46);
        const Point3D& mb = positionOf<S>(base.atomMB);
        const double reach = select<S>(base.baseReach, base.baseReachOld);
        return baseWithBackbone(n, c2, c46, mb, reach, c4, s.exVol_N_C4, s.exVol_C4_C2, s.exVol_C4_C46,
                                s.baseC4Range) +
               baseWithBackbone(n, c2, c46, mb, reach, p, s.exVol_N_P, s.exVol_P_C2, s.exVol_P_C46, s.basePRange);
    };
    double e = withBackboneOf(ni, pL, c4L) + withBackboneOf(nl, pI, c4I);
    if (chainNeighbours)
        return e;

    e += baseBackboneEnergy<S>(ni, nl);
    e += baseBackboneEnergy<S>(nl, ni);
    const double c4c4Sqr = c4I.squaredDistance(c4L);
    const double c4c4 = std::sqrt(c4c4Sqr);
    e += s.exVol_C4_C4.getEnergyValueFromSqrDist(c4c4Sqr) -
         C4_ATTRACTION_DEPTH * std::exp(-0.5 * sqr(c4c4 - C4_ATTRACTION_DISTANCE));
    e += softCore(s.exVol_C4_P, c4I, pL);
    e += softCore(s.exVol_P_P, pI, pL);
    e += softCore(s.exVol_C4_P, pI, c4L);
    return e;
}

// The excluded-volume energy of the pair of nucleotides i and l, its terms
// summed with the lower-numbered one in the role of the moved one: the same
// number whichever of the two moved.
template <StateCopy S>
double pairEnergy(RNAStructure& s, int i, int l)
{
    const int low = std::min(i, l);
    const int high = std::max(i, l);
    return pairTermsSum<S>(s, s.nucleotide(low), s.nucleotide(high), high - low == 1);
}

// Adds the excluded-volume energy of the pair of nucleotide i with l to e. In
// the confirmed state the energy kept from an earlier attempt is added again
// if both nucleotides have stayed where they were, else it is computed and
// kept; in the trial state of a move it is recorded, to be kept if the move
// is confirmed.
template <StateCopy S>
void addPairEnergy(RNAStructure& s, int i, int l, double& e)
{
    if constexpr (S == StateCopy::Current) {
        const double energy = pairEnergy<S>(s, i, l);
        if (s.confirmedPairEnergies.recordingTrial())
            s.confirmedPairEnergies.recordTrialExVolume(i, l, energy);
        e += energy;
    } else {
        double energy = 0.0;
        if (!s.confirmedPairEnergies.keptExVolume(i, l, energy)) {
            energy = pairEnergy<S>(s, i, l);
            s.confirmedPairEnergies.keepExVolume(i, l, energy);
        }
        e += energy;
    }
}

// Scores the pair of nucleotide i with its partner l.
template <StateCopy S>
void scorePair(RNAStructure& s, int i, int l, ContactList& contacts, double& e)
{
    Nucleotide_Base3Atoms& ni = s.nucleotide(i);
    Nucleotide_Base3Atoms& nl = s.nucleotide(l);
    const double dNN = positionOf<S>(ni.atomN).squaredDistance(positionOf<S>(nl.atomN));
    if (dNN >= PAIR_CUTOFF_SQR)
        return;
    if (positionOf<S>(ni.atomMB).squaredDistance(positionOf<S>(nl.atomMB)) < CONTACT_CUTOFF_SQR)
        contacts.append(i, l);
    if (dNN >= CONTACT_CUTOFF_SQR)
        return;
    addPairEnergy<S>(s, i, l, e);
}

// Pairs nucleotide i with the real partners from..to, in increasing order.
template <StateCopy S>
void scorePartners(RNAStructure& s, int i, int from, int to, ContactList& contacts, double& e)
{
    for (const ChainRecord& chain : s.chains)
        for (int l = std::max(from, chain.firstNucleotide); l <= std::min(to, chain.lastNucleotide); ++l)
            scorePair<S>(s, i, l, contacts, e);
}

// Pairs nucleotide i with the partners first..last (sorted, every one within
// the pair cutoff of i among them) that lie outside the pair range a..b, and
// with the real nucleotides firstInside..b, in increasing order. The lists
// and the grid file the confirmed positions: in the confirmed state they
// also hold the partners inside the range that lie within the cutoff, and
// the others add nothing.
template <StateCopy S>
void scoreListedPartners(RNAStructure& s, int i, const int* first, const int* last, int a, int firstInside, int b,
                         ContactList& contacts, double& e)
{
    if constexpr (S == StateCopy::Confirmed) {
        for (const int* partner = first; partner != last; ++partner)
            if (*partner < a || *partner >= firstInside)
                scorePair<S>(s, i, *partner, contacts, e);
        return;
    }
    const int* partner = first;
    for (; partner != last && *partner < a; ++partner)
        scorePair<S>(s, i, *partner, contacts, e);
    scorePartners<S>(s, i, firstInside, b, contacts, e);
    for (; partner != last; ++partner)
        if (*partner > b)
            scorePair<S>(s, i, *partner, contacts, e);
}

// The partners of nucleotide i of the pair range a..b, in increasing order:
// every real nucleotide before a or after b, and those after i inside the
// range, less those of a rigidly moved stretch that holds i. Those outside
// the range have not moved: once the grid is filed, the neighbour list of i
// holds every one close enough to count while i lies near its reference,
// else the grid finds them.
template <StateCopy S>
void scoreNucleotide(RNAStructure& s, int i, int a, int b, const Range& range, ContactList& contacts, double& e)
{
    const int firstInside = range.movedRigidly(i) ? range.rigidLast + 1 : i + 1;
    if (!s.nitrogenGrid.built()) {
        scorePartners<S>(s, i, 0, a - 1, contacts, e);
        scorePartners<S>(s, i, firstInside, b, contacts, e);
        scorePartners<S>(s, i, b + 1, s.numberOfNucleotides_with_dummies - 1, contacts, e);
        return;
    }
    const Point3D& at = positionOf<S>(s.nucleotide(i).atomN);
    if (s.neighbourLists.covers(i, at)) {
        scoreListedPartners<S>(s, i, s.neighbourLists.begin(i), s.neighbourLists.end(i), a, firstInside, b,
                               contacts, e);
        return;
    }
    std::vector<int>& nearby = s.nearbyNucleotides;
    nearby.clear();
    s.nitrogenGrid.collectNear(at, PAIR_CUTOFF_SQR, nearby, s.nearbyCells);
    scoreListedPartners<S>(s, i, nearby.data(), nearby.data() + nearby.size(), a, firstInside, b, contacts, e);
}

// Every real nucleotide i of pairFirst..pairLast against every real
// nucleotide l with l < pairFirst or l > i: each pair once, the range's
// nucleotide first.
template <StateCopy S>
double exVolumePass(RNAStructure& s, Range range)
{
    ContactList contacts = contactList<S>(s);
    contacts.count = 0;
    const int a = range.pairFirst;
    const int b = s.nucleotide(range.pairLast).next ? range.pairLast : range.pairLast - 1;
    double e = 0.0;
    s.nearbyCells.forget();
    for (int i = a; i <= b; ++i)
        if (!s.isDummy(i))
            scoreNucleotide<S>(s, i, a, b, range, contacts, e);
    return e;
}

}  // namespace

double RNAStructure::calcExVolumeEnergyAfter(Range range)
{
    return exVolumePass<StateCopy::Current>(*this, range);
}

double RNAStructure::calcExVolumeEnergyBefore(Range range)
{
    return exVolumePass<StateCopy::Confirmed>(*this, range);
}

void RNAStructure::calcPartialExVolumeEnergy(Range range)
{
    const double before = calcExVolumeEnergyBefore(range);
    confirmedPairEnergies.beginTrial();
    const double after = calcExVolumeEnergyAfter(range);
    exVolumeEnergy = exVolumeEnergyBefore - before + after;
}

void RNAStructure::fileConfirmedNitrogens(Range range)
{
    if (numberOfNucleotides < GRID_MIN_NUCLEOTIDES)
        return;
    if (nitrogenGrid.built()) {
        for (int i = range.first; i <= range.last; ++i)
            if (!isDummy(i)) {
                nitrogenGrid.move(i, nucleotides[i].atomN.coordOld);
                neighbourLists.move(i, nucleotides[i].atomN.coordOld);
            }
        return;
    }
    const std::size_t count = static_cast<std::size_t>(numberOfNucleotides_with_dummies);
    std::vector<Point3D> positions(count);
    std::vector<bool> real(count);
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = nucleotides[i].atomN.coordOld;
        real[i] = !isDummy(static_cast<int>(i));
    }
    nitrogenGrid.build(positions, real, std::sqrt(PAIR_CUTOFF_SQR));
    neighbourLists.build(positions, real, std::sqrt(PAIR_CUTOFF_SQR), NEIGHBOUR_SKIN);
    nearbyNucleotides.reserve(count);
    nearbyCells.reserve(count);
}

void RNAStructure::renewCarriedPairEnergies(Range range)
{
    if (!neighbourLists.built())
        return;
    // The lists are sorted: each one is read up to the end of the body.
    for (int p = range.rigidFirst; p <= range.rigidLast; ++p)
        for (const int* q = neighbourLists.begin(p); q != neighbourLists.end(p) && *q <= range.rigidLast; ++q)
            if (*q > p)
                confirmedPairEnergies.renewCarried(p, *q);
}

double RNAStructure::calcTotalExVolumeEnergy()
{
    // Whatever set the positions scored here, no pair kept before counts.
    confirmedPairEnergies.forgetAll();
    Range whole;
    whole.pairFirst = chains.front().firstNucleotide;
    whole.pairLast = chains.back().lastNucleotide;
    exVolumeEnergy = calcExVolumeEnergyAfter(whole);
    return exVolumeEnergy;
}

double RNAStructure::calcBasePairingEnergyAfter(int a, int b)
{
    return nucleotides[a].calc_BaseBaseEnergyAfter(&nucleotides[b], 1);
}

double RNAStructure::calcBasePairingEnergyBefore(int a, int b)
{
    return nucleotides[a].calc_BaseBaseEnergyBefore(&nucleotides[b], 1);
}

double RNAStructure::keptBasePairingEnergyBefore(int a, int b)
{
    double energy = 0.0;
    if (confirmedPairEnergies.keptBaseBase(a, b, energy))
        return energy;
    energy = calcBasePairingEnergyBefore(a, b);
    confirmedPairEnergies.keepBaseBase(a, b, energy);
    return energy;
}

void RNAStructure::calcPartialBasePairingEnergy()
{
    double before = 0.0;
    for (int k = 0; k < nBasesInContactBefore; ++k)
        before += keptBasePairingEnergyBefore(basesInContactBefore[k].first, basesInContactBefore[k].second);
    double after = 0.0;
    for (int k = 0; k < nBasesInContactAfter; ++k) {
        const auto [a, b] = basesInContactAfter[k];
        const double energy = calcBasePairingEnergyAfter(a, b);
        if (confirmedPairEnergies.recordingTrial())
            confirmedPairEnergies.recordTrialBaseBase(a, b, energy);
        after += energy;
    }
    basePairingEnergy = basePairingEnergyBefore - before + after;
}

double RNAStructure::calcTotalBasePairingEnergy()
{
    basePairingEnergy = 0.0;
    for (const ChainRecord& c1 : chains)
        for (int j = c1.firstNucleotide; j <= c1.lastNucleotide; ++j)
            for (const ChainRecord& c2 : chains)
                for (int m = std::max(c2.firstNucleotide, j + 1); m <= c2.lastNucleotide; ++m)
                    basePairingEnergy += calcBasePairingEnergyAfter(j, m);
    return basePairingEnergy;
}

double RNAStructure::calcTotalShortStackingEnergy()
{
    double e = 0.0;
    for (const ChainRecord& chain : chains)
        for (int k = chain.firstNucleotide; k < chain.lastNucleotide; ++k)
            e += calcBasePairingEnergyAfter(k, k + 1);
    return e;
}
