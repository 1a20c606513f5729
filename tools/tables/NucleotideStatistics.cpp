/*
 * Adds what the usable residues of a structure show to sample collections that keep growing from
 * one structure to the next. A residue passes through three collectors, for bonds, conformers and
 * the ideal base, which do not depend on one another. A collector returns early when a link or an
 * atom it needs is absent, so the numbers of samples differ between quantities.
 */
#include "NucleotideStatistics.h"

#include "AllAtomNames.h"

NucleotideStatistics::NucleotideStatistics(int etaThetaBins)
    : etaTheta(etaThetaBins),
      baseConformers(N_BASE_TYPES, ConformerLibraryBuilder(BASE_CONFORMER_BINS, BASE_CONFORMER_BINS)),
      backboneConformers(BACKBONE_CONFORMER_BINS, BACKBONE_CONFORMER_BINS)
{
}

void NucleotideStatistics::collect(TrainingStructure& structure)
{
    for (int i = 0; i < structure.size(); ++i) {
        if (!structure.isUsable(i))
            continue;
        collectBonded(structure, i);
        collectConformers(structure, i);
        collectIdealBase(structure, i);
    }
}

void NucleotideStatistics::collectBonded(TrainingStructure& structure, int i)
{
    const Nucleotide& n = structure.nucleotide(i);
    bondsPC.push_back(n.vecPC4.length());
    // The P-C4' bond lies within one nucleotide, so it is counted before this test; what follows
    // uses the bond to the next nucleotide.
    if (!structure.isLinkedToNext(i))
        return;
    bondsCP.push_back(n.vecC4P.length());
    anglesPCP.push_back(bondVectorsAngle(n.vecPC4, n.vecC4P));
    anglesCPC.push_back(bondVectorsAngle(n.next->vecPC4, n.vecC4P));
}

// Eta and theta need the previous C4' and the next P and C4', all bonded.
void NucleotideStatistics::collectConformers(TrainingStructure& structure, int i)
{
    // Testing i == 0 first keeps isLinkedToNext from being asked about index -1.
    if (i == 0 || !structure.isLinkedToNext(i - 1) || !structure.isLinkedToNext(i))
        return;
    TrainingNucleotide& n = structure.nucleotide(i);
    const double eta = n.calcAngleEta();
    const double theta = n.calcAngleTheta();
    etaTheta.add(eta, theta);
    baseConformers[n.baseType].add({n.localN, n.localC2, n.localC46}, eta, theta);

    const AllAtomResidue& residue = structure.residue(i);
    // A residue that lacks backbone atoms has already added to etaTheta and baseConformers at this
    // point.
    if (!residue.hasAll(backboneAtomNames, N_BACKBONE_ATOMS))
        return;
    std::vector<Point3D> points;
    for (const char* name : backboneAtomNames)
        points.push_back(n.localFromGlobal(*residue.find(name)));
    // Points are told apart by position alone: the named backbone atoms, atomN, then the P of the
    // next nucleotide, in the same order for every residue.
    points.push_back(n.localFromGlobal(n.atomN.coord));
    points.push_back(n.localFromGlobal(n.next->atomP.coord));
    backboneConformers.add(points, eta, theta);
}

void NucleotideStatistics::collectIdealBase(TrainingStructure& structure, int i)
{
    TrainingNucleotide& n = structure.nucleotide(i);
    const AllAtomResidue& residue = structure.residue(i);
    const char* const* names = baseAtomNames(n.baseType);
    const int count = numberOfBaseAtoms(n.baseType);
    if (!residue.hasAll(names, count))
        return;
    std::vector<Point3D> local;
    for (int k = 0; k < count; ++k)
        local.push_back(n.transfPointToLocalUsingParVectors(*residue.find(names[k])));
    idealBases.add(n.baseType, local);
}
