/*
 * Checks the conformer library, which reads lines of points, usually led by the angles eta and
 * theta, and sorts them into a grid of angle bins. The tests write a library file, build the
 * library with the wanted bin counts and then compare bins, contents and random draws. Random
 * draws go through one generator state held by the library, which must follow the drand48 sequence
 * of the C library. Parameter and file errors end the process and are checked in child processes.
 */
#include "support/WorkDirTest.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <gmock/gmock-matchers.h>

#include <cstdlib>
#include <string>

namespace {

// The two conformers of two points each: (eta 1.0, theta 2.0) and (6.2, 0.1).
const char* const TWO_CONFORMERS = "2\n1.0 2.0 0 0 0 1 1 1\n6.2 0.1 0 0 0 2 2 2\n";

// n conformers of one point with eta and theta 0.1, the point (i, 0, 0).
std::string oneBinLibrary(int n)
{
    // The x coordinate carries the position in the file, so a drawn conformer can be identified by
    // indexOf. With all angles equal, one bin holds the entire library, and drawing from that bin
    // or from the whole offers the same n choices.
    std::string text = std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i)
        text += "0.1 0.1 " + std::to_string(i) + " 0 0\n";
    return text;
}

// Needs a conformer with at least one point; callers check for null first where a draw could fail.
int indexOf(const RNAConformer* conformer) { return static_cast<int>((*conformer->getPointsPtr())[0].x); }

class RNAConformers_ReadAndStoreTest : public WorkDirTest {};

TEST_F(RNAConformers_ReadAndStoreTest, SortsConformersIntoEtaThetaBins)
{
    write("two", TWO_CONFORMERS);
    ::testing::internal::CaptureStderr();
    RNAConformers_ReadAndStore library("two", 5, 5);
    // Columns of the printed counts are eta bins and rows are theta bins. The conformer (1.0, 2.0)
    // has eta bin 0 and theta bin 1 and appears in the second row, first column; (6.2, 0.1) has
    // bins 4 and 0 and appears at the end of the first row.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "reading conformers file: two\n"
                                                        "n_lines: 2\n"
                                                        "    0     0     0     0     1 \n"
                                                        "    1     0     0     0     0 \n"
                                                        "    0     0     0     0     0 \n"
                                                        "    0     0     0     0     0 \n"
                                                        "    0     0     0     0     0 \n"
                                                        "DONE\n");
    // This list keeps the order of the file, which the checks by index rely on.
    const std::vector<RNAConformer*> all = library.getConformersVector();
    ASSERT_EQ(all.size(), 2u);
    const RNAConformer& first = *all[0];
    EXPECT_EQ(first.get_bbAngleEta(), 1.0);
    EXPECT_EQ(first.get_bbAngleTheta(), 2.0);
    ASSERT_EQ(first.getPointsPtr()->size(), 2u);
    EXPECT_EQ((*first.getPointsPtr())[1].z, 1.0);
    // 2.0 / (2 pi / 5) = 1.59 and 6.2 / (2 pi / 5) = 4.93.
    EXPECT_EQ(library.calc_i_bbAngleTheta(2.0), 1);
    EXPECT_EQ(library.calc_i_bbAngleEta(6.2), 4);
    EXPECT_EQ(library.getConformersVector(1.0, 2.0), std::vector<RNAConformer*>{all[0]});
    EXPECT_EQ(library.getBin(6.2, 0.1), std::vector<RNAConformer*>{all[1]});
    EXPECT_TRUE(library.getBin(1.0, 0.1).empty());
    EXPECT_EQ(&library.getBin(0.5, 2.2), &library.getBin(1.0, 2.0));  // the library's own list, not a copy
}

