/*
 * Runs the mall's buying cycle: it reads the catalogue the server sends, asks for the shelf of a
 * goods type, moves goods between shelf and basket, and turns the basket into purchase records to
 * send. Static entry points act on the object from Self() and pass instance work to the protected
 * methods. Shelf and basket are item packs outside the object, so each step looks them up again
 * through CGoodPacks. A request stores the wanted type and index, which become the shown ones when
 * InitShelf runs. On confirmation the records are built first, then sent, then wiped along with
 * the basket.
 */
#include "model/shop/TradeHelper.h"

#include <algorithm>
#include <cstring>

#include "world/GoodPacks.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "model/shop/ExchangeState.h"
#include "world/Character.h"

namespace {

constexpr int kMenuHeaderSize = 12;
constexpr int kMallMenuValue = 8000;
constexpr char kMallCommand[] = "@dianquan";
constexpr char kBasketFull[] = "购物篮已满";
constexpr char kSoldOut[] = "商品已售馨,请退出商城界面后在重新打开商城确认商品是否重新上架";
// The option byte after the name and the class word.
constexpr int kClassOptionOffset = GOOD_OFS_STDMODE + 2;

// Type 0 becomes 1 and 12 becomes 9, so a request never names list 0.
int ClampType(int type) { return std::clamp(type, 1, 9); }

// The NPC id sent with shelf and purchase requests, 0 when there is no exchange state.
DWORD MenuNpc() {
  const SExchangeState* state = GetExchangeState();
  return state ? state->talkTargetId : 0;
}

using SBasket = CTradeHelper::SBasket;

// The stock a shelf record offers: its amount, none for anything but an item.
int Available(const tagGood& goods) { return goods.IsItem() ? goods.GetAmount() : 0; }

SBasket FindBasket() { return CTradeHelper::FindBasket(); }

// Moves basket entries after `index` up by one and clears the freed last one.
void RemoveBasketEntry(SBasket& b, int index) {
  // Needs 0 <= index < used, because the last used entry is cleared afterwards. With 3 used and
  // index 0, entries 1 and 2 move to 0 and 1, and entry 2 is emptied.
  for (int j = index; j + 1 < b.used; j++) b.head[j].CopyFrom(b.head[j + 1]);
  b.head[b.used - 1].Clear();
  // The caller's copy of the count and the pack's own counter must drop together; RecountBasket
  // goes on looping over this same copy.
  b.used--;
  CGoodPacks::SetReserve(CGoodPacks::kBasketPack, b.used);
}

// Puts `amount` (0 buys 1) of `goods` into the next free basket entry. The
// shelf form records the shelf slot; the record form empties a record whose
// amount ran out. False when nothing moved.
bool PutInBasket(tagGood& goods, int amount, int shelfSlot) {
  SBasket b = FindBasket();
  if (!b.head || !CTradeHelper::BasketHasRoom(b)) return false;
  // A positive amount above the stock fails here without an alert, so only an amount of 0 or less
  // can reach the sold-out message below.
  if (amount > Available(goods)) return false;
  if (!goods.IsItem() || goods.GetAmount() == 0) {
    CMsgBoxMgr::PopSimpleAlert(kSoldOut, 0, 0, 0, 0);
    return false;
  }
  const int pieces = amount > 0 ? amount : 1;
  // Goods already in the basket are not merged: a second purchase of the same serial takes a new
  // entry, which is why ReconcileShelf goes through the whole basket for each shelf record.
  tagGood& entry = b.head[b.used];
  entry.CopyFrom(goods);
  entry.SetAmount(pieces);
  // With a stock of 5 and an amount of 0, the entry gets 1 and the source keeps 4.
  goods.SetAmount(std::max(goods.GetAmount() - pieces, 0));
  // A shelf record that runs out keeps its serial with amount 0, so PushcartToShelf can find it
  // again and add the pieces back. A record from elsewhere loses its serial instead.
  if (shelfSlot >= 0) {
    entry.SetFromPack(CTradeHelper::kShelfPack);
    entry.SetFromPos(shelfSlot);
  } else if (goods.GetAmount() == 0) {
    goods.SetSerial(0);
  }
  // Raising the counter is what makes the new entry part of the basket, since FindBasket reports
  // only the counted entries as used.
  CGoodPacks::SetReserve(CGoodPacks::kBasketPack, b.used + 1);
  return true;
}

tagItemRec MakeItemRec(const tagGood& goods) {
  tagItemRec rec;
  rec.dwKey = goods.GetSerial();
  // An item stack of 5 is recorded as 5; a single item, or anything that is not an item, as 1.
  rec.wAmount = goods.IsItem() && goods.GetAmount() >= 2 ? goods.GetAmount() : 1;
  rec.wLooks = goods.GetLooks();
  rec.byNearEnd = goods.GetMallTag();  // 0 for anything but an item
  if (rec.byNearEnd) rec.dwOptions |= 1;
  rec.wClassOption = goods.GetByte(kClassOptionOffset);
  if (rec.wClassOption) rec.dwOptions |= 2;
  goods.GetName(rec.szName, sizeof rec.szName);
  return rec;
}

// A gift text kept to `limit` bytes, cut on a character boundary.
std::string CutGiftText(const char* text, int limit) {
  if (!text) return {};
  // Looks at no more than limit + 1 bytes, so a long text is not scanned whole. With a limit of
  // 16, one single-byte character followed by eight two-byte ones makes 17 bytes and is cut to 15.
  std::string s(text, strnlen(text, limit + 1));
  s.resize(CutGbkString(s.data(), limit));
  return s;
}

}  // namespace

