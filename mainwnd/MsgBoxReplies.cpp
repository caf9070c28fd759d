// The root window's message-box replies: the replies of the service boxes
// (acting on the last answered box's check state and input), and the root's
// own box, opened by 1537 and 1538 and answered through them. Each reply is a
// row of a table.
#include "mainwnd/MsgBoxReplies.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <list>
#include <string>

#include "model/chat/TalkMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/SkillButton.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "events/PigGames.h"
#include "engine/game/CharSlot.h"
#include "engine/game/GameData.h"
#include "mainwnd/GameSteps.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "model/house/HouseData.h"
#include "model/house/TransportData.h"
#include "login/LoginWnd.h"
#include "login/UserLoginWnd.h"
#include "controls/CtrlMsgBoxQ.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/win32/Shell.h"
#include "controls/EmbedIE.h"
#include "model/social/NameLists.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "worldview/GameWnd.h"

namespace {

// What a reply acts on: the root, the reply's type and data, and the box's answer.
struct SReply {
  // The root window that received the answer. Replies reach its child windows, its trade state and
  // its input buffer through this reference.
  CMainWnd& root;
  // For service boxes this is the type the asker queued. The own box and its edit box pass 0 here,
  // except for the codes in kOwnBoxDataAsType.
  intptr_t type;
  // The meaning depends on the code: a number, a pointer to a name or a pointer to a control.
  // Replies that take a pointer test it for 0 before use.
  intptr_t data;
  // Held by reference and owned by the caller. DealMsgBox and the edit box path overwrite its
  // input with zeros as soon as the reply returns.
  const SBoxAnswer& answer;
};
using ReplyOp = void (*)(const SReply& r);
// RunServiceReply calls pfn without a test, so a row of kServiceReplies needs a function. A null
// pfn is allowed in kOwnBoxReplies, where it means the code is known and needs no action.
struct SReplyRow {
  UINT nCode;
  ReplyOp pfn;
};
// An answer of the root's own edit box: true when the box stays open.
using EditReplyOp = bool (*)(const SReply& r);
// A null pfn marks a code that is known but has no step of its own: the edit box closes and the
// code is not passed on as a message.
struct SEditReplyRow {
  UINT nCode;
  EditReplyOp pfn;
};

constexpr int kStatusEnteredOnce = 7;
constexpr DWORD kFirstFlagHint = 1u << 29;
constexpr DWORD kSecondFlagTutorial = 1u << 16, kSecondFlagGuide = 1u << 8;
constexpr int kEnterHintLevel = 9;
constexpr intptr_t kDatingPage = 4;
constexpr intptr_t kTutorialButton = 7;
// 254 and 253 go into the target argument of the item request, where they select dropping and
// using. Pack 1 with 43 records is the range PutMoneyIntoItem searches.
constexpr int kDropTarget = 254, kUseTarget = 253, kReplyBagPack = 1, kBagRecords = 43;
// Ten characters are enough for the largest 32-bit value, 2147483647; InputNumber reads no more
// than that.
constexpr int kMoneyLimit = 7, kMoneyDigits = 10;
constexpr WORD kGuildNotice = 104, kGuildMemberTitle = 106, kGuildMember = 105;
constexpr WORD kFireplaceGo = 37, kFireplacePay = 45, kPointingGo = 41;
constexpr WORD kRestaurantInput = 10, kRestaurantName = 14, kRestaurantValue = 5;
// Counted in bytes and exclusive: a name of 14 bytes, such as seven two-byte GBK characters,
// passes, and one of 15 is refused.
constexpr size_t kRestaurantNameLimit = 15;
constexpr int kMessageSubmitValue = 2;
// Counted in bytes, not words, and inclusive: a text of exactly 14 bytes is still sent.
constexpr size_t kMaxSubmitWords = 14;
constexpr int kHeldKindDroppable = 250;
constexpr WORD kQueryBbsValue = 2;
constexpr intptr_t kMallPage = 4;
constexpr int kAlertChannel = 12;
// Styles handed to the own box when it opens. A box opened by 1538 gets style 8 whatever the
// caller passes, while 1537 takes its style from the message.
constexpr intptr_t kOwnBoxOkCancel = 2, kOwnBoxEdit = 8;
constexpr intptr_t kSkipDraw = 1;
constexpr int kPasscodeSize = 1024;

const char kNoSuchMoney[] = "你没有这么多钱!";
const char kOnlyMoreMoney[] = "您放的金币只能比原来多，不能减少，请重新输入：";
const char kNameTooLong[] = "餐厅名字太长!";
const char kBlessingFee[] = "您发送的这条祝福要收取10万金币做为费用，请确认!";
const char kGuildAllyCommand[] = "@联盟";
const char kGuildAllyEndCommand[] = "@取消联盟 ";  // followed by the other guild's name
const char kGuildCancelCommand[] = "@@guildcancel";
const char kLeaveGuildCommand[] = "@@leaveguild";

bool g_bEnterHintShown = false;  // the dating page's hint, once a run

DWORD TalkTarget() { return GetTalkTargetId(); }
const char* DataText(intptr_t data) { return reinterpret_cast<const char*>(data); }
// Without a character the cash counts as 0, so a positive trade amount fails the check against it
// instead of being sent.
int Cash() { return g_pCharacter ? g_pCharacter->GetCurrencyAmount(0) : 0; }
int TradeMoney() { return g_pGameData ? g_pGameData->m_nTradeMoney : 0; }

// The guild request of a sub-operation with a body.
void SendGuild(WORD subOperation, const std::string& body) {
  // The length comes from the string's size and not from a terminator, which lets GuildMemberTitle
  // put a zero byte inside the body.
  if (!g_pGameControl) return;
  MsgHeader head;
  head.param1 = subOperation;
  g_pGameControl->SEND_Guild(head, body.data(), static_cast<int>(body.size()));
}

// Leaves the header's recog at its default. RestaurantInput needs that field for the employee and
// so builds its own header.
void SendRestaurant(WORD subType, WORD value2, WORD value3, const std::string& body) {
  if (!g_pGameControl) return;
  MsgHeader head;
  head.param1 = subType;
  head.param2 = value2;
  head.param3 = value3;
  g_pGameControl->SEND_Restaurant(head, body.data(), static_cast<int>(body.size()));
}

// ---- the replies ----------------------------------------------------------

// Entering the game; the own box's answer leaves out the level.
void EnterGameAt(int minLevel) {
  // The two callers differ in the level limit only: the service box passes 9, so the hint needs
  // level 10 or more, and the own box passes -1, which any level from 0 up exceeds.
  CCharacter* me = g_pCharacter;
  if (g_pGameControl) g_pGameControl->SEND_Game_EnterGame();
  // Ends the pending state that was set when the own box asked about entering, or when the
  // select-character reply was sent.
  if (me) me->m_bEnterGamePending = 0;
  if (g_pGameControl) g_pGameControl->SEND_Open_MapView();
  // The hint page needs all of these together: a helper with status 7 set, bit 29 of the first
  // flags clear, no hint shown yet in this run, and a level above the limit.
  if (me && (GetSelfHelper() && GetSelfHelper()->CheckStatus(kStatusEnteredOnce)) && !(me->m_dwFlags1 & kFirstFlagHint) && !g_bEnterHintShown &&
      me->GetLevel() > minLevel) {
    g_bEnterHintShown = true;
    PostWnd(WND_DATING_CENTRE_PAGE2, kDatingPage, 0);
  }
  // Exactly one of the two follows: the tutorial when bit 16 of the second status is set,
  // otherwise the entered-game message. With no character the second is taken.
  if (me && (me->m_dwStatus2 & kSecondFlagTutorial)) PostWnd(MB_OPEN_TUTORIAL, 0, 0);
  else CSelfHelper::PushFrameMsg(MW_ENTERED_GAME, 0, 0);
  CAutoFight::SetActive(1);
}
void EnterGame(const SReply&) { EnterGameAt(kEnterHintLevel); }
void EnterGameAnyLevel(const SReply&) { EnterGameAt(-1); }

void CloseGame(const SReply& r) { r.root.CloseGameWindow(false); }

// The selected character is deleted, then the deleted list asked for again.
void DeleteCharacter(const SReply&) {
  if (!g_pGameControl || !g_pGlobalData) return;
  // The modulus folds the selected index into the live slots before the array is read. The
  // character is named to the server by the name in that slot.
  g_pGameControl->SEND_Delete_Character(g_pGlobalData->m_CharSlots[g_nSelectedCharSlot % CHAR_LIVE_SLOTS].szName);
  g_pGameControl->SEND_Deleted_Char_Info();
}

// The display choices of the settings window whose chosen value differs from
// the one in use are stored and written; a new screen size or mode ends the
// program so that it starts with them.
void DisplaySettingsOf(bool withFullScreen) {
  // The own box passes false and leaves the window mode alone, even when the chosen mode differs.
  // The caller does not learn whether anything changed.
  if (!g_pGameData) return;
  CConfigData& chosen = g_pGameData->m_WorkConfig;
  CConfigData& used = g_pGameData->m_Config;
  bool restart = false;
  if (chosen.m_bGraphicMode != used.m_bGraphicMode) {
    used.m_bGraphicMode = chosen.m_bGraphicMode;
    SetConfigString("GraphicMode", used.m_bGraphicMode ? "D3DF" : "DD");
  }
  if (chosen.m_b1024Mode != used.m_b1024Mode) {
    used.m_b1024Mode = chosen.m_b1024Mode;
    SetConfigString("ScreenMode", used.m_b1024Mode ? "1024" : "800");
    restart = true;
  }
  // The setting is stored the other way round from the member: windowed is written as FullScreen
  // "No".
  if (withFullScreen && chosen.m_bWindowed != used.m_bWindowed) {
    used.m_bWindowed = chosen.m_bWindowed;
    SetConfigString("FullScreen", used.m_bWindowed ? "No" : "Yes");
    restart = true;
  }
  // Compared as on or off, because the members hold numbers: 1 and 32 count as the same choice and
  // cause no write. A change here does not ask for a restart.
  if ((chosen.m_n32BitColor != 0) != (used.m_n32BitColor != 0)) {
    used.m_n32BitColor = chosen.m_n32BitColor;
    SetConfigString("ColorDepth", used.m_n32BitColor ? "32" : "16");
  }
  if (chosen.m_bVSync != used.m_bVSync) {
    used.m_bVSync = chosen.m_bVSync;
    SetConfigString("VSync", used.m_bVSync ? "Yes" : "No");
  }
  // Comes last so that each changed setting is already stored when the window closes. Only the
  // screen size and the window mode set the flag; graphic mode, colour depth and vertical sync do
  // not.
  if (restart && g_pMainWnd) g_pMainWnd->CloseGameWindow(false);
}
void DisplaySettings(const SReply&) { DisplaySettingsOf(true); }
void DisplaySettingsKeepMode(const SReply&) { DisplaySettingsOf(false); }

void Quit(const SReply& r) {
  r.root.CloseGameWindow(true);
  if (g_pGraphic) g_pGraphic->SetSkipDraw(kSkipDraw);
}

// There are three ways out: a character kicked for cheating goes to the launcher, a player already
// at the user login window closes the game, and anyone else has the session torn down and the
// login state started again.
void BackToLogin(const SReply& r) {
  CMainWnd& root = r.root;
  if (g_pCharacter && g_pCharacter->m_bKickedForCheating) {
    root.QuitToLauncher();
    return;
  }
  const CLoginWnd* login = root.m_pLoginWnd && root.m_pLoginWnd->IsKindOf(&CLoginWnd::s_TagClass)
                               ? static_cast<CLoginWnd*>(root.m_pLoginWnd)
                               : nullptr;
  if (login && login->GetUserLoginWnd()) {
    root.CloseGameWindow(true);
    return;
  }
  if (g_pGameData) g_pGameData->m_NearObjects.clear();
  // Inside the game the server is told that the player leaves and the connection is not closed
  // here. Outside it the connection is closed and the game data reset.
  if (root.m_pGameWnd) {
    if (g_pGameControl) g_pGameControl->SEND_Out_Game(true);
    root.ReleaseDrop();
  } else {
    if (g_pGameNet) g_pGameNet->Close(0);
    ResetGameData();
  }
  // The old child windows go before the login message is handled; in the other order, windows
  // added by that message would be cleared along with them.
  root.ClearChildControl();
  root.m_nGameState = 0;
  root.Msg(GAMESTATE_LOGIN, 0, 0);
  if (g_pGameData) g_pGameData->Clear();
  if (g_pGameMap) g_pGameMap->FreeSmallMaps();
  if (g_pCharacter) g_pCharacter->m_GuildMgr.Clear();
}

// The party window's expel confirmation: the type is the member's row.
void GroupDelete(const SReply& r) {
  // A list has no index, so std::next walks to the row after the range check. With three members,
  // types 0 to 2 name a member, while 3 or a negative type sends nothing.
  const std::list<STeamMember>* team = g_pGameData ? &g_pGameData->m_TeamMembers : nullptr;
  if (!team || r.type < 0 || r.type >= static_cast<intptr_t>(team->size()) || !g_pGameControl) return;
  g_pGameControl->SEND_Group_Delete(std::next(team->begin(), r.type)->szName);
}

void Passcode(const SReply& r) {
  CLoginWnd* login = r.root.m_pLoginWnd && r.root.m_pLoginWnd->IsKindOf(&CLoginWnd::s_TagClass)
                         ? static_cast<CLoginWnd*>(r.root.m_pLoginWnd)
                         : nullptr;
  // The passcode is sent by the user login window, so an answer that arrives after that window has
  // gone is dropped.
  if (!login || !login->GetUserLoginWnd()) return;
  char passcode[kPasscodeSize];
  BoundedGbkCopy(passcode, sizeof passcode, r.answer.strInput.c_str());
  login->GetUserLoginWnd()->SendUserPwd(passcode);
}

void GoldMove(const SReply& r) {
  // The trade state holds the amount only while the request is being made and returns to 0
  // afterwards, also when there is no helper to send it.
  r.root.SetTradeState(r.answer.nNumber);
  if (CSelfHelper* helper = GetSelfHelper()) helper->SendGoldMove(static_cast<int>(r.type), static_cast<int>(r.data), r.answer.nNumber);
  r.root.SetTradeState(0);
}

void NpcTrade(const SReply& r) {
  if (r.root.m_pNpcTrade) r.root.m_pNpcTrade->Msg(MB_NPC_TRADE, r.data, 0);
}

void TradeMoney(const SReply& r) {
  // With 5000 in cash and 300 already offered, 6000 reopens the box with the no-money text, 200
  // and 300 reopen it with the only-more text, and 301 to 5000 are sent. An amount of 0 is taken
  // as no offer, with neither a request nor a new box.
  const int amount = r.answer.nNumber;
  r.root.SetTradeState(amount);
  if (amount) {
    if (amount > Cash()) {
      CMsgBoxMgr::PopEditBox(kNoSuchMoney, MB_TRADE_MONEY, 0, 0, true, kMoneyLimit, 0, 0, 0);
    } else if (amount <= TradeMoney()) {
      CMsgBoxMgr::PopEditBox(kOnlyMoreMoney, MB_TRADE_MONEY, 0, 0, true, kMoneyLimit, 0, 0, 0);
    } else if (g_pGameControl) {
      g_pGameControl->SEND_Trade_Money_Tackin(amount, 0);
    }
  }
  r.root.SetTradeState(0);
}

void NpcMsgbox(const SReply& r) {
  // The talk target is asked for when the answer arrives, not when the box was opened. An empty
  // input is sent as well; the edit box row MB_NPC_MSGBOX_TEXT filters it out first.
  if (g_pGameControl) g_pGameControl->SEND_Npc_Msgbox(static_cast<int32_t>(TalkTarget()), r.answer.strInput.c_str(), 0);
}

void PetSkillStudy(const SReply& r) {
  if (!r.data) return;
  // The data is the address of a control, and IsKindOf already reads through it, so the button has
  // to exist until the box is answered. Controls of another kind are ignored.
  CControl* button = reinterpret_cast<CControl*>(r.data);
  if (button->IsKindOf(&CCtrlPetSkillBt::s_TagClass)) static_cast<CCtrlPetSkillBt*>(button)->SendSkill();
}

void DropHeld(const SReply&) {
  CCharacter* me = g_pCharacter;
  // Returning here leaves the item in the hand, so nothing vanishes on screen when no request
  // could be sent.
  if (!me || !g_pGameControl) return;
  tagGood& held = me->m_HandItem;
  // The request is given the held item itself together with the pack and position it came from, so
  // it has to be made before the serial is cleared.
  g_pGameControl->SEND_Good_Operate(&held, held.m_nFromPack, held.m_nFromPos, kDropTarget, 0);
  held.SetSerial(0);
  me->m_nHoldMode = 0;
}

void DropHeldOfKind(const SReply& r) {
  // The own box's form of the reply: it drops a held item of kind 250 and ignores the rest, while
  // the service box drops whatever is held.
  if (g_pCharacter && g_pCharacter->m_HandItem.GetKind() == kHeldKindDroppable) DropHeld(r);
}

// The drop warning: ticked, it is switched off; then the items go back or the held one is dropped.
void DropWarningOf(const SReply& r, bool dropOnly) {
  // The tick is handled first and does not depend on the type, so the warning is switched off even
  // when no item ends up being moved.
  if (r.answer.bChecked) {
    SetConfigString("DropGoodAlert", "No");
    PostWnd(MW_SYSTEM_CONFIG_WND, 0, 0);
  }
  if (r.type == 0 && !dropOnly) CCtrlGoodIcon::ReturnItems(0, 0);
  // The hold mode is tested again because the hand may have changed while the box was open. The
  // own box always passes type 1, so there this is the only item step that can run.
  if (r.type == 1 && g_pCharacter && g_pCharacter->m_nHoldMode == 1) DropHeld(r);
}
void DropWarning(const SReply& r) { DropWarningOf(r, false); }
void DropWarningDropOnly(const SReply& r) { DropWarningOf(r, true); }

void GuildNotice(const SReply& r) {
  if (!r.answer.strInput.empty()) SendGuild(kGuildNotice, r.answer.strInput);
}

void GuildMemberTitle(const SReply& r) {
  // The body is the member's name, a zero byte, then the title: "Abc" and "Chief" give 3 + 1 + 5 =
  // 9 bytes. The zero byte separates the two, and both must be present for anything to be sent.
  if (r.data && !r.answer.strInput.empty()) SendGuild(kGuildMemberTitle, std::string(DataText(r.data)) + '\0' + r.answer.strInput);
}

void GuildMember(const SReply& r) {
  if (r.data) SendGuild(kGuildMember, DataText(r.data));
}

void NpcBuy(const SReply&) {
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Buy_Ok(static_cast<int32_t>(TalkTarget()), 0, 0, 0);  // the whole buy cart
}

void Engage(const SReply& r) {
  if (g_pGameControl) g_pGameControl->SEND_Engage_Oper(static_cast<int32_t>(TalkTarget()), static_cast<WORD>(r.type));
}

// The input goes to the club windows in the global text buffer, cut to fit
// it on a character boundary.
void ClubInput(const SReply& r) {
  if (!g_pShareText) return;
  // The buffer has to be filled before the message goes out, because the message carries the type
  // and data but not the text.
  BoundedGbkCopy(g_pShareText, g_nShareTextSize, r.answer.strInput.c_str());
  PostWnd(CLUB_INPUT, r.type, r.data);
}

void FriendTeamDelete(const SReply& r) {
  if (r.data && g_pGameControl) g_pGameControl->SEND_Del_Frined_Team(DataText(r.data));
}

void AnswerInvitation(int kind, bool accepted) {
  // The answer depends on the box's check state: ticked means accepted and unticked means refused.
  // Kind 1 is used for the plain invitation and kind 2 for the voice one.
  CZerbOrvek::IM_Answer(kind, accepted ? CZerbOrvek::kInviteAccepted : CZerbOrvek::kInviteRefused);
}
void ImInvite(const SReply& r) { AnswerInvitation(1, r.answer.bChecked); }
void ImVoiceInvite(const SReply& r) { AnswerInvitation(2, r.answer.bChecked); }

void ShopItem(const SReply& r) { PostWnd(MW_SHOP_ITEM_WND, r.type, reinterpret_cast<intptr_t>(r.answer.strInput.c_str())); }

void ToDataWindow(const SReply& r) {
  // The window that asked is the data itself. It receives the typed number first and the root
  // second; with data 0 nobody is told.
  if (r.data) reinterpret_cast<CControl*>(r.data)->Msg(MW_TO_CONTROL3, r.answer.nNumber, reinterpret_cast<intptr_t>(&r.root));
}

void SmartMarbles(const SReply&) {
  if (CSelfHelper* helper = GetSelfHelper()) {
    // A toggle of the helper's present value, so the box does not need to carry the wanted state.
    // The buttons are told afterwards, also when there is no helper.
    helper->SetAutoHoodle(helper->GetAutoHoodle() ? 0 : 1);
    helper->CallUseHoodle();
  }
  PostWnd(BC_HUD_BUTTONS, 0, 0);
}

void InputToLogin(const SReply& r) {
  // The type is itself the code of the message to send, with the input first and the box's data
  // second. Type 0 means that no message is wanted.
  if (r.type) PostWnd(static_cast<UINT>(r.type), reinterpret_cast<intptr_t>(r.answer.strInput.c_str()), r.data);
}

// The money typed into the money box of the bag item with that serial: the
// use request carries it whole as its 32-bit extra; no money, nothing asked.
void PutMoneyIntoItem(const SReply& r) {
  if (r.answer.nNumber <= 0) return;
  // The item is found again by its serial, because it may have moved to another slot while the box
  // was open. If the bag is missing or the serial is no longer in it, no request is made.
  tagGood* bag = CCtrlGoodIcon::FindPackHead(kReplyBagPack);
  for (int slot = 0; bag && slot < kBagRecords; slot++) {
    if (bag[slot].GetSerial() != static_cast<DWORD>(r.type)) continue;
    if (g_pGameControl) {
      g_pGameControl->SEND_Good_Operate(&bag[slot], kReplyBagPack, slot, kUseTarget, 0, 0,
                                        static_cast<DWORD>(r.answer.nNumber));
    }
    return;
  }
}

void OpenTutorial(const SReply&) {
  // Bit 8 of the second status must be set. The service box and the own box share this reply, so
  // the test holds for both.
  if (!g_pCharacter || !(g_pCharacter->m_dwStatus2 & kSecondFlagGuide)) return;
  PostWnd(WND_TUTORIAL, 1, 0);
  PostWnd(GP_FLASH_BUTTON, kTutorialButton, 0);
}

void AutoFightOption(const SReply& r) {
  if (g_pCharacter) g_pCharacter->m_Values.byAutoFightOption = r.type != 0;
}

void ToWindows(const SReply& r) { PostWnd(BC_WINDOWS_NOTICE, r.type, r.data); }

// The board's page control lives in the page host of the web windows; until
// those exist there is none, and nothing is asked.
// The love board's destroy confirmed: the board the page host holds, kind 2.
void QueryBbs(const SReply&) {
  // A board number of 0 stands for no board, and then nothing is sent.
  const DWORD board = CEmbedIE::GetInstance()->m_BBS.dwBoardId;
  if (board && g_pGameControl) g_pGameControl->SEND_Query_BBS(static_cast<int32_t>(board), kQueryBbsValue);
}

void CloseTreasureBox(const SReply&) {
  PostWnd(AUTO_TREASURE_BOX, AUTO_TYPE_CLOSE, 0);
  PostWnd(AUTO_TREASURE_BOX_SET, AUTO_TYPE_CLOSE, 0);
}

// The transport devices' confirmations: the requests read what the fireplace
// and the pointing device hold; a cancel lets the marker follow the mouse again.
void FireplaceGo(const SReply&) { SendTransportRequest(kFireplaceGo, FireplaceGoBody()); }

void FireplaceSearch(const SReply&) { SendTransportRequest(FireplaceSearchOperation(), FireplaceSearchBody()); }

void FireplacePay(const SReply&) { SendTransportRequest(kFireplacePay, std::string()); }

void TransportCancel(const SReply&) { g_nTransportMarkerFollow = 1; }

void PointingGo(const SReply&) {
  SendTransportRequest(kPointingGo, PointingPointBody(CPointingTransportMgr::s_ChosenMap.nMapId, CPointingTransportMgr::s_nPointX,
                                           CPointingTransportMgr::s_nPointY, 0));
}

void PigGameClose(const SReply&) { PostWnd(AUTO_PIG_PLAY, AUTO_TYPE_CLOSE, 0); }

// The number game's next turn, when its window is open.
void PigGameRestart(const SReply&) {
  // The cast gives null both when no such window is open and when the window found is of another
  // class, so either case leaves the game as it is.
  if (auto* game = dynamic_cast<CPigPlayWnd*>(g_pMainWnd ? g_pMainWnd->FindAutoWnd(AUTO_PIG_PLAY) : nullptr)) game->NewTurn();
}

// The coat dye box carries the chosen colour number as its data.
void ClothColor(const SReply& r) {
  if (g_pGameControl) g_pGameControl->SEND_ClothColor(static_cast<BYTE>(r.data));
}

// The pages of the account service and of the game's site are settings of
// the install: only http and https addresses open, in the user's browser.
void OpenConfiguredPage(const char* key) {
  char address[512];
  // Nothing is opened when the setting cannot be read.
  if (GetGameIniText(key, address, sizeof address)) platform::OpenWebPage(address);
}
void AdultInfoPage(const SReply&) { OpenConfiguredPage("AdultInfoPage"); }
void NewcomerGuidePage(const SReply&) { OpenConfiguredPage("NewcomerGuidePage"); }

void LockedQuit(const SReply& r) {
  // Answers of another type leave the game running.
  if (r.type == 2) r.root.CloseGameWindow(false);
}

void NeweggCheck(const SReply& r) {
  // The text pointer travels in the type here, whereas the guild and friend replies carry theirs
  // in the data.
  if (g_pGameControl && r.type) g_pGameControl->SEND_Newegg_CheckCode(DataText(r.type));
}

// An employee's new name: the employee (the box's type) in the header value.
void RestaurantInput(const SReply& r) {
  const std::string& name = r.answer.strInput;
  // An empty name counts as no change and is not sent.
  if (name.empty() || !g_pGameControl) return;
  MsgHeader head;
  head.recog = static_cast<int32_t>(r.type);
  head.param1 = kRestaurantInput;
  head.param2 = kRestaurantValue;
  g_pGameControl->SEND_Restaurant(head, name.data(), static_cast<int>(name.size()));
}

void RestaurantName(const SReply& r) {
  const std::string& name = r.answer.strInput;
  if (name.empty()) return;
  // A name that is too long brings up an alert without a reply code and is thrown away; the name
  // box is not opened again.
  if (name.size() >= kRestaurantNameLimit) CMsgBoxMgr::PopSimpleAlert(kNameTooLong, 0, 0, 0, 0);
  else SendRestaurant(kRestaurantName, 0, 0, name);
}

void YuanBaoBuy(const SReply& r) {
  if (r.root.m_pYuanBaoBuy) r.root.m_pYuanBaoBuy->Msg(MB_YUANBAO_BUY, r.data, 0);
}

void ToPointShop(const SReply& r) {
  PostWnd(MW_POINT_SHOP_ITEM_WND, r.type, reinterpret_cast<intptr_t>(r.answer.strInput.c_str()));
}

// Table A: the replies of the service boxes.
const SReplyRow kServiceReplies[] = {
    {MB_ENTER_GAME, EnterGame},           {MB_QUIT_GAME, CloseGame},
    {MB_DELETE_CHARACTER, DeleteCharacter},
    {MB_DISPLAY_SETTINGS, DisplaySettings}, {MB_QUIT, Quit},
    {MB_BACK_TO_LOGIN, BackToLogin},      {MB_GROUP_DELETE, GroupDelete},
    {MB_PASSCODE, Passcode},              {MB_GOLD_MOVE, GoldMove},
    {MB_NPC_TRADE, NpcTrade},             {MB_TRADE_MONEY, TradeMoney},
    {MB_NPC_MSGBOX, NpcMsgbox},           {MB_PET_SKILL_STUDY, PetSkillStudy},
    {MB_DROP_HELD_ITEM, DropHeld},        {MB_DROP_WARNING, DropWarning},
    {MB_GUILD_NOTICE, GuildNotice},       {MB_GUILD_MEMBER_TITLE, GuildMemberTitle},
    {MB_GUILD_MEMBER, GuildMember},       {MB_NPC_BUY, NpcBuy},
    {MB_ENGAGE, Engage},                  {MB_CLUB_INPUT, ClubInput},
    {MB_FRIEND_TEAM_DELETE, FriendTeamDelete}, {MB_IM_INVITE, ImInvite},
    {MB_IM_VOICE_INVITE, ImVoiceInvite},  {MB_SHOP_ITEM, ShopItem},
    {MB_TO_DATA_WINDOW, ToDataWindow},    {MB_SMART_MARBLES, SmartMarbles},
    {MB_INPUT_TO_LOGIN, InputToLogin},    {MB_SPLIT_PACK_ITEM, PutMoneyIntoItem},
    {MB_OPEN_TUTORIAL, OpenTutorial},     {MB_AUTO_FIGHT_OPTION, AutoFightOption},
    {MB_TO_WINDOWS, ToWindows},           {MB_QUERY_BBS, QueryBbs},
    {MB_CLOSE_TREASURE_BOX, CloseTreasureBox}, {MB_FIREPLACE_GO, FireplaceGo},
    {MB_FIREPLACE_SEARCH, FireplaceSearch}, {MB_FIREPLACE_PAY, FireplacePay},
    {MB_TRANSPORT_CANCEL, TransportCancel}, {MB_POINTING_GO, PointingGo},
    {MB_PIG_GAME_CLOSE, PigGameClose},    {MB_PIG_GAME_RESTART, PigGameRestart},
    {MB_PIG_GAME_CLOSE2, PigGameClose},   {MB_CONFIRM_OPER, ClothColor},
    {MB_ADULT_INFO_PAGE, AdultInfoPage},  {MB_NEWCOMER_GUIDE_PAGE, NewcomerGuidePage},
    {MB_LOCKED_QUIT, LockedQuit},         {MB_NEWEGG_CHECK, NeweggCheck},
    {MB_RESTAURANT_INPUT, RestaurantInput}, {MB_RESTAURANT_NAME, RestaurantName},
    {MB_YUANBAO_BUY, YuanBaoBuy},         {MB_TO_POINT_SHOP, ToPointShop},
};

// A linear search in which the first row with the code wins, so a second row for the same code in
// one table would never run.
const SReplyRow* FindReply(const SReplyRow* rows, size_t count, UINT code) {
  for (size_t i = 0; i < count; i++) {
    if (rows[i].nCode == code) return &rows[i];
  }
  return nullptr;
}

// ---- the root's own box: Table B (1537) ----------------------------------------------------------

// Replies of Table A that the own box answers as they stand, those that take
// the box's data as their type, and the own box's own rows.
const UINT kOwnBoxAsServiceReplies[] = {
    MB_DELETE_CHARACTER, MB_QUIT_GAME, MB_QUIT,       MB_BACK_TO_LOGIN, MB_NPC_TRADE,   MB_PET_SKILL_STUDY,
    MB_NPC_BUY,          MB_FRIEND_TEAM_DELETE,       MB_IM_INVITE,     MB_SMART_MARBLES, MB_CLOSE_TREASURE_BOX,
    MB_FIREPLACE_GO,     MB_FIREPLACE_SEARCH,         MB_FIREPLACE_PAY, MB_YUANBAO_BUY,
};
// An own box's answer has a data value but no type of its own, while these replies look at the
// type. A group delete with data 2 therefore runs with type 2 and removes the member in row 2, the
// third.
const UINT kOwnBoxDataAsType[] = {MB_GROUP_DELETE, MB_ENGAGE};

// Some codes stand in Table A too but act differently here: entering ignores the level, display
// settings leave the window mode alone, the drop rows are narrower, and MB_QUERY_BBS does nothing.
const SReplyRow kOwnBoxReplies[] = {
    {MW_BACK_TO_SELECTION, [](const SReply&) { PostWnd(MW_BACK_TO_SELECTION); }},
    {MB_LEAVE_WORDS_READ, [](const SReply&) {
       // Reading the words empties the stored list, so they are not shown from it again.
       if (g_pGameData) g_pGameData->m_LeaveWords.clear();
     }},
    {MB_ENTER_GAME, EnterGameAnyLevel},
    {MB_GUILD_ALLY, [](const SReply&) {
       if (g_pGameControl) g_pGameControl->SEND_Guild_Ally(kGuildAllyCommand);
     }},
    {MB_SELECT_CHARACTER, [](const SReply&) {
       if (g_pGameControl) g_pGameControl->SEND_Selchar_SelectChar();
       // Set once the selection has been sent; EnterGameAt clears it when the player confirms
       // entering.
       if (g_pCharacter) g_pCharacter->m_bEnterGamePending = 1;
     }},
    // The character screens' codes 2822 and 2820, as the selection answers them.
    {MB_CREATE_CHARACTER, [](const SReply&) { PostWnd(SELCHAR_RESTORE_CONFIRMED), PostWnd(SELCHAR_NAME_REFUSED); }},
    {MB_CREATE_CHARACTER2, [](const SReply&) { PostWnd(SELCHAR_RESTORE_CONFIRMED), PostWnd(SELCHAR_NAME_REFUSED); }},
    {MB_DISPLAY_SETTINGS, DisplaySettingsKeepMode},
    {MB_ACK_1551, nullptr}, {MB_ACK_1554, nullptr}, {MB_ACK_1555, nullptr},
    {MB_ACK_1582, nullptr}, {MB_QUERY_BBS, nullptr}, {MB_ACK_1613, nullptr},
    {MB_GUILD_CREATE, [](const SReply&) { PostWnd(WND_RESERVED_790); }},
    {MB_BLESSING_MESSAGE, [](const SReply& r) {
       // The text was typed into the earlier edit box and has stayed in the root's buffer since;
       // this confirmation box has no input. It is sent only with a talk target and a length of 1
       // to 14 bytes.
       const std::string words = r.root.m_szInput;
       if (TalkTarget() && !words.empty() && words.size() <= kMaxSubmitWords && g_pGameControl) {
         g_pGameControl->SEND_Message_Submit(static_cast<int32_t>(TalkTarget()), 0, kMessageSubmitValue, words.c_str());  // 2 at 8
       }
     }},
    {MB_CLUB_CONFIRM, [](const SReply&) { PostWnd(CLUB_OPEN, 1); }},
    {MB_TO_ACCEL_BAR, [](const SReply&) { PostWnd(BC_ACCEL_CONFIRM); }},
    {MB_TO_SKILL_WND, [](const SReply&) { PostWnd(MW_SKILL_WND); }},
    {MB_TO_CLUB, [](const SReply&) { PostWnd(CLUB_CONFIRM); }},
    {MB_TO_PET_SKILL_WND, [](const SReply&) { PostWnd(MW_PET_SKILL_STUDIED); }},
    {MB_DROP_HELD_ITEM, DropHeldOfKind},
    {MB_DROP_WARNING, [](const SReply& r) { DropWarningDropOnly(SReply{r.root, 1, r.data, r.answer}); }},
    {MB_PET_PACK, [](const SReply&) { PostWnd(PET_PACK_OPEN); }},
    {MB_GUILD_CANCEL, [](const SReply&) {
       if (g_pGameControl) g_pGameControl->SEND_Exchange_Menu_Click(static_cast<int32_t>(TalkTarget()), kGuildCancelCommand);
     }},
    {MB_LEAVE_GUILD, [](const SReply&) {
       if (g_pGameControl) g_pGameControl->SEND_Exchange_Menu_Click(static_cast<int32_t>(TalkTarget()), kLeaveGuildCommand);
     }},
    {MB_GUILD_MEMBER, GuildMember},
    {MB_TO_CLUB_DATA, [](const SReply& r) { PostWnd(CLUB_DATA, r.data); }},
    {MB_SHOP_ITEM, [](const SReply& r) { PostWnd(MW_SHOP_ITEM_WND, r.data); }},
    {MB_TO_POINT_SHOP, [](const SReply& r) { PostWnd(MW_POINT_SHOP_ITEM_WND, r.data); }},
    {MB_AUTO_FIGHT, [](const SReply&) { PostWnd(BC_AUTO_FIGHT_CHOICE, 0); }},
    {MB_SMART_MAIL, [](const SReply&) { PostWnd(BC_AUTO_FIGHT_CHOICE, 4); }},
    {MB_SHOPPING_MALL, [](const SReply&) { PostWnd(WND_SHOPPING_MALL, kMallPage); }},
    {MB_OPEN_TUTORIAL, OpenTutorial},
    {LOGIN_BOX_REPLY_1, [](const SReply&) { PostWnd(LOGIN_BOX_REPLY_1); }},
    {LOGIN_BOX_REPLY_2, [](const SReply&) { PostWnd(LOGIN_BOX_REPLY_2); }},
    {SELCHAR_WRONG_CODE, [](const SReply& r) {
       // The focus returns to the selection window only while it exists and is shown.
       CControl* selection = r.root.m_pSelectCharWnd;
       if (selection && selection->IsShow()) selection->SetFocus();
     }},
};

// ---- the root's own edit box: Table C (1538) ----------------------------------------------------------

int InputNumber(const std::string& input) {
  // Cuts to ten characters and then caps the value: "9999999999" becomes 2147483647, and
  // "12345678901" is read as 1234567890. Reading stops at the first character that is not a digit,
  // so empty input gives 0.
  const std::string digits = input.substr(0, kMoneyDigits);
  return static_cast<int>(std::min(strtoll(digits.c_str(), nullptr, 10), static_cast<long long>(INT32_MAX)));
}

// The cast is unchecked. It holds inside the edit replies because Msg_MessageBox has tested the
// box's kind and closes the box only after the reply has returned.
CCtrlMsgBoxQ* OwnBox(CMainWnd& root) { return static_cast<CCtrlMsgBoxQ*>(root.m_pMsgBox); }

// These replies run while the box is still open, so returning true can keep it for another try.
// Returning false lets Msg_MessageBox close it.
const SEditReplyRow kOwnEditReplies[] = {
    {MB_PASSCODE, [](const SReply& r) {
       Passcode(r);
       return false;
     }},
    {MB_GOLD_MOVE, nullptr}, {MB_ACK_1568, nullptr}, {MB_ACK_1580, nullptr}, {MB_BLESSING_INPUT, nullptr},
    {MB_TRADE_MONEY, [](const SReply& r) {
       const int amount = InputNumber(r.answer.strInput);
       // Unlike the service box's TradeMoney, a refusal keeps this box open and empties its edit
       // instead of opening another.
       if (amount > Cash()) {
         if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kAlertChannel, kNoSuchMoney, 0);
         OwnBox(r.root)->SetEditText("");
         return true;
       }
       // Equal amounts are refused too, so with nothing offered yet an input of 0 is also answered
       // with the only-more text.
       if (amount <= TradeMoney()) {
         OwnBox(r.root)->ShowText(kOnlyMoreMoney);
         OwnBox(r.root)->SetEditText("");
         return true;
       }
       if (g_pGameControl) g_pGameControl->SEND_Trade_Money_Tackin(amount, 0);
       return false;
     }},
    {MB_GROUP_CREATE, [](const SReply& r) {
       if (g_pGameControl) g_pGameControl->SEND_Group_Create(r.answer.strInput.c_str());
       return false;
     }},
    {MB_GROUP_ADD, [](const SReply& r) {
       if (g_pGameControl) g_pGameControl->SEND_Group_Add(r.answer.strInput.c_str());
       return false;
     }},
    {MB_GUILD_DELETE_MEMBER, [](const SReply& r) {
       if (g_pGameControl) g_pGameControl->SEND_Guild_Delete_Member(r.answer.strInput.c_str());
       return false;
     }},
    {MB_GUILD_ADD_MEMBER, [](const SReply& r) {
       if (g_pGameControl) g_pGameControl->SEND_Guild_Add_Member(r.answer.strInput.c_str());
       return false;
     }},
    {MB_GUILD_ALLY_NAME, [](const SReply& r) {
       const std::string& input = r.answer.strInput;
       // A name made up of spaces is not sent. Otherwise it is appended to the command, whose text
       // already ends with the separating space.
       if (g_pGameControl && !IsAllSpace(input.c_str(), static_cast<int>(input.size()))) {
         g_pGameControl->SEND_Guild_Ally((kGuildAllyEndCommand + input).c_str());
       }
       return false;
     }},
    {MB_NPC_MENU_INPUT, [](const SReply& r) {
       // The server receives the chosen menu entry and the input in one string with a carriage
       // return between them: entry "@name" and input "Bob" give "@name\rBob".
       const std::string entry = g_pGameData ? g_pGameData->m_strNpcMenuEntry : std::string();
       if (g_pGameControl) {
         g_pGameControl->SEND_Exchange_Menu_Click(static_cast<int32_t>(TalkTarget()), (entry + "\r" + r.answer.strInput).c_str());
       }
       return false;
     }},
    {MB_ADD_FRIEND, [](const SReply& r) {
       if (g_pGameControl) g_pGameControl->SEND_Add_Friend(r.answer.strInput.c_str());
       return false;
     }},
    {MB_NPC_MSGBOX, [](const SReply& r) {
       NpcMsgbox(r);
       return false;
     }},
    {MB_NPC_MSGBOX_TEXT, [](const SReply& r) {
       if (!r.answer.strInput.empty()) NpcMsgbox(r);
       return false;
     }},
    {MB_GUILD_NOTICE, [](const SReply& r) {
       GuildNotice(r);
       return false;
     }},
    {MB_GUILD_MEMBER_TITLE, [](const SReply& r) {
       if (!r.answer.strInput.empty()) GuildMemberTitle(r);
       return false;
     }},
    {MB_CLUB_INPUT, [](const SReply& r) {
       ClubInput(r);
       return false;
     }},
    {MB_FRIEND_TEAM_RENAME, [](const SReply& r) {
       // The data points to the team's present name and the input is the new one.
       if (r.data && g_pGameControl) g_pGameControl->SEND_Ren_Frined_Team(DataText(r.data), r.answer.strInput.c_str());
       return false;
     }},
    {MB_SHOP_ITEM, [](const SReply& r) {
       PostWnd(MW_SHOP_ITEM_WND, r.data, reinterpret_cast<intptr_t>(r.answer.strInput.c_str()));
       return false;
     }},
    {MB_TO_DATA_WINDOW, [](const SReply& r) {
       // Empty input is ignored here, so the asking window can tell a typed 0 from nothing typed.
       if (r.data && !r.answer.strInput.empty()) {
         reinterpret_cast<CControl*>(r.data)->Msg(MW_TO_CONTROL3, InputNumber(r.answer.strInput),
                                                  reinterpret_cast<intptr_t>(&r.root));
       }
       return false;
     }},
    {MB_TO_POINT_SHOP, [](const SReply& r) {
       PostWnd(MW_POINT_SHOP_ITEM_WND, r.data, reinterpret_cast<intptr_t>(r.answer.strInput.c_str()));
       return false;
     }},
};

}  // namespace

