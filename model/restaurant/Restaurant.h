// CRestaurant: the client's copy of one restaurant (the own one or the one
// visited): the 260-byte restaurant record, ten tables, the employees and the
// recruit candidates, the menu, the stock of materials and garden produce,
// the record and event texts and the pay-off figures. The server's images
// are kept as they come; every copy is clamped to its record.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/Types.h"
#include "model/restaurant/RestaurantEmployee.h"
#include "model/restaurant/RestaurantTable.h"
#include "model/restaurant/XmlRestaurantMgr.h"

struct SMsg;

// One article as the restaurant shows it: an ingredient or garden produce.
struct CRestaurantGoodEntry {
  WORD wGoodId = 0;  // 0: no article
  WORD wPicture = 0;
  DWORD dwPrice = 0;  // materials the price; produce the garden stock
  DWORD dwCount = 0;
  std::string strName;
  std::string strTip;
};

// A stock entry: goods id and count (6 bytes on the wire).
struct SRestaurantStock {
  WORD wId = 0;
  DWORD dwCount = 0;
};

class CRestaurantEmployee;

// One item of the menu as the server sends it (12 bytes), read against the
// shown restaurant.
struct CRestaurantMenuItem {
  static constexpr int kSize = 12;
  WORD wDish = 0;
  WORD wPricePercent = 0;
  DWORD dwChef = 0;
  BYTE byLevel = 0;
  BYTE byOnShelf = 0;
  BYTE bySpecial = 0;
  BYTE bySoldToPlayers = 0;

  bool IsOnShelf() const { return byOnShelf != 0; }
  bool HasChef() const { return dwChef != 0; }
  bool ChefHasStamina() const;
  bool IsReady() const { return IsOnShelf() && HasChef() && ChefHasStamina(); }
  int GetPrice() const;
  DWORD GetPriceColour() const;
  const CRestaurantEmployee* GetChef() const;
  int GetChefBadge() const;
  const CDish* GetDish() const;
  std::string GetDishName() const;
  bool CanChefEat(DWORD employee) const;
};

// A dish of the menu or of the employees' skills, with its chef and state.
struct CRestaurantMenuDish : CDish {
  enum : DWORD { STATE_TIRED = 1, STATE_NO_COOK = 2, STATE_NO_CHEF = 4, STATE_NO_PORTIONS = 8 };
  std::string strChef = "无";
  DWORD dwChef = 0;
  DWORD dwChefColour = 0xFFFFFFFF;
  DWORD dwPortions = 0;
  WORD wPricePercent = 100;
  BYTE byLevel = 0;
  BYTE bySpecial = 0;
  BYTE bySoldToPlayers = 0;
  DWORD dwState = 0;
};

class CRestaurant {
 public:
  static constexpr int kRecordSize = 260;
  static constexpr int kTables = 10;

  CRestaurant();
  CRestaurant(const CRestaurant&) = delete;
  CRestaurant& operator=(const CRestaurant&) = delete;

  // ---- parsers (the whole message, header included)
  void ParseRestaurantData(const SMsg& msg);
  void ParseGoodData(const SMsg& msg);
  void ParseRecordData(const SMsg& msg);
  void ParseEventData(const SMsg& msg);
  void ParsePayOffData(const SMsg& msg);
  void ParseMenuData(const SMsg& msg);
  void ParseEmployData(const SMsg& msg);

  // Clears the restaurant before another is shown; events, menus and recruit
  // candidates wait for their own messages.
  void Reset();

  // ---- the record
  const BYTE* GetRecord() const { return m_Record; }
  std::string GetOwnerName() const { return ImageText(m_Record, kRecordSize, 0, 16); }
  const BYTE* GetOwnerLooks() const { return m_Record + 18; }
  bool IsOpenForBusiness() const { return m_Record[35] != 0; }
  int GetLevel() const { return m_Record[36]; }
  DWORD GetMoney() const { return Dword(42); }
  DWORD GetCoupons() const { return Dword(46); }
  DWORD GetFame() const { return Dword(50); }
  DWORD GetWashReward() const { return Dword(62); }
  std::string GetName() const { return ImageText(m_Record, kRecordSize, 198, 16); }
  std::string GetLeaveWords() const { return ImageText(m_Record, kRecordSize, 66, 64); }
  std::string GetRankWords() const { return ImageText(m_Record, kRecordSize, 130, 64); }
  DWORD GetSatisfaction() const { return Dword(58); }  // in tenths
  WORD GetEnergy() const { return ImageWord(m_Record, kRecordSize, 194); }
  WORD GetDirtyDishes() const { return ImageWord(m_Record, kRecordSize, 196); }
  DWORD GetTotalMoney() const { return Dword(214); }
  DWORD GetExpLimit() const { return Dword(218); }
  DWORD GetExpToday() const { return Dword(222); }
  WORD GetRenameCount() const { return ImageWord(m_Record, kRecordSize, 227); }
  DWORD GetExpYesterday() const { return Dword(233); }
  DWORD GetChefFood() const { return Dword(246); }
  DWORD GetTotalGuests() const { return Dword(250); }
  WORD GetGuestsYesterday() const { return ImageWord(m_Record, kRecordSize, 254); }
  DWORD GetWashedDishes() const { return Dword(256); }
  WORD GetNpcTimeCount(BYTE kind) const;
  DWORD GetUpgradeSecondsLeft() const;
  DWORD GetNextGuestSecondsLeft() const;
  bool IsLoaded() const { return m_bLoaded != 0; }
  WORD GetGardenLevel() const { return m_wGardenLevel; }
  void SetGardenLevel(WORD level) { m_wGardenLevel = level; }
  static int GetSceneTex0() { return 9001; }
  static int GetSceneTex1() { return 9002; }
  static int GetBossTex() { return 9003; }
  static int GetSceneTex3() { return 9004; }
  static int GetSceneTex4() { return 9005; }
  static int GetSceneTex5() { return 9006; }
  static int GetSceneTex6() { return 9007; }

