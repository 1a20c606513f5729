#pragma once

// Structure files whose name ends in ".cif" or ".mmcif" (any case) are read
// and written as mmCIF; every other name as PDB.
bool isMmcifFileName(const char* fileName);
