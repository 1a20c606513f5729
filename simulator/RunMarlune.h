#pragma once

#include "ProcessGroup.h"

// Parses the command line and runs one simulation: replica exchange for two
// or more replicas (shared among the processes of the group), otherwise
// simulated annealing.
void runMarlune(int argc, char* argv[], const ProcessGroup& processes);
