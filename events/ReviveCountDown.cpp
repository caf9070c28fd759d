/*
 * Gives the player a limited time to act and reports to the server when it runs out. OnCreate
 * settles the variant, the texts and the one button for the window's whole life. OnDraw then
 * drives the clock, so the time is checked only while the window is drawn. Both a click and the
 * expiry come back through Msg: the click leads to OnAction, the expiry sends the report and
 * closes the window. The screen saver setting pushed in OnCreate is swapped around each drawing
 * and popped in the destructor.
 */
#include "events/ReviveCountDown.h"

#include "data/Good.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "model/events/VolcanoIsland.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kVariants = 7;
constexpr int kCoinStdMode = 268;
constexpr int kCountSound = 17;
constexpr int kScrSaverOwn = -100, kScrSaverFrame = 100;
constexpr DWORD kReviveBlack = 0xFF000000, kReviveYellow = 0xFFFFFF00;

const char* const kSecondTexts[kVariants] = {
    "使用复活币复活后可产生短暂的无敌效果和震晕效果（除部分活动地图）",
    "使用复活币复活后可产生短暂的无敌效果和震晕效果（除部分活动地图）",
    "使用复活币复活后可产生短暂的无敌效果和震晕效果（除部分活动地图）",
    "使用复活币可以将体力、魔力补满，产生短暂的无敌效果，并可对小怪造成伤害和震晕效果（除部分活动地图）",
    "使用魔域复活币可以将体力、魔力补满，产生短暂的无敌效果，并可对小怪造成伤害和震晕效果（除部分活动地图）",
    "使用机关岛复活币可以将体力、魔力补满，产生短暂的无敌效果，并可对小怪造成伤害和震晕效果（除部分活动地图）",
    "使用英雄复活币可以将体力、魔力补满，产生短暂的无敌效果，并可对小怪造成伤害和震晕效果（除部分活动地图）",
};
// The order is the order of preference: FindCoinSlot goes on to the next template only when the
// bag holds none of the one before.
const int kCoinOrder[] = {3123, 3287, 3122, 3121};

constexpr int kCountCentreX = 172, kCountMiddleY = 154;

// A variant out of range becomes 0, not the nearest end: both -1 and 7 give 0. This keeps the
// lookups in the per-variant tables within bounds.
int ClampVariant(int variant) { return variant >= 0 && variant < kVariants ? variant : 0; }

}  // namespace

int DrawFadingCount(CControl& wnd, DWORD remain, int centreX) {
  constexpr int kFirstDigit = CCountDownReliveWnd::kFirstDigit, kAdvance = CCountDownReliveWnd::kDigitAdvance;
  // With 4250 ms left the number is 5 and f is 0.25, so the scale g is 0.25 + 0.75 * 0.6 = 0.7 and
  // the opacity 63 of 255.
  const int n = static_cast<int>(remain / 1000) + 1;
  const float f = static_cast<float>(remain % 1000) / 1000.0f;
  const float g = f + (1.0f - f) * 0.6f;
  const std::string digits = std::to_string(n);
  const DWORD colour = static_cast<DWORD>(f * 255.0f) << 24 | 0x00FFFFFF;
  int advance = 0;
  for (char digit : digits) {
    CTexture* tex = GetInterfaceTex(kFirstDigit + (digit - '0'));
    if (tex && g_pGraphic) {
      // Half the row's width, scaled, is taken off the centre. For two digits at scale 0.7 that is
      // 135 * 0.7, cut to 94, which is also the advance after the first digit, so the second one
      // starts at the centre.
      const int x = wnd.m_nScreenX - static_cast<int>(g * static_cast<float>(static_cast<int>(digits.size()) * kAdvance / 2)) +
                    centreX + advance;
      const int y = wnd.m_nScreenY - static_cast<int>(static_cast<float>(tex->GetImageHeight()) * g) / 2 + kCountMiddleY;
      g_pGraphic->DrawTextureZoom(x, y, tex, g, g, colour, nullptr);
    }
    // Moves on even when a picture is missing, so the other digits keep their places.
    advance += static_cast<int>(g * kAdvance);
  }
  return n;
}

