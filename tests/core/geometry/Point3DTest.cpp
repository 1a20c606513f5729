#include "geometry/Arccos.h"
#include "geometry/Point3D.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Point3DTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ScopedWorkDir dir;
        initRemoteFunctions();
    }
};

TEST_F(Point3DTest, ChangeDistanceKeepsAnchorOrMidpoint)
{
    Point3D p(3, 0, 0);
    const Point3D anchor(1, 0, 0);
    p.change_distance_asymmetric(anchor, 4.0);
    EXPECT_DOUBLE_EQ(p.x, 5.0);

    Point3D a(0, 0, 0), b(2, 0, 0);
    a.change_distance_symmetric(b, 6.0);
    EXPECT_DOUBLE_EQ(a.x, -2.0);
    EXPECT_DOUBLE_EQ(b.x, 4.0);
}

}  // namespace
