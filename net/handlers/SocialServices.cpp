// The smaller social services: lovers and the dating centre, the love tree,
// marks, server-driven common dialogs, master search, mission lists, the
// picture quiz, competition rankings, association ranks and a countdown. Most
// answers go to their windows unparsed: the window code carries the message
// (alive only during the dispatch; the windows copy what they keep).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/OtherSimpleData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "model/social/NameLists.h"
#include "world/Character.h"

namespace {

constexpr UINT kMissionListWnd = 3077, kRecordWnd = 839, kRecordDataWnd = 3080, kMarkWnd = 858, kTimeCountWnd = 3104;
constexpr UINT kImageCheckWnd = 849, kImageCheckDataWnd = 3081, kArenaInfoWnd = 3082, kMasterQueryWnd = 3092;
constexpr UINT kAssnRankWnd = 4451;
constexpr WORD kImageCheckDone = 3;
constexpr int kRankTextLimit = 15;
// Two texts and three values. MSG_RECV_ASSNRANK_Info writes field i to nValue[i - 2], so raising
// this also needs a larger nValue.
constexpr int kRankFields = 5;

// Matched against recog. There is no entry for 2, which falls to the default case and is ignored.
enum ELoverAnswer { LOVER_DATA = 0, LOVER_SEARCH = 1, LOVER_PLAYER_SEARCH = 3 };

// Includes the header, unlike Body below. A window that gets this pointer must step over the
// header itself.
intptr_t WholeMsg(const SMsg& msg) { return reinterpret_cast<intptr_t>(msg.pPayload); }
const BYTE* Body(const SMsg& msg) { return msg.pPayload + MsgHeader::kSize; }

// A sub-record's bytes into a text field: at most 15 bytes, terminated.
void CopyRankText(char (&out)[16], const SPropRecord& r) {
  // The limit leaves room for the terminator: a 20-byte record gives 15 bytes and a zero in
  // out[15], an empty one gives an empty string.
  const int n = std::min<int>(r.wLength, kRankTextLimit);
  std::memcpy(out, r.pData, n);
  out[n] = '\0';
}

// Accepts a record of any length. A two-byte record fills the first two bytes and the others stay
// zero, an empty one gives 0, and of a longer one only the first four bytes count.
int32_t RankValue(const SPropRecord& r) {
  BYTE bytes[4] = {};
  std::memcpy(bytes, r.pData, std::min<int>(r.wLength, 4));
  ByteReader reader(bytes, 4);
  return reader.I32();
}

}  // namespace

// The pointer goes in the first value and the length in the second, the reverse of MSG_Get_Record,
// so the receiving window must read them in this order.
void CGameControl::MSG_Mission_List(const SMsg& msg) { PostWnd(kMissionListWnd, WholeMsg(msg), msg.nLength); }

void CGameControl::MSG_Get_Record(const SMsg& msg) {
  // The record window gets its code before the data is sent, so it can be ready when the message
  // arrives.
  PostWnd(kRecordWnd, 1, 0);
  PostWnd(kRecordDataWnd, msg.nLength, WholeMsg(msg));
}

// recog picks the store. The first two answers are kept on the player's character and are dropped
// when there is none; the player search has its own manager and needs no character.
void CGameControl::MSG_Lover_Function(const SMsg& msg) {
  const int n = msg.BodyLength();
  switch (msg.head.recog) {
    case LOVER_DATA:
      if (g_pCharacter) g_pCharacter->m_LoverData.InitialData(Body(msg), n);
      break;
    case LOVER_SEARCH:
      if (g_pCharacter) g_pCharacter->m_LoverData.AddSearchData(1, Body(msg), n);
      break;
    case LOVER_PLAYER_SEARCH:
      // Cleared before parsing so that a new search replaces the earlier results and does not add
      // to them.
      CPLayerSearchMgr::Instance().ClearSearchData();
      CPLayerSearchMgr::Instance().ParseSearchResult(Body(msg), n);
      break;
    default: break;
  }
}

void CGameControl::MSG_RECV_TreeData(const SMsg& msg) {
  if (g_pCharacter) g_pCharacter->m_LoverData.InitialTreeData(Body(msg), msg.BodyLength());
}

void CGameControl::MSG_RECV_Request_Mark(const SMsg& msg) {
  // Packs two 16-bit numbers into one value: recog in the upper half, the body length in the
  // lower. A recog of 2 with a 100-byte body gives 131172. The length leaves out the header,
  // though the pointer posted with it starts at the header.
  const intptr_t type = static_cast<intptr_t>(msg.head.recog & 0xFFFF) * 65536 + msg.BodyLength() % 65536;
  PostWnd(kMarkWnd, type, WholeMsg(msg));
}

