#include <cstdio>

int main()
{
    std::fprintf(stderr,
                 "usage: Marlune_trafl2pdbs file_template.pdb file.trafl [AA] range(int|int:int) [range(int|int:int)] ...\n"
                 "examp: Marlune_trafl2pdbs file_template.pdb file.trafl :22 56 103:153 1022:\n"
                 "gives you: frames from the beginig to 22, frame 56, frames from 103 to 153, frames from 1022 to the end\n");
    return 1;
}
