/*
 * Fills three small windows: the settings with their toggles and ranking title, the relations
 * texts, and a grid of item icons. The settings window stacks its controls from the top with m_nY
 * as the running height, then sizes itself to the result. Its ranking choice makes a round trip:
 * CallRankList offers the titles held, ChangeRank turns the chosen index back into a field and
 * asks the server, and a later kRankChanged notice refreshes the text.
 */
#include "character/CharPanels.h"

#include <string>

#include "controls/GoodIconEx.h"
#include "controls/LockButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlEdit.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// The toggles, top to bottom (entry 2 is not used).
struct PnlSToggle {
  // The index in m_pToggles, not the row: the rows follow the order of the table.
  int nEntry;
  const char* pszLabel;
  int nBit;
  int nLook;
};
constexpr PnlSToggle kPnlToggles[] = {
    {0, "公开信息", 0, 144},  {1, "显示帽子", 11, 146}, {3, "师徒头衔", 14, 144}, {4, "冒险称号", 15, 146},
    {5, "爵位称号", 23, 146}, {6, "订婚称号", 27, 146}, {7, "结婚称号", 31, 146},
};
constexpr int kPnlRankedStatus = 5;
constexpr int kStatusExSettings = 7;
constexpr int kRankEditHeight = 14;
constexpr UINT kChoiceMade = 523, kChoiceListAsked = 826, kRankChanged = 1328;
constexpr DWORD kPnlWhite = 0xFFFFFFFF, kPnlYellow = 0xFFFFFF00;

// The grade (0 none, 1-3) of ranking field i.
int PnlRankGrade(DWORD word, int field) { return static_cast<int>((word >> (2 * field)) & 3); }

// Sixteen fields of two bits fill the 32-bit word. Without a character it is 0, which reads as no
// ranking at all.
DWORD PnlRankingWord() { return g_pCharacter ? g_pCharacter->GetRankingWord() : 0; }

}  // namespace

// ---- the settings ----------------------------------------------------------

void CCharSettingWndS::OnCreate() {
  GUARD("CCharSettingWndS::OnCreate");
  m_nY = kGap;
  for (const PnlSToggle& t : kPnlToggles) {
    auto* toggle = new CCtrlLockButtonS;
    AddControl(toggle, -1);
    toggle->Create(this, 0, m_nY, t.nLook, t.nBit);
    // The toggle's width is known only after Create, so it is aligned to the right afterwards: a
    // width of 20 gives x = 100 - 2 - 20 = 78.
    toggle->Move(kWidth - kMargin - toggle->m_nWidth, m_nY);
    m_pToggles[t.nEntry] = toggle;
    m_nY += toggle->m_nHeight + kGap;
  }
  m_pRank = nullptr;
  // Without this status m_pRank stays null, and the other methods take that as having no ranking
  // row.
  if (g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(kPnlRankedStatus)) {
    m_pRank = new CChoiceEdit;
    AddControl(m_pRank, -1);
    m_pRank->Create(this, 1, -1, kPnlWhite, CS_NOBACK, kMargin, m_nY, kWidth - 2 * kMargin, kRankEditHeight);
    // Typing is off: the text comes only from UpdateRank and the choice list.
    m_pRank->m_bTyping = 0;
    UpdateRank();
    m_nY += kGap + m_pRank->m_nHeight;
  }
  // Must come last, as m_nY is the full height only once the controls are stacked.
  MakePlainPanel(*this, kWidth, m_nY);
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kStatusExSettings);
}

void CCharSettingWndS::OnDraw() {
  for (const PnlSToggle& t : kPnlToggles) {
    const CCtrlLockButtonS* toggle = m_pToggles[t.nEntry];
    if (!toggle) continue;
    const int fontHeight = 12;
    // Centres the label on its toggle: at y 2 with height 20 the text starts at 2 + 10 - 6 = 6.
    TextOut(kMargin, toggle->m_nY + toggle->m_nHeight / 2 - fontHeight / 2, t.pszLabel, kPnlWhite, 0, 0, 0, 1);
  }
  if (!m_pRank || !g_pGraphic) return;
  // The rectangles are drawn in screen positions, so the window's origin is added, unlike for
  // TextOut.
  const int left = m_nScreenX + m_pRank->m_nX, top = m_nScreenY + m_pRank->m_nY;
  const int right = left + m_pRank->m_nWidth, bottom = top + m_pRank->m_nHeight;
  g_pGraphic->FillRect(0x40000000, left, top, right, bottom);
  g_pGraphic->DrawRect(0xFF000000, left, top, right, top, 1);
  g_pGraphic->DrawRect(0xC0FFFFFF, left, bottom, right, bottom, 1);
  g_pGraphic->DrawRect(0xC0808080, right, top, right, bottom, 1);
  g_pGraphic->DrawRect(0xC0404040, left, top, left, bottom, 1);
}

