#include "NeighbourMatrix.h"

#include "CentredFrames.h"

#include <thread>

NeighbourMatrix::NeighbourMatrix(const CentredFrames& frames, double cutoff, int threads)
    : count(frames.size()), words((count + 63) / 64), bits(static_cast<std::size_t>(count) * words, 0)
{
    // Every thread takes every threads-th row and writes only its own rows
    // (the pairs b > a), so that no two threads touch one word.
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(&NeighbourMatrix::computeRows, this, std::cref(frames), cutoff, t, threads);
    computeRows(frames, cutoff, 0, threads);
    for (std::thread& worker : workers)
        worker.join();
    mirror();
}

void NeighbourMatrix::computeRows(const CentredFrames& frames, double cutoff, int first, int step)
{
    for (int a = first; a < count; a += step)
        for (int b = a + 1; b < count; ++b)
            if (frames.rmsd(a, b) <= cutoff)
                set(a, b);
}

// The upper triangle is copied onto the lower one.
void NeighbourMatrix::mirror()
{
    for (int a = 0; a < count; ++a)
        for (int w = (a + 1) / 64; w < words; ++w)
            for (std::uint64_t word = row(a)[w]; word != 0; word &= word - 1) {
                const int b = w * 64 + __builtin_ctzll(word);
                if (b > a)
                    set(b, a);
            }
}

int NeighbourMatrix::countOf(int a) const
{
    int total = 0;
    for (int w = 0; w < words; ++w)
        total += __builtin_popcountll(row(a)[w]);
    return total;
}
