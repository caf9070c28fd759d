// The world view's small painters: ground items, map-cell effects, faded
// pictures, how long a head bubble stays, and the talk bubble with its box.
#include <cmath>
#include <cstdlib>

#include "engine/core/Profiler.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/help/HelpText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "worldview/GameWnd.h"
#include "world/ViewShared.h"
#include "world/ViewTextures.h"

namespace {

constexpr int kSlotGoods = 15;
constexpr int kItemHighlightPicture = 3205;
constexpr int kLowHighlightItem = 2121;  // its highlight sits 4 pixels higher
constexpr float kItemScale = 0.6f;
constexpr int kItemPickPriority = 5, kItemPickPriorityExact = 15;
constexpr int kItemCursor = 7;
constexpr int kEffectOverlayBase = 256, kEffectMaskBase = 512, kLightEffectBase = 801;
constexpr DWORD kEmoteFace = 0xF3, kEmoteBig = 0xF9, kEmoteNone = 0xF2;
constexpr DWORD kLongTalkKind = 0xF9;
constexpr DWORD kLongTalkMs = 10000, kTalkMs = 5000;
constexpr DWORD kPetHidesTalk = 0x40000 | 0x80000;
constexpr int kBoxSetPictures = 10;

// How long a bubble of that first byte stays.
DWORD TalkLifetime(BYTE kind) { return kind == kLongTalkKind ? kLongTalkMs : kTalkMs; }

}  // namespace

// The drop bounce of a falling item: amplitude min(T - n, 32), twice the sine
// of (n + 4) eighths of pi, slower at 50 frames a second.
int DropBounce(int frame, int duration, int speedFactor) {
  // The amplitude shrinks to 0 as the frame reaches the duration, so the item comes to rest
  // without a jump. The frame should not pass the duration, or the amplitude turns negative and
  // the bounce grows again.
  int amplitude = duration - frame;
  if (amplitude > 32) amplitude = 32;
  const int wave = static_cast<int>(std::sin((frame + 4) * 3.14 * 0.125) * amplitude);
  // The result is zero or negative, which lifts the item on screen. Frame 0 of 40 gives a wave of
  // 31 after truncation, so -62, or -31 with a speed factor of 2.
  return -std::abs(wave) * 2 / (speedFactor > 0 ? speedFactor : 1);
}

void CGameWnd::DrawGood(int x, int y, tagMapGood* good) {
  ProfileSlot slot(kSlotGoods);
  if (!good || !g_pGraphic) return;
  CTexture* t = ViewTex(0, VIEW_PACK_ITEMS, good->nPicture);
  if (!t) return;
  // The bounce goes into y before anything else uses it, so the picture, the mouse test and the
  // stored drop position all follow the falling item.
  if (good->Action.nKind == 1) y += DropBounce(good->Action.nElapsed, good->Action.nDuration, SpeedFactor());
  // Three tenths is half of the 0.6 scale, which centres the picture on the tile: one 100 pixels
  // wide is drawn 60 wide and starts 30 left of the middle.
  const int gx = x - t->GetWidth() * 3 / 10 + 32;
  const int gy = y - t->GetHeight() * 3 / 10 + 16;
  if (m_bItemHighlight) {
    if (CTexture* h = ViewTex(0, VIEW_PACK_INTERFACE, kItemHighlightPicture)) {
      const int lift = good->nPicture == kLowHighlightItem ? 4 : 0;
      g_pGraphic->DrawTextureZoom(gx, gy - lift, h, kItemScale, kItemScale, m_dwLight & 0xA0FFFFFF, nullptr);
    }
    // The request is used up here, so it has to be set again for the next item that should be
    // highlighted.
    m_bItemHighlight = 0;
  }
  g_pGraphic->DrawTextureZoom(gx, gy, t, kItemScale, kItemScale, m_dwLight, nullptr);
  m_bFirstItem = 0;
  if (!m_bMouseOver || std::abs(m_nMouseX - x) > 64 || std::abs(m_nMouseY - y) > 32) return;
  // Times 5/3 undoes the 0.6 scale: 30 pixels into the drawn picture is pixel 50 of the texture.
  const int hit = t->IsPointInTex((m_nMouseX - gx) * 5 / 3, (m_nMouseY - gy) * 5 / 3);
  if (hit <= 0) return;
  const BYTE priority = hit == 2 ? kItemPickPriorityExact : kItemPickPriority;
  const WORD height = static_cast<WORD>(t->GetHeight());
  // The higher priority wins the hover. On a tie the lower picture wins, and with equal heights
  // the earlier one stays.
  if (priority < m_byHoverPriority || (priority == m_byHoverPriority && height >= m_wHoverKey)) return;
  m_byHoverPriority = priority;
  m_wHoverKey = height;
  if (RootWindow()) RootFrame()->SetCursorType(static_cast<int>(good->dwId), nullptr);
  m_PickedDrop = {x, y};
  g_nCursorKind = kItemCursor;
}

