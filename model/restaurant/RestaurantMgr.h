// CRestaurantMgr: the one holder of the restaurant client state: the own and
// the visited restaurant with the flag of which is shown, the player's order
// while seated as a guest, and what belongs to no single restaurant (friends'
// restaurants, rankings, champions, the kitchenware offers, dish washing).
// Every restaurant message (886) comes through ParseRestaurantMsg, which
// hands the body to a model, the equipment manager or its own parsers and
// tells the restaurant window (window code 4471, types from 100).
#pragma once

#include <array>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "data/Good.h"
#include "platform/win32/Types.h"
#include "model/restaurant/Restaurant.h"

struct SMsg;
struct SPropRecord;

// A champion of the day (56 bytes as sent): owner 0-15, chef 16-31,
// restaurant 32-47, the value at 48 and the kind at 52 (1 richest, 2 most
// famous restaurant, 3 most talented, 4 most famous chef).
struct SChampionRecord {
  static constexpr int kSize = 56;
  BYTE bytes[kSize] = {};
  std::string Owner() const { return ImageText(bytes, kSize, 0, 16); }
  std::string Chef() const { return ImageText(bytes, kSize, 16, 16); }
  std::string Restaurant() const { return ImageText(bytes, kSize, 32, 16); }
  DWORD Value() const { return ImageDword(bytes, kSize, 48); }
  DWORD Kind() const { return ImageDword(bytes, kSize, 52); }
};

// A friend's restaurant (17 bytes as sent): the owner and whether it has
// dirty dishes to wash.
struct SRestaurantFriend {
  static constexpr int kSize = 17;
  BYTE bytes[kSize] = {};
  std::string Owner() const { return ImageText(bytes, kSize, 0, 16); }
  bool HasDirtyDishes() const { return bytes[16] == 1; }
};

// A row of a ranking list, 142 bytes as sent.
using SRestaurantRankRow = std::array<BYTE, 142>;

// A kitchenware offer: bought flag and the item.
struct SKitchenwareOffer {
  BYTE byBought = 0;
  tagGood item;
};

// Sub-types of the restaurant message (886) the client reads.
enum ERestaurantMsg : WORD {
  RRP_ENTER_RESTAURANT = 1,
  RRP_VISIT_RESTAURANT_DATA = 2,
  RRP_RESTAURANT_DATA = 3,
  RRP_MENU_DATA = 4,
  RRP_GOOD_DATA = 5,
  RRP_BOSS_EFFECT = 6,
  RRP_GARDEN_LEVEL = 7,
  RRP_EMPLOY_DATA = 8,
  RRP_TABLE_EFFECT = 9,
  RRP_ORDER_STATE = 10,
  RRP_RECORD_DATA = 11,
  RRP_GUEST_FLAG = 12,
  RRP_GOOD_MOVE_FAIL = 13,
  RRP_EVENT_DATA = 18,
  RRP_SPE_EVENT_WASHER = 19,
  RRP_FRIEND_LIST = 31,
  RRP_SET_WORDS_OK = 32,
  RRP_CHAMPION_INFO = 33,
  RRP_RANK_DATA = 34,
  RRP_PAYOFF_DATA = 35,
  RRP_WASH_START = 50,
  RRP_CANCEL_WASH_DISH = 51,
  RRP_WASH_END = 52,
  RRP_EMPLOYEE_EQUIP = 55,
  RRP_MOVE_DONE = 56,
  RRP_EQUIP_DATA = 57,
  RRP_EQUIP_MOVE_DONE = 58,
  RRP_ENHANCE_RESULT = 59,
  RRP_KITCHENWARE_LIST = 60,
  RRP_EMPLOYEE_REFRESH = 62,
};

class CRestaurantMgr {
 public:
  static constexpr int kChampionInfoSize = 278;
  static constexpr int kRankScratchSize = 159776;
  enum { RANK_MONEY = 0, RANK_FAME = 1, RANK_CHEFS = 2, RANK_DISHES = 3, RANK_WASHING = 4 };

  CRestaurantMgr();
  CRestaurantMgr(const CRestaurantMgr&) = delete;
  CRestaurantMgr& operator=(const CRestaurantMgr&) = delete;

  // The message: the 12-byte header and the body; sub-type at 6, the first
  // parameter at 8, the second at 10.
  void ParseRestaurantMsg(const BYTE* msg, int length);
  // The sub-types (header param1) of its rows.
  static std::vector<WORD> SubTypes();
  // The shown restaurant back to the own one, the queue of washing events
  // and the kitchenware refresh value emptied, both restaurants reset.
  void Reset();

