/*
 * Builds, refreshes and draws the house's wish windows, and turns their clicks into house
 * requests. House values are read live from the shared home property and wish data from g_WishMgr;
 * the windows themselves keep little more than their controls, the request key and view state such
 * as the chosen multiplier or the scroll offset. A click reaches a window's Msg as CN_CLICK with
 * the control's pointer as data. Msg then sends a request through MwSend, or first opens a
 * confirmation box carrying the window's own code and type, whose handler sends the request. Each
 * OnCreate makes the controls before it fills or places them.
 */
#include "house/MagicWishWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/WishMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/PlainPanel.h"
#include "model/house/HomeDetail.h"
#include "model/house/HomeHelp.h"
#include "controls/HouseDrawing.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/PropRecord.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kWishFont = 1;
constexpr DWORD kWishWhite = 0xFFFFFFFF, kWishBlack = 0xFF000000, kWishGreen = 0xFF00FF00, kWishBlue = 0xFF0000FF;
constexpr DWORD kWishRed = 0xFFFF0000, kWishHover = 0xFFFF7D00, kWishPressed = 0xFFCF4E00;
// The position in this table is the choice index: PopMulti pushes the lines in this order and
// CN_CHOICE hands the index back, so a reordering changes what a choice means.
constexpr int kWishMultipliers[CMagicWishWnd::MULTIPLIERS] = {1, 2, 3, 4, 5, 6, 12};
constexpr int kWishCloseX = 331, kWishCloseY = 3, kWishCloseLook = 1, kWishTitleX = 160, kWishTitleY = 13;
constexpr int kWishSettingsX = 240, kWishButtonY = 260, kWishSettingsLook = 647;
// The use button stands at kWishUseOwnerX when the settings button is beside it, else at
// kWishUseX.
constexpr int kWishUseOwnerX = 74, kWishUseX = 160, kWishUseLook = 646;
constexpr int kWishIconX = 21, kWishIconY = 45;
constexpr int kWishEditX = 201, kWishEditY = 123, kWishEditW = 120, kWishEditH = 14, kWishDropLook = 405;
constexpr int kWishOilX = 131, kWishOilY = 241, kWishOilW = 157, kWishOilH = 11;
constexpr int kWishOilButtonX = 296, kWishOilButtonY = 236, kWishOilLook = 724;
constexpr int kWishCostX = 201, kWishCostY = 150;
// kWishTextX is a left edge, while kWishNextCentre is the middle of a line whose start depends on
// its width.
constexpr int kWishTextX = 134, kWishNextCentre = 234;
constexpr int kWishExtraW = 200, kWishExtraH = 64;
constexpr int kLearnTitleX = 156, kLearnTitleY = 13, kLearnCloseX = 326, kLearnCloseY = 3, kLearnIconStep = 80;
constexpr int kLearnIconY0 = 30, kLearnOkX = 264, kLearnOkY = 260, kLearnOkLook = 4;
constexpr int kLearnEffectX = 28, kLearnEffectY = 262;
constexpr int kCfgTitleY = 13, kCfgCloseX = 215, kCfgCloseY = 170, kCfgCloseLook = 5;
constexpr int kCfgAllowX = 35, kCfgAllowY = 55, kCfgAllowLook = 146;
constexpr int kCfgEditX = 128, kCfgFeeY = 90, kCfgReceivedY = 120, kCfgEditW = 120, kCfgEditH = 14, kCfgDigits = 8;
constexpr int kCfgOkX = 64, kCfgOkY = 170, kCfgOkLook = 4, kCfgCollectLook = 645;
constexpr int kHelpCloseLook = 4;

// The null test keeps a message with data 0 from matching a control that was not created, such as
// m_pSettings outside the owner's own house.
bool MwFrom(intptr_t data, const void* control) { return control && data == reinterpret_cast<intptr_t>(control); }

// The length is passed on its own because a body is binary and may hold zero bytes. Without a game
// control the request is dropped and the caller is not told.
void MwSend(WORD op, const std::string& body) {
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(op, body.data(), static_cast<int>(body.size()));
}

// Lowest byte first: MwLe(0x1234, 2) gives 0x34, 0x12. Higher bytes that do not fit are cut off,
// so a wish id sent in 2 bytes must be below 65536. At most 4 bytes may be asked for, since a
// 32-bit value cannot be shifted by 32.
std::string MwLe(DWORD v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; i++) out += static_cast<char>(v >> (8 * i));
  return out;
}

