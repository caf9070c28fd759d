/*
 * Builds the forms a pet's job opens and turns what the player laid out in them into request
 * bodies. Each OnCreate sizes the window and makes its controls; the drawing and message code then
 * keeps the visible slots in step with shared item packs. Those packs hold the state: the sale and
 * parcel windows both use pack 10, and the prices typed in the sale window live in its records.
 * The OnOk methods that fill a form write into the one buffer of PetRequestBuffer and return the
 * number of bytes used, with 0 when there is nothing valid to send. The rename box stands apart
 * and answers the NPC directly.
 */
#include "character/PetJobWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "character/NpcTradeWnd.h"
#include "character/NpcWnd.h"
#include "controls/SymboledEdit.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "model/shop/ExchangeState.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "gui/CtrlWindow.h"

namespace {

constexpr int kJobOkLook = 4, kJobCloseLook = 5;
// The text kinds of the load line: plain, and over the pet's maximum load.
constexpr int kJobLoadStyle = 4, kJobOverloadStyle = 5;
// Both ends are included; RestoreStall searches these packs in ascending order.
constexpr int kJobFirstBagPack = 1, kJobLastBagPack = 8;

// Hands back the edit it was given, so a caller can pass a derived class and cast the result back,
// as the sale window does with CInputEdit.
CCtrlEdit* NewPetEdit(CControlContainer* parent, CCtrlEdit* edit, int x, int y, int w, int h) {
  parent->AddControl(edit, -1);
  edit->Create(parent, 1, -1, 0xFFFFFFFF, CS_NOBACK, x, y, w, h);
  return edit;
}

// The window's size from its frame picture, or a plain panel of this size.
void JobSizeOrPanel(CCtrlWindowS& wnd, int width, int height) {
  // Call this before any layout that reads m_nWidth or m_nHeight, since without a frame picture
  // they are set only here.
  if (wnd.m_nWidth <= 0 || wnd.m_nHeight <= 0) MakePlainPanel(wnd, width, height);
}

// Without a character both load values are 0, so the load text reads "----" and the overload test
// 0 > 0 stays false.
int JobPetLoad() { return g_pCharacter ? g_pCharacter->m_wPetLoad : 0; }
int JobPetLoadMax() { return g_pCharacter ? g_pCharacter->m_wPetLoadMax : 0; }

// The items of a pack of put-aside records (their count is the pack's reserve).
int JobPackItems(int pack) { return std::max(0, CCtrlGoodIcon::GetReserve(pack)); }

// Null when the pack does not exist or the index is outside its slots. A record that is returned
// may still be empty, so callers also test its serial.
tagGood* JobPackRecord(int pack, int index) {
  int slots = 0;
  tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  return head && index >= 0 && index < slots ? head + index : nullptr;
}

// Whether a local point lies right of a slot's left edge, below its top and
// within its height, no further right than `width`.
bool JobInSlotRow(const CControl* slot, int x, int y, int width) {
  // The left and top edges belong to the row, the right and bottom ones do not: a slot at x 24
  // with width 60 takes 24 to 83.
  return slot && x >= slot->m_nX && x < slot->m_nX + width && y >= slot->m_nY && y < slot->m_nY + slot->m_nHeight;
}

// A release over a slot's row is a release over the slot itself.
bool JobReleaseOnSlot(CCtrlGoodIcon* slot) {
  // Passes the slot's own centre instead of the real pointer position, which may lie beside the
  // icon.
  return slot->OnLeftButtonUp(slot->m_nX + slot->m_nWidth / 2, slot->m_nY + slot->m_nHeight / 2);
}

// A record that counts as 0 would cost nothing in PurchaseCost, hence the floor of one.
int64_t JobStackCount(const tagGood& good) { return good.IsItem() && good.GetAmount() ? good.GetAmount() : 1; }

}  // namespace

CCtrlGoodIcon* NewPetSlot(CControlContainer* parent, int x, int y, int pack, int slot) {
  auto* icon = new CCtrlGoodIcon;
  parent->AddControl(icon, -1);
  icon->Create(parent, x, y, pack, slot);
  return icon;
}

CCtrlScroll* NewPetScroll(CControlContainer* parent, int x, int y, int w, int h) {
  auto* bar = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  parent->AddControl(bar, -1);
  bar->Create(parent, x, y, w, h, 0);
  return bar;
}

