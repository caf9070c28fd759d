// NPC trade and services: the NPC service window opened in its mode, the
// item the player placed in it (the service item) and its return to the bag
// when a service ends or fails, quotes, sales, purchases, repairs, storage,
// forging and blessing with their results, the NPC's goods lists and trade
// menus. The requests are in model/requests/NpcTradeRequests.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/BodyText.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "platform/win32/FileName.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "model/shop/TradeHelperNew.h"
#include "world/Character.h"

namespace {

constexpr int kNpcGetbackPack = 9;  // the item slots of the storage window's getback page
constexpr int kTrayTextLimit = 511;
constexpr int kResultTextLimit = 1023;
constexpr BYTE kTextResult = 255;
// The three modes are compared with param2 of the buy menu message; a value outside them still
// fills the goods list and is handed on to the trade window.
constexpr WORD kMallShelfMode = 2;
constexpr WORD kMallItemsMode = 3;
constexpr WORD kRankingMode = 128;
constexpr int kGoldTraceCurrency = 0;
const char kGoldTracePath[] = "..\\tracegold0.log";

// Posted as the mode of WND_NPC_TRADE_Q. The getback and tray windows use the same mode parameter,
// so a new value here must not collide with theirs.
enum ENpcServiceWnd { SERVICE_SALE = 1, SERVICE_REPAIR = 2, SERVICE_STORAGE = 3, SERVICE_FORGE = 4, SERVICE_BLESS = 5 };
constexpr int kGetbackWndBase = 7;  // the getback window's mode: page + 7
constexpr int kTrayWndWithValue = 13;

// Alerts by a result or reason; the last row serves every other value.
struct SResultText {
  int nValue;
  const char* pszText;
};
const SResultText kBuyFailTexts[] = {
    {2, "不能携带更多的物品了！"},
    {1, "物品被卖出。"},
    {0, "你没有足够的钱来购买物品。"},
};
// Searched to its end, unlike the purchase texts: no row is a default, and a value missing here
// counts as a forge figure instead of a refusal.
const SResultText kForgeRefusals[] = {
    {-4, "你还没有学会该技能！"},
    {-3, "你的武器持久力不够！"},
    {-2, "你的经验值不够！"},
    {-1, "你放入的物品不匹配！"},
};
void TradeAlert(const char* text) { CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0); }

// The service item back into the first empty bag slot; with the bag full it
// stays where it is, and so do the quote and its extra.
void GiveBackServiceItem(SExchangeState& state) {
  if (!state.HasServiceItem() || !g_pCharacter) return;
  tagGood* bag = g_pCharacter->m_Items + PACKS_BAG;
  tagGood* end = bag + BAG_SLOTS;
  // A serial of 0 marks an empty slot. The search covers only the bag's part of the character's
  // items, from PACKS_BAG on.
  tagGood* free = std::find_if(bag, end, [](const tagGood& g) { return g.GetSerial() == 0; });
  if (free == end) return;
  free->CopyFrom(state.serviceItem);
  // Cleared only after the copy, which reads from this same item; the early returns above leave it
  // untouched.
  state.ClearServiceItem();
}

// Sets the purse of currency 0. When it goes from some money to none, a
// line names the handler and both amounts in the gold trace file.
void SetPurseTraced(const char* handler, int amount) {
  if (!g_pCharacter) return;
  const int before = g_pCharacter->GetCurrencyAmount(kGoldTraceCurrency);
  g_pCharacter->SetCurrencyAmount(amount, kGoldTraceCurrency);
  // Read back rather than taken from the argument, so the trace shows what the character really
  // holds. 500 to 0 writes a line; 500 to 20, or 0 to 0, writes none.
  const int after = g_pCharacter->GetCurrencyAmount(kGoldTraceCurrency);
  if (before == 0 || after != 0) return;
  // The purse is already set here, so a trace file that can't be opened costs only the line.
  if (FILE* trace = platform::OpenFile(kGoldTracePath, "a+")) {
    std::fprintf(trace, "%s: %d -> %d\n", handler, before, after);
    std::fclose(trace);
  }
}