bool CCharSettingWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCharSettingWndS::Msg");
  if (code == kChoiceMade) {
    // Puts back the title now in force, since ChangeRank only sends a request.
    UpdateRank();
    ChangeRank(static_cast<int>(type));
    return true;
  }
  if (code == kChoiceListAsked && m_pRank && data == reinterpret_cast<intptr_t>(m_pRank)) {
    CallRankList();
    return true;
  }
  if (code == kRankChanged) {
    UpdateRank();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CCharSettingWndS::UpdateRank() {
  if (!m_pRank || !g_pCharacter) return;
  if (PnlRankingWord() == 0) {
    m_pRank->SetText("没有进入排行榜");
    return;
  }
  // The high four bits hold the field number from 1, bits 2 and 3 the grade: 0x38 is field 3,
  // grade 2. A pair without a title leaves the old text.
  const BYTE shown = g_pCharacter->GetShownRank();
  if (const char* title = CSelfHelper::GetRankTitleName(shown >> 4, (shown >> 2) & 3)) {
    m_pRank->SetText((std::string("显示") + title).c_str());
  }
}

void CCharSettingWndS::CallRankList() {
  const DWORD word = PnlRankingWord();
  if (word) {
    for (int field = 0; field < kRankFields; field++) {
      const int grade = PnlRankGrade(word, field);
      if (!grade) continue;
      if (const char* title = CSelfHelper::GetRankTitleName(field + 1, grade)) CEditPoper::PushChoice(title, kPnlWhite);
    }
  }
  // Posted after the choices are pushed, and also when there are none.
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pRank));
}

void CCharSettingWndS::ChangeRank(int index) {
  const DWORD word = PnlRankingWord();
  int counted = 0;
  for (int field = 0; field < kRankFields; field++) {
    const int grade = PnlRankGrade(word, field);
    if (!grade) continue;
    // The list holds only the fields with a title: count those alone, so
    // that the choice names the field it showed.
    if (!CSelfHelper::GetRankTitleName(field + 1, grade)) continue;
    // With the word 0x24, fields 1 and 2 hold grades 1 and 2. Index 1 passes over field 1 and
    // sends field number 3, grade 2. An index beyond the list sends nothing.
    if (counted++ != index) continue;
    if (g_pGameControl) g_pGameControl->SEND_Player_RankAppear(field + 1, grade);
    return;
  }
}

// ---- the relations ----------------------------------------------------------

void CRalationCharWndS::OnCreate() { MakePlainPanel(*this, kWidth, kHeight); }

void CRalationCharWndS::OnDraw() {
  static constexpr const char* kLabels[] = {"伴侣宝贝", "伴侣关系", "归属旅团"};
  static constexpr int kTexts[] = {3, 4, 5};  // partner name, partner relation, guild
  for (int i = 0; i < 3; i++) {
    TextOut(2, 2 + 36 * i, kLabels[i], kPnlYellow, 0, 0, 0, 1);
    const char* text = g_pCharacter ? g_pCharacter->GetInfoText(kTexts[i]) : nullptr;
    if (text) TextOut(7, 20 + 36 * i, text, kPnlWhite, 0, 0, 0, 1);
  }
}

// ---- the properties grid ----------------------------------------------------------

void CCharPropWndS::OnCreate() {
  GUARD("CCharPropWndS::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  SetSwitchButton(294, 5, 2);
  SetCloseButton(324, 20, 1);
  for (int i = 0; i < kIcons; i++) {
    m_pIcons[i] = new CGoodIconEx;
    AddControl(m_pIcons[i], -1);
    // Six icons to a row: icon 8 lies at x = 156, y = 128.
    m_pIcons[i]->Create(this, 46 + 55 * (i % 6), 78 + 50 * (i / 6), 4, i);
  }
}

// Closing is posted as a message to window 801, not done inside the click handler.
void CCharPropWndS::OnClickCloseButton() { PostWnd(801, 0, 0); }