  CRestaurant& GetRestaurant(bool own) { return own ? m_Own : m_Visited; }
  CRestaurant& GetCurRestaurant() { return m_bShowOwn ? m_Own : m_Visited; }
  bool IsCurRestaurant(const CRestaurant* restaurant) const {
    return restaurant && restaurant == (m_bShowOwn ? &m_Own : &m_Visited);
  }
  bool IsShowingOwn() const { return m_bShowOwn != 0; }

  // ---- requests
  void LeaveRestaurant();
  // Kind 0 friends, 1 guild friends, 2 strangers; a larger kind does nothing.
  void RequestFriendList(int kind);

  // ---- shared operations
  static void ShowTip(const char* text);
  // The open restaurant window: it sets itself here while it exists (none
  // while closed).
  static inline const void* s_pOpenWindow = nullptr;
  static int GetLevelColor(int level);
  static DWORD GetLevelArgb(int level);
  static int GetLevelTex(int level);
  bool GetChampionRecord(DWORD kind, SChampionRecord& out) const;
  static void CalcDishQuality(const CRestaurantEmployee* chef, const CDish* dish, float& quality, int& popularity);
  void CalcDishQualityById(DWORD chef, WORD dish, float& quality, int& popularity);

  // ---- what the windows read
  const std::vector<SRestaurantFriend>& Friends() const { return m_Friends; }
  const std::vector<SRestaurantRankRow>& RankList(int list) const { return m_Ranks[list >= 0 && list < 5 ? list : 0]; }
  const std::map<std::string, std::vector<SRestaurantRankRow>>& DishRanks() const { return m_DishRanks; }
  // The ranking of a dish by its name; a name not yet filed gets an empty one.
  std::vector<SRestaurantRankRow>& DishRank(const std::string& dish) { return m_DishRanks[dish]; }
  const std::vector<SKitchenwareOffer>& Kitchenware() const { return m_Kitchenware; }
  DWORD GetKitchenwareRefresh() const { return m_dwKitchenwareRefresh; }
  const BYTE* ChampionInfo() const { return m_ChampionInfo; }
  std::list<DWORD>& WashEvents() { return m_WashEvents; }
  WORD GetWashedDishes() const { return m_wWashedDishes; }
  DWORD GetWashReward() const { return m_dwWashReward; }
  // A washing run starts with no result.
  void ClearWashResult() { m_wWashedDishes = 0, m_dwWashReward = 0; }

  // The guest's order (the table control and the menu windows set and read it).
  BYTE m_bOrderActive = 0;
  BYTE m_bOrderFailed = 0;
  BYTE m_bOrderAccepted = 0;
  DWORD m_dwOrderTick = 0;
  BYTE m_byTable = 0;
  DWORD m_dwChosenChef = 0;

 private:
  struct SRow;
  static const SRow kRows[];

  bool OnEnter(const SMsg& msg);
  bool OnOrderState(const SMsg& msg);
  bool OnFriendList(const SMsg& msg);
  bool OnChampionInfo(const SMsg& msg);
  bool OnRankData(const SMsg& msg);
  bool OnCancelWash(const SMsg& msg);
  bool OnEnhanceResult(const SMsg& msg);
  bool OnKitchenwareList(const SMsg& msg);
  bool OnChampionRecords(const SMsg& msg);
  void FileRanks(const SPropRecord& prop);

  BYTE m_bShowOwn = 1;
  CRestaurant m_Own;
  CRestaurant m_Visited;
  std::vector<SRestaurantRankRow> m_Ranks[5];  // by list number; list 3 is filed by dish
  std::vector<SKitchenwareOffer> m_Kitchenware;
  DWORD m_dwKitchenwareRefresh = 0;
  BYTE m_KitchenwareHeader[12] = {};  // the header copy the last offer list posted
  std::map<std::string, std::vector<SRestaurantRankRow>> m_DishRanks;
  std::map<DWORD, SChampionRecord> m_Champions;
  std::vector<SRestaurantFriend> m_Friends;
  std::list<DWORD> m_WashEvents;
  WORD m_wWashedDishes = 0;
  DWORD m_dwWashReward = 0;
  BYTE m_ChampionInfo[kChampionInfoSize] = {};
  std::vector<BYTE> m_RankScratch;
};

extern CRestaurantMgr g_RestaurantMgr;

// The restaurant window (4471) told something now, or after a number of
// frames and that many times; a window code of the main window.
void RestaurantNotify(intptr_t type, intptr_t data);
void RestaurantNotifyLater(int frames, int firings, intptr_t type, intptr_t data);
void RestaurantWndMsg(UINT code, intptr_t type, intptr_t data);
// A restaurant request: header value, sub-type, the two parameters, a body.
int SendRestaurantRequest(WORD subType, int32_t recog, WORD first, WORD second, const void* body, int length);

// Asks the server for the restaurant of that owner (the own one with the
// player's name), or to visit another player's restaurant.
void EnterRestaurant(const char* owner);
void VisitRestaurant(const char* owner);
