#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CentredFrames;

// Which frames lie within a cutoff RMSD of each other, one bit per pair
// (a frame is not its own neighbour). The pairs are computed once, spread
// over threads by rows.
class NeighbourMatrix {
public:
    NeighbourMatrix(const CentredFrames& frames, double cutoff, int threads);

    int size() const { return count; }
    bool neighbours(int a, int b) const { return (row(a)[b / 64] >> (b % 64)) & 1u; }
    // The neighbours of a, one bit per frame, in words of 64 frames.
    const std::uint64_t* row(int a) const { return &bits[static_cast<std::size_t>(a) * words]; }
    int wordsPerRow() const { return words; }
    int countOf(int a) const;

private:
    void computeRows(const CentredFrames& frames, double cutoff, int first, int step);
    void set(int a, int b) { bits[static_cast<std::size_t>(a) * words + b / 64] |= std::uint64_t(1) << (b % 64); }
    void mirror();

    int count = 0;
    int words = 0;
    std::vector<std::uint64_t> bits;
};
