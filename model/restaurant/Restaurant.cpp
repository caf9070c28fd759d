/*
 * Keeps the state of one restaurant, filled from incoming messages and read back through counts,
 * lists and look-ups. The Parse methods split a message into property records, stock entries or
 * texts, store them, and announce changes with RestaurantNotify and RestaurantWndMsg. The
 * restaurant's own record stays a raw byte image whose values are read at fixed offsets. The goods
 * lists are built from the XML data by the first ParseRestaurantData after a Reset; stock messages
 * only update goods already listed, so that call has to come before them.
 */
#include "model/restaurant/Restaurant.h"

#include <algorithm>
#include <cstring>

#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"

namespace {

constexpr int kEmployeeIdBytes = 4;
// A u16 id and a u32 value, 2 + 4 bytes.
constexpr int kStockEntry = 6;

// The id alone decides which stock and goods list an entry belongs to; an id outside both ranges,
// such as 0 or 501, is ignored by the code that sorts entries.
bool IsMaterial(int id) { return id >= 101 && id <= 500; }
bool IsProduce(int id) { return id >= 1 && id <= 100; }
// Removals and updates on the produce side leave ids 1 and 100 alone.
bool IsChangeableProduce(int id) { return id >= 2 && id <= 99; }

// The property list after the header, split into records that point into the
// message.
std::vector<SPropRecord> BodyProps(const SMsg& msg) {
  std::vector<SPropRecord> props;
  if (msg.nLength > MsgHeader::kSize) {
    ReadPropList(msg.pPayload + MsgHeader::kSize, msg.nLength - MsgHeader::kSize, props);
  }
  return props;
}

// The result points into the vector, so it must not be used after an erase or push_back on the
// same stock. Null means the id is not held.
SRestaurantStock* FindStock(std::vector<SRestaurantStock>& stock, WORD id) {
  const auto it = std::find_if(stock.begin(), stock.end(), [id](const SRestaurantStock& s) { return s.wId == id; });
  return it == stock.end() ? nullptr : &*it;
}

CRestaurantGoodEntry* FindGood(std::vector<CRestaurantGoodEntry>& goods, WORD id) {
  const auto it =
      std::find_if(goods.begin(), goods.end(), [id](const CRestaurantGoodEntry& g) { return g.wGoodId == id; });
  return it == goods.end() ? nullptr : &*it;
}

void SetGoodCount(std::vector<CRestaurantGoodEntry>& goods, WORD id, DWORD count) {
  // An id that is not in the list is ignored: no goods entry is made for it.
  if (CRestaurantGoodEntry* good = FindGood(goods, id)) good->dwCount = count;
}

// The NUL-terminated texts of the body, each bounded by the message end (a
// last one without terminator runs to it).
std::vector<std::string> BodyTexts(const SMsg& msg) {
  std::vector<std::string> texts;
  const char* at = reinterpret_cast<const char*>(msg.pPayload) + MsgHeader::kSize;
  // The maximum covers a message shorter than its header: the end then equals the start and no
  // text is read.
  const char* end = reinterpret_cast<const char*>(msg.pPayload) + std::max(msg.nLength, int{MsgHeader::kSize});
  // Empty texts between two zeros are kept, so positions in the list stay true to the message:
  // "ab", zero, zero, "c" gives "ab", "" and "c".
  while (at < end) {
    const char* stop = std::find(at, end, '\0');
    texts.emplace_back(at, stop);
    at = stop + 1;
  }
  return texts;
}

// The list zeroed, then the entry's bytes over it, at most the list's.
void CopyPayOff(DWORD* list, int count, const SPropRecord& prop) {
  // Room for seven values, the longest list passed in; a longer list needs a larger buffer here
  // too.
  BYTE bytes[4 * 7] = {};
  // A short entry leaves zeros behind it: with 6 bytes the first value is whole, the second has
  // two bytes from the message, and the rest are 0.
  memcpy(bytes, prop.pData, static_cast<size_t>(std::min<int>(prop.wLength, 4 * count)));
  ByteReader r(bytes, 4 * count);
  for (int i = 0; i < count; i++) list[i] = r.U32();
}

template <class Pred>
void ListIds(const std::map<DWORD, CRestaurantEmployee>& employees, std::list<DWORD>& out, Pred pred) {
  out.clear();
  for (const auto& [id, e] : employees) {
    if (pred(e)) out.push_back(id);
  }
}

// Employee notifications go to every open window (code 3135).
constexpr UINT kEmployeeNotice = 3135;

}  // namespace

