#include "HandBuiltStructure.h"

std::unique_ptr<RNAStructure> makeHandBuiltStructure(const std::vector<int>& chainLengths)
{
    auto s = std::make_unique<RNAStructure>();
    int start = 0;
    for (int length : chainLengths) {
        ChainRecord chain;
        chain.firstNucleotide = start;
        chain.lastNucleotide = start + length - 1;
        s->chains.push_back(chain);
        s->numberOfNucleotides += length;
        start += length + 1;
    }
    s->numberOfChains = static_cast<int>(chainLengths.size());
    s->numberOfNucleotides_with_dummies = s->numberOfNucleotides + s->numberOfChains;
    s->allocateTables();

    int running = 0;
    for (const ChainRecord& chain : s->chains) {
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide + 1; ++i) {
            Nucleotide_Base3Atoms& n = s->nucleotide(i);
            const bool dummy = i == chain.lastNucleotide + 1;
            n.baseType = dummy ? -1 : 0;
            n.prev = i > chain.firstNucleotide ? &s->nucleotide(i - 1) : nullptr;
            n.next = dummy ? nullptr : &s->nucleotide(i + 1);
            if (!dummy)
                n.index = running++;
        }
    }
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