// The range is half open. Null means that no row matched, and the caller decides what that stands
// for: a default text for purchases, no refusal for forging.
const char* ResultText(const SResultText* first, const SResultText* last, int value) {
  for (const SResultText* row = first; row != last; ++row) {
    if (row->nValue == value) return row->pszText;
  }
  return nullptr;
}

// The next field of a slash list, as a decimal number (0 when the list ended).
long NextListNumber(const char*& p) {
  char* end = nullptr;
  // Without digits strtol returns 0 and leaves end at p, so an empty field counts as 0. In
  // "12ab/7" this call gives 12, the rest of the field is skipped and the next call gives 7.
  const long value = std::strtol(p, &end, 10);
  p = end;
  while (*p && *p != '/') p++;
  // The slash is stepped over only when there is one, so at the end of the list p rests on the
  // terminator and further calls keep returning 0.
  if (*p == '/') p++;
  return value;
}

// Takes the field as it stands, up to the slash or the end. An empty field and an ended list both
// give an empty string.
std::string NextListText(const char*& p) {
  const char* start = p;
  while (*p && *p != '/') p++;
  std::string field(start, p);
  if (*p == '/') p++;
  return field;
}

// PostWnd takes integers, so the control's address travels as one.
intptr_t Hub(CGameControl* control) { return reinterpret_cast<intptr_t>(control); }

// A service window opens with an empty service item.
void OpenServiceWnd(CGameControl* control, int mode) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  // Emptied before the window is posted, so that the window doesn't start with an item left from
  // an earlier service.
  state->serviceItem.SetSerial(0);
  PostWnd(WND_NPC_TRADE_Q, mode, Hub(control));
}

// A refused service: the alert, and the placed item back into the bag.
void RefuseService(const char* text, bool giveBack) {
  TradeAlert(text);
  SExchangeState* state = GetExchangeState();
  // The alert above needs no exchange state and is shown in either case; only the return of the
  // item depends on it.
  if (giveBack && state) GiveBackServiceItem(*state);
}

// The end of a forge or a bless: the item back into the bag, then the alert.
void EndService(const SMsg& msg, const char* done, const char* failed) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  // The item goes back whether the service succeeded or failed. Without an exchange state the
  // player gets neither the item nor the alert.
  GiveBackServiceItem(*state);
  TradeAlert(msg.head.recog == 0 ? done : failed);
}

}  // namespace

// ---- service windows ---------------------------------------------------------------

void CGameControl::MSG_Exchange_Sale_Window(const SMsg&) { OpenServiceWnd(this, SERVICE_SALE); }
void CGameControl::MSG_Exchange_Repair_Window(const SMsg&) { OpenServiceWnd(this, SERVICE_REPAIR); }
void CGameControl::MSG_Exchange_Storage_Window(const SMsg&) { OpenServiceWnd(this, SERVICE_STORAGE); }

void CGameControl::MSG_Exchange_Forge_Window(const SMsg& msg) {
  // Only the low byte counts: 1 opens the forge, 2 the blessing, and any other kind is ignored
  // without touching the service item.
  const BYTE kind = msg.head.param1 & 0xFF;
  if (kind != 1 && kind != 2) return;
  OpenServiceWnd(this, kind == 1 ? SERVICE_FORGE : SERVICE_BLESS);
}

void CGameControl::MSG_Exchange_Getback_Window(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  int slots = 0;
  tagGood* head = CCtrlGoodIcon::FindPack(kNpcGetbackPack, slots);
  // The old page is cleared first, since the new one may fill fewer slots and would leave earlier
  // goods behind it.
  CCtrlGoodIcon::ClearItems(kNpcGetbackPack, 0);
  // As many images as the message holds and the pack has slots.
  ByteReader body = msg.Body();
  // With images of 156 bytes, a message that announces 20 goods but carries 400 bytes fills two
  // slots; the rest of the body is ignored.
  const int count = std::min<int>({msg.head.param3, slots, body.Remaining() / GOOD_IMAGE_SIZE});
  for (int i = 0; i < count; i++) head[i].SetData(body.Span(GOOD_IMAGE_SIZE));
  // The page is kept as it came, while the window mode below has 7 added: page 2 is stored as 2
  // and opens mode 9.
  state->menuWordA = msg.head.param1;
  PostWnd(WND_NPC_TRADE_Q, msg.head.param1 + kGetbackWndBase, Hub(this));
}

