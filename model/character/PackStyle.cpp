/*
 * Keeps the pack choice in one process-wide number, which Load and Save exchange with the config,
 * and translates pack codes by it.
 */
#include "model/character/PackStyle.h"

#include "engine/core/Config.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/RootPost.h"

namespace {

int g_nPackStyle = 0;
constexpr char kKey[] = "ClassicPack";

}  // namespace

int CPackStyleHelper::GetStyle() { return g_nPackStyle; }

void CPackStyleHelper::SetStyle(int style) { g_nPackStyle = style; }

void CPackStyleHelper::Load() { g_nPackStyle = GetConfigInt(kKey, 0); }

void CPackStyleHelper::Save() { SetConfigInt(kKey, g_nPackStyle); }

unsigned CPackStyleHelper::PackCode(unsigned code) {
  if (g_nPackStyle && code == AUTO_NEW_PACK) return AUTO_CHAR_PACK;
  if (!g_nPackStyle && code == AUTO_CHAR_PACK) return AUTO_NEW_PACK;
  return code;
}

void CPackStyleHelper::Switch() {
  // Must precede the inversion, since the old style names the window to close.
  PostWnd(g_nPackStyle ? AUTO_CHAR_PACK : AUTO_NEW_PACK, AUTO_TYPE_CLOSE, 0);
  g_nPackStyle = g_nPackStyle ? 0 : 1;
  // When the style is now 1, PackCode maps this code to AUTO_CHAR_PACK.
  PostWnd(AUTO_NEW_PACK, AUTO_TYPE_OPEN, 0);
}
