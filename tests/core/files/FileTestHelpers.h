#pragma once

// For use inside a death-test statement: what the child prints on standard
// output reaches the pattern, and its standard error is dropped.
void keepOnlyStdout();