CRestaurant::CRestaurant() { Reset(); }

// Raising m_bFirstLoad belongs together with ClearStock: that empties the goods lists, and only
// the first-load branch of ParseRestaurantData fills them again.
void CRestaurant::Reset() {
  m_bLoaded = 0;
  m_bFirstLoad = 1;
  m_dwTick = 0;
  m_dwEmployeeValue = 0;
  memset(m_PayOff0, 0, sizeof m_PayOff0);
  memset(m_PayOff1, 0, sizeof m_PayOff1);
  memset(m_PayOff2, 0, sizeof m_PayOff2);
  ResetTables();
  ClearEmployees();
  memset(m_Record, 0, sizeof m_Record);
  ClearStock();
  m_Records.clear();
}

void CRestaurant::ClearStock() {
  m_MaterialStock.clear();
  m_MaterialStock.reserve(80);
  m_ProduceStock.clear();
  m_ProduceStock.reserve(32);
  m_MaterialGoods.clear();
  m_ProduceGoods.clear();
}

// Only materials take their price from the XML data; produce prices arrive with operation 3 of
// ParseGoodData. Goods whose id is in neither range are left out.
void CRestaurant::BuildGoodLists() {
  m_MaterialGoods.clear();
  m_ProduceGoods.clear();
  for (const auto& [id, good] : g_XmlRestaurantMgr.Goods()) {
    CRestaurantGoodEntry entry;
    entry.wGoodId = static_cast<WORD>(id);
    entry.wPicture = static_cast<WORD>(good.m_nTex);
    entry.strName = good.m_strName;
    entry.strTip = good.m_strTip;
    if (IsMaterial(id)) {
      entry.dwPrice = static_cast<DWORD>(good.m_nPrice);
      m_MaterialGoods.push_back(entry);
    } else if (IsProduce(id)) {
      m_ProduceGoods.push_back(entry);
    }
  }
}

void CRestaurant::ParseRestaurantData(const SMsg& msg) {
  if (m_bFirstLoad) {
    BuildGoodLists();
    m_bFirstLoad = 0;
  }
  // Counted before the entries are applied, so that the end of the method can tell whether the
  // number of chefs or waiters changed.
  const int chefs = CountChefs(), waiters = CountWaiters();
  for (const SPropRecord& prop : BodyProps(msg)) {
    if (prop.wType == 1) {
      // A record shorter than kRecordSize replaces only the front of the image and leaves the
      // older bytes after it; a longer one is cut.
      memcpy(m_Record, prop.pData, std::min<size_t>(prop.wLength, kRecordSize));
      m_bLoaded = 1;
      // The countdowns in the record are measured from this moment, so the tick must be renewed
      // with each new record.
      m_dwTick = GetTickCount();
      g_XmlRestaurantMgr.UpdateNpcTime();
    } else if (prop.wType == 2) {
      ParseEmployeeEntry(prop.pData, prop.wLength);
    } else if (prop.wType == 3 && prop.wLength > 0 && prop.pData[0] < kTables) {
      // The entry's first byte is the table's index, checked against kTables after the length test
      // has made sure that the byte exists.
      m_Tables[prop.pData[0]].ParseMsg(prop.pData, prop.wLength);
    }
  }
  // The data of another restaurant is stored just the same, but causes none of the notices below.
  if (!g_RestaurantMgr.IsCurRestaurant(this)) return;
  if (CountChefs() != chefs) RestaurantNotify(102, 0);
  if (CountWaiters() != waiters) RestaurantNotify(103, 0);
}

void CRestaurant::ParseEmployeeEntry(const BYTE* data, int length) {
  if (length < kEmployeeIdBytes) {
    LogDroppedFrame("restaurant: employee entry of %d bytes skipped", length);
    return;
  }
  const DWORD id = ImageDword(data, length, 0);
  // The id at the start of the entry is the map key, so a known employee is overwritten in place
  // and an unknown one is added. Bytes beyond kImageSize are ignored.
  m_Employees[id].SetData(data, std::min(length, CRestaurantEmployee::kImageSize));
}