CTradeHelper::CTradeHelper() = default;

CTradeHelper::SBasket CTradeHelper::FindBasket() {
  SBasket b;
  b.head = CGoodPacks::FindPack(CGoodPacks::kBasketPack, b.slots);
  // The counter is shared with other code and is held to the slot count here, so loops up to
  // `used` stay inside the pack.
  b.used = std::min(CGoodPacks::GetReserve(CGoodPacks::kBasketPack), b.slots);
  return b;
}

bool CTradeHelper::BasketHasRoom(const SBasket& basket) {
  if (basket.used < kBasketLimit && basket.used < basket.slots) return true;
  CMsgBoxMgr::PopSimpleAlert(kBasketFull, 0, 0, 0, 0);
  return false;
}

CTradeHelper* CTradeHelper::Self() { return g_pGlobalData ? &g_pGlobalData->m_TradeHelper : nullptr; }

// The shelf and basket steps are static and work on Self(), the others on this object. The type
// lists stay; ReadCatalogue replaces them.
void CTradeHelper::Clear() {
  GUARD("CTradeHelper::Clear");
  ClearShelf();
  ClearPushcart(false);
  ResetBrowsing();
  m_bRestaurantPurchase = 0;
  m_Previewer.ClearLooks();
}

void CTradeHelper::ResetBrowsing() {
  m_nShownType = m_nRequestType = 0;
  m_nShownIndex = m_nRequestIndex = 0;
  ClearGoods(m_Featured, kFeatured);
  std::fill(std::begin(m_nFeaturedValue), std::end(m_nFeaturedValue), 0);
  m_nFocusKey = 0;
  m_nFocusPage = -1;
  m_Touched.Clear();
  m_dwTouchTick = 0;
  m_nPurchaseMode = 0;
  m_strReceiver.clear();
  m_strGiftMessage.clear();
  m_ItemRecs.clear();
  // The rankings and the menu flags stay: a goods list (653) clears the model,
  // and the rankings may have come before it.
}

void CTradeHelper::PrepareShelf(const BYTE* body, int typesLength, int featuredLength) {
  GUARD("CTradeHelper::PrepareShelf");
  // Must come before the reading: Clear zeroes the featured goods, and ReadCatalogue fills only as
  // many slots as arrived. It also zeroes the requested type, which is why that is set to 1 last.
  Clear();
  ReadCatalogue(body, typesLength, featuredLength);
  m_Previewer.InitLooks(0);
  m_nRequestType = 1;
  m_nRequestIndex = 0;
}

