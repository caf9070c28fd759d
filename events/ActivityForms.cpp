/*
 * Builds the forms that answer an NPC, checks that they are filled in, and sends their contents to
 * the game server as one NUL-separated body. The creation step adds the controls, and the order in
 * which text fields are added fixes the index by which the choice lists and the request refer to
 * them. A click on OK runs the blank check, builds the body, sends it and then posts the closing
 * message; a failed check shows an alert and leaves the form open. The base form carries the item
 * slots, and the forms derived from it mainly differ in their field tables and choice lists.
 */
#include "events/ActivityForms.h"

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kFormOkX = 42, kFormCancelX = 173, kFormButtonsFromBottom = 40;
constexpr int kFormOkStyle = 4, kFormCancelStyle = 5;
constexpr int kFormSlotX = 24, kFormSlotStep = 49, kFormSlotY = 33;
// The covers lie one pixel right of slots 1 to 4, whose x is 24 + 49 * i: 73, 122, 171 and 220. A
// change to the slot position or step needs the same change here.
constexpr int kFormCoverX[] = {74, 123, 172, 221};
constexpr int kFormFieldX = 94, kFormFieldWidth = 167, kFormFieldHeight = 14, kFormFieldMax = 100;
constexpr int kFormRoomWidth = 139;
constexpr int kFormKiltorX = 95;
constexpr int kFormKiltorNoteY = 120, kFormKiltorNoteWidth = 146, kFormKiltorNoteHeight = 44, kFormNoteMax = 256;
constexpr int kFormEggOkY = 183, kFormEggFieldX = 114, kFormEggFieldWidth = 146;
constexpr int kFormEggNoteX = 52, kFormEggNoteY = 112, kFormEggNoteWidth = 202, kFormEggNoteHeight = 62;
constexpr int kFormKiltorRequestKind = 25;
constexpr int kFormSmallLine = 12, kFormSmallGlyph = 6;

const char* const kFormBlankActivity =
    "您的提交失败了，可能是以下原因：\n1、没有放入相关物品\n2、相关信息没有填写完整\n请再检查一下！";
const char* const kFormBlankKiltor = "您的提交失败了，请填写完整您的个人信息！";
const char* const kFormBlankEgg = "您填写的资料不完全，请正确填写后再提交！";

const char* const kFormZumoZones[] = {"跳跳轩一区（开心乐园）B01", "跳跳轩二区（欢乐海岸）B02", "跳跳轩三区（童话世界）B03",
                                  "跳跳轩四区（缘分天空）B04", "跳跳轩五区（星光大道）B05"};
const char* const kFormNerraAccounts[] = {"升级帐号", "普通帐号"};
const char* const kFormRillZones[] = {"岩舟一区", "岩舟二区"};
const char* const kFormRillRoomsOne[] = {
    "围棋（一区）",     "四国军旗（一区）", "双扣（一区）",       "三扣一（一区）",     "跑得快（一区）",   "中国象棋（一区）",
    "原子（一区）",     "飞行棋（一区）",   "百宝箱（一区）",     "岩舟升级（一区）",   "五子棋（一区）",   "双飞五（一区）",
    "红五（一区）",     "黑白棋（一区）",   "找朋友（一区）",     "清墩（一区）",       "关牌（一区）",     "十三水（一区）",
    "两帮（一区）",     "三英战吕布（一区）", "红五三打一（一区）", "新三扣一（一区）"};
const char* const kFormRillRoomsTwo[] = {"升级银子版（二区）", "斗地主银子版（二区）", "斗地主（二区）", "升级（二区）",
                                     "挖哈哈（二区）"};

// The array length is deduced from the table, so entries can be added to a table without touching
// a count.
template <size_t N>
void PushFormChoices(const char* const (&choices)[N]) {
  for (const char* choice : choices) CEditPoper::PushChoice(choice, static_cast<DWORD>(-1));
}

// Besides testing for blanks, this guards the request builders, which append GetText() to a
// std::string and so need a non-null pointer.
bool FormHasText(CControl* edit) { return edit && edit->GetText() && edit->GetText()[0] != '\0'; }

