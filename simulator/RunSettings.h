#pragma once

// The length, temperature schedule and write interval of one run. The run
// sets these defaults; the configuration file may change them.
struct RunSettings {
    long numberOfIterations = 0;
    double initTemp = 0.95;
    double finalTemp = 0.5;
    int traWriteInEveryNIterations = 10;
};
