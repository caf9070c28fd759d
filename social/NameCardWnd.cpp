#include "social/NameCardWnd.h"

#include <cstring>
#include <iterator>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "model/social/NameLists.h"

REGISTER_TAG_CLASS(CNameCardWnd, CCtrlWindowS, "CNameCardWnd", 1);

namespace {

// Page 0: the details 9 to 15 with the free text 15; page 1: the free text 1
// and the details 2 to 8.
const CNameCardWnd::SField kCardPage0[] = {
    {9, 146, 21, 116, 14},  {10, 146, 42, 116, 14}, {11, 146, 63, 116, 14}, {12, 146, 84, 116, 14},
    {13, 88, 105, 175, 14}, {14, 88, 126, 175, 14}, {15, 88, 147, 120, 48},
};
const CNameCardWnd::SField kCardPage1[] = {
    {1, 146, 19, 116, 28},  {2, 146, 57, 116, 14},  {3, 146, 79, 116, 14},  {4, 88, 101, 175, 14},
    {5, 88, 123, 175, 14},  {6, 88, 145, 175, 14},  {7, 88, 167, 175, 14},  {8, 88, 189, 175, 14},
};
constexpr int kCardMultiLength = 256;
constexpr int kCardFont = 1;
constexpr DWORD kCardTextColor = 0xFFFFFFFF;
constexpr int kCardCloseSkin = 4, kCardOkSkin = 4, kCardPageSkin = 9;

bool CardMultiLine(int field) { return field == 1 || field == 15; }

CNameCard* OwnNameCard() { return g_pGlobalData ? &g_pGlobalData->m_NameCard : nullptr; }

// Whether the card held is the player's own: its name field is the player's name.
bool HoldsOwnCard() {
  const CNameCard* card = OwnNameCard();
  const char* name = card ? card->GetInfoText(0) : nullptr;
  const char* own = g_pGameData ? g_pGameData->GetCharName() : nullptr;
  return name && own && *own && std::strcmp(name, own) == 0;
}

}  // namespace

CNameCardWnd::CNameCardWnd(int mode) : m_nMode(mode) {}

const CNameCardWnd::SField* CNameCardWnd::PageFields(int page, int* count) {
  if (count) *count = page == 0 ? static_cast<int>(std::size(kCardPage0)) : static_cast<int>(std::size(kCardPage1));
  return page == 0 ? kCardPage0 : kCardPage1;
}

void CNameCardWnd::OnCreate() {
  GUARD("CNameCardWnd::OnCreate");
  // Without a frame picture the card is a framed panel of its own size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  RemoveBodyChildControl();
  m_pOK = m_pPageButton = nullptr;
  for (CControl*& edit : m_pEdits) edit = nullptr;
  if (!m_pCloseButton) SetCloseButton(238, 212, kCardCloseSkin);
  if (Editable()) CreateButton(167, 212, &m_pOK, kCardOkSkin, 1, 1, nullptr);
  CreateButton(30, 217, &m_pPageButton, kCardPageSkin, 1, 1, nullptr);
  if (m_pPageButton) m_pPageButton->SetState(m_nPage);
  int count = 0;
  const SField* fields = PageFields(m_nPage, &count);
  const CNameCard* card = OwnNameCard();
  const int half = GbkFontSize(kCardFont) / 2;
  for (int i = 0; i < count; i++) {
    const SField& f = fields[i];
    CControl* edit = nullptr;
    if (CardMultiLine(f.nField)) {
      auto* multi = new CCtrlMultiEdit(kCardMultiLength, f.nWidth / half, f.nHeight / GbkFontSize(kCardFont),
                                       Editable() ? 1 : 0);
      AddControl(multi, -1);
      multi->Create(this, 0, f.nX, f.nY, f.nWidth, f.nHeight);
      edit = multi;
    } else {
      auto* line = new CCtrlEdit;
      AddControl(line, -1);
      line->Create(this, kCardFont, -1, kCardTextColor, CS_NOBACK, f.nX, f.nY, f.nWidth, f.nHeight);
      edit = line;
    }
    edit->SetText(card && card->GetInfoText(f.nField) ? card->GetInfoText(f.nField) : "");
    edit->SetEnable(Editable() ? 1 : 0);
    m_pEdits[i] = edit;
  }
}

void CNameCardWnd::SaveEdits() {
  CNameCard* card = OwnNameCard();
  if (!card) return;
  int count = 0;
  const SField* fields = PageFields(m_nPage, &count);
  for (int i = 0; i < count; i++) {
    if (m_pEdits[i]) card->AssignInfo(fields[i].nField, m_pEdits[i]->GetText());
  }
}

bool CNameCardWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNameCardWnd::Msg");
  if (code == CN_CLICK && m_pOK && data == reinterpret_cast<intptr_t>(m_pOK)) {
    // Only the player's own card is ever sent as the player's.
    if (!HoldsOwnCard()) return true;
    SaveEdits();
    if (g_pGameControl) g_pGameControl->SEND_Update_Self_NameCard();
    return true;
  }
  if (code == WND_NAME_CARD) {
    // A card arrived while the window is open: the window shows it in its
    // mode, so another player's card never stays editable.
    m_nMode = static_cast<int>(type);
    OnCreate();
    return true;
  }
  if (code == CN_CLICK && m_pPageButton && data == reinterpret_cast<intptr_t>(m_pPageButton)) {
    // The edits are made again from the card: what was typed and not sent is dropped.
    m_nPage = (m_nPage + 1) % kPages;
    OnCreate();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CNameCardWnd::OnClickCloseButton() {
  PostWnd(WND_NAME_CARD, 0, 0);  // closed from the queue: not inside its own handlers
}
