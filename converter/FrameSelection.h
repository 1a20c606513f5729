#pragma once

// The converter's command-line helpers: file-name extensions and the list of
// frames to convert.

#include <string>
#include <vector>

// An argument is read from its first ARGUMENT_KEPT_LENGTH characters.
constexpr int ARGUMENT_KEPT_LENGTH = 1022;

// The number of ':' characters in text.
int count_semicolons(const char* text);
// The text after the last '.' of the file's own name (directories are not
// searched), or the empty text when it has none.
std::string extract_exten(const char* file_name);
// file_name without the '.' that starts its extension and what follows it;
// a name without an extension is returned whole.
std::string cutout_exten(const char* file_name);

// Marks in v_frames_to_convert (one entry per frame read, 1 = convert) the
// frames that the arguments from the third on select: N, N:M, :M, N: or :,
// frames counted from 1, numbers read whole. Returns 1 when one of them is AA
// (all-atom output); any other argument ends the program.
int parse_params_to_frames_to_convert(std::vector<int>& v_frames_to_convert, char** argv, int argc);
// True when one of the arguments from the third on is CIF (mmCIF output);
// it prints "mmCIF output is set".
bool asksForMmcif(char** argv, int argc);
