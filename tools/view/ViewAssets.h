#pragma once

#include "PageWriter.h"

// The page template, the page's script and the molecular viewer library,
// built into the program (ViewAssets.cpp.in) so that it writes pages wherever it runs.
PageAssets viewAssets();
