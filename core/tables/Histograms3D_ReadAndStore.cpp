/*
 * Builds a set of 3-D tables from a list file that names one table per line, with an optional
 * scaling factor. Each table is loaded completely, and scaled if asked, before the next line is
 * read. The store owns the tables and hands out plain pointers to them.
 */
#include "tables/Histograms3D_ReadAndStore.h"

#include "files/InputFile.h"
#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"
#include "geometry/NumberText.h"
#include "geometry/TextHelpers.h"
#include "geometry/BoundedLineReader.h"

#include <string>
#include <cstdio>
#include <cstring>

namespace {

constexpr int MAX_LIST_ITEMS = 32;

}  // namespace

Histograms3D_ReadAndStore::Histograms3D_ReadAndStore(const char* listPath)
{
    const std::string resolvedPath = dataPath(listPath);
    const InputFile file(resolvedPath.c_str());
    if (!file.isOpen())
        fatal("error opening file: %s in Histograms3D_ReadAndStore::Histograms3D_ReadAndStore(const char*)\n",
              listPath);
    BoundedLineReader reader(file.stream(), listPath, 199);
    while (char* line = reader.next()) {
        const size_t length = std::strlen(line);
        // Lines are split at spaces only, so a line break left in place would stick to the last
        // word, the path or the factor. The last line of a file may have none.
        if (length > 0 && line[length - 1] == '\n')
            line[length - 1] = '\0';
        char* items[MAX_LIST_ITEMS];
        const int count = split_string(line, " ", items, MAX_LIST_ITEMS);
        if (count == 0)
            continue;
        if (count > 2)
            fatal("line %d of file %s holds %d words, a table name and its scaling factor at most are expected\n",
                  reader.lineNumber(), listPath, count);
        // Each table has its own allocation, so its address stays the same when the vector grows.
        histograms.push_back(std::make_unique<Histogram3D>());
        Histogram3D& table = *histograms.back();
        // Loading comes before scaling, which multiplies the energies already stored.
        table.initialize(items[0]);
        if (count > 1) {
            float factor = 0.0f;
            if (!readNumber(items[1], factor))
                fatal("error conversion %s into float in Histograms3D_ReadAndStore::Histograms3D_ReadAndStore(const "
                      "char*), line %d of file %s\n",
                      items[1], reader.lineNumber(), listPath);
            table.scale(factor);
        }
        ++numberOfHistograms;
    }
    file.checkReadToEnd();
}

Histogram3D* Histograms3D_ReadAndStore::getHistogramPtrByName(const char* name) const
{
    // The match is exact and against the file name without directories. The pointer returned is
    // valid only as long as the store lives.
    for (const std::unique_ptr<Histogram3D>& table : histograms)
        if (table->getName() == name)
            return table.get();
    return nullptr;
}
