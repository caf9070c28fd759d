/*
 * Shows pet stalls and sends the deals made in them. On creation both windows take their title
 * from the last stored message body and bind their icon slots to a pack. The buyer's window turns
 * the goods moved to the buy pack into a list for the stall's owner; the other window answers with
 * a code alone. Both share OtherPetSaleMode, which the buyer's view sets to 1 and the own stall to
 * 2, and which the destructors put back to 0. SetView must come before Create, since frame, pack
 * and layout depend on the view.
 */
#include "character/PetStallWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "character/NpcWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr WORD kStallStallOp = 4;
constexpr int kStallStallValueAt = 20, kStallStallValueEnd = 24;
constexpr int kStallOwnViewFrame = 28, kStallAnswerViewFrame = 63;
constexpr int kStallBuyPurpose = 9;

// A good that is no item, or has amount 0, still counts as one piece.
int64_t StallPickCount(const tagGood& good) { return good.IsItem() && good.GetAmount() ? good.GetAmount() : 1; }

// A stall window closes on the next frame (a click on it must not delete it
// under its own feet).
void StallCloseStallView() { CSelfHelper::PushFrameMsg(WND_OTHER_PET_SALE, 0, 0); }

}  // namespace

std::string StoredPetSkillBody() {
  if (!g_pShareText || g_nShareTextSize < 4) return {};
  ByteReader r(g_pShareText, g_nShareTextSize);
  const DWORD length = r.U32();
  // The stated length must fit behind its own four bytes: a text of 104 bytes allows at most 100.
  // The body is copied, so later changes to the shared buffer do not reach the caller.
  if (length == 0 || length > static_cast<DWORD>(g_nShareTextSize - 4)) return {};
  return std::string(g_pShareText + 4, length);
}

// ---- the buyer's view ----------------------------------------------------------

COPetSaleWndS::~COPetSaleWndS() {
  CCtrlGoodIcon::ClearItems(kStallPack, 0);
  OtherPetSaleMode() = 0;
  if (g_pCharacter) {
    g_pCharacter->m_dwStallQueryId = 0;
    // A stall good still on the cursor belongs to the pack just emptied, so the hand is cleared
    // with it.
    if (g_pCharacter->m_nHoldPack == kStallPack) {
      g_pCharacter->m_HandItem.Clear();
      g_pCharacter->m_nHoldMode = 0;
    }
  }
}

