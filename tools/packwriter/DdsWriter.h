// DXT1 pictures in DDS files, as the picture quiz's server sends them: a
// 128-byte header and 8-byte blocks of two 16-bit end colours and 2-bit
// indexes, row of blocks after row of blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packwriter {

// A width x height picture (multiples of 4) of blocks that alternate between
// `first` and `second` (R5G6B5) in a checkerboard, each block shaded from
// its colour to the other along its rows.
std::string DdsDxt1(int width, int height, uint16_t first, uint16_t second);

// A size x size picture (a multiple of 4) cut into cells x cells flat
// squares, row after row: the squares listed in `figures` in the figure's
// colour, the others in the ground's (R5G6B5, two different colours).
std::string DdsDxt1Squares(int size, int cells, uint16_t ground, uint16_t figure, const std::vector<int>& figures);

}  // namespace packwriter
