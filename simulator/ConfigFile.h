#pragma once

#include "RunSettings.h"

#include "structure/InputParam.h"

// Reads the configuration file: a stream of whitespace-separated words in
// which a key is followed by its value, a word that must be a number as a
// whole. The run fields take the last value given; the energy and move
// overrides of param take the first one accepted (a weight of exactly 1.0 and
// a negative move fraction are ignored). Every other word is skipped with a
// warning that names it and its line (numbers, the values of such words,
// silently). An unreadable file or value ends the program.
void readConfigFile(const char* fileName, RunSettings& run, InputParam* param);