CCtrlButtonS* NewPetButton(CControlContainer* parent, int x, int y, int look, int states, const char* tip) {
  auto* b = new CCtrlButtonS;
  parent->AddControl(b, -1);
  b->Create(parent, x, y, look, states);
  if (tip) b->SetTips(tip);
  return b;
}

// The zero test also keeps the division valid. Multiplying by 100.0 makes the sum floating point,
// so 150 of 200 gives "75.00%" and a large load cannot overflow an int.
std::string PetLoadText(int load, int maximum) {
  if (maximum == 0) return "----";
  char out[32];
  std::snprintf(out, sizeof out, "%3.2f%%", load * 100.0 / maximum);
  return out;
}

// ---- the sale window ----------------------------------------------------------

CPetSaleWndQ::CPetSaleWndQ() {
  // Pack 10 is shared with the parcel window, so the sale starts from an empty pack and a count of
  // 0.
  CCtrlGoodIcon::ClearItems(kPack, 0);
  CCtrlGoodIcon::SetReserve(kPack, 0);
}

CPetSaleWndQ::~CPetSaleWndQ() {
  // Items still laid out are handed back before the count is reset; clearing the pack instead
  // would drop them from the list without returning them.
  CCtrlGoodIcon::ReturnItems(kPack, 0);
  CCtrlGoodIcon::SetReserve(kPack, 0);
}

void CPetSaleWndQ::OnCreate() {
  GUARD("CPetSaleWndQ::OnCreate");
  JobSizeOrPanel(*this, 160, 350);
  SetCloseButton(85, 322, kJobCloseLook);
  SetOKButton(15, 322, kJobOkLook);
  for (int i = 0; i < kRows; ++i) {
    m_pSlots[i] = NewPetSlot(this, 24, 129 + 49 * i, kPack, i);
    m_pPrices[i] = static_cast<CInputEdit*>(
        NewPetEdit(this, new CInputEdit, m_pSlots[i]->m_nX + 4 + 56, m_pSlots[i]->m_nY + 4 + 30, 75, 12));
    // A price field stays locked until OnDraw finds an item in its row.
    m_pPrices[i]->SetEnable(0);
  }
  CCtrlGoodIcon::SetPackMode(kPack, kPurpose);
  m_pScroll = NewPetScroll(this, 124, 130, 19, 185);
  m_pName = NewPetEdit(this, new CCtrlEdit, 30, 67, 105, 14);
  m_pName->SetMaxLength(kNameMax);
  RestoreStall();
  if (g_pCharacter) m_pName->SetText(g_pCharacter->m_SelfHelper.GetVName());
}

// Looks up each remembered serial in the bag packs and moves the record into the next free place
// of pack 10, noting the pack and position it came from. Serials no longer in the bags are passed
// over, and the search stops filling once pack 10 is full.
void CPetSaleWndQ::RestoreStall() {
  if (!g_pCharacter) return;
  CSelfHelper& self = g_pCharacter->m_SelfHelper;
  int slots = 0;
  tagGood* into = CCtrlGoodIcon::FindPack(kPack, slots);
  if (!into) return;
  int d = 0;
  for (int n = 0; n < self.VenderBackupCount(); ++n) {
    int serial = 0, price = 0;
    // Serial 0 marks an empty record, so searching for it would match free bag places.
    if (!self.GetVenderBackup(n, serial, price) || serial == 0) continue;
    for (int pack = kJobFirstBagPack; pack <= kJobLastBagPack; ++pack) {
      int count = 0;
      tagGood* head = CCtrlGoodIcon::FindPack(pack, count);
      bool found = false;
      for (int i = 0; head && i < count && d < slots; ++i) {
        if (head[i].GetSerial() != static_cast<DWORD>(serial)) continue;
        found = true;
        // The price goes on the bag record first so that the copy carries it along.
        head[i].SetTagValue(price);
        into[d].CopyFrom(head[i]);
        into[d].SetFromPack(pack);
        into[d].SetFromPos(i);
        // Emptying the bag record leaves the item in one pack only. It has to follow the copy, or
        // the copy would have serial 0 as well.
        head[i].SetSerial(0);
        ++d;
      }
      if (found) break;
    }
  }
  // OnDraw and OnOk look no further than this count, so it must match the number of records moved.
  CCtrlGoodIcon::SetReserve(kPack, d);
}

