// Guides, boards, events and messenger relays from the server (the requests
// are in model/requests/GuideRequests.cpp): the steps of the
// newbie guides, the message boards of houses and love boards, the volcano
// island and its protection, the magic crystal, newbie prompts, hot items,
// the Christmas blessings, the relay between the messenger and the server,
// and the server's side of the messenger.
#include <algorithm>
#include <cstring>
#include <string>

#include "model/chat/TalkMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "model/events/EventData.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HouseData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/NewbiePrompt.h"
#include "net/GameControl.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "controls/EmbedIE.h"
#include "model/shop/ShopData.h"
#include "shop/HotItems.h"
#include "social/SocialData.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kBoardChannel = 3;
constexpr DWORD kBoardColor = 251;
const char kNoBoardWords[] = "没有留言。请稍后再试";
const char kOwnerHasNoWords[] = "牌子的主人还没想好写些什么。请稍后再试";

// The board result: the title at bytes 4-43 and the message at 44-87.
constexpr int kBoardResultSize = 88;
constexpr int kBoardTitleAt = 4, kBoardTitleSize = 40;
constexpr int kBoardWordsAt = 44, kBoardWordsSize = 44;

// The messenger relay: the peer's name (CZerbOrvek::kRelayNameField) and at
// most 50 bytes of data.
constexpr int kRelayDataAt = 30;  // after the name and the kind word
constexpr int kRelayKindMessage = 1;

constexpr int kXmasFirstPages = 2;  // pages below it count without the manager's flag

// The magic crystal's reply as the windows read it: the 4 recog bytes,
// bytes 6-10 and a zero word.
struct SCrystalRecord {
  BYTE byRecog[4];
  BYTE byValues[5];
  DWORD dwZero;
};

void PushBoardLine(const char* text) {
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kBoardChannel, text, kBoardColor);
}

// A text of a fixed field of the message, ended at its first zero.
std::string FieldText(const SMsg& msg, int at, int size) {
  const char* field = reinterpret_cast<const char*>(msg.pPayload) + at;
  return std::string(field, strnlen(field, size));
}

// The board being shown is the one of the house the player is in.
bool IsVisitedHouseBoard(DWORD owner) {
  return CHouseScene::IsInHouse() && owner != 0 && owner == CHomeDetailMgr::Property().m_dwHouseId;
}

}  // namespace

// u16 at 6: the step.
void CGameControl::MSG_Guide_Oper(const SMsg& msg) {
  g_NewBieGuide.GotoStep(msg.head.param1);
  g_NewBieGuide.GetCurStep();
}

void CGameControl::MSG_HouseGuide_Oper(const SMsg& msg) {
  g_HouseGuide.GotoStep(msg.head.param1);
  g_HouseGuide.GetCurStep();
}

// Byte 6 the guide, the u16 at 8 the portrait, at 10 the step; the text.
void CGameControl::MSG_Newbie_Prompt(const SMsg& msg) {
  g_NewbiePromptMsgMgr.SetMsg(static_cast<BYTE>(msg.head.param1), msg.head.param2, msg.head.param3,
                              reinterpret_cast<const char*>(msg.pPayload + MsgHeader::kSize), msg.BodyLength());
}

// recog: the board's owner; byte 6: the owner flag; byte 7: the cakes; u32
// at 8: the topic; a body whose first byte is set means the board is a web page.
void CGameControl::MSG_BBS_Data(const SMsg& msg) {
  const std::string text = msg.BodyText(SHARE_TEXT_SIZE - 1);
  if (g_pShareText && msg.BodyLength() > 0) snprintf(g_pShareText, g_nShareTextSize, "%s", text.c_str());
  const bool webPage = !text.empty();
  SBBSInfo board;
  board.dwBoardId = static_cast<DWORD>(msg.head.recog);
  board.dwTopic = msg.head.param2 | static_cast<DWORD>(msg.head.param3) << 16;
  board.bOwner = static_cast<BYTE>(msg.head.param1);
  board.bCakes = static_cast<BYTE>(msg.head.param1 >> 8);
  const bool hasWords = board.dwTopic != 0 || board.bOwner != 0;
  CEmbedIE* host = CEmbedIE::GetInstance();
  if (IsVisitedHouseBoard(board.dwBoardId)) {
    if (!hasWords) {
      PushBoardLine(kNoBoardWords);
      return;
    }
    host->SetBBSInfo(board);
    host->SendGUIDRequest(CEmbedIE::TAG_FORUM);
    return;
  }
  if (!hasWords) {
    PushBoardLine(kOwnerHasNoWords);
    return;
  }
  if (webPage) {
    host->SetBBSInfo(board);
  } else if (board.bOwner) {
    PostWnd(WND_LOVE_AD, 1, reinterpret_cast<intptr_t>(&board));
  } else {
    host->SetBBSInfo(board);
    PostWnd(WND_MESSAGE_BOARD, 1, 0);
    const CSimpleCharacter* owner = g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(board.dwBoardId) : nullptr;
    if (!owner) return;
    PostWnd(WND_MESSAGE_BOARD, 3, reinterpret_cast<intptr_t>(owner->GetInfoText(0)));
    PostWnd(WND_MESSAGE_BOARD, 4, reinterpret_cast<intptr_t>(owner->GetInfoText(6)));
  }
}

