#pragma once

#include "RunSettings.h"

#include "structure/InputParam.h"

// Reads the configuration file: a stream of whitespace-separated words in
// which a key is followed by its value. The run fields take the last value
// given; the energy and move overrides of param take the first one accepted
// (a weight of exactly 1.0 and a negative move fraction are ignored). Every
// other word is skipped. An unreadable file or value ends the program.
void readConfigFile(const char* fileName, RunSettings& run, InputParam* param);