// The format may use one or two %d; an argument it does not name is ignored. Longer results are
// cut at 127 bytes.
std::string MwText(const char* format, int a, int b = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The house's u32 values (fees, feng-shui, energy) and the costs made of them
// are unsigned: written as such, never as negative numbers.
std::string MwAmount(const char* format, unsigned long long a, unsigned long long b = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// This is a reference to the shared data, not a snapshot, so each call sees the values as they are
// at that moment.
const CHomeDetailMgr::CHomeProperty& MwProps() { return CHomeDetailMgr::Property(); }

// The wish of slot 0 and a level of it; null when either is missing.
const CWishLevel* MwLevel(int level) {
  // Levels are counted from 0 here, while the windows print them from 1.
  const CMagicWish* wish = g_WishMgr.FindWish(MwProps().m_wWishIds[0]);
  return wish ? wish->GetLevel(level) : nullptr;
}

// "Effect" with "：number" after it when the number is not 0.
std::string MwEffectText(const CWishLevel& level) {
  std::string text = level.m_strEffect;
  if (level.m_nEffectNum != 0) text += "：" + std::to_string(level.m_nEffectNum);
  return text;
}

}  // namespace

// ---- the wish icon ----------------------------------------------------------------------------

void CCtrlWish::OnCreate() { ReSize(kWidth, kHeight); }

// The rectangle is in screen coordinates, so whoever sets it must set it again when the window
// moves.
void CCtrlWish::SetClip(int left, int top, int right, int bottom) {
  m_Clip[0] = left;
  m_Clip[1] = top;
  m_Clip[2] = right;
  m_Clip[3] = bottom;
}

int CCtrlWish::PictureId() const {
  const CMagicWish* wish = g_WishMgr.FindWish(static_cast<int>(m_dwWishId));
  return kPictureBase + (wish ? wish->m_nWishTex : 0);
}

void CCtrlWish::OnDraw() {
  const DWORD colour = m_byUsable ? 0xFFFFFFFF : kFaded;
  // Without a clip the picture is drawn relative to the control; with one the visible part is
  // worked out in screen coordinates.
  if (!HasClip()) {
    DrawTexById(0, 0, PictureId(), kInterfacePack, colour);
  } else if (CTexture* picture = GetInterfaceTex(PictureId()); picture && g_pGraphic) {
    // Only the part of the picture inside the clip rectangle is drawn.
    const int left = std::max(m_nScreenX, m_Clip[0]), top = std::max(m_nScreenY, m_Clip[1]);
    // The source rectangle is the visible part less the control's screen position, so the picture
    // is cut and not squeezed. With the control at x 100 and a clip starting at 121, drawing
    // starts at 121 from column 21 of the picture.
    const int right = std::min(m_nScreenX + picture->GetWidth(), m_Clip[2]);
    const int bottom = std::min(m_nScreenY + picture->GetHeight(), m_Clip[3]);
    // A picture wholly outside the clip gives an empty or reversed rectangle and is skipped.
    if (left < right && top < bottom) {
      g_pGraphic->DrawTextureRect(left, top, picture, left - m_nScreenX, top - m_nScreenY, right - m_nScreenX,
                                  bottom - m_nScreenY, 0, 0, colour);
    }
  }
  // The highlight comes last, over the picture, starts 6 pixels further up and left, and is not
  // cut by the clip rectangle.
  if (m_bSelected) DrawTexById(-6, -6, kHighlight, kInterfacePack, 0xFFFFFFFF);
}

// The parent gets this control's pointer as data, which is what MwFrom compares. An icon without a
// wish takes the click but reports nothing.
bool CCtrlWish::OnClick(int index) {
  CControl* parent = GetParent();
  if (m_dwWishId && parent) parent->Msg(CN_CLICK, index, reinterpret_cast<intptr_t>(this));
  return true;
}

// ---- the wish window --------------------------------------------------------------------------

int CMagicWishWnd::Multiplier(int k) { return kWishMultipliers[std::clamp(k, 0, MULTIPLIERS - 1)]; }

uint64_t CMagicWishWnd::EnergyCost() const {
  // The casts come before the addition and the product, so neither wraps at 32 bits. With a cost
  // of 100, an extra cost of 20 and choice 6, the result is 12 × 120 = 1440.
  return static_cast<uint64_t>(Multiplier(m_nMulti)) *
         (static_cast<uint64_t>(MwProps().m_dwWishCosts[0]) + MwProps().m_dwWishExtra[0]);
}

void CMagicWishWnd::OnCreate() {
  GUARD("CMagicWishWnd::OnCreate");
  // A size already set is kept; the plain panel is only made when there is none.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kWishCloseX, kWishCloseY, kWishCloseLook);
  SetAutoTitle("魔法愿望");
  SetTitlePos(kWishTitleX, kWishTitleY);
  int useX = kWishUseX;
  // Only the owner inside the house gets the settings button. In the other modes m_pSettings stays
  // null and the use button takes the single-button place.
  if (CHouseMiscMgr::HouseMode() == CHouseMiscMgr::MODE_OWN_INSIDE) {
    CreateButton(kWishSettingsX, kWishButtonY, &m_pSettings, kWishSettingsLook, 1, 1, nullptr);
    useX = kWishUseOwnerX;
  }
  m_pIcon = new CCtrlWish;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, kWishIconX, kWishIconY, CCtrlWish::kWidth, CCtrlWish::kHeight, CS_NOBACK, 0, nullptr);
  CreateButton(useX, kWishButtonY, &m_pUse, kWishUseLook, 1, 1, nullptr);
  m_pDuration = new CChoiceEdit;
  AddControl(m_pDuration, -1);
  m_pDuration->Create(this, kWishFont, -1, kWishGreen, 0, kWishEditX, kWishEditY, kWishEditW, kWishEditH);
  m_pDuration->m_bTyping = 0;
  CreateButton(kWishEditX + kWishEditW, kWishEditY, &m_pDurationDrop, kWishDropLook, 1, 1, nullptr);
  // This control only marks the place of the bar and carries its tip; OnDraw paints the filled
  // part into its rectangle.
  m_pOilBar = new CControl;
  AddControl(m_pOilBar, -1);
  m_pOilBar->Create(this, kWishOilX, kWishOilY, kWishOilW, kWishOilH, CS_NOBACK, 0, nullptr);
  m_pOilBar->SetEnable(0);
  CreateButton(kWishOilButtonX, kWishOilButtonY, &m_pOil, kWishOilLook, 1, 1, nullptr);
  // The updates run last because they write into the controls made above and skip those that are
  // still null.
  Update();
  UpdateMulti();
  UpdateVisitorPower();
}

