/*
 * Decides where the energy tables are read from and rewrites table paths to match.
 * requireDataDirectory prefers ./data and otherwise records the installed folder in
 * installedTablesFolder, which dataPath consults; before that call, dataPath returns paths
 * unchanged.
 */
#include "geometry/DataDirectory.h"

#include "geometry/Fatal.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace {

const char* const WORKING_TABLES = "./data/";

// Empty while ./data is used.
std::string installedTablesFolder;

bool isDirectory(const char* path)
{
    DIR* directory = opendir(path);
    if (!directory)
        return false;
    closedir(directory);
    return true;
}

// share/marlune/data relative to the folder of the running program.
std::string installedTables()
{
    char program[PATH_MAX];
    // readlink writes no terminating zero, so one byte is kept free for it.
    const ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
    if (length <= 0)
        return "";
    program[length] = '\0';
    // Cutting at the last slash leaves the program's folder: /opt/bin/prog becomes /opt/bin.
    char* lastSlash = std::strrchr(program, '/');
    if (!lastSlash)
        return "";
    *lastSlash = '\0';
    return std::string(program) + "/" + MARLUNE_DATA_FROM_PROGRAMS;
}

}  // namespace

void requireDataDirectory()
{
    if (isDirectory("data"))
        return;
    const std::string installed = installedTables();
    if (!installed.empty() && isDirectory(installed.c_str())) {
        installedTablesFolder = installed;
        std::fprintf(stderr, "no directory 'data' here: using the installed tables of %s\n", installed.c_str());
        return;
    }
    fatal("directory 'data' is not detected\n"
          "please supply a copy of the 'data' directory in your working Marlune directory, "
          "or make a symbolic link (recommended) named 'data' pointing to the 'data' directory\n\n"
          "the 'data' directory contains: energy function terms, etc.\n\n");
}

std::string dataPath(const char* path)
{
    const size_t prefixLength = std::strlen(WORKING_TABLES);
    if (installedTablesFolder.empty() || std::strncmp(path, WORKING_TABLES, prefixLength) != 0)
        return path;
    // "./data/arccos" loses its first 7 characters and becomes the installed folder followed by
    // "/arccos".
    return installedTablesFolder + "/" + (path + prefixLength);
}
