// Small JPEG files made by the tests with libjpeg, at quality 100.
#pragma once

#include <cstdint>
#include <vector>

// RGB rows (components 3) or one grey channel (components 1).
std::vector<uint8_t> MakeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels);
