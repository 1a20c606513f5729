#pragma once

#include <string>
#include <vector>

// Pieces of JSON text for data embedded in an HTML page.

// A JSON string; '<' is escaped too, so that the text can never close the
// page's script element.
std::string jsonString(const std::string& text);
// A number with the given decimals; null when it is not finite.
std::string jsonNumber(double value, int decimals);
// An array of such numbers.
std::string jsonNumbers(const std::vector<double>& values, int decimals);
std::string jsonIntegers(const std::vector<int>& values);
