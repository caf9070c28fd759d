// The overlay pass: what lies above every figure, drawn after all rows from
// the head anchors the figure passes stored: pet stall signs, health bars and
// talk bubbles of the characters in view, then the own player's.
#include <algorithm>
#include <cstdlib>

#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/Profiler.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "model/pk/PKMgr.h"
#include "world/Character.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "worldview/GameWnd.h"
#include "world/Mounts.h"
#include "world/ViewShared.h"
#include "world/ViewTextures.h"

namespace {

constexpr int kSlotOverlays = 22;
constexpr DWORD kStateStallSign = 0x40000;
constexpr WORD kShowNoHpBar = 0x20;
constexpr WORD kShowLabel = 0x2;  // a monster whose label shows with Alt and Ctrl
constexpr DWORD kMarkMaskedFigure = 8;
constexpr int kStatusShowBars = 8;
constexpr int kStallSignPicture = 2001;
constexpr DWORD kStallSignColour = 0xD0FFFFFF;
// The stall's text, scrolling through its box by the pet's draw count.
constexpr DWORD kStallTextColour = 0xFF000000;
constexpr int kStallTextWidth = 96, kStallTextHeight = 34;
constexpr DWORD kBubbleWords = 0xFF000000;
constexpr int kHighMount = 179;
constexpr int kBubbleLineHeight = 16;
constexpr int kTileItemsShown = 32;

// The width of the widest bubble line and the height of the lines.
void BubbleSize(const char* lines, int& width, int& height) {
  width = height = 0;
  for (int i = 0; i < CSimpleCharacter::TALK_LINES; i++) {
    const char* line = lines + i * CSimpleCharacter::TALK_LINE_SIZE;
    // The first empty line ends the bubble, so text after a gap counts neither for width nor for
    // height; three filled lines give a height of 48.
    if (!line[0]) break;
    width = std::max(width, STRLEN(line, 1));
    height += kBubbleLineHeight;
  }
}

// The lift of a riding player's bubble.
int BubbleLift(const CSimpleCharacter& c, int mount) {
  const bool flying = c.GetKind() == KIND_PLAYER && CanFly(&c, c.m_CurAction.nKind, nullptr, 0);
  return flying && mount ? GetFlyHeightOf(mount) : 0;
}

}  // namespace

bool CGameWnd::OverlayBarsShown() const {
  // This one test decides the bars of the others and of the own player alike, and the pointers
  // must be tested before the next line uses them.
  if (!g_EngineSettings.pConfig || !g_EngineSettings.pConfig->m_bShowEnemyHP || !g_pCharacter) return false;
  return g_pCharacter->m_SelfHelper.CheckStatus(kStatusShowBars) && CPKMgr::IsArenaMapType(g_pCharacter->GetMapPKType());
}

// The sparkles of the ground items in view, and with Alt (not Ctrl) the
// names of every tile's items; the list of the tile under the mouse's item
// goes away.
void CGameWnd::DrawGroundItemOverlays(int col0, int row0, int x0, int y0) {
  const bool names = g_pInput && g_pInput->IsAltDown() && !g_pInput->IsCtrlDown();
  // Kept at 1 or more because the sparkle's phase is divided by it below.
  const int factor = m_nTideFactor > 0 ? m_nTideFactor : 1;
  for (const auto& [id, good] : g_pGlobalData->m_MapArray.Goods()) {
    if (!good || std::abs(good->nX - m_nCentreX) > m_nHalfWidth || std::abs(good->nY - m_nCentreY) > m_nHalfHeight) {
      continue;
    }
    const int sx = (good->nX - col0) * 64 + x0, sy = (good->nY - row0) * 32 + y0;
    // The counter moves on once per drawn pass for an item in view. Each sparkle picture is held
    // for `factor` steps: with a factor of 2, phases 0 and 1 show picture 0, and 2 and 3 show
    // picture 1. The rest of the cycle shows none.
    const int phase = ++good->nValue % kSparkleCycle;
    if (phase < kSparkleFrames * factor) {
      if (CTexture* sparkle = m_pInterfaceTex[phase / factor]) {
        const CBlendModeGuard guard(2);
        g_pGraphic->DrawTex(sx + 17, sy, sparkle, 0xFFFFFFFF);
      }
    }
    if (!names) continue;
    // The tile's first item lists them all.
    const tagMapGood* tileItems[kTileItemsShown];
    int count = 0;
    bool first = true, hovered = false;
    for (tagMapGood* g = g_pGlobalData->m_MapArray.Bucket(good->nX, good->nY).pGoods; g; g = g->pNext) {
      // A bucket may also hold items of other tiles, so the position is compared.
      if (g->nX != good->nX || g->nY != good->nY) continue;
      // The outer loop visits each item of a tile, yet only the one met first in the bucket goes
      // on to the list, so a tile is listed once.
      if (count == 0 && g != good) first = false;
      if (RootFrame() && RootFrame()->m_dwHoverId == g->dwId) hovered = true;
      // Items past the array's size are left out, but the loop runs on so that a hovered one is
      // still noticed.
      if (count < kTileItemsShown) tileItems[count++] = g;
    }
    if (!first) continue;
    if (hovered) m_pFigureTips->HideTileItems();
    else m_pFigureTips->ShowTileItems(sx + 32, sy + 16, tileItems, count);
  }
}

