// The player ranking list: the server's records as '/'-separated text,
// appended to the ranking list, whose window is then opened.
#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/TextFields.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/ArrangePlayerWnd.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"

namespace {

constexpr int kRankTextSize = 4096;  // the text with its terminator
constexpr int kRankLooksBytes = 8;   // the looks field's length in the text
constexpr int kRankNameField = 128;  // a longer name ends the list

// One record from pos; false, pos anywhere, at the first field that is
// missing or not decimal. The looks take the 13 bytes that start at the
// field (the 5 after it from the text that follows, zeros past its end).
bool ReadRankRecord(const char* text, int length, int& pos, SRankRecord& out) {
  char name[kRankNameField];
  if (!GetSlashField(text, pos, name)) return false;
  BoundedGbkCopy(out.szName, sizeof out.szName, name);
  int value = 0;
  if (!GetSlashFieldInt(text, pos, value, true)) return false;
  out.nClass = value;
  if (!GetSlashFieldInt(text, pos, value, true)) return false;
  out.nRank = value;
  if (length - pos < kRankLooksBytes) return false;
  std::memcpy(out.byLooks, text + pos, std::min<size_t>(sizeof out.byLooks, static_cast<size_t>(kRankTextSize - pos)));
  pos += kRankLooksBytes;
  if (!GetSlashFieldInt(text, pos, value, true)) return false;
  out.nJob = value;
  if (!GetSlashFieldInt(text, pos, value, true)) return false;
  out.nFigure = value;
  return true;
}

}  // namespace

// Each message shows its own records: an open ranking window is closed
// first, which empties the list (reopening it after the records were added
// would empty the list under the new window). A body past the text buffer
// is cut.
void CGameControl::MSG_Otherchar_OrderInfo(const SMsg& msg) {
  static char text[kRankTextSize];
  std::memset(text, 0, sizeof text);
  const int length = std::min(msg.BodyLength(), kRankTextSize - 1);
  ByteReader body = msg.Body();
  body.Bytes(text, length);
  if (MsgGarbled(body)) return;
  if (g_pMainWnd && g_pMainWnd->FindAutoWnd(AUTO_ARRANGE_PLAYER)) g_pMainWnd->Msg(AUTO_ARRANGE_PLAYER, AUTO_TYPE_CLOSE, 0);
  const int textLength = static_cast<int>(std::strlen(text));
  int pos = 0;
  while (pos < textLength) {
    SRankRecord record;
    if (!ReadRankRecord(text, textLength, pos, record)) break;
    CArrangePlayerMgr::Instance().Append(record);
  }
  if (g_pMainWnd) g_pMainWnd->Msg(AUTO_ARRANGE_PLAYER, AUTO_TYPE_OPEN, 0);
}

namespace {

const CGameControl::SMsgHandler kRankingRows[] = {
    MSG_HANDLER(518, MSG_Otherchar_OrderInfo, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kRankingMsgs = {kRankingRows, sizeof kRankingRows / sizeof kRankingRows[0]};
