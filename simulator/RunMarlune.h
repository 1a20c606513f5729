#pragma once

// Reads the command line and runs one simulation: replica exchange for two or
// more replicas, simulated annealing otherwise.
void runMarlune(int argc, char* argv[]);
