/*
 * Fills the new mall's model from server messages and moves goods between the item packs as the
 * player shops. PrepareShelf starts a visit with the catalogue and the wardrobe goods; InitShelf
 * then sets the grid for a shelf before its pages are worked out. ShelfToPushcart puts goods into
 * the basket, and ConfirmPushcart and SendPushCart turn the basket into purchase records and send
 * them, with the windows told by posted messages. The static operations reach the one object
 * through Self, and its cut-price flag picks both the source pack and the confirmation window.
 */
#include "model/shop/TradeHelperNew.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "world/GoodPacks.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/RootPost.h"
#include "platform/bytes/ByteReader.h"

namespace {

// The classes of the player's own goods the wardrobe grid shows.
constexpr int kWardrobeClasses[] = {24, 28, 29, 33, 34, 35, 36, 37, 48, 51};

// The shelf layout of a goods type: columns, rows, goods a page, style.
struct SShelfLayout {
  int columns, rows, pageGoods, style;
};
// The goods a page equal columns times rows in each layout (2 x 5 = 10, 4 x 3 = 12, 1 x 7 = 7);
// keep the three numbers in step.
constexpr SShelfLayout kIconLayout = {2, 5, 10, CTradeHelperNew::STYLE_ICON};
constexpr SShelfLayout kClothLayout = {4, 3, 12, CTradeHelperNew::STYLE_CLOTH};
constexpr SShelfLayout kFuncLayout = {1, 7, 7, CTradeHelperNew::STYLE_FUNC};

constexpr int kRefreshType = 9;  // the new mall window's refresh

void RefreshMallWnd() { PostWnd(AUTO_SHOPPING_MALL_NEW, kRefreshType, 0); }

// The goods `key` of a list pack, with its slot; null when no entry has it.
tagGood* FindGoods(int pack, DWORD key, int& slot) {
  int slots = 0;
  tagGood* head = CGoodPacks::FindPack(pack, slots);
  // slot is a valid index only when goods are returned; after a miss it has run past the last
  // slot.
  for (slot = 0; head && slot < slots; slot++) {
    if (head[slot].GetSerial() == key) return &head[slot];
  }
  return nullptr;
}

// The one model, built before start-up: a figure's records empty themselves
// when built, which refreshes the player's windows, so never mid-frame.
CTradeHelperNew g_TradeHelperNew;

}  // namespace

CTradeHelperNew* CTradeHelperNew::Self() { return &g_TradeHelperNew; }

void CTradeHelperNew::Clear() {
  GUARD("CTradeHelperNew::Clear");
  ClearShelf();
  ClearPushcart(false);
  ResetBrowsing();
  m_Previewer.ClearLooks();
  m_Wardrobe.clear();
  m_bCutPricePurchase = 0;
}

void CTradeHelperNew::PrepareShelf(const BYTE* body, int typesLength, int featuredLength) {
  GUARD("CTradeHelperNew::PrepareShelf");
  // Has to come first: it empties m_Wardrobe, which the loop below fills by appending, so a second
  // visit does not list the goods twice.
  Clear();
  ReadCatalogue(body, typesLength, featuredLength);
  int slots = 0;
  const tagGood* bag = CGoodPacks::FindPack(kWholeBagPack, slots);
  for (int i = 0; bag && i < slots; i++) {
    if (!bag[i].GetSerial()) continue;
    const int stdMode = bag[i].GetStdMode();
    if (std::find(std::begin(kWardrobeClasses), std::end(kWardrobeClasses), stdMode) == std::end(kWardrobeClasses)) {
      continue;
    }
    m_Wardrobe.emplace_back().CopyFrom(bag[i]);
  }
  m_GoodsPreviewer.InitLooks(0);
  m_GoodsPreviewer.m_Figure.m_nDir = CShowPlayer::kFacingViewer;
  m_GoodsPreviewer.m_Figure.m_nAction = 0;
  m_nRequestType = 1;
  m_nRequestIndex = 0;
}

void CTradeHelperNew::InitShelf() {
  GUARD("CTradeHelperNew::InitShelf");
  const int type = m_nRequestType;
  // Type 1 gets the icon grid, 2 the cloth grid and 3 to 9 the single column of seven. A type
  // outside 1 to 9 keeps the layout of the shelf before it.
  if (type >= 1 && type <= 9) {
    const SShelfLayout& layout = type == 1 ? kIconLayout : type == 2 ? kClothLayout : kFuncLayout;
    m_nColumns = layout.columns;
    m_nRows = layout.rows;
    m_nPageGoods = layout.pageGoods;
    m_nShelfStyle = layout.style;
  }
  ReconcileShelf(std::max(m_nPageGoods, 1));
  UpdatePushcart();
}

void CTradeHelperNew::SetCommend(const BYTE* body, int length) {
  GUARD("CTradeHelperNew::SetCommend");
  ByteReader r(body, body ? std::max(length, 0) : 0);
  m_nCommends = 0;
  // Old entries are wiped so that a shorter message leaves none behind: 80 bytes give two entries,
  // the third stays zero and the last 8 bytes go unread.
  std::memset(m_byCommend, 0, sizeof m_byCommend);
  while (m_nCommends < kCommends && r.Remaining() >= kCommendSize) r.Bytes(m_byCommend[m_nCommends++], kCommendSize);
}

void CTradeHelperNew::SetCutPrice(const BYTE* body, int length, int count) {
  GUARD("CTradeHelperNew::SetCutPrice");
  ByteReader r(body, body ? std::max(length, 0) : 0);
  m_CutPrice.clear();
  for (int i = 0; i < count && r.Remaining() >= GOOD_IMAGE_SIZE; i++) m_CutPrice.emplace_back().SetData(r.Span(GOOD_IMAGE_SIZE));
}

