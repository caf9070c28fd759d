/*
 * Takes the restaurant messages from the server, files their data and tells the restaurant window
 * what changed. ParseRestaurantMsg reads the header, finds the row of kRows for head.param1 and
 * runs its handler, which passes the message to a restaurant or the equipment manager, or fills
 * the manager's own lists. Filing comes before the notice, so the window finds the new data when
 * it looks. A handler returning true lets the row's window message go out, at once or by timer;
 * one returning false has refused the message, posted its own notices or needs none. The rest
 * works out dish quality and level colours from chefs and dishes.
 */
#include "model/restaurant/RestaurantMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Compress.h"
#include "engine/core/ExceptionLog.h"
#include "gui/HoverTipBox.h"
#include "gui/MsgTimer.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "world/Character.h"

CRestaurantMgr g_RestaurantMgr;

namespace {

constexpr UINT kRestaurantWnd = 4471;
// OnEnter compares no more than this many bytes of the owner's name.
constexpr int kOwnerNameBytes = 16;
constexpr int kKitchenwareOffers = 5;
constexpr int kRankRow = static_cast<int>(sizeof(SRestaurantRankRow));

// Indexed by the server's reason number less one in OnOrderState, so the order is part of the
// protocol: reason 7 is "资金不够!". Insert nothing in the middle.
const char* const kOrderReasons[] = {
    "找不到座位",
    "座位上有人",
    "找不到菜谱",
    "没有掌勺厨师，或者掌勺厨师被餐厅主人修改了!",
    "找不到食物配置!",
    "没有设置价格或者折扣被修改了!",
    "资金不够!",
    "菜的原料不够!",
    "厨师不可进食!",
    "掌勺厨师体力不足!",
    "代码异常",
    "厨师等级不足,不能吃这道菜!",
    "该菜仅供顾客食用",
};

// The Part's first and second parameter sit in the header's words at 8 and 10.
WORD First(const SMsg& msg) { return msg.head.param2; }
WORD Second(const SMsg& msg) { return msg.head.param3; }

// The held item's request is over: it may be dragged again.
void EndHeldMove() {
  if (g_pCharacter) g_pCharacter->m_SubmitItem.Clear();
}

// Fixed-size records walked from the body; a length of 0 reads nothing (it
// would never advance) and the last record takes only the bytes left.
template <class Record, class Take>
void WalkRecords(const SMsg& msg, int recordLength, Take take) {
  const int size = std::min(recordLength, Record::kSize);
  if (size <= 0) {
    if (msg.BodyLength() > 0) LogDroppedFrame("restaurant: records of length 0 dropped");
    return;
  }
  ByteReader body = msg.Body();
  while (body.Remaining() > 0) {
    // A fresh record each time round, so bytes a short last record does not reach hold the initial
    // values and not those of the record before.
    Record record;
    const int n = std::min(size, body.Remaining());
    body.Bytes(record.bytes, n);
    body.Skip(size - n);
    take(record);
  }
}

// base^exponent by squaring, in single precision.
float IntegerPower(float base, int64_t exponent) {
  // A negative exponent gives the reciprocal: 0.99 to the power -10 is 1 / 0.904, about 1.106.
  if (exponent < 0) return 1 / IntegerPower(base, -exponent);
  float result = 1;
  // Exponent 5 is binary 101: the result takes base, skips base^2 and takes base^4. Stopping at a
  // result of 0 saves further rounds, as it can no longer change.
  for (; exponent > 0 && result != 0; exponent >>= 1, base *= base) {
    if (exponent & 1) result *= base;
  }
  return result;
}

// Upper bounds belong to the lower band: 10 gives 0, 11 gives 1, 50 gives 2, 90 gives 3 and 91
// gives 4. The level is cut to 16 bits first, so -1 becomes 65535 and lands in band 4.
int LevelBand(int level) {
  const WORD l = static_cast<WORD>(level);
  if (l <= 10) return 0;
  if (l <= 20) return 1;
  if (l <= 50) return 2;
  return l <= 90 ? 3 : 4;
}

}  // namespace