void CGameControl::MSG_Exchange_Tray_Wnd(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  // The server names the window mode itself, and it is posted unchanged.
  const WORD mode = msg.head.param3;
  state->serviceItem.SetSerial(0);
  state->extraText = BoundedBodyText(msg, kTrayTextLimit);
  // In other modes valueC keeps what an earlier message left there.
  if (mode == kTrayWndWithValue) state->valueC = msg.head.param2;
  PostWnd(WND_NPC_TRADE_Q, mode, Hub(this));
}

// ---- quotes, sales, purchases, repairs, storage --------------------------------------

void CGameControl::MSG_Exchange_Price(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  state->stateValue = msg.head.recog;
  // A quote of 0 withdraws the ready flag; any other quote leaves the flag as it was and doesn't
  // set it.
  if (state->stateValue == 0) state->readyFlag = 0;
}

void CGameControl::MSG_Exchange_Sale_Ok(const SMsg& msg) {
  // recog is the new total of the purse, not the price of the item.
  SetPurseTraced("MSG_Exchange_Sale_Ok", msg.head.recog);
  // The sold item is dropped, not given back to the bag.
  if (SExchangeState* state = GetExchangeState()) state->ClearServiceItem();
}

void CGameControl::MSG_Exchange_Buy_Ok(const SMsg& msg) { SetPurseTraced("MSG_Exchange_Buy_Ok", msg.head.recog); }

void CGameControl::MSG_Exchange_Buy_Fail(const SMsg& msg) {
  // The last row is left out of the search because it serves as the default. A low byte of 2 or 1
  // finds its own row; 0 and 7 both end at the text about money.
  const char* text = ResultText(std::begin(kBuyFailTexts), std::end(kBuyFailTexts) - 1, msg.head.recog & 0xFF);
  TradeAlert(text ? text : std::end(kBuyFailTexts)[-1].pszText);
}

void CGameControl::MSG_Exchange_Repair_Success(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  // The repaired item goes back into the bag (with the bag full it stays in
  // the service window rather than being lost).
  state->serviceItem.SetDura(msg.head.param1);
  state->serviceItem.SetDuraMax(msg.head.param2);
  // Both durability values have to be set before this call: it copies the item into the bag, and a
  // later change would not reach that copy.
  GiveBackServiceItem(*state);
  SetPurseTraced("MSG_Exchange_Repair_Success", msg.head.recog);
}

void CGameControl::MSG_Exchange_Sale_Fail(const SMsg&) { RefuseService("你不能卖这个物品！", true); }
void CGameControl::MSG_Exchange_Repair_Fail(const SMsg&) { RefuseService("你不能修理这个物品！", true); }
void CGameControl::MSG_Exchange_Storage_Failed(const SMsg&) {
  // False, because no item is moved back into the bag here; the same holds for the failed getback
  // below.
  RefuseService("您的仓库已满，不能再保管更多物品了。", false);
}
void CGameControl::MSG_Exchange_Getback_Fail(const SMsg&) { RefuseService("您不能取回物品", false); }

void CGameControl::MSG_Exchange_Getback_Ok(const SMsg& msg) {
  if (!g_pGameData) return;
  // Works on exchange state 0 directly, not through GetExchangeState as the other handlers do.
  std::vector<SStoredGoods>& stored = g_pGameData->m_ExchangeState[0].listA;
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  // The third value of a stored record is compared with recog. An unknown id changes nothing, and
  // one record goes even if several carry the id.
  auto found = std::find_if(stored.begin(), stored.end(), [id](const SStoredGoods& g) { return g.dwValue[2] == id; });
  if (found == stored.end()) return;
  stored.erase(std::find(stored.begin(), stored.end(), *found));
}

void CGameControl::MSG_Bad_Good(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  // Bit 0 alone decides: 3 empties the service item, 2 leaves it. The item isn't returned to the
  // bag.
  if (state && (msg.head.param1 & 1)) state->serviceItem.SetSerial(0);
}

// ---- forging and blessing ------------------------------------------------------------

