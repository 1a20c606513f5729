/*
 * Turns a move kind into its report label by direct table lookup.
 */
#include "structure/MoveTally.h"

const char* moveKindName(int kind)
{
    // The kind is the index, so the order must follow the MOVE_ values.
    static const char* const names[MoveTally::KINDS] = {"nitrogen",        "one-atom",        "two-atom",
                                                        "fragment",        "chain-end pivot", "inner rotation",
                                                        "pair pivot",      "crankshaft"};
    return kind >= 0 && kind < MoveTally::KINDS ? names[kind] : "unknown";
}
