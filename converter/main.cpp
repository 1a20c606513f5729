/*
 * Runs the conversion from the command line: reads the template and the trajectory, marks the
 * frames the arguments ask for in a table with one entry per frame, and converts the marked ones.
 */
#include "FrameSelection.h"
#include "TrajectoryConverter.h"
#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"
#include "geometry/Version.h"

#include <new>
#include <vector>

// Marlune_trafl2pdbs file_template.pdb file.trafl [AA] [CIF] range ...
int main(int argc, char** argv)
{
    answerVersionRequest(argc, argv, "Marlune_trafl2pdbs");
    if (argc < 3)
        fatal("usage: Marlune_trafl2pdbs file_template.pdb file.trafl [AA] range(int|int:int) [range(int|int:int)] ...\n"
              "examp: Marlune_trafl2pdbs file_template.pdb file.trafl :22 56 103:153 1022:\n"
              "gives you: frames from the beginig to 22, frame 56, frames from 103 to 153, frames from 1022 to the "
              "end\n");
    requireDataDirectory();

    TrajectoryConverter converter(argv[1], argv[2]);
    // The inputs are read before the ranges: the table is sized by the number of frames, and the
    // range arguments are then marked in it.
    const int frameCount = converter.readInputs();
    std::vector<int> v_frames_to_convert;
    try {
        v_frames_to_convert.assign(frameCount, 0);
    } catch (const std::bad_alloc&) {
        fatal("error memory allocation for v_frames_to_convert\n");
    }
    const bool allAtom = parse_params_to_frames_to_convert(v_frames_to_convert, argv, argc) == 1;
    converter.convertSelectedFrames(v_frames_to_convert, allAtom, asksForMmcif(argv, argc));
    return 0;
}