void CGameControl::MSG_Exchange_Forge_Percent(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  const int result = msg.head.recog;
  // -4 to -1 are refusals. Any other result is a figure of which the last four decimal digits are
  // kept: 120075 gives 75.
  const char* refusal = ResultText(std::begin(kForgeRefusals), std::end(kForgeRefusals), result);
  if (refusal) TradeAlert(refusal);
  else state->forgeFigure = result % 10000;
  // The pending quote ends here for a refusal and for a figure alike.
  state->stateValue = 0;
  state->readyFlag = 0;
  state->flagA = 0;
  // Only a refusal sends the item back; after a figure it stays in the window for the forging
  // itself.
  if (refusal) GiveBackServiceItem(*state);
}

void CGameControl::MSG_Exchange_Forge_Result(const SMsg& msg) { EndService(msg, "您的武器锻造成功！", "您的武器锻造失败！"); }
void CGameControl::MSG_Exchange_Bless_Result(const SMsg& msg) { EndService(msg, "您的盔甲祝福成功！", "您的盔甲祝福失败！"); }

void CGameControl::MSG_Exchange_Forge_Experience(const SMsg& msg) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  // The new experience total, not the amount gained or lost.
  const int32_t next = msg.head.recog;
  const int need = me.GetExpNext();
  // A need of 0 would divide by zero; the comparison is then skipped, but the experience is still
  // set below.
  if (need != 0 && g_pGameData) {
    // The whole-number percentages of the level's experience, in single
    // precision; compared as floats, since a far-off value does not fit an int.
    const float before = std::trunc(-100.0f * static_cast<float>(me.GetExp()) / static_cast<float>(need));
    const float after = std::trunc(-100.0f * static_cast<float>(next) / static_cast<float>(need));
    // The percentages are negative, so a rise means a loss of experience. With 1000 needed, 500 to
    // 450 goes from -50 to -45 and stamps the tick; 509 to 501 stays at -50 and doesn't.
    if (before < after) g_pGameData->m_OtherSimpleData.m_dwExpDropTick = GetTickCount();
  }
  // Set last, because the comparison above needs the old experience.
  me.SetExp(static_cast<DWORD>(next));
}

void CGameControl::MSG_Exchange_Poison_Need(const SMsg& msg) {
  if (!g_pCharacter) return;
  // Kept in a local for the whole loop, as p points into its characters.
  const std::string list = msg.BodyText();
  const char* p = list.c_str();
  // The low byte gives the number of pairs, but a shorter text ends the loop sooner. With 2 pairs,
  // "3/501/1/502/" removes the goods 501 and 502 from the bag.
  const int pairs = msg.head.param3 & 0xFF;
  for (int i = 0; i < pairs && *p; i++) {
    NextListNumber(p);  // not used
    const DWORD id = static_cast<DWORD>(NextListNumber(p));
    // A 0 ends the whole list. Empty slots have serial 0 too, so a search for it would only find
    // one of those.
    if (id == 0) return;
    tagGood* bag = g_pCharacter->m_Items + PACKS_BAG;
    tagGood* found = std::find_if(bag, bag + BAG_SLOTS, [id](const tagGood& g) { return g.GetSerial() == id; });
    // A serial that isn't in the bag is passed over and the next pair is read.
    if (found != bag + BAG_SLOTS) found->SetSerial(0);
  }
}

void CGameControl::MSG_Return_Result(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  // The low byte of param1 tells whether the body is a text to show; the low byte of recog tells
  // what becomes of the service item.
  const bool text = (msg.head.param1 & 0xFF) == kTextResult;
  if ((msg.head.recog & 0xFF) == 1) {
    if (!text) {
      // Result 1 without a text uses the item up: it is emptied and doesn't return to the bag.
      state->serviceItem.SetSerial(0);
      return;
    }
    if (msg.BodyLength() > 0) TradeAlert(BoundedBodyText(msg, kResultTextLimit).c_str());
    // Result 1 with the text mark gives the item back, even when the body is empty and no alert
    // was shown.
    GiveBackServiceItem(*state);
    return;
  }
  // For other results the item stays in the window, and at most a text is shown.
  if (text && msg.BodyLength() > 0) TradeAlert(BoundedBodyText(msg, kResultTextLimit).c_str());
}

// ---- goods lists ---------------------------------------------------------------------

