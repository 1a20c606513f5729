/*
 * Forms clusters greedily from the neighbour matrix. Two arrays carry the state between rounds:
 * clustered marks the frames already taken, and counts holds, for each frame still free, how many
 * free neighbours it has. Each round picks a centre, collects its free neighbours, marks them and
 * then corrects the counts.
 */
#include "NeighbourCountClustering.h"

#include "NeighbourMatrix.h"

#include <cstdint>

namespace {

// The unclustered frame with the most unclustered neighbours, or -1.
int mostConnected(const std::vector<int>& counts, const std::vector<char>& clustered)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i)
        if (!clustered[i] && (best < 0 || counts[i] > counts[best]))
            best = i;
    return best;
}

}  // namespace

std::vector<FrameCluster> clusterByNeighbourCount(const NeighbourMatrix& neighbours)
{
    const int count = neighbours.size();
    std::vector<int> counts(count);
    for (int i = 0; i < count; ++i)
        counts[i] = neighbours.countOf(i);
    std::vector<char> clustered(count, 0);
    std::vector<FrameCluster> clusters;
    // Each round clusters at least its centre, so the loop ends even when no frame has neighbours;
    // such frames become clusters of one.
    for (int centre = mostConnected(counts, clustered); centre >= 0; centre = mostConnected(counts, clustered)) {
        FrameCluster cluster{centre, {centre}};
        for (int j = 0; j < count; ++j)
            if (!clustered[j] && neighbours.neighbours(centre, j))
                cluster.members.push_back(j);
        for (int member : cluster.members)
            clustered[member] = 1;
        // Frames that lose a neighbour to this cluster count one fewer.
        for (int member : cluster.members) {
            const std::uint64_t* row = neighbours.row(member);
            for (int w = 0; w < neighbours.wordsPerRow(); ++w)
                for (std::uint64_t word = row[w]; word != 0; word &= word - 1) {
                    // Clearing the lowest set bit each time visits only actual neighbours: bits 1
                    // and 3 of word 1 give frames 65 and 67.
                    const int j = w * 64 + __builtin_ctzll(word);
                    if (!clustered[j])
                        --counts[j];
                }
        }
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}
