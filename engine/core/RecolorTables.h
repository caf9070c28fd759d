// The eight interface recolour tables: entry c of table t is the 12-bit
// colour c (A4R4G4B4 with alpha 0) shifted in hue, saturation and value by
// table t's parameters. Table t serves interface colour scheme t + 1.
#pragma once

#include <cstdint>

constexpr int RECOLOR_TABLE_COUNT = 8;
constexpr int RECOLOR_TABLE_SIZE = 4096;

void BuildRecolorTables();
void FreeRecolorTables();
// Builds the tables on first use; null for t outside 0-7.
const uint16_t* GetRecolorTable(int t);