void CPetSaleWndQ::OnDraw() {
  GUARD("CPetSaleWndQ::OnDraw");
  const int items = JobPackItems(kPack);
  if (m_pScroll) {
    // The range is the number of items that do not fit: 6 items in 4 rows give 2, and position 2
    // shows records 2 to 5.
    m_pScroll->SetRange(std::max(0, items - kRows));
    const int pos = m_pScroll->GetPos();
    // m_nLastPos starts at -1, so the first draw sets the slots as well.
    if (pos != m_nLastPos) {
      m_nLastPos = pos;
      for (int i = 0; i < kRows; ++i) m_pSlots[i]->m_nSlot = pos + i;
    }
  }
  for (int i = 0; i < kRows; ++i) {
    const tagGood* good = JobPackRecord(kPack, m_pSlots[i]->m_nSlot);
    const DWORD serial = good ? good->GetSerial() : 0;
    // The field is rewritten only when another item appears in the row. Refreshing it on each draw
    // would replace the text while the player types.
    if (serial == m_dwShownSerial[i]) continue;
    m_dwShownSerial[i] = serial;
    m_pPrices[i]->SetText(serial ? std::to_string(good->GetTagValue()).c_str() : "");
    m_pPrices[i]->SetEnable(serial ? 1 : 0);
  }
  const std::string load = PetLoadText(JobPetLoad(), JobPetLoadMax());
  const bool over = JobPetLoad() > JobPetLoadMax();
  // Moving left 3 pixels per character centres the text on x 80 for characters 6 pixels wide;
  // "75.00%" starts at 62.
  TextOut(80 - 3 * static_cast<int>(load.size()), 107, load.c_str(), NpcTextColour(over ? kJobOverloadStyle : kJobLoadStyle),
          0, 0, 0, 1);
}

bool CPetSaleWndQ::OnLeftButtonUp(int x, int y) {
  for (int i = 0; i < kRows; ++i) {
    // The row reaches from the icon's left edge to the price field, 60 pixels with the layout of
    // OnCreate, so a drop in the gap between them still counts.
    const int width = m_pPrices[i] ? m_pPrices[i]->m_nX - m_pSlots[i]->m_nX : 0;
    if (JobInSlotRow(m_pSlots[i], x, y, width)) return JobReleaseOnSlot(m_pSlots[i]);
  }
  return CPetMiscWndQ::OnLeftButtonUp(x, y);
}

// Stores the typed price in the record at once, because OnOk reads the records and not the fields.
// Text without leading digits gives 0, and a row without an item is ignored.
void CPetSaleWndQ::OnInputUpdata(CInputEdit* edit) {
  for (int i = 0; i < kRows; ++i) {
    if (m_pPrices[i] != edit) continue;
    tagGood* good = JobPackRecord(kPack, m_pSlots[i]->m_nSlot);
    if (good && good->GetSerial()) good->SetTagValue(static_cast<int>(std::strtol(edit->GetText(), nullptr, 10)));
  }
}

// The body is a 32-bit count, then a serial and a price of 4 bytes each per item, then the stall
// name without a terminator. Two items and a name of 4 bytes make 4 + 16 + 4 = 24 bytes.
int CPetSaleWndQ::OnOk() {
  GUARD("CPetSaleWndQ::OnOk");
  std::vector<BYTE>& buffer = PetRequestBuffer();
  ByteWriter body(buffer.data(), static_cast<int>(buffer.size()));
  const int items = JobPackItems(kPack);
  CSelfHelper* self = g_pCharacter ? &g_pCharacter->m_SelfHelper : nullptr;
  // The remembered stall is rebuilt from this form alone, so entries of the last one must go
  // first.
  if (self) self->ClearVenderBackup();
  // Holds the place of the count, which is known only after the loop has skipped the empty
  // records.
  body.U32(0);
  int n = 0;
  for (int i = 0; i < items; ++i) {
    tagGood* good = JobPackRecord(kPack, i);
    if (!good || !good->GetSerial()) continue;
    body.U32(good->GetSerial());
    body.U32(static_cast<DWORD>(good->GetTagValue()));
    if (self) self->AddVenderBackup(static_cast<int>(good->GetSerial()), good->GetTagValue());
    // The price may be reset only now that both the body and the backup have it.
    good->SetTagValue(0);
    ++n;
  }
  if (n == 0) return 0;
  const char* name = m_pName ? m_pName->GetText() : "";
  body.Bytes(name, static_cast<int>(std::strlen(name)));
  if (self) self->SetVName(name);
  // The length is taken before seeking back, because after the count is written the position is no
  // longer the end of the body. A body that did not fit the buffer yields 0.
  const int length = body.Pos();
  body.Seek(0);
  body.U32(static_cast<DWORD>(n));
  return body.Failed() ? 0 : length;
}

