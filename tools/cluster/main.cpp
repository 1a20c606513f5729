/*
 * Runs the clustering from the command line to the written results. The template is read first,
 * because its atom count decides which frames are accepted and its nucleotide count whether a
 * native fits. The frames then pass through centring, the neighbour matrix and the clustering, and
 * the summaries made from the clusters are written as models and as a table.
 */
#include "CentredFrames.h"
#include "ClusterOptions.h"
#include "ClusterReport.h"
#include "CoarseGrainedStructure.h"
#include "Comparison.h"
#include "NeighbourCountClustering.h"
#include "NeighbourMatrix.h"
#include "PseudoAtoms.h"
#include "TrajectoryConverter.h"
#include "TrajectoryFrames.h"
#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"
#include "geometry/Version.h"
#include "structure/RNAStructure.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <cstdio>
#include <thread>

namespace {

// The native's five pseudo-atoms per nucleotide, nucleotide i of the native
// paired with nucleotide i of the template.
std::vector<Point3D> nativePositions(const std::string& fileName, int nucleotides)
{
    // The empty result tells summarizeLargestClusters to skip the RMSD to the native.
    if (fileName.empty())
        return {};
    Ellipsoids_ReadAndStore ellipsoids("./data/ellipsoids_for_SS_3.data");
    CoarseGrainedStructure native(fileName, "native", ellipsoids);
    // Pairing is purely by position, so equal counts are the only condition checked; chain names
    // and residue numbers play no part.
    if (native.size() != nucleotides)
        fatal("the native %s holds %d nucleotides, the template %d: they cannot be paired in order\n",
              fileName.c_str(), native.size(), nucleotides);
    std::vector<int> all(nucleotides);
    for (int i = 0; i < nucleotides; ++i)
        all[i] = i;
    return pseudoAtoms(native, all, false);
}

}  // namespace

int main(int argc, char* argv[])
{
    answerVersionRequest(argc, argv, "Marlune_cluster");
    const ClusterOptions options = parseClusterOptions(argc, argv);
    requireDataDirectory();

    RNAStructure structure;
    structure.createFromPDB(options.templateFile.c_str(), 0);
    const int mismatches = check_atoms(structure.atoms);
    if (mismatches > 0)
        fatal("input pdb file %s doesn't match to Marlune output pdb file format, errors: %d\n",
              options.templateFile.c_str(), mismatches);
    const std::vector<Point3D> native = nativePositions(options.nativeFile, structure.numberOfNucleotides);

    const TrajectoryFrames frames(options.trajectoryFiles, static_cast<int>(structure.atoms.size()),
                                  options.templateFile);
    // hardware_concurrency may return 0 when the number of cores is unknown; the maximum then
    // gives one thread.
    const int threads =
        options.threads > 0 ? options.threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // The centred frames are a temporary that is released after this statement. That suffices
    // because the matrix keeps only bits and its constructor joins its threads before it returns.
    const NeighbourMatrix neighbours(CentredFrames(frames), options.cutoff, threads);
    const std::vector<FrameCluster> clusters = clusterByNeighbourCount(neighbours);
    std::fprintf(stderr, "%d frame(s) of %zu trajectory file(s) in %zu cluster(s) at %.2f A\n", frames.size(),
                 options.trajectoryFiles.size(), clusters.size(), options.cutoff);

    std::vector<ClusterSummary> summaries =
        summarizeLargestClusters(clusters, frames, options.clustersToWrite, native);
    // The models come before the table, since writing them fills in the file names that the table
    // lists; structure is overwritten with each model's frame in turn.
    writeClusterModels(summaries, frames, structure, options.outputBase, options.mmcif);
    writeClusterTable(summaries, frames, options.outputBase + ".clusters");
    return 0;
}