void COPetSaleWndS::OnCreate() {
  GUARD("COPetSaleWndS::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 320, 330);
  // Goods left from an earlier stall must not show up in this one.
  CCtrlGoodIcon::ClearItems(kStallPack, 0);
  CCtrlGoodIcon::ClearItems(kBuyPack, 0);
  SetCloseButton(195, 295, 5);
  SetOKButton(75, 295, 4);
  for (int k = 0; k < kSlots; ++k) {
    // Five slots to a row: k = 7 lands in column 2 of row 1, at x 132 and y 90.
    m_pGoods[k] = NewPetSlot(this, 28 + 52 * (k % 5), 42 + 48 * (k / 5), kStallPack, k);
    m_pBuys[k] = NewPetSlot(this, 28 + 52 * (k % 5), 199 + 48 * (k / 5), kBuyPack, k);
  }
  m_pGoodsScroll = NewPetScroll(this, 284, 36, 17, 96);
  m_pBuyScroll = NewPetScroll(this, 284, 193, 17, 96);
  CCtrlGoodIcon::SetPackMode(kStallPack, 1);
  CCtrlGoodIcon::SetPackMode(kBuyPack, kStallBuyPurpose);
  OtherPetSaleMode() = 1;
  const std::string body = StoredPetSkillBody();
  // The title ends at the first zero byte or after 19 bytes; taking the smaller of the body size
  // and 19 keeps the scan inside a short body.
  m_strTitle.assign(body.data(), strnlen(body.data(), std::min<size_t>(body.size(), kTitleMax)));
  // The stall value takes bytes 20 to 23; with a shorter body it stays 0.
  if (body.size() >= kStallStallValueEnd) {
    ByteReader r(body.data() + kStallStallValueAt, 4);
    m_dwStallValue = r.U32();
  }
}

int COPetSaleWndS::OnOk() {
  GUARD("COPetSaleWndS::OnOk");
  std::vector<BYTE>& buffer = PetRequestBuffer();
  // The writer's space is the buffer's current size, so the caller must have sized it: 1024 bytes
  // hold 128 picks of 8 bytes.
  ByteWriter body(buffer.data(), static_cast<int>(buffer.size()));
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(kBuyPack, slots);
  for (int i = 0; head && i < slots; ++i) {
    if (!head[i].GetSerial() || head[i].m_nFromPack == 0) continue;
    body.U32(head[i].GetSerial());
    body.U32(static_cast<DWORD>(StallPickCount(head[i])));
  }
  // After a failed write the length is 0, and the whole request is dropped instead of a part being
  // sent.
  return body.Failed() ? 0 : body.Pos();
}

bool COPetSaleWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("COPetSaleWndS::Msg");
  // OK is handled here and not in the base: the purchase goes to the stall's owner, not the pet's,
  // with operation 4 and the low 16 bits of the stall value.
  if (code == CN_CLICK && m_pOk && data == reinterpret_cast<intptr_t>(m_pOk)) {
    PetRequestBuffer().assign(kBodySize, 0);
    const int length = OnOk();
    if (length > 0 && g_pGameControl) {
      g_pGameControl->SEND_PetSkill(m_nStallOwner, kStallStallOp, kBuyCode, length, static_cast<WORD>(m_dwStallValue & 0xFFFF));
    }
    // The window closes even when there was nothing to send.
    StallCloseStallView();
    return true;
  }
  if (code == 3075) {
    if (m_pBuys[0]) m_pBuys[0]->ReserveItem();
    return true;
  }
  return CPetMiscWndQ::Msg(code, type, data);
}

void COPetSaleWndS::OnClickCloseButton() { StallCloseStallView(); }

void COPetSaleWndS::OnDraw() {
  GUARD("COPetSaleWndS::OnDraw");
  TextOutAlign(156 - 100, 15, 200, m_strTitle.c_str(), 1, NpcTextColour(6), 0, 0, 0, 1);
  m_nLastTotal = PurchaseCost();
  const int64_t money = CCtrlGoodIcon::GetUserPackGold();
  const DWORD plain = GetColor(), warn = NpcTextColour(5);
  TextOutAlign(138 - 120, 145, 120, FormatThousands(static_cast<int>(money)), 2, plain, 0, 0, 0, 1);
  // The total turns to the warning colour when it exceeds the gold: 800 against 500 does, 500
  // against 500 does not.
  TextOutAlign(300 - 120, 170, 120, FormatThousands(static_cast<int>(m_nLastTotal)), 2, money < m_nLastTotal ? warn : plain,
               0, 0, 0, 1);
  const int load = g_pCharacter ? g_pCharacter->GetWord(PLAYER_LOAD) : 0;
  const int most = g_pCharacter ? g_pCharacter->GetWord(PLAYER_LOAD_MAX) : 0;
  m_strLastLoad = PetLoadText(load, most);
  // A maximum of 0, which is also the case without a character, counts as overloaded.
  const bool over = most == 0 || load > most;
  TextOutAlign(300 - 120, 145, 120, m_strLastLoad.c_str(), 2, over ? warn : plain, 0, 0, 0, 1);
}

// ---- the own stall and the answer list ----------------------------------------------------------

COtherPetSaleWndQ::~COtherPetSaleWndQ() {
  CCtrlGoodIcon::ClearItems(Pack(), 0);
  OtherPetSaleMode() = 0;
}

void COtherPetSaleWndQ::SetView(int view, int32_t owner) {
  m_nView = view;
  m_nStallOwner = owner;
}

bool COtherPetSaleWndQ::Create(CControl* parent, int page) {
  SetClassFrame(m_nView == 3 ? kStallAnswerViewFrame : kStallOwnViewFrame);
  return CPetMiscWndQ::Create(parent, page);
}

