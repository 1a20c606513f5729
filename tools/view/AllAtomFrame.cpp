/*
 * Loads an all-atom PDB file and works out from its name alone which frame of which trajectory it
 * shows. The name is tried against each trajectory until one fits; the frame number is then
 * checked against the trajectory's length and the nucleotide count against its template. A failure
 * at any of these steps goes to fatal, so a returned frame has valid indices.
 */
#include "AllAtomFrame.h"

#include "CoarseGrainedStructure.h"
#include "FrameSelection.h"
#include "TrajectoryView.h"
#include "geometry/Fatal.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* ALL_ATOM_SUFFIX = "_AA.pdb";
// This is a minimum: longer numbers are accepted too, as frame 1000000 needs seven digits.
constexpr std::size_t FRAME_DIGITS = 6;

std::string ownName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The frame number (from 1) that name gives for trajectory, or 0 when name is
// not trajectory's name followed by -NNNNNN_AA.pdb.
int frameNumberIn(const std::string& name, const std::string& trajectory)
{
    const std::string stem = ownName(cutout_exten(trajectory.c_str())) + "-";
    const std::string suffix = ALL_ATOM_SUFFIX;
    // The length test comes first, so that stem and suffix cannot overlap and at least six
    // characters are left between them. For RUN-000012_AA.pdb these are 4 + 6 + 7 = 17 characters,
    // and the result is 12.
    if (name.size() < stem.size() + FRAME_DIGITS + suffix.size() || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(stem.size(), name.size() - stem.size() - suffix.size());
    // Rejecting other characters also keeps apart trajectories whose names begin alike:
    // RUN-A-000012_AA.pdb does not count as a frame of RUN.
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
    return std::stoi(digits);
}

std::string wholeText(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        fatal("cannot read the all-atom file %s\n", fileName.c_str());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

AllAtomFrame readAllAtomFrame(const std::string& fileName, const std::vector<TrajectoryView>& trajectories,
                              Ellipsoids_ReadAndStore& ellipsoids)
{
    // The -1 marks that no trajectory is found yet; the loop below stops once it is replaced, so
    // the first match wins.
    AllAtomFrame frame{fileName, wholeText(fileName), -1, 0};
    const std::string name = ownName(fileName);
    for (std::size_t t = 0; t < trajectories.size() && frame.trajectory < 0; ++t) {
        const int number = frameNumberIn(name, trajectories[t].fileName);
        if (number > 0) {
            frame.trajectory = static_cast<int>(t);
            // Names count frames from 1 and the indices from 0, so 000012 becomes frame 11.
            frame.frame = number - 1;
        }
    }
    if (frame.trajectory < 0)
        fatal("cannot tell which frame the all-atom file %s shows: Marlune_trafl2pdbs names the all-atom frame "
              "N of RUN.trafl RUN-N_AA.pdb (N in six digits), and no trajectory given is named so\n",
              fileName.c_str());
    const TrajectoryView& trajectory = trajectories[frame.trajectory];
    if (frame.frame >= trajectory.frameCount())
        fatal("the all-atom file %s shows frame %d, but the trajectory %s holds %d frame(s)\n", fileName.c_str(),
              frame.frame + 1, trajectory.fileName.c_str(), trajectory.frameCount());
    // The file is read again as a coarse-grained structure, needed here only for its number of
    // nucleotides.
    const CoarseGrainedStructure nucleotides(fileName, "all-atom", ellipsoids);
    if (nucleotides.size() != trajectory.nucleotides)
        fatal("the all-atom file %s holds %d nucleotide(s), the template %d\n", fileName.c_str(), nucleotides.size(),
              trajectory.nucleotides);
    return frame;
}
