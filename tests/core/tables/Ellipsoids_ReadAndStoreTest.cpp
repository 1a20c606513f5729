/*
 * Checks how ellipsoid lobes are read from a file, linked and evaluated. Lobes with the same name
 * form a chain in file order, and each gets its own bit; a query on the first lobe walks the chain
 * and returns either the combined bits or the summed values. The other tests cover the reader's
 * limits: which lines it skips with or without a warning, and which input ends the program.
 * Expected messages are compared in full, so their wording and line numbers are part of what is
 * fixed here.
 */
#include "support/WorkDirTest.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gmock/gmock-matchers.h>

#include <cmath>
#include <string>

namespace {

// One ellipsoid line: unit quadratic form around (cx, 0, 0), inner cut-off 1.
std::string lobe(const std::string& name, double cx, double amplitude = 1.0)
{
    // The 16 items are the name, the amplitude, three centre coordinates, nine numbers of the
    // form, then the outer cut-off 4 and the inner cut-off 1. Amplitude and cx pass through
    // std::to_string, which keeps six decimals.
    return name + " " + std::to_string(amplitude) + " " + std::to_string(cx) + " 0 0 1 0 0 0 1 0 0 0 1 4 1\n";
}

class Ellipsoids_ReadAndStoreTest : public WorkDirTest {};

TEST_F(Ellipsoids_ReadAndStoreTest, LinksLobesOfOneNameInFileOrder)
{
    // The N_GC_N lobe stands between the two N_AU_N lobes, so linking has to go by name and not by
    // neighbouring lines.
    const Ellipsoids_ReadAndStore set(
        write("three.data", lobe("N_AU_N", 0) + lobe("N_GC_N", 5) + lobe("N_AU_N", 10)).c_str());
    ASSERT_EQ(set.get_count(), 3);
    EllipsoidGauss3D* first = set.get_ellipsoid(0);
    EllipsoidGauss3D* gc = set.get_ellipsoid(1);
    EllipsoidGauss3D* third = set.get_ellipsoid(2);
    // get_identBit returns a mask, not a position, and counting starts anew for each name: the
    // lone N_GC_N lobe has 1 again.
    EXPECT_EQ(first->get_identBit(), 1);
    EXPECT_EQ(first->get_next(), third);
    EXPECT_EQ(third->get_identBit(), 2);
    EXPECT_EQ(third->get_next(), nullptr);
    EXPECT_EQ(gc->get_identBit(), 1);
    EXPECT_EQ(gc->get_next(), nullptr);
    // Looking up a name gives the head of its chain, from which the later lobes are reached; an
    // unknown name gives null.
    EXPECT_EQ(set.getEllipsoidPtrByName("N_AU_N"), first);
    EXPECT_EQ(set.getEllipsoidPtrByName("N_GC_N"), gc);
    EXPECT_EQ(set.getEllipsoidPtrByName("N_UA_N"), nullptr);
    EXPECT_STREQ(third->getName(), "N_AU_N");
    EXPECT_DOUBLE_EQ(third->get_Center().x, 10.0);
    EXPECT_DOUBLE_EQ(third->get_outherCutOff(), 4.0);
}

TEST_F(Ellipsoids_ReadAndStoreTest, AGroupAnswersWithABitMaskAndSumsItsLobes)
{
    // Lobes at x = 0, 10 and 1.5 (identBits 1, 2, 4), unit form, inner cut-off 1.
    const Ellipsoids_ReadAndStore set(
        write("group.data", lobe("W_CG_W", 0, 2.0) + lobe("W_CG_W", 10) + lobe("W_CG_W", 1.5, 0.5)).c_str());
    const EllipsoidGauss3D* group = set.getEllipsoidPtrByName("W_CG_W");
    EXPECT_EQ(group->isInInnerCutOff(10.2, 0, 0), 2);  // only the second lobe: no contact bit
    // The lobe at 1.5 is 1.2 away from x = 0.3 and stays out; at x = 0.8 it is 0.7 away and adds
    // its bit 4 to the first lobe's 1.
    EXPECT_EQ(group->isInInnerCutOff(0.3, 0, 0), 1);
    EXPECT_EQ(group->isInInnerCutOff(0.8, 0, 0), 1 | 4);
    EXPECT_EQ(group->isInInnerCutOff(0, 1, 0), 0);  // q exactly the inner cut-off squared: outside
    EXPECT_EQ(group->isInInnerCutOff(Point3D(0, 0.99, 0)), 1);
    EXPECT_EQ(set.get_ellipsoid(1)->isInInnerCutOff(0.3, 0, 0), 0);  // a later lobe sees only its own tail

    // At x = 3: q = 9, 49 and 2.25; the outer cut-off 4 drops the lobe at 10.
    const double all = 2.0 * std::exp(-4.5) + std::exp(-24.5) + 0.5 * std::exp(-1.125);
    // A lobe contributes its amplitude times exp(-q / 2), with no further factor: amplitude 2 and
    // q = 9 give 2 * exp(-4.5).
    EXPECT_DOUBLE_EQ(group->getValue(3, 0, 0), all);
    EXPECT_DOUBLE_EQ(group->getValue_usingCutOff(3, 0, 0), all - std::exp(-24.5));
    // The lobe centred here gives its amplitude 1 exactly, while the others are 10 and 8.5 away,
    // beyond the outer cut-off.
    EXPECT_EQ(group->getValue_usingCutOff(Point3D(10, 0, 0)), 1.0);
}

TEST_F(Ellipsoids_ReadAndStoreTest, SkipsLinesOfAnotherItemCountWithAWarningAndBlankLinesSilently)
{
    const std::string fifteen = "N_AU_N 1 0 0 0 1 0 0 0 1 0 0 0 1 4\n";
    const std::string seventeen = "N_AU_N 1 0 0 0 1 0 0 0 1 0 0 0 1 4 1 1\n";
    write("strange.data", fifteen + "\n    \n" + seventeen + lobe("N_GU_N", 2));
    ::testing::internal::CaptureStderr();
    const Ellipsoids_ReadAndStore set("strange.data");
    const std::string warning = " in file strange.data looks strange, should be 16 items separated by spaces, at the "
                                "beginnig name, and then 15 floats in one (each) line\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: line 1" + warning + "warning: line 4" + warning);
    ASSERT_EQ(set.get_count(), 1);
    EXPECT_STREQ(set.get_ellipsoid(0)->getName(), "N_GU_N");
}

