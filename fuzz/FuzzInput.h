#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Support of the fuzz targets. In the fuzzing build every fatal condition
// throws RefusedInput instead of ending the process, so that one process can
// try millions of inputs; a refused input is an expected outcome, a crash or
// a sanitizer report is a finding. Every target runs in a fresh folder that
// holds a link named "data" to the tables of the tests, as the programs
// expect them (LLVMFuzzerInitialize of FuzzInput.cpp).
struct RefusedInput {};

// Writes the input into a file of the work folder (replacing the last one)
// and returns its name.
std::string writeFuzzInput(const uint8_t* data, size_t size, const char* name = "input");

// Runs read, an input reader that may refuse its input.
template <typename Read>
void readRefusable(Read read)
{
    try {
        read();
    } catch (const RefusedInput&) {
    }
}

// The body of a target whose reader takes a file: read(path) with the input
// in the file at path.
template <typename Read>
int fuzzFileReader(const uint8_t* data, size_t size, Read read)
{
    const std::string path = writeFuzzInput(data, size);
    readRefusable([&] { read(path.c_str()); });
    return 0;
}
