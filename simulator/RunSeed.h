#pragma once

#include "structure/InputParam.h"

// The seed of a run: the -R value, or the wall-clock seconds plus the
// milliseconds of the current second when -R is absent (0).
long long runSeedOf(const InputParam& param);

// The seed of replica r (0-based) of a replica-exchange run with the given
// run seed. Replica 1 takes the run seed itself; every other replica a seed of
// its own, so that no two replicas draw the same random numbers. A generator
// uses the low 32 bits of its seed; these differ between any two replicas.
long long replicaSeed(long long runSeed, int replicaIndex);
