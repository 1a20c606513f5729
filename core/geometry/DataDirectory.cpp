#include "geometry/DataDirectory.h"

#include "geometry/Fatal.h"

#include <dirent.h>

void requireDataDirectory()
{
    DIR* data = opendir("data");
    if (!data)
        fatal("directory 'data' is not detected\n"
              "please supply a copy of the 'data' directory in your working Marlune directory, "
              "or make a symbolic link (recommended) named 'data' pointing to the 'data' directory\n\n"
              "the 'data' directory contains: energy function terms, etc.\n\n");
    closedir(data);
}
