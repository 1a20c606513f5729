#pragma once

#include <cstddef>
#include <string>

// The bytes in base64 (RFC 4648, with '=' padding), as a page decodes them with atob().
std::string base64(const unsigned char* bytes, std::size_t count);
