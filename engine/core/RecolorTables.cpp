/*
 * Precomputes all 4,096 colours under each set of hue, saturation and value shifts, so a recolour
 * is one array read. The tables share a single allocation, filled by the first request and kept
 * until FreeRecolorTables, which ends the pointers handed out before; a later request builds them
 * anew.
 */
#include "engine/core/RecolorTables.h"

#include "engine/core/HsvColor.h"

namespace {

struct RecolorParams {
  float fHue;  // degrees
  float fSaturation;
  float fValue;
};

const RecolorParams kRecolorParams[RECOLOR_TABLE_COUNT] = {
    {35, -0.1f, -0.1f},   {97, -0.25f, -0.1f}, {148, -0.25f, -0.1f}, {-155, -0.28f, 0.1f},
    {-110, -0.3f, 0.1f}, {-37, -0.2f, 0.3f},  {-17, -0.05f, 0},     {-24, -0.7f, -0.2f},
};

uint16_t* g_pRecolorTables = nullptr;

}  // namespace

void BuildRecolorTables() {
  if (g_pRecolorTables) return;
  g_pRecolorTables = new uint16_t[RECOLOR_TABLE_COUNT * RECOLOR_TABLE_SIZE];
  for (int t = 0; t < RECOLOR_TABLE_COUNT; ++t) {
    const RecolorParams& p = kRecolorParams[t];
    // Tables lie end to end: table 2 starts at entry 2 * 4096 = 8192.
    uint16_t* table = g_pRecolorTables + t * RECOLOR_TABLE_SIZE;
    for (int c = 0; c < RECOLOR_TABLE_SIZE; ++c) {
      table[c] = CHsvColor::RecolorA4R4G4B4(static_cast<uint16_t>(c), p.fHue, p.fSaturation, p.fValue);
    }
  }
}

void FreeRecolorTables() {
  delete[] g_pRecolorTables;
  g_pRecolorTables = nullptr;
}

const uint16_t* GetRecolorTable(int t) {
  if (t < 0 || t >= RECOLOR_TABLE_COUNT) return nullptr;
  BuildRecolorTables();
  return g_pRecolorTables + t * RECOLOR_TABLE_SIZE;
}
