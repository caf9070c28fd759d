/*
 * Collects ranking records from the server and shows them in a window with four list buttons and a
 * claim button. Opening the window empties the shared records and asks for the lists; ReadData
 * then appends what arrives, and OnDraw and ClaimReward both filter that one store by
 * selectedList. No place is stored: a player's place is the position among the records of the same
 * list, so arrival order has to be kept.
 */
#include "events/TreasureBoxRec.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "net/NetLog.h"
#include "model/events/EventData.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "model/pk/StreamBlock.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"

namespace {

constexpr int kRankTag = 29;
constexpr DWORD kBoxRankWhite = 0xFFFFFFFF, kRankYellow = 0xFFFFFF00, kRankRed = 0xFFFF0000, kRankGrey = 0xFF101010;
constexpr int kRankRowY = 91, kRankRowGap = 26;
const char* const kListNames[] = {"传说纸牌", "魔幻纸牌", "艺术纸牌", "百宝袋"};
const int kListButtonX[] = {27, 90, 153, 210};

// Walks a ranking body's elements into the records.
class CRankStream : public CStreamBlockBase {
 public:
  // Returns true even for elements it skips or drops, so that one bad record doesn't end the walk.
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE) override {
    if (tag != kRankTag) return true;
    if (length < STreasureRank::kSize) {
      LogDroppedFrame("ranking record of %d bytes", length);
      return true;
    }
    // Caps the store, which lives on between replies and would otherwise grow with each one.
    if (CTreasureBoxRecMgr::Records().size() >= CTreasureBoxRecMgr::kKeptRecords) {
      LogDroppedFrame("ranking record past the %zu kept", CTreasureBoxRecMgr::kKeptRecords);
      return true;
    }
    ByteReader r(payload, length);
    STreasureRank rank;
    const BYTE* name = r.Span(STreasureRank::kNameSize);
    // A name that fills the whole field has no terminator, so the field size bounds the scan.
    int n = 0;
    while (n < STreasureRank::kNameSize && name[n]) ++n;
    rank.strName.assign(reinterpret_cast<const char*>(name), n);
    rank.nCount = r.I32();
    rank.byLevel = r.U8();
    r.Skip(1);
    rank.wList = r.U16();
    CTreasureBoxRecMgr::Records().push_back(rank);
    return true;
  }
};

}  // namespace

std::vector<STreasureRank>& CTreasureBoxRecMgr::Records() {
  // A function-local static, so the records outlive the stream that fills them and the window that
  // shows them.
  static std::vector<STreasureRank> records;
  return records;
}

void CTreasureBoxRecMgr::ReadData(const BYTE* bytes, int length) {
  CRankStream stream;
  stream.ReadData(bytes, length);
}

CTreasureBoxRecWnd::CTreasureBoxRecWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  // Records of an earlier opening would otherwise stay in front of the new reply and shift the
  // places.
  CTreasureBoxRecMgr::Clear();
  selectedList = 1;
}

void CTreasureBoxRecWnd::OnCreate() {
  GUARD("CTreasureBoxRecWnd::OnCreate");
  MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(264, 2, 455);
  for (int i = 0; i < kLists; ++i) {
    listButtons[i] = AddLookButton(this, kListButtonX[i], 34, 706, nullptr);
    if (listButtons[i]) listButtons[i]->SetText(kListNames[i]);
  }
  claimButton = AddLookButton(this, 108, 399, 765, nullptr);
  if (g_pGameControl) {
    const int id = g_pCharacter ? static_cast<int>(g_pCharacter->GetId()) : 0;
    g_pGameControl->SEND_TreasureBoxOper(id, OP_ASK, 0, 0);
  }
}

void CTreasureBoxRecWnd::OnDraw() {
  GUARD("CTreasureBoxRecWnd::OnDraw");
  const char* title = "昨日排行榜";
  TextOut(138 - STRLEN(title, 1) / 2, 12, title, kBoxRankWhite, 0, 0, 1, 1);
  TextOut(30, 65, selectedList == 4 ? "名次 角色名           开袋数量  玩家等级 " : "名次 角色名           开箱数量  玩家等级 ",
          kRankYellow, 0, 0, 0, 1);
  const auto& records = CTreasureBoxRecMgr::Records();
  const int count = static_cast<int>(records.size());
  // With no records, or more than kMaxRecords, the loading text appears instead of the rows.
  if (count >= 1 && count <= kMaxRecords) {
    int row = 0;
    for (const STreasureRank& r : records) {
      if (r.wList != selectedList) continue;
      if (row >= kRowsShown) break;
      // The eleventh row lands at 91 + 10 * 26 = 351, just above the footer at 360.
      const int y = kRankRowY + row * kRankRowGap;
      char text[64];
      snprintf(text, sizeof text, "%d    %s   ", row + 1, r.strName.c_str());
      TextOut(30, y, text, kBoxRankWhite, 0, 0, 0, 1);
      snprintf(text, sizeof text, "%d", r.nCount);
      TextOut(180, y, text, kBoxRankWhite, 0, 0, 0, 1);
      // Level 0 marks a player who is offline, shown as words instead of a number.
      if (r.byLevel) snprintf(text, sizeof text, "%d", r.byLevel);
      TextOut(220, y, r.byLevel ? text : "不在线", kBoxRankWhite, 0, 0, 0, 1);
      ++row;
    }
  } else {
    TextOut(30, 90, "数据读取中...", kRankRed, 0, 0, 0, 1);
  }
  TextOut(26, 360, "不同纸牌、百宝袋排行榜前3名，可在当天领取", kRankGrey, 0, 0, 0, 1);
  TextOut(26, 378, "奖励一份，要抓紧哦，过期就领不到了！", kRankGrey, 0, 0, 0, 1);
}

bool CTreasureBoxRecWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTreasureBoxRecWnd::Msg");
  if (code == CN_CLICK) {
    for (int i = 0; i < kLists; ++i) {
      if (listButtons[i] && data == reinterpret_cast<intptr_t>(listButtons[i])) {
        // List numbers in the records start at 1, so button 0 selects list 1.
        selectedList = i + 1;
        return true;
      }
    }
    if (claimButton && data == reinterpret_cast<intptr_t>(claimButton)) {
      ClaimReward();
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// Checks the place locally before sending OP_CLAIM, under the same count limits as OnDraw, so
// nothing can be claimed while the loading text is shown.
void CTreasureBoxRecWnd::ClaimReward() {
  const auto& records = CTreasureBoxRecMgr::Records();
  const int count = static_cast<int>(records.size());
  if (count < 1 || count > kMaxRecords) return;
  const char* self = g_pCharacter ? g_pCharacter->GetName() : "";
  int seen = 0;
  for (const STreasureRank& r : records) {
    if (r.wList != selectedList) continue;
    // Counts only records of the selected list: the first three see 0, 1 and 2, the fourth sees 3
    // and ends the search.
    if (seen++ >= kClaimPlaces) break;
    if (r.strName == self) {
      if (g_pGameControl) {
        const int id = g_pCharacter ? static_cast<int>(g_pCharacter->GetId()) : 0;
        g_pGameControl->SEND_TreasureBoxOper(id, OP_CLAIM, selectedList, 0);
      }
      return;
    }
  }
  CMsgBoxMgr::PopSimpleAlert("对不起,你的名字不在奖励范围内", 0, 0, 0, 0);
}