  // ---- tables
  CRestaurantTable* GetTable(int index);
  int GetOpenTableCount() const;
  void ResetTables();

  // ---- employees
  const CRestaurantEmployee* FindEmployee(DWORD id) const;
  void ClearEmployees() { m_Employees.clear(); }
  int CountChefs() const;
  int CountWaiters() const;
  bool HasCookForDish(WORD dish) const;
  void ListEmployeeIds(std::list<DWORD>& out) const;
  void ListChefIds(std::list<DWORD>& out) const;
  void ListWaiterIds(std::list<DWORD>& out) const;
  void ListChefs(std::list<CRestaurantEmployee>& out) const;
  const std::map<DWORD, CRestaurantEmployee>& Employees() const { return m_Employees; }
  const std::vector<CRestaurantEmployee>& Candidates() const { return m_Candidates; }
  DWORD GetCandidateState(DWORD id) const;
  DWORD GetFollowingEmployee() const { return m_dwEmployeeValue; }

  // ---- stock and goods
  int CountDishPortions(WORD dish) const;
  const std::vector<SRestaurantStock>& MaterialStock() const { return m_MaterialStock; }
  const std::vector<SRestaurantStock>& ProduceStock() const { return m_ProduceStock; }
  const std::vector<CRestaurantGoodEntry>& MaterialGoods() const { return m_MaterialGoods; }
  const std::vector<CRestaurantGoodEntry>& ProduceGoods() const { return m_ProduceGoods; }

  // ---- texts and pay-off
  const std::vector<std::string>& Records() const { return m_Records; }
  const std::vector<std::string>& Events() const { return m_Events; }
  void GetPayOffList0(std::list<DWORD>& out) const;
  void GetPayOffList1Reversed(std::list<DWORD>& out) const;
  void GetPayOffList2Reversed(std::list<DWORD>& out) const;

  // ---- menu
  void ClearMenu();
  void FilterMenuByType(int type);
  void UpdateShownPortions() { UpdatePortions(m_ShownMenu); }
  void UpdatePortions(std::vector<CRestaurantMenuDish>& list) const;
  void UpdateMenuFlags();
  // The kitchen shows a chosen price rate before the server answers: the
  // shown entry of the dish takes it; a refusal gives it the full menu's back.
  void SetShownRate(WORD dish, WORD rate);
  void RestoreShownRate(WORD dish);
  const std::vector<CRestaurantMenuItem>& MenuItems() const { return m_MenuItems; }
  const std::vector<CRestaurantMenuDish>& ShownMenu() const { return m_ShownMenu; }
  const std::vector<CRestaurantMenuDish>& FullMenu() const { return m_FullMenu; }
  const std::map<WORD, CRestaurantMenuDish>& DishMap() const { return m_DishMap; }
  // The header copy the last special-dish answer posted (window type 116).
  const BYTE* SpecialAnswer() const { return m_SpecialAnswer; }

 private:
  DWORD Dword(int offset) const { return ImageDword(m_Record, kRecordSize, offset); }
  void SetCoupons(DWORD coupons);
  void BuildGoodLists();
  void ClearStock();
  void ParseEmployeeEntry(const BYTE* data, int length);
  void OnEmployeeData(const SMsg& msg);
  void OnDismissSuccess(DWORD id);
  void ApplyMenuChange(const SMsg& msg);
  void FileMenuItems(const SMsg& msg);
  void BuildFullMenu();

  BYTE m_Record[kRecordSize] = {};
  std::map<DWORD, CRestaurantEmployee> m_Employees;
  CRestaurantTable m_Tables[kTables];
  std::vector<SRestaurantStock> m_MaterialStock;
  std::vector<SRestaurantStock> m_ProduceStock;
  std::vector<CRestaurantGoodEntry> m_MaterialGoods;
  std::vector<CRestaurantGoodEntry> m_ProduceGoods;
  std::vector<CRestaurantMenuDish> m_ShownMenu;
  std::vector<CRestaurantMenuDish> m_FullMenu;
  std::map<WORD, CRestaurantMenuDish> m_DishMap;
  std::vector<CRestaurantMenuItem> m_MenuItems;
  std::vector<std::string> m_Records;
  std::vector<std::string> m_Events;
  WORD m_wGardenLevel = 0;
  std::vector<CRestaurantEmployee> m_Candidates;
  std::map<DWORD, DWORD> m_CandidateStates;
  DWORD m_PayOff0[7] = {};
  DWORD m_PayOff1[7] = {};
  DWORD m_PayOff2[4] = {};
  BYTE m_bLoaded = 0;
  BYTE m_bFirstLoad = 1;
  DWORD m_dwTick = 0;
  DWORD m_dwEmployeeValue = 0;
  BYTE m_SpecialAnswer[12] = {};
};
