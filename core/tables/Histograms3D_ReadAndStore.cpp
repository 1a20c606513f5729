#include "tables/Histograms3D_ReadAndStore.h"

#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"
#include "geometry/BoundedLineReader.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int MAX_LIST_ITEMS = 32;

}  // namespace

Histograms3D_ReadAndStore::Histograms3D_ReadAndStore(const char* listPath)
{
    FILE* file = std::fopen(dataPath(listPath).c_str(), "r");
    if (!file)
        fatal("error opening file: %s in Histograms3D_ReadAndStore::Histograms3D_ReadAndStore(const char*)\n",
              listPath);
    BoundedLineReader reader(file, listPath, 199);
    while (char* line = reader.next()) {
        const size_t length = std::strlen(line);
        if (length > 0 && line[length - 1] == '\n')
            line[length - 1] = '\0';
        char* items[MAX_LIST_ITEMS];
        const int count = split_string(line, " ", items, MAX_LIST_ITEMS);
        if (count == 0)
            continue;
        histograms.push_back(std::make_unique<Histogram3D>());
        Histogram3D& table = *histograms.back();
        table.initialize(items[0]);
        if (count > 1) {
            float factor = 0.0f;
            if (std::sscanf(items[1], "%f", &factor) != 1)
                fatal("error conversion %s into float in Histograms3D_ReadAndStore::Histograms3D_ReadAndStore(const "
                      "char*)\n",
                      items[1]);
            table.scale(factor);
        }
        ++numberOfHistograms;
    }
    if (std::ferror(file))
        fatal("error reading file %s\n", listPath);
    std::fclose(file);
}

Histogram3D* Histograms3D_ReadAndStore::getHistogramPtrByName(const char* name) const
{
    for (const std::unique_ptr<Histogram3D>& table : histograms)
        if (table->getName() == name)
            return table.get();
    return nullptr;
}
