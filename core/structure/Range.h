#pragma once

// What a move changed: local terms, confirm and revert use first..last, the
// pair terms pairFirst..pairLast. A refused move has first = last = kind = -1.
// A move that carries nucleotides rigidFirst..rigidLast (all their atoms and
// the P atom after them) as one rigid body leaves the pair terms among them
// and their bond, angle and torsion terms as they were, so those are not
// rescored; the stretch is empty unless a move sets it.
//
// A move whose proposal is not symmetric sets logProposalRatio to
// ln(q(new -> old) / q(old -> new)), which the Metropolis-Hastings decision
// adds to the energy term; symmetric moves leave it 0.
struct Range {
    int first = 0;
    int last = 0;
    int kind = 0;
    int pairFirst = 0;
    int pairLast = 0;
    int rigidFirst = 0;
    int rigidLast = -1;
    double logProposalRatio = 0.0;

    bool refused() const { return first < 0; }
    bool movedRigidly(int i) const { return i >= rigidFirst && i <= rigidLast; }

    // What a refused move returns: nothing changed, nothing to score.
    static Range refusal()
    {
        Range range;
        range.first = range.last = range.kind = -1;
        return range;
    }
};

// Move kinds as the chooser returns them.
enum MoveKind {
    MOVE_NITROGEN = 0,
    MOVE_ONE_ATOM = 1,
    MOVE_TWO_ATOMS = 2,
    MOVE_FRAGMENT = 3,
    MOVE_ROTATE_END = 4,
    MOVE_ROTATE_INSIDE = 5,
    MOVE_PAIR_PIVOT = 6,
    MOVE_CRANKSHAFT = 7
};