void CGameWnd::DrawEffect(int x, int y, const tagMapCell* cell) {
  if (!cell || !g_pGraphic) return;
  // The top byte selects the kind of effect and the lower bits hold its indices. For kind 1,
  // 0x01000305 means overlay 256 + 5 = 261 and mask 512 + 3 = 515. For kind 2, 0x02350000 takes
  // picture 804 and the offset from entry 3, but the colour from entry 5.
  const DWORD word = cell->dwObject;
  switch (word >> 24) {
    case 1: {
      if (!cell->wTile) return;
      CTexture* base = ViewTex(1, VIEW_PACK_EFFECT, cell->wTile);
      if (!base) return;
      const int overlayIndex = static_cast<int>(word & 0xFF);
      const int maskIndex = static_cast<int>((word >> 8) & 0xFF);
      CTexture* overlay = overlayIndex ? ViewTex(1, VIEW_PACK_EFFECT, kEffectOverlayBase + overlayIndex) : nullptr;
      CTexture* mask = maskIndex ? ViewTex(1, VIEW_PACK_EFFECT, kEffectMaskBase + maskIndex) : nullptr;
      // Index 0 means no picture. The blend needs both overlay and mask, so if either is absent
      // the base is drawn alone.
      if (overlay && mask) {
        g_pGraphic->DrawTexture(x, y, overlay, base, mask, m_dwLight);
      } else {
        g_pGraphic->DrawTex(x, y, base, m_dwLight);
      }
      return;
    }
    case 2: {
      const int entry = static_cast<int>((word >> 20) & 15);
      CTexture* light = ViewTex(1, VIEW_PACK_EFFECT, kLightEffectBase + entry);
      if (!light) return;
      const SCellEffect& offset = m_CellEffects[entry];
      const DWORD colour = m_CellEffects[(word >> 16) & 15].dwColour;
      const int w = light->GetWidth(), h = light->GetHeight();
      g_pGraphic->DrawLight(x + offset.nDx - w / 2, y + offset.nDy - h / 2, light, colour, w, h);
      return;
    }
    default:
      return;
  }
}

void CGameWnd::DrawFadeEffect(int x, int y, int picture) {
  if (CTexture* t = ViewTex(0, VIEW_PACK_CURSOR, picture)) g_pGraphic->DrawTex(x, y, t, 0xFFFFFFFF);
}

// An NPC of the talk table says its next line once it has been in view for
// the entry's start delay and its next-talk time has come.
void CGameWnd::SpeakIdleLine(CSimpleCharacter* c, DWORD now, DWORD life) {
  NpcTalkEntry* entry = FindNpcTalk(c->GetInfoText(0));
  if (!entry || now - c->m_dwAppearTick < entry->startDelay) return;
  // Zero means no time is set yet, so the NPC may speak at once. The signed difference survives
  // the tick counter's wrap: now 5 against 0xFFFFFFF0 gives 21, which counts as reached.
  if (c->m_dwNextTalkTick && static_cast<int32_t>(now - c->m_dwNextTalkTick) < 0) return;
  if (const char* line = entry->GetCurLine()) {
    if (g_pGlobalData) g_pGlobalData->m_TalkMgr.AddHeadTalk(static_cast<int>(c->GetId()), line, entry->colour, 0, 0);
    c->SetTalk(0, line);
  }
  const int interval = entry->RandomInterval();
  // An interval of 0 falls back to twice the bubble's life, 10000 ms for an ordinary line.
  c->m_dwNextTalkTick = now + (interval ? static_cast<DWORD>(interval) : 2 * life);
  // Zero is reserved for "not set", so a sum that wraps to exactly 0 is moved on by one.
  if (!c->m_dwNextTalkTick) c->m_dwNextTalkTick = 1;
  entry->NextLine();
}

// A null character stands for the own player. For an NPC the call can also start a new line, and
// for a pet it can end the current one.
bool CGameWnd::IsHeadTalkShown(CSimpleCharacter* c) {
  const DWORD now = GetTickCount();
  if (!c) {
    if (!g_pCharacter) return false;
    const DWORD life = TalkLifetime(static_cast<BYTE>(g_pCharacter->GetTalk(0)[0]));
    return now - g_pCharacter->GetTalkTick() < life;
  }
  const DWORD life = TalkLifetime(static_cast<BYTE>(c->m_szTalk[0]));
  const bool fresh = now - c->m_dwTalkTick < life;
  switch (c->GetKind()) {
    case KIND_MONSTER:
      return fresh && c->m_CurAction.nKind != ACTION_DEATH;
    case KIND_NPC:
      SpeakIdleLine(c, now, life);
      // The age is worked out again instead of using `fresh`, because the call above may just have
      // changed the talk.
      return now - c->m_dwTalkTick < life;
    case KIND_PET:
      if (c->GetStateBits() & kPetHidesTalk) {
        // Moving the tick back by a full life makes the bubble count as expired, so it does not
        // reappear when the state ends. Doing so only while fresh keeps the tick from sliding back
        // every frame.
        if (fresh) c->m_dwTalkTick -= life;
        return false;
      }
      return fresh;
    default:
      return fresh;
  }
}

