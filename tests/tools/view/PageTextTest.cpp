/*
 * Checks the text that goes into the HTML page: base64 of binary data, JSON strings and numbers,
 * and the filling of the template's markers. Assets that contain a closing script tag or lack a
 * marker must end the program with status 1.
 */
#include "Base64.h"
#include "JsonText.h"
#include "PageWriter.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(PageTextTest, Base64FollowsTheStandardPadding)
{
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                 {std::string("\xff\xfe\x00", 3), "//4A"}};
    for (const auto& c : cases)
        EXPECT_EQ(base64(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.text) << c.text;
}

// Text from files (names, all-atom PDB files) can never end the page's script element.
TEST(PageTextTest, JsonTextEscapesWhatCouldBreakThePage)
{
    EXPECT_EQ(jsonString("a\"b\\</script>\n\t"), "\"a\\\"b\\\\\\u003c/script>\\n\\u0009\"");
    EXPECT_EQ(jsonNumber(std::nan(""), 3), "null");
    // JSON has no infinity or NaN, so such values become null and the array keeps its length.
    EXPECT_EQ(jsonNumbers({1.5, -INFINITY, 2.0}, 1), "[1.5,null,2.0]");
}

TEST(PageTextTest, MarkersAreReplacedInPlace)
{
    ScopedWorkDir dir;
    const PageAssets assets{"library();", "<title>@TITLE@</title>@VIEWER_LIBRARY@|@RUN_DATA@|@PAGE_SCRIPT@.", "page();"};
    writePage("page.html", "a < b", "{\"x\":1}", assets);
    EXPECT_EQ(readFile("page.html"), "<title>a &lt; b</title>library();|{\"x\":1}|page();.");
}

TEST(PageTextTest, AssetsThatWouldBreakThePageWriteNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedWorkDir dir;
    // The tag is in capitals because HTML ends a script element at either case.
    const PageAssets closing{"x = '</SCRIPT>';", "@TITLE@@VIEWER_LIBRARY@@RUN_DATA@@PAGE_SCRIPT@", ""};
    EXPECT_EXIT(writePage("page.html", "t", "{}", closing), ::testing::ExitedWithCode(1), "</script");
    const PageAssets noMarker{"", "@TITLE@@VIEWER_LIBRARY@@RUN_DATA@", ""};
    EXPECT_EXIT(writePage("page.html", "t", "{}", noMarker), ::testing::ExitedWithCode(1), "@PAGE_SCRIPT@");
    EXPECT_FALSE(fileExists("page.html"));
}

}  // namespace