// ---- the least reading of an answered box ----------------------------------------------------------

// The answered box is still open (it closes on the next frame): its check
// box, its input and the input's number as the player left them.
SBoxAnswer ReadAnsweredBox(const void* box) {
  SBoxAnswer answer;
  // Without a box the default answer is returned, with no input marked.
  if (!box) return answer;
  // The cast from void has no kind test, so the caller must pass a CCtrlMsgBoxS and no other
  // control.
  const CCtrlMsgBoxS* s = static_cast<const CCtrlMsgBoxS*>(box);
  answer.bChecked = s->IsChecked();
  // A null string means the box has no edit. bHasInput then stays unset, which sets it apart from
  // an edit the player left empty.
  if (const char* input = s->GetInputString()) {
    answer.bHasInput = true;
    answer.strInput = input;
    answer.nNumber = s->GetInputNumber();
  }
  return answer;
}

// Returns false only when the code has no row. A reply that finds its window or connection missing
// still counts as run.
bool RunServiceReply(CMainWnd& root, UINT code, intptr_t type, intptr_t data, const SBoxAnswer& answer) {
  const SReplyRow* row = FindReply(kServiceReplies, std::size(kServiceReplies), code);
  if (!row) return false;
  row->pfn(SReply{root, type, data, answer});
  return true;
}