void CGameWnd::DrawTalkBox(int x, int y, int rows, int columns, int rowStep, int columnStep, int style,
                           DWORD colour, int tailX, int tailY) {
  if (!g_pGraphic) return;
  // The style indexes both the picture sets and the tail table, so it is forced into range first.
  if (style < 0) style = 0;
  if (style > BOX_SETS - 1) style = BOX_SETS - 1;
  CTexture* const* set = &m_pInterfaceTex[INTERFACE_TEXTURES - BOX_PARTS];
  static const int kTailLift[BOX_SETS] = {-4, -4, -8};
  for (int r = 0; r < rows; r++) {
    const int rowPart = r == 0 ? 0 : r == rows - 1 ? 2 : 1;
    for (int c = 0; c < columns; c++) {
      const int colPart = c == 0 ? 0 : c == columns - 1 ? 2 : 1;
      // Parts 0 to 8 form a three by three grid, the bottom right corner being 2 + 3 * 2 = 8; part
      // 9 is the tail. Inner rows and columns repeat the middle parts.
      const int part = colPart + 3 * rowPart;
      CTexture* t = style == 0 ? set[part] : m_pOthersTex[(style - 1) * kBoxSetPictures + part];
      if (t) g_pGraphic->DrawTex(x + c * columnStep, y + r * rowStep, t, colour);
    }
  }
  CTexture* tail = style == 0 ? set[9] : m_pOthersTex[(style - 1) * kBoxSetPictures + 9];
  if (tail) g_pGraphic->DrawTex(tailX, tailY + kTailLift[style], tail, colour);
}

void CGameWnd::DrawTalkEx(int x, int y, const char* lines, DWORD colour, int textWidth, int textHeight, bool own,
                          int frameStyle, int boxStyle) {
  if (!lines || !g_pGraphic) return;
  const BYTE first = static_cast<BYTE>(lines[0]);
  if (first == 0 || first == kEmoteNone) return;
  const BYTE e = static_cast<BYTE>(lines[1]);
  if (first == kEmoteFace) {
    if (e) {
      if (CTexture* t = ViewTex(0, VIEW_PACK_CURSOR, 1101 + e)) g_pGraphic->DrawTextureFrame(x + 2, y - 64, t, 0xFFFFFFFF);
    }
    return;
  }
  if (first == kEmoteBig) {
    // Codes up to 160 draw nothing; 170 draws picture 510.
    if (e > 160) {
      if (CTexture* t = ViewTex(0, VIEW_PACK_CURSOR, 340 + e)) {
        g_pGraphic->DrawTextureFrame(x - 4, y - (e < 210 ? 48 : 64), t, 0xFFFFFFFF);
      }
    }
    return;
  }
  // Text 100 wide and 32 high gets 4 columns (128 pixels) and 3 rows (48 pixels), leaving margins
  // of 14 at the sides and 8 above and below. At least two of each are kept so that both edges
  // exist.
  int columns = (textWidth + 38) / 32;
  int rows = (textHeight + 16) / 16;
  if (columns < 2) columns = 2;
  if (rows < 2) rows = 2;
  const int boxX = x + 32 - columns * 16, boxY = y - 16 - rows * 16;
  if (!DrawTalkFrame(x + 32, y - 16, columns, rows, frameStyle)) {
    // `own` only picks the tint; the overlay pass sets it for NPCs, not for the player. This box
    // is drawn only when DrawTalkFrame returns false.
    DrawTalkBox(boxX, boxY, rows, columns, 16, 32, boxStyle, own ? 0xC0C0FFC0 : 0xC0FFFFFF, x + 32, y - 16);
  }
  if (!g_pFontCache) return;
  // Rounds up, so a height of 33 allows 3 lines, capped at the lines the talk buffer holds.
  const int fit = (textHeight + 15) / 16;
  const int lineCount = fit < CSimpleCharacter::TALK_LINES ? fit : CSimpleCharacter::TALK_LINES;
  for (int i = 0; i < lineCount; i++) {
    const char* line = lines + i * CSimpleCharacter::TALK_LINE_SIZE;
    if (!line[0]) break;
    g_pFontCache->DrawTextA(boxX + (columns * 32 - textWidth) / 2, boxY + i * 16 + (rows * 16 - textHeight) / 2, line,
                            colour, 1, 0, 0, 0);
  }
}