// A fixed message of 88 bytes: its first text lies over the header's type
// and parameter bytes, as the server writes it.
void CGameControl::MSG_BBS_Result(const SMsg& msg) {
  const std::string title = FieldText(msg, kBoardTitleAt, kBoardTitleSize);
  const std::string words = FieldText(msg, kBoardWordsAt, kBoardWordsSize);
  PostWnd(WND_MESSAGE_BOARD, 1, 0);
  PostWnd(WND_MESSAGE_BOARD, 3, reinterpret_cast<intptr_t>(title.c_str()));
  PostWnd(WND_MESSAGE_BOARD, 4, reinterpret_cast<intptr_t>(words.c_str()));
}

// u16 at 6: 1 for a full refresh (the island is reset and its window opens).
void CGameControl::MSG_Volcano_Island(const SMsg& msg) {
  const bool refresh = msg.head.param1 == 1;
  if (refresh) g_VolcanoIslandMgr.Reset();
  g_VolcanoIslandMgr.ParseProperty(msg.pPayload + MsgHeader::kSize, msg.BodyLength());
  if (refresh && !IsAutoWndOpen(AUTO_ALTAR_GET_REWARD)) PostWnd(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_OPEN, 0);
}

// Byte 6 and the u16 at 8 with the team text.
void CGameControl::MSG_Protection_Oper(const SMsg& msg) {
  if (msg.BodyLength() < 1) return;
  const std::string text = msg.BodyText(SHARE_TEXT_SIZE - 1);
  g_VolcanoTeamAdcMgr.UpdateTeam(text.c_str(), msg.head.param1 & 0xFF, msg.head.param2);
}

// Byte 10: the result kind.
void CGameControl::MSG_MagicCrystal_Oper(const SMsg& msg) {
  SCrystalRecord record = {};
  ByteReader header(msg.pPayload, msg.nLength);
  header.Bytes(record.byRecog, sizeof record.byRecog);
  header.Skip(6 - static_cast<int>(sizeof record.byRecog));
  header.Bytes(record.byValues, sizeof record.byValues);
  const int kind = msg.pPayload[10];
  UINT window = 0;
  if (kind == 1 || kind == 2) window = AUTO_MAGIC_CRYSTAL_INFO;
  if (kind == 3) window = AUTO_MAGIC_CRYSTAL_CHANGE;
  if (window) PostWnd(window, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(&record));
}

// u16 at 6: the index kind.
void CGameControl::MSG_Hot_Items(const SMsg& msg) {
  CHotItemMgr::ParseIndex(msg.head.param1, msg.pPayload + MsgHeader::kSize, msg.BodyLength());
}

// u16 at 8: the page; u16 at 10: the number of pages.
void CGameControl::MSG_Xmas_Bless(const SMsg& msg) {
  if (!CXmasBlessMgr::s_bFlag && msg.head.param2 >= kXmasFirstPages) return;
  CXmasBlessMgr::AssignData(msg.pPayload + MsgHeader::kSize, msg.BodyLength(), msg.head.param3, msg.head.param2);
  PostWnd(WND_XMAS_BLESS, 1, 0);
}

// Bytes 12-27: the peer's name; u16 at 28: the kind; the data from 30.
void CGameControl::MSG_Zerb_Msg(const SMsg& msg) {
  ByteReader r = msg.Body();
  r.Skip(CZerbOrvek::kRelayNameField);
  if (r.U16() != kRelayKindMessage) return;
  CZerbOrvek::IM_MSG(msg.pPayload + kRelayDataAt, msg.nLength - kRelayDataAt);
}

// u16 at 6: the kind; the body's last byte ends the text.
void CGameControl::MSG_ShareHappiness(const SMsg& msg) {
  std::string text(reinterpret_cast<const char*>(msg.pPayload) + MsgHeader::kSize, msg.BodyLength() - 1);
  CZerbOrvek::ZERB_shareHappiness(1, msg.head.param1, text.c_str());
}

void CGameControl::MSG_Query_ClientVersion(const SMsg&) {
  if (CZerbOrvek::IsRunning()) SEND_ClientVersion();
}

namespace {

const CGameControl::SMsgHandler kGuideRows[] = {
    MSG_HANDLER(654, MSG_Hot_Items, MsgHeader::kSize),
    MSG_HANDLER(835, MSG_Guide_Oper, MsgHeader::kSize),
    MSG_HANDLER(839, MSG_HouseGuide_Oper, MsgHeader::kSize),
    MSG_HANDLER(857, MSG_Protection_Oper, MsgHeader::kSize),
    MSG_HANDLER(867, MSG_MagicCrystal_Oper, MsgHeader::kSize),
    MSG_HANDLER(1109, MSG_Xmas_Bless, MsgHeader::kSize),
    MSG_HANDLER(1409, MSG_BBS_Data, MsgHeader::kSize),
    MSG_HANDLER(1413, MSG_BBS_Result, kBoardResultSize),
    MSG_HANDLER(1744, MSG_Volcano_Island, MsgHeader::kSize),
    MSG_HANDLER(2570, MSG_Zerb_Msg, kRelayDataAt),
    MSG_HANDLER(2811, MSG_ShareHappiness, MsgHeader::kSize + 1),
    MSG_HANDLER(2814, MSG_Newbie_Prompt, MsgHeader::kSize),
    MSG_HANDLER(2827, MSG_Query_ClientVersion, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kGuideMsgs = {kGuideRows, sizeof kGuideRows / sizeof kGuideRows[0]};