// ---- the parcel window ----------------------------------------------------------

CPetParcelWndQ::CPetParcelWndQ() {
  CCtrlGoodIcon::ClearItems(kPack, 0);
  CCtrlGoodIcon::SetReserve(kPack, 0);
}

CPetParcelWndQ::~CPetParcelWndQ() {
  CCtrlGoodIcon::ReturnItems(kPack, 0);
  CCtrlGoodIcon::SetReserve(kPack, 0);
}

void CPetParcelWndQ::OnCreate() {
  GUARD("CPetParcelWndQ::OnCreate");
  JobSizeOrPanel(*this, 160, 350);
  SetCloseButton(85, 320, kJobCloseLook);
  SetOKButton(15, 320, kJobOkLook);
  // Two columns filled row by row: slot 5 lands in the second column of the third row, at (77,
  // 227).
  for (int i = 0; i < kSlots; ++i) m_pSlots[i] = NewPetSlot(this, 27 + 50 * (i % 2), 129 + 49 * (i / 2), kPack, i);
  CCtrlGoodIcon::SetPackMode(kPack, kPurpose);
  m_pName = NewPetEdit(this, new CCtrlEdit, 28, 65, 104, 14);
  m_pScroll = NewPetScroll(this, 121, 131, 19, 183);
}

bool CPetParcelWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_SCROLL && m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) {
    const int pos = m_pScroll->GetPos();
    // One scroll step is a row of two, so position 3 shows records 6 to 13.
    for (int i = 0; i < kSlots; ++i) m_pSlots[i]->m_nSlot = i + 2 * pos;
    return true;
  }
  return CPetMiscWndQ::Msg(code, type, data);
}

bool CPetParcelWndQ::OnLeftButtonUp(int x, int y) {
  constexpr int kRowReach = 160;
  for (CCtrlGoodIcon* slot : m_pSlots) {
    if (JobInSlotRow(slot, x, y, kRowReach)) return JobReleaseOnSlot(slot);
  }
  return CPetMiscWndQ::OnLeftButtonUp(x, y);
}

void CPetParcelWndQ::OnDraw() {
  GUARD("CPetParcelWndQ::OnDraw");
  if (m_pScroll) m_pScroll->SetRange(std::max(4, (JobPackItems(kPack) + 1) / 2));
  const std::string load = PetLoadText(JobPetLoad(), JobPetLoadMax());
  const bool over = JobPetLoad() > JobPetLoadMax();
  // Right-aligned for characters 6 pixels wide: the text ends at x 132, so the six characters of
  // "75.00%" start at 96.
  TextOut((22 - static_cast<int>(load.size())) * 6, 106, load.c_str(), NpcTextColour(over ? kJobOverloadStyle : kJobLoadStyle),
          0, 0, 0, 1);
}

// The body is a 32-bit count, the serials and then the receiver's name without a terminator. An
// empty list ends quietly, before the checks that raise an alert, and a failed check leaves the
// laid-out items as they are.
int CPetParcelWndQ::OnOk() {
  GUARD("CPetParcelWndQ::OnOk");
  std::vector<BYTE>& buffer = PetRequestBuffer();
  ByteWriter body(buffer.data(), static_cast<int>(buffer.size()));
  body.U32(0);
  int n = 0;
  for (int i = 0; i < JobPackItems(kPack); ++i) {
    const tagGood* good = JobPackRecord(kPack, i);
    if (!good || !good->GetSerial()) continue;
    body.U32(good->GetSerial());
    ++n;
  }
  if (n == 0) return 0;
  if (JobPetLoad() > JobPetLoadMax()) {
    CMsgBoxMgr::PopSimpleAlert("邮包超重，发送失败。", 0, 0, 0, 0);
    return 0;
  }
  const char* name = m_pName ? m_pName->GetText() : "";
  if (!*name) {
    CMsgBoxMgr::PopSimpleAlert("接收人名字错误，发送失败。", 0, 0, 0, 0);
    return 0;
  }
  body.Bytes(name, static_cast<int>(std::strlen(name)));
  // As in the sale form, the end has to be read before the count is filled in at the front.
  const int length = body.Pos();
  body.Seek(0);
  body.U32(static_cast<DWORD>(n));
  return body.Failed() ? 0 : length;
}

