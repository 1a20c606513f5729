#include <cstdio>

int main()
{
    std::fprintf(stderr, "\nMarlune: the simulator is being built\n\n");
    return 1;
}
