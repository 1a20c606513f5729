/*
 * Counts where the atoms of one nucleotide fall in the pairing frame of another one's base. The
 * constructor lays out the grids and the regions that admit a point; collect then visits the
 * ordered pairs of usable residues, so two residues are seen once from either side. collectPair
 * sorts a pair into tables by distance and by closeness in the chain, and hands possible canonical
 * partners to collectFacingPair. Counts add up over calls of collect.
 */
#include "PairStatistics.h"

#include <cmath>

namespace {

// Plane height below which the energy looks a partner up, A.
constexpr double MAX_PLANE_HEIGHT = 6.0;
// Squared N-N distance below which the energy scores base against backbone, A^2.
constexpr double BASE_BACKBONE_NN_SQR = 225.0;
// Middle points farther apart than this reach no table, A.
constexpr double FARTHEST_TABLE_REACH = 20.0;
// Facing pairs are recorded up to this middle-point distance, A.
constexpr double FACING_PAIR_REACH = 10.0;
// Largest cosine between base normals of bases facing each other.
constexpr double FACING_NORMALS_MAX = -0.5;

}  // namespace

PairStatistics::PairStatistics(const DerivationParameters& p)
    : neighbourWeight(p.baseBaseNeighbourWeight), detector(p.hBondMax, p.pairC1C1Min, p.pairC1C1Max, p.pairNormalsMax)
{
    const Grid3D baseBaseGrid = Grid3D::centred(DerivationParameters::count(p.baseBaseBins), p.baseBaseBinWidth);
    const Grid3D backboneGrid =
        Grid3D::centred(DerivationParameters::count(p.baseBackboneBins), p.baseBackboneBinWidth);
    const Grid3D exVolGrid = Grid3D::centred(DerivationParameters::count(p.exVolBins), p.exVolBinWidth);
    // Own type runs outside and partner type inside, because baseBase() finds a table at own *
    // N_BASE_TYPES + partner.
    for (int own = 0; own < N_BASE_TYPES; ++own) {
        for (int partner = 0; partner < N_BASE_TYPES; ++partner)
            baseBaseTables.emplace_back(baseBaseGrid, LookupRegion{0.0, MAX_PLANE_HEIGHT});
        // The cut-off is stored squared while LookupRegion takes a plain radius, hence the root.
        const LookupRegion backboneRegion{std::sqrt(v_BaseBackbone_histogram_cutoff_sqrs[own]), MAX_PLANE_HEIGHT};
        baseC4Tables.emplace_back(backboneGrid, backboneRegion);
        basePTables.emplace_back(backboneGrid, backboneRegion);
        exVolTables.emplace_back(exVolGrid, LookupRegion{});
    }
}

void PairStatistics::collect(TrainingStructure& structure)
{
    for (int i = 0; i < structure.size(); ++i) {
        if (!structure.isUsable(i))
            continue;
        for (int j = 0; j < structure.size(); ++j)
            if (j != i && structure.isUsable(j))
                collectPair(structure, i, j);
    }
}

// Base i against nucleotide j, as the energy scores it from base i's side.
void PairStatistics::collectPair(TrainingStructure& structure, int i, int j)
{
    TrainingNucleotide& own = structure.nucleotide(i);
    TrainingNucleotide& partner = structure.nucleotide(j);
    const double middleSqr = own.atomMB.coord.squaredDistance(partner.atomMB.coord);
    if (middleSqr >= sqr(FARTHEST_TABLE_REACH))
        return;
    const int ownType = own.baseType;
    const int partnerType = partner.baseType;
    const Point3D partnerMiddle = own.transfPointToLocalUsingParVectors(partner.atomMB.coord);
    // Neighbours are judged by index alone. With a neighbourWeight of 0.5, two of them add as much
    // as one other partner.
    const bool chainNeighbours = std::abs(i - j) == 1;
    baseBaseTables[ownType * N_BASE_TYPES + partnerType].add(partnerMiddle, chainNeighbours ? neighbourWeight : 1.0);

    // A near partner adds four points to the one table of the own type, whatever its own type is,
    // and chain neighbours are included.
    if (middleSqr < v2_ExVolume_histogram_cutoff_sqrs[ownType][partnerType]) {
        PointTable3D& exVol = exVolTables[ownType];
        exVol.add(partnerMiddle);
        exVol.add(own.transfPointToLocalUsingParVectors(partner.atomN.coord));
        exVol.add(own.transfPointToLocalUsingParVectors(partner.atomC2.coord));
        exVol.add(own.transfPointToLocalUsingParVectors(partner.atomC46.coord));
    }
    if (!chainNeighbours && own.atomN.coord.squaredDistance(partner.atomN.coord) < BASE_BACKBONE_NN_SQR) {
        baseC4Tables[ownType].add(own.transfPointToLocalUsingParVectors(partner.atomC4.coord));
        basePTables[ownType].add(own.transfPointToLocalUsingParVectors(partner.atomP.coord));
    }
    const bool canPair = CanonicalPairDetector::isCanonicalCombination(ownType, partnerType);
    // collectPair runs for (i, j) and for (j, i); i < j records the pair once.
    if (i < j && canPair && middleSqr < sqr(FACING_PAIR_REACH))
        collectFacingPair(structure, i, j);
}

void PairStatistics::collectFacingPair(TrainingStructure& structure, int i, int j)
{
    TrainingNucleotide& a = structure.nucleotide(i);
    TrainingNucleotide& b = structure.nucleotide(j);
    const double normalsCosine = a.pairV2.dot(b.pairV2);
    // A cosine of -0.5 means normals 120 degrees apart: at -0.8 the pair stays, at -0.3 it is
    // dropped.
    if (normalsCosine > FACING_NORMALS_MAX)
        return;
    // One entry holds both directions, since the ellipsoids for a-b and for b-a draw on the same
    // pairs. Pairs that are not canonical are kept too, to count false contacts later.
    facing.push_back({a.baseType, b.baseType, a.transfPointToLocalUsingParVectors(b.atomMB.coord),
                      b.transfPointToLocalUsingParVectors(a.atomMB.coord),
                      detector.isCanonicalPair(structure.residue(i), structure.residue(j), normalsCosine)});
}
