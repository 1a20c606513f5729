#include "PageWriter.h"
#include "RunPage.h"
#include "ViewAssets.h"
#include "ViewOptions.h"

int main(int argc, char* argv[])
{
    makeRunPage(parseViewOptions(argc, argv), viewAssets());
    return 0;
}
