#pragma once

#include <string>
#include <vector>

// Strict conversions of the readers: a word is a number only when the whole
// of it is one (blanks and a line end around it allowed), written in decimal,
// finite and within the range of the target type. "12abc", "nan", "inf",
// "1e999", "0x10" and the empty word are refused.
bool readNumber(const std::string& word, double& value);
bool readNumber(const std::string& word, float& value);
bool readNumber(const std::string& word, int& value);

// The words of line separated by blanks, tabs and line ends.
std::vector<std::string> wordsOf(const char* line);

// True when line holds exactly as many words as values and each word reads
// strictly into its value, in order.
template <typename... Values>
bool readWords(const char* line, Values&... values)
{
    const std::vector<std::string> words = wordsOf(line);
    if (words.size() != sizeof...(Values))
        return false;
    size_t i = 0;
    bool ok = true;
    ((ok = ok && readNumber(words[i++], values)), ...);
    return ok;
}
