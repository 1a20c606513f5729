#pragma once

// One scored relation between two parts of the structure. The score of the
// current coordinates (After) and of the confirmed ones (Before) let the
// structure update its restraint energy over a move.
class Restraint {
public:
    static constexpr int SLOPE_MODE = 1;  // linear penalty outside the range
    static constexpr int WELL_MODE = 2;   // constant reward inside the range
    static constexpr int FUNNEL_MODE = 3; // reward inside the range, fading to 0 over FUNNEL_WIDTH outside
    static constexpr double FUNNEL_WIDTH = 3.0;  // A

    double minDist = 0.0;  // lower end of the unrestricted range, A
    double maxDist = 0.0;  // upper end of the unrestricted range, A
    double weight = 0.0;
    int restrsMode = 0;    // 1 = slope, 2 = well, 3 = funnel, anything else scores 0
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
    // -1 inside [minDist, maxDist], rising linearly to 0 at FUNNEL_WIDTH
    // beyond the nearer end.
    double funnel(double d) const;
    // The weighted score of distance d in this restraint's mode.
    double calcFinal(double d) const;

protected:
    Restraint() = default;
    Restraint(double minDist, double maxDist, double weight, int restrsMode, int nuclIndex_1, int nuclIndex_2);

    // The report of a distance restraint: its mode, the two ends as the
    // restraint names them (one line each), the wanted range and the distance
    // and score of the current coordinates.
    void showDistanceReport(const char* firstEnd, const char* secondEnd, double currentDistance);
};