// The body must hold both parts back to back, typesLength + featuredLength bytes in all. A null
// body counts as two empty parts and still empties the type lists.
void CTradeHelper::ReadCatalogue(const BYTE* body, int typesLength, int featuredLength) {
  for (auto& list : m_TypeLists) list.clear();
  typesLength = body ? std::max(typesLength, 0) : 0;
  featuredLength = body ? std::max(featuredLength, 0) : 0;
  ByteReader types(body, typesLength);
  // A group is a type byte, a count byte and then that many 16-byte entries, each a 2-byte key and
  // a 14-byte name. A part of 34 bytes that claims 3 entries yields 2, as 2 + 2 * 16 uses it up,
  // and reading stops.
  while (types.Remaining() >= 2) {
    const int type = types.U8();
    const int count = types.U8();
    int read = 0;
    for (; read < count && types.Remaining() >= kTypeEntrySize; read++) {
      tagTypeEntry entry;
      entry.wKey = types.U16();
      types.Bytes(entry.szName, sizeof entry.szName);
      // The last name byte is overwritten, so a name that fills its field still ends in a zero.
      entry.szName[sizeof entry.szName - 1] = '\0';
      m_TypeLists[type % kTypeLists].push_back(entry);
    }
    if (read < count) break;  // a count past the part's end: the rest is not there
  }
  struct SFeatured {
    tagGood goods;
    int32_t value = 0;
  };
  std::vector<SFeatured> featured;
  ByteReader second(body ? body + typesLength : nullptr, featuredLength);
  while (static_cast<int>(featured.size()) < kFeatured && second.Remaining() >= kFeaturedWire) {
    featured.emplace_back();
    featured.back().goods.SetData(second.Span(GOOD_IMAGE_SIZE));
    featured.back().value = second.I32();
  }
  // Sorts by bits 16-23 of the value: 0x00010005 (1) comes before 0x00020000 (2). The sort is
  // stable, so equal keys keep their order of arrival.
  std::stable_sort(featured.begin(), featured.end(), [](const SFeatured& a, const SFeatured& b) {
    return ((a.value >> 16) & 0xFF) < ((b.value >> 16) & 0xFF);
  });
  for (size_t i = 0; i < featured.size(); i++) {
    m_Featured[i].CopyFrom(featured[i].goods);
    m_nFeaturedValue[i] = featured[i].value;
  }
}

void CTradeHelper::InitShelf() {
  GUARD("CTradeHelper::InitShelf");
  // Reconciling may zero the serial of basket entries the shelf cannot cover; UpdatePushcart must
  // follow to remove those gaps and recount the totals.
  ReconcileShelf(kPageGoods);
  UpdatePushcart();
}

void CTradeHelper::ReconcileShelf(int pageGoods) {
  int slots = 0;
  tagGood* shelf = CGoodPacks::FindPack(kShelfPack, slots);
  // Rounds up: 23 slots at 10 a page give 3 pages. pageGoods must not be 0.
  m_nPageCount = (slots + pageGoods - 1) / pageGoods;
  m_nCurPage = 0;
  m_nShownType = m_nRequestType;
  m_nShownIndex = m_nRequestIndex;
  // The focus key serves one shelf only and is dropped even when not found; m_nFocusPage then
  // keeps the -1 set by the request. Slot 14 at 10 a page gives page 1.
  if (m_nFocusKey) {
    for (int i = 0; i < slots; i++) {
      if (shelf[i].GetSerial() != static_cast<DWORD>(m_nFocusKey)) continue;
      m_nFocusPage = i / pageGoods;
      break;
    }
  }
  m_nFocusKey = 0;
  SBasket b = FindBasket();
  // Each shelf record arrives with its full stock, from which the basket's entries of the same
  // serial are taken in order. Stock 10 with an entry of 4 leaves 6 on the shelf.
  for (int s = 0; s < slots; s++) {
    tagGood& goods = shelf[s];
    if (!goods.GetSerial()) continue;
    int available = Available(goods);
    for (int i = 0; b.head && i < b.used; i++) {
      tagGood& entry = b.head[i];
      if (!entry.GetSerial() || entry.GetSerial() != goods.GetSerial()) continue;
      if (available == 0) {
        entry.SetSerial(0);
        continue;
      }
      available -= entry.GetAmount();
      // With stock 3 and two entries of 2, the first leaves 1 and the second brings it to -1, so
      // that entry shrinks to 1 and nothing is left. A further entry of this serial would lose its
      // serial above.
      if (available < 0) {
        entry.SetAmount(entry.GetAmount() + available);
        available = 0;
      }
    }
    // Fully taken goods become an empty shelf slot here, and so does a record that is not an item,
    // as its stock counts as 0.
    if (available == 0) goods.SetSerial(0);
    else goods.SetAmount(available);
  }
}

void CTradeHelper::SetBuyMenuData(const BYTE* message, int length) {
  GUARD("CTradeHelper::SetBuyMenuData");
  // A message shorter than its header leaves the earlier names in place; a longer one replaces
  // them all.
  if (!message || length < kMenuHeaderSize) return;
  std::memset(m_szRankNames, 0, sizeof m_szRankNames);
  ByteReader r(message, length);
  r.Seek(kMenuHeaderSize);
  // An incomplete last entry is ignored: 57 bytes leave 45 after the header, which gives two
  // names.
  for (int i = 0; i < kRankNames && r.Remaining() >= kRankNameSize; i++) r.Bytes(m_szRankNames[i], kRankNameSize);
}