TEST_F(RNAConformers_ReadAndStoreTest, AnglesOutsideTheCircleFallIntoTheEdgeBins)
{
    // Different counts for the two angles show that each function uses its own: the widths are
    // about 1.257 for eta and 1.571 for theta, so 1.26 is already in eta bin 1 but still in theta
    // bin 0.
    RNAConformers_ReadAndStore library(write("two", TWO_CONFORMERS).c_str(), 5, 4);
    const struct {
        // Angles are limited and not wrapped around. Wrapping would put -0.3 near 5.98, in the
        // last bin, and 7.0 near 0.72, in the first.
        double angle;
        int eta, theta;
    } cases[] = {{-0.3, 0, 0}, {0.0, 0, 0}, {1.26, 1, 0}, {1.58, 1, 1}, {6.28, 4, 3}, {7.0, 4, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(library.calc_i_bbAngleEta(c.angle), c.eta) << c.angle;
        EXPECT_EQ(library.calc_i_bbAngleTheta(c.angle), c.theta) << c.angle;
    }
}

TEST_F(RNAConformers_ReadAndStoreTest, FilesWithoutAnglesUseOneBinAndTheDefaultAngles)
{
    // The last data line, blanks without a line end, has no item at all.
    write("old", "2\n0 0 0 1 1 1 2 2 2\n   ");
    ::testing::internal::CaptureStderr();
    // Nine items on the first data line are three whole points with nothing left over for the
    // angles, which marks the older format. The requested 10 by 10 bins are then replaced by one.
    RNAConformers_ReadAndStore library("old", 10, 10);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("first data line of file old suggests old Marlune conformers format, that is "
                                     "without eta theta, all data will be loaded in one eta-theta bin\n"
                                     "variables numberOfEtaBins and numberOfThetaBins are set to 1\n"));
    EXPECT_EQ(library.get_numberOfEtaBins(), 1);
    EXPECT_EQ(library.get_numberOfThetaBins(), 1);
    const std::vector<RNAConformer*> all = library.getConformersVector();
    // The blank line counts towards the announced 2 but produces no conformer.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->getPointsPtr()->size(), 3u);
    EXPECT_EQ(all[0]->get_bbAngleEta(), 2.9);
    EXPECT_EQ(all[0]->get_bbAngleTheta(), 3.7);
    // With a single bin, any pair of angles leads to the same list.
    EXPECT_EQ(library.getBin(6.0, 0.0).size(), 1u);
}

TEST_F(RNAConformers_ReadAndStoreTest, DrawsLikeDrand48AfterSrand48)
{
    RNAConformers_ReadAndStore library(write("ten", oneBinLibrary(10)).c_str(), 5, 5);
    // Bits of the seed above the 32 that srand48 uses are ignored alike.
    for (unsigned long seed : {0ul, 1ul, 12345ul, 4294967295ul, (1ul << 40) + 7ul}) {
        library.seed_myRand(seed);
        srand48(static_cast<long>(seed));
        // Both kinds of draw are mixed because they share the state: each has to take exactly one
        // step, or the comparison would drift from the next draw on.
        for (int draw = 0; draw < 200; ++draw) {
            const RNAConformer* conformer =
                draw % 2 ? library.getRandomConformer() : library.getRandomConformer(0.1, 0.1);
            ASSERT_NE(conformer, nullptr);
            // drand48 gives values from 0 up to but not including 1, so the product cut to an
            // integer is an index from 0 to 9.
            EXPECT_EQ(indexOf(conformer), static_cast<int>(drand48() * 10)) << "seed " << seed << " draw " << draw;
        }
    }
}

TEST_F(RNAConformers_ReadAndStoreTest, AnEmptyBinOrLibraryDrawsNothingAndKeepsTheState)
{
    RNAConformers_ReadAndStore library(write("ten", oneBinLibrary(10)).c_str(), 5, 5);
    library.seed_myRand(7);
    const uint64_t state = library.get_randState();
    // With a width of about 1.257 the angles 3.0 fall into bin [2][2], while all ten conformers
    // are in bin [0][0].
    EXPECT_EQ(library.getRandomConformer(3.0, 3.0), nullptr);
    EXPECT_EQ(library.get_randState(), state);
    srand48(7);
    // This has to be the first number of the sequence, which proves that the failed draw consumed
    // none.
    EXPECT_EQ(indexOf(library.getRandomConformer(0.0, 0.0)), static_cast<int>(drand48() * 10));

    // A negative count is accepted and gives a library without conformers.
    RNAConformers_ReadAndStore empty(write("none", "-4\n").c_str(), 5, 5);
    empty.seed_myRand(7);
    EXPECT_EQ(empty.getRandomConformer(), nullptr);
    EXPECT_TRUE(empty.getConformersVector().empty());
    EXPECT_EQ(empty.get_randState(), state);
}

