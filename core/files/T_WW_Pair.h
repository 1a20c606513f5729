#pragma once

// One base pair of a bracket-notation file: positions within their chains and
// chain indices, all counted from 0.
struct T_WW_Pair {
    int openPos = 0;
    int closePos = 0;
    int openChain = 0;
    int closeChain = 0;
};