void CGameControl::MSG_Exchange_Buy_Menu(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state || !g_pGlobalData) return;
  CTradeHelper& helper = g_pGlobalData->m_TradeHelper;
  const WORD mode = msg.head.param2;
  if (mode == kRankingMode) {
    // This helper gets the payload with its header, whereas the cut-price list below gets the body
    // alone. Both modes return before the goods list is touched.
    helper.SetBuyMenuData(msg.pPayload, msg.nLength);
    return;
  }
  if (mode == kMallItemsMode) {
    // The new mall's cut-price list, whichever mall is in use.
    CTradeHelperNew::Self()->SetCutPrice(msg.pPayload + MsgHeader::kSize, msg.BodyLength(), msg.head.param1);
    return;
  }
  ByteReader body = msg.Body();
  // The announced count is cut to the whole images present: 50 announced with a body of 468 bytes
  // gives 3.
  const int count = std::min<int>(msg.head.param1, body.Remaining() / GOOD_IMAGE_SIZE);
  std::vector<tagGood>& list = state->serviceList;
  list.clear();
  // Resized from empty, so each record starts fresh and nothing of the previous list shows
  // through.
  list.resize(count);
  for (tagGood& good : list) good.SetData(body.Span(GOOD_IMAGE_SIZE));
  state->talkTargetId = static_cast<DWORD>(msg.head.recog);
  // param3 holds two values: 0x0323 means shelf 35 in the low byte and flags 3 in the high byte.
  const BYTE shelf = msg.head.param3 & 0xFF;
  const BYTE flags = msg.head.param3 >> 8;
  // Only shelves 3 and 35 in shelf mode open a mall. Any other shelf is remembered in flagB and
  // shown in the trade window.
  const bool mall = mode == kMallShelfMode && (shelf == 3 || shelf == 35);
  const bool newMall = CTradeHelper::UseNewMall;
  if (mall && newMall) CTradeHelperNew::Self()->InitShelf();
  else if (mall) helper.InitShelf();
  else if (mode == kMallShelfMode) state->flagB = shelf;
  // Chosen by the mall in use alone, so with the new mall its model also takes the menu type of an
  // ordinary shop.
  CTradeHelper& menuModel = newMall ? *CTradeHelperNew::Self() : helper;
  // Bit 0 and bit 1 of the flags go in separately; flags 3 sets both, flags 2 only the second.
  menuModel.SetBuyMenuType(flags & 1, (flags >> 1) & 1);
  if (mall && newMall) PostWnd(AUTO_SHOPPING_MALL_NEW, 9, 0);
  else if (mall) PostWnd(WND_SHOPPING_MALL, 3, 0);
  else PostWnd(WND_NPC_TRADE_S, 1, mode);
}

void CGameControl::MSG_Exchange_Second_Buy_Menu(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  // Both lists are emptied and then filled in step, so an index means the same good in either; add
  // or remove entries in both together.
  state->listD.clear();
  state->serviceList.clear();
  CCtrlGoodIcon::ForgetShelfKept();
  state->secondMenuValue = msg.head.param2 & 0xFF;
  ByteReader body = msg.Body();
  // The count is the low byte only, so at most 255 goods are read, fewer if the body is shorter.
  const int count = std::min<int>(msg.head.param1 & 0xFF, body.Remaining() / GOOD_IMAGE_SIZE);
  for (int i = 0; i < count; i++) {
    tagGood good;
    good.SetData(body.Span(GOOD_IMAGE_SIZE));
    char name[GOOD_NAME_SIZE + 1];
    good.GetName(name, sizeof name);
    // The durability is shown in hundreds, rounded to the nearest: 1249 gives 12 and 1250 gives
    // 13.
    state->listD.push_back({name, static_cast<int32_t>(good.GetDword(GOOD_OFS_PRICE)), static_cast<int32_t>(good.GetSerial()),
                            (good.GetDura() + 50) / 100, static_cast<int32_t>(good.GetDword(GOOD_OFS_LOOKS))});
    state->serviceList.push_back(good);
  }
  PostWnd(WND_NPC_TRADE_S, 4, 0);
}

