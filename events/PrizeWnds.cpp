/*
 * Builds and drives two pop-up forms whose results go to the server through g_pGameControl. In the
 * mail form, SetAppendItem moves an item from a pack slot into the prize slot, OnOK runs
 * CheckBlank and asks for confirmation, and the answer returns to Msg as kConfirmCode, where
 * SendForm packs and sends the body. An item still in the slot is given back when the form is
 * destroyed. In the teleport list, AssignData parses the records, UpdatePage maps the current page
 * onto nine fixed buttons, and Msg turns page and selected button back into a destination.
 */
#include "events/PrizeWnds.h"

#include <cstdlib>
#include <cstring>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

namespace {

// ---- the mail form's layout and texts
constexpr int kMailButtonsY = 241, kMailOkX = 42, kMailCancelX = 173;
constexpr int kMailFieldX = 94, kMailFieldWidth = 166, kMailFieldHeight = 14;
constexpr int kMailAddressY = 192, kMailAddressHeight = 44, kMailAddressMax = 128;
constexpr int kMailPrizeX = 36, kMailPrizeY = 33;
constexpr DWORD kMailNoteColour = 0xFFFFFF00;
constexpr int kMailNoteX = 90, kMailNoteY[] = {33, 47, 61};
const char* const kMailNotes[] = {"如果信息有误，会导致您无法收", "到礼品，所以请务必确保以下信", "息的正确和有效"};
const char* const kMailMissing = "出现严重问题，请关闭提交界面";
const char* const kMailConfirm =
    "即将提交您的信息，如果您确信所填信息正确无误请点击“确认”按钮，点击“取消”按钮重填";
const char* const kMailTooLong = "    您所填写的资料过长，请修改";
constexpr int kMailMinName = 4, kMailMinPhone = 8, kMailPostcodeLength = 6, kMailMinPostcode = 10000;
constexpr int kMailMinAddress = 6;

// ---- the teleport list's layout
constexpr int kJumpButtonsY = 103, kJumpButtonGap = 100;
constexpr int kJumpPageFromRight = 30, kJumpPageUpY = 30, kJumpPageDownY = 80;
constexpr int kJumpChoiceX = 40, kJumpChoiceStepX = 75, kJumpChoiceY = 23, kJumpChoiceStepY = 27;
constexpr int kJumpOkStyle = 4, kJumpCloseStyle = 5, kJumpUpStyle = 90, kJumpDownStyle = 91, kJumpChoiceStyle = 146;
const char* const kJumpNoChoice = "您还没有选择目标地点";

// Counts bytes, not characters, so a Chinese character adds two or more. A missing control or text
// counts as 0 and so fails the minimum lengths in CheckBlank.
size_t TextLength(CControl* edit) { return edit && edit->GetText() ? strlen(edit->GetText()) : 0; }

// Serial 0 marks an empty slot, here and in CheckBlank, so a null or empty slot is passed over.
void GiveBack(CCtrlGoodIcon* slot) {
  tagGood* good = slot ? slot->GetGood() : nullptr;
  if (good && good->GetSerial() != 0) CCtrlGoodIcon::ReturnItems(slot->GetPack(), good->GetSerial());
}

// A click carries the sending control's address in data. The null test keeps a click with data 0
// from matching a button that was not created.
bool IsButton(UINT code, intptr_t data, const CControl* button) {
  return code == CN_CLICK && button && reinterpret_cast<const CControl*>(data) == button;
}

}  // namespace

// ---- the prize mail form ----------------------------------------------------------

CMailInfoWndQ::CMailInfoWndQ() { ClassValues().bFlag = true; }

// SetAppendItem has zeroed the serial in the source slot, so an item left here must be returned,
// whether the form closes by cancelling or after sending.
CMailInfoWndQ::~CMailInfoWndQ() { GiveBack(m_pPrizeSlot); }

