/*
 * Turns the server's board messages into groups, contest levels, commentary and the watched pair.
 * ParseData chooses the decoder; ParseGroups and ParseBoard split a body into typed records and
 * apply them in turn, so the order of records matters: a name picks the group that the following
 * records fill. Levels must arrive before the groups that are filed under them, since filing only
 * adds to levels already present. The groups are stored by value in a vector, so the watched pair
 * is held as ids and names and looked up again when needed.
 */
#include "pk/PkBoardMgr.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"

namespace {

// Group record types.
enum { REC_NAME = 0, REC_ID = 1, REC_LEVEL = 2, REC_MEMBER = 3, REC_OPPONENT = 6, REC_COUNTDOWN = 7 };
// Board record types.
enum { REC_SUB_TITLE = 0, REC_BOARD_TITLE = 1, REC_LEVELS = 2, REC_FLAG = 3 };

const char kAllLevelsName[] = "全部";
const char kBoardTitle[] = "竞技看板";
constexpr DWORD kLiveColour = 255;

// Takes exactly wLength bytes, as the record's text needs no terminator.
std::string Text(const SPropRecord& r) { return std::string(reinterpret_cast<const char*>(r.pData), r.wLength); }

int32_t Int32(const SPropRecord& r) {
  // A shorter record gives the bytes present and zero above them.
  uint32_t value = 0;
  // Lowest byte first: the two bytes 44, 1 give 44 + 256 = 300, and four bytes of 255 give -1.
  for (int i = 0; i < 4 && i < r.wLength; i++) value |= static_cast<uint32_t>(r.pData[i]) << (8 * i);
  return static_cast<int32_t>(value);
}

}  // namespace

void CPkBoardMgr::CPkPlayer::Assign(const BYTE* data, int length) {
  // Starts from the present values and lays the new bytes over them, which is how a short update
  // keeps the rest. Two bytes change only flags and health; six reach just the low byte of nLooks
  // and leave its high byte.
  BYTE bytes[kPlayerBytes] = {byFlags, byHealth, byJob, byUnused, byRank,
                              static_cast<BYTE>(nLooks & 0xFF), static_cast<BYTE>((nLooks >> 8) & 0xFF), byWins,
                              byLosses};
  // The clamp ignores bytes past the ninth and makes a negative length copy nothing.
  std::memcpy(bytes, data, static_cast<size_t>(std::clamp(length, 0, kPlayerBytes)));
  byFlags = bytes[0];
  byHealth = bytes[1];
  byJob = bytes[2];
  byUnused = bytes[3];
  byRank = bytes[4];
  nLooks = static_cast<int16_t>(bytes[5] | bytes[6] << 8);
  byWins = bytes[7];
  byLosses = bytes[8];
}

const char* CPkBoardMgr::CPkPlayerGroup::GetPlayerName(int index) const {
  return index >= 0 && index < GetPlayerCount() ? m_MemberNames[static_cast<size_t>(index)].c_str() : nullptr;
}

const CPkBoardMgr::CPkPlayer* CPkBoardMgr::CPkPlayerGroup::FindPlayer(const std::string& name) const {
  const auto it = m_Players.find(name);
  return it == m_Players.end() ? nullptr : &it->second;
}

// The elapsed whole seconds are kept in 16 bits.
int16_t CPkBoardMgr::CPkPlayerGroup::GetLeftSeconds(DWORD now) const {
  // A stamp of 0 means that no countdown has been received.
  if (!m_dwCountdownStamp || now <= m_dwCountdownStamp) return 0;
  const int16_t elapsed = static_cast<int16_t>((now - m_dwCountdownStamp) / 1000);
  // A countdown of 60 read 12,500 ms after its stamp has 12 whole seconds gone and gives 48; once
  // it has run out the result stays 0.
  return elapsed < m_nCountdown ? static_cast<int16_t>(m_nCountdown - elapsed) : 0;
}

CPkBoardMgr::CPkBoardMgr() : m_strTitle(kBoardTitle) { m_LiveMsgs.m_nParagraphLimit = kLiveLines; }

CPkBoardMgr& CPkBoardMgr::Get() {
  static CPkBoardMgr board;
  return board;
}

// The window title, the board title and the board flag are not reset here and outlast an OP_RESET.
void CPkBoardMgr::Clear() {
  m_strSubTitle.clear();
  m_Groups.clear();
  m_LiveMsgs.Clear();
  m_Levels.clear();
  m_Watching.Clear();
}