CCtrlMultiEdit* NewFormNote(CCtrlWindowS& parent, int x, int y, int width, int height) {
  // The pixel size is turned into whole glyphs and lines, rounding down: 146 by 44 gives 24 and 3,
  // and 202 by 62 gives 33 and 5.
  auto* note = new CCtrlMultiEdit(kFormNoteMax, width / kFormSmallGlyph, height / kFormSmallLine, 1);
  note->SetSmallLine(1);
  parent.AddControl(note, -1);
  note->Create(&parent, 0, x, y, width, height);
  return note;
}

void SendFormBody(int32_t recog, const std::string& body) {
  // The length is passed explicitly because the body has NULs inside it; taken as a C string it
  // would end after its first part.
  if (g_pGameControl) g_pGameControl->SEND_Npc_Msgbox(recog, body.data(), static_cast<int>(body.size()));
}

void FormAlert(const char* text) { CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0); }

bool IsFormClick(UINT code, intptr_t data, const CControl* button) {
  // For a click, data holds the address of the clicked control. The null test keeps a click with
  // zero data from matching a button that has not been created.
  return code == CN_CLICK && button && reinterpret_cast<const CControl*>(data) == button;
}

// A click on a form's OK or Cancel button, answered by its OnOK or OnCancel.
template <class Form>
bool AnswerFormButtons(Form& form, UINT code, intptr_t data) {
  // A template because the egg form does not share the activity base. For activity forms OnOK is
  // virtual, so the derived form's version runs, while OnCancel is not virtual.
  if (IsFormClick(code, data, form.m_pOkButton)) {
    form.OnOK();
    return true;
  }
  if (IsFormClick(code, data, form.m_pCancelButton)) {
    form.OnCancel();
    return true;
  }
  return false;
}

}  // namespace

// ---- the activity forms' base ----------------------------------------------------------

CActivityWndQ* CActivityWndQ::CreateActivityWnd(int kind) {
  CActivityWndQ* wnd = nullptr;
  switch (kind) {
    case 2: wnd = new CActivityZumoWndQ; break;
    case 3: wnd = new CActivitySkelWndQ; break;
    case 4: wnd = new CActivityNerraWndQ; break;
    case 5: wnd = new CActivityRillWndQ; break;
    case 6: wnd = new CActivityKiltorWndQ; break;
    default: return nullptr;
  }
  // The kind is stored here and not by the constructors. It later goes into the closing message
  // and, through BuildRequest, into the first number of the request.
  wnd->m_nKind = kind;
  return wnd;
}

CActivityWndQ::~CActivityWndQ() {
  // This body runs before the base window's destructor. The cover may be null, either because the
  // form never loads one or because loading failed.
  if (g_pGraphic && m_pSlotCover) g_pGraphic->DeleteTexture(&m_pSlotCover);
  // The item put into the first slot goes back to its pack.
  if (m_pSlots[0]) {
    // There is no test for whether the request was sent, so the return applies to submitted and
    // cancelled forms alike. A form without slots has a null pointer here and skips it.
    if (tagGood* good = m_pSlots[0]->GetGood(); good && good->GetSerial() != 0) {
      CCtrlGoodIcon::ReturnItems(m_pSlots[0]->GetPack(), good->GetSerial());
    }
  }
}

void CActivityWndQ::CreateButtons() {
  // The buttons hang 40 pixels above the bottom edge, so m_nHeight must already be set when this
  // runs.
  CreateButton(kFormOkX, m_nHeight - kFormButtonsFromBottom, &m_pOkButton, kFormOkStyle, 1, 1, nullptr);
  CreateButton(kFormCancelX, m_nHeight - kFormButtonsFromBottom, &m_pCancelButton, kFormCancelStyle, 1, 1, nullptr);
}