void COtherPetSaleWndQ::OnCreate() {
  GUARD("COtherPetSaleWndQ::OnCreate");
  const bool own = m_nView != 3;
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, own ? 160 : 230, own ? 350 : 180);
  CCtrlGoodIcon::ClearItems(Pack(), 0);
  CCtrlGoodIcon::SetPackMode(Pack(), m_nView);
  if (own) {
    OtherPetSaleMode() = 2;
    SetOKButton(15, 322, 4);
    SetCloseButton(85, 322, 205);
    for (int i = 0; i < kSlots; ++i) m_pSlots[i] = NewPetSlot(this, 24, 129 + 49 * i, Pack(), i);
    m_pScroll = NewPetScroll(this, 124, 130, 19, 185);
  } else {
    SetOKButton(38, 145, 4);
    SetCloseButton(148, 145, 5);
    for (int i = 0; i < kSlots; ++i) m_pSlots[i] = NewPetSlot(this, 21 + 52 * i, 91, Pack(), i);
  }
  const std::string body = StoredPetSkillBody();
  // Assigning from the C string cuts the body at its first zero byte, so the title alone is kept.
  m_strTitle.assign(body.c_str());
}

bool COtherPetSaleWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("COtherPetSaleWndQ::Msg");
  if (code == CN_CLICK && m_pOk && data == reinterpret_cast<intptr_t>(m_pOk)) {
    // In the own stall OK sends nothing and just puts the window away.
    if (m_nView == 3 && g_pGameControl) g_pGameControl->SEND_PetSkill(m_nStallOwner, kStallStallOp, kAccept, 0, 0);
    // Must be set before the close call, which would otherwise send the decline or close code as
    // well.
    m_bConfirmed = 1;
    OnClickCloseButton();
    return true;
  }
  return CPetMiscWndQ::Msg(code, type, data);
}

void COtherPetSaleWndQ::OnClickCloseButton() {
  // Closing without OK is an answer too: 255 declines the list in view 3, and 250 is sent for the
  // own stall.
  if (!m_bConfirmed && g_pGameControl) {
    g_pGameControl->SEND_PetSkill(m_nStallOwner, kStallStallOp, m_nView == 3 ? kDecline : kCloseOwn, 0, 0);
  }
  StallCloseStallView();
}

void COtherPetSaleWndQ::OnDraw() {
  GUARD("COtherPetSaleWndQ::OnDraw");
  const bool own = m_nView != 3;
  TextOut(own ? 30 : 105, own ? 67 : 60, m_strTitle.c_str(), NpcTextColour(6), 0, 0, 0, 1);
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(Pack(), slots);
  if (m_pScroll) {
    int count = 0;
    while (head && count < slots && head[count].GetSerial()) ++count;
    // The count runs up to the first empty slot: six goods on four places give a scroll range of
    // 2.
    m_pScroll->SetRange(std::max(0, count - kSlots));
    const int pos = m_pScroll->GetPos();
    // The places are bound anew when the position moves; the initial -1 makes the first paint do
    // it as well.
    if (pos != m_nLastPos) {
      m_nLastPos = pos;
      for (int i = 0; i < kSlots; ++i) {
        // At position 2 with six goods, the four places show slots 2 to 5.
        if (i + pos < count) m_pSlots[i]->m_nSlot = i + pos;
      }
    }
  }
  if (!own) return;
  for (CCtrlGoodIcon* slot : m_pSlots) {
    const int index = slot->m_nSlot;
    // A place may point past the pack or at an empty slot; it gets no price then.
    if (!head || index < 0 || index >= slots || !head[index].GetSerial()) continue;
    TextOutAlign(slot->m_nX + 4 + 77 - 40, slot->m_nY + 4 + 30, 80, std::to_string(head[index].GetTagValue()).c_str(), 1,
                 GetColor(), 0, 0, 0, 1);
  }
  const int load = g_pCharacter ? g_pCharacter->m_wPetLoad : 0;
  const int most = g_pCharacter ? g_pCharacter->m_wPetLoadMax : 0;
  TextOutAlign(80 - 40, 107, 80, PetLoadText(load, most).c_str(), 1, GetColor(), 0, 0, 0, 1);
}