// Codes 1537 and 1538 belong to the root's own box and go to Msg_MessageBox. Other codes are
// replies of service boxes, whose state is read from the last answered box.
bool CMainWnd::DealMsgBox(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMainWnd::DealMsgBox");
  if (code == MB_OWN_BOX || code == MB_OWN_EDIT_BOX) return Msg_MessageBox(code, type, data);
  const void* box = CMsgBoxMgr::GetLastAnswered();
  if (!box) return true;
  SBoxAnswer answer = ReadAnsweredBox(box);
  // The result is not used, so a code without a row is swallowed and still reported as handled.
  RunServiceReply(*this, code, type, data, answer);
  // A masked box's input is a secret: it is not kept.
  std::fill(answer.strInput.begin(), answer.strInput.end(), '\0');
  return true;
}

// Changes the text of the own box that is already open, so it has to follow the message that opens
// it. Returns 1 when the text was set and 0 when there is no such box.
intptr_t CMainWnd::SetMsgText(const char* text) {
  if (!m_pMsgBox || !m_pMsgBox->IsKindOf(&CCtrlMsgBoxQ::s_TagClass)) return 0;
  static_cast<CCtrlMsgBoxQ*>(m_pMsgBox)->ShowText(text);
  return 1;
}

// The same two messages both open the own box and answer it; whether a box is open decides which.
// When opening, 1537 carries the style and reply code and 1538 the reply code and data. When
// answering, both carry the reply code and data.
bool CMainWnd::Msg_MessageBox(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMainWnd::Msg_MessageBox");
  CCtrlMsgBoxQ* box = m_pMsgBox && m_pMsgBox->IsKindOf(&CCtrlMsgBoxQ::s_TagClass) ? static_cast<CCtrlMsgBoxQ*>(m_pMsgBox)
                                                                                 : nullptr;
  if (!box) {
    // Open: 1537 (style, reply code), 1538 (reply code, data) with an edit.
    const bool edit = code == MB_OWN_EDIT_BOX;
    // For example, 1537 with style 2 and MB_BLESSING_MESSAGE builds a box of style 2 for code 1537
    // with that reply code and data 0.
    box = new CCtrlMsgBoxQ(edit ? static_cast<int>(kOwnBoxEdit) : static_cast<int>(type), static_cast<int>(code),
                           static_cast<int>(edit ? type : data), edit ? data : 0);
    m_pMsgBox = box;
    AddControl(box, -1);
    RecordOpenSlot(&m_pMsgBox);
    const bool wide = g_pGraphic && g_pGraphic->GetWidth() == 1024;
    box->Create(this, wide ? kOwnBoxX1024 : kOwnBoxX, wide ? kOwnBoxY1024 : kOwnBoxY);
    box->SetFocus();
    // The pending state starts when the question is shown and ends in EnterGameAt when it is
    // confirmed.
    if (!edit && data == MB_ENTER_GAME && g_pCharacter) g_pCharacter->m_bEnterGamePending = 1;
    return true;
  }
  // From here the type is a reply code. An attempt to open another box while one is open would be
  // read as an answer, so the first has to be closed beforehand, as the blessing step below does.
  const UINT reply = static_cast<UINT>(type);
  // Closes the box without running a reply.
  if (reply == MB_OWN_BOX_CLOSE) {
    CloseMember(m_pMsgBox);
    return true;
  }
  if (code == MB_OWN_BOX) {
    SBoxAnswer answer;
    // The check state is read before the box closes, and the box closes before the reply runs, so
    // that a reply may open the own box again.
    answer.bChecked = box->IsChecked();
    CloseMember(m_pMsgBox);
    // Both lists are searched before kOwnBoxReplies, so a code listed in either would hide a row
    // for it there.
    for (UINT same : kOwnBoxAsServiceReplies) {
      if (same == reply) return RunServiceReply(*this, reply, 0, data, answer);
    }
    for (UINT same : kOwnBoxDataAsType) {
      if (same == reply) return RunServiceReply(*this, reply, data, data, answer);
    }
    // A row without a function still returns here, which keeps its code from being sent on as a
    // message below.
    if (const SReplyRow* row = FindReply(kOwnBoxReplies, std::size(kOwnBoxReplies), reply)) {
      if (row->pfn) row->pfn(SReply{*this, 0, data, answer});
      return true;
    }
    // A code unknown to the tables is taken as a message for the root itself, with the box's data
    // as its first value.
    Msg(reply, data, 0);
    return true;
  }
  // The own edit box: its input into the root's buffer, then its reply.
  box->GetEditText(m_szInput, sizeof m_szInput);
  SBoxAnswer answer;
  answer.bHasInput = true;
  answer.strInput = m_szInput;
  answer.nNumber = InputNumber(answer.strInput);
  // Stays false for codes without a row or without a function, so those boxes close.
  bool keep = false;
  bool known = false;
  for (const SEditReplyRow& row : kOwnEditReplies) {
    if (row.nCode != reply) continue;
    known = true;
    if (row.pfn) keep = row.pfn(SReply{*this, 0, data, answer});
    break;
  }
  std::fill(answer.strInput.begin(), answer.strInput.end(), '\0');
  if (keep) return true;
  // The box must be gone before the blessing step sends 1537, since with a box still open that
  // message would be taken as an answer.
  CloseMember(m_pMsgBox);
  if (!known) {
    // An unknown code goes to the root as a message with the typed text. The text lies in the
    // root's own buffer, so it outlives the closed box.
    Msg(reply, reinterpret_cast<intptr_t>(m_szInput), data);
  } else if (reply == MB_BLESSING_INPUT && m_szInput[0]) {
    // The second step of a blessing: after non-empty input an OK/Cancel box states the fee, and
    // the text waits in m_szInput until MB_BLESSING_MESSAGE sends it.
    Msg(MB_OWN_BOX, kOwnBoxOkCancel, MB_BLESSING_MESSAGE);
    SetMsgText(kBlessingFee);
  }
  // The passcode is cleared from the root's buffer only after its reply has used it. Other input
  // stays, which the blessing confirmation depends on.
  if (reply == MB_PASSCODE) std::fill(std::begin(m_szInput), std::end(m_szInput), '\0');
  return true;
}
