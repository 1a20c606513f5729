#pragma once

#include "ConformerLibraryBuilder.h"
#include "EtaThetaTable.h"
#include "IdealBaseBuilder.h"
#include "TrainingStructure.h"

#include <vector>

// Eta-theta bins of the base-conformer libraries (the simulator's base move)
// and of the backbone library (the converter's all-atom fit).
constexpr int BASE_CONFORMER_BINS = 5;
constexpr int BACKBONE_CONFORMER_BINS = 10;

// What single nucleotides and their covalent neighbours show: bond lengths,
// flat angles, eta-theta pairs, base and backbone conformers, ideal bases.
// Bonded quantities are taken only across covalent links, so that chain
// breaks do not enter them.
struct NucleotideStatistics {
    explicit NucleotideStatistics(int etaThetaBins);

    void collect(TrainingStructure& structure);

    std::vector<double> bondsPC;    // P(i)-C4'(i)
    std::vector<double> bondsCP;    // C4'(i)-P(i+1)
    std::vector<double> anglesPCP;  // at C4'(i)
    std::vector<double> anglesCPC;  // at P(i+1)
    EtaThetaTable etaTheta;
    std::vector<ConformerLibraryBuilder> baseConformers;  // by base type
    ConformerLibraryBuilder backboneConformers;
    IdealBaseBuilder idealBases;

private:
    void collectBonded(TrainingStructure& structure, int i);
    void collectConformers(TrainingStructure& structure, int i);
    void collectIdealBase(TrainingStructure& structure, int i);
};
