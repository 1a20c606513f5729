#pragma once

#include <string>

// The programs read their energy tables from the directory "data" of the
// working directory. Without it they use the tables installed with them
// (share/marlune/data beside the programs' bin folder); without either they
// explain what to supply and end.
void requireDataDirectory();

// A table path as the programs name it ("./data/arccos"), turned into the
// installed tables' path when those are in use; any other path is returned
// as it is.
std::string dataPath(const char* path);