// Copies slot 0 into the icon and hides the use button while the slot is empty. The duration and
// the cost have their own methods, UpdateMulti and UpdateVisitorPower, and are not touched here.
void CMagicWishWnd::Update() {
  const CHomeDetailMgr::CHomeProperty& p = MwProps();
  if (m_pIcon) {
    m_pIcon->m_dwWishId = p.m_wWishIds[0];
    m_pIcon->m_dwEnergy = p.m_dwWishCosts[0];
    m_pIcon->m_byUsable = p.m_byWishUsable[0];
  }
  if (m_pUse) {
    m_pUse->SetEnable(p.m_wWishIds[0] != 0 ? 1 : 0);
    m_pUse->SetShow(p.m_wWishIds[0] != 0 ? 1 : 0);
  }
}

// The duration texts are copied one by one: the formatter reuses one buffer.
void CMagicWishWnd::PopMulti() {
  if (const CWishLevel* level = MwLevel(MwProps().m_byWishLevel)) {
    // The choices are shared by all users of CEditPoper, so the old ones are cleared before the
    // seven durations are pushed. When the level is unknown they are left alone, yet the list is
    // still asked for below.
    CEditPoper::ClearChoice();
    for (int k = 0; k < MULTIPLIERS; k++) {
      const std::string line = CWishMgr::FormatDuration(level->m_nDura * kWishMultipliers[k]);
      CEditPoper::PushChoice(line.c_str(), kWishGreen);
    }
  }
  // The edit's pointer goes along as data; Msg accepts a list message only when its data is this
  // edit.
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pDuration));
  // From now on Draw leaves out the hint balloon.
  m_bListOpened = true;
}

// Shows the level's duration times the chosen multiplier: a duration of 30 with choice 2 is
// formatted as 90. An unknown level is formatted as 0.
void CMagicWishWnd::UpdateMulti() {
  const CWishLevel* level = MwLevel(MwProps().m_byWishLevel);
  const std::string text = CWishMgr::FormatDuration(level ? level->m_nDura * Multiplier(m_nMulti) : 0);
  if (m_pDuration) m_pDuration->SetText(text.c_str());
}

// Rebuilds the cost text as the window's link. It depends on the energy, the costs and m_nMulti,
// so it must run again after a change to one of them.
void CMagicWishWnd::UpdateVisitorPower() {
  // Without this each refresh would add another link over the earlier ones.
  m_Links.clear();
  const uint64_t cost = EnergyCost();
  // Energy equal to the cost is enough; only less counts as short.
  const bool shortOf = MwProps().m_dwWishEnergy < cost;
  std::string text = MwAmount("%llu", cost);
  if (shortOf) text += "（能源不足）";
  // When energy is short the link carries this window's code with TYPE_POWER_LINK, which Msg
  // answers with OP_POWER. Otherwise its code is 0 and it serves as plain cost text.
  const SLinkCommand command{shortOf ? static_cast<UINT>(AUTO_MAGIC_WISH) : 0u, TYPE_POWER_LINK, 0};
  CLinkText link;
  link.Assign(text.c_str(), kWishCostX, kWishCostY, kWishFont, "", &command, nullptr);
  link.SetColors(shortOf ? kWishRed : m_dwColors[COLOR_KIND1], kWishHover, kWishPressed);
  AddLinkedTextEx(link);
}