void CPkBoardMgr::SetSubTitle(const char* text, int length) {
  m_strSubTitle.clear();
  // A negative length means that the text ends at its 0; a null text just leaves the title empty.
  if (text) m_strSubTitle.append(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
}

void CPkBoardMgr::SetBoardTitle(const char* text, int length) {
  m_strBoardTitle.clear();
  if (text) m_strBoardTitle.append(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
}

void CPkBoardMgr::PushLivingMsg(const char* text) {
  if (!text) return;
  m_LiveMsgs.PushMsg(12, text, kLiveColour, 0, nullptr, -1, 1, 0);
}

const CPkBoardMgr::CMatchLevel* CPkBoardMgr::GetMatchLevel(int index) const {
  return index >= 0 && index < static_cast<int>(m_Levels.size()) ? &m_Levels[static_cast<size_t>(index)] : nullptr;
}

const CPkBoardMgr::CMatchLevel* CPkBoardMgr::FindLevel(int32_t id) const {
  for (const CMatchLevel& level : m_Levels) {
    if (level.nId == id) return &level;
  }
  return nullptr;
}

CPkBoardMgr::CPkPlayerGroup* CPkBoardMgr::FindGroup(int32_t id) {
  // 0 stands for no group. Without this test an empty side of the watched pair, whose id is 0,
  // would match the first group that has not yet received its id.
  if (id == 0) return nullptr;
  for (CPkPlayerGroup& group : m_Groups) {
    if (group.m_nId == id) return &group;
  }
  return nullptr;
}

// The pointer holds only until m_Groups grows or is cleared, so callers should not keep it across
// messages.
CPkBoardMgr::CPkPlayerGroup* CPkBoardMgr::FindGroupByName(const std::string& name) {
  for (CPkPlayerGroup& group : m_Groups) {
    if (group.m_strName == name) return &group;
  }
  return nullptr;
}

// An unknown name leaves the pair as it was. If only the opponent is missing, side 0 is set and
// side 1 and the flag are left alone; ParseGroups calls this again when the watched group's
// opponent record comes in.
void CPkBoardMgr::UpdateCurWatching(const std::string& name) {
  const CPkPlayerGroup* group = FindGroupByName(name);
  if (!group) return;
  m_Watching.nIds[0] = group->m_nId;
  m_Watching.strNames[0] = group->m_strName;
  const std::string opponentName = group->m_strOpponent;
  if (const CPkPlayerGroup* opponent = FindGroupByName(opponentName)) {
    m_Watching.nIds[1] = opponent->m_nId;
    m_Watching.strNames[1] = opponentName;
    m_Watching.nFlags |= 1;
  }
}

void CPkBoardMgr::ParseData(int operation, const BYTE* body, int length) {
  GUARD("CPkBoardMgr::ParseData");
  // Keeps a negative length from turning into a huge size_t in the strings built below.
  if (length < 0) length = 0;
  switch (operation) {
    case OP_GROUPS:
    case OP_GROUP_UPDATES:
      ParseGroups(body, length, operation == OP_GROUPS);
      break;
    case OP_BOARD:
      ParseBoard(body, length);
      break;
    case OP_LIVE:
      PushLivingMsg(std::string(reinterpret_cast<const char*>(body), static_cast<size_t>(length)).c_str());
      break;
    case OP_WATCH:
      m_Watching.Clear();
      // The copy supplies the terminator that the body may lack, and c_str() cuts the name at its
      // first 0, so a trailing 0 in the body does not spoil the match.
      UpdateCurWatching(std::string(reinterpret_cast<const char*>(body), static_cast<size_t>(length)).c_str());
      break;
    case OP_RESET:
      Clear();
      break;
    default:
      break;
  }
}

void CPkBoardMgr::ParseGroups(const BYTE* body, int length, bool filing) {
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  // An index, not a pointer: a new group may move the others.
  int current = -1;
  for (const SPropRecord& r : records) {
    if (r.wType == REC_NAME) {
      const std::string name = Text(r);
      const CPkPlayerGroup* found = FindGroupByName(name);
      if (found) {
        // The distance from the start of the vector is the group's index.
        current = static_cast<int>(found - m_Groups.data());
      } else {
        m_Groups.emplace_back();
        current = static_cast<int>(m_Groups.size()) - 1;
      }
      m_Groups[static_cast<size_t>(current)].m_strName = name;
      continue;
    }
    // Records ahead of the first name have no group to go to and are skipped.
    if (current < 0) continue;
    CPkPlayerGroup& group = m_Groups[static_cast<size_t>(current)];
    switch (r.wType) {
      case REC_ID:
        group.m_nId = Int32(r);
        break;
      case REC_LEVEL:
        group.m_nLevelId = Int32(r);
        // Only OP_GROUPS files. The id is copied as it stands now, so the id record must come
        // before the level record. Group 7 at level 3 is added to level 3 and to the entry for all
        // levels; if level 3 is not listed, to the latter only.
        if (filing) {
          for (CMatchLevel& level : m_Levels) {
            if (level.nId == group.m_nLevelId) {
              level.vecGroupIds.push_back(group.m_nId);
              break;
            }
          }
          for (CMatchLevel& level : m_Levels) {
            if (level.nId == kAllLevels) {
              level.vecGroupIds.push_back(group.m_nId);
              break;
            }
          }
        }
        break;
      case REC_MEMBER:
        AddMember(group, r.pData, r.wLength);
        break;
      case REC_OPPONENT:
        group.m_strOpponent = Text(r);
        // The watched pair follows a change of opponent at once, without a new OP_WATCH.
        if (group.m_strName == m_Watching.strNames[0]) UpdateCurWatching(group.m_strName);
        break;
      case REC_COUNTDOWN:
        group.m_nCountdown = static_cast<int16_t>(r.wLength >= 2 ? (r.pData[0] | r.pData[1] << 8)
                                                  : r.wLength == 1 ? r.pData[0] : 0);
        // The time left is counted on the local clock from the moment the record is read.
        group.m_dwCountdownStamp = GetTickCount();
        break;
      default:
        break;
    }
  }
}

// Reads a name, its 0 and then the player bytes; a record without the 0 is dropped whole. A known
// member is updated in place, a new one starts from zeros.
void CPkBoardMgr::AddMember(CPkPlayerGroup& group, const BYTE* data, int length) {
  const BYTE* end = data + length;
  const BYTE* zero = std::find(data, end, 0);
  if (zero == end) return;
  const std::string name(reinterpret_cast<const char*>(data), static_cast<size_t>(zero - data));
  CPkPlayer& player = group.m_Players[name];
  player.Assign(zero + 1, static_cast<int>(end - zero - 1));
  // The map sorts by name, so this list is what keeps the members in order of arrival; each name
  // enters it once.
  if (std::find(group.m_MemberNames.begin(), group.m_MemberNames.end(), name) == group.m_MemberNames.end()) {
    group.m_MemberNames.push_back(name);
  }
  if (player.byHealth == 0) {
    // Counted afresh rather than raised by one, so a member reported out twice is still counted
    // once.
    group.m_nOutCount = 0;
    for (const std::string& member : group.m_MemberNames) {
      const CPkPlayer* p = group.FindPlayer(member);
      if (p && p->byHealth == 0) group.m_nOutCount++;
    }
  }
  // A group is named after its leader, or after its first member until a leader is flagged. Later
  // records find the group by this name.
  if ((player.byFlags & 1) || group.m_MemberNames.size() <= 1) group.m_strName = name;
  if (group.m_MemberNames.size() >= 2) group.m_dwFlags |= CPkPlayerGroup::FLAG_TEAM;
}

void CPkBoardMgr::ParseBoard(const BYTE* body, int length) {
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  for (const SPropRecord& r : records) {
    switch (r.wType) {
      case REC_SUB_TITLE:
        SetSubTitle(reinterpret_cast<const char*>(r.pData), r.wLength);
        break;
      case REC_BOARD_TITLE:
        SetBoardTitle(reinterpret_cast<const char*>(r.pData), r.wLength);
        break;
      case REC_LEVELS:
        ReadLevels(r.pData, r.wLength);
        break;
      case REC_FLAG:
        // An empty record leaves the flag as it was.
        if (r.wLength > 0) m_byBoardFlag = r.pData[0];
        break;
      default:
        break;
    }
  }
}

// Entries of an int32 id and a 0-terminated description; a description
// without its terminator runs to the record's end and ends the list.
void CPkBoardMgr::ReadLevels(const BYTE* data, int length) {
  m_Levels.clear();
  // The entry for all levels goes first, so index 0 is always the full list. Rebuilding also drops
  // the group ids filed so far.
  m_Levels.push_back(CMatchLevel{kAllLevels, kAllLevelsName, {}});
  const BYTE* end = data + length;
  // A tail of fewer than four bytes cannot hold an id and is ignored. The bytes 3, 0, 0, 0, 'A',
  // 'B', 0 give level 3 named "AB", and the next entry starts at byte 7.
  for (const BYTE* p = data; end - p >= 4;) {
    ByteReader id(p, 4);
    CMatchLevel level;
    level.nId = id.I32();
    const BYTE* from = p + 4;
    const BYTE* zero = std::find(from, end, 0);
    level.strDesc.assign(reinterpret_cast<const char*>(from), static_cast<size_t>(zero - from));
    m_Levels.push_back(std::move(level));
    // Stops before p would be moved past the end of the record.
    if (zero == end) break;
    p = zero + 1;
  }
}
