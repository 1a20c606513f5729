#pragma once

#include "CanonicalPairDetector.h"
#include "DerivationParameters.h"
#include "PointTable3D.h"
#include "TrainingStructure.h"

#include <vector>

// One pair of bases whose planes face each other, seen from both bases: the
// partner's middle point in the pairing frame of a, and of a in b's frame.
struct FacingPair {
    int typeA;
    int typeB;
    Point3D partnerOfA;
    Point3D partnerOfB;
    bool canonical;  // a Watson-Crick or G-U wobble pair by hydrogen-bond geometry
};

// What pairs of nucleotides show, counted exactly where the energy looks:
// partner middle points for the base-base tables, other nucleotides' C4' and
// P for the base-backbone tables, partner base points for the excluded volume,
// and the facing pairs of the base types that can pair canonically.
class PairStatistics {
public:
    explicit PairStatistics(const DerivationParameters& parameters);

    void collect(TrainingStructure& structure);

    const PointTable3D& baseBase(int own, int partner) const { return baseBaseTables[own * N_BASE_TYPES + partner]; }
    const PointTable3D& baseC4(int own) const { return baseC4Tables[own]; }
    const PointTable3D& baseP(int own) const { return basePTables[own]; }
    const PointTable3D& exVol(int own) const { return exVolTables[own]; }
    const std::vector<FacingPair>& facingPairs() const { return facing; }

private:
    void collectPair(TrainingStructure& structure, int i, int j);
    void collectFacingPair(TrainingStructure& structure, int i, int j);

    std::vector<PointTable3D> baseBaseTables;
    std::vector<PointTable3D> baseC4Tables;
    std::vector<PointTable3D> basePTables;
    std::vector<PointTable3D> exVolTables;
    std::vector<FacingPair> facing;
    double neighbourWeight;
    CanonicalPairDetector detector;
};