// Others come first, then ground items, then the own player, whose bubble and bar so end up on
// top. The head anchors are only read here, so the figures must have been placed before. A skipped
// frame also holds back the sparkle counters and the idle NPC lines this pass drives.
void CGameWnd::DrawOverlayPass(int col0, int, int row0, int, int x0, int y0) {
  if (!g_pGraphic || g_pGraphic->IsSkipDraw() || !g_pGlobalData) return;
  ProfileSlot slot(kSlotOverlays);
  const bool bars = OverlayBarsShown();
  // Ctrl separates the two modes: Alt alone names the ground items, Alt with Ctrl labels the
  // characters.
  const bool labels = g_pInput && g_pInput->IsAltDown() && g_pInput->IsCtrlDown();
  for (const auto& [id, c] : g_pGlobalData->m_MapArray.Characters()) {
    if (!c || std::abs(c->m_nX - m_nCentreX) > m_nHalfWidth || std::abs(c->m_nY - m_nCentreY) > m_nHalfHeight) continue;
    const int hx = c->m_nHeadX, hy = c->m_nHeadY;
    const int kind = c->GetKind();
    // Living characters other than NPCs pass the first half, so the flag matters only for dead
    // monsters. NPCs get their label further down, when no bubble is drawn.
    if (labels && ((kind != KIND_NPC && !c->IsDead()) || (kind == KIND_MONSTER && (c->GetShowFlags() & kShowLabel)))) {
      m_pFigureTips->DumpChar(c->GetId());
    }
    if (!m_bOnlyNpc && kind == KIND_PET && (c->GetStateBits() & kStateStallSign)) {
      // The last digit of the figure picks the sign: a figure ending in 4 uses picture 2005.
      if (CTexture* sign = ViewTex(0, VIEW_PACK_OTHERS, kStallSignPicture + c->GetFigure() % 10)) {
        g_pGraphic->DrawTex(hx - 156, hy - 138, sign, kStallSignColour);
      }
      if (g_pFontCache) {
        g_pFontCache->DrawScrollText(hx - 96, hy - 38, c->m_HeadShow.szStallName, kStallTextColour, kStallTextWidth,
                                     kStallTextHeight, c->m_nDrawCount / 5, 16, 4, 0);
      }
    }
    const bool barKind = kind == KIND_PLAYER || kind == KIND_MONSTER || kind == KIND_FOURTH;
    if (bars && barKind && !c->IsDead() && !(c->GetShowFlags() & kShowNoHpBar) && !c->HasMark(kMarkMaskedFigure)) {
      DrawHpBar(hx, hy, c->GetHpPercent() / 100.0f, c->GetHostility() != 0);
    }
    // This call does more than ask: it may give an NPC its next line, so it must come before the
    // talk is measured. With m_bOnlyNpc set it is not made at all, and NPCs fall through to their
    // label.
    if (!m_bOnlyNpc && IsHeadTalkShown(c)) {
      const int mount = c->m_byInfo[CHAR_KIND + 12];
      int width = 0, height = 0;
      BubbleSize(c->m_szTalk, width, height);
      const int lift = mount == kHighMount ? 86 : 100;
      DrawTalkEx(hx - 32, hy - BubbleLift(*c, mount) - lift, c->m_szTalk, kBubbleWords, width, height,
                 kind == KIND_NPC, 0, 0);
    } else if (kind == KIND_NPC) {
      m_pFigureTips->DumpChar(c->GetId());
    }
  }
  DrawGroundItemOverlays(col0, row0, x0, y0);
  if (!g_pCharacter) return;
  const CCharacter& me = *g_pCharacter;
  if (IsHeadTalkShown(nullptr)) {
    const char* lines = me.GetTalk(0);
    int width = 0, height = 0;
    BubbleSize(lines, width, height);
    const int mount = me.GetInfo()[PLAYER_LOOKS + 12];
    const int lift = mount == kHighMount ? (me.GetSex() == 1 ? 86 : 90) : 0;
    DrawTalkEx(me.m_nHeadX - 32, me.m_nHeadY - 100 - lift, lines, kBubbleWords, width, height, false, 0, 0);
  }
  // A maximum of zero is ruled out because it is the divisor. The cast keeps the fraction, so 150
  // of 200 gives 0.75.
  if (bars && !me.IsDead() && me.GetHpMax()) {
    DrawHpBar(me.m_nHeadX, me.m_nHeadY, static_cast<float>(me.GetHp()) / me.GetHpMax(), true);
  }
  if (labels) m_pFigureTips->DumpChar(me.GetId());
}
