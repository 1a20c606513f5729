#pragma once

#include <string>
#include <vector>

// The PDB files (names ending in ".pdb") of a folder that the derivation
// reads, in byte order of their names, without those of an exclusion list.
struct TrainingSet {
    std::vector<std::string> files;     // full paths
    std::vector<std::string> excluded;  // names left out because the list names them

    // An exclusion list holds one file name per line; blank lines and text
    // after '#' are ignored. An empty listPath excludes nothing. A folder or
    // list that cannot be read ends the program.
    static TrainingSet fromFolder(const std::string& folder, const std::string& listPath);
};

// The file names of an exclusion list, in list order.
std::vector<std::string> readExclusionList(const std::string& listPath);
