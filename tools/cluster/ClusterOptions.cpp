/*
 * Turns the command line into a ClusterOptions, starting from the defaults of that struct and
 * overwriting a field for each option given. The options are consumed first, with two helpers
 * checking the numeric ones, and what remains is taken as the template followed by the
 * trajectories. Misuse goes to fatal together with the usage text, so a returned value has passed
 * the checks made here.
 */
#include "ClusterOptions.h"

#include "geometry/Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const char* const USAGE =
    "usage: Marlune_cluster [-c cutoff] [-k clusters] [-n native] [-o output_base] [-t threads] [-f pdb|cif]\n"
    "                       template.pdb trajectory.trafl [trajectory.trafl ...]\n"
    "  clusters the frames of the trajectories (written with the template) by five-atom RMSD after superposition\n"
    "  with the neighbour-count method: the frame with the most neighbours within the cutoff (default 3.0 A) and\n"
    "  its neighbours form a cluster, which is removed; repeated until every frame belongs to a cluster.\n"
    "  Writes the lowest-energy frame of each of the k largest clusters (default 5) as output_base_NN-FRAME.pdb\n"
    "  (or .cif) and the table output_base.clusters, also printed on standard output.\n";

double positiveNumber(const char* text, const char* what)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole text must be a number: "3.0A" stops at the A and is refused, and so is empty text.
    // Writing the test as !(value > 0.0) also refuses NaN, which value <= 0.0 would let through.
    if (end == text || *end != '\0' || !(value > 0.0))
        fatal("%s must be a positive number, not %s\n%s", what, text, USAGE);
    return value;
}

int positiveCount(const char* text, const char* what)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // On overflow strtol returns the largest or smallest long, so the two bounds catch that case
    // as well; the upper one also keeps the cast to int below free of loss.
    if (end == text || *end != '\0' || value < 1 || value > 1000000)
        fatal("%s must be a positive whole number, not %s\n%s", what, text, USAGE);
    return static_cast<int>(value);
}

}  // namespace

ClusterOptions parseClusterOptions(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, stdout);
        std::exit(0);
    }
    ClusterOptions options;
    int option;
    while ((option = getopt(argc, argv, "c:k:n:o:t:f:")) != -1) {
        switch (option) {
        case 'c':
            options.cutoff = positiveNumber(optarg, "the cutoff (-c)");
            break;
        case 'k':
            options.clustersToWrite = positiveCount(optarg, "the number of clusters (-k)");
            break;
        case 'n':
            options.nativeFile = optarg;
            break;
        case 'o':
            options.outputBase = optarg;
            break;
        case 't':
            options.threads = positiveCount(optarg, "the number of threads (-t)");
            break;
        case 'f':
            if (std::strcmp(optarg, "pdb") != 0 && std::strcmp(optarg, "cif") != 0)
                fatal("the model format (-f) is pdb or cif, not %s\n%s", optarg, USAGE);
            options.mmcif = std::strcmp(optarg, "cif") == 0;
            break;
        default:
            fatal("%s", USAGE);
        }
    }
    // optind is now the first argument that getopt left over; at least two must remain, the
    // template and one trajectory.
    if (argc - optind < 2)
        fatal("%s", USAGE);
    if (options.outputBase.empty())
        fatal("the output base (-o) is empty\n%s", USAGE);
    options.templateFile = argv[optind];
    for (int i = optind + 1; i < argc; ++i)
        options.trajectoryFiles.push_back(argv[i]);
    return options;
}
