#include "geometry/NumberText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char* const BLANKS = " \t\r\n";

// The word without the blanks around it.
std::string trimmed(const std::string& word)
{
    const size_t first = word.find_first_not_of(BLANKS);
    if (first == std::string::npos)
        return std::string();
    return word.substr(first, word.find_last_not_of(BLANKS) - first + 1);
}

// Digits, a sign, a decimal point and an exponent only: no hexadecimal, no
// words such as nan or inf.
bool isDecimalText(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string::npos;
}

}  // namespace

bool readNumber(const std::string& word, double& value)
{
    const std::string text = trimmed(word);
    if (!isDecimalText(text))
        return false;
    // An overflow reads as an infinity; an underflow as a number near zero,
    // which is kept.
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

bool readNumber(const std::string& word, float& value)
{
    double number = 0.0;
    if (!readNumber(word, number) || !std::isfinite(static_cast<float>(number)))
        return false;
    value = static_cast<float>(number);
    return true;
}

bool readNumber(const std::string& word, int& value)
{
    const std::string text = trimmed(word);
    if (text.empty() || text.find_first_not_of("0123456789+-") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

std::vector<std::string> wordsOf(const char* line)
{
    std::vector<std::string> words;
    const char* p = line;
    while (*p) {
        p += std::strspn(p, BLANKS);
        const size_t length = std::strcspn(p, BLANKS);
        if (length > 0)
            words.emplace_back(p, length);
        p += length;
    }
    return words;
}
