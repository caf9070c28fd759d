/*
 * Builds and runs a question box whose kind decides its frame, its buttons and whether it has an
 * input field. Create settles the kind first, since the frame and the controls made in OnCreate
 * depend on it. Clicks, keys and the field's Enter and Escape all end in the same two handlers,
 * which post the box's code with the answer. Those handlers do not close the box.
 */
#include "mainwnd/CtrlMsgBoxQ.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWnd.h"

namespace {

constexpr int kQFrame = 44, kQInputFrame = 45;
constexpr int kQOkSkin = 4, kQCancelSkin = 5, kQCheckSkin = 146;
constexpr int kQButtonGap = 100;
constexpr int kQButtonY = 103, kQInputButtonY = 68;
constexpr int kQEditX = 28, kQEditY = 105, kQEditWidth = 262, kQEditHeight = 18;
constexpr int kQTextX = 35, kQTextY = 28, kQLineHeight = 16;

bool HasInput(int kind) { return kind == 4 || kind == 8; }
bool HasCancel(int kind) { return kind == 2 || kind == 8; }

}  // namespace

CCtrlMsgBoxQ::CCtrlMsgBoxQ() : CCtrlMsgBoxQ(1, MB_OWN_BOX, 0, 0) {}

CCtrlMsgBoxQ::CCtrlMsgBoxQ(int kind, int code, int replyType, intptr_t replyData)
    : m_nReplyData(replyData), m_nCode(code), m_nReplyType(replyType), m_nKind(kind) {
  m_bModal = 1;
}

bool CCtrlMsgBoxQ::Create(CControl* parent, int, int) {
  GUARD("CCtrlMsgBoxQ::Create");
  if (m_nKind != 1 && m_nKind != 2 && m_nKind != 4 && m_nKind != 8) m_nKind = 1;
  SetClassFrame(HasInput(m_nKind) ? kQInputFrame : kQFrame);
  const bool created = CCtrlWindowS::Create(parent, 0);
  // Centring needs the final size, so it follows the base Create. A box 300 wide on a screen 800
  // wide starts at x 250.
  if (g_pGraphic) MoveScreen((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
  return created;
}

void CCtrlMsgBoxQ::OnCreate() {
  GUARD("CCtrlMsgBoxQ::OnCreate");
  m_pCheckBox = new CCtrlButtonS;
  AddControl(m_pCheckBox, -1);
  m_pCheckBox->Create(this, 0, 0, kQCheckSkin, 2);
  m_pCheckBox->m_bCheckBox = 1;
  // The check box is made for all kinds but starts hidden and disabled; IsChecked reads its state
  // either way.
  m_pCheckBox->SetShow(0);
  m_pCheckBox->SetEnable(0);
  // The field starts at y 105, almost level with the normal button row at 103, so with a field the
  // row moves up to 68.
  const int y = HasInput(m_nKind) ? kQInputButtonY : kQButtonY;
  m_pOkButton = new CCtrlButtonS;
  AddControl(m_pOkButton, -1);
  m_pOkButton->Create(this, 0, y, kQOkSkin, 1);
  if (HasCancel(m_nKind)) {
    m_pCancelButton = new CCtrlButtonS;
    AddControl(m_pCancelButton, -1);
    m_pCancelButton->Create(this, 0, y, kQCancelSkin, 1);
    // The gap is measured between the buttons' centres, 50 pixels to each side of the middle. In a
    // box 320 wide with buttons 60 wide, they start at x 80 and 180.
    m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth - kQButtonGap) / 2, y);
    m_pCancelButton->Move((m_nWidth - m_pCancelButton->m_nWidth + kQButtonGap) / 2, y);
  } else {
    m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth) / 2, y);
  }
  if (HasInput(m_nKind)) {
    m_pEdit = new CCtrlEdit;
    AddControl(m_pEdit, -1);
    m_pEdit->Create(this, 1, 12, 0xFFFFFFFF, CS_NOBACK, kQEditX, kQEditY, kQEditWidth, kQEditHeight);
  }
}

void CCtrlMsgBoxQ::ShowText(const char* text) { m_strText = text ? text : ""; }

bool CCtrlMsgBoxQ::IsChecked() const { return m_pCheckBox && m_pCheckBox->GetState() == 1; }

void CCtrlMsgBoxQ::GetEditText(char* out, int size) const {
  if (!m_pEdit || !out || size <= 0) return;
  BoundedGbkCopy(out, size, m_pEdit->GetText());
}

void CCtrlMsgBoxQ::SetEditText(const char* text) {
  // A null text leaves the field as it is, whereas ShowText turns null into an empty text.
  if (m_pEdit && text) m_pEdit->SetText(text);
}

bool CCtrlMsgBoxQ::SetFocus() { return m_pEdit ? m_pEdit->SetFocus() : CCtrlWindowS::SetFocus(); }

void CCtrlMsgBoxQ::OnClickOKButton() { PostWnd(m_nCode, m_nReplyType, m_nReplyData); }

// Cancel uses the same code as OK, so the receiver tells them apart by type and data alone; an OK
// reply type of 0 with data 0 would look like Cancel.
void CCtrlMsgBoxQ::OnClickCancelButton() { PostWnd(m_nCode, 0, 0); }

bool CCtrlMsgBoxQ::OnKeyDown(int, intptr_t param) {
  if (param == 13) {
    OnClickOKButton();
    return true;
  }
  if (param == 27) {
    // Without a Cancel button, Escape counts as OK.
    if (m_pCancelButton) OnClickCancelButton();
    else OnClickOKButton();
  }
  // Keys the box does not use are reported as handled too.
  return true;
}

bool CCtrlMsgBoxQ::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlMsgBoxQ::Msg");
  if (code == CN_CLICK && data && data == reinterpret_cast<intptr_t>(m_pOkButton)) {
    OnClickOKButton();
    return true;
  }
  // The test for nonzero data matters here: kinds 1 and 4 have no Cancel button, and a click with
  // data 0 would otherwise match the null pointer.
  if (code == CN_CLICK && data && data == reinterpret_cast<intptr_t>(m_pCancelButton)) {
    OnClickCancelButton();
    return true;
  }
  if (code == CN_EDIT_ENTER || code == CN_EDIT_ESCAPE) return OnKeyDown(0, code == CN_EDIT_ENTER ? 13 : 27);
  return CCtrlWindowS::Msg(code, param, data);
}

void CCtrlMsgBoxQ::Draw() {
  GUARD("CCtrlMsgBoxQ::Draw");
  CCtrlWindowS::Draw();
  int y = kQTextY;
  size_t start = 0;
  // Prints the text one line at a time. "A\nB" puts A at y 28 and B at y 44. The <= lets a text
  // that ends in a line break finish with an empty last line, where find returns npos and the loop
  // stops.
  while (start <= m_strText.size()) {
    const size_t end = m_strText.find('\n', start);
    const std::string line = m_strText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    TextOut(kQTextX, y, line.c_str(), 0xFFFFFFFF, 0, 0, 0, 1);
    if (end == std::string::npos) break;
    start = end + 1;
    y += kQLineHeight;
  }
}
