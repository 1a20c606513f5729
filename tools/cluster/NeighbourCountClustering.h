#pragma once

#include <vector>

class NeighbourMatrix;

struct FrameCluster {
    int centre;                // the frame with the most neighbours when the cluster was formed
    std::vector<int> members;  // the centre first, then its neighbours in frame order
};

// The neighbour-count (gromos) clustering: the frame with the most neighbours
// among the frames not yet clustered (the first of equal ones) forms a
// cluster with those neighbours; they are removed and the counts of the rest
// lowered, until every frame belongs to a cluster. Clusters come out in the
// order they were formed, which is by decreasing size or nearly so; every
// frame belongs to exactly one.
std::vector<FrameCluster> clusterByNeighbourCount(const NeighbourMatrix& neighbours);