// The operation in param2 decides what the entries mean: 0 replaces the stock, 1 removes the id in
// param3, 2 changes or adds single entries, 3 sets produce prices and 4 only shows an alert.
// Operations 0 to 2 also carry the coupons in recog.
void CRestaurant::ParseGoodData(const SMsg& msg) {
  const int op = msg.head.param2;
  const WORD id = msg.head.param3;
  if (op <= 2) SetCoupons(static_cast<DWORD>(msg.head.recog));
  std::vector<SRestaurantStock> entries;
  ByteReader body = msg.Body();
  // Stops at an incomplete entry: a body of 14 bytes gives two entries and the last 2 bytes are
  // ignored.
  while (body.Remaining() >= kStockEntry) {
    SRestaurantStock s;
    s.wId = body.U16();
    s.dwCount = body.U32();
    entries.push_back(s);
  }
  if (op == 0) {
    m_MaterialStock.clear();
    m_ProduceStock.clear();
    for (const SRestaurantStock& s : entries) {
      if (IsMaterial(s.wId)) {
        m_MaterialStock.push_back(s);
        SetGoodCount(m_MaterialGoods, s.wId, s.dwCount);
      } else if (IsProduce(s.wId)) {
        m_ProduceStock.push_back(s);
        SetGoodCount(m_ProduceGoods, s.wId, s.dwCount);
      }
    }
  } else if (op == 1) {
    const bool material = IsMaterial(id);
    if (material || IsChangeableProduce(id)) {
      std::vector<SRestaurantStock>& stock = material ? m_MaterialStock : m_ProduceStock;
      // The subtraction turns the pointer from FindStock into the index that erase needs.
      if (SRestaurantStock* s = FindStock(stock, id)) stock.erase(stock.begin() + (s - stock.data()));
      // The goods entry itself stays in the list, now with a count of 0.
      SetGoodCount(material ? m_MaterialGoods : m_ProduceGoods, id, 0);
    }
  } else if (op == 2) {
    for (const SRestaurantStock& s : entries) {
      const bool material = IsMaterial(s.wId);
      if (!material && !IsChangeableProduce(s.wId)) continue;
      std::vector<SRestaurantStock>& stock = material ? m_MaterialStock : m_ProduceStock;
      if (SRestaurantStock* kept = FindStock(stock, s.wId)) {
        kept->dwCount = s.dwCount;
      } else {
        stock.push_back(s);
      }
      SetGoodCount(material ? m_MaterialGoods : m_ProduceGoods, s.wId, s.dwCount);
    }
  } else if (op == 3) {
    // Cleared first, so produce that the message does not mention ends with price 0 instead of its
    // old one.
    for (CRestaurantGoodEntry& good : m_ProduceGoods) good.dwPrice = 0;
    for (const SRestaurantStock& s : entries) {
      // For this operation the entry's dwCount field carries a price.
      if (CRestaurantGoodEntry* good = FindGood(m_ProduceGoods, s.wId)) good->dwPrice = s.dwCount;
    }
  } else if (op == 4) {
    CMsgBoxMgr::PopSimpleAlert("导入成功!", 0, 0, 0, 0);
  }
  UpdateShownPortions();
  UpdateMenuFlags();
}

void CRestaurant::SetCoupons(DWORD coupons) {
  // The coupons live inside the record image at offset 46, so a later full record from
  // ParseRestaurantData overwrites the value set here.
  ByteWriter w(m_Record, kRecordSize);
  w.Seek(46);
  w.U32(coupons);
}

// The scarcest material sets the result: with 7 of one that needs 2 and 6 of another that needs 3,
// the portions are 3 and 2, so 2 can be made. An unknown dish or one without materials gives 0.
int CRestaurant::CountDishPortions(WORD dish) const {
  const CDish* found = g_XmlRestaurantMgr.FindDish(dish);
  if (!found || found->m_Materials.empty()) return 0;
  int fewest = 0;
  bool first = true;
  for (const CMaterial& m : found->m_Materials) {
    // Materials and produce are added up because a dish may use ids from either stock.
    DWORD have = 0;
    for (const auto* stock : {&m_MaterialStock, &m_ProduceStock}) {
      for (const SRestaurantStock& s : *stock) {
        if (s.wId == m.m_nId) have += s.dwCount;
      }
    }
    // A listed amount of 0 or less counts as 1, which also keeps the division below from dividing
    // by zero.
    const DWORD need = m.m_nNum > 0 ? static_cast<DWORD>(m.m_nNum) : 1;
    const int portions = static_cast<int>(have / need);
    if (portions == 0) return 0;
    fewest = first ? portions : std::min(fewest, portions);
    first = false;
  }
  return fewest;
}

