/*
 * Builds a bare RNAStructure for tests that choose their own coordinates: the counts come first,
 * then chain layout, tables, base types and neighbour links. The placement helpers write both
 * position copies together, so a freshly placed atom counts as unmoved.
 */
#include "HandBuiltStructure.h"

std::unique_ptr<RNAStructure> makeHandBuiltStructure(const std::vector<int>& chainLengths)
{
    auto s = std::make_unique<RNAStructure>();
    std::vector<char> letters;
    for (int length : chainLengths) {
        s->numberOfNucleotides += length;
        letters.push_back(static_cast<char>('A' + letters.size()));
    }
    s->numberOfChains = static_cast<int>(chainLengths.size());
    // One dummy slot per chain: lengths {3, 3} give 6 nucleotides in 8 slots, the dummies at 3 and
    // 7.
    s->numberOfNucleotides_with_dummies = s->numberOfNucleotides + s->numberOfChains;
    s->layOutChains(chainLengths, letters);
    s->allocateTables();
    for (const ChainRecord& chain : s->chains) {
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            s->nucleotide(i).baseType = 0;
    }
    s->linkNeighbours();
    s->numberNucleotides();
    return s;
}

void placeAtom(Atom& atom, const Point3D& p)
{
    atom.coord = p;
    atom.coordOld = p;
}

void placeNucleotide(RNAStructure& s, int i, const Point3D& p)
{
    Nucleotide_Base3Atoms& n = s.nucleotide(i);
    for (Atom* atom : {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46, &n.atomMB})
        placeAtom(*atom, p);
}
