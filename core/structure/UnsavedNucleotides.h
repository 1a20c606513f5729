#pragma once

#include <vector>

// The nucleotides whose positions may differ from the saved best structure:
// those confirmed since the last save, or all of them before the first. Each
// is listed once; the room for every nucleotide is taken when the set is
// reset, so that marking never allocates.
class UnsavedNucleotides {
public:
    // Makes room for n nucleotides and marks every one of them.
    void resetAllMarked(int n)
    {
        isMarked.assign(static_cast<std::size_t>(n), 1);
        marked.clear();
        marked.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            marked.push_back(i);
    }

    void mark(int i)
    {
        if (isMarked[static_cast<std::size_t>(i)])
            return;
        isMarked[static_cast<std::size_t>(i)] = 1;
        marked.push_back(i);
    }

    // Calls save(i) for every marked nucleotide and unmarks them all.
    template <typename Save>
    void saveAll(Save save)
    {
        for (int i : marked) {
            save(i);
            isMarked[static_cast<std::size_t>(i)] = 0;
        }
        marked.clear();
    }

private:
    std::vector<unsigned char> isMarked;
    std::vector<int> marked;
};
