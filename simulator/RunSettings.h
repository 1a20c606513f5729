#pragma once

// The length, temperature schedule and write interval of one run. The run
// sets these defaults; the configuration file may change them.
struct RunSettings {
    long numberOfIterations = 0;
    double initTemp = 0.95;
    double finalTemp = 0.5;
    int traWriteInEveryNIterations = 10;

    // The temperature of level 0 ... levels - 1 of a replica-exchange run: a
    // linear ladder from finalTemp (the coldest) to initTemp.
    double ladderTemperature(int level, int levels) const
    {
        return level * (initTemp - finalTemp) / (levels - 1) + finalTemp;
    }
};
