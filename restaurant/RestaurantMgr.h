// The restaurant models the restaurant subsystem fills: the own or visited
// restaurant with its employees, the articles it shows and the equipment of
// its employees.
#pragma once

#include <map>
#include <string>

#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

// One article as the restaurant shows it: an ingredient or garden produce.
struct CRestaurantGoodEntry {
  WORD wGoodId = 0;  // 0: no article
  WORD wPicture = 0;
  DWORD dwPrice = 0;
  DWORD dwCount = 0;
  std::string strName;
  std::string strTip;
};

// A control that shows a restaurant article (the goods cell of the
// restaurant windows): the hover tip reads its kind (1 garden produce) and
// its article.
class IRestaurantGoodView {
 public:
  virtual ~IRestaurantGoodView() = default;
  virtual int ShownGoodKind() const = 0;
  virtual const CRestaurantGoodEntry& ShownGood() const = 0;
};

// An employee of a restaurant, as far as the item tips read it.
struct CRestaurantEmployee {
  BYTE byJob = 0;  // 0-based, as the item's profession requirement less 1
  BYTE bySex = 0;  // 0-based
};

// One restaurant (the own or the visited one): its employees by id.
class CRestaurant {
 public:
  const CRestaurantEmployee* FindEmployee(DWORD id) const {
    const auto found = m_Employees.find(id);
    return found == m_Employees.end() ? nullptr : &found->second;
  }
  std::map<DWORD, CRestaurantEmployee> m_Employees;
};

// The champion of a restaurant ranking (kinds 1-4: funds, fame, cook talent,
// cook fame).
struct SChampionRecord {
  std::string name;        // the restaurant's, or the cook's (kinds 3 and 4)
  DWORD value = 0;
  std::string restaurant;  // where the cook works
  std::string owner;
};

// The employee chosen in the restaurant windows (0: none).
inline DWORD g_dwChosenEmployeeId = 0;

class CRestaurantMgr {
 public:
  // The restaurant now shown: the own one while the shown-own flag is set.
  static CRestaurant* GetCurRestaurant() { return s_bShowOwn ? &s_Own : &s_Visited; }
  // Copies the champion of ranking kind 1-4; false when there is none (an
  // empty name) or for another kind.
  static bool GetChampionRecord(int kind, SChampionRecord& out) {
    if (kind < 1 || kind > 4 || s_Champions[kind - 1].name.empty()) return false;
    out = s_Champions[kind - 1];
    return true;
  }
  static inline SChampionRecord s_Champions[4];
  static inline CRestaurant s_Own, s_Visited;
  static inline bool s_bShowOwn = true;
  // Leaving the game forgets the restaurant that was shown.
  static void Reset() {
    s_Own = CRestaurant();
    s_Visited = CRestaurant();
    s_bShowOwn = true;
    g_dwChosenEmployeeId = 0;
    for (SChampionRecord& champion : s_Champions) champion = SChampionRecord();
  }
  // The restaurant messages (sub-operation in param1), whole; until the
  // restaurant reads them the last one is kept.
  static void ParseRestaurantMsg(const BYTE* payload, int length) { s_LastMsg.Keep(payload, length); }
  static inline SKeptBytes s_LastMsg;
};

// The employees' equipment and the kitchen's cookware by record id; the
// restaurant messages fill them, entering a map empties them.
class CRestaurantEmloyeeEquipMgr {
 public:
  static void Clear();
  static std::map<DWORD, DWORD>& EmployeeEquip();
  static std::map<DWORD, DWORD>& Cookware();
};

// Asks the server for the restaurant of that owner (the own one with the
// player's name), or to visit another player's restaurant.
void EnterRestaurant(const char* owner);
void VisitRestaurant(const char* owner);