void CMailInfoWndQ::OnCreate() {
  GUARD("CMailInfoWndQ::OnCreate");
  // An item still put aside goes back before the form takes a new one.
  if (tagGood* aside = CCtrlGoodIcon::FindPackHead(kPrizePack); aside && aside->GetSerial() != 0) {
    CCtrlGoodIcon::ReturnItems(kPrizePack, aside->GetSerial());
  }
  CreateButton(kMailOkX, kMailButtonsY, &m_pOkButton, 4, 1, 1, nullptr);
  CreateButton(kMailCancelX, kMailButtonsY, &m_pCancelButton, 5, 1, 1, nullptr);
  // The table holds the addresses of the member pointers, so that the loop can store each new
  // control in its member. The postcode's limit is the exact length CheckBlank asks for.
  const struct {
    CCtrlEdit** edit;
    int y, max;
  } fields[] = {{&m_pName, 82, 20}, {&m_pPhone1, 104, 24}, {&m_pPhone2, 126, 24}, {&m_pEmail, 148, 36},
                {&m_pPostcode, 170, kMailPostcodeLength}};
  for (const auto& f : fields) {
    *f.edit = new CCtrlEdit;
    AddControl(*f.edit, -1);
    (*f.edit)->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, kMailFieldX, f.y, kMailFieldWidth, kMailFieldHeight);
    (*f.edit)->SetMaxLength(f.max);
  }
  m_pPostcode->SetNumberOnly(1);
  // Integer division turns the pixel size into 166 / 6 = 27 and 44 / 12 = 3, so both follow when
  // the field's size is changed.
  m_pAddress = new CCtrlMultiEdit(kMailAddressMax, kMailFieldWidth / 6, kMailAddressHeight / 12, 1);
  m_pAddress->SetSmallLine(1);
  AddControl(m_pAddress, -1);
  m_pAddress->Create(this, 0, kMailFieldX, kMailAddressY, kMailFieldWidth, kMailAddressHeight);
  m_pPrizeSlot = new CCtrlGoodIcon;
  AddControl(m_pPrizeSlot, -1);
  // The slot uses the same pack that was searched for a leftover item at the top of this method.
  m_pPrizeSlot->Create(this, kMailPrizeX, kMailPrizeY, kPrizePack, 0);
}

void CMailInfoWndQ::OnDraw() {
  for (int i = 0; i < 3; ++i) TextOut(kMailNoteX, kMailNoteY[i], kMailNotes[i], kMailNoteColour, 0, 0, 0, 1);
}

