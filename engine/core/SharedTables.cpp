/*
 * Holds the cosine and sine tables and a zero-filled text buffer behind global pointers. A failed
 * allocation leaves the pointer null instead of throwing, and each free resets it, so a later
 * build can start again.
 */
#include "engine/core/SharedTables.h"

#include <cmath>
#include <new>

float* g_pCosTable = nullptr;
float* g_pSinTable = nullptr;
char* g_pShareText = nullptr;
int g_nShareTextSize = 0;

void BuildTrigTables() {
  if (g_pCosTable && g_pSinTable) return;
  // Only a missing table is allocated; one that survived is refilled with the same values.
  if (!g_pCosTable) g_pCosTable = new (std::nothrow) float[TRIG_TABLE_SIZE];
  if (!g_pSinTable) g_pSinTable = new (std::nothrow) float[TRIG_TABLE_SIZE];
  const float radians = 3.14159f / 180.0f;
  for (int i = 0; i < TRIG_TABLE_SIZE; i++) {
    float angle = static_cast<float>(i) * radians;
    if (g_pCosTable) g_pCosTable[i] = std::cos(angle);
    if (g_pSinTable) g_pSinTable[i] = std::sin(angle);
  }
}

void FreeSinTable() {
  delete[] g_pSinTable;
  g_pSinTable = nullptr;
}

void FreeCosTable() {
  delete[] g_pCosTable;
  g_pCosTable = nullptr;
}

void BuildShareText() {
  if (g_pShareText) return;
  g_pShareText = new (std::nothrow) char[SHARE_TEXT_SIZE]();
  g_nShareTextSize = g_pShareText ? SHARE_TEXT_SIZE : 0;
}

void FreeShareText() {
  delete[] g_pShareText;
  g_pShareText = nullptr;
  g_nShareTextSize = 0;
}
