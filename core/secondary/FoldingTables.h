#pragma once

#include "secondary/LoopTerms.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

// The minimum free energy of each cell: the best of its decompositions.
struct MinimumFreeEnergyAlgebra {
    using Value = double;
    Value zero() const { return std::numeric_limits<double>::infinity(); }
    Value one() const { return 0.0; }
    Value plus(Value a, Value b) const { return std::min(a, b); }
    Value times(Value a, Value b) const { return a + b; }
    Value weight(const LoopTerm& term) const { return term.energy; }
};

// The partition function of each cell: the sum of the Boltzmann weights of
// its decompositions. Every nucleotide a loop covers multiplies its weight by
// a fixed scale, so that the values of long chains stay within the range of
// a double; every structure of the chain covers all nucleotides once, so the
// ratios between structures are those of the plain weights.
struct PartitionFunctionAlgebra {
    using Value = double;
    PartitionFunctionAlgebra(double scalePerNucleotide, int nucleotides)
    {
        scalePowers.resize(nucleotides + 1);
        for (int k = 0; k <= nucleotides; ++k)
            scalePowers[k] = std::pow(scalePerNucleotide, k);
    }
    Value zero() const { return 0.0; }
    Value one() const { return 1.0; }
    Value plus(Value a, Value b) const { return a + b; }
    Value times(Value a, Value b) const { return a * b; }
    Value weight(const LoopTerm& term) const
    {
        return std::exp(-term.energy / NearestNeighbourEnergy::RT) * scalePowers[term.covered];
    }

    std::vector<double> scalePowers;
};

// The value of every cell of a chain under one algebra, filled from the
// shortest cells up (within one length: Closed, Branch, Multi, Exterior, the
// order in which cells of one length use each other).
template <class Algebra>
class InsideTables {
public:
    using Value = typename Algebra::Value;

    InsideTables(const NearestNeighbourEnergy& model_, Algebra algebra_)
        : model(model_), algebra(std::move(algebra_)), n(model_.length())
    {
        for (std::vector<Value>& table : tables)
            table.assign(static_cast<std::size_t>(n) * n, algebra.zero());
        for (int span = 0; span < n; ++span)
            for (int i = 0; i + span < n; ++i)
                for (CellKind kind : {CellKind::Closed, CellKind::Branch, CellKind::Multi, CellKind::Exterior})
                    fill({kind, i, i + span});
    }

    // An empty exterior cell holds the empty structure.
    Value value(const Cell& cell) const
    {
        if (cell.kind == CellKind::Exterior && cell.empty())
            return algebra.one();
        return tables[static_cast<int>(cell.kind)][index(cell)];
    }
    Value termValue(const LoopTerm& term) const
    {
        Value v = algebra.weight(term);
        if (term.cells >= 1)
            v = algebra.times(v, value(term.first));
        if (term.cells == 2)
            v = algebra.times(v, value(term.second));
        return v;
    }
    Cell whole() const { return {CellKind::Exterior, 0, n - 1}; }
    std::size_t index(const Cell& cell) const { return static_cast<std::size_t>(cell.i) * n + cell.j; }

    const NearestNeighbourEnergy& model;
    const Algebra algebra;

private:
    void fill(const Cell& cell)
    {
        if (!cellInUse(model, cell))
            return;
        Value v = algebra.zero();
        forEachLoopTerm(model, cell, [&](const LoopTerm& term) { v = algebra.plus(v, termValue(term)); });
        tables[static_cast<int>(cell.kind)][index(cell)] = v;
    }

    int n;
    std::vector<Value> tables[4];
};

// The outside weights of the partition function: the weight of everything
// around each cell, filled from the whole chain down, and from them the
// probability of every pair.
class OutsideTables {
public:
    explicit OutsideTables(const InsideTables<PartitionFunctionAlgebra>& inside_) : inside(inside_)
    {
        const int n = inside.model.length();
        for (std::vector<double>& table : tables)
            table.assign(static_cast<std::size_t>(n) * n, 0.0);
        at(inside.whole()) = 1.0;
        for (int span = n - 1; span >= 0; --span)
            for (int i = 0; i + span < n; ++i)
                for (CellKind kind : {CellKind::Exterior, CellKind::Multi, CellKind::Branch, CellKind::Closed})
                    passDown({kind, i, i + span});
    }

    double pairProbability(int i, int j) const
    {
        const Cell cell{CellKind::Closed, i, j};
        return inside.value(cell) * tables[0][inside.index(cell)] / inside.value(inside.whole());
    }

private:
    double& at(const Cell& cell) { return tables[static_cast<int>(cell.kind)][inside.index(cell)]; }

    // Hands the outside weight of cell to the cells each decomposition leaves.
    void passDown(const Cell& cell)
    {
        if (!cellInUse(inside.model, cell))
            return;
        const double around = at(cell);
        if (around == 0.0)
            return;
        forEachLoopTerm(inside.model, cell, [&](const LoopTerm& term) {
            const double w = around * inside.algebra.weight(term);
            if (term.cells == 1) {
                addTo(term.first, w);
            } else if (term.cells == 2) {
                addTo(term.first, w * inside.value(term.second));
                addTo(term.second, w * inside.value(term.first));
            }
        });
    }
    void addTo(const Cell& cell, double w)
    {
        if (!(cell.kind == CellKind::Exterior && cell.empty()))
            at(cell) += w;
    }

    const InsideTables<PartitionFunctionAlgebra>& inside;
    std::vector<double> tables[4];
};
