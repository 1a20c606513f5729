/*
 * Chooses between mmCIF and PDB by comparing the end of a file name, ignoring case; a name shorter
 * than the ending never matches.
 */
#include "files/MmcifFileName.h"

#include <cstring>
#include <strings.h>

namespace {

bool endsWith(const char* text, const char* ending)
{
    const size_t textLength = std::strlen(text);
    const size_t endingLength = std::strlen(ending);
    return textLength >= endingLength && strcasecmp(text + textLength - endingLength, ending) == 0;
}

}  // namespace

bool isMmcifFileName(const char* fileName) { return endsWith(fileName, ".cif") || endsWith(fileName, ".mmcif"); }
