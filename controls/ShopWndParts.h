// What the shop windows share: the shop data, the NPC whose menu opened them,
// their text colours and alignments, and how a closing window keeps its place.
#pragma once

#include <string>

#include "controls/NpcTalkLines.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/Control.h"
#include "gui/CtrlWindowS.h"
#include "gui/PlainPanel.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "world/Character.h"

namespace shopwnd {

constexpr int kOkLook = 4, kCancelLook = 5;
constexpr int kTitleStyle = 6, kPlainColour = 0, kAmountColour = 4;
constexpr WORD kStatusClosed = 0, kStatusOpen = 1, kStatusForSale = 2;

inline CShopMgr* Shops() { return g_pGlobalData ? &g_pGlobalData->m_ShopMgr : nullptr; }

// The NPC of the open menu: every shop request carries it at offset 0.
inline int32_t NpcId() {
  const SExchangeState* state = GetExchangeState();
  return state ? static_cast<int32_t>(state->talkTargetId) : 0;
}

inline DWORD Colour(int kind) { return NpcTextColour(kind); }

// The local player's own name is written in the player's name colour.
inline DWORD PlayerNameColour() {
  return g_pCharacter && g_pGameData ? g_pGameData->GetColor(g_pCharacter->GetNameColour()) : Colour(kTitleStyle);
}

inline bool From(intptr_t data, const CControl* control) {
  return control && reinterpret_cast<const CControl*>(data) == control;
}

inline void Centred(CControl& wnd, int centreX, int y, const char* text, DWORD colour) {
  if (text) wnd.TextOutAlign(centreX - 150, y, 300, text, 1, colour, 0, 0, 0, 1);
}
inline void RightAligned(CControl& wnd, int right, int y, const std::string& text, DWORD colour) {
  wnd.TextOutAlign(right - 200, y, 200, text.c_str(), 2, colour, 0, 0, 0, 1);
}

// Without its frame picture (an install whose interface pack lacks it) a
// window is a plain panel of the size its layout needs.
inline void EnsurePanel(CCtrlWindowS& wnd, int width, int height) {
  if (wnd.m_nWidth <= 0 || wnd.m_nHeight <= 0) MakePlainPanel(wnd, width, height);
}

// A closing window keeps its place, page and state for the next one of its
// class (W's own values, also from a base class's destructor).
template <class W>
void KeepPlace(W& wnd) {
  wnd.W::SetClassPos(wnd.m_nScreenX, wnd.m_nScreenY);
  wnd.W::SetClassPage(wnd.m_nCurPage);
  wnd.W::SetClassState(wnd.m_nState);
  wnd.W::SetClassFlag(false);
}

}  // namespace shopwnd