bool CMailInfoWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMailInfoWndQ::Msg");
  if (IsButton(code, data, m_pOkButton)) {
    OnOK();
    return true;
  }
  if (IsButton(code, data, m_pCancelButton)) {
    OnCancel();
    return true;
  }
  // OnOK gives this code to both its alert and its confirmation. Only type 1 sends the form; other
  // answers are consumed without effect.
  if (code == kConfirmCode) {
    if (type == 1) SendForm();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CMailInfoWndQ::SetAppendItem(CCtrlGoodIcon* source) {
  GUARD("CMailInfoWndQ::SetAppendItem");
  tagGood* prize = m_pPrizeSlot ? m_pPrizeSlot->GetGood() : nullptr;
  tagGood* from = source ? source->GetGood() : nullptr;
  if (!prize || !from) return;
  // Must come before the copy, which overwrites the record and with it the serial needed to return
  // the earlier item.
  GiveBack(m_pPrizeSlot);
  prize->CopyFrom(*from);
  // The copy remembers the source pack and index. It has to be made before the source's serial is
  // zeroed, or the form would hold a serial of 0 and count as empty.
  prize->SetFromPack(source->GetPack());
  prize->SetFromPos(source->GetIndex());
  // The item leaves its pack while it lies in the form.
  from->SetSerial(0);
}

// The order of the checks sets which message wins. A wholly blank form fails them all and reports
// the missing prize; with a prize put in, it reports the address next.
std::string CMailInfoWndQ::CheckBlank() {
  if (!m_pName || !m_pPhone1 || !m_pPhone2 || !m_pEmail || !m_pPostcode || !m_pAddress || !m_pPrizeSlot) {
    return kMailMissing;
  }
  // Every check runs; the last failing one's message is shown.
  std::string message;
  if (TextLength(m_pName) < kMailMinName) message = "您的姓名长度少于4个字符";
  // One number of sufficient length is enough: 3 and 11 characters pass, 7 and 7 do not.
  if (TextLength(m_pPhone1) < kMailMinPhone && TextLength(m_pPhone2) < kMailMinPhone) {
    message = "请至少填写移动电话和固定电话中的一项，且号码长度不少于8个字符";
  }
  if (TextLength(m_pEmail) == 0) message = "您的电子邮件地址为空";
  // The length test comes first, so atoi runs only on a text of six bytes and never on a null one.
  // "009999" gives 9999 and is refused, "010000" gives 10000 and passes.
  if (TextLength(m_pPostcode) != kMailPostcodeLength || atoi(m_pPostcode->GetText()) < kMailMinPostcode) {
    message = "您的邮政编码不为6位或者小于010000";
  }
  if (TextLength(m_pAddress) < kMailMinAddress) message = "您的邮寄地址少于6个字符";
  const tagGood* prize = m_pPrizeSlot->GetGood();
  if (!prize || prize->GetSerial() == 0) message = "您尚未放入任何实物奖品";
  return message;
}

void CMailInfoWndQ::OnOK() {
  GUARD("CMailInfoWndQ::OnOK");
  const std::string message = CheckBlank();
  if (!message.empty()) {
    CMsgBoxMgr::PopSimpleAlert(message.c_str(), kConfirmCode, 0, 0, 0);
    return;
  }
  CMsgBoxMgr::PopSimpleComfirm(kMailConfirm, kConfirmCode, 1, 0, 0, 4, 5);
}

// SendForm ends here too, so both ways out of the form post the same message.
void CMailInfoWndQ::OnCancel() { PostWnd(WND_SEND_EGG, 1, 0); }

// Serial 57 and the name "Li Ming" start the body as 57, NUL, Li Ming, NUL. An unused phone still
// leaves its NUL, which keeps later fields in their places. The address has no terminator: the
// body's size marks its end.
std::string CMailInfoWndQ::BuildRequest() {
  const tagGood* prize = m_pPrizeSlot ? m_pPrizeSlot->GetGood() : nullptr;
  std::string body = std::to_string(prize ? prize->GetSerial() : 0);
  body.push_back('\0');
  for (CCtrlEdit* field : {m_pName, m_pPhone1, m_pPhone2, m_pEmail, m_pPostcode}) {
    body += field ? field->GetText() : "";
    body.push_back('\0');
  }
  body += m_pAddress ? m_pAddress->GetText() : "";
  return body;
}

// The fields are not checked again here; this relies on OnOK having passed them before it asked
// for confirmation.
void CMailInfoWndQ::SendForm() {
  GUARD("CMailInfoWndQ::SendForm");
  m_strRequest = BuildRequest();
  if (m_strRequest.size() > static_cast<size_t>(kMaxBody)) {
    // Kept open with its contents, so that the player can shorten them.
    CMsgBoxMgr::PopSimpleAlert(kMailTooLong, 0, 0, 0, 0);
    return;
  }
  if (g_pGameControl) {
    // The size goes along with the pointer because the body holds NULs: a string length would stop
    // after the serial.
    g_pGameControl->SEND_Submit_Concrete_Item(reinterpret_cast<const BYTE*>(m_strRequest.data()),
                                              static_cast<int>(m_strRequest.size()));
  }
  OnCancel();
}

// ---- the teleport list ----------------------------------------------------------

CJumpItemWnd::CJumpItemWnd() { ClassValues().bFlag = true; }

void CJumpItemWnd::OnCreate() {
  GUARD("CJumpItemWnd::OnCreate");
  CreateButton(0, kJumpButtonsY, &m_pOkButton, kJumpOkStyle, 1, 1, nullptr);
  // Moved only after creation, because the button's width is needed. In a window 300 wide with
  // buttons of 60, OK lands at (300 - 60 - 100) / 2 = 70 and close at (300 - 60 + 100) / 2 = 170.
  if (m_pOkButton) m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth - kJumpButtonGap) / 2, kJumpButtonsY);
  SetCloseButton(0, kJumpButtonsY, kJumpCloseStyle);
  if (m_pCloseButton) m_pCloseButton->Move((m_nWidth - m_pCloseButton->m_nWidth + kJumpButtonGap) / 2, kJumpButtonsY);
  CreateButton(0, kJumpPageUpY, &m_pPageUp, kJumpUpStyle, 0, 0, nullptr);
  CreateButton(0, kJumpPageDownY, &m_pPageDown, kJumpDownStyle, 0, 0, nullptr);
  for (CCtrlButtonS* page : {m_pPageUp, m_pPageDown}) {
    if (page) page->Move(m_nWidth - page->m_nWidth - kJumpPageFromRight, page->m_nY);
  }
  for (int i = 0; i < kPageSize; ++i) {
    // Fills three columns row by row: i = 5 is column 2, row 1, at x = 40 + 150 = 190 and y = 23 +
    // 27 = 50.
    CreateButton(kJumpChoiceX + kJumpChoiceStepX * (i % 3), kJumpChoiceY + kJumpChoiceStepY * (i / 3), &m_pChoices[i],
                 kJumpChoiceStyle, 0, 0, nullptr);
    if (m_pChoices[i]) m_pChoices[i]->m_nMaxState = 1;  // selected or not
  }
  // With no destinations yet, this hides the choices and page buttons until AssignData fills the
  // list.
  UpdatePage();
}