// The new texts replace the old ones even when there are none. Notice 12 is sent in both cases,
// notice 35 only when there is something to show.
void CRestaurant::ParseRecordData(const SMsg& msg) {
  m_Records = BodyTexts(msg);
  if (!m_Records.empty()) RestaurantNotify(126, 35);
  RestaurantNotify(126, 12);
}

void CRestaurant::ParseEventData(const SMsg& msg) {
  m_Events = BodyTexts(msg);
  if (!m_Events.empty()) RestaurantNotify(126, 18);
}

void CRestaurant::ParsePayOffData(const SMsg& msg) {
  // The record's type picks the list; a list whose type is absent from the message keeps its
  // values.
  for (const SPropRecord& prop : BodyProps(msg)) {
    if (prop.wType == 0) CopyPayOff(m_PayOff0, 7, prop);
    if (prop.wType == 1) CopyPayOff(m_PayOff1, 7, prop);
    if (prop.wType == 2) CopyPayOff(m_PayOff2, 4, prop);
  }
}

void CRestaurant::GetPayOffList0(std::list<DWORD>& out) const { out.assign(std::begin(m_PayOff0), std::end(m_PayOff0)); }
void CRestaurant::GetPayOffList1Reversed(std::list<DWORD>& out) const {
  // The last stored value comes first in the result, and whatever the caller's list held is
  // replaced.
  out.assign(std::rbegin(m_PayOff1), std::rend(m_PayOff1));
}
void CRestaurant::GetPayOffList2Reversed(std::list<DWORD>& out) const {
  out.assign(std::rbegin(m_PayOff2), std::rend(m_PayOff2));
}

WORD CRestaurant::GetNpcTimeCount(BYTE kind) const {
  // The four words follow each other from offset 237, so kind 3 is read at 237 + 2 * 2 = 241. Any
  // kind outside 1 to 4 gives 0.
  return kind >= 1 && kind <= 4 ? ImageWord(m_Record, kRecordSize, 237 + 2 * (kind - 1)) : 0;
}

// Works from the value stored in the record and the tick of its arrival, so nothing has to count
// it down in between.
DWORD CRestaurant::GetUpgradeSecondsLeft() const { return CountdownLeft(Dword(38), m_dwTick); }
DWORD CRestaurant::GetNextGuestSecondsLeft() const { return CountdownLeft(Dword(229), m_dwTick); }

// ---- tables

CRestaurantTable* CRestaurant::GetTable(int index) {
  // The cast makes the index unsigned, so a negative one cannot get below the array: -1 becomes
  // 255 and is then checked against kTables.
  const BYTE i = static_cast<BYTE>(index);
  return i < kTables ? &m_Tables[i] : nullptr;
}

int CRestaurant::GetOpenTableCount() const {
  return static_cast<int>(std::count_if(std::begin(m_Tables), std::end(m_Tables),
                                        [](const CRestaurantTable& t) { return t.IsOpen(); }));
}

void CRestaurant::ResetTables() {
  for (int i = 0; i < kTables; i++) {
    m_Tables[i].Reset();
    // Set after Reset, so the table ends with its own position whatever Reset leaves there.
    m_Tables[i].SetIndex(static_cast<BYTE>(i));
  }
}

// ---- employees

const CRestaurantEmployee* CRestaurant::FindEmployee(DWORD id) const {
  // The pointer stays valid while other employees come and go, but not once this one is dismissed
  // or the map is cleared.
  const auto found = m_Employees.find(id);
  return found == m_Employees.end() ? nullptr : &found->second;
}

int CRestaurant::CountChefs() const {
  return static_cast<int>(std::count_if(m_Employees.begin(), m_Employees.end(),
                                        [](const auto& e) { return e.second.IsChef(); }));
}

