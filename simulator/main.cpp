#include "RunMarlune.h"

#include "geometry/DataDirectory.h"
#include "geometry/Version.h"

#include <cstdio>

namespace {

void printBanner()
{
    std::fprintf(stderr, "\nMarlune %s\n\n", marluneVersion());
    std::fprintf(stderr, " program compiled as Marlune3: 3 atoms per base\n\n");
}

}  // namespace

int main(int argc, char* argv[])
{
    answerVersionRequest(argc, argv, "Marlune");
    printBanner();
    requireDataDirectory();
    runMarlune(argc, argv);
    return 0;
}
