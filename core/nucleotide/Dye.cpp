#include "nucleotide/Dye.h"

namespace {

// The helices are not found by analysis: the nucleotides that define each
// axis are fixed for a range of running numbers (inclusive, not overlapping).
struct HelixOfDye {
    int firstRunningNumber;
    int lastRunningNumber;
    int ends[4];
};

constexpr HelixOfDye HELICES_OF_DYES[] = {
    {42, 62, {34, 29, 57, 52}},     {63, 78, {98, 93, 77, 72}},       {86, 96, {77, 72, 98, 93}},
    {99, 115, {132, 127, 127, 122}}, {124, 130, {122, 127, 127, 132}}, {140, 151, {140, 145, 1, 6}},
};

}  // namespace

bool Dye::helixEndsFor(int runningNumber, int (&ends)[4])
{
    for (const HelixOfDye& helix : HELICES_OF_DYES) {
        if (runningNumber >= helix.firstRunningNumber && runningNumber <= helix.lastRunningNumber) {
            for (int j = 0; j < 4; ++j)
                ends[j] = helix.ends[j];
            return true;
        }
    }
    return false;
}