int CRestaurant::CountWaiters() const {
  return static_cast<int>(std::count_if(m_Employees.begin(), m_Employees.end(),
                                        [](const auto& e) { return e.second.IsWaiter(); }));
}

bool CRestaurant::HasCookForDish(WORD dish) const {
  // One chef who knows the dish is enough; waiters are not asked, and without employees the answer
  // is false.
  return std::any_of(m_Employees.begin(), m_Employees.end(),
                     [dish](const auto& e) { return e.second.IsChef() && e.second.CanCookDish(dish); });
}

void CRestaurant::ListEmployeeIds(std::list<DWORD>& out) const {
  ListIds(m_Employees, out, [](const CRestaurantEmployee&) { return true; });
}
void CRestaurant::ListChefIds(std::list<DWORD>& out) const {
  ListIds(m_Employees, out, [](const CRestaurantEmployee& e) { return e.IsChef(); });
}
void CRestaurant::ListWaiterIds(std::list<DWORD>& out) const {
  ListIds(m_Employees, out, [](const CRestaurantEmployee& e) { return e.IsWaiter(); });
}

void CRestaurant::ListChefs(std::list<CRestaurantEmployee>& out) const {
  out.clear();
  // The employees are copied, so the caller's list stays usable after m_Employees changes.
  for (const auto& [id, e] : m_Employees) {
    if (e.IsChef()) out.push_back(e);
  }
}

DWORD CRestaurant::GetCandidateState(DWORD id) const {
  // Uses find so that asking about an unknown id returns 0 without adding an entry to the map.
  const auto found = m_CandidateStates.find(id);
  return found == m_CandidateStates.end() ? 0 : found->second;
}

void CRestaurant::ParseEmployData(const SMsg& msg) {
  // Recog is an employee's id for cases 1 and 3 only; case 5 stores it as a plain value.
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  switch (msg.head.param2) {
    case 0: OnEmployeeData(msg); break;
    case 1:
      // The state is stored before the notice goes out, so a window that reads GetCandidateState
      // in response sees the new value.
      m_CandidateStates[id] = 1;
      RestaurantWndMsg(kEmployeeNotice, 3, id);
      break;
    case 3: OnDismissSuccess(id); break;
    case 4: RestaurantWndMsg(kEmployeeNotice, 6, msg.head.param3); break;
    case 5:
      m_dwEmployeeValue = id;
      RestaurantWndMsg(kEmployeeNotice, 8, 0);
      break;
    default: break;
  }
}

void CRestaurant::OnEmployeeData(const SMsg& msg) {
  ByteReader body = msg.Body();
  const int32_t next = body.I32();  // seconds until the next free list
  RestaurantWndMsg(kEmployeeNotice, 4, next);
  // With no wait left, a new list is requested at once; the candidates in this message are still
  // taken in below.
  if (next < 1) SendRestaurantRequest(10, 0, 0, 0, nullptr, 0);
  m_Candidates.clear();
  m_CandidateStates.clear();
  std::vector<SPropRecord> props;
  // The 4 bytes of the wait have already been read, so they are taken off the length of the
  // property list.
  if (body.Remaining() > 0) ReadPropList(body.Span(body.Remaining()), msg.BodyLength() - 4, props);
  for (const SPropRecord& prop : props) {
    // An entry needs its state byte and a full id, 5 bytes at least; shorter ones and other types
    // are skipped.
    if (prop.wType != 2 || prop.wLength < 1 + kEmployeeIdBytes) continue;
    CRestaurantEmployee candidate;
    // The employee's image starts after the state byte, hence the offset and the length less 1.
    candidate.SetData(prop.pData + 1, std::min(prop.wLength - 1, CRestaurantEmployee::kImageSize));
    m_CandidateStates[candidate.GetId()] = prop.pData[0];
    m_Candidates.push_back(candidate);
  }
  RestaurantNotify(130, 0);
}

void CRestaurant::OnDismissSuccess(DWORD id) {
  // An id that is not employed ends here, so a repeated message neither touches the equipment data
  // nor sends notices again.
  if (!m_Employees.erase(id)) return;
  g_RestaurantEquipMgr.DeleteEmpDismissed(id);
  RestaurantNotify(102, 0);
  RestaurantWndMsg(kEmployeeNotice, 2, id);
}
