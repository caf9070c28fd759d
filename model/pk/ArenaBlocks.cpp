/*
 * Turns streams of tagged elements into lists of records, then sorts them and hands them out by
 * index. A block's ParseData gets one element at a time; where a block holds several lists,
 * m_nSelector picks the one to fill, so it must be set before the elements arrive. In a list, a
 * start tag opens a record and AssignData of the last record stores the elements that follow. The
 * result of ParseData tells whether the element was accepted or skipped (true) or ends the list
 * (false). Derived blocks handle their own selectors and pass the rest to their base.
 */
#include "model/pk/ArenaBlocks.h"

#include <algorithm>
#include <cstring>

namespace {

using stream_field::Integer;
using stream_field::Text;

// A lenient list: the start tag appends a record, the last record takes the
// element when it can, and an element nobody takes is skipped (tag 0 ends).
template <class T>
bool ParseLenient(std::vector<T>& list, BYTE start, BYTE tag, int length, const BYTE* payload) {
  // The start tag is itself a field, so after opening the record it goes on to AssignData below.
  // Elements ahead of the first start tag find an empty list and are skipped.
  if (tag == start) list.emplace_back();
  if (!list.empty() && list.back().AssignData(tag, length, payload)) return true;
  return tag != ARENA_TAG_END;
}

// A strict list: an element the last record does not take ends the list.
template <class T>
bool ParseStrict(std::vector<T>& list, BYTE start, BYTE tag, int length, const BYTE* payload) {
  if (tag == start) list.emplace_back();
  // An element ahead of the first start tag also gives false, as there is no record to take it.
  return !list.empty() && list.back().AssignData(tag, length, payload);
}

// Sorts by one column: descending when the first record's value is below the
// last's, else ascending, so that sorting twice turns the order round.
// Values compare unsigned; the sort is not stable.
template <class T, class Key>
void SortColumn(std::vector<T>& list, Key key) {
  // Decided before sorting, because the sort moves the first and last records. Levels 10, 30, 20
  // have 10 < 20 and become 30, 20, 10; the next call finds 30 above 10 and sorts upwards. Equal
  // ends sort upwards as well.
  const bool descending = list.size() >= 2 && key(list.front()) < key(list.back());
  std::sort(list.begin(), list.end(),
            [&](const T& a, const T& b) { return descending ? key(b) < key(a) : key(a) < key(b); });
}

// The player columns one may sort by: level, profession, difficulty, money.
template <class T>
void SortPlayers(std::vector<T>& list, BYTE tag) {
  switch (tag) {
    case ARENA_TAG_LEVEL:
    case ARENA_TAG_JOB:
    case ARENA_TAG_DIFFICULTY:
      // Difficulty is compared by its raw value here, whereas operator< of the records goes
      // through DifficultySortKey.
      SortColumn(list, [tag](const T& r) { return static_cast<DWORD>(r.GetByteVal(tag)); });
      break;
    case ARENA_TAG_MONEY:
      SortColumn(list, [](const T& r) { return r.m_dwMoney; });
      break;
    default:
      break;
  }
}

template <class T>
const T* At(const std::vector<T>& list, unsigned index) {
  // The pointer leads into the vector, so it must not be kept across parsing, sorting or clearing.
  // A negative index turns into a huge unsigned one and gives null.
  return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

// ---- records ----------------------------------------------------------

bool CArenaBlock::CSingleData::AssignData(BYTE tag, int length, const BYTE* payload) {
  switch (tag) {
    // Each case names the width its field expects in bytes and narrows the result to the field's
    // type. A repeated tag overwrites the earlier value.
    case ARENA_TAG_LEVEL: m_byLevel = static_cast<BYTE>(Integer(payload, length, 1)); return true;
    case ARENA_TAG_NAME: Text(m_szName, sizeof m_szName, payload, length); return true;
    case ARENA_TAG_SUBTITLE: Text(m_szSubTitle, sizeof m_szSubTitle, payload, length); return true;
    case ARENA_TAG_LOOK: m_wLook = static_cast<WORD>(Integer(payload, length, 2)); return true;
    case ARENA_TAG_LOOK_KIND: m_wLookKind = static_cast<WORD>(Integer(payload, length, 2)); return true;
    case ARENA_TAG_LOOK_VARIANT: m_byLookVariant = static_cast<BYTE>(Integer(payload, length, 1)); return true;
    case ARENA_TAG_JOB: m_byJob = static_cast<BYTE>(Integer(payload, length, 1)); return true;
    case ARENA_TAG_DIFFICULTY: m_byDifficulty = static_cast<BYTE>(Integer(payload, length, 1)); return true;
    case ARENA_TAG_DEFEATED: m_nDefeated = static_cast<int>(Integer(payload, length, 4)); return true;
    case ARENA_TAG_FLAGS: m_nFlags = static_cast<int>(Integer(payload, length, 4)); return true;
    case ARENA_TAG_MONEY: m_dwMoney = Integer(payload, length, 4); return true;
    // False means that this record has no such field; a lenient list then skips the element, a
    // strict one ends.
    default: return false;
  }
}

int CArenaBlock::CSingleData::GetByteVal(BYTE tag) const {
  switch (tag) {
    case ARENA_TAG_LEVEL: return m_byLevel;
    case ARENA_TAG_JOB: return m_byJob;
    case ARENA_TAG_DIFFICULTY: return m_byDifficulty;
    // Tags without a number here read as 0, so sorting by one of them would find all records
    // equal.
    default: return 0;
  }
}

void CArenaBlock::CSingleData::Clear() { *this = CSingleData(); }

// Compares difficulty alone. Records of the same difficulty count as equal, and std::sort may
// leave them in any order.
bool CArenaBlock::CSingleData::operator<(const CSingleData& other) const {
  return DifficultySortKey(m_byDifficulty) < DifficultySortKey(other.m_byDifficulty);
}

bool CGroupArena::CGroupData::AssignData(BYTE tag, int length, const BYTE* payload) {
  switch (tag) {
    case ARENA_TAG_TEAM_SIZE: m_byTeamSize = static_cast<BYTE>(Integer(payload, length, 1)); return true;
    case ARENA_TAG_AVERAGE_LEVEL: m_byAverageLevel = static_cast<BYTE>(Integer(payload, length, 1)); return true;
    case ARENA_TAG_RESULT: m_byResult = static_cast<BYTE>(Integer(payload, length, 1)); return true;
    // Fields shared with the single record are stored by the base, so a tag handled above would
    // hide the same tag there.
    default: return CSingleData::AssignData(tag, length, payload);
  }
}

int CGroupArena::CGroupData::GetByteVal(BYTE tag) const {
  switch (tag) {
    case ARENA_TAG_TEAM_SIZE: return m_byTeamSize;
    case ARENA_TAG_AVERAGE_LEVEL: return m_byAverageLevel;
    default: return CSingleData::GetByteVal(tag);
  }
}

// Assigns a whole new object of this type. The base's Clear would reset only the base's part and
// leave team size, average level and result standing.
void CGroupArena::CGroupData::Clear() { *this = CGroupData(); }

bool CPkScore::CMemberScore::AssignData(BYTE tag, int length, const BYTE* payload) {
  switch (tag) {
    case ARENA_TAG_SCORE_LEVEL: m_byScoreLevel = static_cast<BYTE>(Integer(payload, length, 1)); return true;
    case ARENA_TAG_LEVEL_FLOOR: m_nLevelFloor = static_cast<int>(Integer(payload, length, 4)); return true;
    case ARENA_TAG_LEVEL_SCORE: m_nLevelScore = static_cast<int>(Integer(payload, length, 4)); return true;
    case ARENA_TAG_NEXT_LEVEL_SCORE: m_nNextLevelScore = static_cast<int>(Integer(payload, length, 4)); return true;
    case ARENA_TAG_SCORE: m_nScore = static_cast<int>(Integer(payload, length, 4)); return true;
    // The cast keeps the bit pattern, so a sent 0xFFFFFFFB becomes -5.
    case ARENA_TAG_SCORE_CHANGE: m_nScoreChange = static_cast<int>(Integer(payload, length, 4)); return true;
    default: return CSingleData::AssignData(tag, length, payload);
  }
}

void CPkScore::CMemberScore::Clear() { *this = CMemberScore(); }

bool CMapBlock::CMapData::AssignData(BYTE tag, int length, const BYTE* payload) {
  switch (tag) {
    // The key does not open a record, the name does. A key sent ahead of its map's name would
    // therefore go to the map before it.
    case ARENA_TAG_MAP_KEY: Text(m_szKey, sizeof m_szKey, payload, length); return true;
    case ARENA_TAG_MAP_NAME: Text(m_szName, sizeof m_szName, payload, length); return true;
    case ARENA_TAG_MAP_COUNT: m_wCount = static_cast<WORD>(Integer(payload, length, 2)); return true;
    case ARENA_TAG_MAP_STATE: m_byState = static_cast<BYTE>(Integer(payload, length, 1)); return true;
    default: return false;
  }
}

int CMapBlock::CMapData::GetByteVal(BYTE tag) const {
  switch (tag) {
    case ARENA_TAG_MAP_COUNT: return m_wCount;
    case ARENA_TAG_MAP_STATE: return m_byState;
    default: return 0;
  }
}

// ---- CArenaBlock ----------------------------------------------------------

bool CArenaBlock::ParseData(BYTE tag, int length, const BYTE* payload, BYTE) {
  // The name opens a record, so the other fields of a player must come after it.
  return ParseLenient(m_SingleList, ARENA_TAG_NAME, tag, length, payload);
}

void CArenaBlock::SortByElem(BYTE tag) { SortPlayers(m_SingleList, tag); }

void CArenaBlock::Clear() {
  CStreamBlockBase::Clear();
  m_SingleList.clear();
  // Back to the first list; ParseData reads the selector but never changes it.
  m_nSelector = 0;
}

void CArenaBlock::SortData() { std::sort(m_SingleList.begin(), m_SingleList.end()); }

const CArenaBlock::CSingleData* CArenaBlock::GetData(unsigned index) const { return At(m_SingleList, index); }

int CArenaBlock::GetAverageLevel() const {
  if (m_SingleList.empty()) return 0;
  WORD sum = 0;
  // The 16-bit sum holds up to 257 records even at level 255 (257 * 255 = 65535). The division
  // below rounds down: 10, 11 and 11 give 32 / 3 = 10.
  for (const CSingleData& r : m_SingleList) sum = static_cast<WORD>(sum + r.m_byLevel);
  return sum / static_cast<int>(m_SingleList.size());
}

// ---- CGroupArena ----------------------------------------------------------

bool CGroupArena::ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) {
  // Groups are read strictly and single players leniently. With another selector each element is
  // refused.
  switch (m_nSelector) {
    case 0: return ParseStrict(m_GroupList, ARENA_TAG_NAME, tag, length, payload);
    case 1: return CArenaBlock::ParseData(tag, length, payload, extra);
    default: return false;
  }
}

void CGroupArena::SortByElem(BYTE tag) {
  // Sorts the groups alone and ignores the money column; the single list keeps its order.
  if (tag != ARENA_TAG_MONEY) SortPlayers(m_GroupList, tag);
}

void CGroupArena::Clear() {
  CArenaBlock::Clear();
  m_GroupList.clear();
}

void CGroupArena::SortData() { std::sort(m_GroupList.begin(), m_GroupList.end()); }

void CGroupArena::ClearSpecData(int selector) {
  // Empties one list so that it can be filled anew while the others stay. The numbers are those
  // ParseData uses, and the selector itself is not touched.
  if (selector == 0) m_GroupList.clear();
  else if (selector == 1) m_SingleList.clear();
}

const CGroupArena::CGroupData* CGroupArena::GetGroupData(unsigned index) const { return At(m_GroupList, index); }

// ---- CMatchArena ----------------------------------------------------------

bool CMatchArena::ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) {
  // Selector 2 is added to the base's 0 and 1, so anything from 3 up ends in the base's refusal.
  if (m_nSelector == 2) return ParseStrict(m_MatchList, ARENA_TAG_NAME, tag, length, payload);
  return CGroupArena::ParseData(tag, length, payload, extra);
}

