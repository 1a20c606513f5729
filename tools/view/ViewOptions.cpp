/*
 * Turns the command line into ViewOptions. One pass over the words stores options as they come and
 * collects the other words as files; checks that need the whole line wait until after the loop, so
 * options and files may come in any order. The first file is the template, the rest are
 * trajectories. Misuse ends the program through fatal, with the usage text after the message.
 */
#include "ViewOptions.h"

#include "FrameSelection.h"
#include "geometry/Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const USAGE =
    "usage: Marlune_view [-o page.html] [-n native.pdb [--by-order]] [-a frame_AA.pdb]... template.pdb run.trafl "
    "[run.trafl]...\n\n"
    "  Writes one self-contained HTML page that shows a run: the frames of each trajectory in 3-D, the energy\n"
    "  of every frame, the base pairs and secondary structure of the frame shown. template.pdb is the\n"
    "  coarse-grained PDB file that the run wrote; the trajectories are its .trafl files (replicas of one run\n"
    "  share the template). The page needs no network: open it in any browser.\n"
    "  Base pairs are detected with ./data/ellipsoids_for_SS_3.data.\n\n"
    "  -o page.html  the page to write (default: the first trajectory's name with .html)\n"
    "  -n native.pdb a native structure, coarse-grained or all-atom: frames are superposed onto it and the\n"
    "                page shows the RMSD of every frame and the native pairs each frame recovers\n"
    "  --by-order    match the i-th nucleotide of the template with the i-th of the native\n"
    "                (default: by chain and residue number)\n"
    "  -a file.pdb   an all-atom frame written by Marlune_trafl2pdbs (name ending in -NNNNNN_AA.pdb),\n"
    "                shown with its frame; may be given many times\n"
    "  --help        show this text\n";

// i is advanced onto the value: with -o page.html as words 1 and 2, i becomes 2 and the caller's
// loop goes on at 3.
const char* valueOf(int argc, char* argv[], int& i)
{
    if (i + 1 >= argc)
        fatal("option %s needs a file name\n\n%s", argv[i], USAGE);
    return argv[++i];
}

}  // namespace

ViewOptions parseViewOptions(int argc, char* argv[])
{
    ViewOptions options;
    std::vector<std::string> files;
    bool byOrder = false;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--help") == 0) {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        // Known options are compared before the test for a leading dash, which would reject them.
        // A lone dash counts as a file name. A repeated -o or -n keeps the last value, while each
        // -a adds a file.
        if (std::strcmp(word, "--by-order") == 0)
            byOrder = true;
        else if (std::strcmp(word, "-o") == 0)
            options.pageFile = valueOf(argc, argv, i);
        else if (std::strcmp(word, "-n") == 0)
            options.nativeFile = valueOf(argc, argv, i);
        else if (std::strcmp(word, "-a") == 0)
            options.allAtomFiles.push_back(valueOf(argc, argv, i));
        else if (word[0] == '-' && word[1] != '\0')
            fatal("unknown option %s\n\n%s", word, USAGE);
        else
            files.push_back(word);
    }
    if (files.size() < 2)
        fatal("the template and at least one trajectory are needed\n\n%s", USAGE);
    // Tested after the loop since --by-order may stand before -n.
    if (byOrder && options.nativeFile.empty())
        fatal("--by-order matches the native structure's nucleotides: give one with -n\n\n%s", USAGE);
    if (byOrder)
        options.rule = MatchRule::Order;
    options.templateFile = files[0];
    options.trajectoryFiles.assign(files.begin() + 1, files.end());
    // Needs trajectoryFiles filled, so it follows the assignment above; run.trafl gives run.html.
    if (options.pageFile.empty())
        options.pageFile = cutout_exten(options.trajectoryFiles[0].c_str()) + ".html";
    return options;
}