CCountDownReliveWnd::CCountDownReliveWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  FlagClassOnce<CCountDownReliveWnd>();
  // The time runs from construction, so whatever passes before the first drawing already counts.
  m_dwStart = GetTickCount();
}

CCountDownReliveWnd::~CCountDownReliveWnd() {
  // Popped only if this window pushed it, which keeps pushes and pops in pairs.
  if (m_bScrSaverPushed && g_pGameData) g_pGameData->m_Config.PopScrSaver(false);
}

int CCountDownReliveWnd::CoinShape(int variant) {
  // Variants 0 to 3 share one sub-type; 4, 5 and 6 each have their own.
  static const int kShapes[kVariants] = {29, 29, 29, 29, 526, 527, 528};
  return kShapes[ClampVariant(variant)];
}

int CCountDownReliveWnd::TimeOutOp(int variant) {
  static const int kOps[kVariants] = {3, 4, 3, 10, 10, 10, 10};
  return kOps[ClampVariant(variant)];
}

void CCountDownReliveWnd::OnCreate() {
  GUARD("CCountDownReliveWnd::OnCreate");
  // Copied once: a later change in the manager doesn't reach a window that is already open.
  m_nVariant = ClampVariant(g_CountDownReliveMgr.m_nVariant);
  m_strSecond = kSecondTexts[m_nVariant];
  CSelfHelper* self = GetSelfHelper();
  // Three outcomes: a coin in the pack gives the use button, no coin gives the buy button for
  // variants 0 to 3, and no button at all for 4 to 6, where the look stays 0 and OnAction does
  // nothing. The choice isn't made again when the pack changes later.
  if (self && self->FindPackGoodByKind(kCoinStdMode, CoinShape(m_nVariant))) {
    m_nActionLook = kUseLook;
    m_pAction = AddLookButton(this, 131, 454, kUseLook, nullptr);
  } else if (m_nVariant <= 3) {
    m_strSecond += "\n2点券可以购买4个";
    m_nActionLook = kBuyLook;
    m_pAction = AddLookButton(this, 108, 454, kBuyLook, nullptr);
  }
  if (m_nVariant <= 1) {
    m_strFirst = "死亡后你将损失聚魂蓝宝石内储存的" + std::to_string(g_CountDownReliveMgr.m_dwLostExp) + "点经验";
  }
  if (g_pGameData) m_bScrSaverPushed = g_pGameData->m_Config.PushScrSaver(kScrSaverOwn, false);
}

int CCountDownReliveWnd::FindCoinSlot() {
  const CCharacter* me = g_pCharacter;
  if (!me) return -1;
  for (int item : kCoinOrder) {
    int found = -1;
    for (int slot = 0; slot < BAG_SLOTS; slot++) {
      const tagGood& good = me->m_Items[PACKS_BAG + slot];
      // Later matches overwrite earlier ones, so the last slot wins. With 3287 in slots 2 and 9
      // and 3121 in slot 0 the result is 9.
      if (good.GetSerial() && good.IsItem() && good.GetIndex() == item) found = slot;
    }
    if (found >= 0) return found;
  }
  return -1;
}

void CCountDownReliveWnd::OnAction() {
  CSelfHelper* self = GetSelfHelper();
  if (m_nActionLook == kBuyLook) {
    // Only the request is sent; the window stays open and its countdown goes on.
    if (g_pGameControl) g_pGameControl->SEND_BuySingleByItemIndex(kCoinTemplate, 0, 1);
    return;
  }
  if (m_nActionLook != kUseLook || !self) return;
  // The coin is looked up again at the click, since the pack may have changed after OnCreate. If
  // none is found, nothing is sent.
  if (m_nVariant >= 4) {
    if (tagGood* coin = self->FindPackGoodByKind(kCoinStdMode, CoinShape(m_nVariant))) self->UseItem(coin->GetSerial());
    return;
  }
  const int slot = FindCoinSlot();
  if (slot >= 0 && g_pCharacter) self->UseItem(g_pCharacter->m_Items[PACKS_BAG + slot].GetSerial());
}