void CMatchArena::SortMatchByElem(BYTE tag) {
  if (tag != ARENA_TAG_MONEY) SortPlayers(m_MatchList, tag);
}

void CMatchArena::Clear() {
  CGroupArena::Clear();
  m_MatchList.clear();
  // Clearing also resets the tick, which ClearSpecData leaves alone.
  m_dwTick = 0;
}

void CMatchArena::ClearSpecData(int selector) {
  if (selector == 2) m_MatchList.clear();
  else CGroupArena::ClearSpecData(selector);
}

const CMatchArena::CMatchData* CMatchArena::GetMatchData(unsigned index) const { return At(m_MatchList, index); }

// ---- CPromptMsg ----------------------------------------------------------

void CPromptMsg::Clear() {
  m_strComment.clear();
  m_byStatus = 7;
}

void CPromptMsg::SetCommString(const char* text, int n) {
  // Cleared first, so a null text or a negative n leaves the comment empty. For the same reason
  // text must not point into m_strComment itself.
  m_strComment.clear();
  if (!text) return;
  // A positive n copies exactly that many bytes, so the text needs no terminator but must be that
  // long; 0 copies up to the terminator.
  if (n > 0) m_strComment.assign(text, n);
  else if (n == 0) m_strComment = text;
}

// ---- CMapBlock ----------------------------------------------------------

