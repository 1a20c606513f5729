#include "FuzzInput.h"

#include "geometry/Arccos.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/marlune_fuzz_XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0 || symlink(MARLUNE_FUZZ_DATA_DIR, "data") != 0) {
        std::perror("cannot prepare the fuzzing folder");
        std::abort();
    }
    initArccos();
    return 0;
}

std::string writeFuzzInput(const uint8_t* data, size_t size, const char* name)
{
    std::FILE* file = std::fopen(name, "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror("cannot write the fuzz input");
        std::abort();
    }
    return name;
}