void CActivityWndQ::OnCreate() {
  GUARD("CActivityWndQ::OnCreate");
  CreateButtons();
  for (int i = 0; i < kSlots; ++i) {
    m_pSlots[i] = new CCtrlGoodIcon;
    AddControl(m_pSlots[i], -1);
    m_pSlots[i]->Create(this, kFormSlotX + kFormSlotStep * i, kFormSlotY, kPutAsidePack, i);
    // Only the first slot accepts an item; the other four are disabled and drawn under the cover
    // picture.
    if (i > 0) m_pSlots[i]->SetEnable(0);
  }
  if (g_pGraphic && !m_pSlotCover) {
    m_pSlotCover = g_pGraphic->NewTexture();
    // A texture that fails to load is deleted at once, and the form then works without covers.
    if (m_pSlotCover && !m_pSlotCover->LoadTex(kInterfacePack, kSlotCover, nullptr)) {
      g_pGraphic->DeleteTexture(&m_pSlotCover);
    }
  }
  // The NPC is remembered at creation, so the answer still goes to it if the talk target changes
  // while the player is typing.
  m_nNpcRecog = static_cast<int32_t>(GetTalkTargetId());
}

CCtrlEdit* CActivityWndQ::AddEdit(int x, int y, int width, bool choice) {
  CCtrlEdit* edit = choice ? new CChoiceEdit : new CCtrlEdit;
  AddControl(edit, -1);
  edit->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, x, y, width, kFormFieldHeight);
  edit->SetMaxLength(kFormFieldMax);
  // The position in this list is the field's identity: FillChoices compares against fixed indexes,
  // and the request sends the texts in this order.
  m_Edits.push_back(edit);
  return edit;
}

void CActivityWndQ::OnDraw() {
  if (!m_pSlotCover) return;
  for (int x : kFormCoverX) DrawTex(x, kFormSlotY, m_pSlotCover, 0xFFFFFFFF);
}