void CGameControl::MSG_RECV_Time_Count(const SMsg& msg) {
  // Widened before the multiplication, so on a 64-bit build a large recog does not overflow 32
  // bits. A recog of 30 is posted as 30000.
  PostWnd(kTimeCountWnd, static_cast<intptr_t>(msg.head.recog) * 1000, msg.head.param1);
}

void CGameControl::MSG_RECV_Image_Check(const SMsg& msg) {
  // The order differs by state. The final message delivers its data before the window gets 0,
  // since the window should still be there to take it; in the other states the window gets 1 first
  // and the data after.
  if (msg.head.param1 == kImageCheckDone) {
    PostWnd(kImageCheckDataWnd, msg.nLength, WholeMsg(msg));
    PostWnd(kImageCheckWnd, 0, 0);
  } else {
    PostWnd(kImageCheckWnd, 1, 0);
    PostWnd(kImageCheckDataWnd, msg.nLength, WholeMsg(msg));
  }
}

void CGameControl::MSG_RECV_Arena_Info(const SMsg& msg) { PostWnd(kArenaInfoWnd, msg.nLength, WholeMsg(msg)); }

void CGameControl::MSG_RECV_ASSNRANK_Info(const SMsg& msg) {
  // The kind is 32 bits wide, with param1 as the low half and param2 as the high half. Only param1
  // 1 with param2 0 passes; 1 and 1 make 65537 and are ignored.
  const DWORD kind = msg.head.param1 | static_cast<DWORD>(msg.head.param2) << 16;
  if (kind != 1 || !g_pGameData) return;
  std::vector<COtherSimpleData::SAssnRank>& ranks = g_pGameData->m_OtherSimpleData.m_AssnRanks;
  // A named copy, so the bytes stay alive for the whole loop that reads the records.
  const std::string body(reinterpret_cast<const char*>(Body(msg)), msg.BodyLength());
  std::vector<SPropRecord> records;
  ReadPropListStr(body, records);
  // The new list replaces the old one entirely. A message without records leaves the list empty,
  // and the window is still told.
  ranks.clear();
  for (const SPropRecord& record : records) {
    // Each record is itself a list: name, second text and three values, by position.
    std::vector<SPropRecord> fields;
    ReadPropList(record.pData, record.wLength, fields);
    COtherSimpleData::SAssnRank rank;
    // A record may have fewer than five fields, and those beyond the fifth are ignored. Fields 2,
    // 3 and 4 become nValue[0], [1] and [2].
    for (int i = 0; i < static_cast<int>(fields.size()) && i < kRankFields; i++) {
      if (i == 0) CopyRankText(rank.szName, fields[i]);
      else if (i == 1) CopyRankText(rank.szSecond, fields[i]);
      else rank.nValue[i - 2] = RankValue(fields[i]);
    }
    ranks.push_back(rank);
  }
  PostWnd(kAssnRankWnd, 2, 0);
}

void CGameControl::MSG_RECV_Master_QueryInfo(const SMsg& msg) { PostWnd(kMasterQueryWnd, msg.nLength, WholeMsg(msg)); }

// ---- requests ------------------------------------------------------------------------

namespace {

// These numbers tie the server's messages to the handlers above; a handler without a row here is
// not reached through this table.
const CGameControl::SMsgHandler kSocialServiceRows[] = {
    MSG_HANDLER(274, MSG_Mission_List, MsgHeader::kSize),
    MSG_HANDLER(1094, MSG_Get_Record, MsgHeader::kSize),
    MSG_HANDLER(1096, MSG_Lover_Function, MsgHeader::kSize),
    MSG_HANDLER(1097, MSG_RECV_TreeData, MsgHeader::kSize),
    MSG_HANDLER(1099, MSG_RECV_Request_Mark, MsgHeader::kSize),
    MSG_HANDLER(1121, MSG_RECV_Time_Count, MsgHeader::kSize),
    MSG_HANDLER(1302, MSG_RECV_Image_Check, MsgHeader::kSize),
    MSG_HANDLER(1303, MSG_RECV_Arena_Info, MsgHeader::kSize),
    MSG_HANDLER(1305, MSG_RECV_ASSNRANK_Info, MsgHeader::kSize),
    MSG_HANDLER(2017, MSG_RECV_Master_QueryInfo, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kSocialServiceMsgs = {kSocialServiceRows,
                                                     sizeof kSocialServiceRows / sizeof kSocialServiceRows[0]};
