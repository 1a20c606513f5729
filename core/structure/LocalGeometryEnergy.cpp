#include "structure/RNAStructure.h"

#include "geometry/Point3D.h"
#include "nucleotide/StateCopy.h"

#include <algorithm>
#include <cstdio>

// Bonds P-C4' and C4'-P, flat angles at C4' and at P, the eta-theta
// pseudo-torsion pair and the atom position constraints. The After form
// computes the bond lengths and flat angles and caches them in the
// nucleotides; the Before form reads the confirmed cached values back.

namespace {

// The eta-theta pair of index k: eta = C4'(k)-P(k+1)-C4'(k+1)-P(k+2),
// theta = P(k+1)-C4'(k+1)-P(k+2)-C4'(k+2).
template <StateCopy S>
double etaThetaEnergy(const Histogram2D& table, const Nucleotide_Base3Atoms* n, int k)
{
    const Point3D& c4First = positionOf<S>(n[k].atomC4);
    const Point3D& pSecond = positionOf<S>(n[k + 1].atomP);
    const Point3D& c4Second = positionOf<S>(n[k + 1].atomC4);
    const Point3D& pThird = positionOf<S>(n[k + 2].atomP);
    const Point3D& c4Third = positionOf<S>(n[k + 2].atomC4);
    const double eta = c4First.torsionalAngle(pSecond, c4Second, pThird);
    const double theta = pSecond.torsionalAngle(c4Second, pThird, c4Third);
    return table.get_value(static_cast<float>(eta), static_cast<float>(theta));
}

// Bond lengths and flat angles of nucleotide i: computed from the current
// bond vectors and stored, or read from the confirmed copies; the eta-theta
// term of index k: computed from the current positions (and stored), or read
// from the value kept at the last confirmation.
template <StateCopy S>
struct CachedGeometry;

template <>
struct CachedGeometry<StateCopy::Current> {
    static double bondPC4(Nucleotide_Base3Atoms* n, int i) { return n[i].distPC4 = n[i].vecPC4.length(); }
    static double bondC4P(Nucleotide_Base3Atoms* n, int i) { return n[i].distC4P = n[i].vecC4P.length(); }
    static double angleC4(Nucleotide_Base3Atoms* n, int i)
    {
        return n[i].angleC4 = bondVectorsAngle(n[i].vecPC4, n[i].vecC4P);
    }
    static double angleP(Nucleotide_Base3Atoms* n, int i)
    {
        return n[i].angleP = bondVectorsAngle(n[i + 1].vecPC4, n[i].vecC4P);
    }
    static double constraint(const Atom& atom) { return atom.calcPositionConstraintsEnergyAfter(); }
    static double torsion(RNAStructure& s, int k)
    {
        return s.trialEtaThetaEnergies[k] = etaThetaEnergy<StateCopy::Current>(s.etaTheta, s.nucleotides.get(), k);
    }
};

template <>
struct CachedGeometry<StateCopy::Confirmed> {
    static double bondPC4(Nucleotide_Base3Atoms* n, int i) { return n[i].distPC4Old; }
    static double bondC4P(Nucleotide_Base3Atoms* n, int i) { return n[i].distC4POld; }
    static double angleC4(Nucleotide_Base3Atoms* n, int i) { return n[i].angleC4Old; }
    static double angleP(Nucleotide_Base3Atoms* n, int i) { return n[i].anglePOld; }
    static double constraint(const Atom& atom) { return atom.calcPositionConstraintsEnergyBefore(); }
    static double torsion(const RNAStructure& s, int k) { return s.confirmedEtaThetaEnergies[k]; }
};

double lookup(const Histogram1D& table, double x) { return table.get_value_linear_extrapol(static_cast<float>(x)); }

// Index bounds of the terms of a range first..last (dummy removed from its
// end, angles at P and torsions stopped before they pass the chain's dummy).
struct LocalTermBounds {
    int first;
    int last;           // l': bonds, angles at C4', constraints
    int lastAngleP;     // l'': angles at P
    int firstTorsion;   // k0
    int lastTorsion;    // s
};

LocalTermBounds localTermBounds(const Nucleotide_Base3Atoms* n, int first, int last)
{
    LocalTermBounds b;
    b.first = first;
    b.last = n[last].next ? last : last - 1;
    const bool afterLastHasNext = n[b.last + 1].next != nullptr;
    b.lastAngleP = afterLastHasNext ? b.last : b.last - 1;
    b.firstTorsion = n[first].prev ? first - 1 : first;
    b.lastTorsion = afterLastHasNext ? b.last : b.last - 1;
    return b;
}

// Calls term(i) for i = from..to in increasing order, except skipFrom..skipTo.
template <typename Term>
void forEachOutside(int from, int to, int skipFrom, int skipTo, Term term)
{
    for (int i = from; i <= std::min(to, skipFrom - 1); ++i)
        term(i);
    for (int i = std::max(from, std::max(skipTo, skipFrom - 1) + 1); i <= to; ++i)
        term(i);
}

// Calls term(k) for the eta-theta pairs of a range's terms, less those whose
// atoms all lie in its rigid stretch.
template <typename Term>
void forEachTorsion(const LocalTermBounds& b, int rigidFirst, int rigidLast, Term term)
{
    forEachOutside(b.firstTorsion, b.lastTorsion, rigidFirst, rigidLast - 2, term);
}

// The terms of first..last, less those whose atoms all lie in the stretch
// rigidFirst..rigidLast (with the P atom after it): a rigid motion keeps their
// values. The position constraints count for every nucleotide.
template <StateCopy S>
double localGeometryEnergy(RNAStructure& s, int first, int last, int rigidFirst = 0, int rigidLast = -1)
{
    using Cache = CachedGeometry<S>;
    Nucleotide_Base3Atoms* n = s.nucleotides.get();
    const LocalTermBounds b = localTermBounds(n, first, last);

    double geometry = 0.0;
    forEachOutside(b.first, b.last, rigidFirst, rigidLast,
                   [&](int i) { geometry += lookup(s.distPC, Cache::bondPC4(n, i)); });
    forEachOutside(b.first, b.last, rigidFirst, rigidLast,
                   [&](int i) { geometry += lookup(s.distCP, Cache::bondC4P(n, i)); });
    forEachOutside(b.first, b.last, rigidFirst, rigidLast,
                   [&](int i) { geometry += lookup(s.anglePCP, Cache::angleC4(n, i)); });
    forEachOutside(b.first, b.lastAngleP, rigidFirst, rigidLast - 1,
                   [&](int i) { geometry += lookup(s.angleCPC, Cache::angleP(n, i)); });

    double torsions = 0.0;
    forEachTorsion(b, rigidFirst, rigidLast, [&](int k) { torsions += Cache::torsion(s, k); });

    double constraints = 0.0;
    for (int i = b.first; i <= b.last; ++i) {
        constraints += Cache::constraint(n[i].atomP);
        constraints += Cache::constraint(n[i].atomC4);
        constraints += Cache::constraint(n[i].atomN);
    }
    return geometry + torsions + constraints;
}

}  // namespace

