#pragma once

#include "support/TestSupport.h"

#include <string>

// A fixed message as a death-test pattern: every regular-expression character escaped.
std::string literal(const std::string& text);

// For use inside a death-test statement, in the child that ends there: its
// working directory is removed when it exits, so no temporary files are left.
void removeWorkDirAtExit(const ScopedWorkDir& dir);

// For use inside a death-test statement: what the child prints on standard
// output reaches the pattern, and its standard error is dropped.
void keepOnlyStdout();
