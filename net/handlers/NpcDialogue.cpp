// Talking to an NPC: the dialogue menu the server answers with (a text menu,
// or a picture sent once and kept as a memory file) and the end of a talk.
// The requests are in net/requests/NpcDialogueRequests.cpp.
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/ImageRecord.h"
#include "engine/gfx/Stream.h"
#include "model/house/HouseData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/DialogueText.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "model/shop/ExchangeState.h"

namespace {

enum EDialogueForm { DIALOGUE_TEXT = 0, DIALOGUE_PICTURE = 1, DIALOGUE_PICTURE_REF = 2 };
constexpr WORD kFurnitureUpgradeNpc = 8011;
constexpr int kPictureMsgSize = MsgHeader::kSize + 4;  // the picture id at 12

// The NPC service window closes with a new dialogue unless the NPC windows
// asked to keep it.
void CloseTradeWnds(const SExchangeState& state) {
  PostWnd(WND_NPC_TRADE_S, 0, 0);
  if (!state.bKeepServiceWnd) PostWnd(WND_NPC_TRADE_Q, 0, 0);
}

void ShowPicture(SExchangeState& state, const SMsg& msg, DWORD picture) {
  state.menuWordB = msg.head.param2;
  state.talkTargetId = static_cast<DWORD>(msg.head.recog);
  state.dwPictureId = picture;
  state.bPicture = 1;
  state.nTalkMode = 1;
}

}  // namespace

void CGameControl::MSG_Exchange_Talk_Menu(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  const BYTE form = msg.head.param1 & 0xFF;
  if (form == DIALOGUE_TEXT) {
    state->ClearExchangeMenu();
    if (!ParseDialogueText(msg.BodyText(), *state)) {
      MsgDropped("a menu line opens a link it never closes");
      return;
    }
    state->menuWordB = msg.head.param2;
    state->talkTargetId = static_cast<DWORD>(msg.head.recog);
    state->nTalkMode = 0;
    CloseTradeWnds(*state);
    if (msg.head.param3 == kFurnitureUpgradeNpc) {
      CFurUpgradeMgr::TakeUsedItem();  // the furniture used last is the one to upgrade
      PostWnd(WND_NPC, 0, 0);
      PostWnd(WND_NPC2, 0, 0);
      PostWnd(AUTO_FUR_UPGRADE_MAIN, 1, 0);
      PostWnd(AUTO_FUR_UPGRADE_MAIN, 6, 0);
    } else {
      PostWnd(AUTO_FUR_UPGRADE_MAIN, 0, 0);
      PostWnd(WND_NPC, 1, 0);
      PostWnd(WND_NPC2, 0, 0);
    }
    return;
  }
  if (form != DIALOGUE_PICTURE && form != DIALOGUE_PICTURE_REF) return;
  if (MsgTooShort(msg, kPictureMsgSize)) return;
  ByteReader body = msg.Body();
  const DWORD picture = body.U32();
  if (MsgGarbled(body)) return;
  if (form == DIALOGUE_PICTURE) {
    // A picture that is no well-formed image record counts as missing.
    const int length = body.Remaining();
    const BYTE* bytes = body.Span(length);
    if (!CheckTexFile(bytes, length)) {
      MsgDropped("the dialogue picture is no image record");
      return;
    }
    if (g_pStream) g_pStream->FillMappedFile(picture, bytes, length);
    ShowPicture(*state, msg, picture);
    PostWnd(WND_NPC, 1, 0);
    return;
  }
  if (g_pStream && g_pStream->FindMappedFile(picture)) {
    ShowPicture(*state, msg, picture);
    CloseTradeWnds(*state);
    PostWnd(WND_NPC, 1, 0);
    return;
  }
  if (g_pStream) g_pStream->InsertMappedFile(picture);
  SEND_Exchange_Get_Tex(msg.head.recog, picture);
  CloseTradeWnds(*state);
}

void CGameControl::MSG_Exchange_Talk_End(const SMsg&) { PostWnd(WND_NPC, 0, 0); }

namespace {

const CGameControl::SMsgHandler kNpcDialogueRows[] = {
    MSG_HANDLER(643, MSG_Exchange_Talk_Menu, MsgHeader::kSize),
    MSG_HANDLER(644, MSG_Exchange_Talk_End, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kNpcDialogueMsgs = {kNpcDialogueRows, sizeof kNpcDialogueRows / sizeof kNpcDialogueRows[0]};
