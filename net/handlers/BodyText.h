// Server texts for fixed fields: the body up to its first zero, cut to a
// number of bytes without splitting a two-byte character.
#pragma once

#include <string>

struct SMsg;

std::string BoundedBodyText(const SMsg& msg, int limit);