// ---- the trade window ----------------------------------------------------------

CPetTradeWndQ::~CPetTradeWndQ() { CCtrlGoodIcon::ClearItems(kBuyPack, 0); }

void CPetTradeWndQ::OnCreate() {
  GUARD("CPetTradeWndQ::OnCreate");
  JobSizeOrPanel(*this, 320, 320);
  SetCloseButton(245, 290, kJobCloseLook);
  SetOKButton(165, 290, kJobOkLook);
  for (int k = 0; k < kSlots; ++k) {
    // Both grids have two rows of five; index 7 is the third column of the second row.
    m_pGoods[k] = NewPetSlot(this, 28 + 52 * (k % 5), 34 + 48 * (k / 5), kGoodsPack, k);
    m_pBuys[k] = NewPetSlot(this, 28 + 52 * (k % 5), 191 + 48 * (k / 5), kBuyPack, k);
  }
  CCtrlGoodIcon::SetPackMode(kBuyPack, kPurpose);
  m_pGoodsScroll = NewPetScroll(this, 282, 28, 17, 96);
  m_pBuyScroll = NewPetScroll(this, 282, 185, 17, 96);
  m_pToggle = new CCtrlButtonS;
  AddControl(m_pToggle, -1);
  m_pToggle->Create(this, 125, 292, 146, 2);
  // As a check box the button keeps its state, which OnDraw and OnOk read: when set, the load
  // counts as 0 and the form begins with 1.
  m_pToggle->m_bCheckBox = 1;
  const CXmlPetSkill* pack = g_pCharacter ? g_pCharacter->m_XmlPetSkillMgr.FindSkill(kPackSkill) : nullptr;
  // If the pack skill is unknown or its PETSKILL_VIGOUR bit is not set, the server is asked for
  // the skill and the pack window is opened along with the trade.
  if (!(pack && (pack->m_wState & PETSKILL_VIGOUR)) && g_pGameControl && g_pCharacter) {
    g_pGameControl->SEND_PetSkill(static_cast<int32_t>(g_pCharacter->GetId()), 1, kPackSkill, 0, 0);
    PostWnd(AUTO_NEW_PACK, AUTO_TYPE_OPEN, 0);
  }
}

int CPetTradeWndQ::GetBasketCount() const { return PackRecords(kBuyPack); }

// Adds up the whole pack and not just the visible slots. The price is widened before the
// multiplication, since 2,000,000 x 2,000 would already exceed an int.
int64_t CPetTradeWndQ::PurchaseCost() {
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(kBuyPack, slots);
  int64_t cost = 0;
  for (int i = 0; head && i < slots; ++i) {
    if (head[i].GetSerial()) cost += static_cast<int64_t>(head[i].GetTagValue()) * JobStackCount(head[i]);
  }
  return cost;
}

// Serves both lists, each with its own lastPos, and points the slots at new records only when the
// bar has moved.
void CPetTradeWndQ::ShowRows(CCtrlGoodIcon* const* slots, CCtrlScroll* bar, int items, int& lastPos) {
  if (!bar) return;
  // Rows are rounded up and two are visible: 12 items need 3 rows, so the range is 1 and position
  // 1 shows records 5 to 14.
  const int rows = std::max(2, (items + 4) / 5);
  bar->SetRange(rows - 2);
  const int pos = bar->GetPos();
  if (pos == lastPos) return;
  lastPos = pos;
  for (int k = 0; k < kSlots; ++k) slots[k]->m_nSlot = k + 5 * pos;
}