bool CActivityWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CActivityWndQ::Msg");
  if (AnswerFormButtons(*this, code, data)) return true;
  if (code == WND_CHOICE_FILL) {
    auto* edit = reinterpret_cast<CControl*>(data);
    // The address is only compared with the form's own fields, so FillChoices gets a field of this
    // form or is not called. The choices must be pushed before the list message is posted below.
    for (CCtrlEdit* own : m_Edits) {
      if (own == edit) FillChoices(own);
    }
    PostWnd(WND_CHOICE_LIST, 1, data);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// The kind travels with the message; the egg form posts the same code with 0.
void CActivityWndQ::OnCancel() { PostWnd(WND_SEND_EGG, m_nKind, 0); }

bool CActivityWndQ::CheckBlank() {
  // Every text field must be filled, but a single slot holding an item with a non-zero serial is
  // enough.
  for (CCtrlEdit* edit : m_Edits) {
    if (!FormHasText(edit)) return false;
  }
  for (CCtrlGoodIcon* slot : m_pSlots) {
    tagGood* good = slot ? slot->GetGood() : nullptr;
    if (good && good->GetSerial() != 0) return true;
  }
  return false;
}

std::string CActivityWndQ::SlotSerials() {
  std::string serials;
  // A created but empty slot adds an empty text, while a slot that was never created adds "0".
  // With serial 7 in the first slot the result is "7" and five NULs; a form without slots gives
  // "0" and a NUL five times. Either way five parts are sent, so the texts after them keep their
  // place.
  for (CCtrlGoodIcon* slot : m_pSlots) {
    if (!slot) {
      serials += "0";
    } else if (tagGood* good = slot->GetGood()) {
      serials += std::to_string(good->GetSerial());
    }
    serials.push_back('\0');
  }
  return serials;
}

std::string CActivityWndQ::BuildRequest() {
  // Kind 2 starts the body with "14". The slot texts end in their own NULs, so the edit texts need
  // one only between them, and nothing follows the last.
  std::string body = std::to_string(m_nKind + 12);
  body.push_back('\0');
  body += SlotSerials();
  for (size_t i = 0; i < m_Edits.size(); ++i) {
    if (i > 0) body.push_back('\0');
    body += m_Edits[i]->GetText();
  }
  return body;
}

void CActivityWndQ::OnOK() {
  GUARD("CActivityWndQ::OnOK");
  // The check must come first: it also ensures that no field returns a null text to BuildRequest.
  if (!CheckBlank()) {
    FormAlert(kFormBlankActivity);
    return;
  }
  m_strRequest = BuildRequest();
  SendFormBody(m_nNpcRecog, m_strRequest);
  OnCancel();
}

// ---- the five activity forms ----------------------------------------------------------

// The fields of each form, top to bottom: y, width and whether it is a choice.
struct SFormField {
  int nY, nWidth;
  bool bChoice;
};
// Row order is field order, so moving a row that is a choice also means changing the index in that
// form's FillChoices.
constexpr SFormField kZumoFields[] = {{82, kFormFieldWidth, true}, {104, kFormFieldWidth, false}, {126, kFormFieldWidth, false}};
constexpr SFormField kSkelFields[] = {{82, kFormFieldWidth, false}, {104, kFormFieldWidth, false}, {126, kFormFieldWidth, false}};
constexpr SFormField kNerraFields[] = {{82, kFormFieldWidth, false}, {104, kFormFieldWidth, true}, {126, kFormFieldWidth, false}};
constexpr SFormField kRillFields[] = {{82, kFormFieldWidth, false}, {104, kFormFieldWidth, true},
                                      {126, kFormRoomWidth, true}, {148, kFormFieldWidth, false}};

CActivityZumoWndQ::CActivityZumoWndQ() { ClassValues().bFlag = true; }

void CActivityZumoWndQ::OnCreate() {
  // The base step comes first and supplies the buttons, slots, cover and NPC id; the fields follow
  // from the table.
  CActivityWndQ::OnCreate();
  for (const SFormField& f : kZumoFields) AddEdit(kFormFieldX, f.nY, f.nWidth, f.bChoice);
}

void CActivityZumoWndQ::FillChoices(CCtrlEdit* edit) {
  // Index 0 is the table's first row, the one marked as a choice.
  if (edit == m_Edits[0]) PushFormChoices(kFormZumoZones);
}

CActivitySkelWndQ::CActivitySkelWndQ() { ClassValues().bFlag = true; }

void CActivitySkelWndQ::OnCreate() {
  CActivityWndQ::OnCreate();
  for (const SFormField& f : kSkelFields) AddEdit(kFormFieldX, f.nY, f.nWidth, f.bChoice);
}

CActivityNerraWndQ::CActivityNerraWndQ() { ClassValues().bFlag = true; }

void CActivityNerraWndQ::OnCreate() {
  CActivityWndQ::OnCreate();
  for (const SFormField& f : kNerraFields) AddEdit(kFormFieldX, f.nY, f.nWidth, f.bChoice);
}

void CActivityNerraWndQ::FillChoices(CCtrlEdit* edit) {
  // The account type is the second row, between two plain text fields.
  if (edit == m_Edits[1]) PushFormChoices(kFormNerraAccounts);
}

CActivityRillWndQ::CActivityRillWndQ() { ClassValues().bFlag = true; }

void CActivityRillWndQ::OnCreate() {
  CActivityWndQ::OnCreate();
  for (const SFormField& f : kRillFields) AddEdit(kFormFieldX, f.nY, f.nWidth, f.bChoice);
}

void CActivityRillWndQ::FillChoices(CCtrlEdit* edit) {
  if (edit == m_Edits[1]) {
    PushFormChoices(kFormRillZones);
  } else if (edit == m_Edits[2]) {
    // Held as a std::string so that the comparisons below compare characters and not addresses. A
    // zone text that matches neither name pushes no rooms, so the zone has to be filled in before
    // the room list has entries.
    const std::string zone = m_Edits[1]->GetText();
    if (zone == kFormRillZones[0]) PushFormChoices(kFormRillRoomsOne);
    else if (zone == kFormRillZones[1]) PushFormChoices(kFormRillRoomsTwo);
  }
}

CActivityKiltorWndQ::CActivityKiltorWndQ() { ClassValues().bFlag = true; }

void CActivityKiltorWndQ::OnCreate() {
  GUARD("CActivityKiltorWndQ::OnCreate");
  // The base OnCreate is not called, which leaves the slots and the cover null; the drawing, the
  // destructor and SlotSerials all allow for that. The buttons and the NPC id therefore have to be
  // set up here.
  CreateButtons();
  for (int y : {33, 55, 77, 99}) AddEdit(kFormKiltorX, y, kFormFieldWidth, false);
  m_pNote = NewFormNote(*this, kFormKiltorX, kFormKiltorNoteY, kFormKiltorNoteWidth, kFormKiltorNoteHeight);
  m_nNpcRecog = static_cast<int32_t>(GetTalkTargetId());
}

bool CActivityKiltorWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CActivityKiltorWndQ::Msg");
  if (IsFormClick(code, data, m_pOkButton)) {
    OnOK();
    return true;
  }
  return CActivityWndQ::Msg(code, type, data);
}

