#pragma once

#include "geometry/Point3D.h"

#include <cstdint>
#include <vector>

// The confirmed positions of one atom per nucleotide, filed in cubic cells
// whose edge is the largest distance asked about, so that every point within
// that distance of a query lies in the query's cell or one of its 26
// neighbours. The cells are hashed into a table of about twice as many
// buckets as entries: memory stays linear in the number of entries however
// far the structure spreads. Each bucket holds a doubly linked list, so that
// an entry moves to another cell in constant time. A grid of few entries
// answers a query by scanning every position in entry order, which costs less
// than visiting the 27 cells.
class NeighbourGrid {
    struct Cell {
        int64_t x, y, z;
        bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
    };

public:
    // The filed entries of the 27 cells around one cell, kept by a caller
    // whose queries follow one another through space: the next query in the
    // same cell reads them instead of searching the cells. Valid while no
    // entry moves; forget() before the grid changes.
    class CellNeighbourhood {
    public:
        void forget() { filled = false; }
        // Room for n entries, so that queries allocate nothing.
        void reserve(std::size_t n) { entries.reserve(n); }

    private:
        friend class NeighbourGrid;
        Cell centre{0, 0, 0};
        bool filled = false;
        std::vector<int> entries;
    };

    // Files entry k at positions[k] for every k with filed[k] set; the cell
    // edge is reach.
    void build(const std::vector<Point3D>& positions, const std::vector<bool>& filed, double reach);
    bool built() const { return !bucketHeads.empty(); }
    // Moves a filed entry to its new position.
    void move(int k, const Point3D& position);
    // The same, keeping the neighbourhood valid: it is forgotten when the
    // entry moves into or out of its cells.
    void move(int k, const Point3D& position, CellNeighbourhood& near);

    // Appends to out every filed entry whose position lies closer than
    // sqrt(reachSqr) (reachSqr at most the square of the cell edge) to p, in
    // increasing order (a scan finds them in that order, a cell search sorts them).
    void collectNear(const Point3D& p, double reachSqr, std::vector<int>& out) const;
    // The same, through the entries that the neighbourhood keeps of p's cell.
    void collectNear(const Point3D& p, double reachSqr, std::vector<int>& out, CellNeighbourhood& near) const;

private:
    struct Entry {
        Point3D position;
        Cell cell;
        int next;      // in the bucket's list, -1 for none
        int previous;  // likewise
    };
    // The hash of a cell is the exclusive or of one product per coordinate,
    // so that the 27 cells of a query share their nine products.
    static uint64_t hashX(int64_t x) { return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull; }
    static uint64_t hashY(int64_t y) { return static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full; }
    static uint64_t hashZ(int64_t z) { return static_cast<uint64_t>(z) * 0x165667B19E3779F9ull; }
    std::size_t bucketOfHash(uint64_t h) const { return static_cast<std::size_t>(h ^ (h >> 29)) & bucketMask; }
    std::size_t bucketOf(const Cell& c) const { return bucketOfHash(hashX(c.x) ^ hashY(c.y) ^ hashZ(c.z)); }
    Cell cellOf(const Point3D& p) const;
    // Whether cell lies among the 27 cells around centre.
    static bool isAround(const Cell& cell, const Cell& centre);
    // Appends every filed entry of the 27 cells around centre to out.
    void appendNeighbourhood(const Cell& centre, std::vector<int>& out) const;
    // Appends the entries of candidates closer than sqrt(reachSqr) to p to out.
    void appendWithin(const Point3D& p, double reachSqr, const std::vector<int>& candidates,
                      std::vector<int>& out) const;
    // Whether queries scan every position instead of the cells.
    bool scansAll() const { return scanPositions.size() <= SCAN_ALL_MAX_ENTRIES; }
    // Appends every filed entry closer than sqrt(reachSqr) to p to out, in increasing order.
    void appendScanned(const Point3D& p, double reachSqr, std::vector<int>& out) const;
    void link(int k);
    void unlink(int k);

    double cellEdge = 0.0;
    std::size_t bucketMask = 0;
    std::vector<int> bucketHeads;  // first entry of each bucket, -1 for none
    std::vector<Entry> entries;
    // Up to this many entries a scan of their positions beats the cell search:
    // chains of 100 and 127 nucleotides gain with every move mix, while at 200
    // the pivots, which query the grid for each nucleotide they turn, lose.
    static constexpr std::size_t SCAN_ALL_MAX_ENTRIES = 128;
    // The position of every entry, an unfiled one at infinity, packed for the scan.
    std::vector<Point3D> scanPositions;
};