bool CCountDownReliveWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCountDownReliveWnd::Msg");
  if (code == AUTO_COUNT_DOWN_RELIVE && type == TYPE_TIME_OUT) {
    if (g_pGameControl) g_pGameControl->SEND_Rebirth_Drug(TimeOutOp(m_nVariant), 0, 0);
    OnClickCloseButton();
    return true;
  }
  if (code == CN_CLICK && m_pAction && data == reinterpret_cast<intptr_t>(m_pAction)) {
    OnAction();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CCountDownReliveWnd::Draw() {
  if (!g_pGameData) {
    CCtrlWindowSAuto::Draw();
    return;
  }
  // The frame value holds just while the base class draws; afterwards the window's own value from
  // OnCreate is set again.
  g_pGameData->m_Config.SetScrSaver(kScrSaverFrame);
  CCtrlWindowSAuto::Draw();
  g_pGameData->m_Config.SetScrSaver(kScrSaverOwn);
}

// The coin's pictures turn: each takes the frame of the renderer's frame
// clock before it is drawn.
void CCountDownReliveWnd::DrawIconFrame(int x, int y, int picture, int pack) {
  CTexture* tex = g_pTexManage ? g_pTexManage->GetTex(0, pack, picture, 0, 0) : nullptr;
  if (!tex) return;
  tex->UpdateFrame();
  DrawTex(x, y, tex, 0xFFFFFFFF);
}

void CCountDownReliveWnd::OnDraw() {
  if (m_dwStart && m_dwLimit) {
    const DWORD now = GetTickCount();
    // A start later than now means the millisecond tick has wrapped round to 0; that counts as run
    // out too.
    if (now - m_dwStart > m_dwLimit || m_dwStart > now) {
      // A limit of 0 makes later drawings skip this block, so the message is posted once. It is
      // posted because Msg closes the window, which shouldn't happen in the middle of drawing it.
      m_dwLimit = 0;
      m_nLastShown = -1;
      CSelfHelper::PushFrameMsg(AUTO_COUNT_DOWN_RELIVE, TYPE_TIME_OUT, 0);
    } else {
      const DWORD r = m_dwStart + m_dwLimit - now;
      const bool grouped = g_pGameData && !g_pGameData->m_TeamMembers.empty();
      // True from 9999 ms down, when the number shown turns to 10. The flag lets the report go out
      // once and also brings up the warning picture below.
      if (m_nVariant == 1 && grouped && r / 1000 <= 9 && !m_bWarned) {
        m_bWarned = 1;
        if (g_pGameControl) g_pGameControl->SEND_Rebirth_Drug(2, 0, 0);
      }
      const int n = DrawFadingCount(*this, r, kCountCentreX);
      // The sound plays when the number changes, not on each frame; the initial -1 makes the first
      // number sound as well.
      if (n != m_nLastShown) {
        m_nLastShown = n;
        AudioPlayUiSound(kCountSound);
      }
    }
  }
  if (g_pFontCache) {
    g_pFontCache->DrawTextA(m_nScreenX + 146, m_nScreenY + 312, "使用复活币", kReviveBlack, 1, 0, 0, 0);
    const std::string text = m_strFirst + "\n" + m_strSecond;
    g_pFontCache->DrawScrollText(m_nScreenX + 15, m_nScreenY + 331, text.c_str(), kReviveBlack, 322, 100, 0, 0, 4, 0);
  }
  if (m_bWarned) DrawTexById(0, 0, kWarningPicture, kInterfacePack, 0xFFFFFFFF);
  DrawIconFrame(150, 385, 7398, kInterfacePack);
  DrawIconFrame(155, 389, 3205, kInterfacePack);
  DrawIconFrame(155, 389, 2396, kItemPack);
  CSelfHelper* self = GetSelfHelper();
  const int coins = self ? self->CountPackGoods(kCoinStdMode, CoinShape(m_nVariant)) : 0;
  if (g_pFontCache) {
    g_pFontCache->DrawTextA(m_nScreenX + 152, m_nScreenY + 387, std::to_string(coins).c_str(), kReviveYellow, 1, 0, 0, 0);
  }
}
