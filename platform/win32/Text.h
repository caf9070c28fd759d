// GBK <-> UTF-8 at the edge of the program (window titles, message boxes, file
// names, the terminal). Bytes that cannot be converted are replaced: U+FFFD in
// UTF-8 output, '?' in GBK output. Never reads or writes past the input.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace platform
