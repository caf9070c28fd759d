// Lookup tables and scratch space shared by the whole program, built with the
// game objects and freed with them.
#pragma once

constexpr int TRIG_TABLE_SIZE = 360;
constexpr int SHARE_TEXT_SIZE = 159776;

// Entry i is cos or sin of i degrees, the angle factor taken in single precision.
extern float* g_pCosTable;
extern float* g_pSinTable;
// Scratch text for formatting, used by one call at a time; its size beside it.
extern char* g_pShareText;
extern int g_nShareTextSize;

// Builds the two tables once; later calls keep them.
void BuildTrigTables();
void FreeSinTable();
void FreeCosTable();
void BuildShareText();
void FreeShareText();
