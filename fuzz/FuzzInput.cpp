/*
 * Gives each fuzzing process a temporary folder of its own as working directory, where inputs are
 * written under fixed relative names and removed at exit.
 */
#include "FuzzInput.h"

#include "geometry/Arccos.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

char workFolder[] = "/tmp/marlune_fuzz_XXXXXX";

// The files a target makes in its folder, and the folder, go when it ends.
void removeWorkFolder()
{
    // Unlinking data removes only the link; rmdir needs the folder empty.
    for (const char* name : {"input", "structure.seq", "data"})
        unlink(name);
    rmdir(workFolder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!mkdtemp(workFolder) || chdir(workFolder) != 0 || symlink(MARLUNE_FUZZ_DATA_DIR, "data") != 0) {
        std::perror("cannot prepare the fuzzing folder");
        std::abort();
    }
    std::atexit(removeWorkFolder);
    initArccos();
    return 0;
}

std::string writeFuzzInput(const uint8_t* data, size_t size, const char* name)
{
    std::FILE* file = std::fopen(name, "wb");
    // A failed close also aborts, since buffered bytes may be lost only then.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror("cannot write the fuzz input");
        std::abort();
    }
    return name;
}