void CPetTradeWndQ::OnDraw() {
  GUARD("CPetTradeWndQ::OnDraw");
  int goods = 0, buys = 0;
  CCtrlGoodIcon::FindPack(kGoodsPack, goods);
  const tagGood* head = CCtrlGoodIcon::FindPack(kBuyPack, buys);
  int listed = 0;
  for (int i = 0; head && i < buys; ++i) listed += head[i].GetSerial() ? 1 : 0;
  // The offer scrolls over all slots of its pack, while the purchase list scrolls only over the
  // records that are filled.
  ShowRows(m_pGoods, m_pGoodsScroll, goods, m_nGoodsPos);
  ShowRows(m_pBuys, m_pBuyScroll, listed, m_nBuyPos);
  m_nCost = PurchaseCost();
  m_nLoad = m_pToggle && m_pToggle->GetState() ? 0 : JobPetLoad();
  const int64_t money = CCtrlGoodIcon::GetUserPackGold();
  const DWORD plain = NpcTextColour(4), warn = NpcTextColour(5);
  TextOutAlign(138 - 120, 136, 120, FormatThousands(static_cast<int>(money)), 2, plain, 0, 0, 0, 1);
  TextOutAlign(303 - 120, 163, 120, FormatThousands(static_cast<int>(m_nCost)), 2, money < m_nCost ? warn : plain, 0, 0,
               0, 1);
  const bool over = m_nLoad > JobPetLoadMax();
  TextOutAlign(303 - 120, 136, 120, PetLoadText(m_nLoad, JobPetLoadMax()).c_str(), 2, over ? warn : plain, 0, 0, 0, 1);
}

int CPetTradeWndQ::OnOk() {
  GUARD("CPetTradeWndQ::OnOk");
  // Cost and load are worked out again here, so the checks do not depend on when the window was
  // last drawn. Having exactly the cost, or exactly the maximum load, passes.
  m_nCost = PurchaseCost();
  m_nLoad = m_pToggle && m_pToggle->GetState() ? 0 : JobPetLoad();
  if (CCtrlGoodIcon::GetUserPackGold() < m_nCost) {
    CMsgBoxMgr::PopSimpleAlert("你的钱不够。", 0, 0, 0, 0);
    return 0;
  }
  if (m_nLoad > JobPetLoadMax()) {
    CMsgBoxMgr::PopSimpleAlert("你的宠物不能带那么重的物品。", 0, 0, 0, 0);
    return 0;
  }
  std::vector<BYTE>& buffer = PetRequestBuffer();
  ByteWriter body(buffer.data(), static_cast<int>(buffer.size()));
  body.U32(m_pToggle && m_pToggle->GetState() ? 1 : 0);
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(kBuyPack, slots);
  for (int i = 0; head && i < slots; ++i) {
    if (!head[i].GetSerial() || !head[i].IsItem() || head[i].GetAmount() == 0) continue;
    // Goods are named by the fixed-size name field of their wire record, not by serial, followed
    // by a 32-bit amount. Unlike the sale and parcel forms, this one carries no count of its
    // entries.
    body.Bytes(head[i].GetWire() + GOOD_OFS_NAME, GOOD_NAME_SIZE);
    body.U32(head[i].GetAmount());
  }
  return body.Failed() ? 0 : body.Pos();
}

// ---- the advert window ----------------------------------------------------------

void CPetAdWndQ::OnCreate() {
  GUARD("CPetAdWndQ::OnCreate");
  JobSizeOrPanel(*this, 200, 130);
  SetCloseButton(137, 7, 1);
  SetOKButton(60, 100, kJobOkLook);
  // The floor of 1 keeps the divisions below valid.
  const int f = std::max(1, CFontCacheD3D::GetFontSize(1));
  // The box is cut to whole characters. In a 200 x 130 window with a font size of 12 this gives 14
  // columns and 4 rows, a box of 168 x 48, and the edit is built with the values 28 and 3.
  const int columns = std::max(1, (m_nWidth - 32) / f), rows = std::max(2, (m_nHeight - 80) / f);
  m_pText = new CCtrlMultiEdit(kMaxText, 2 * columns, rows - 1, 1);
  AddControl(m_pText, -1);
  m_pText->Create(this, 0, 14, 15, columns * f, rows * f);
}

// The body is the bare text without count or terminator, cut at kBodySize bytes; an empty text
// returns 0.
int CPetAdWndQ::OnOk() {
  const char* text = m_pText ? m_pText->GetText() : "";
  const int length = std::min(static_cast<int>(std::strlen(text)), kBodySize);
  std::memcpy(PetRequestBuffer().data(), text, static_cast<size_t>(length));
  return length;
}

