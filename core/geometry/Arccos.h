#pragma once

// Arc-cosine table of 501 entries: entry i holds acos(-1 + i/250), read once
// from "./data/arccos". Torsions use it instead of the library arc cosine.
constexpr int ARCCOS_TABLE_SIZE = 501;
extern double arccosValues[ARCCOS_TABLE_SIZE];

// Table lookup without interpolation; callers pass -1 < x <= 1.
inline double arccos(double x) { return arccosValues[static_cast<int>((x + 1.0) * 1000.0 * 0.25)]; }

void initArccos();
// Fills the table from the file at path: numbers separated by white space,
// each read strictly; a missing, short or malformed file ends the program.
void readArccosTable(const char* path);
// The one entry point that the programs call before any energy is computed.
void initRemoteFunctions();
