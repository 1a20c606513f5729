#pragma once

#include "assembly/AssemblyInput.h"
#include "assembly/FragmentLibrary.h"

#include <vector>

// A model while it is assembled: the atoms of every nucleotide placed so
// far, each in a group of nucleotides placed in one frame. Parts without a
// template are built in a group of their own and then moved, as a rigid
// body, into the group of the rest.
class PlacedModel {
public:
    // The group of a nucleotide not placed yet. Nucleotides of different groups are never compared.
    static constexpr int NOT_PLACED = -1;

    explicit PlacedModel(const AssemblyInput& input);

    const AssemblyInput& input() const { return *source; }
    int size() const { return source->size(); }
    int baseType(int i) const { return source->baseTypes[i]; }
    const NucleotideAtoms& atoms(int i) const { return positions[i]; }
    int groupOf(int i) const { return groups[i]; }
    bool isPlaced(int i) const { return groups[i] != NOT_PLACED; }

    void place(int i, const NucleotideAtoms& atoms, int group);
    // A group that holds no nucleotide yet.
    int newGroup() { return groupCount++; }
    // Moves every nucleotide of group from into group to.
    void joinGroups(int from, int to);

    // Pairs of nucleotides of one group, one of them in the list, with atoms
    // closer than the clash distance; chain neighbours and partners are not counted.
    int clashesOf(const std::vector<int>& nucleotides) const;
    // The same between the nucleotides of the list and those of another group.
    int clashesWith(const std::vector<NucleotideAtoms>& moved, const std::vector<int>& nucleotides, int group) const;
    // The mean C4' position of a group's nucleotides.
    Point3D centreOf(int group) const;

private:
    bool isExempt(int a, int b) const;
    static bool overlap(const NucleotideAtoms& a, const NucleotideAtoms& b);

    const AssemblyInput* source;
    std::vector<NucleotideAtoms> positions;
    std::vector<int> groups;
    int groupCount = 0;
};
