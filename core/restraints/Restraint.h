#pragma once

// One scored relation between two parts of the structure. The score of the
// current coordinates (After) and of the confirmed ones (Before) let the
// structure update its restraint energy over a move.
class Restraint {
public:
    double minDist = 0.0;  // lower end of the unrestricted range, A
    double maxDist = 0.0;  // upper end of the unrestricted range, A
    double weight = 0.0;
    int restrsMode = 0;    // 1 = slope, 2 = well, anything else scores 0
    int nuclIndex_1 = 0;   // nucleotide that stores this restraint
    int nuclIndex_2 = 0;   // partner nucleotide

    virtual void showRestrDist() = 0;
    virtual double calcEnergyAfter() = 0;
    virtual double calcEnergyBefore() = 0;
    virtual ~Restraint() = default;

    // 0 inside [minDist, maxDist], the distance beyond the nearer end outside.
    double slope(double d) const;
    // -1 inside [minDist, maxDist], 0 outside.
    double well(double d) const;
    // The weighted score of distance d in this restraint's mode.
    double calcFinal(double d) const;

protected:
    Restraint() = default;
    Restraint(double minDist, double maxDist, double weight, int restrsMode, int nuclIndex_1, int nuclIndex_2);
};