const BYTE* CTradeHelperNew::GetCommend(int index) const {
  return index >= 0 && index < m_nCommends ? m_byCommend[index] : nullptr;
}

bool CTradeHelperNew::GetCommendEntry(int index, tagCommendEntry& out) const {
  out = tagCommendEntry{};
  const BYTE* entry = GetCommend(index);
  if (!entry) return false;
  ByteReader r(entry, kCommendSize);
  r.Bytes(out.szName, tagCommendEntry::kNameSize);
  // A name that fills its field may end inside a character: drop that byte.
  const int length = static_cast<int>(strnlen(out.szName, tagCommendEntry::kNameSize));
  int kept = 0;
  while (kept < length) {
    // With 15 single-byte characters and a lead byte last, kept stops at 15, since 15 + 2 is past
    // 16.
    const int step = IsGbkLead(static_cast<unsigned char>(out.szName[kept])) ? 2 : 1;
    if (kept + step > length) break;
    kept += step;
  }
  out.szName[kept] = '\0';
  out.dwNumber = r.U32();
  r.Bytes(out.byLooks, tagCommendEntry::kLooksSize);
  // The looks cover bytes 20 to 32 and the options start at 28, so the reader has to step back
  // into bytes it has already read.
  r.Seek(tagCommendEntry::kOptionsAt);
  r.Bytes(out.byOptions, sizeof out.byOptions);
  return true;
}

void CTradeHelperNew::SubmitType(int type, int index, bool toggle) {
  GUARD("CTradeHelperNew::SubmitType");
  Self()->RequestType(type, index, toggle);
}

void CTradeHelperNew::SubmitHot(int type, int key, int focusKey) {
  GUARD("CTradeHelperNew::SubmitHot");
  Self()->RequestHot(type, key, focusKey);
}

void CTradeHelperNew::ShelfToPushcart(int key, int amount) {
  GUARD("CTradeHelperNew::ShelfToPushcart");
  // A slot emptied further down has serial 0, so a search for key 0 could match it.
  if (key == 0) return;
  CTradeHelperNew* self = Self();
  const int pack = self->m_bCutPricePurchase ? kCutPricePack : kShelfPack;
  int slot = 0;
  tagGood* goods = FindGoods(pack, static_cast<DWORD>(key), slot);
  if (!goods) return;
  SBasket b = FindBasket();
  if (!b.head || !BasketHasRoom(b)) return;
  const int pieces = amount > 0 ? amount : 1;
  if (goods->IsItem() && goods->GetAmount() < pieces) return;
  tagGood& entry = b.head[b.used];
  // Read before CopyFrom overwrites the entry: an entry that already holds 3 and gets 2 more ends
  // with 5.
  const int held = entry.GetSerial() ? entry.GetAmount() : 0;
  entry.CopyFrom(*goods);
  entry.SetAmount(held + pieces);
  // The entry goes back where it came from when the basket is returned: the
  // shelf, or the cut-price list.
  entry.SetFromPack(pack);
  entry.SetFromPos(slot);
  // Taking 2 of 5 leaves 3 on the list; taking all 5 sets the serial to 0, so the key is no longer
  // found there. Goods that are no item lose their serial whatever the amount.
  const int left = std::max(goods->GetAmount() - pieces, 0);
  goods->SetAmount(left);
  if (!goods->IsItem() || left == 0) goods->SetSerial(0);
  CGoodPacks::SetReserve(CGoodPacks::kBasketPack, b.used + 1);
  UpdatePushcart();
  RefreshMallWnd();
}

void CTradeHelperNew::UpdatePushcart() {
  GUARD("CTradeHelperNew::UpdatePushcart");
  CTradeHelperNew* self = Self();
  if (self->RecountBasket()) {
    // The cut-price flag wins over the purchase mode.
    if (self->m_bCutPricePurchase) PostWnd(AUTO_CUT_PRICE_TRADE, 1, 0);
    else PostWnd(AUTO_SHOPPING_MALL_TRADE, 1, self->m_nPurchaseMode != 0 ? 1 : 0);
  }
  self->TouchBasketHead();
}

void CTradeHelperNew::SetGiftTexts(const char* receiver, const char* message) {
  Self()->StoreGiftTexts(receiver, message);
}

void CTradeHelperNew::ConfirmPushcart() {
  GUARD("CTradeHelperNew::ConfirmPushcart");
  // The records have to exist before SendPushCart, which sends them and then drops the basket.
  Self()->BuildItemRecs();
  SendPushCart();
}

void CTradeHelperNew::SendPushCart() {
  GUARD("CTradeHelperNew::SendPushCart");
  Self()->SendItemRecs();
  // The goods are dropped, not put back on the shelf, and only after the records have gone out.
  ClearPushcart(false);
  RefreshMallWnd();
}

void CTradeHelperNew::ClearItemRec() { Self()->m_ItemRecs.clear(); }

void CTradeHelperNew::ClearShelf() {
  CTradeHelperNew* self = Self();
  self->m_nPageCount = self->m_nCurPage = 0;
  // Empties the basket pack; the shelf pack itself is not touched here.
  CGoodPacks::ClearItems(CGoodPacks::kBasketPack, 0);
}

void CTradeHelperNew::ClearPushcart(bool returnItems) {
  GUARD("CTradeHelperNew::ClearPushcart");
  // Going back relies on the source pack and slot that ShelfToPushcart stored in each entry.
  if (returnItems) CGoodPacks::ReturnItems(CGoodPacks::kBasketPack, 0);
  else CGoodPacks::ClearItems(CGoodPacks::kBasketPack, 0);
  Self()->ResetPurchase();
}

void CTradeHelperNew::SetCutPricePurchase(bool on) { Self()->m_bCutPricePurchase = on ? 1 : 0; }