// One row of the dispatch: the sub-type, what takes the body (false: tell
// the window nothing), and the window message: its type (0: none), its data
// and, for a timed one, the frames before it and the firings.
struct CRestaurantMgr::SRow {
  // What goes along as the message's data: 0, the header's first parameter, or the row's own
  // sub-type. The last lets rows that share a window message, such as the three with 124, be told
  // apart.
  enum Data : BYTE { ZERO, FIRST, SUBTYPE };
  WORD wSubType;
  // A plain function pointer, so the lambdas in kRows cannot capture and get the manager as an
  // argument.
  bool (*pfnTake)(CRestaurantMgr& mgr, const SMsg& msg);
  WORD wPost;
  Data data;
  // With 0 frames the message is posted directly and byFirings is not read.
  WORD wFrames;
  BYTE byFirings;
};

namespace {
// For sub-types without data to file. Returning true still lets the row's window message go out;
// with message type 0 the sub-type is accepted and has no effect.
bool Nothing(CRestaurantMgr&, const SMsg&) { return true; }
}  // namespace

// The first matching row wins, so a sub-type needs exactly one row. "return call, true" runs the
// call and then reports success. A row with message type 0 posts nothing by itself; its handler
// does so where needed.
const CRestaurantMgr::SRow CRestaurantMgr::kRows[] = {
    {RRP_ENTER_RESTAURANT, [](CRestaurantMgr& m, const SMsg& msg) { return m.OnEnter(msg); }, 0, SRow::ZERO, 0, 0},
    {RRP_VISIT_RESTAURANT_DATA, [](CRestaurantMgr& m, const SMsg& msg) { return m.m_Visited.ParseRestaurantData(msg), true; }, 131, SRow::ZERO, 0, 0},
    {RRP_RESTAURANT_DATA, [](CRestaurantMgr& m, const SMsg& msg) { return m.m_Own.ParseRestaurantData(msg), true; }, 131, SRow::ZERO, 0, 0},
    {RRP_MENU_DATA, [](CRestaurantMgr& m, const SMsg& msg) { return m.GetCurRestaurant().ParseMenuData(msg), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_GOOD_DATA, [](CRestaurantMgr& m, const SMsg& msg) { return m.m_Own.ParseGoodData(msg), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_BOSS_EFFECT, Nothing, 112, SRow::ZERO, 150, 2},
    {RRP_GARDEN_LEVEL, [](CRestaurantMgr& m, const SMsg& msg) { return m.m_Own.SetGardenLevel(First(msg)), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_EMPLOY_DATA, [](CRestaurantMgr& m, const SMsg& msg) { return m.m_Own.ParseEmployData(msg), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_TABLE_EFFECT, Nothing, 122, SRow::FIRST, 50, 2},
    {RRP_ORDER_STATE, [](CRestaurantMgr& m, const SMsg& msg) { return m.OnOrderState(msg); }, 0, SRow::ZERO, 0, 0},
    {RRP_RECORD_DATA, [](CRestaurantMgr& m, const SMsg& msg) { return m.m_Own.ParseRecordData(msg), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_GUEST_FLAG, Nothing, 0, SRow::ZERO, 0, 0},
    {RRP_GOOD_MOVE_FAIL, [](CRestaurantMgr&, const SMsg& msg) { return g_RestaurantEquipMgr.ParseGoodMoveFail(msg), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_EVENT_DATA, [](CRestaurantMgr& m, const SMsg& msg) { return m.m_Own.ParseEventData(msg), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_SPE_EVENT_WASHER,
     [](CRestaurantMgr& m, const SMsg& msg) {
       // Only 0 and 1 are kept; another value is dropped and the window is not told. Events are
       // appended, so several can wait in m_WashEvents.
       if (First(msg) > 1) return false;
       m.m_WashEvents.push_back(First(msg));
       return true;
     },
     125, SRow::SUBTYPE, 0, 0},
    {RRP_FRIEND_LIST, [](CRestaurantMgr& m, const SMsg& msg) { return m.OnFriendList(msg); }, 118, SRow::SUBTYPE, 0, 0},
    {RRP_SET_WORDS_OK, [](CRestaurantMgr&, const SMsg&) { return ShowTip("设置留言成功,次日生效!"), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_CHAMPION_INFO, [](CRestaurantMgr& m, const SMsg& msg) { return m.OnChampionInfo(msg); }, 127, SRow::SUBTYPE, 0, 0},
    {RRP_RANK_DATA, [](CRestaurantMgr& m, const SMsg& msg) { return m.OnRankData(msg); }, 0, SRow::ZERO, 0, 0},
    {RRP_PAYOFF_DATA,
     [](CRestaurantMgr& m, const SMsg& msg) {
       DebugPrint("餐厅盈利曲线:%d\n", First(msg));
       // A first parameter of 0 picks GetRestaurant(true), anything else GetRestaurant(false).
       m.GetRestaurant(First(msg) == 0).ParsePayOffData(msg);
       return true;
     },
     126, SRow::SUBTYPE, 0, 0},
    {RRP_WASH_START, Nothing, 124, SRow::SUBTYPE, 0, 0},
    {RRP_CANCEL_WASH_DISH, [](CRestaurantMgr& m, const SMsg& msg) { return m.OnCancelWash(msg); }, 124, SRow::SUBTYPE, 0, 0},
    {RRP_WASH_END, Nothing, 124, SRow::SUBTYPE, 0, 0},
    {53, [](CRestaurantMgr&, const SMsg& msg) { return g_RestaurantEquipMgr.ParseEquipUpdate(msg), true; }, 0, SRow::ZERO, 0, 0},
    {54, [](CRestaurantMgr&, const SMsg& msg) { return g_RestaurantEquipMgr.ParseEquipUpdate(msg), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_EMPLOYEE_EQUIP,
     [](CRestaurantMgr&, const SMsg& msg) {
       // The held item is released first, whatever the parser then makes of the body.
       EndHeldMove();
       g_RestaurantEquipMgr.ParseEmployeeEquip(msg);
       return true;
     },
     0, SRow::ZERO, 0, 0},
    {RRP_MOVE_DONE, [](CRestaurantMgr&, const SMsg&) { return EndHeldMove(), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_EQUIP_DATA, [](CRestaurantMgr&, const SMsg& msg) { return g_RestaurantEquipMgr.ParseEquipData(msg), true; }, 0, SRow::ZERO, 0, 0},
    {RRP_EQUIP_MOVE_DONE,
     [](CRestaurantMgr&, const SMsg& msg) {
       EndHeldMove();
       g_RestaurantEquipMgr.ParseEquipUpdate(msg);
       return true;
     },
     0, SRow::ZERO, 0, 0},
    {RRP_ENHANCE_RESULT, [](CRestaurantMgr& m, const SMsg& msg) { return m.OnEnhanceResult(msg); }, 0, SRow::ZERO, 0, 0},
    {RRP_KITCHENWARE_LIST, [](CRestaurantMgr& m, const SMsg& msg) { return m.OnKitchenwareList(msg); }, 0, SRow::ZERO, 0, 0},
    {RRP_EMPLOYEE_REFRESH, Nothing, 107, SRow::FIRST, 0, 0},
    {1000, [](CRestaurantMgr& m, const SMsg& msg) { return m.OnChampionRecords(msg); }, 0, SRow::ZERO, 0, 0},
};

CRestaurantMgr::CRestaurantMgr() { Reset(); }

// Also serves the constructor. The friend, ranking, champion and kitchenware lists are not touched
// here; their own messages clear them before refilling.
void CRestaurantMgr::Reset() {
  m_bShowOwn = 1;
  m_dwKitchenwareRefresh = 0;
  m_WashEvents.clear();
  m_Own.Reset();
  m_Visited.Reset();
}

// Built from kRows, so a new row shows up here without a second list to maintain.
std::vector<WORD> CRestaurantMgr::SubTypes() {
  std::vector<WORD> subTypes;
  for (const SRow& row : kRows) subTypes.push_back(row.wSubType);
  return subTypes;
}

// The payload includes the header and is not copied: msg merely points at it, so a handler has to
// copy whatever must outlast this call.
void CRestaurantMgr::ParseRestaurantMsg(const BYTE* payload, int length) {
  SMsg msg;
  if (!payload || !ReadMsgHeader(payload, length, msg.head)) {
    LogDroppedFrame("restaurant: message of %d bytes dropped", length);
    return;
  }
  msg.pPayload = payload;
  msg.nLength = length;
  const SRow* row = std::find_if(std::begin(kRows), std::end(kRows),
                                 [&](const SRow& r) { return r.wSubType == msg.head.param1; });
  // The order of the tests matters: the handler has to run before wPost is looked at, or rows
  // without a window message would never file their data. An unknown sub-type is ignored without a
  // log entry.
  if (row == std::end(kRows) || !row->pfnTake(*this, msg) || !row->wPost) return;
  // For example, RRP_TABLE_EFFECT with a first parameter of 3 sends message 122 with data 3, after
  // 50 frames and with two firings.
  const intptr_t data = row->data == SRow::FIRST ? First(msg) : row->data == SRow::SUBTYPE ? row->wSubType : 0;
  if (row->wFrames) {
    RestaurantNotifyLater(row->wFrames, row->byFirings, row->wPost, data);
  } else {
    RestaurantNotify(row->wPost, data);
  }
}

// A first parameter of 0 means the visit goes ahead; 1 shows a tip, and other values end here
// silently. The notices are posted here, hence the false on every path.
bool CRestaurantMgr::OnEnter(const SMsg& msg) {
  if (First(msg) == 1) ShowTip("该玩家没有餐厅!");
  if (First(msg) != 0) return false;
  // Without a body the restaurant on show and its data stay as they are.
  if (msg.BodyLength() > 0) {
    const std::string owner = msg.BodyText(kOwnerNameBytes);
    // The character's name is cut to the same 16 bytes as the name in the message, otherwise a
    // longer name would never match its owner. Without a character the restaurant counts as
    // someone else's.
    m_bShowOwn = g_pCharacter && owner == std::string(g_pCharacter->GetName()).substr(0, kOwnerNameBytes);
    GetCurRestaurant().Reset();
  }
  // The HUD's button closes an open window itself: this one opens it. A
  // visit started inside the open window lays the other restaurant out in it
  // (opening again would make the window anew and leave the restaurant).
  if (!s_pOpenWindow) RestaurantNotify(1, 0);
  RestaurantNotify(100, 0);
  return false;
}

// The first parameter picks the case and the second gives the detail. Cases 1 and 3 both end the
// order as failed and send message 123 one frame later; only the tip differs.
bool CRestaurantMgr::OnOrderState(const SMsg& msg) {
  const WORD second = Second(msg);
  switch (First(msg)) {
    case 0:
      if (second == 0) {
        RestaurantNotifyLater(50, 1, 108, 0);
        // Remembers when the order began, in the milliseconds of GetTickCount.
        m_dwOrderTick = GetTickCount();
      } else {
        m_bOrderActive = 0;
      }
      break;
    case 1:
      m_bOrderFailed = 1;
      RestaurantNotifyLater(1, 1, 123, 0);
      ShowTip("90秒内未点菜,自动离开!");
      break;
    case 2:
      if (second == 0) {
        RestaurantNotifyLater(1, 1, 123, 0);
        m_bOrderAccepted = 1;
      } else if (second <= std::size(kOrderReasons)) {
        ShowTip(kOrderReasons[second - 1]);
      }
      break;
    case 3:
      m_bOrderFailed = 1;
      RestaurantNotifyLater(1, 1, 123, 0);
      ShowTip("有客人要坐这张桌子，你离开了座位!");
      break;
    default: break;
  }
  return false;
}

// The second parameter is the record length. The list is cleared first, so an empty body leaves no
// friends.
bool CRestaurantMgr::OnFriendList(const SMsg& msg) {
  m_Friends.clear();
  WalkRecords<SRestaurantFriend>(msg, Second(msg), [this](const SRestaurantFriend& f) { m_Friends.push_back(f); });
  return true;
}

bool CRestaurantMgr::OnChampionInfo(const SMsg& msg) {
  memset(m_ChampionInfo, 0, sizeof m_ChampionInfo);
  // Bounded by the announced length, the bytes present and the buffer, whichever is smallest. The
  // clearing above leaves zeros after a short answer.
  msg.Body().Bytes(m_ChampionInfo, std::min({static_cast<int>(First(msg)), msg.BodyLength(), kChampionInfoSize}));
  return true;
}

bool CRestaurantMgr::OnRankData(const SMsg& msg) {
  m_RankScratch.assign(kRankScratchSize, 0);
  // Goes in as the room available and is then used as the inflated length, so the zeros after the
  // data are not read as properties.
  unsigned long inflated = kRankScratchSize;
  const BYTE* body = msg.pPayload + MsgHeader::kSize;
  // On a failure the rankings received earlier stay in place, since lists are cleared only in
  // FileRanks.
  if (msg.BodyLength() <= 0 ||
      UncompressBuffer(m_RankScratch.data(), inflated, body, static_cast<unsigned long>(msg.BodyLength())) != 0) {
    LogDroppedFrame("restaurant: ranking lists do not inflate");
    return false;
  }
  std::vector<SPropRecord> props;
  ReadPropList(m_RankScratch.data(), static_cast<int>(inflated), props);
  for (const SPropRecord& prop : props) FileRanks(prop);
  return false;
}

// One property carries one ranking and replaces it whole; rankings absent from the message keep
// their rows. A length that is not a multiple of the row size leaves the ranking empty rather than
// half filled.
void CRestaurantMgr::FileRanks(const SPropRecord& prop) {
  const bool rows = prop.wLength > 0 && prop.wLength % kRankRow == 0;
  if (prop.wType == RANK_DISHES) {
    m_DishRanks.clear();
    for (int at = 0; rows && at < prop.wLength; at += kRankRow) {
      SRestaurantRankRow row;
      std::copy_n(prop.pData + at, kRankRow, row.begin());
      // The first element names the dish: 0 files the row under "所有菜", and a dish missing from the
      // table drops the row.
      if (row[0] == 0) {
        m_DishRanks["所有菜"].push_back(row);
      } else if (const CDish* dish = g_XmlRestaurantMgr.FindDish(row[0])) {
        m_DishRanks[dish->m_strName].push_back(row);
      }
    }
  } else if (prop.wType < 5) {
    std::vector<SRestaurantRankRow>& list = m_Ranks[prop.wType];
    list.clear();
    for (int at = 0; rows && at < prop.wLength; at += kRankRow) {
      list.emplace_back();
      std::copy_n(prop.pData + at, kRankRow, list.back().begin());
    }
  }
}

bool CRestaurantMgr::OnCancelWash(const SMsg& msg) {
  m_wWashedDishes = First(msg);
  // Washing in one's own restaurant earns nothing. Elsewhere 12 dishes at a reward of 30 give 360.
  // Both factors are at most 65535, so the unsigned product fits in 32 bits.
  m_dwWashReward = m_bShowOwn ? 0 : First(msg) * static_cast<DWORD>(static_cast<WORD>(m_Visited.GetWashReward()));
  return true;
}

// A first parameter of 0 is success, sent as message 135, and anything else failure, sent as 136.
// The second parameter is the level, used both in the tip and as the message's data.
bool CRestaurantMgr::OnEnhanceResult(const SMsg& msg) {
  const bool done = First(msg) == 0;
  char text[64];
  snprintf(text, sizeof text, done ? "强化成功,当前等级%d" : "强化失败,当前等级%d", Second(msg));
  ShowTip(text);
  RestaurantNotifyLater(1, 1, done ? 135 : 136, Second(msg));
  return false;
}

bool CRestaurantMgr::OnKitchenwareList(const SMsg& msg) {
  // A refused request keeps the offers and the refresh value from before.
  if (First(msg) != 0) return false;
  m_dwKitchenwareRefresh = static_cast<DWORD>(msg.head.recog);
  m_Kitchenware.clear();
  std::vector<SPropRecord> props;
  if (msg.BodyLength() > 0) ReadPropList(msg.pPayload + MsgHeader::kSize, msg.BodyLength(), props);
  // The limit counts properties and not accepted offers, so a skipped one still uses up one of the
  // five places.
  for (size_t i = 0; i < props.size() && i < kKitchenwareOffers; i++) {
    const SPropRecord& prop = props[i];
    // A property is one bought byte followed by the item image, so a single byte holds no item.
    if (prop.wLength <= 1) continue;
    SKitchenwareOffer offer;
    offer.byBought = prop.pData[0];
    // Zeroed so that a short image is padded; a longer one is cut to GOOD_IMAGE_SIZE.
    BYTE wire[GOOD_IMAGE_SIZE] = {};
    memcpy(wire, prop.pData + 1, std::min<size_t>(prop.wLength - 1u, GOOD_IMAGE_SIZE));
    offer.item.SetData(wire);
    m_Kitchenware.push_back(offer);
  }
  // The window gets a pointer, so the header is copied into a member that outlives the payload.
  // The next list overwrites it.
  std::copy_n(msg.pPayload, MsgHeader::kSize, m_KitchenwareHeader);
  RestaurantNotify(110, reinterpret_cast<intptr_t>(m_KitchenwareHeader));
  return false;
}

// The first parameter is the record length here, where OnFriendList takes the second. Records are
// filed by Kind(), the key GetChampionRecord searches.
bool CRestaurantMgr::OnChampionRecords(const SMsg& msg) {
  m_Champions.clear();
  WalkRecords<SChampionRecord>(msg, First(msg), [this](const SChampionRecord& r) { m_Champions.emplace(r.Kind(), r); });
  return false;
}

// Leaves out untouched when there is no record of that kind.
bool CRestaurantMgr::GetChampionRecord(DWORD kind, SChampionRecord& out) const {
  const auto found = m_Champions.find(kind);
  if (found == m_Champions.end()) return false;
  out = found->second;
  return true;
}

void CRestaurantMgr::ShowTip(const char* text) { ShowTipTitle(text); }

// Maps the band to a colour index: level 35 is band 2 and gives 9.
int CRestaurantMgr::GetLevelColor(int level) {
  constexpr int kColours[] = {1, 4, 9, 8, 10};
  return kColours[LevelBand(level)];
}

DWORD CRestaurantMgr::GetLevelArgb(int level) { return CHoverTipBox::GetColor(GetLevelColor(level)); }

// Five consecutive numbers from 8054 to 8058, one for each band; level 60 gives 8057.
int CRestaurantMgr::GetLevelTex(int level) { return 8054 + LevelBand(level); }

// Averages four scores weighted by the dish's requirements; each point the chef lacks takes one
// percent off a score. Needs 100, 50, 50, 0 against attributes 90, 50, 80, 0 give scores 90.4,
// 100, 100, 100 and a quality of about 95.2; a dish popularity of 40 then becomes 38. With a null
// chef or dish the outputs are left unchanged.
void CRestaurantMgr::CalcDishQuality(const CRestaurantEmployee* chef, const CDish* dish, float& quality,
                                     int& popularity) {
  if (!chef || !dish) return;
  const int64_t need[4] = {dish->m_nChoose, dish->m_nKnife, dish->m_nSeason, dish->m_nCook};
  // At least 1, so a dish without requirements does not divide by zero; its quality comes out as
  // 0.
  const int64_t total = std::max<int64_t>(need[0] + need[1] + need[2] + need[3], 1);
  float sum = 0;
  for (int i = 0; i < 4; i++) {
    // An integer power: an attribute above the requirement gives above 100
    // before the cap.
    const float part = std::min(100.0f, 100.0f * IntegerPower(0.99f, need[i] - chef->GetAttribute(i)));
    sum += static_cast<float>(need[i]) / static_cast<float>(total) * part;
  }
  quality = sum;
  // Clamped before the cast, because converting a value outside the int range is undefined.
  popularity = static_cast<int>(std::clamp(static_cast<double>(quality * static_cast<float>(dish->m_nPopularity) / 100),
                                           double{INT32_MIN}, double{INT32_MAX}));
}

// Clears both results first, since CalcDishQuality leaves them alone for an unknown chef or dish.
// The chef is sought in the current restaurant only.
void CRestaurantMgr::CalcDishQualityById(DWORD chef, WORD dish, float& quality, int& popularity) {
  quality = 0;
  popularity = 0;
  CalcDishQuality(GetCurRestaurant().FindEmployee(chef), g_XmlRestaurantMgr.FindDish(dish), quality, popularity);
}

// A pointer sent as data has to aim at something lasting, as m_KitchenwareHeader does, because the
// sender's locals may be gone when the window reads it.
void RestaurantNotify(intptr_t type, intptr_t data) { RestaurantWndMsg(kRestaurantWnd, type, data); }

// AddTimer takes the firings last, unlike this function, which has them second.
void RestaurantNotifyLater(int frames, int firings, intptr_t type, intptr_t data) {
  CMsgTimer::AddTimer(frames, kRestaurantWnd, type, data, firings);
}

void RestaurantWndMsg(UINT code, intptr_t type, intptr_t data) {
  PostWnd(code, type, data);
}
