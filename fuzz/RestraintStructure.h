#pragma once

#include "restraints/RNAStructureWithRestraints.h"

// A structure of two chains built once from a sequence with the test tables,
// for the restraint readers to attach restraints and dyes to; forget()
// removes them again after each input.
RNAStructureWithRestraints& restraintStructure();
void forgetRestraints(RNAStructureWithRestraints& structure);
