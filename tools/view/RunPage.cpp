/*
 * Takes a run from its input files to a finished page. The template structure comes first because
 * the native matching, the frame size check and the placing of frames depend on it. The native
 * comes before the trajectories, which are superposed onto it, and the all-atom frames come last,
 * since reading them takes the trajectories. One ellipsoid table is shared by all these steps.
 */
#include "RunPage.h"

#include "AllAtomFrame.h"
#include "CoarseGrainedStructure.h"
#include "NativeReference.h"
#include "PageWriter.h"
#include "RunData.h"
#include "TrajectoryInput.h"
#include "TrajectoryView.h"
#include "ViewOptions.h"
#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <cstdio>
#include <memory>

namespace {

void requireRunTemplate(const CoarseGrainedStructure& structure)
{
    if (structure.leftOut() > 0)
        fatal("the template %s holds %d residue(s) that a run does not simulate: give the coarse-grained PDB file "
              "that the run wrote\n",
              structure.fileName().c_str(), structure.leftOut());
}

std::string pageTitle(const ViewOptions& options)
{
    std::string title = "Marlune run";
    // Comparing addresses tells the first file from the rest even when two names are equal:
    // "Marlune run: a.trafl, b.trafl".
    for (const std::string& file : options.trajectoryFiles)
        title += (&file == &options.trajectoryFiles.front() ? ": " : ", ") + file;
    return title;
}

}  // namespace

void makeRunPage(const ViewOptions& options, const PageAssets& assets)
{
    requireDataDirectory();
    Ellipsoids_ReadAndStore ellipsoids("./data/ellipsoids_for_SS_3.data");
    CoarseGrainedStructure templateStructure(options.templateFile, "template", ellipsoids);
    requireRunTemplate(templateStructure);
    std::unique_ptr<NativeReference> native;
    if (!options.nativeFile.empty())
        native = std::make_unique<NativeReference>(options.nativeFile, templateStructure, options.rule, ellipsoids);

    // At five positions per nucleotide, a template of 12 nucleotides needs frames of 60 positions.
    const int positions = CoarseGrainedStructure::ATOMS_PER_NUCLEOTIDE * templateStructure.size();
    std::vector<TrajectoryView> trajectories;
    // viewTrajectory places each frame in templateStructure, which afterwards no longer holds the
    // coordinates it was read with; the page takes only its sequence, chains and numbers.
    for (const std::string& file : options.trajectoryFiles)
        trajectories.push_back(viewTrajectory(file, readTrajectoryFrames(file, positions, options.templateFile),
                                              templateStructure, native.get()));
    std::vector<AllAtomFrame> allAtomFrames;
    for (const std::string& file : options.allAtomFiles)
        allAtomFrames.push_back(readAllAtomFrame(file, trajectories, ellipsoids));

    const std::string runData =
        runDataJson({options.templateFile, templateStructure, trajectories, native.get(), allAtomFrames});
    writePage(options.pageFile, pageTitle(options), runData, assets);
    int frames = 0;
    for (const TrajectoryView& trajectory : trajectories)
        frames += trajectory.frameCount();
    std::fprintf(stderr, "page %s written: %d frame(s) of %d nucleotide(s)\n", options.pageFile.c_str(), frames,
                 templateStructure.size());
}
