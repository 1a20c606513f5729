/*
 * Answers a version request first, then parses the options and writes the page.
 */
#include "PageWriter.h"
#include "RunPage.h"
#include "ViewAssets.h"
#include "ViewOptions.h"

#include "geometry/Version.h"

int main(int argc, char* argv[])
{
    answerVersionRequest(argc, argv, "Marlune_view");
    makeRunPage(parseViewOptions(argc, argv), viewAssets());
    return 0;
}
