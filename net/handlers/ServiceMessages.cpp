// The other services both ways: looking at a player, checking a character
// name, status and skill-star requests, the mall's page token, purchases by
// item index, the garden and restaurant families, item searches, the online
// award and the bridge to the in-game community framework.
#include <cstring>
#include <string>

#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "garden/GardenMgr.h"
#include "mainwnd/IGFCallBack.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "platform/modules/Modules.h"
#include "model/restaurant/RestaurantMgr.h"
#include "controls/EmbedIE.h"
#include "world/Character.h"

namespace {

constexpr int kTokenMessageMax = 1024;
constexpr int kAccountLockUrlMin = 13;  // bytes of the body
constexpr int kStatusFirst = 1, kStatusLast = 56, kStatusGroupSize = 32;
constexpr WORD kStatusGroupLow = 23, kStatusGroupHigh = 42;
constexpr int kOnlineAwardType = 4;

// The answers of the character-name check; other results show nothing.
struct SNameCheck {
  int nResult;
  const char* pszText;
};
const SNameCheck kNameChecks[] = {
    {0, "恭喜您，这个角色名未被使用！"},
    {1, "很遗憾，这个角色名已被使用！"},
    {2, "很遗憾，这个角色名不合法！"},
    {4, "很遗憾，这个角色名含有敏感词！"},
};

// The whole message offered to every open window, once the main window exists.
void OfferToWindows(UINT code, const SMsg& msg) {
  if (g_pMainWnd) PostWnd(code, msg.nLength, reinterpret_cast<intptr_t>(msg.pPayload));
}

}  // namespace

void CGameControl::MSG_Valid_Char_Name(const SMsg& msg) {
  for (const SNameCheck& check : kNameChecks) {
    if (check.nResult == msg.head.recog) CMsgBoxMgr::PopSimpleAlert(check.pszText, 0, 0, 0, 0);
  }
}

// recog: value A; param1: value B; byte 8: the result; param3: value C; the
// body: the token. At most 1,024 bytes.
void CGameControl::MSG_ShoppingToken(const SMsg& msg) {
  if (MsgTooLong(msg, kTokenMessageMax)) return;
  CEmbedIE* host = CEmbedIE::GetInstance();
  host->SetGuidState(static_cast<BYTE>(msg.head.param2));
  const std::string token = msg.BodyText();
  host->SetToken(token.c_str(), static_cast<DWORD>(msg.head.recog), msg.head.param1, msg.head.param3);
}

void CGameControl::MSG_Garden(const SMsg& msg) { CGardenMgr::ParseMsg(msg.pPayload, msg.nLength); }

void CGameControl::MSG_Restaurant(const SMsg& msg) { g_RestaurantMgr.ParseRestaurantMsg(msg.pPayload, msg.nLength); }

void CGameControl::MSG_ItemSearch(const SMsg& msg) { OfferToWindows(BC_ITEM_SEARCH, msg); }

void CGameControl::MSG_PointShopItemSearch(const SMsg& msg) { OfferToWindows(BC_POINT_ITEM_SEARCH, msg); }

void CGameControl::MSG_OnlineAward(const SMsg& msg) {
  PostWnd(BC_MONITOR, kOnlineAwardType, reinterpret_cast<intptr_t>(msg.pPayload));
}

// The framework is handed the callback object, then the message.
void CGameControl::MSG_Veltrim(const SMsg& msg) {
  CIGFMgr* igf = CIGFMgr::GetSingleton();
  igf->SetIGFCallBack(GetIGFCallBack());
  igf->Recv(msg.pPayload, msg.nLength);
}

void CGameControl::MSG_VeltrimNpcBuilding(const SMsg& msg) {
  if (g_pGameData) g_pGameData->SetVeltrimBuildingData(msg.pPayload, msg.nLength);
}

// A web address for a locked account; the client makes no use of it.
void CGameControl::MSG_AccountLockResURL(const SMsg&) {}

// recog: the first value; u16 at 6 and 8; byte at 10.
int CGameControl::SEND_Look_Player_Info(int32_t first, WORD second, WORD third, BYTE fourth) {
  return SendRequest(BeginRequest(82, first, second, third, fourth));
}

// Status numbers 1-32 go as group 23, 33-56 as group 42 counted from 1.
int CGameControl::SEND_Player_Portrait(int portrait, int expression) {
  return SEND_Change_Looks(static_cast<WORD>(portrait), static_cast<WORD>(expression));
}

int CGameControl::SEND_Player_StatusEx(int number) {
  if (number < kStatusFirst || number > kStatusLast) return 0;
  if (g_pCharacter && g_pCharacter->HasStatus(number)) return 0;
  const bool low = number <= kStatusGroupSize;
  return SendRequest(BeginRequest(1538, 0, low ? kStatusGroupLow : kStatusGroupHigh,
                                  static_cast<WORD>(low ? number : number - kStatusGroupSize)));
}

int CGameControl::SEND_Adorn_SkillStar(WORD value) {
  ByteWriter w = BeginRequest(928, 0, value);
  w.U16(0);
  return SendRequest(w);
}

// Byte 6: the fetch type; u16 at 10: the page tag; the body: the page id.
int CGameControl::SEND_ShoppingGUID(const char* text, WORD tag, BYTE fetchType) {
  CEmbedIE::GetInstance()->SetGuidState(0);
  ByteWriter w = BeginRequest(1152, 0, fetchType, 0, tag);
  if (text) w.Bytes(text, static_cast<int>(strlen(text)));
  return SendRequest(w);
}

int CGameControl::SEND_BuySingleByItemIndex(WORD first, WORD second, WORD third) {
  return SendRequest(BeginRequest(848, 0, first, second, third));
}

int CGameControl::SEND_LinkeItemSale(int operation, const void*, int length) {
  LogDroppedFrame("linked-sale request %d of %d bytes not sent: no server message carries it", operation, length);
  return 0;
}

int CGameControl::SEND_Garden(const MsgHeader& head, const void* body, int length) {
  return SendWithHeader(*this, 884, head, body, length);
}

int CGameControl::SEND_Restaurant(const MsgHeader& head, const void* body, int length) {
  return SendWithHeader(*this, 886, head, body, length);
}

int CGameControl::SEND_ItemSearch(int32_t value, const void* body, int length) {
  ByteWriter w = BeginRequest(1716, value);
  if (body && length > 0) w.Bytes(body, length);
  return SendRequest(w);
}

namespace {

const CGameControl::SMsgHandler kServiceRows[] = {
    MSG_HANDLER(264, MSG_Valid_Char_Name, MsgHeader::kSize),
    MSG_HANDLER(871, MSG_Veltrim, MsgHeader::kSize),
    MSG_HANDLER(884, MSG_Garden, MsgHeader::kSize),
    MSG_HANDLER(886, MSG_Restaurant, MsgHeader::kSize),
    MSG_HANDLER(887, MSG_OnlineAward, MsgHeader::kSize),
    MSG_HANDLER(902, MSG_AccountLockResURL, MsgHeader::kSize + kAccountLockUrlMin),
    MSG_HANDLER(1152, MSG_ShoppingToken, MsgHeader::kSize),
    MSG_HANDLER(1434, MSG_VeltrimNpcBuilding, MsgHeader::kSize),
    MSG_HANDLER(1716, MSG_ItemSearch, MsgHeader::kSize),
    MSG_HANDLER(1718, MSG_PointShopItemSearch, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kServiceMsgs = {kServiceRows, sizeof kServiceRows / sizeof kServiceRows[0]};
