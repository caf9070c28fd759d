/*
 * Adapters through which the control framework reaches game state, each reading the global objects
 * at the moment of the call. InstallGameHooks only stores function addresses in g_GuiHooks, so it
 * can run before the character, the self helper or the main window exists. Most adapters therefore
 * test for a missing object and answer with null, zero or a default record. A chat name passes
 * through here twice: ChatSpeaker describes its speaker to the rich text, and NameClick turns a
 * click on it into a talk target or a menu.
 */
#include "mainwnd/GameHooks.h"

#include <cstring>

#include "model/chat/TalkMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "data/Good.h"
#include "data/WindowHelpMgr.h"
#include "engine/game/GlobalData.h"
#include "gui/GuiHooks.h"
#include "gui/NewbieAim.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/MainWnd.h"
#include "net/WireCodec.h"
#include "world/AutoFindNpc.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

void* NameStatusWnd() { return GetSelfHelper() ? GetSelfHelper()->NameStatusWnd() : nullptr; }

void CallNameStatusMenu(int flag) {
  if (CSelfHelper* helper = GetSelfHelper()) helper->CallNameStatusMenu(flag);
}
bool HasWindowHelp(const char* className) { return g_WindowHelpMgr.HasHelp(className); }
DWORD ItemSerial(const tagGood* item) { return item ? item->GetSerial() : 0; }

void SetFocusItem(const tagGood* item) {
  if (g_pMainWnd) g_pMainWnd->SetFocusGood(item);
}

// The pointers in the result lead into the guide's current step and are not copies, so use them at
// once and do not keep them across a step change. Without a current step only nCurStep is filled.
SGuideStepRef GuideStep(int guide) {
  CNewBieGuide& g = GuideOf(guide);
  SGuideStepRef ref;
  ref.nCurStep = g.m_nCurStep;
  if (CNewBieGuideSeq* step = g.GetCurStep()) {
    ref.pStep = &step->m_wStep;
    ref.pFlags = &step->m_dwFlags;
    ref.pszText = step->m_strText.c_str();
  }
  return ref;
}

void GuideNextStep(int guide) {
  if (guide == GUIDE_GARDEN) g_GardenGuide.NextStep();
  else if (guide == GUIDE_RESTAURANT) g_RestaurantGuide.NextStep();
}

// ---- rich text ----

SChatSpeaker ChatSpeaker(const char* text, int kind, const int* key) {
  // Both early returns hand back the default record, whose null name tells the caller that the
  // text has no speaker.
  SChatSpeaker s;
  if (!g_pGlobalData) return s;
  const char* name = g_pGlobalData->m_TalkMgr.ParseTalkName(text, kind);
  if (!name) return s;
  s.pszName = name;
  s.bSelf = g_pCharacter && strcmp(name, g_pCharacter->GetShowName()) == 0;
  const CSelfHelper* helper = GetSelfHelper();
  if (helper) {
    s.dwStatusFlags =
        helper->TranslateStatus(0, g_pGlobalData->m_dwChatStatus[0], name, g_pGlobalData->m_dwChatStatus[1]);
  }
  s.bStatusMark = helper && helper->ShowsStatusMarks();
  // The status flags above must be settled first, since the picture is chosen from them. Without a
  // helper the picture is 2662.
  s.nStatusTex = helper ? helper->GetNameStatusPicture(0, s.dwStatusFlags) : 2662;
  s.bDatingListed = g_pCharacter && g_pCharacter->m_LoverData.FindByName(name) != nullptr;
  s.bIMMember = IM_GetMember(nullptr, name, key ? static_cast<DWORD>(key[0]) : 0, key ? static_cast<DWORD>(key[1]) : 0) != nullptr;
  s.bTimeStamp = (g_pGlobalData->m_dwChatShow & 1) != 0;
  return s;
}

bool TrustedMarkup() { return g_nTrustedMarkup != 0; }

// The item record of the last link clicked, which the properties window reads
// on the next frame.
tagGood g_LinkedGood;

int ItemNameColor(const BYTE* image) {
  tagGood good;
  good.SetData(image);
  return good.GetNameColor();
}

void OpenLinkedItem(const BYTE* image) {
  // PushFrameMsg carries only the record's address, so the record must outlive this call; a second
  // click before the message is read replaces the first item.
  g_LinkedGood.Clear();
  g_LinkedGood.SetData(image);
  CSelfHelper::PushFrameMsg(WND_ITEM_PROPERTIES, 1, reinterpret_cast<intptr_t>(&g_LinkedGood));
}

void NameClick(int op, const char* name, const int* key, int menuFlag, CControl* viewer) {
  if (op == 2) {
    // Key and target are stored before the code is posted, because the panel's StartPrivate
    // fetches the target name itself. menuFlag travels as the code's type: zero starts the line
    // with "/", anything else with "$".
    CZerbOrvek::SetSpeakerKey(key);
    if (g_pGlobalData) g_pGlobalData->m_TalkMgr.SetTalkTarget(name);
    PostWnd(GP_PRIVATE_TO_TARGET, menuFlag, 0);
  } else if (op == 3) {
    CZerbOrvek::ContextMenu(3090, name, key ? key[0] : 0, key ? key[1] : 0, menuFlag, viewer);
  }
}

bool NameStatusMenu(int mode, const char* name, const int* key, DWORD flags, CControl* viewer) {
  CSelfHelper* helper = GetSelfHelper();
  return helper && helper->NameStatusMenu(mode, name, key ? key[0] : 0, key ? key[1] : 0, flags, viewer);
}

}  // namespace

void InstallGameHooks() {
  g_GuiHooks.pfnNameStatusWnd = NameStatusWnd;
  g_GuiHooks.pfnCallNameStatusMenu = CallNameStatusMenu;
  g_GuiHooks.pfnHasWindowHelp = HasWindowHelp;
  g_GuiHooks.pfnItemSerial = ItemSerial;
  g_GuiHooks.pfnSetFocusItem = SetFocusItem;
  g_GuiHooks.pfnGuideStep = GuideStep;
  g_GuiHooks.pfnGuideNextStep = GuideNextStep;
  g_GuiHooks.pfnChatSpeaker = ChatSpeaker;
  g_GuiHooks.pfnChannelTex = CTalkMgr::GetChannelTex;
  g_GuiHooks.pfnTrustedMarkup = TrustedMarkup;
  g_GuiHooks.pfnDecodeLink = DecodeMsg;
  g_GuiHooks.pfnItemNameColor = ItemNameColor;
  g_GuiHooks.pfnOpenLinkedItem = OpenLinkedItem;
  g_GuiHooks.pfnRouteToNpc = AutoFindNpcMOnster;
  g_GuiHooks.pfnNameClick = NameClick;
  g_GuiHooks.pfnNameStatusMenu = NameStatusMenu;
}