bool CMapBlock::ParseData(BYTE tag, int length, const BYTE* payload, BYTE) {
  return ParseLenient(m_MapList, ARENA_TAG_MAP_NAME, tag, length, payload);
}

void CMapBlock::SortByElem(BYTE tag) {
  // Other tags leave the order as it is.
  if (tag == ARENA_TAG_MAP_COUNT || tag == ARENA_TAG_MAP_STATE)
    SortColumn(m_MapList, [tag](const CMapData& r) { return static_cast<DWORD>(r.GetByteVal(tag)); });
}

void CMapBlock::Clear() {
  CStreamBlockBase::Clear();
  m_MapList.clear();
}

const CMapBlock::CMapData* CMapBlock::GetData(unsigned index) const { return At(m_MapList, index); }

// ---- CPkScore ----------------------------------------------------------

bool CPkScore::ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) {
  // Set before the element is looked at, so even a refused one marks the block as having data.
  m_bHasData = 1;
  // Keeps the index within the two teams whatever was stored: 2 becomes 0 and 3 becomes 1.
  const int team = m_nTeam & 1;
  switch (m_nSelector) {
    // The team's own record is a single object, not a list: no start tag is needed, and a second
    // set of values overwrites the first.
    case 0: return m_Teams[team].AssignData(tag, length, payload);
    case 1: return ParseStrict(m_Members[team], ARENA_TAG_NAME, tag, length, payload);
    default: return CArenaBlock::ParseData(tag, length, payload, extra);
  }
}