double RNAStructure::calcLocalGeomEnergyAfter(Range range)
{
    return localGeometryEnergy<StateCopy::Current>(*this, range.first, range.last, range.rigidFirst, range.rigidLast);
}

double RNAStructure::calcLocalGeomEnergyBefore(Range range)
{
    return localGeometryEnergy<StateCopy::Confirmed>(*this, range.first, range.last, range.rigidFirst,
                                                     range.rigidLast);
}

void RNAStructure::calcPartialLocalGeomEnergy(Range range)
{
    const double before = calcLocalGeomEnergyBefore(range);
    const double after = calcLocalGeomEnergyAfter(range);
    trialEtaThetaEnergiesPending = true;
    localGeomEnergy = localGeomEnergyBefore - before + after;
}

void RNAStructure::keepConfirmedEtaThetaEnergies(Range range)
{
    const Nucleotide_Base3Atoms* n = nucleotides.get();
    const auto confirmedTerm = [&](int k) {
        return trialEtaThetaEnergiesPending ? trialEtaThetaEnergies[k]
                                            : etaThetaEnergy<StateCopy::Confirmed>(etaTheta, n, k);
    };
    forEachTorsion(localTermBounds(n, range.first, range.last), range.rigidFirst, range.rigidLast,
                   [&](int k) { confirmedEtaThetaEnergies[k] = confirmedTerm(k); });
    trialEtaThetaEnergiesPending = false;
}

double RNAStructure::calcTotalLocalGeomEnergy()
{
    double total = 0.0;
    for (const ChainRecord& chain : chains)
        total += localGeometryEnergy<StateCopy::Current>(*this, chain.firstNucleotide, chain.lastNucleotide);
    localGeomEnergy = total;
    return localGeomEnergy;
}

RNAStructure::LocalGeomBreakdown RNAStructure::calcLocalGeomBreakdown()
{
    using Cache = CachedGeometry<StateCopy::Current>;
    Nucleotide_Base3Atoms* n = nucleotides.get();
    LocalGeomBreakdown sums;
    for (const ChainRecord& chain : chains) {
        const int first = chain.firstNucleotide;
        const int last = chain.lastNucleotide;
        for (int i = first; i <= last; ++i)
            sums.bondsC4P += lookup(distCP, Cache::bondC4P(n, i));
        for (int i = first; i <= last; ++i)
            sums.bondsPC4 += lookup(distPC, Cache::bondPC4(n, i));
        for (int i = first; i < last; ++i)
            sums.anglesAtP += lookup(angleCPC, Cache::angleP(n, i));
        for (int i = first; i <= last; ++i)
            sums.anglesAtC4 += lookup(anglePCP, Cache::angleC4(n, i));
        for (int k = first; k < last; ++k)
            sums.etaTheta += etaThetaEnergy<StateCopy::Current>(etaTheta, n, k);
    }
    return sums;
}

void RNAStructure::reWeightBonds(double factor)
{
    distPC.scale(static_cast<float>(factor));
    distCP.scale(static_cast<float>(factor));
    std::fprintf(stderr, "bond terms were reweighted by factor %lf provided by the user\n", factor);
}

void RNAStructure::reWeightAngles(double factor)
{
    anglePCP.scale(static_cast<float>(factor));
    angleCPC.scale(static_cast<float>(factor));
    std::fprintf(stderr, "flat angle terms were reweighted by factor %lf provided by the user\n", factor);
}

void RNAStructure::reWeightCorrEtaTheta(double factor)
{
    etaTheta.scale(static_cast<float>(factor));
    std::fprintf(stderr, "eta-theta term was reweighted by factor %lf provided by the user\n", factor);
}
