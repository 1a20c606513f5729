#pragma once

#include "NeighbourCountClustering.h"
#include "geometry/Point3D.h"

#include <string>
#include <vector>

class RNAStructure;
class TrajectoryFrames;

// One line of the table: a cluster among the largest and its model.
struct ClusterSummary {
    int rank;            // 1 for the largest cluster
    int size;
    int lowestFrame;     // the member of lowest energy (the first of equal ones)
    double lowestEnergy;
    double rmsdToLowest;        // to the lowest-energy frame of all trajectories (A)
    double rmsdToNative = -1.0; // (A); negative without a native
    std::string modelFile;
};

// The largest clusters, by size (the earlier formed first among equal ones),
// at most `wanted` of them, with their lowest-energy members, the RMSD of
// those to the overall lowest-energy frame and to the native positions (five
// per nucleotide, in the trajectory's order) when any are given.
std::vector<ClusterSummary> summarizeLargestClusters(const std::vector<FrameCluster>& clusters,
                                                     const TrajectoryFrames& frames, int wanted,
                                                     const std::vector<Point3D>& native);

// Writes each summary's model: the frame's positions put into the structure
// built from the template, written as outputBase_NN-FRAME.pdb (or .cif) with
// the simulator's writer; fills modelFile.
void writeClusterModels(std::vector<ClusterSummary>& summaries, const TrajectoryFrames& frames,
                        RNAStructure& structure, const std::string& outputBase, bool mmcif);

// The table, a header line and one line per summary, written to path and to
// standard output.
void writeClusterTable(const std::vector<ClusterSummary>& summaries, const TrajectoryFrames& frames,
                       const std::string& path);
