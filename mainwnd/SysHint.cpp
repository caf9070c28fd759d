/*
 * Queues the HUD's hint lines and draws them enlarged and centred, each faded by its own age.
 * GetNewMsg stamps the copied lines with the current tick, from which DrawSysHint works out a mask
 * at every draw. Drawing removes nothing: an expired line gets the mask 0, is skipped, and stays
 * queued until newer lines push it out.
 */
#include "mainwnd/SysHint.h"

#include "model/chat/TalkMgr.h"
#include "engine/core/GbkText.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "platform/win32/Clock.h"

namespace {
constexpr int kHintWidthFont = 2;  // the widths are measured in mode 2
constexpr int kHintFont = 1;
constexpr int kTransientRing = 12;
}  // namespace

int CSysHint::GetNewMsg() {
  if (!g_pGlobalData) return 0;
  // The transient ring holds the pieces of the line being pushed, already
  // in their colour.
  const CTalkMsg* ring = g_pGlobalData->m_TalkMgr.GetTalk(kTransientRing);
  const DWORD now = GetTickCount();
  for (int i = 0; i < ring->GetCount(); i++) {
    const tagTalkLine* line = ring->GetLine(i);
    if (static_cast<int>(m_Lines.size()) >= kMaxLines) m_Lines.pop_front();
    SHintLine hint;
    hint.strText = std::string(line->pszText).substr(0, kTextBytes);
    hint.dwColor = line->dwColor;
    hint.dwTick = now;
    m_Lines.push_back(std::move(hint));
  }
  return ring->GetCount();
}

DWORD CSysHint::FadeMask(DWORD age) {
  // At an age of 21000 half the fade is left: alpha is 127 and the mask 0x7FFFFFFF.
  if (age < kShowMs) return 0xFFFFFFFF;
  if (age >= kShowMs + kFadeMs) return 0;
  const float left = 1.0f - static_cast<float>(age - kShowMs) / kFadeMs;
  const DWORD alpha = static_cast<DWORD>(255.0f * left);
  return alpha << 24 | 0x00FFFFFF;
}

void CSysHint::DrawSysHint() {
  if (!g_pGraphic || !g_pFontCache) return;
  const DWORD now = GetTickCount();
  const int screenWidth = g_pGraphic->GetWidth();
  int row = 0;
  for (const SHintLine& line : m_Lines) {
    // The DWORD difference stays right when the tick counter wraps.
    const DWORD mask = FadeMask(now - line.dwTick);
    if (!mask) continue;
    const int width = STRLEN(line.strText.c_str(), kHintWidthFont);
    const int x = static_cast<int>(screenWidth / 2 - kScale * width / 2);
    g_pFontCache->DrawTextZoom(x, kFirstRowY + kRowStep * row, line.strText.c_str(), line.dwColor & mask, kScale, 0, 0, 0,
                               kHintFont);
    // Counts drawn lines alone, so the rest move up when an older one expires.
    row++;
  }
}
