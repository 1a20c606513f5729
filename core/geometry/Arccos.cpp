#include "geometry/Arccos.h"

#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"

#include <cstdio>

double arccosValues[ARCCOS_TABLE_SIZE];

void initArccos()
{
    const char* path = "./data/arccos";
    FILE* file = std::fopen(dataPath(path).c_str(), "r");
    if (!file)
        fatal(" Error in opening file ./data/arccos\n");
    for (int i = 0; i < ARCCOS_TABLE_SIZE; ++i) {
        if (std::fscanf(file, "%lf\n", &arccosValues[i]) != 1) {
            std::fclose(file);
            fatal(" Error in reading file %s\n", path);
        }
    }
    std::fclose(file);
}

void initRemoteFunctions() { initArccos(); }