// The old list is dropped first, so a null or empty buffer leaves an empty window, not stale
// destinations.
void CJumpItemWnd::AssignData(const BYTE* buffer, int length) {
  GUARD("CJumpItemWnd::AssignData");
  m_Destinations.clear();
  m_nPage = 0;
  if (buffer && length > 0) {
    ByteReader records(buffer, length);
    // A short tail is ignored: 45 bytes give two destinations and leave 5 bytes unread.
    while (records.Remaining() >= kRecordSize) {
      SDestination d;
      d.nNumber = records.I32();
      char name[kRecordSize - 4] = {};
      records.Bytes(name, sizeof name);
      name[sizeof name - 1] = '\0';  // at most 15 bytes of name
      d.strName = name;
      m_Destinations.push_back(std::move(d));
    }
  }
  // Selection belongs to a button, not to a destination, so a mark from the old list would
  // otherwise select an entry of the new one.
  for (CCtrlButtonS* choice : m_pChoices) {
    if (choice) choice->SetState(0);
  }
  UpdatePage();
}

void CJumpItemWnd::UpdatePage() {
  const int count = static_cast<int>(m_Destinations.size());
  for (int i = 0; i < kPageSize; ++i) {
    CCtrlButtonS* button = m_pChoices[i];
    if (!button) continue;
    // Button 4 on page 1 stands for destination 1 * 9 + 4 = 13; with 12 destinations it is
    // disabled and hidden.
    const int d = m_nPage * kPageSize + i;
    const bool shown = d < count;
    if (shown) button->SetAppText(m_Destinations[d].strName.c_str());
    button->SetEnable(shown);
    button->SetShow(shown);
  }
  // The page buttons appear with more destinations than a page holds, so
  // that every destination can be reached.
  const bool paged = count > kPageSize;
  for (CCtrlButtonS* page : {m_pPageUp, m_pPageDown}) {
    if (!page) continue;
    page->SetEnable(paged);
    page->SetShow(paged);
  }
}

bool CJumpItemWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CJumpItemWnd::Msg");
  // A null sender has to leave here, since it would compare equal to a button pointer that is
  // still null.
  if (code != CN_CLICK || !data) return CCtrlWindowS::Msg(code, type, data);
  const auto* from = reinterpret_cast<const CControl*>(data);
  for (int i = 0; i < kPageSize; ++i) {
    if (from != m_pChoices[i]) continue;
    // One pass marks the clicked button and clears the others, so at most one choice stays
    // selected for OK to find.
    for (CCtrlButtonS* choice : m_pChoices) {
      if (choice) choice->SetState(choice == from ? 1 : 0);
    }
    return true;
  }
  if (from == m_pOkButton) {
    int selected = -1;
    for (int i = 0; i < kPageSize && selected < 0; ++i) {
      if (m_pChoices[i] && m_pChoices[i]->GetState() != 0) selected = i;
    }
    if (selected < 0) {
      CMsgBoxMgr::PopSimpleAlert(kJumpNoChoice, 0, 0, 0, 0);
      return true;
    }
    const size_t d = static_cast<size_t>(m_nPage * kPageSize + selected);
    if (d < m_Destinations.size()) {
      // Only the low 16 bits of the number are sent, so 70000 would go out as 4464. The item id
      // from SetItemId goes with it.
      if (g_pGameControl) g_pGameControl->SEND_UsePopMove(m_nItemRecog, static_cast<WORD>(m_Destinations[d].nNumber & 0xFFFF));
      OnClickCloseButton();
    }
    return true;
  }
  if (from == m_pPageUp) {
    if (m_nPage > 0) {
      m_nPage--;
      UpdatePage();
    }
    return true;
  }
  if (from == m_pPageDown) {
    // Turns only if the next page has a first entry: with 18 destinations page 1 is the last, as 2
    // * 9 is not below 18.
    if ((m_nPage + 1) * kPageSize < static_cast<int>(m_Destinations.size())) {
      m_nPage++;
      UpdatePage();
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CJumpItemWnd::OnClickCloseButton() { PostWnd(WND_JUMP_ITEM, 0, 0); }
