// The fuzzing build's form of the fatal conditions: the message is dropped
// and the refusal thrown to the fuzz target.
#include "geometry/Fatal.h"

#include "FuzzInput.h"

void fatal(const char*, ...) { throw RefusedInput(); }

void fatalOnStdout(const char*, ...) { throw RefusedInput(); }
