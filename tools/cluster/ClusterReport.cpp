/*
 * Reports a clustering: picks the largest clusters, takes the lowest-energy member of each as its
 * model, writes the models and prints a table. The summaries carry the results along:
 * summarizeLargestClusters fills everything but modelFile, writeClusterModels adds that, and
 * writeClusterTable prints it, so they are called in this order. Frames are held by their index in
 * TrajectoryFrames and turned into a file and a number only for output.
 */
#include "ClusterReport.h"

#include "geometry/Superposition.h"
#include "TrajectoryFrames.h"
#include "files/OutputFile.h"
#include "structure/MmcifStructureOutput.h"
#include "structure/RNAStructure.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The cluster must have a member, as the first one is the starting choice. Members begin with the
// centre, so they are not in frame order and ties need the index test: for 7, 2, 5 with equal
// energies the result is 2.
int lowestEnergyMember(const FrameCluster& cluster, const TrajectoryFrames& frames)
{
    int lowest = cluster.members.front();
    for (int member : cluster.members)
        if (frames.frame(member).energy < frames.frame(lowest).energy ||
            (frames.frame(member).energy == frames.frame(lowest).energy && member < lowest))
            lowest = member;
    return lowest;
}

std::string tableLine(const ClusterSummary& summary, const TrajectoryFrames& frames, bool withNative)
{
    char line[4096];
    std::snprintf(line, sizeof(line), "%d\t%d\t%.6f\t%s\t%d\t%.3f", summary.rank, summary.size, summary.lowestEnergy,
                  frames.fileOf(summary.lowestFrame).c_str(), frames.numberInFile(summary.lowestFrame),
                  summary.rmsdToLowest);
    std::string text = line;
    if (withNative) {
        std::snprintf(line, sizeof(line), "\t%.3f", summary.rmsdToNative);
        text += line;
    }
    // The model name is appended outside the buffer, so its length is not bound by it; its column
    // comes last with or without the native one.
    return text + "\t" + summary.modelFile + "\n";
}

}  // namespace

std::vector<ClusterSummary> summarizeLargestClusters(const std::vector<FrameCluster>& clusters,
                                                     const TrajectoryFrames& frames, int wanted,
                                                     const std::vector<Point3D>& native)
{
    std::vector<int> order(clusters.size());
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        order[i] = i;
    // Sorts indices, leaving the clusters as they are. Stability keeps equal sizes in order of
    // formation: sizes 4, 9, 9 give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&clusters](int a, int b) { return clusters[a].members.size() > clusters[b].members.size(); });
    // The cluster that holds this frame also has it as its model, because both choices take the
    // lowest index among equal energies; its RMSD here is zero up to rounding.
    const std::vector<Point3D>& lowest = frames.frame(frames.lowestEnergyFrame()).coords;
    std::vector<ClusterSummary> summaries;
    // Fewer clusters than wanted give fewer summaries; a wanted of 0 or less gives none.
    for (int rank = 1; rank <= std::min<int>(wanted, static_cast<int>(order.size())); ++rank) {
        const FrameCluster& cluster = clusters[order[rank - 1]];
        ClusterSummary summary{};
        summary.rank = rank;
        summary.size = static_cast<int>(cluster.members.size());
        summary.lowestFrame = lowestEnergyMember(cluster, frames);
        const std::vector<Point3D>& model = frames.frame(summary.lowestFrame).coords;
        summary.lowestEnergy = frames.frame(summary.lowestFrame).energy;
        summary.rmsdToLowest = Superposition(model, lowest).rmsd();
        // An RMSD is never negative, so -1 can mark the absence of a native; writeClusterTable
        // relies on the sign.
        summary.rmsdToNative = native.empty() ? -1.0 : Superposition(model, native).rmsd();
        summaries.push_back(summary);
    }
    return summaries;
}

void writeClusterModels(std::vector<ClusterSummary>& summaries, const TrajectoryFrames& frames,
                        RNAStructure& structure, const std::string& outputBase, bool mmcif)
{
    // One structure serves all models, so each round must replace its positions, energies, frame
    // number and base name before writing. Afterwards it still holds the last model.
    for (ClusterSummary& summary : summaries) {
        const Tframe& frame = frames.frame(summary.lowestFrame);
        // Atom i takes position i, so the structure's atoms must be in the trajectory's order and
        // the frame must hold a position for each.
        for (int i = 0; i < static_cast<int>(structure.atoms.size()); ++i)
            structure.atoms[i]->coordSaved = frame.coords[i];
        structure.energy = frame.energy;
        structure.bestEnergy = frame.energy;
        structure.frameNumber = frames.numberInFile(summary.lowestFrame);
        char base[64];
        std::snprintf(base, sizeof(base), "_%02d", summary.rank);
        structure.setOutputBasename((outputBase + base).c_str());
        // Asked for only after the base name and frame number are set, since the name contains
        // both.
        summary.modelFile = structure.frameFileName(mmcif ? ".cif" : ".pdb");
        if (mmcif)
            writeStructureToMmcif(structure, summary.modelFile);
        else
            structure.writeOutputToPDB();
    }
}

void writeClusterTable(const std::vector<ClusterSummary>& summaries, const TrajectoryFrames& frames,
                       const std::string& path)
{
    // The first summary speaks for all, as a native is given for every cluster or for none.
    // Without summaries the table is just the header without the native column.
    const bool withNative = !summaries.empty() && summaries.front().rmsdToNative >= 0.0;
    std::string table = withNative ? "cluster\tsize\tlowest_energy\ttrajectory\tframe\trmsd_to_lowest\trmsd_to_native\tmodel\n"
                                   : "cluster\tsize\tlowest_energy\ttrajectory\tframe\trmsd_to_lowest\tmodel\n";
    for (const ClusterSummary& summary : summaries)
        table += tableLine(summary, frames, withNative);
    OutputFile file(path);
    // The table is passed as an argument, not as the format, so a percent sign in a file name is
    // printed as it stands.
    file.print("%s", table.c_str());
    file.close();
    std::fputs(table.c_str(), stdout);
}
