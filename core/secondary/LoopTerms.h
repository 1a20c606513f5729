#pragma once

#include "secondary/NearestNeighbourEnergy.h"

#include <algorithm>

// The decompositions of the nearest-neighbour model, written once for every
// algebra that folds over them (minimum free energy, partition function and
// its outside pass). Four kinds of cell cover the nucleotides i..j:
//   Closed    i and j pair and close a loop;
//   Branch    a branch (i, l) of a multi-branch loop, then unpaired l+1..j;
//   Multi     one or more branches and unpaired nucleotides of a
//             multi-branch loop (which is closed around two or more);
//   Exterior  the exterior loop over i..j (empty when j < i), or one side of
//             the loop that holds the break between two chains.
// No multi-branch, hairpin or interior loop holds the break: the loop around
// it is an exterior loop of its own, split at the break.
enum class CellKind { Closed, Branch, Multi, Exterior };

struct Cell {
    CellKind kind = CellKind::Exterior;
    int i = 0;
    int j = -1;

    bool empty() const { return j < i; }
};

// One decomposition of a cell: a loop of the given free energy that newly
// covers `covered` nucleotides, times the cells it leaves (none, one or two).
struct LoopTerm {
    double energy = 0.0;
    int covered = 0;
    int cells = 0;
    Cell first;
    Cell second;
};

// Whether the folding uses the cell: exterior cells start at the first
// nucleotide, or at one of the first chain or just after the break.
inline bool cellInUse(const NearestNeighbourEnergy& model, const Cell& cell)
{
    return cell.kind != CellKind::Exterior || cell.i == 0 || cell.i <= model.breakPosition() + 1;
}

// Calls visit(term) for every decomposition of cell.
template <typename Visit>
void forEachLoopTerm(const NearestNeighbourEnergy& model, const Cell& cell, Visit&& visit)
{
    const int i = cell.i, j = cell.j;
    LoopTerm term;
    switch (cell.kind) {
    case CellKind::Closed: {
        if (!model.canPair(i, j))
            return;
        if (model.breakWithin(i, j)) {
            const int b = model.breakPosition();
            visit(LoopTerm{model.breakLoop(i, j), 2, 2, {CellKind::Exterior, i + 1, b},
                           {CellKind::Exterior, b + 1, j - 1}});
        } else {
            visit(LoopTerm{model.hairpin(i, j), j - i + 1, 0, {}, {}});
        }
        for (int k = i + 1; k <= std::min(j - 2, i + 1 + NearestNeighbourEnergy::MAX_INTERIOR_LOOP); ++k) {
            if (model.breakWithin(i, k))
                break;
            const int lowest = std::max(k + 1, j - 1 - (NearestNeighbourEnergy::MAX_INTERIOR_LOOP - (k - i - 1)));
            for (int l = j - 1; l >= lowest; --l) {
                if (model.breakWithin(l, j))
                    break;
                if (model.canPair(k, l))
                    visit(LoopTerm{model.interior(i, j, k, l), (k - i) + (j - l), 1, {CellKind::Closed, k, l}, {}});
            }
        }
        // A multi-branch loop: the branches before the last one, then the last.
        if (model.breakWithin(i, i + 1) || model.breakWithin(j - 1, j))
            return;
        for (int u = i + 2; u < j; ++u)
            if (!model.breakWithin(u - 1, u))
                visit(LoopTerm{model.multiloopClosing(i, j), 2, 2, {CellKind::Multi, i + 1, u - 1},
                               {CellKind::Branch, u, j - 1}});
        return;
    }
    case CellKind::Branch:
        if (model.canPair(i, j))
            visit(LoopTerm{model.multiloopBranch(i, j), 0, 1, {CellKind::Closed, i, j}, {}});
        if (j > i && !model.breakWithin(j - 1, j))
            visit(LoopTerm{NearestNeighbourEnergy::MULTILOOP_UNPAIRED, 1, 1, {CellKind::Branch, i, j - 1}, {}});
        return;
    case CellKind::Multi:
        visit(LoopTerm{0.0, 0, 1, {CellKind::Branch, i, j}, {}});
        for (int u = i + 1; u <= j; ++u) {
            if (model.breakWithin(i, u))
                break;
            visit(LoopTerm{NearestNeighbourEnergy::MULTILOOP_UNPAIRED * (u - i), u - i, 1, {CellKind::Branch, u, j}, {}});
        }
        for (int u = i + 1; u <= j; ++u)
            if (!model.breakWithin(u - 1, u))
                visit(LoopTerm{0.0, 0, 2, {CellKind::Multi, i, u - 1}, {CellKind::Branch, u, j}});
        return;
    case CellKind::Exterior:
        if (cell.empty())
            return;
        visit(LoopTerm{0.0, 1, 1, {CellKind::Exterior, i, j - 1}, {}});
        for (int k = i; k < j; ++k)
            if (model.canPair(k, j))
                visit(LoopTerm{model.exteriorBranch(k, j), 0, 2, {CellKind::Exterior, i, k - 1},
                               {CellKind::Closed, k, j}});
        return;
    }
}