// A number it cannot read would be used as 0: it ends the program.
TEST_F(Ellipsoids_ReadAndStoreTest, AnUnreadableNumberEndsTheProgram)
{
    // The word stands in the place of the centre's x. A number with trailing characters is refused
    // as a whole, and so are nan and infinity, although they are valid spellings of a double.
    for (const char* word : {"zero", "1.5x", "nan", "-inf"}) {
        write("number.data", std::string("N_AU_N 1 ") + word + " 0 0 1 0 0 0 1 0 0 0 1 4 1\n");
        EXPECT_EXIT(Ellipsoids_ReadAndStore("number.data"), ::testing::ExitedWithCode(1),
                    ::testing::Eq(std::string("error conversion string into double, string ") + word +
                                  ", in line 1, file number.data\n"));
    }
}

TEST_F(Ellipsoids_ReadAndStoreTest, FailuresEndTheProgramWithTheirMessages)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string nameMessage = ", should be in form i.e. W_CG_W, 5_AA_3, 3_UA_5 ...\n";
    std::string many;
    // One lobe more than a 32-bit mask has bits for.
    for (int i = 0; i < 33; ++i)
        many += lobe("N_AU_N", i);
    const Case cases[] = {
        {lobe("N_AU_", 0), "incorrect format of ellipsoid name: N_AU_ in line 1 file bad.data" + nameMessage},
        {"\n" + lobe("N_AU_NN", 0),
         "incorrect format of ellipsoid name: N_AU_NN in line 2 file bad.data" + nameMessage},
        {lobe("W-CG_W", 0), "incorrect format of ellipsoid name: W-CG_W in line 1 file bad.data" + nameMessage},
        {many, "too many ellipsoids to be linked in Ellipsoids_ReadAndStore::Ellipsoids_ReadAndStore(const char*)\n"
               "current version allows for MAX 32 ellipsoids (detected by same names)\n"},
        {std::string(1024, ' ') + "\n", "line 1 of file bad.data is longer than 1023 characters\n"},
    };
    for (const Case& c : cases) {
        write("bad.data", c.text);
        EXPECT_EXIT(Ellipsoids_ReadAndStore("bad.data"), ::testing::ExitedWithCode(1), ::testing::Eq(c.message));
    }
    EXPECT_EXIT(Ellipsoids_ReadAndStore("absent.data"), ::testing::ExitedWithCode(1),
                ::testing::Eq("error opening file absent.data\n"));
}

TEST_F(Ellipsoids_ReadAndStoreTest, IdentBitsRunFromOneToThirtyTwo)
{
    EllipsoidGauss3D lobe("N_AU_N", 1, Point3D(), Point3D(1, 0, 0), Point3D(0, 1, 0), Point3D(0, 0, 1), 4, 1);
    // Bit 32 is the top bit of the mask, so the value is compared as unsigned.
    lobe.set_identBit(32);
    EXPECT_EQ(static_cast<unsigned>(lobe.get_identBit()), 0x80000000u);
    // set_next tells whether a successor is now set: 1 for a pointer, 0 for null, which unlinks
    // the lobe again.
    EXPECT_EQ(lobe.set_next(&lobe), 1);
    EXPECT_EQ(lobe.set_next(nullptr), 0);
    EXPECT_EQ(lobe.get_next(), nullptr);
    const std::string message = "incorrect use of function void EllipsoidGauss3D::set_identBit(int), argument "
                                "BitToSet can vary from 1 to 32 (but is: %d), it indicates bit to be set\n";
    // The values just outside both ends of the range 1 to 32; the message doubles as the format
    // that receives the bit.
    for (int bit : {0, 33}) {
        char expected[256];
        std::snprintf(expected, sizeof(expected), message.c_str(), bit);
        EXPECT_EXIT(lobe.set_identBit(bit), ::testing::ExitedWithCode(1), ::testing::Eq(std::string(expected)));
    }
}

}  // namespace
