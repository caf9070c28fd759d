/*
 * Carries a pet skill window from creation to its request: the factory picks the window for a
 * skill, Draw watches which pet is out, and Msg turns OK into a send. On a change of pet slot or
 * owner the window's hooks run before it is painted. Sending lets the derived OnOk write into the
 * shared request buffer and uses the length it returns. The window last constructed or focused is
 * kept in a static pointer, with a global pointer to its kind beside it.
 */
#include "character/PetMiscWnd.h"

#include "character/PetComposeWnd.h"
#include "character/PetJobWnds.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "model/shop/ExchangeState.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kMiscPetOutByte = 39;
constexpr int kMiscFirstMaskBit = 6, kMiscLastMaskBit = 30;
constexpr WORD kMiscSendOperation = 5;
const char kMiscComposeCaution[] = "请谨慎操作，确认无误后合成.";

bool MiscIsDigitByte(BYTE b) { return b >= '0' && b <= '9'; }

}  // namespace

// ---- the digits-only edit ----------------------------------------------------------

bool CPetMiscWndQ::CInputEdit::OnChar(intptr_t param) {
  const BYTE byte = static_cast<BYTE>(param & 0xFF);
  // Codes below 32 go on to the base edit, so that keys such as backspace still work; '7' (55)
  // passes too, 'a' (97) does not.
  if (byte >= 32 && !MiscIsDigitByte(byte)) return true;  // swallowed
  return CCtrlEdit::OnChar(param);
}

void CPetMiscWndQ::CInputEdit::OnKillFocus() {
  CCtrlEdit::OnKillFocus();
  if (auto* wnd = dynamic_cast<CPetMiscWndQ*>(GetParent())) wnd->OnInputUpdata(this);
}

// ---- the window base ----------------------------------------------------------

CPetMiscWndQ::CPetMiscWndQ() { MakeCurrent(); }

CPetMiscWndQ::~CPetMiscWndQ() {
  // A newer window may have taken over, and its pointers must survive this one's end. The kind
  // pointer leads into this object and would dangle.
  if (s_pCurrent == this) {
    s_pCurrent = nullptr;
    g_pOpenPetSkillKind = nullptr;
  }
}

void CPetMiscWndQ::OnSetFocus() { MakeCurrent(); }

void CPetMiscWndQ::MakeCurrent() {
  s_pCurrent = this;
  g_pOpenPetSkillKind = &m_nKind;
}

void CPetMiscWndQ::SetOKButton(int x, int y, int style) {
  m_pOk = new CCtrlButtonS;
  AddControl(m_pOk, -1);
  m_pOk->Create(this, x, y, style, 1);
}

void CPetMiscWndQ::SendSkill() {
  std::vector<BYTE>& body = PetRequestBuffer();
  // Zero-filled to full size before OnOk, which gives it 1024 bytes to write into and removes the
  // last request.
  body.assign(kBodySize, 0);
  const int length = OnOk();
  if (length > 0 && g_pGameControl) {
    g_pGameControl->SEND_PetSkill(m_nOwnerId, kMiscSendOperation, static_cast<WORD>(m_nKind), length, 0);
  }
}

void CPetMiscWndQ::SendAndClose() {
  SendSkill();
  if (m_bCloseAfterOk) OnClickCloseButton();
}

bool CPetMiscWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPetMiscWndQ::Msg");
  if (code == CN_CLICK && m_pOk && data == reinterpret_cast<intptr_t>(m_pOk)) {
    if (CheckZhuangshi()) {
      CMsgBoxMgr::PopSimpleComfirm(kMiscComposeCaution, kConfirmReply, 0, 0, 0, 4, 5);
      return true;
    }
    SendAndClose();
    return true;
  }
  if (code == kConfirmReply) {
    SendAndClose();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// Closed on the next frame: a click on the window must not delete it under
// its own feet.
void CPetMiscWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_PET_SUB, 0, 0); }

int CPetMiscWndQ::FindOutPetSlot() {
  if (!g_pCharacter) return -1;
  // Slot 1 is tried first and wins when both are out.
  for (int i = 1; i >= 0; --i) {
    if (g_pCharacter->m_Items[PACKS_PET_EGGS + i].GetByte(kMiscPetOutByte)) return i;
  }
  return -1;
}

// The owner is 0 while no pet is out. Starting from slot -1 and owner 0, a window opened without a
// pet reports no change.
void CPetMiscWndQ::TrackCurrentPet() {
  const int slot = FindOutPetSlot();
  const int32_t player = g_pCharacter ? static_cast<int32_t>(g_pCharacter->GetId()) : 0;
  bool changed = false;
  if (slot != m_nPetSlot) {
    m_nPetSlot = slot;
    m_nOwnerId = slot < 0 ? 0 : player;
    changed = true;
  } else if (slot < 0) {
    if (m_nOwnerId != 0) {
      m_nOwnerId = 0;
      changed = true;
    }
  } else if (player != m_nOwnerId) {
    m_nOwnerId = player;
    changed = true;
  }
  if (changed) {
    OnPetChange();
    AfterPetChange();
  }
}

void CPetMiscWndQ::Draw() {
  TrackCurrentPet();
  CCtrlWindowS::Draw();
}

int CPetMiscWndQ::PetMiscMaskToType(intptr_t mask) {
  for (int i = kMiscFirstMaskBit; i <= kMiscLastMaskBit; ++i) {
    // Bit i - 1 stands for kind i: mask 0x200 gives 10, while 4 has no bit in the range and comes
    // back as 4.
    if (mask & (intptr_t{1} << (i - 1))) return i;
  }
  return static_cast<int>(mask);
}

CCtrlWindowS* CPetMiscWndQ::CreatePetMiscWnd(CControl*, intptr_t mask, intptr_t value) {
  GUARD("CPetMiscWndQ::CreatePetMiscWnd");
  const int kind = PetMiscMaskToType(mask);
  CPetMiscWndQ* wnd = nullptr;
  switch (kind) {
    case 4: wnd = new CPetTradeWndQ; break;
    case 5: wnd = new CPetParcelWndQ; break;
    case 6: wnd = new CPetAdWndQ; break;
    case 7: wnd = new CPetSaleWndQ; break;
    case 15: wnd = new CPetTrainWndQ; break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 19: wnd = new CPetComposeWndQ; break;
    case 18: wnd = new CDirectComposeWnd; break;
    default: return nullptr;
  }
  // Set after construction, so constructors cannot rely on it; the global kind pointer leads to
  // this member and shows the new value at once.
  wnd->m_nKind = kind;
  wnd->m_nValue = static_cast<int>(value);
  return wnd;
}

void CPetMiscWndQ::InitPetData(int code, const BYTE* body, int length) {
  if (PetMiscMaskToType(code) != kTradeKind) return;
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  std::vector<tagGood>& goods = state->serviceList;
  // Cleared before the body is looked at: a null or too short body leaves an empty list.
  goods.clear();
  for (int at = 0; body && at + GetGoodDataSize() <= length; at += GetGoodDataSize()) {
    goods.emplace_back();
    goods.back().Clear();
    goods.back().SetData(body + at);
  }
}
