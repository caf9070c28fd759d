/*
 * Keeps one zero-initialised table for the whole run and lends out its entries.
 */
#include "controls/StatusEffectText.h"

SStatusEffectText* StatusEffectText(int id) {
  static SStatusEffectText table[kStatusEffectCount];
  return id >= 0 && id < kStatusEffectCount ? &table[id] : nullptr;
}
