#pragma once

#include <string>
#include <vector>

// The command line of Marlune_cluster:
//   [-c cutoff] [-k clusters] [-n native] [-o output_base] [-t threads] [-f cif]
//   template trajectory [trajectory ...]
struct ClusterOptions {
    double cutoff = 3.0;          // RMSD (A) within which two frames are neighbours
    int clustersToWrite = 5;      // the largest clusters written as models
    std::string nativeFile;       // a reference structure, when given
    std::string outputBase = "cluster";
    int threads = 0;              // 0: as many as the machine has cores
    bool mmcif = false;           // models as .cif files in place of .pdb files
    std::string templateFile;
    std::vector<std::string> trajectoryFiles;
};

// "--help" prints the usage on standard output and ends with status 0; any
// misuse prints it on standard error and ends with status 1.
ClusterOptions parseClusterOptions(int argc, char* argv[]);