void CTradeHelper::SetBuyMenuType(int flagA, int flagB) {
  m_nMenuFlagA = flagA;
  m_nMenuFlagB = flagB;
}

const CTradeHelper::tagTypeEntry* CTradeHelper::GetTypeEntry(int type, int index) const {
  // The second modulo keeps negative types in range: 13 selects list 3 and -3 selects list 7.
  const auto& list = m_TypeLists[((type % kTypeLists) + kTypeLists) % kTypeLists];
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

int CTradeHelper::TypeCount(int type) const {
  return static_cast<int>(m_TypeLists[((type % kTypeLists) + kTypeLists) % kTypeLists].size());
}

const tagItemRec* CTradeHelper::GetItemRec(int index) const {
  return index >= 0 && index < static_cast<int>(m_ItemRecs.size()) ? &m_ItemRecs[index] : nullptr;
}

int64_t CTradeHelper::GetBasketTotal(int moneyKind) const {
  if (moneyKind == 0 || moneyKind == 1) return m_nBasketTotal[0];
  return moneyKind == 2 ? m_nBasketTotal[1] : 0;
}

bool CTradeHelper::GetRankEntry(int list, int row, char (&name)[kRankName + 1], int& level) const {
  name[0] = '\0';
  level = 0;
  if (list < 0 || list >= 3 || row < 0 || row >= 5) return false;
  ByteReader r(m_szRankNames[list * 5 + row], kRankNameSize);
  // The name and level are filled in even when the presence word is 0, so callers must go by the
  // return value.
  const bool present = r.U16() != 0;
  r.Bytes(name, kRankName);
  name[kRankName] = '\0';
  // A name may fill all 16 bytes and stop in the middle of a two-byte GBK character.
  CutGbkString(name, static_cast<int>(strnlen(name, kRankName)));
  level = r.U16();
  return present;
}

void CTradeHelper::SubmitType(int type, int index, bool toggle) {
  GUARD("CTradeHelper::SubmitType");
  if (CTradeHelper* self = Self()) self->RequestType(type, index, toggle);
}

void CTradeHelper::RequestType(int type, int index, bool toggle) {
  type = ClampType(type);
  // The upper bound is the count, not the last index: with 4 sub-types, index 4 finds no entry and
  // so asks for key 0.
  index = std::clamp(index, 0, TypeCount(type));
  m_nRequestType = type;
  m_nRequestIndex = index;
  const tagTypeEntry* entry = GetTypeEntry(type, index);
  const int key = entry ? entry->wKey : 0;
  // Drops a focus left by an earlier RequestHot, which would otherwise pick a page on this
  // unrelated shelf.
  m_nFocusKey = 0;
  m_nFocusPage = -1;
  CGoodPacks::ClearItems(kShelfPack, 0);
  // The toggle affects only this request; the stored flag stays as it was. With flag B at 0, a
  // toggled request sends 1 and a plain one 0.
  const int flag = toggle ? !m_nMenuFlagB : m_nMenuFlagB;
  if (g_pGameControl) {
    g_pGameControl->SEND_Exchange_Buy_Kind_Ok(static_cast<int32_t>(MenuNpc()), 0, static_cast<BYTE>(type),
                                              static_cast<BYTE>(key & 0xFF), static_cast<WORD>(flag ? 1 : 0));
  }
}

void CTradeHelper::SubmitHot(int type, int key, int focusKey) {
  GUARD("CTradeHelper::SubmitHot");
  if (CTradeHelper* self = Self()) self->RequestHot(type, key, focusKey);
}

void CTradeHelper::RequestHot(int type, int key, int focusKey) {
  type = ClampType(type);
  const auto& list = m_TypeLists[type % kTypeLists];
  // The request state changes only once a key matches, so an unknown key leaves the current
  // selection alone. The first match wins.
  for (size_t i = 0; i < list.size(); i++) {
    if (list[i].wKey != static_cast<WORD>(key)) continue;
    m_nRequestType = type;
    m_nRequestIndex = static_cast<int>(i);
    // Stays pending until ReconcileShelf looks for this serial on the shelf that arrives; 0 asks
    // for no particular page.
    m_nFocusKey = focusKey;
    m_nFocusPage = -1;
    if (g_pGameControl) {
      g_pGameControl->SEND_Exchange_Buy_Kind_Ok(static_cast<int32_t>(MenuNpc()), 0, static_cast<BYTE>(type),
                                                static_cast<BYTE>(key & 0xFF), 0);
    }
    return;
  }
}

void CTradeHelper::ResubmitToggled() {
  // Repeats the type on display, not the last one requested, which may still be waiting for its
  // shelf.
  if (CTradeHelper* self = Self()) SubmitType(self->m_nShownType, self->m_nShownIndex, true);
}

void CTradeHelper::OpenMall() {
  GUARD("CTradeHelper::OpenMall");
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Menu_Click(0, kMallCommand, kMallMenuValue);
  if (SExchangeState* state = GetExchangeState()) state->ClearExchangeMenu();
  if (g_pCharacter) g_pCharacter->m_SelfHelper.CloseNpcWnd(nullptr);
}

void CTradeHelper::ShelfToPushcart(int key, int amount) {
  GUARD("CTradeHelper::ShelfToPushcart");
  // Empty shelf slots have serial 0, so a key of 0 would match one of them.
  if (key == 0) return;
  int slots = 0;
  tagGood* shelf = CGoodPacks::FindPack(kShelfPack, slots);
  for (int s = 0; s < slots; s++) {
    if (shelf[s].GetSerial() != static_cast<DWORD>(key)) continue;
    if (!PutInBasket(shelf[s], amount, s)) return;
    UpdatePushcart();
    PostWnd(WND_SHOPPING_MALL, 3, 0);
    return;
  }
}

void CTradeHelper::ShelfToPushcart(tagGood& goods, int amount) {
  GUARD("CTradeHelper::ShelfToPushcart");
  if (PutInBasket(goods, amount, -1)) UpdatePushcart();
}

void CTradeHelper::PushcartToShelf(int index) {
  GUARD("CTradeHelper::PushcartToShelf");
  SBasket b = FindBasket();
  if (!b.head || b.used >= b.slots || index < 0 || index >= b.used) return;
  tagGood& entry = b.head[index];
  if (entry.GetSerial()) {
    int slots = 0;
    tagGood* shelf = CGoodPacks::FindPack(kShelfPack, slots);
    tagGood* same = nullptr;
    tagGood* empty = nullptr;
    for (int s = 0; s < slots; s++) {
      if (!same && shelf[s].GetSerial() == entry.GetSerial()) same = &shelf[s];
      if (!empty && !shelf[s].GetSerial()) empty = &shelf[s];
    }
    // With 6 on the shelf and 4 in the entry, the record goes back to 10. When ReconcileShelf had
    // emptied the record, the entry is copied into the first free slot; with neither, it only
    // leaves the basket.
    if (same) {
      if (entry.IsItem()) same->SetAmount(same->GetAmount() + entry.GetAmount());
    } else if (empty) {
      empty->CopyFrom(entry);
    }
  }
  RemoveBasketEntry(b, index);
  UpdatePushcart();
  PostWnd(WND_SHOPPING_MALL, 3, 0);
}

void CTradeHelper::UpdatePushcart() {
  GUARD("CTradeHelper::UpdatePushcart");
  CTradeHelper* self = Self();
  if (!self) return;
  if (self->RecountBasket()) {
    // The restaurant flag outranks the purchase mode: 2 for a restaurant purchase, 3 for any other
    // mode than 0, and 1 for a plain purchase. An empty basket posts nothing.
    PostWnd(WND_ITEM_SERVICE_5, self->m_bRestaurantPurchase ? 2 : self->m_nPurchaseMode != 0 ? 3 : 1, 0);
  }
  self->TouchBasketHead();
}

bool CTradeHelper::RecountBasket() {
  m_nBasketTotal[0] = m_nBasketTotal[1] = 0;
  SBasket b = FindBasket();
  if (!b.head) return false;
  // The index stays put after a removal because the next entry has moved into its place. Serials
  // A, 0, 0, B become A, 0, B and then A, B without skipping the second gap.
  for (int i = 0; i < b.used;) {
    if (b.head[i].GetSerial()) {
      i++;
      continue;
    }
    RemoveBasketEntry(b, i);
  }
  for (int i = 0; i < b.used; i++) {
    const tagGood& entry = b.head[i];
    const int amount = entry.IsItem() ? entry.GetAmount() : 0;
    // Widened before multiplying: a value of 300000000 times 10 is 3000000000, more than 32 signed
    // bits hold. Goods without an amount count once.
    const int64_t value = static_cast<int64_t>(entry.GetTagValue()) * (amount ? amount : 1);
    const int kind = entry.GetMoneyType();
    if (kind == 0 || kind == 1) m_nBasketTotal[0] += value;
    else if (kind == 2) m_nBasketTotal[1] += value;
  }
  return b.head[0].GetSerial() != 0;
}

void CTradeHelper::TouchBasketHead() {
  SBasket b = FindBasket();
  if (!b.head) return;
  m_Touched.CopyFrom(b.head[0]);
  m_dwTouchTick = GetTickCount();
}

void CTradeHelper::TouchItem(const tagGood& goods) {
  CTradeHelper* self = Self();
  if (!self) return;
  self->m_Touched.CopyFrom(goods);
  self->m_dwTouchTick = GetTickCount();
}

void CTradeHelper::SetGiftTexts(const char* receiver, const char* message) {
  if (CTradeHelper* self = Self()) self->StoreGiftTexts(receiver, message);
}

void CTradeHelper::StoreGiftTexts(const char* receiver, const char* message) {
  m_strReceiver = CutGiftText(receiver, kReceiverMax);
  m_strGiftMessage = CutGiftText(message, kGiftMessageMax);
}

void CTradeHelper::ConfirmPushcart() {
  GUARD("CTradeHelper::ConfirmPushcart");
  CTradeHelper* self = Self();
  if (!self) return;
  // The records are copies, so they outlast the basket's items and are there for SendPushCart to
  // send.
  self->BuildItemRecs();
  SendPushCart();
}

void CTradeHelper::BuildItemRecs() {
  m_ItemRecs.clear();
  SBasket b = FindBasket();
  for (int i = 0; b.head && i < b.used; i++) {
    if (b.head[i].GetSerial()) m_ItemRecs.push_back(MakeItemRec(b.head[i]));
  }
  // Must come after the loop, which reads the entries that are given back here.
  CGoodPacks::ReturnItems(CGoodPacks::kBasketPack, 0);
}

void CTradeHelper::SetItemRec(int index, int bit, bool on, int value) {
  GUARD("CTradeHelper::SetItemRec");
  CTradeHelper* self = Self();
  if (!self) return;
  // The limit of 32 keeps the shift within the width of dwConfirm.
  if (index >= 0 && index < static_cast<int>(self->m_ItemRecs.size()) && bit >= 0 && bit < 32) {
    tagItemRec& rec = self->m_ItemRecs[index];
    if (on) rec.dwConfirm |= 1u << bit;
    else rec.dwConfirm &= ~(1u << bit);
    // Only the low 16 bits are kept, so -1 is stored as 65535.
    rec.dwValue = static_cast<DWORD>(value) & 0xFFFF;
  }
  SendPushCart();
}

void CTradeHelper::SendPushCart() {
  GUARD("CTradeHelper::SendPushCart");
  CTradeHelper* self = Self();
  if (!self) return;
  // The request is given the whole object, so the records, purchase mode and gift texts must still
  // be in place; ClearPushcart wipes them right after.
  self->SendItemRecs();
  ClearPushcart(false);
  PostWnd(WND_SHOPPING_MALL, 3, 0);
}

void CTradeHelper::SendItemRecs() {
  // Other confirm bits survive: 4 becomes 7.
  for (tagItemRec& rec : m_ItemRecs) rec.dwConfirm |= 3;
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Buy_New(static_cast<int32_t>(MenuNpc()), *this);
}

void CTradeHelper::ClearItemRec() {
  if (CTradeHelper* self = Self()) self->m_ItemRecs.clear();
}

void CTradeHelper::ClearShelf() {
  if (CTradeHelper* self = Self()) self->m_nPageCount = self->m_nCurPage = 0;
  CGoodPacks::ClearItems(CGoodPacks::kBasketPack, 0);
}

void CTradeHelper::ClearPushcart(bool returnItems) {
  GUARD("CTradeHelper::ClearPushcart");
  if (returnItems) CGoodPacks::ReturnItems(CGoodPacks::kBasketPack, 0);
  else CGoodPacks::ClearItems(CGoodPacks::kBasketPack, 0);
  CTradeHelper* self = Self();
  if (!self) return;
  self->ResetPurchase();
  // Reset here because ResetPurchase leaves this flag alone.
  self->m_bRestaurantPurchase = 0;
}

void CTradeHelper::ResetPurchase() {
  m_nBasketTotal[0] = m_nBasketTotal[1] = 0;
  m_ItemRecs.clear();
  m_nPurchaseMode = 0;
  m_strReceiver.clear();
  m_strGiftMessage.clear();
}