void CPkScore::Clear() {
  CArenaBlock::Clear();
  // Both teams are emptied, not just the one m_nTeam points to.
  for (int team = 0; team < 2; team++) {
    m_Teams[team].Clear();
    m_Members[team].clear();
  }
  m_nTeam = 0;
  m_bHasData = 0;
  m_bNoticeShown = 0;
}

unsigned CPkScore::GetMemberCount(unsigned team) const {
  return team < 2 ? static_cast<unsigned>(m_Members[team].size()) : 0;
}

const CPkScore::CMemberScore* CPkScore::GetMember(unsigned team, unsigned index) const {
  // Unlike ParseData, which folds the team number into 0 or 1, the readers treat 2 and above as
  // having no members.
  return team < 2 ? At(m_Members[team], index) : nullptr;
}

// ---- CScoreRank ----------------------------------------------------------

bool CScoreRank::ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) {
  // Other selectors, including the 0 that Clear sets, fill the inherited single list leniently.
  if (m_nSelector == 1) return ParseStrict(m_RankList, ARENA_TAG_NAME, tag, length, payload);
  return CArenaBlock::ParseData(tag, length, payload, extra);
}

void CScoreRank::Clear() {
  CArenaBlock::Clear();
  m_RankList.clear();
}

const CPkScore::CMemberScore* CScoreRank::GetRecord(unsigned index) const { return At(m_RankList, index); }