// Handles clicks first, then the duration list, then the window's own code. Whatever is not taken,
// including unknown types of the own code, goes on to the base class.
bool CMagicWishWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMagicWishWnd::Msg");
  if (code == CN_CLICK) {
    if (MwFrom(data, m_pUse)) {
      // Anyone but a visitor goes straight to TYPE_USE. A visitor is refused when the owner has
      // not allowed it, or else must confirm a box that carries the same code and type, so both
      // ways end in the one place that sends the request.
      if (CHouseMiscMgr::HouseMode() != CHouseMiscMgr::MODE_VISITOR) {
        Msg(AUTO_MAGIC_WISH, TYPE_USE, 0);
      } else if (!MwProps().m_byWishForVisitors) {
        CMsgBoxMgr::PopSimpleAlert("此小屋的主人不允许他人使用此小屋的愿望", 0, 0, 0, 0);
      } else {
        const std::string text = MwAmount("使用本次愿望需要支付%llu手续费、消耗你小屋中%llu点能源值，确认使用？",
                                            MwProps().m_dwWishFee, EnergyCost());
        CMsgBoxMgr::PopSimpleComfirm(text.c_str(), AUTO_MAGIC_WISH, TYPE_USE, 0, 0, 4, 5);
      }
      return true;
    }
    if (MwFrom(data, m_pSettings)) {
      PostWnd(AUTO_MAGIC_WISH_CFG, AUTO_TYPE_OPEN, static_cast<intptr_t>(m_dwKey));
      return true;
    }
    if (MwFrom(data, m_pDurationDrop)) {
      PopMulti();
      return true;
    }
    if (MwFrom(data, m_pOil)) {
      MwSend(OP_OIL, MwLe(m_dwKey, 4));
      return true;
    }
  }
  // A request to fill the list for this edit is served like a click on the drop button.
  if (code == WND_CHOICE_FILL && MwFrom(data, m_pDuration)) {
    PopMulti();
    return true;
  }
  if (code == CN_CHOICE && MwFrom(data, m_pDuration)) {
    // The index comes from a message, so it is brought into the table's range before it is stored;
    // the cost is then worked out again for it.
    m_nMulti = std::clamp(static_cast<int>(type), 0, MULTIPLIERS - 1);
    UpdateVisitorPower();
    return true;
  }
  if (code == AUTO_MAGIC_WISH) {
    switch (type) {
      case TYPE_UPDATE: Update(); return true;
      case TYPE_USE:
        // The body is 10 bytes: wish id (2), key (4), multiplier (4). The multiplier itself is
        // sent and not its index, so choice 6 sends 12. It is read here, after any confirmation,
        // and so is the choice in force at sending.
        MwSend(OP_USE, MwLe(MwProps().m_wWishIds[0], 2) + MwLe(m_dwKey, 4) +
                               MwLe(static_cast<DWORD>(Multiplier(m_nMulti)), 4));
        return true;
      case TYPE_ENERGY: UpdateVisitorPower(); return true;
      case TYPE_POWER_LINK: MwSend(OP_POWER, MwLe(m_dwKey, 4)); return true;
      default: break;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// Draws the present level for everyone, then the next level for the owner inside the house, or the
// extra cost for a visitor. Nothing is drawn when slot 0 has no known wish.
void CMagicWishWnd::DrawLevels() {
  const CHomeDetailMgr::CHomeProperty& p = MwProps();
  const int level = p.m_byWishLevel;
  if (!g_WishMgr.FindWish(p.m_wWishIds[0])) return;
  if (const CWishLevel* current = MwLevel(level)) {
    // The duration and cost labels belong to values drawn elsewhere: the duration edit and the
    // cost link stand beside them on the same rows.
    TextOut(kWishTextX, 98, MwEffectText(*current).c_str(), kWishWhite, 0, 0, 0, kWishFont);
    TextOut(kWishTextX, 124, "持续时间：", kWishWhite, 0, 0, 0, kWishFont);
    TextOut(kWishTextX, 150, "能源消耗：", kWishWhite, 0, 0, 0, kWishFont);
  }
  const int mode = CHouseMiscMgr::HouseMode();
  if (mode == CHouseMiscMgr::MODE_OWN_INSIDE) {
    const CWishLevel* next = MwLevel(level + 1);
    // At the highest level there is no next one to describe.
    if (!next) return;
    char line[160];
    std::snprintf(line, sizeof line, "下一级 / %s%d", "需求风水值：", next->m_nNeedGeoIndex);
    TextOut(kWishNextCentre - STRLEN(line, kWishFont) / 2, 178, line, kWishBlack, 0, 0, 0, kWishFont);
    // The stored level counts from 0, so the next one is printed as level + 2. A stored 2 is shown
    // as level 3, and its next level, index 3, as level 4.
    std::snprintf(line, sizeof line, "%d级：%s", level + 2, MwEffectText(*next).c_str());
    TextOut(kWishTextX, 192, line, kWishBlack, 0, 0, 0, kWishFont);
    std::snprintf(line, sizeof line, "能源消耗：%d点/%d分钟", next->m_nPowerCost, next->m_nDura);
    TextOut(kWishTextX, 206, line, kWishBlack, 0, 0, 0, kWishFont);
  } else if (mode == CHouseMiscMgr::MODE_VISITOR && p.m_dwWishExtra[0] != 0) {
    const char* extra = g_SeriesContentMgr.GetNamed(CSeriesContentMgr::TEXT_EXTRA_POWER).GetText();
    if (g_pFontCache && *extra) {
      // The scroll offset is 0, so the text stands still in its box.
      g_pFontCache->DrawScrollText(m_nScreenX + kWishTextX, m_nScreenY + 178, extra, kWishBlack, kWishExtraW,
                                   kWishExtraH, 0, kHouseTextGap, kHouseTextSpacing, 0);
    }
    const std::string base = MwAmount("该愿望基本能源消耗：%llu", p.m_dwWishCosts[0]);
    TextOut(kWishTextX, 218, base.c_str(), kWishBlue, 0, 0, 0, kWishFont);
  }
}

void CMagicWishWnd::OnDraw() {
  GUARD("CMagicWishWnd::OnDraw");
  const CHomeDetailMgr::CHomeProperty& p = MwProps();
  const bool visitor = CHouseMiscMgr::HouseMode() == CHouseMiscMgr::MODE_VISITOR;
  // The same row shows the fee to a visitor and the feng-shui value to everybody else.
  const std::string first =
      visitor ? MwAmount("手 续 费：%llu", p.m_dwWishFee) : MwAmount("风 水 值：%llu", p.m_dwFengShui);
  TextOut(kWishTextX, 46, first.c_str(), kWishWhite, 0, 0, 0, kWishFont);
  TextOut(kWishTextX, 72, MwText("愿望等级：%d", p.m_byWishLevel + 1).c_str(), kWishWhite, 0, 0, 0, kWishFont);
  // The blessing oil.
  const DWORD oil = p.m_dwOil, oilMax = p.m_dwOilMax;
  // The tip is set again only when a value changed, not on each frame. The last values start at
  // -1, so even 0 of 0 sets it the first time.
  if (static_cast<int>(oil) != m_nLastOil || static_cast<int>(oilMax) != m_nLastOilMax) {
    m_nLastOil = static_cast<int>(oil);
    m_nLastOilMax = static_cast<int>(oilMax);
    if (m_pOilBar) m_pOilBar->SetTips(MwAmount("祝福油：%llu/%llu", oil, oilMax).c_str());
  }
  if (m_pOilBar && g_pGraphic && oilMax > 0) {
    // The maximum is known to be above 0 here, so the division is valid. Oil above the maximum is
    // capped, and the product is made in 64 bits so that it cannot wrap. A bar 157 wide with 50 of
    // 200 fills 157 × 50 / 200 = 39 pixels.
    const int filled = static_cast<int>(static_cast<uint64_t>(m_pOilBar->m_nWidth) * std::min(oil, oilMax) / oilMax);
    const int x = m_pOilBar->m_nScreenX, y = m_pOilBar->m_nScreenY;
    // With nothing filled the right edge would lie left of the start, so no rectangle is drawn.
    if (filled > 0) g_pGraphic->FillRect(kOilColour, x, y, x + filled - 1, y + m_pOilBar->m_nHeight - 1);
  }
  // An empty bar (no maximum) is not full.
  if (m_pOil) m_pOil->m_bBlink = oilMax > 0 && oil == oilMax;
  DrawLevels();
}

void CMagicWishWnd::Draw() {
  // The base class draws the window first, so the balloon lies on top of it. It is shown until the
  // duration list has been opened once.
  CCtrlWindowSAuto::Draw();
  if (!IsShow() || m_bListOpened || !m_pDuration) return;
  DrawTipBalloon(m_pDuration->m_nScreenX + m_pDuration->m_nWidth / 2 + 50, m_pDuration->m_nScreenY - 4,
                 "点击选择持续时间", false);
}

// ---- the learning window ------------------------------------------------------------------------

void CMagicWishLearnWnd::OnCreate() {
  GUARD("CMagicWishLearnWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetAutoTitle("许愿");
  SetTitlePos(kLearnTitleX, kLearnTitleY);
  SetCloseButton(kLearnCloseX, kLearnCloseY, kWishCloseLook);
  for (int i = 0; i < ICONS; i++) {
    m_pIcons[i] = new CCtrlWish;
    m_pIcons[i]->m_bLearning = 1;
    AddControl(m_pIcons[i], -1);
    // These positions last only until UpdateIconPos at the end of this method, which spaces the
    // icons by width and gap.
    m_pIcons[i]->Create(this, kLearnIconStep * i, kLearnIconY0, CCtrlWish::kWidth, CCtrlWish::kHeight, CS_NOBACK, 0,
                        nullptr);
  }
  CreateButton(kLearnOkX, kLearnOkY, &m_pOk, kLearnOkLook, 1, 1, nullptr);
  // Update gives the icons their ids, UpdateClips cuts them to the icon area, and UpdateIconPos
  // puts them in place, already taking the first step when a run is waiting.
  Update();
  UpdateClips();
  UpdateIconPos();
}

// Turns the icon area into screen coordinates. With the window at (100, 50) the clip runs from
// (121, 94) to (446, 299).
void CMagicWishLearnWnd::UpdateClips() {
  for (CCtrlWish* icon : m_pIcons) {
    if (icon) {
      icon->SetClip(m_nScreenX + kIconArea.left, m_nScreenY + kIconArea.top, m_nScreenX + kIconArea.right,
                    m_nScreenY + kIconArea.bottom);
    }
  }
}

void CMagicWishLearnWnd::OnMove() {
  // The base class goes first, so that the clips are made from the window's position after its own
  // handling of the move.
  CCtrlWindowSAuto::OnMove();
  UpdateClips();
}

// The run shows the drawn ids from the last one back, then the offered ones.
void CMagicWishLearnWnd::Update() {
  const std::vector<int>& run = g_WishMgr.GetOffers();
  const int n = static_cast<int>(run.size());
  for (int i = 0; i < ICONS; i++) {
    if (!m_pIcons[i]) continue;
    // Icon i shows entry n - 1 - i; past the start of the run it shows the offered wish i - n.
    // With n = 2 the icons show run[1], run[0], offered 0 and offered 1.
    const int r = n - 1 - i;
    const DWORD id = r >= 0 ? static_cast<DWORD>(run[static_cast<size_t>(r)]) : g_WishMgr.GetLearned(i - n);
    m_pIcons[i]->m_dwWishId = id;
    m_pIcons[i]->SetShow(id != 0 ? 1 : 0);
    // Icons can be clicked only once the run is empty, so no passing picture can be chosen.
    m_pIcons[i]->SetEnable(id != 0 && n == 0 ? 1 : 0);
  }
}

// Called from OnDraw, so the run moves one step per drawn frame. Once the run is empty the offset
// stays put and the icons are just placed again.
void CMagicWishLearnWnd::UpdateIconPos() {
  if (!g_WishMgr.GetOffers().empty()) {
    // A frame factor of 2 doubles the step.
    const bool halfSpeed = g_pGraphic && g_pGraphic->GetFrameFactor() == 2;
    m_nOffset += halfSpeed ? 2 * m_nStep : m_nStep;
    // One icon and its gap take 112 pixels. In steps of 12 the offset reaches 120, drops to 8, and
    // the ids move one icon to the left. Icon 0 then stands at 21 - 8 = 13, just where icon 1 with
    // the same picture would have been (133 - 120), so the change is not seen.
    if (m_nOffset > kGap + CCtrlWish::kWidth) {
      m_nOffset -= kGap + CCtrlWish::kWidth;
      g_WishMgr.DropLastOffer();
      // The last step may leave a remainder; clearing it lines the offered wishes up with the left
      // edge of the area.
      if (g_WishMgr.GetOffers().empty()) m_nOffset = 0;
      Update();
    }
  }
  for (int i = 0; i < ICONS; i++) {
    // At rest the icons start at 21, 133, 245 and 357. The fourth lies beyond the area's right
    // edge at 346 and comes into view only while the run moves.
    if (m_pIcons[i]) m_pIcons[i]->Move((kGap + CCtrlWish::kWidth) * i + kIconArea.left - m_nOffset, kIconArea.top);
  }
}

// Gives the icon's index, or -1 when none is selected; callers must test for that before indexing
// m_pIcons.
int CMagicWishLearnWnd::Selected() const {
  for (int i = 0; i < ICONS; i++) {
    if (m_pIcons[i] && m_pIcons[i]->m_bSelected) return i;
  }
  return -1;
}

bool CMagicWishLearnWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMagicWishLearnWnd::Msg");
  if (code == CN_CLICK) {
    for (int j = 0; j < ICONS; j++) {
      if (!MwFrom(data, m_pIcons[j])) continue;
      // Selecting one icon clears the others, so at most one is ever marked, as Selected relies
      // on.
      for (int i = 0; i < ICONS; i++) {
        if (m_pIcons[i]) m_pIcons[i]->m_bSelected = i == j ? 1 : 0;
      }
      return true;
    }
    if (MwFrom(data, m_pOk)) {
      const int selected = Selected();
      if (selected < 0) {
        CMsgBoxMgr::PopSimpleAlert("请点击愿望图标，选择一个你想获得的愿望。", 0, 0, 0, 0);
        return true;
      }
      // The wish id travels as the data of the confirmation, so the answer does not depend on the
      // selection any more.
      const DWORD id = m_pIcons[selected]->m_dwWishId;
      const CMagicWish* wish = g_WishMgr.FindWish(static_cast<int>(id));
      char text[256];
      std::snprintf(text, sizeof text, "你确定要选择%s愿望作为你小屋的愿望吗？选择后将不可删除，请慎重选择。",
                    wish ? wish->m_strName.c_str() : "");
      CMsgBoxMgr::PopSimpleComfirm(text, AUTO_MAGIC_WISH_LEARN, TYPE_CHOSEN, static_cast<intptr_t>(id), 0, 4, 5);
      return true;
    }
  }
  if (code == AUTO_MAGIC_WISH_LEARN && type == TYPE_CHOSEN) {
    // The body is the wish id in 2 bytes and then the key in 4, after which the window is asked to
    // close without waiting for a reply.
    MwSend(OP_LEARN, MwLe(static_cast<DWORD>(data), 2) + MwLe(m_dwKey, 4));
    CSelfHelper::PushFrameMsg(AUTO_MAGIC_WISH_LEARN, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CMagicWishLearnWnd::OnDraw() {
  GUARD("CMagicWishLearnWnd::OnDraw");
  // Drawing also drives the run; the effect text waits until the run is over and an icon is
  // selected.
  UpdateIconPos();
  if (!g_WishMgr.GetOffers().empty()) return;
  const int selected = Selected();
  if (selected < 0) return;
  const CMagicWish* wish = g_WishMgr.FindWish(static_cast<int>(m_pIcons[selected]->m_dwWishId));
  // A newly chosen wish is described by its first level, index 0.
  const CWishLevel* level = wish ? wish->GetLevel(0) : nullptr;
  if (level) TextOut(kLearnEffectX, kLearnEffectY, level->m_strEffect.c_str(), kWishBlack, 0, 0, 0, kWishFont);
}

// ---- the settings window ------------------------------------------------------------------------

void CMagicWishCfgWnd::OnCreate() {
  GUARD("CMagicWishCfgWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetAutoTitle("相关设置");
  SetTitlePos(m_nWidth / 2, kCfgTitleY);
  SetCloseButton(kCfgCloseX, kCfgCloseY, kCfgCloseLook);
  m_pAllow = new CCtrlButtonS;
  m_pAllow->m_bCheckBox = 1;
  AddControl(m_pAllow, -1);
  m_pAllow->Create(this, kCfgAllowX, kCfgAllowY, kCfgAllowLook, 2);
  // Both number edits are made alike: digits only, and no more than 8 of them.
  const auto numberEdit = [this](int y) {
    auto* edit = new CCtrlEdit;
    AddControl(edit, -1);
    edit->Create(this, kWishFont, -1, kWishWhite, 0, kCfgEditX, y, kCfgEditW, kCfgEditH);
    edit->SetNumberOnly(1);
    edit->SetMaxLength(kCfgDigits);
    return edit;
  };
  m_pFee = numberEdit(kCfgFeeY);
  m_pReceived = numberEdit(kCfgReceivedY);
  // The received fees are only shown; the collect button beside them asks for them.
  m_pReceived->SetEnable(0);
  CreateButton(kCfgOkX, kCfgOkY, &m_pOk, kCfgOkLook, 1, 1, nullptr);
  CreateButton(kCfgEditX + kCfgEditW + 5, kCfgReceivedY - 5, &m_pCollect, kCfgCollectLook, 1, 1, nullptr);
  // This must follow the creation of the controls: the first Update clears m_bFirstUpdate even if
  // the edits are missing, and the allow flag and fee would then never be filled in.
  Update();
}

// The allow flag and the fee are taken once, so a refresh never overwrites
// what the owner is editing; the fees received follow every refresh.
void CMagicWishCfgWnd::Update() {
  const CHomeDetailMgr::CHomeProperty& p = MwProps();
  if (m_bFirstUpdate) {
    if (m_pAllow) m_pAllow->SetState(p.m_byWishForVisitors ? 1 : 0);
    if (m_pFee) {
      m_pFee->SetText(MwAmount("%llu", p.m_dwWishFee).c_str());
      // The text is read back after it was set, as the edit may not have taken it. BuildChange
      // needs this to tell a fee that was never shown from one the owner erased.
      m_bFeeShown = *m_pFee->GetText() != '\0';
    }
  }
  if (m_pReceived) m_pReceived->SetText(MwAmount("%llu", p.m_dwFeesReceived).c_str());
  m_bFirstUpdate = false;
}

// Compares the controls with the house's values at the time of sending. When nothing differs the
// body is just the 4-byte key.
std::string CMagicWishCfgWnd::BuildChange() const {
  const CHomeDetailMgr::CHomeProperty& p = MwProps();
  std::string body = MwLe(m_dwKey, 4);
  const BYTE allow = m_pAllow && m_pAllow->IsOn() ? 1 : 0;
  if (allow != p.m_byWishForVisitors) AppendPropRecord(body, 25, 1, &allow);
  // A fee of 150000000 has 9 digits and does not fit; if the edit is still empty the present fee
  // is kept and no record is made. If the fee had been shown and the owner erased it, the empty
  // text reads as 0 and a fee of 0 is sent.
  const bool unshown = m_pFee && !m_bFeeShown && !*m_pFee->GetText();
  const DWORD fee =
      m_pFee && !unshown ? static_cast<DWORD>(std::strtoul(m_pFee->GetText(), nullptr, 10)) : p.m_dwWishFee;
  if (fee != p.m_dwWishFee) {
    const std::string value = MwLe(fee, 4);
    // Record 27 carries the fee in 4 bytes, as record 25 above carries the allow flag in 1.
    AppendPropRecord(body, 27, 4, value.data());
  }
  return body;
}

void CMagicWishCfgWnd::SendChange() { MwSend(OP_SETTINGS, BuildChange()); }

bool CMagicWishCfgWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMagicWishCfgWnd::Msg");
  if (code == CN_CLICK && MwFrom(data, m_pOk)) {
    // The change is sent before the close is requested, because BuildChange reads the window's
    // controls. Collecting, below, leaves the window open.
    SendChange();
    CSelfHelper::PushFrameMsg(AUTO_MAGIC_WISH_CFG, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  if (code == CN_CLICK && MwFrom(data, m_pCollect)) {
    MwSend(OP_COLLECT, MwLe(m_dwKey, 4));
    return true;
  }
  // After the first fill this refreshes only the received fees.
  if (code == AUTO_MAGIC_WISH_CFG && type == TYPE_UPDATE) {
    Update();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CMagicWishCfgWnd::OnDraw() {
  GUARD("CMagicWishCfgWnd::OnDraw");
  const CHomeDetailMgr::CHomeProperty& p = MwProps();
  TextOut(150, 48, MwText("当前愿望等级：%d级", p.m_byWishLevel + 1).c_str(), kWishGreen, 0, 0, 0, kWishFont);
  TextOut(150, 62, MwAmount("手续费上限为：%llu", p.m_dwFeeLimit).c_str(), kWishGreen, 0, 0, 0, kWishFont);
  TextOut(70, 60, "允许他人使用", kWishWhite, 0, 0, 0, kWishFont);
  TextOut(25, 92, "需要支付手续费", kWishWhite, 0, 0, 0, kWishFont);
  TextOut(25, 121, "已收到的手续费", kWishWhite, 0, 0, 0, kWishFont);
}

// ---- the help window ---------------------------------------------------------------------------

void CMagicWishHelpWnd::OnCreate() {
  GUARD("CMagicWishHelpWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  // At 320 × 320 the text box is 240 wide and 220 high, which leaves the bottom strip for the
  // close button at (135, 265).
  m_nBoxWidth = m_nWidth - 2 * kMargin;
  m_nBoxHeight = m_nHeight - kMargin - 60;
  CreateButton(m_nBoxWidth / 2 + kMargin - 25, m_nHeight - 55, &m_pClose, kHelpCloseLook, 1, 1, nullptr);
  // The scroll is measured from this moment, so the text starts at offset 0 each time the window
  // is created.
  m_dwOpenTick = GetTickCount();
}

void CMagicWishHelpWnd::OnDraw() {
  const char* text = g_WishMgr.GetText();
  if (!g_pFontCache || !*text) return;
  // The text moves one unit per 128 ms, so 1280 ms give an offset of 10. It follows the clock and
  // not the frame rate, and the unsigned subtraction stays right when the tick count wraps to 0.
  const int offset = static_cast<int>((GetTickCount() - m_dwOpenTick) / kScrollMs);
  g_pFontCache->DrawScrollText(m_nScreenX + kMargin, m_nScreenY + kMargin, text, kWishBlack, m_nBoxWidth, m_nBoxHeight,
                               offset, kScrollGap, kLineSpacing, 0);
}

bool CMagicWishHelpWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK && MwFrom(data, m_pClose)) {
    // The button takes the same way out as the window's own close button.
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}
