/*
 * Runs the comparison from command line to printed result. The data directory is checked before
 * the ellipsoid table is opened by its relative path, and that table must exist before the two
 * structures, which are built with it.
 */
#include "CoarseGrainedStructure.h"
#include "CompareOptions.h"
#include "Comparison.h"
#include "geometry/DataDirectory.h"
#include "geometry/Version.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    answerVersionRequest(argc, argv, "Marlune_compare");
    const CompareOptions options = parseCompareOptions(argc, argv);
    requireDataDirectory();
    Ellipsoids_ReadAndStore ellipsoids("./data/ellipsoids_for_SS_3.data");
    CoarseGrainedStructure model(options.modelFile, "model", ellipsoids);
    CoarseGrainedStructure reference(options.referenceFile, "reference", ellipsoids);
    Comparison(model, reference, options.rule).print(stdout);
    return 0;
}