void CGameControl::MSG_Exchange_Poison_Menu(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  state->listD.clear();
  const std::string list = msg.BodyText();
  const char* p = list.c_str();
  // Each pass takes at least one character, so the loop ends. A record cut short is still added,
  // with 0 for its missing numbers.
  while (*p) {
    STradeMenuItem item;
    item.strName = NextListText(p);
    // The first number on the wire belongs in nValueC, so it is held until A and B are read:
    // "herb/5/100/7/2/" gives A 100, B 7, C 5 and D 2. Every call moves p, so the order of these
    // lines is the order of the fields.
    const long first = NextListNumber(p);
    item.nValueA = static_cast<int32_t>(NextListNumber(p));
    item.nValueB = static_cast<int32_t>(NextListNumber(p));
    item.nValueC = static_cast<int32_t>(first);
    item.nValueD = static_cast<int32_t>(NextListNumber(p));
    state->listD.push_back(std::move(item));
  }
  PostWnd(WND_NPC_TRADE_S, 1, 0);
}

// ---- requests ------------------------------------------------------------------------

namespace {

// Two message types, 647 and 671, share the price handler, so a change to it affects both.
const CGameControl::SMsgHandler kNpcTradeRows[] = {
    MSG_HANDLER(36, MSG_Exchange_Forge_Result, MsgHeader::kSize),
    MSG_HANDLER(37, MSG_Exchange_Bless_Result, MsgHeader::kSize),
    MSG_HANDLER(43, MSG_Exchange_Forge_Experience, MsgHeader::kSize),
    MSG_HANDLER(613, MSG_Exchange_Forge_Window, MsgHeader::kSize),
    MSG_HANDLER(618, MSG_Bad_Good, MsgHeader::kSize),
    MSG_HANDLER(641, MSG_Exchange_Forge_Percent, MsgHeader::kSize),
    MSG_HANDLER(645, MSG_Exchange_Buy_Menu, MsgHeader::kSize),
    MSG_HANDLER(646, MSG_Exchange_Sale_Window, MsgHeader::kSize),
    MSG_HANDLER(647, MSG_Exchange_Price, MsgHeader::kSize),
    MSG_HANDLER(648, MSG_Exchange_Sale_Ok, MsgHeader::kSize),
    MSG_HANDLER(649, MSG_Exchange_Sale_Fail, MsgHeader::kSize),
    MSG_HANDLER(650, MSG_Exchange_Buy_Ok, MsgHeader::kSize),
    MSG_HANDLER(651, MSG_Exchange_Buy_Fail, MsgHeader::kSize),
    MSG_HANDLER(652, MSG_Exchange_Second_Buy_Menu, MsgHeader::kSize),
    MSG_HANDLER(668, MSG_Exchange_Repair_Window, MsgHeader::kSize),
    MSG_HANDLER(669, MSG_Exchange_Repair_Success, MsgHeader::kSize),
    MSG_HANDLER(670, MSG_Exchange_Repair_Fail, MsgHeader::kSize),
    MSG_HANDLER(671, MSG_Exchange_Price, MsgHeader::kSize),
    MSG_HANDLER(700, MSG_Exchange_Storage_Window, MsgHeader::kSize),
    MSG_HANDLER(702, MSG_Exchange_Storage_Failed, MsgHeader::kSize),
    MSG_HANDLER(704, MSG_Exchange_Getback_Window, MsgHeader::kSize),
    MSG_HANDLER(705, MSG_Exchange_Getback_Ok, MsgHeader::kSize),
    MSG_HANDLER(707, MSG_Exchange_Getback_Fail, MsgHeader::kSize),
    MSG_HANDLER(709, MSG_Exchange_Poison_Need, MsgHeader::kSize),
    MSG_HANDLER(712, MSG_Exchange_Poison_Menu, MsgHeader::kSize),
    MSG_HANDLER(34896, MSG_Exchange_Tray_Wnd, MsgHeader::kSize),
    MSG_HANDLER(38288, MSG_Return_Result, MsgHeader::kSize),
};

}  // namespace

// The row count comes from the array itself, so a row added above needs no second edit.
const CGameControl::SMsgTable kNpcTradeMsgs = {kNpcTradeRows, sizeof kNpcTradeRows / sizeof kNpcTradeRows[0]};
