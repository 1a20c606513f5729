/*
 * Builds the ordered list of structure files that a run reads. Exclusions are loaded first, then
 * each ".pdb" name of the folder is looked up among them by exact match: a hit is kept as a bare
 * name, the rest become full paths. An input that cannot be opened goes to fatal.
 */
#include "TrainingSet.h"

#include "geometry/Fatal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>

namespace {

constexpr int LINE_SIZE = 512;

bool hasPdbSuffix(const std::string& name)
{
    // The size test keeps the subtraction from wrapping on short names and also rejects a file
    // called just ".pdb".
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".pdb") == 0;
}

std::vector<std::string> pdbFileNames(const std::string& folder)
{
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        fatal("cannot read the folder of structures %s\n", folder.c_str());
    std::vector<std::string> names;
    while (const dirent* entry = readdir(directory))
        if (hasPdbSuffix(entry->d_name))
            names.emplace_back(entry->d_name);
    closedir(directory);
    // readdir returns names in no defined order; sorting keeps the order of reading the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> readExclusionList(const std::string& listPath)
{
    FILE* file = std::fopen(listPath.c_str(), "r");
    if (!file)
        fatal("cannot open the list of excluded structures %s\n", listPath.c_str());
    std::vector<std::string> names;
    char line[LINE_SIZE];
    int lineNumber = 0;
    while (std::fgets(line, sizeof(line), file)) {
        ++lineNumber;
        // A full buffer without a newline means the rest of the line would be read as another
        // name. The feof test lets a last line without a newline pass.
        if (!std::strchr(line, '\n') && !std::feof(file))
            fatal("line %d of %s is longer than %d characters\n", lineNumber, listPath.c_str(), LINE_SIZE - 2);
        if (char* comment = std::strchr(line, '#'))
            *comment = '\0';
        char name[LINE_SIZE];
        if (std::sscanf(line, "%511s", name) == 1)
            names.emplace_back(name);
    }
    std::fclose(file);
    return names;
}

TrainingSet TrainingSet::fromFolder(const std::string& folder, const std::string& listPath)
{
    std::vector<std::string> exclusions;
    if (!listPath.empty())
        exclusions = readExclusionList(listPath);
    TrainingSet set;
    for (const std::string& name : pdbFileNames(folder)) {
        if (std::find(exclusions.begin(), exclusions.end(), name) != exclusions.end())
            set.excluded.push_back(name);
        else
            set.files.push_back(folder + "/" + name);
    }
    return set;
}
