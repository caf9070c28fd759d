// The other services from the server: the character name check, the mall's
// page token, the online award and the bridge to the in-game community
// framework. The requests are in model/requests/ServiceRequests.cpp.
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
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "platform/modules/Modules.h"
#include "model/restaurant/RestaurantMgr.h"
#include "controls/EmbedIE.h"
#include "world/Character.h"

namespace {

constexpr int kTokenMessageMax = 1024;
constexpr int kAccountLockUrlMin = 13;  // bytes of the body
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
