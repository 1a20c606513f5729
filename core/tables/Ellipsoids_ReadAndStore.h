#pragma once

#include "tables/EllipsoidGauss3D.h"

#include <memory>
#include <vector>

// The base-pairing ellipsoids of one file, with same-name groups linked.
class Ellipsoids_ReadAndStore {
public:
    explicit Ellipsoids_ReadAndStore(const char* file_name);

    // Head of the group of that name (its first ellipsoid in file order), or nullptr.
    EllipsoidGauss3D* getEllipsoidPtrByName(const char* name) const;
    int get_count() const { return count; }
    EllipsoidGauss3D* get_ellipsoid(int i) const { return ellipsoids[i].get(); }

private:
    // Chains the ellipsoids of each name in file order, with identBit 1, 2, 4, ...
    void linkGroups();

    std::vector<std::unique_ptr<EllipsoidGauss3D>> ellipsoids;
    int count = 0;
};
