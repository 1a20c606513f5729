/*
 * Formats strings, numbers and arrays as JSON text; the array functions join single values with
 * commas, and an empty vector gives "[]".
 */
#include "JsonText.h"

#include <cmath>
#include <cstdio>

std::string jsonString(const std::string& text)
{
    std::string json = "\"";
    json.reserve(text.size() + 2);
    for (const char c : text) {
        // Bytes from 0x80 up, as in UTF-8 text, would be negative in a signed char and pass for
        // control characters below; unsigned, they are copied unchanged.
        const unsigned char code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json.push_back('\\');
            json.push_back(c);
        } else if (c == '\n') {
            json += "\\n";
        } else if (code < 0x20 || c == '<') {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", code);
            json += escaped;
        } else {
            json.push_back(c);
        }
    }
    return json + "\"";
}

std::string jsonNumber(double value, int decimals)
{
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value))
        return "null";
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return text;
}

std::string jsonNumbers(const std::vector<double>& values, int decimals)
{
    std::string json = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        json += (i ? "," : "") + jsonNumber(values[i], decimals);
    return json + "]";
}

std::string jsonIntegers(const std::vector<int>& values)
{
    std::string json = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        json += (i ? "," : "") + std::to_string(values[i]);
    return json + "]";
}