// Replaces the base check, which could never succeed here because it demands an item and this form
// has no slots. The note is required as well.
bool CActivityKiltorWndQ::CheckBlank() {
  for (CCtrlEdit* edit : m_Edits) {
    if (!FormHasText(edit)) return false;
  }
  return FormHasText(m_pNote);
}

void CActivityKiltorWndQ::OnOK() {
  GUARD("CActivityKiltorWndQ::OnOK");
  if (!CheckBlank()) {
    FormAlert(kFormBlankKiltor);
    return;
  }
  // The number is fixed at 25 and does not follow the kind + 12 rule, which would give 18 for kind
  // 6.
  std::string body = std::to_string(kFormKiltorRequestKind);
  body.push_back('\0');
  body += SlotSerials();
  for (CCtrlEdit* edit : m_Edits) {
    body += edit->GetText();
    // Each field closes with a NUL, so the note, added last, is separated from the fields and has
    // no terminator of its own.
    body.push_back('\0');
  }
  body += m_pNote->GetText();
  m_strRequest = body;
  SendFormBody(m_nNpcRecog, m_strRequest);
  OnCancel();
}

// ---- the egg claim form ----------------------------------------------------------

CSendEggWndQ::CSendEggWndQ() { ClassValues().bFlag = true; }

void CSendEggWndQ::OnCreate() {
  GUARD("CSendEggWndQ::OnCreate");
  CreateButton(kFormOkX, kFormEggOkY, &m_pOkButton, kFormOkStyle, 1, 1, nullptr);
  CreateButton(kFormCancelX, kFormEggOkY, &m_pCancelButton, kFormCancelStyle, 1, 1, nullptr);
  // Each row is a field's y and its text limit: 20 for the first two fields and 36 for the last
  // two.
  const struct {
    int y, max;
  } fields[kFields] = {{26, 20}, {48, 20}, {70, 36}, {92, 36}};
  for (int i = 0; i < kFields; ++i) {
    m_pFields[i] = new CCtrlEdit;
    AddControl(m_pFields[i], -1);
    m_pFields[i]->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, kFormEggFieldX, fields[i].y, kFormEggFieldWidth, kFormFieldHeight);
    m_pFields[i]->SetMaxLength(fields[i].max);
  }
  m_pNote = NewFormNote(*this, kFormEggNoteX, kFormEggNoteY, kFormEggNoteWidth, kFormEggNoteHeight);
}

bool CSendEggWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSendEggWndQ::Msg");
  if (AnswerFormButtons(*this, code, data)) return true;
  return CCtrlWindowS::Msg(code, type, data);
}

void CSendEggWndQ::OnCancel() { PostWnd(WND_SEND_EGG, 0, 0); }

bool CSendEggWndQ::CheckBlank() {
  for (CCtrlEdit* field : m_pFields) {
    if (!FormHasText(field)) return false;
  }
  return FormHasText(m_pNote);
}

void CSendEggWndQ::OnOK() {
  GUARD("CSendEggWndQ::OnOK");
  if (!CheckBlank()) {
    FormAlert(kFormBlankEgg);
    return;
  }
  // The text is appended piece by piece, so what an earlier call left must go first. Unlike the
  // activity forms, the body has no leading number and no slot texts: it is the four fields, each
  // with a NUL, and then the note.
  m_strRequest.clear();
  for (CCtrlEdit* field : m_pFields) {
    m_strRequest += field->GetText();
    m_strRequest.push_back('\0');
  }
  m_strRequest += m_pNote->GetText();
  // The talk target is read at the moment of sending, not remembered at creation as in the
  // activity forms.
  SendFormBody(static_cast<int32_t>(GetTalkTargetId()), m_strRequest);
  OnCancel();
}