TEST_F(RNAConformers_ReadAndStoreTest, FailuresEndTheProgramWithTheirMessages)
{
    const std::string inconsistent =
        "problem parsing file bad, data inconsistency, format of current data line 2 doesn't fit to first data line\n";
    const std::string format = "improper format of data in conformers file bad\n"
                               "proper line format is: valueEta valueTheta x1 y1 z1  ... xn yn zn\n"
                               "of old line format (wout Eta Theta): x1 y1 z1 ... xn yn zn\n";
    // 2 + 62 = 64 items, one above the limit. That number does not fit either line format, so the
    // expected message also shows that the limit is checked first.
    std::string sixtyFour = "1\n1 2";
    for (int i = 0; i < 62; ++i)
        sixtyFour += " 0";
    struct Case {
        std::string text;
        std::string message;
    };
    // A line fits if its items are a multiple of three, or two more than that: 7 items leave a
    // remainder of 1 and are refused. Every later line must have as many items as the first.
    const Case cases[] = {
        {"", "error reading file bad, in first line should be number of data lines to be read\n"},
        {"2 3\n", "error reading file bad, in first line should be (only) number of data lines to be read\n"},
        {"two\n", "error converting first line of file bad into integer, which should be number of data lines to be "
                  "read\n"},
        {"1\n1 2 3 4 5 6 7\n", format},
        {"1\n\n", format},
        {"1\n   ", format},  // a first data line without any item
        {"3\n1 2 0 0 0\n1 2 0 0 0\n",
         "error reading file bad, too little data lines, expected nr data lines: 3, actual: 2\n"},
        {"2\n1 2 0 0 0\n1 2 0 0 0 1 1 1\n", inconsistent},
        // The line end stays with the last item: an empty line holds one item,
        // and a blank before the line end makes one more.
        {"2\n1 2 0 0 0\n\n", inconsistent},
        {"2\n1 2 0 0 0\n1 2 0 0 0 \n", inconsistent},
        // Lines beyond the announced count used to be dropped unread;
        // numbers must be whole finite numbers.
        {"1\n1 2 0 0 0\n\n1 2 0 0 0\n", "file bad holds more data lines than the 1 of its first line (line 4)\n"},
        {"1\n1 2 0 nan 0\n", "error conversion string into double, string nan, in line 2, file bad\n"},
        {"1\n1 2 0 0.5.5 0\n", "error conversion string into double, string 0.5.5, in line 2, file bad\n"},
        {sixtyFour + "\n", "too many items in data line 1 of file bad: 64, at most 63 are supported\n"},
        {"1\n" + std::string(1024, '1') + "\n", "line 2 of file bad is longer than 1023 characters\n"},
    };
    for (const Case& c : cases) {
        write("bad", c.text);
        EXPECT_EXIT(RNAConformers_ReadAndStore("bad", 5, 5), ::testing::ExitedWithCode(1),
                    ::testing::EndsWith(c.message))
            << c.text;
    }
    const std::string signature = "in RNAConformers_ReadAndStore::RNAConformers_ReadAndStore(const char*, int ";
    // The bin counts are checked before the file is touched, since no reading line comes first.
    // The eta count is checked on its own, then theta.
    EXPECT_EXIT(RNAConformers_ReadAndStore("bad", 0, 5), ::testing::ExitedWithCode(1),
                ::testing::Eq("parameter nEtaBins <= 0 " + signature + "nEtaBins, int nThetaBins)\n"));
    EXPECT_EXIT(RNAConformers_ReadAndStore("bad", 5, -1), ::testing::ExitedWithCode(1),
                ::testing::Eq("parameter nThetaBins <= 0 " + signature + "nEtaBins, int nThetaBins)\n"));
    // Here the reading line is already printed when opening fails.
    EXPECT_EXIT(RNAConformers_ReadAndStore("absent", 5, 5), ::testing::ExitedWithCode(1),
                ::testing::Eq("reading conformers file: absent\nerror opening file absent in "
                              "RNAConformers_ReadAndStore::RNAConformers_ReadAndStore(const char*, int, int)\n"));
}

}  // namespace
