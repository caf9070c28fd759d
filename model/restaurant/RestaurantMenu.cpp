// The menu of a restaurant: the server's items, the dishes they make with
// chef and price, the kitchen's filtered list and what keeps a dish from
// being served.
#include <algorithm>
#include <cstring>

#include "net/GameControl.h"
#include "model/restaurant/Restaurant.h"
#include "model/restaurant/RestaurantMgr.h"

namespace {

// The number read from head.param2 by ParseMenuData. The values left out, such as 1, 3 and 9,
// reach its default branch and change nothing.
enum : WORD {
  MENU_LIST = 0,
  MENU_SET_COOK = 2,
  MENU_CHANGE_COOK = 4,
  MENU_CHANGE_COOK_FAIL = 5,
  MENU_CHANGE_PRICE = 6,
  MENU_CHANGE_PRICE_FAIL = 7,
  MENU_REMOVE_COOK = 8,
  MENU_SPECIAL_OK = 10,
  MENU_SPECIAL_FAIL = 11,
  MENU_SELL_TO_PLAYER = 12,
};

// Dishes that need no stock and no chef's skill.
bool IsFreeDish(int id) { return id == 1001 || id == 1002; }

// The menu item getters look their chef up here, in the restaurant on show, so the same item can
// resolve to another employee, or to none, once a different restaurant is current.
const CRestaurant& Shown() { return g_RestaurantMgr.GetCurRestaurant(); }

// Copies just the CDish part; chef, price and the other menu fields keep their defaults until
// SetChef and TakeItem fill them.
CRestaurantMenuDish MenuDishOf(const CDish& dish) {
  CRestaurantMenuDish entry;
  static_cast<CDish&>(entry) = dish;
  return entry;
}

// A null chef is a valid input and means none: the id becomes 0, which UpdateMenuFlags later turns
// into STATE_NO_CHEF.
void SetChef(CRestaurantMenuDish& dish, const CRestaurantEmployee* chef) {
  dish.dwChef = chef ? chef->GetId() : 0;
  dish.strChef = chef ? chef->GetName() : "无";
  dish.dwChefColour = chef ? chef->GetTalentArgb() : 0xFFFFFFFF;
}

// The chef is not taken over here; BuildFullMenu sets it through SetChef. Portions start at 0 and
// are counted when FilterMenuByType builds the shown list.
void TakeItem(CRestaurantMenuDish& dish, const CRestaurantMenuItem& item) {
  dish.dwPortions = 0;
  dish.wPricePercent = item.wPricePercent;
  dish.byLevel = item.byLevel;
  dish.bySpecial = item.bySpecial;
  dish.bySoldToPlayers = item.bySoldToPlayers;
}

// Ready items first, then those sold to players, then higher dish ids.
bool MenuItemBefore(const CRestaurantMenuItem& a, const CRestaurantMenuItem& b) {
  // Each key decides only when the two sides differ, otherwise the next one is asked. That keeps
  // the order strict, as std::stable_sort requires.
  if (a.IsReady() != b.IsReady()) return a.IsReady();
  if ((a.bySoldToPlayers != 0) != (b.bySoldToPlayers != 0)) return a.bySoldToPlayers != 0;
  return a.wDish > b.wDish;
}

// The pointer aims into the vector, so it must not be kept past a change to that list. Null means
// the dish is not listed.
CRestaurantMenuDish* FirstOf(std::vector<CRestaurantMenuDish>& list, WORD dish) {
  const auto it = std::find_if(list.begin(), list.end(), [dish](const CRestaurantMenuDish& d) { return d.m_nId == dish; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Stamina equal to the cost is enough. An unknown chef or dish counts as unable.
bool CRestaurantMenuItem::ChefHasStamina() const {
  const CRestaurantEmployee* chef = GetChef();
  const CDish* dish = GetDish();
  return chef && dish && static_cast<int64_t>(chef->GetStamina()) >= dish->m_nCost;
}

// The fraction is cut off: 95 percent of a price of 50 is 47.5 and gives 47. An unknown dish costs
// 0.
int CRestaurantMenuItem::GetPrice() const {
  const CDish* dish = GetDish();
  if (!dish) return 0;
  // A file's price may be any int: the result is held to the int range.
  return static_cast<int>(std::clamp(static_cast<double>(wPricePercent) * dish->m_nPrice / 100, double{INT32_MIN},
                                     double{INT32_MAX}));
}

DWORD CRestaurantMenuItem::GetPriceColour() const { return g_XmlRestaurantMgr.GetFluctuationColor(wPricePercent); }

const CRestaurantEmployee* CRestaurantMenuItem::GetChef() const { return Shown().FindEmployee(dwChef); }

int CRestaurantMenuItem::GetChefBadge() const {
  const CRestaurantEmployee* chef = GetChef();
  return chef ? CRestaurantMgr::GetLevelTex(chef->GetTalent()) : 0;
}

const CDish* CRestaurantMenuItem::GetDish() const { return g_XmlRestaurantMgr.FindDish(wDish); }

std::string CRestaurantMenuItem::GetDishName() const {
  const CDish* dish = GetDish();
  return dish ? dish->m_strName : std::string();
}

// Asks GetRestaurant(true) and not the restaurant on show, unlike GetChef.
bool CRestaurantMenuItem::CanChefEat(DWORD employee) const {
  const CRestaurantEmployee* e = g_RestaurantMgr.GetRestaurant(true).FindEmployee(employee);
  const CDish* dish = GetDish();
  return e && dish && e->GetLevel() >= dish->m_nChefLevel;
}

// For single changes param3 is the dish; for MENU_LIST FileMenuItems reads it as the record
// length. The shown and the full menu hold separate copies of a dish, so a change has to be made
// in both or the next filtering would bring the old value back. m_MenuItems is replaced only by a
// whole list.
void CRestaurant::ParseMenuData(const SMsg& msg) {
  const WORD op = msg.head.param2, dish = msg.head.param3;
  switch (op) {
    case MENU_LIST:
      // BuildFullMenu reads m_MenuItems, so the items must be filed first, and message 115 goes
      // out once the full menu is ready. The shown menu stays empty until FilterMenuByType runs.
      ClearMenu();
      FileMenuItems(msg);
      RestaurantNotifyLater(1, 1, 129, 0);
      BuildFullMenu();
      RestaurantNotify(115, 0);
      return;
    case MENU_SET_COOK:
    case MENU_CHANGE_COOK: {
      const CRestaurantEmployee* chef = FindEmployee(static_cast<DWORD>(msg.head.recog));
      // An employee that is not found clears the chef for MENU_CHANGE_COOK, but leaves the dish as
      // it was for MENU_SET_COOK.
      if (chef || op == MENU_CHANGE_COOK) {
        for (auto* list : {&m_ShownMenu, &m_FullMenu}) {
          if (CRestaurantMenuDish* d = FirstOf(*list, dish)) SetChef(*d, chef);
        }
      }
      // MENU_SET_COOK ends here, without new flags or a window message.
      if (op == MENU_SET_COOK) return;
      UpdateMenuFlags();
      RestaurantNotify(115, op);
      return;
    }
    case MENU_CHANGE_PRICE:
    case MENU_REMOVE_COOK:
      for (auto* list : {&m_ShownMenu, &m_FullMenu}) {
        CRestaurantMenuDish* d = FirstOf(*list, dish);
        // The new percentage is the low 16 bits of recog. Writing it to the full menu makes it the
        // rate that RestoreShownRate goes back to.
        if (d && op == MENU_CHANGE_PRICE) d->wPricePercent = static_cast<WORD>(msg.head.recog);
        if (d && op == MENU_REMOVE_COOK) SetChef(*d, nullptr);
      }
      UpdateMenuFlags();
      if (op == MENU_REMOVE_COOK) RestaurantNotify(115, op);
      return;
    case MENU_CHANGE_COOK_FAIL: RestaurantNotify(115, op); return;
    case MENU_CHANGE_PRICE_FAIL:
      RestoreShownRate(dish);  // the kitchen showed the refused rate already
      RestaurantNotify(115, op);
      return;
    case MENU_SPECIAL_OK:
    case MENU_SPECIAL_FAIL: {
      if (op == MENU_SPECIAL_OK) {
        for (auto* list : {&m_ShownMenu, &m_FullMenu}) {
          // The answer carries no new value, so the flag is flipped; handling the same answer
          // twice would undo it.
          if (CRestaurantMenuDish* d = FirstOf(*list, dish)) d->bySpecial = !d->bySpecial;
        }
      }
      // The window reads a copy of the header whose first word says which
      // answer it is; the copy stays here until the next such answer.
      ByteWriter w(m_SpecialAnswer, sizeof m_SpecialAnswer);
      w.I32(op);
      w.U16(msg.head.type);
      w.U16(msg.head.param1);
      w.U16(msg.head.param2);
      w.U16(msg.head.param3);
      RestaurantNotify(116, reinterpret_cast<intptr_t>(m_SpecialAnswer));
      return;
    }
    case MENU_SELL_TO_PLAYER:
      for (auto* list : {&m_ShownMenu, &m_FullMenu}) {
        if (CRestaurantMenuDish* d = FirstOf(*list, dish)) d->bySoldToPlayers = !d->bySoldToPlayers;
      }
      return;
    default: return;
  }
}

// The record length comes from the message: shorter records are padded with zeros and longer ones
// lose their tail. A body of 40 bytes with length 16 gives two records, and the last 8 bytes are
// ignored.
void CRestaurant::FileMenuItems(const SMsg& msg) {
  std::map<WORD, CRestaurantMenuItem> filed;
  const int size = msg.head.param3;
  if (msg.nLength > MsgHeader::kSize && size > 0) {
    const WORD count = static_cast<WORD>((msg.nLength - MsgHeader::kSize) / size);
    ByteReader body = msg.Body();
    for (int i = 0; i < count; i++) {
      BYTE bytes[CRestaurantMenuItem::kSize] = {};
      const BYTE* at = body.Span(size);
      if (!at) break;
      memcpy(bytes, at, static_cast<size_t>(std::min(size, CRestaurantMenuItem::kSize)));
      ByteReader r(bytes, sizeof bytes);
      CRestaurantMenuItem item;
      item.wDish = r.U16();
      item.wPricePercent = r.U16();
      item.dwChef = r.U32();
      item.byLevel = r.U8();
      item.byOnShelf = r.U8();
      item.bySpecial = r.U8();
      item.bySoldToPlayers = r.U8();
      // emplace keeps the first record of a dish; later ones with the same id are dropped.
      filed.emplace(item.wDish, item);
    }
  }
  // Reached for an empty body or a length of 0 too, so such a message empties the item list.
  m_MenuItems.clear();
  for (const auto& [id, item] : filed) m_MenuItems.push_back(item);
  std::stable_sort(m_MenuItems.begin(), m_MenuItems.end(), MenuItemBefore);
}

// Works in two passes: the dishes the employees know go into m_DishMap, then the server's items
// are laid over them. Only dishes with an item enter m_FullMenu, in the order of m_MenuItems; the
// rest stay in the map alone.
void CRestaurant::BuildFullMenu() {
  m_DishMap.clear();
  for (const auto& [id, employee] : m_Employees) {
    for (WORD dish : employee.GetDishList()) {
      const CDish* known = g_XmlRestaurantMgr.FindDish(dish);
      if (known && !m_DishMap.count(dish)) m_DishMap.emplace(dish, MenuDishOf(*known));
    }
  }
  m_FullMenu.clear();
  for (const CRestaurantMenuItem& item : m_MenuItems) {
    auto found = m_DishMap.find(item.wDish);
    // No employee knows this dish. It is still listed if the dish table has it, with the default
    // chef fields; an id missing from that table is skipped.
    if (found == m_DishMap.end()) {
      const CDish* known = g_XmlRestaurantMgr.FindDish(item.wDish);
      if (!known) continue;
      CRestaurantMenuDish entry = MenuDishOf(*known);
      TakeItem(entry, item);
      m_DishMap.emplace(item.wDish, entry);
      m_FullMenu.push_back(entry);
      continue;
    }
    SetChef(found->second, FindEmployee(item.dwChef));
    TakeItem(found->second, item);
    m_FullMenu.push_back(found->second);
  }
}

// Leaves m_MenuItems and m_DishMap alone; FileMenuItems and BuildFullMenu replace those.
void CRestaurant::ClearMenu() {
  m_ShownMenu.clear();
  m_FullMenu.clear();
}

// Type 0 takes every dish. The result is a copy sorted by falling id, so later edits to it do not
// reach m_FullMenu.
void CRestaurant::FilterMenuByType(int type) {
  m_ShownMenu.clear();
  for (const CRestaurantMenuDish& d : m_FullMenu) {
    if (type == 0 || d.m_nType == type) m_ShownMenu.push_back(d);
  }
  std::stable_sort(m_ShownMenu.begin(), m_ShownMenu.end(),
                   [](const CRestaurantMenuDish& a, const CRestaurantMenuDish& b) { return a.m_nId > b.m_nId; });
  // Portions come before flags, because UpdateMenuFlags reads dwPortions and TakeItem left it at
  // 0.
  UpdateShownPortions();
  UpdateMenuFlags();
}

void CRestaurant::UpdatePortions(std::vector<CRestaurantMenuDish>& list) const {
  for (CRestaurantMenuDish& d : list) d.dwPortions = static_cast<DWORD>(CountDishPortions(static_cast<WORD>(d.m_nId)));
}

// Starts each state from 0, so flags from an earlier call do not linger, and several can be set
// together: no portions and no chef, for instance. Call it again after a change to chef, portions
// or stamina.
void CRestaurant::UpdateMenuFlags() {
  for (CRestaurantMenuDish& d : m_ShownMenu) {
    d.dwState = 0;
    if (d.dwPortions == 0 && !IsFreeDish(d.m_nId)) d.dwState |= CRestaurantMenuDish::STATE_NO_PORTIONS;
    if (!HasCookForDish(static_cast<WORD>(d.m_nId))) d.dwState |= CRestaurantMenuDish::STATE_NO_COOK;
    if (d.dwChef == 0) d.dwState |= CRestaurantMenuDish::STATE_NO_CHEF;
    // The tired flag needs a chef who is found, and stamina strictly below the cost: 10 against a
    // cost of 10 still passes.
    const CRestaurantEmployee* chef = FindEmployee(d.dwChef);
    if (chef && static_cast<int64_t>(chef->GetStamina()) < d.m_nCost) d.dwState |= CRestaurantMenuDish::STATE_TIRED;
  }
}

// Changes the shown copy alone. The full menu keeps the last confirmed rate, which is what lets
// RestoreShownRate undo this when the server refuses.
void CRestaurant::SetShownRate(WORD dish, WORD rate) {
  if (CRestaurantMenuDish* d = FirstOf(m_ShownMenu, dish)) d->wPricePercent = rate;
}

void CRestaurant::RestoreShownRate(WORD dish) {
  // A refusal without a known dish puts every shown rate back.
  const bool known = FirstOf(m_ShownMenu, dish) != nullptr;
  for (CRestaurantMenuDish& shown : m_ShownMenu) {
    if (known && shown.m_nId != dish) continue;
    // A shown dish that is missing from the full menu keeps its present rate.
    if (const CRestaurantMenuDish* full = FirstOf(m_FullMenu, static_cast<WORD>(shown.m_nId))) {
      shown.wPricePercent = full->wPricePercent;
    }
  }
}