// ---- the pet pack window ----------------------------------------------------------

void CPetPackWndQ::OnCreate() {
  GUARD("CPetPackWndQ::OnCreate");
  JobSizeOrPanel(*this, 330, 210);
  for (int r = 0; r < 3; ++r) {
    // Slot and record share the index 6 * r + c, so all 18 places are visible and no scroll bar is
    // needed.
    for (int c = 0; c < 6; ++c) m_pSlots[6 * r + c] = NewPetSlot(this, 28 + 50 * c, 53 + 49 * r, kPack, 6 * r + c);
  }
  m_pHandOver = new CCtrlButtonS;
  AddControl(m_pHandOver, -1);
  m_pHandOver->Create(this, 262, 26, 328, 1);
  m_pHandOver->SetTips("宠物背包里的物品\n全部上交到主人的\n包裹中");
}

bool CPetPackWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK && m_pHandOver && data == reinterpret_cast<intptr_t>(m_pHandOver)) {
    // Only the request goes out here; the slots and their pack are not touched.
    if (g_pGameControl) g_pGameControl->SEND_PetPack_Clear();
    return true;
  }
  return CPetMiscWndQ::Msg(code, type, data);
}

// Picks the tip from the pointer's place, made local by subtracting the window's screen position.
// Without a root the point is (-1, -1), which lies in neither area.
void CPetPackWndQ::OnDraw() {
  const int x = m_pRoot ? m_pRoot->m_nPointerX - m_nScreenX : -1;
  const int y = m_pRoot ? m_pRoot->m_nPointerY - m_nScreenY : -1;
  int area = -1;
  if (x >= 21 && x <= 87 && y >= 13 && y <= 27) area = 0;
  else if (x >= 111 && x <= 259 && y >= 36 && y <= 41) area = 1;
  // The tip is set only when the area changes, so the load figures are those of the moment the
  // pointer entered.
  if (area == m_nTipArea) return;
  m_nTipArea = area;
  if (area == 0) {
    SetTips("宠物自己有个小\n背包，协助你存\n储更多物品");
  } else if (area == 1 && JobPetLoadMax() != 0) {
    char tip[64];
    std::snprintf(tip, sizeof tip, "宠物负重： %d/%d", JobPetLoad(), JobPetLoadMax());
    SetTips(tip);
  } else {
    SetTips(nullptr);
  }
}

// ---- the training window ----------------------------------------------------------

void CPetTrainWndQ::OnCreate() {
  JobSizeOrPanel(*this, 300, 200);
  SetCloseButton(276, 11, 1);
  // The slot of the pet that is out is looked up once, when the window is created.
  m_nTrainedSlot = FindOutPetSlot();
}

// ---- the rename box ----------------------------------------------------------

void CPetRenameWnd::OnCreate() {
  GUARD("CPetRenameWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  // The two buttons stand 50 pixels to either side of this point: at a width of 300 it is 130,
  // with OK at 80 and close at 180.
  const int centre = m_nWidth / 2 - 20;
  SetCloseButton(centre + 50, 68, kJobCloseLook);
  m_pOk = new CCtrlButtonS;
  AddControl(m_pOk, -1);
  m_pOk->Create(this, centre - 50, 68, kJobOkLook, 1);
  m_pName = new CSymboledEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 28, 105, 242);
}

void CPetRenameWnd::OnDraw() {
  LineTextOut(27, 22, "请输入宠物的新名字：\n（需支付100金钱）", GetColor(), 0, 14);
}

// OK sends the typed name to the NPC the player is talking to, or with id 0 when there is no
// exchange state, and then closes the box whether or not anything could be sent.
bool CPetRenameWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK && m_pOk && data == reinterpret_cast<intptr_t>(m_pOk)) {
    const SExchangeState* state = GetExchangeState();
    if (g_pGameControl && m_pName) {
      g_pGameControl->SEND_Npc_Msgbox(state ? static_cast<int32_t>(state->talkTargetId) : 0, m_pName->GetText(), 0);
    }
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// Closing is requested through a frame message instead of being done on the spot; the OK branch of
// Msg takes the same way.
void CPetRenameWnd::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_PET_RENAME, 0, 0); }
