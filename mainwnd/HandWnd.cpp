// The hand-managed windows (769-944): the screen states, and the table of
// window codes with the window each one keeps in a member of the root, the
// state it acts in and what each type word does; the open and close
// sequences that every row shares.
#include <string>

#include "character/SafePackWnd.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/SharedTables.h"
#include "engine/gfx/Graphic.h"
#include "events/HealthNotice.h"
#include "events/PrizeWnds.h"
#include "events/PuppetWnds.h"
#include "events/StoryWnd.h"
#include "gui/TagClass.h"
#include "help/HelpIndexWnd.h"
#include "model/help/HelpState.h"
#include "model/help/NewBieGuide.h"
#include "help/HelpWnd.h"
#include "login/LoginWnd.h"
#include "login/SelkoWnd.h"
#include "mainwnd/GamePanelWnd.h"
#include "engine/game/HandArgument.h"
#include "mainwnd/HandRules.h"
#include "mainwnd/MainWnd.h"
#include "pk/ArenaWnds.h"
#include "pk/PkBoardWnds.h"
#include "controls/EmbedIE.h"
#include "shop/MessageBoardWnds.h"
#include "social/BlessingWnds.h"
#include "social/PopEditWnds.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "worldview/GameWnd.h"
#include "chat/PanelEdit.h"

namespace {

// What a type word does to a row's window.
enum HandAct : uint8_t {
  // Also what a row gives for a type it ignores: WND_HELP with type 5 has no cell and ends here,
  // so nothing happens.
  HA_NONE,
  HA_CLOSE,         // close when open
  HA_OPEN,          // open when closed
  HA_TOGGLE,        // close when open, open when closed
  // The old window goes before the new one is made, so the class and the constructor argument are
  // chosen afresh. That lets cells put windows of different classes in the same member one after
  // another.
  HA_REOPEN,        // close when open, then open a new window
  HA_FOCUS,         // open when closed, else give it the focus
  // A closed window is not opened for it; the code is dropped.
  HA_PASS,          // hand the open window the code
  HA_OPEN_PASS,     // open when closed, then hand it the code
  HA_OPEN_OR_PASS,  // open when closed, else hand it the code
  HA_HIDE,          // hide and disable the open window
  HA_SHOW,          // show and enable the open window
  HA_OP,            // the cell's operation, on the open window
  // The operation gets a null window when the row has no member or its window is closed, so it
  // must not rely on that pointer.
  HA_CALL,          // the cell's operation, open or not
  HA_OPEN_OP,       // open without focus when closed, then focus and the operation
  // RunAction hands these to RunOwnRule, which is also told the code, the type and the data.
  HA_OWN,           // rules of the window's own, not taken here
};

// GATE_GAME rows act only while the root's state is GAMESTATE_GAME. In another state the code is
// swallowed, closing included, and the sender still gets true.
enum HandGate : uint8_t { GATE_ANY, GATE_GAME };

// The argument of a window's constructor.
enum HandArg : uint8_t {
  // In a row this gives the argument 0. In a cell it means "keep the row's rule", so a cell cannot
  // use it to turn a row's argument into 0.
  ARG_NONE,
  ARG_TYPE,
  ARG_DATA,
  // Data 0x1234 gives 0x34.
  ARG_DATA_LOW_BYTE,
  ARG_SCREEN_800,     // whether the screen is 800 pixels wide
  ARG_DATA_OR_500,    // data, or 500 when it is 0
  ARG_DATA_NOT_SELF,  // data, or 0 when it is the local player's id
  // WND_SINGLE_ARENA builds its window with the type as argument, but its type 3 is redirected to
  // WND_ARENA type 2. The constant keeps the argument at 3 there, where the type word would give
  // 2.
  ARG_THREE,
};

// Selects how CreateHandWindow creates the window; the value does not change which class is built
// or which argument it gets.
enum HandCreate : uint8_t {
  CREATE_0,    // Create (root, 0)
  CREATE_1,    // Create (root, 1)
  CREATE_OWN,  // the class's own creation with the root alone
};

// Bits of SHandRow::flags. NO_FOCUS makes OpenRowWindow skip its SetFocus, while the steps of
// STAGE_AFTER_OPEN still run.
enum HandFlag : uint8_t { NO_FOCUS = 1 };

using HandOp = void (*)(CMainWnd& root, CControl* wnd, intptr_t type, intptr_t data);

// A row: the code, the member holding its window, the window's class, the
// state it acts in, the action of type 0, 1, 2 and any other type, and how
// the window is made.
struct SHandRow {
  // Must lie inside RANGE_HAND_MANAGED: RowIndex subtracts the range's first code and writes to
  // the array without a check. If two rows had the same code, the later one would win.
  UINT nCode;
  // Null for a row that keeps no window. RunAction then finds nothing to open, close or pass to,
  // so only HA_CALL and HA_OWN have an effect in such a row.
  CControl* CMainWnd::*pMember;
  // Looked up by name when the window opens, so a misspelt name is not caught at build time: no
  // window appears and the member stays empty.
  const char* szClass;
  HandGate gate;
  // Slots 0 to 2 are for the types of the same number and slot 3 is for the rest: type 7 and type
  // -1 both read act[3]. A matching SHandCell takes precedence over these.
  HandAct act[4];
  HandArg arg;
  HandCreate create;
  uint8_t flags;
  // May be null; RunAction then skips the operation. HA_OPEN_OP still opens the window and gives
  // it the focus.
  HandOp pfnOp;  // of HA_OP, HA_CALL and HA_OPEN_OP cells
};

// A type with an action of its own beyond the row's four: another class to
// open, another argument, or another operation.
struct SHandCell {
  // The code and the type together are the key. FindCell takes the first match, so a second cell
  // for the same pair would have no effect.
  UINT nCode;
  // Compared exactly, and it may be 0 to 2 as well: the WND_TUTORIAL cell for type 0 replaces the
  // HA_CLOSE written in its row.
  intptr_t nType;
  HandAct act;
  const char* szClass;  // null: the row's
  // ARG_NONE leaves the row's rule in force.
  HandArg arg;
  HandOp pfnOp;         // null: the row's
};

// A step a window takes beyond the open and close sequences.
enum HandStage : uint8_t {
  // Asked before the action is chosen, so a refusal blocks closing and passing as well as opening.
  STAGE_GATE,           // the code acts only when this holds
  // Asked before the window is built. A refusal leaves the member untouched, and an open window
  // can still be closed.
  STAGE_CAN_OPEN,       // the window opens only when this holds
  // The window has its argument and stands in its member, but the root has not added it yet. From
  // this stage on the result of a step no longer stops the sequence.
  STAGE_BEFORE_ADD,
  STAGE_BEFORE_CREATE,  // added, not created yet
  STAGE_AFTER_CREATE,
  STAGE_AFTER_OPEN,     // after the focus
  // The window still exists and is still in its member, so the step can read from it. Its result
  // cannot prevent the close.
  STAGE_BEFORE_CLOSE,
};
using HandHook = bool (*)(CMainWnd& root, CControl* wnd, intptr_t type, intptr_t data);
// A code may have steps at several stages, as WND_IE_SHOPPING_MALL does. Steps of the same code
// and stage run in table order until one returns false.
struct SHandNote {
  UINT nCode;
  HandStage stage;
  HandHook pfn;
};

// ---- operations on the windows ----------------------------------------------------------

void OpUpdate(CMainWnd&, CControl* wnd, intptr_t, intptr_t) {
  // One operation serves rows of different classes: each cast gives null for a window that is not
  // of its class, and that update is skipped.
  if (auto* arena = dynamic_cast<CPKBaseWndS*>(wnd)) arena->Update();
  if (auto* board = dynamic_cast<CPkBoardWnd*>(wnd)) board->Update(false);
  if (auto* blessings = dynamic_cast<CXmasBlessWnd*>(wnd)) blessings->Update();
  if (auto* race = dynamic_cast<CPetRunWnd*>(wnd)) race->Update();
}
// Reached from the WND_PUPPET_EFFECT cell of type 3. The open banner changes in place, where type
// 1 would close it and build a new one.
void OpSetMode(CMainWnd&, CControl* wnd, intptr_t, intptr_t data) {
  // The puppet banner's phase.
  if (auto* banner = dynamic_cast<CPuppetEffectWnd*>(wnd)) banner->SetPhase(data);
}
// The data word carries a pointer to the text, so the sender must keep that text valid at least
// until the message returns.
void OpSetTitle(CMainWnd&, CControl* wnd, intptr_t, intptr_t data) {
  if (auto* board = dynamic_cast<CMessageBoard*>(wnd)) board->SetTitle(reinterpret_cast<const char*>(data));
}
void OpSetContent(CMainWnd&, CControl* wnd, intptr_t, intptr_t data) {
  if (auto* board = dynamic_cast<CMessageBoard*>(wnd)) board->SetContent(reinterpret_cast<const char*>(data));
}
// The data word is narrowed to 32 bits, so an id must fit in an int32_t.
void OpSetItemId(CMainWnd&, CControl* wnd, intptr_t, intptr_t data) {
  if (auto* list = dynamic_cast<CJumpItemWnd*>(wnd)) list->SetItemId(static_cast<int32_t>(data));
}
// The teleport destinations wait in the shared work buffer, data bytes of it.
void OpAssignData(CMainWnd&, CControl* wnd, intptr_t, intptr_t data) {
  auto* list = dynamic_cast<CJumpItemWnd*>(wnd);
  // Without the shared buffer there is nothing to read, and the list keeps what it has.
  if (!list || !g_pShareText) return;
  // The sender's length is limited to the buffer: data -5 becomes 0, and a length above
  // g_nShareTextSize becomes g_nShareTextSize. Without this the list could be told to read past
  // the end.
  const int length = static_cast<int>(std::clamp<intptr_t>(data, 0, g_nShareTextSize));
  list->AssignData(reinterpret_cast<const BYTE*>(g_pShareText), length);
}
// Sends the same two words back through the root under the code CLUB_RELAYED. The row has no
// member, so it must use HA_CALL for this to run.
void OpRelayToClubs(CMainWnd& root, CControl*, intptr_t type, intptr_t data) { root.Msg(CLUB_RELAYED, type, data); }
// Arena type 3 is the arena window's type 2.
void OpSingleArenaWindow(CMainWnd& root, CControl*, intptr_t, intptr_t) { root.Msg(WND_ARENA, 2, 0); }
// Goes on to the new egg window if that is open. The window's answer is dropped here, because
// operations return nothing.
void OpCapsuleCheck(CMainWnd& root, CControl*, intptr_t type, intptr_t data) { root.HandleNeweggCheckRes(type, data); }
// 817 type 0 closes the tutorial and the help index; type 13 is the index's "不再提示".
void OpCloseTutorial(CMainWnd& root, CControl*, intptr_t, intptr_t) {
  // CloseMember does nothing on an empty member, so the help index below is still closed when the
  // tutorial is not open. That is why the cell uses HA_CALL and not HA_OP, which needs an open
  // tutorial.
  root.CloseMember(root.m_pTutorialWnd);
  if (g_pHelpIndexWnd) {
    // RemoveControl takes the address of a CControl pointer, so it is given a local of that type.
    // What it writes there does not reach g_pHelpIndexWnd.
    CControl* index = g_pHelpIndexWnd;
    root.RemoveControl(&index);
  }
}
// The help index is not the window in m_pTutorialWnd, so the cell calls this whether or not the
// tutorial is open, and the global is tested here.
void OpHelpIndexNoMore(CMainWnd&, CControl*, intptr_t, intptr_t) {
  if (g_pHelpIndexWnd) g_pHelpIndexWnd->OnNoMoreHints();
}
// The row keeps no member, so the shared open and close sequences take no part; CSelkoWnd's static
// handler gets the root and both words.
void OpSelkoWindow(CMainWnd& root, CControl*, intptr_t type, intptr_t data) { CSelkoWnd::OnGameCode(root, type, data); }

// ---- the steps beyond the sequences ----------------------------------------------------------

bool TradeClosed(CMainWnd& root, CControl*, intptr_t, intptr_t) { return root.m_pTradeWnd == nullptr; }
// The pet skill window shows the skills of the pet the player has out.
bool HasCurrentPet(CMainWnd&, CControl*, intptr_t, intptr_t) {
  // A missing helper counts as having no pet, which refuses the opening. It is a STAGE_CAN_OPEN
  // step, so type 0 still closes a window that is already open.
  CSelfHelper* helper = GetSelfHelper();
  return helper && helper->FindCurPet();
}
// With CompositeClosed this makes the two composite windows exclude each other: while one is open,
// the code of the other opens nothing. Neither closes the other by itself.
bool CompositeConfigClosed(CMainWnd& root, CControl*, intptr_t, intptr_t) {
  return root.m_pAutoCompositeConfig == nullptr;
}
bool CompositeClosed(CMainWnd& root, CControl*, intptr_t, intptr_t) { return root.m_pAutoComposite == nullptr; }
// Used at STAGE_GATE, so while the value is 0 the whole WND_ELF code is dropped, type 0 included.
bool HelpAssistantAvailable(CMainWnd&, CControl*, intptr_t, intptr_t) { return g_nHelpAssistantAvailable != 0; }
// Type 2 opens the help on a page of its own: 0 the "Help" setting's, 1 the restaurant's.
bool SetHelpStartPage(CMainWnd&, CControl* wnd, intptr_t type, intptr_t data) {
  // Type 1 also opens the help but leaves its start mode alone. The step runs before the window is
  // added and created, so creation can already use the mode.
  if (type != 2) return true;
  if (auto* help = dynamic_cast<CHelpWndQ*>(wnd)) help->SetStartMode(static_cast<int>(data));
  return true;
}
// Sent while the system window still stands, since the step runs before CloseMember.
// WND_SYSTEM_SUB is an own-rule row, so its type 3 is handled by RunOwnRule.
bool CloseSystemSubWindow(CMainWnd& root, CControl*, intptr_t, intptr_t) {
  root.Msg(WND_SYSTEM_SUB, 3, 0);
  return true;
}
// The WND_EDIT_POP row toggles on every type, which leaves the type word free to carry a number
// for the window, next to the text pointer in the data.
bool SetTipText(CMainWnd&, CControl* wnd, intptr_t type, intptr_t data) {
  if (auto* pop = dynamic_cast<CEditPopWnd*>(wnd)) pop->SetTipText(static_cast<int>(type), reinterpret_cast<const char*>(data));
  return true;
}
// A place that would leave part of an opened window off the screen (a stored
// place from a larger screen, a frame larger than its place allows for) is
// moved inside it.
void KeepOnScreen(CControl* wnd) {
  // The kind is tested first because the static_cast checks nothing, and KeepInsideScreen is
  // called as a CCtrlWindowS method. A null window or a plain control is left where it is.
  if (wnd && wnd->IsKindOf(&CCtrlWindowS::s_TagClass)) static_cast<CCtrlWindowS*>(wnd)->KeepInsideScreen();
}

// A window whose class place leaves part of it off the screen (the
// microphone window counted from the bottom with a frame taller than the
// place allows, the item service centred and moved right on a small screen)
// is moved inside it. Windows that slide in from the edge (the arena's
// announcement) keep their places.
bool InsideScreen(CMainWnd&, CControl* wnd, intptr_t, intptr_t) {
  // The same correction AdoptMember makes for windows opened through OpenMember; row windows get
  // it only through a note, so that sliding windows can go without.
  KeepOnScreen(wnd);
  return true;
}
// The partner list opens above the chat line it serves, at the line's left
// end (the line's "/" opens it).
bool AboveChatLine(CMainWnd& root, CControl* wnd, intptr_t, intptr_t) {
  // The chat line belongs to the game panel, which EnterGame keeps in m_pGamePanel. If the panel
  // or its line is missing, the list keeps the place its class gave it.
  auto* panel = dynamic_cast<CGamePanelWndQ*>(root.m_pGamePanel);
  auto* list = dynamic_cast<CCtrlWindowS*>(wnd);
  if (!panel || !panel->GetEdit() || !list) return true;
  const CControl* line = panel->GetEdit();
  // The list's bottom edge meets the line's top edge: with the line at (10, 560) and a list 200
  // high, the list goes to (10, 360). This needs the list's final height, so the step runs after
  // creation.
  list->MoveScreen(line->m_nScreenX, line->m_nScreenY - list->m_nHeight);
  return true;
}
// The new health notice takes its text.
bool SetWndData(CMainWnd&, CControl* wnd, intptr_t type, intptr_t data) {
  // The text pointer travels in the type word, so the type cannot select an action. The row
  // therefore has HA_TOGGLE in all four slots.
  if (wnd && wnd->IsKindOf(&CNEWHealthNoticeWnd::s_TagClass)) {
    static_cast<CNEWHealthNoticeWnd*>(wnd)->SetWndData(reinterpret_cast<const char*>(type));
  }
  return true;
}
// The health notice takes its text and reply record.
bool SetNoticeData(CMainWnd&, CControl* wnd, intptr_t type, intptr_t data) {
  // Both words are pointers here: the type to the text and the data to the reply record. As with
  // the newer notice, the row toggles on every type for that reason.
  if (wnd && wnd->IsKindOf(&CHealthNoticeWnd::s_TagClass)) {
    static_cast<CHealthNoticeWnd*>(wnd)->SetWndData(reinterpret_cast<const char*>(type),
                                                    reinterpret_cast<const SMsgReply*>(data));
  }
  return true;
}
bool SetArenaMode(CMainWnd&, CControl* wnd, intptr_t type, intptr_t) {
  // WND_GROUP_ARENA opens its window for types 1 and 2, which become modes 1 and 2. The mode is
  // set before creation so that the window can be created for it.
  if (auto* arena = dynamic_cast<CGroupArenaWndS*>(wnd)) arena->SetArenaMode(type == 2 ? 2 : 1);
  return true;
}
// Runs before the close because it needs the live window; once CloseMember has run, the member is
// null.
bool SendPackInfo(CMainWnd&, CControl* wnd, intptr_t, intptr_t) {
  if (auto* safe = dynamic_cast<CSafePackWnd*>(wnd)) safe->SendPackInfo();
  return true;
}
// A row close runs this first, for type 0 and for type 2 on an open board alike.
bool ClearBoardData(CMainWnd&, CControl* wnd, intptr_t, intptr_t) {
  if (auto* board = dynamic_cast<CPkBoardWnd*>(wnd)) board->ClearMgrData();
  return true;
}
// The story window's frames start 36 in: data 40 shows from frame 4.
bool PrepareStory(CMainWnd&, CControl* wnd, intptr_t type, intptr_t data) {
  // Data 36 or less gives frame 0: data 20 makes -16 here, which is raised to 0 below.
  const intptr_t first = data - 36;
  if (auto* story = dynamic_cast<CBUOUIntroduceWnd*>(wnd)) {
    // Count, frames and mode are set after the window is added and before it is created. The boss
    // count is the value at the moment of opening; later changes are not followed here.
    story->m_nBossCount = BossExitState.nValue;
    story->InitFrames(static_cast<int>(first > 0 ? first : 0));
    story->SetMode(type);
  }
  return true;
}
// Registers the new window with the open mall as a tab target. With no mall open nothing is
// registered, and a mall opened later is not told by this step.
bool AttachToMall(CMainWnd& root, CControl* wnd, intptr_t, intptr_t) {
  if (root.m_pShoppingMall && wnd) {
    // Both casts are unchecked, so the windows in these two members must be CCtrlWindowS objects.
    static_cast<CCtrlWindowS*>(root.m_pShoppingMall)->AddTabTarget(static_cast<CCtrlWindowS*>(wnd));
  }
  return true;
}
// The counterpart of AttachToMall. It runs while the window still exists, so the mall does not go
// on holding a target that is about to be removed. The mall may have been closed first, hence the
// test.
bool DetachFromMall(CMainWnd& root, CControl* wnd, intptr_t, intptr_t) {
  if (root.m_pShoppingMall && wnd) {
    static_cast<CCtrlWindowS*>(root.m_pShoppingMall)->RemoveTabTarget(static_cast<CCtrlWindowS*>(wnd));
  }
  return true;
}
// The love board's ring acts on the board record of the data, held by the page host.
bool SetBBSInfo(CMainWnd&, CControl*, intptr_t, intptr_t data) {
  // Data is a pointer to the record; when it is 0, the page host keeps the record it had. The step
  // runs before creation, so the host has the new record by then.
  if (data) CEmbedIE::GetInstance()->SetBBSInfo(*reinterpret_cast<const SBBSInfo*>(data));
  return true;
}
// Runs after creation, so the text is set on a finished window. Data 0 keeps the window's own
// text.
bool SetTextOfData(CMainWnd&, CControl* wnd, intptr_t, intptr_t data) {
  if (data && wnd) wnd->SetText(reinterpret_cast<const char*>(data));
  return true;
}

// ---- the table ----------------------------------------------------------

using MW = CMainWnd;
// The arguments are in the order type 0, type 1, type 2, any other type. ACTS(CLOSE, OPEN, NONE,
// NONE) therefore closes on 0, opens on 1 and ignores the rest.
#define ACTS(a0, a1, a2, other) {HA_##a0, HA_##a1, HA_##a2, HA_##other}
// A row whose code has rules of its own in every type.
#define OWN_ROW(code, gate) {code, nullptr, nullptr, gate, ACTS(OWN, OWN, OWN, OWN), ARG_NONE, CREATE_0, 0, nullptr}

// RowIndex finds rows by code, so their order here does not matter. The WND_CHOICE_LIST and
// WND_COMMON_DLG codes are answered by Msg_ManageChild before it looks at a row; the row of
// WND_COMMON_DLG is what makes HasHandHandler report that code. A new window needs a row here,
// plus cells and notes where it departs from the four actions and the plain sequences.
const SHandRow kHandRows[] = {
    {WND_SKILL, &MW::m_pSkillWnd, "CSkillWndS", GATE_GAME, ACTS(CLOSE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_TEAM, GATE_GAME),
    OWN_ROW(WND_TRADE, GATE_GAME),
    OWN_ROW(WND_NPC, GATE_GAME),
    OWN_ROW(WND_NPC_TRADE_S, GATE_GAME),
    OWN_ROW(WND_NPC_TRADE_Q, GATE_GAME),
    {WND_OTHER_PET, &MW::m_pOtherPetWnd, "COtherPetWndQ", GATE_GAME, ACTS(REOPEN, TOGGLE, REOPEN, REOPEN), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_OTHER_PET_SALE, GATE_GAME),
    {WND_GUILD_CREATE, &MW::m_pGuildCreate, "CGuildCreateWndQ", GATE_GAME, ACTS(CLOSE, TOGGLE, TOGGLE, TOGGLE), ARG_TYPE, CREATE_OWN, 0, nullptr},
    {WND_CLUB_RELAY, nullptr, nullptr, GATE_ANY, ACTS(CALL, CALL, CALL, CALL), ARG_NONE, CREATE_0, 0, OpRelayToClubs},
    OWN_ROW(WND_PET_SUB, GATE_GAME),
    OWN_ROW(WND_PET, GATE_GAME),
    {WND_HELP, &MW::m_pHelpWnd, "CHelpWndQ", GATE_GAME, ACTS(CLOSE, FOCUS, TOGGLE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_MINI_MAP, GATE_GAME),
    {WND_ACCEL, &MW::m_pAccelWnd, "CAccelWndQ", GATE_GAME, ACTS(CLOSE, OWN, OWN, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_REGISTER_SUCCESS, GATE_ANY),
    {WND_CLUB, &MW::m_pClubMaster, "CMMClubWndS", GATE_GAME, ACTS(CLOSE, TOGGLE, OPEN, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_CLUB_FRIEND, &MW::m_pClubFriend, "CClubWndS_Friend", GATE_GAME, ACTS(CLOSE, TOGGLE, OPEN, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_CLUB_LOVER, &MW::m_pClubLover, "CClubWndS_Lover", GATE_GAME, ACTS(CLOSE, TOGGLE, OPEN, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_CLUB_GROUP, &MW::m_pClubGroup, "CClubWndS_Group", GATE_GAME, ACTS(CLOSE, TOGGLE, OPEN, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_CLUB_GUILD, &MW::m_pClubGuild, "CClubWndS_Guild", GATE_GAME, ACTS(CLOSE, TOGGLE, OPEN, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_FACE, GATE_GAME),
    OWN_ROW(WND_NPC2, GATE_GAME),
    OWN_ROW(WND_ZOOM_MAP, GATE_GAME),
    {WND_SYSTEM, &MW::m_pSystemWnd, "CSystemWndQ", GATE_GAME, ACTS(CLOSE, TOGGLE, OPEN, TOGGLE), ARG_TYPE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_SYSTEM_SUB, GATE_GAME),
    {WND_TUTORIAL, &MW::m_pTutorialWnd, "CTutorialWndQ", GATE_GAME, ACTS(CLOSE, OPEN, NONE, NONE), ARG_NONE, CREATE_0, NO_FOCUS, nullptr},
    OWN_ROW(WND_NAME_LIST_Q, GATE_GAME),
    OWN_ROW(WND_MISSION, GATE_GAME),
    {WND_MESSAGE, &MW::m_pMessageWnd, "CMessageWndS", GATE_GAME, ACTS(TOGGLE, PASS, PASS, PASS), ARG_SCREEN_800, CREATE_0, 0, nullptr},
    OWN_ROW(WND_IMPORT_HELP, GATE_GAME),
    OWN_ROW(WND_CHOICE_LIST, GATE_ANY),
    OWN_ROW(WND_SPLIT, GATE_GAME),
    {WND_NAME_LIST_S, &MW::m_pNameList, "CNameListWndS", GATE_GAME, ACTS(CLOSE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_1, 0, nullptr},
    {WND_NAME_CARD, &MW::m_pNameCard, "CNameCardWnd", GATE_GAME, ACTS(CLOSE, OPEN_OR_PASS, OWN, NONE), ARG_TYPE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_LEADER_LIST, GATE_GAME),
    {WND_GUILD_EDIT, &MW::m_pGuildEdit, "CGuildEditWndS", GATE_GAME, ACTS(CLOSE, TOGGLE, OPEN, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_MISSION_PLUS, GATE_ANY),
    {WND_TALK_NAME, &MW::m_pTalkName, "CTalkNameWndQ", GATE_GAME, ACTS(CLOSE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_SEND_EGG, GATE_ANY),
    {WND_PET_SKILL, &MW::m_pPetSkillWnd, "CPetSkillWndQ", GATE_GAME, ACTS(CLOSE, OPEN, OPEN, OPEN), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_MARKET, &MW::m_pMarketWnd, "CMarketWnd", GATE_GAME, ACTS(OWN, OPEN, OPEN, OPEN), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_MARKET_POP, &MW::m_pMarketPop, "CMarketPopWnd", GATE_GAME, ACTS(CLOSE, OPEN, OPEN, OPEN), ARG_DATA, CREATE_0, 0, nullptr},
    OWN_ROW(WND_ITEM_SERVICE, GATE_ANY),
    {WND_RECRUIT_LOVER, &MW::m_pRecruitLover, "CRecruitLoverWndQ", GATE_ANY, ACTS(TOGGLE, OPEN, OPEN, OPEN), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_MIC_VOLUME, &MW::m_pMicVol, "CMicVolWndQ", GATE_GAME, ACTS(CLOSE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_YUANBAO_BUY, &MW::m_pYuanBaoBuy, "CYuanBaoBuyWnd", GATE_GAME, ACTS(CLOSE, REOPEN, REOPEN, REOPEN), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_YUANBAO_SALE, &MW::m_pYuanBaoSale, "CYuanBaoSaleWnd", GATE_GAME, ACTS(CLOSE, REOPEN, REOPEN, REOPEN), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SHOP_CREATE, &MW::m_pShopCreate, "CShopCreateWndQ", GATE_GAME, ACTS(CLOSE, OPEN, OPEN, OPEN), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SHOP_LIST, &MW::m_pShopList, "CShopListWndQ", GATE_GAME, ACTS(CLOSE, OPEN_PASS, OPEN_PASS, OPEN_PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SHOP_BILL, &MW::m_pShopBill, "CShopBillWnd", GATE_GAME, ACTS(CLOSE, OPEN_PASS, OPEN_PASS, OPEN_PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SHOP_ITEM, &MW::m_pShopItem, "CShopItemWndQ", GATE_GAME, ACTS(CLOSE, REOPEN, REOPEN, CLOSE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SHOP_SALE_CFM, &MW::m_pShopSaleCfm, "CShopSaleCFMWnd", GATE_GAME, ACTS(CLOSE, OPEN_PASS, OPEN_PASS, OPEN_PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_IMAGE_IDENTIFY, &MW::m_pImageIdentify, "CImageIdentifyWndQ", GATE_ANY, ACTS(CLOSE, FOCUS, NONE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SORT, &MW::m_pSortWnd, "COrvekSortWndQ", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SEND_ITEM, &MW::m_pSendItem, "CSendItemWnd", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_DATING_CENTRE, GATE_ANY),
    OWN_ROW(WND_DATING_CENTRE_PAGE2, GATE_ANY),
    {WND_DRIFTER_SEND, &MW::m_pDrifterSend, "CDrifterSendWnd", GATE_ANY, ACTS(CLOSE, REOPEN, REOPEN, REOPEN), ARG_TYPE, CREATE_0, 0, nullptr},
    {WND_DRIFTER_RECV, &MW::m_pDrifterRecv, "CDrifterRecvWnd", GATE_ANY, ACTS(TOGGLE, OPEN, CLOSE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_MAKE_A_WISH, &MW::m_pMakeAWish, "CMakeAWishWnd", GATE_ANY, ACTS(TOGGLE, OPEN, CLOSE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_EXTRA_MSG, GATE_GAME),
    OWN_ROW(WND_MARK, GATE_ANY),
    {WND_LOVE_TREE, &MW::m_pLoveTree, "CLoveTreeWnd", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_EDIT_POP, &MW::m_pEditPop, "CEditPopWnd", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_COMMON_DLG, GATE_ANY),
    {WND_LOVE_TREE_STOCK, &MW::m_pLoveTreeStock, "CLoveTreeStockWnd", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_LOVE_TREE_CONSIGN, &MW::m_pLoveTreeConsign, "CLoveTreeConsignWnd", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SERVICE, &MW::m_pServiceWnd, "CServiceWndQ", GATE_GAME, ACTS(CLOSE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_AUTO_COMPOSITE, &MW::m_pAutoComposite, "CAutoCompositeWnd", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_ACTIVITY_BULLETIN, GATE_GAME),
    OWN_ROW(WND_LOOK_FOR_MASTER, GATE_ANY),
    {WND_AUTO_COMPOSITE_CONFIG, &MW::m_pAutoCompositeConfig, "CAutoCompositeConfigWnd", GATE_ANY, ACTS(CLOSE, OPEN, OPEN, OPEN), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SINGLE_ARENA, &MW::m_pSingleArena, "CSingleArenaWndS", GATE_GAME, ACTS(CLOSE, REOPEN, REOPEN, REOPEN), ARG_TYPE, CREATE_0, 0, nullptr},
    {WND_GROUP_ARENA, &MW::m_pGroupArena, "CGroupArenaWndS", GATE_GAME, ACTS(CLOSE, REOPEN, REOPEN, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_ARENA, &MW::m_pArenaWnd, "CSingleChallengeWndS", GATE_GAME, ACTS(CLOSE, REOPEN, REOPEN, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_ARENA_OBSERVE_LIST, &MW::m_pArenaObserveList, "CArenaOberveListWnd", GATE_GAME, ACTS(CLOSE, REOPEN, OP, NONE), ARG_NONE, CREATE_0, 0, OpUpdate},
    {WND_MELEE_ARENA, &MW::m_pMeleeArena, "CMeleeArenaWndS", GATE_GAME, ACTS(CLOSE, REOPEN, PASS, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_PK_SKILL_STUDY, GATE_GAME),
    OWN_ROW(WND_HANDS_FREE, GATE_GAME),
    OWN_ROW(WND_SHOPPING_MALL, GATE_GAME),
    {WND_DARK_CONTRACT, &MW::m_pDarkContract, "CDarkContractWnd", GATE_ANY, ACTS(CLOSE, FOCUS, FOCUS, FOCUS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_XMAS_BLESS, &MW::m_pXmasBless, "CXmasBlessWnd", GATE_ANY, ACTS(CLOSE, OPEN_OP, NONE, NONE), ARG_NONE, CREATE_0, 0, OpUpdate},
    {WND_PET_RUN, &MW::m_pPetRun, "CPetRunWnd", GATE_ANY, ACTS(CLOSE, OPEN_OP, OP, NONE), ARG_NONE, CREATE_0, 0, OpUpdate},
    {WND_PET_RENAME, &MW::m_pPetRename, "CPetRenameWnd", GATE_ANY, ACTS(CLOSE, FOCUS, NONE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_ACCEL_EXT, GATE_ANY),
    OWN_ROW(WND_MAIL_INFO, GATE_ANY),
    OWN_ROW(WND_PK_SCORE, GATE_GAME),
    {WND_PK_SCORE_RANK, &MW::m_pPKScoreRank, "CPKScoreRankWnd", GATE_GAME, ACTS(CLOSE, REOPEN, NONE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_ITEM_SERVICE_1, GATE_ANY),
    {WND_SAFE_PACK, &MW::m_pSafePack, "CSafePackWnd", GATE_GAME, ACTS(CLOSE, OPEN, TOGGLE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SAFE_PACK_SUBMIT, &MW::m_pSafePackSubmit, "CSafePackSubmitWnd", GATE_GAME, ACTS(CLOSE, REOPEN, REOPEN, NONE), ARG_TYPE, CREATE_0, 0, nullptr},
    {WND_SAFE_PACK_INFO, &MW::m_pSafePackInfo, "CSafePackInfoWnd", GATE_GAME, ACTS(CLOSE, REOPEN, NONE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_PK_BOARD, &MW::m_pPkBoard, "CPkBoardWnd", GATE_GAME, ACTS(CLOSE, OPEN, TOGGLE, NONE), ARG_NONE, CREATE_0, 0, OpUpdate},
    {WND_PK_BOARD_MISC, &MW::m_pPkBoardMisc, "CPkBoardMiscWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_EVENTS_BOARD, &MW::m_pEventsBoard, "CEventsBoardWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_STORY, &MW::m_pBuOuIntroduce, "CBUOUIntroduceWnd", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_PUPPET_SCORE, &MW::m_pPuppetScore, "CPuppetScoreWnd", GATE_GAME, ACTS(REOPEN, CLOSE, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_PUPPET_EFFECT, &MW::m_pPuppetEffect, "CPuppetEffectWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_DATA_OR_500, CREATE_0, 0, OpSetMode},
    {WND_EMBEDDED_IE, &MW::m_pEmbeddedIE, "CEmbeddedIEWnd", GATE_GAME, ACTS(CLOSE, OPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, NO_FOCUS, nullptr},
    {WND_IE_SHOPPING_MALL, &MW::m_pIEShoppingMall, "CIEShoppingMallWnd", GATE_GAME, ACTS(CLOSE, OPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, NO_FOCUS, nullptr},
    {WND_PLAYER_SEARCH, &MW::m_pPlayerSearch, "CPlayerSearchWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_BUOU_RANK, &MW::m_pBuOuRank, "CBuOuRankWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_HEALTH_NOTICE, &MW::m_pHealthNotice, "CHealthNoticeWnd", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_ITEM_SERVICE_2, GATE_ANY),
    OWN_ROW(WND_ITEM_SERVICE_3, GATE_ANY),
    OWN_ROW(WND_ITEM_SERVICE_4, GATE_ANY),
    {WND_CLOTHES, &MW::m_pClothes, "CClothesWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, NONE), ARG_DATA_NOT_SELF, CREATE_0, 0, OpUpdate},
    {WND_JUMP_ITEM, &MW::m_pJumpItem, "CJumpItemWnd", GATE_GAME, ACTS(CLOSE, FOCUS, TOGGLE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_ITEM_PROPERTIES, &MW::m_pItemProp, "CItemPropWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, NONE), ARG_DATA, CREATE_0, 0, nullptr},
    {WND_MISC_SEL_PLY, &MW::m_pMiscSelPly, "CMiscSelPlyWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, NONE), ARG_DATA_LOW_BYTE, CREATE_1, 0, nullptr},
    {WND_LOVE_AD, &MW::m_pLoveAd, "CLoveAdWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_IE_BBS, &MW::m_pIEBBS, "CIEBBSWnd", GATE_GAME, ACTS(CLOSE, OPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, NO_FOCUS, nullptr},
    {WND_MESSAGE_BOARD_EXPLAIN, &MW::m_pMessageBoardExplain, "CMessageBoardExplainWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_MESSAGE_BOARD, &MW::m_pMessageBoard, "CMessageBoard", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_TYPEIN_NAME, &MW::m_pTypeinName, "CTypeinNameWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_WEDDING_LIST, &MW::m_pWeddingList, "CWeddingListWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_VOTE_RESULT, &MW::m_pVoteResult, "CVoteResultWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_COMMON_LIST, &MW::m_pCommonList, "CCommonListWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_ITEM_SERVICE_5, GATE_ANY),
    {WND_ELF, &MW::m_pElfWnd, "CElfWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_SHOPPING_GIFT, &MW::m_pShoppingGift, "CShoppingGiftWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_TEAM_ROOM, &MW::m_pTeamRoom, "CTeamRoomWnd", GATE_GAME, ACTS(CLOSE, REOPEN, TOGGLE, PASS), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_TEAM_MEMBER, GATE_GAME),
    {WND_SELKO, nullptr, nullptr, GATE_ANY, ACTS(CALL, CALL, CALL, CALL), ARG_NONE, CREATE_0, 0, OpSelkoWindow},
    {WND_PET_APPEND, &MW::m_pPetApend, "CPetApendWndQ", GATE_ANY, ACTS(HIDE, SHOW, NONE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_NEW_HEALTH_NOTICE, &MW::m_pNewHealthNotice, "CNEWHealthNoticeWnd", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_NEW_EGG, &MW::m_pNewEgg, "CNewEggWnd", GATE_ANY, ACTS(TOGGLE, OPEN_OR_PASS, OPEN_OR_PASS, OPEN_OR_PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_POINT_SHOP_CREATE, &MW::m_pPointShopCreate, "CPointShopCreateWndQ", GATE_GAME, ACTS(CLOSE, OPEN, OPEN, OPEN), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_POINT_SHOP_LIST, &MW::m_pPointShopList, "CPointShopListWndQ", GATE_GAME, ACTS(CLOSE, OPEN_PASS, OPEN_PASS, OPEN_PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_POINT_SHOP_BILL, &MW::m_pPointShopBill, "CPointShopBillWnd", GATE_GAME, ACTS(CLOSE, OPEN_PASS, OPEN_PASS, OPEN_PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_POINT_SHOP_ITEM, &MW::m_pPointShopItem, "CPointShopItemWndQ", GATE_GAME, ACTS(CLOSE, REOPEN, REOPEN, CLOSE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_BABY, &MW::m_pBabyWnd, "COrvekBabyWndQ", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_BABY_NAME, &MW::m_pBabyName, "CBabyNameWndQ", GATE_ANY, ACTS(TOGGLE, TOGGLE, TOGGLE, TOGGLE), ARG_NONE, CREATE_OWN, 0, nullptr},
    {WND_NEW_EGG_SELECT, &MW::m_pNewEggSelect, "CNewEggSelectWnd", GATE_ANY, ACTS(TOGGLE, OPEN_OR_PASS, OPEN_OR_PASS, OPEN_OR_PASS), ARG_NONE, CREATE_0, 0, nullptr},
    {WND_CAPSULE_CHECK, nullptr, nullptr, GATE_ANY, ACTS(CALL, CALL, CALL, CALL), ARG_NONE, CREATE_0, 0, OpCapsuleCheck},
    {WND_BLACK_NAME, &MW::m_pBlackName, "CBlackNameWnd", GATE_ANY, ACTS(CLOSE, FOCUS, NONE, NONE), ARG_NONE, CREATE_0, 0, nullptr},
    OWN_ROW(WND_ITEM_SERVICE_8, GATE_ANY),
    OWN_ROW(WND_ITEM_SERVICE_9, GATE_ANY),
};
#undef ACTS
#undef OWN_ROW

// With WND_SHOP_ITEM, type 1 has no cell and opens the row's CShopItemWndQ, while type 2 closes
// whatever m_pShopItem holds and puts a CShopOperateWndQ there. Windows of different classes thus
// take turns in one member, so code using such a member must check the class.
const SHandCell kHandCells[] = {
    {WND_HELP, 3, HA_PASS, nullptr, ARG_NONE, nullptr},
    {WND_TUTORIAL, 0, HA_CALL, nullptr, ARG_NONE, OpCloseTutorial},
    {WND_TUTORIAL, CHelpIndexWndQ::kNoMoreType, HA_CALL, nullptr, ARG_NONE, OpHelpIndexNoMore},
    {WND_NAME_CARD, 3, HA_OPEN_OR_PASS, nullptr, ARG_TYPE, nullptr},
    {WND_SHOP_ITEM, 2, HA_REOPEN, "CShopOperateWndQ", ARG_NONE, nullptr},
    {WND_SHOP_ITEM, 3, HA_REOPEN, "CShopSaleWndQ", ARG_NONE, nullptr},
    {WND_SINGLE_ARENA, 3, HA_CALL, nullptr, ARG_NONE, OpSingleArenaWindow},
    {WND_SINGLE_ARENA, 5, HA_OP, nullptr, ARG_NONE, OpUpdate},
    {WND_GROUP_ARENA, 3, HA_OP, nullptr, ARG_NONE, OpUpdate},
    {WND_ARENA, 2, HA_REOPEN, "CSingleArenaWndS", ARG_THREE, nullptr},
    {WND_ARENA, 3, HA_REOPEN, "CMatchChallengeWnds", ARG_NONE, nullptr},
    {WND_ARENA, 4, HA_REOPEN, "CArenaEnterWnds", ARG_NONE, nullptr},
    {WND_ARENA, 5, HA_REOPEN, "CArenaLeaveWnds", ARG_NONE, nullptr},
    {WND_ARENA, 6, HA_OP, nullptr, ARG_NONE, OpUpdate},
    {WND_PK_BOARD, 3, HA_OP, nullptr, ARG_NONE, OpUpdate},
    {WND_PUPPET_EFFECT, 3, HA_OP, nullptr, ARG_NONE, OpSetMode},
    {WND_CLOTHES, 3, HA_OP, nullptr, ARG_NONE, OpUpdate},
    {WND_JUMP_ITEM, 3, HA_OP, nullptr, ARG_NONE, OpAssignData},
    {WND_JUMP_ITEM, 4, HA_OP, nullptr, ARG_NONE, OpSetItemId},
    {WND_MESSAGE_BOARD, 3, HA_OP, nullptr, ARG_NONE, OpSetTitle},
    {WND_MESSAGE_BOARD, 4, HA_OP, nullptr, ARG_NONE, OpSetContent},
    {WND_POINT_SHOP_ITEM, 2, HA_REOPEN, "CPointShopOperateWndQ", ARG_NONE, nullptr},
};

// These steps are run by OpenRowWindow and CloseRowWindow, and by Msg_ManageChild for the gate. A
// direct OpenMember or CloseMember runs none of them, so a window with a note should be opened and
// closed through its code.
const SHandNote kHandNotes[] = {
    {WND_HELP, STAGE_BEFORE_ADD, SetHelpStartPage},
    {WND_SYSTEM, STAGE_BEFORE_CLOSE, CloseSystemSubWindow},
    {WND_NAME_LIST_S, STAGE_CAN_OPEN, TradeClosed},
    {WND_PET_SKILL, STAGE_CAN_OPEN, HasCurrentPet},
    {WND_EDIT_POP, STAGE_AFTER_OPEN, SetTipText},
    {WND_TALK_NAME, STAGE_AFTER_OPEN, AboveChatLine},
    {WND_MIC_VOLUME, STAGE_AFTER_OPEN, InsideScreen},
    {WND_ITEM_SERVICE_5, STAGE_AFTER_OPEN, InsideScreen},
    {WND_AUTO_COMPOSITE, STAGE_CAN_OPEN, CompositeConfigClosed},
    {WND_AUTO_COMPOSITE_CONFIG, STAGE_CAN_OPEN, CompositeClosed},
    {WND_GROUP_ARENA, STAGE_BEFORE_CREATE, SetArenaMode},
    {WND_SAFE_PACK, STAGE_BEFORE_CLOSE, SendPackInfo},
    {WND_PK_BOARD, STAGE_BEFORE_CLOSE, ClearBoardData},
    {WND_STORY, STAGE_BEFORE_CREATE, PrepareStory},
    {WND_IE_SHOPPING_MALL, STAGE_AFTER_CREATE, AttachToMall},
    {WND_IE_SHOPPING_MALL, STAGE_BEFORE_CLOSE, DetachFromMall},
    {WND_HEALTH_NOTICE, STAGE_AFTER_OPEN, SetNoticeData},
    {WND_LOVE_AD, STAGE_BEFORE_CREATE, SetBBSInfo},
    {WND_WEDDING_LIST, STAGE_AFTER_CREATE, SetTextOfData},
    {WND_ELF, STAGE_GATE, HelpAssistantAvailable},
    {WND_NEW_HEALTH_NOTICE, STAGE_AFTER_OPEN, SetWndData},
};

// Runs the code's steps of a stage; false when one of them says no.
bool RunNotes(UINT code, HandStage stage, CMainWnd& root, CControl* wnd, intptr_t type, intptr_t data) {
  // A code without a step at this stage gives true, so windows without notes are neither gated nor
  // refused.
  for (const SHandNote& note : kHandNotes) {
    // The first refusal ends the scan, and later steps of that stage are not run.
    if (note.nCode == code && note.stage == stage && !note.pfn(root, wnd, type, data)) return false;
  }
  return true;
}

// The rows by code, one entry a code of the range (none for the codes without
// a handler and for the screen states, message boxes and window help, which
// the root takes itself).
const SHandRow* const* RowIndex() {
  // Static storage starts as null pointers, and codes without a row stay that way. The size counts
  // both ends of the range: 769 to 944 makes 176 entries.
  static const SHandRow* index[RANGE_HAND_MANAGED.nLast - RANGE_HAND_MANAGED.nFirst + 1] = {};
  static bool built = false;
  if (!built) {
    // The entry is the distance from the first code: with a range starting at 769, code 771 is
    // entry 2. The stored addresses stay valid because kHandRows is a static table.
    for (const SHandRow& row : kHandRows) index[row.nCode - RANGE_HAND_MANAGED.nFirst] = &row;
    built = true;
  }
  return index;
}

// Null means that the type has no rule of its own and the row's four actions decide.
const SHandCell* FindCell(UINT code, intptr_t type) {
  for (const SHandCell& cell : kHandCells) {
    if (cell.nCode == code && cell.nType == type) return &cell;
  }
  return nullptr;
}

// Turns the rule into the single number a window may take. A window that takes none ignores the
// result, so the value matters only for classes with IHandArgument.
intptr_t ConstructorArgument(HandArg rule, intptr_t type, intptr_t data) {
  switch (rule) {
    case ARG_TYPE:
      return type;
    case ARG_DATA:
      return data;
    case ARG_DATA_LOW_BYTE:
      return data & 0xFF;
    case ARG_SCREEN_800:
      // The comparison gives 1 or 0; with no graphics object it gives 0, as for a screen of
      // another width.
      return g_pGraphic && g_pGraphic->GetWidth() == 800;
    case ARG_DATA_OR_500:
      // Data 0 gives 500 and data 120 stays 120, so a sender cannot ask for 0 itself.
      return data ? data : 500;
    case ARG_DATA_NOT_SELF:
      // With the local player's id 42, data 42 gives 0 and data 43 stays 43. Before the character
      // exists there is no id to compare with, so data passes unchanged.
      return g_pCharacter && data == static_cast<intptr_t>(g_pCharacter->GetId()) ? 0 : data;
    case ARG_THREE:
      return 3;
    case ARG_NONE:
    default:
      return 0;
  }
}

// A new window of the class (through its class record); none when the class
// is unknown or makes no control.
CControl* NewHandWindow(const CTagClass* record) {
  // A null record and a record without a factory both lead to a null object, which the lines below
  // turn into "no window".
  CCtrlBaseTag* object = record && record->m_pfnCreateObject ? record->m_pfnCreateObject() : nullptr;
  if (object && object->IsKindOf(&CControl::s_TagClass)) return static_cast<CControl*>(object);
  // An object that is not a control is destroyed here, since the caller would have no pointer to
  // it. Deleting null does nothing, so the two failures share this line.
  delete object;
  return nullptr;
}
// An unregistered or null name ends in a null window, not an error, so callers must test the
// result.
CControl* NewHandWindow(const char* className) { return NewHandWindow(className ? CTagClass::FindType(className) : nullptr); }

// The argument of the window's constructor: a window that takes one gets it
// before it is created.
void GiveHandArgument(CControl* wnd, intptr_t arg) {
  // The cast reaches the interface from a CControl pointer and gives null for a window without it.
  // A window that has it is told the argument even when it is 0.
  if (auto* taker = dynamic_cast<IHandArgument*>(wnd)) taker->TakeHandArgument(arg);
}

// The window must not be null. The flag matters only for CCtrlWindowS windows, and own only for
// the game panel: another class with own set goes on to the branches below.
void CreateHandWindow(CMainWnd& root, CControl* wnd, int flag, bool own) {
  // Tested first, so that a panel asked for its own creation does not take the general branch.
  if (own && wnd->IsKindOf(&CGamePanelWndQ::s_TagClass)) {
    static_cast<CGamePanelWndQ*>(wnd)->Create(&root);
  } else if (wnd->IsKindOf(&CCtrlWindowS::s_TagClass)) {
    static_cast<CCtrlWindowS*>(wnd)->Create(&root, flag);
  } else {
    // A control that is not a CCtrlWindowS starts at 0, 0 with no size, so it has to set its own
    // place and size.
    wnd->Create(&root, 0, 0, 0, 0, CS_NOBACK, 0, nullptr);
  }
}

// The open sequence of a row's window, with the row's steps between.
CControl* OpenRowWindow(CMainWnd& root, const SHandRow& row, const SHandCell* cell, intptr_t type, intptr_t data) {
  // A reference to the root's pointer, not a copy: its address is what identifies the window in
  // RecordOpenSlot, ForgetOpenSlot and ReportGuideMember.
  CControl*& member = root.*row.pMember;
  // Asked before anything is built, so a refusal leaves nothing to undo.
  if (!RunNotes(row.nCode, STAGE_CAN_OPEN, root, member, type, data)) return nullptr;
  const char* className = cell && cell->szClass ? cell->szClass : row.szClass;
  CControl* wnd = NewHandWindow(className);
  // An unknown class leaves the member as it was, which is empty when RunAction opens, and nothing
  // has been added to the root.
  if (!wnd) return nullptr;
  // For WND_ARENA type 2 the cell says ARG_THREE, so the window gets 3. For WND_SHOP_ITEM type 2
  // the cell says ARG_NONE, so the row's rule is used and gives 0.
  GiveHandArgument(wnd, ConstructorArgument(cell && cell->arg != ARG_NONE ? cell->arg : row.arg, type, data));
  // Set before the window is added and created, so code that runs during those steps can already
  // find the window through the root.
  member = wnd;
  RunNotes(row.nCode, STAGE_BEFORE_ADD, root, wnd, type, data);
  root.AddControl(wnd, -1);
  // Records the member's address, so the window counts as open and CloseMember can later drop the
  // record by the same address.
  root.RecordOpenSlot(&member);
  RunNotes(row.nCode, STAGE_BEFORE_CREATE, root, wnd, type, data);
  CreateHandWindow(root, wnd, row.create == CREATE_1 ? 1 : 0, row.create == CREATE_OWN);
  RunNotes(row.nCode, STAGE_AFTER_CREATE, root, wnd, type, data);
  // Comes after creation and before the STAGE_AFTER_OPEN steps, so a step that moves the window or
  // fills in text works on one that already has the focus.
  if (!(row.flags & NO_FOCUS)) wnd->SetFocus();
  RunNotes(row.nCode, STAGE_AFTER_OPEN, root, wnd, type, data);
  // Tells the basic guide, if it follows this member, that the window is now open; CloseMember
  // reports the opposite.
  root.ReportGuideMember(member, 1);
  return wnd;
}

// Closing an empty member does nothing and runs no step, so HA_CLOSE and HA_REOPEN need not test
// first.
void CloseRowWindow(CMainWnd& root, const SHandRow& row, intptr_t type, intptr_t data) {
  CControl*& member = root.*row.pMember;
  if (!member) return;
  // The result is not looked at: a step here can prepare for the close but not refuse it.
  RunNotes(row.nCode, STAGE_BEFORE_CLOSE, root, member, type, data);
  root.CloseMember(member);
}

// Carries out one action. The cell, which may be null, can replace the row's class, argument and
// operation, while the member, the flags and the way of creation still come from the row.
void RunAction(CMainWnd& root, const SHandRow& row, HandAct act, const SHandCell* cell, intptr_t type, intptr_t data) {
  // Points at the member instead of copying its value, so the helpers below see the change after a
  // close or an open in the same action. HA_REOPEN depends on this: its open() must find the
  // member empty again.
  CControl* const* held = row.pMember ? &(root.*row.pMember) : nullptr;
  // Does nothing when the row has no member or the window is already open, so a repeated HA_OPEN
  // neither builds a second window nor gives the first one the focus.
  auto open = [&] { return held && !*held && OpenRowWindow(root, row, cell, type, data); };
  // Reads the member at the moment of the call. After an open that was refused or failed there is
  // no window, and the code is dropped.
  auto pass = [&] {
    if (held && *held) (*held)->Msg(row.nCode, type, data);
  };
  // The cell's operation wins: WND_MESSAGE_BOARD has none in its row and takes a different one for
  // type 3 and type 4.
  const HandOp op = cell && cell->pfnOp ? cell->pfnOp : row.pfnOp;
  switch (act) {
    case HA_CLOSE:
      CloseRowWindow(root, row, type, data);
      break;
    case HA_OPEN:
      open();
      break;
    case HA_TOGGLE:
      if (held && *held) CloseRowWindow(root, row, type, data);
      else open();
      break;
    // If the new window cannot be made, the old one is gone all the same and the member stays
    // empty.
    case HA_REOPEN:
      CloseRowWindow(root, row, type, data);
      open();
      break;
    case HA_FOCUS:
      if (held && *held) (*held)->SetFocus();
      else open();
      break;
    case HA_PASS:
      pass();
      break;
    // A window that was already open gets the code too, so a further message can update it without
    // rebuilding it.
    case HA_OPEN_PASS:
      open();
      pass();
      break;
    // A newly opened window is not handed the code, unlike with HA_OPEN_PASS. For ARG_TYPE rows
    // such as WND_NAME_CARD the type reaches the new window as its constructor argument instead.
    case HA_OPEN_OR_PASS:
      if (held && *held) pass();
      else open();
      break;
    // The window stays in its member and keeps its open record, so the next HA_SHOW brings back
    // the same object. Neither action creates a window.
    case HA_HIDE:
    case HA_SHOW:
      if (held && *held) {
        (*held)->SetShow(act == HA_SHOW);
        (*held)->SetEnable(act == HA_SHOW);
      }
      break;
    case HA_OP:
      if (held && *held && op) op(root, *held, type, data);
      break;
    case HA_CALL:
      // The null test on held matters here, because the rows WND_CLUB_RELAY, WND_SELKO and
      // WND_CAPSULE_CHECK have no member.
      if (op) op(root, held ? *held : nullptr, type, data);
      break;
    case HA_OPEN_OP:
      if (!held) break;
      if (!*held) {
        // Opened without the focus: the focus follows in every case.
        SHandRow quiet = row;
        // Set on a copy, because the table is constant and the row's own flags must stay as they
        // are for other actions.
        quiet.flags |= NO_FOCUS;
        OpenRowWindow(root, quiet, cell, type, data);
      }
      // Tested again, since the open above may have been refused or failed.
      if (*held) {
        (*held)->SetFocus();
        // Runs for a new window and for one already open, so the same code both opens the window
        // and refreshes it.
        if (op) op(root, *held, type, data);
      }
      break;
    case HA_OWN:
      // The result is dropped: a code without a rule simply has no effect.
      RunOwnRule(root, row.nCode, type, data);
      break;
    case HA_NONE:
      break;
  }
}

}  // namespace

// ---- the root's side ----------------------------------------------------------

// Every code of the range returns 1. The screen states, message boxes, window
// help and the choice list come first; every other code acts by its row, when the row's
// gate lets it.
bool CMainWnd::Msg_ManageChild(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMainWnd::Msg_ManageChild");
  // The codes named here are answered before the table is looked at, so no row's gate applies to
  // them. The state codes in particular must work outside the game, as they are what changes the
  // state.
  switch (code) {
    case GAMESTATE_LOGIN:
      EnterLoginScreen();
      return true;
    case GAMESTATE_SELECT:
      EnterCharacterSelection();
      return true;
    case GAMESTATE_GAME:
      EnterGame();
      return true;
    case WND_MSGBOX:
      return OnMsgBoxCode(type, data);
    case WND_WINDOW_HELP:
      return OnWindowHelpCode(type, data);
    case WND_CHOICE_LIST:
      // The type is not used for this code; only the data goes on.
      ReloadChoiceList(data);
      return true;
    case WND_COMMON_DLG:
      return OnCommonDlgCode(type, data);
    default:
      break;
  }
  // Must come before the subtraction below, which would otherwise index outside the array. A code
  // outside the range is also answered with true.
  if (!RANGE_HAND_MANAGED.Has(code)) return true;
  const SHandRow* row = RowIndex()[code - RANGE_HAND_MANAGED.nFirst];
  if (!row) return true;
  // The state is compared at the moment of the message. A code sent too early is lost, not kept
  // for later, which fixes the order of steps in EnterGame.
  if (row->gate == GATE_GAME && m_nGameState != GAMESTATE_GAME) return true;
  // A row without a member passes a null window to the gate step.
  if (!RunNotes(code, STAGE_GATE, *this, row->pMember ? this->*row->pMember : nullptr, type, data)) return true;
  const SHandCell* cell = FindCell(code, type);
  // The range test keeps the index inside the four slots: type 2 reads slot 2, while types -1 and
  // 9 read slot 3. With a cell the row's actions are not consulted.
  const HandAct act = cell ? cell->act : row->act[type >= 0 && type <= 2 ? type : 3];
  RunAction(*this, *row, act, cell, type, data);
  return true;
}

// Says whether a code is handled at all, not whether it would act now: the game state and the gate
// steps are not asked. The codes listed here by name must match those Msg_ManageChild answers
// without a row.
bool HasHandHandler(UINT code) {
  if (code == GAMESTATE_LOGIN || code == GAMESTATE_SELECT || code == GAMESTATE_GAME || code == WND_MSGBOX ||
      code == WND_WINDOW_HELP || code == WND_CHOICE_LIST)
    return true;
  return RANGE_HAND_MANAGED.Has(code) && RowIndex()[code - RANGE_HAND_MANAGED.nFirst] != nullptr;
}

// Shows and enables the open windows, or hides and disables them, except those in kept. The
// entries of kept are addresses of the root's members, not window pointers.
void CMainWnd::ShowOpenWindows(bool show, std::initializer_list<const void*> kept) const {
  ForEachOpenWindow([&](CControl* wnd, const void* field) {
    for (const void* member : kept) {
      // Leaves the lambda for this window only; the walk goes on with the next one.
      if (member == field) return;
    }
    wnd->SetEnable(show);
    wnd->SetShow(show);
  });
}

// Removes the record of one member by its address. An address that was not recorded changes
// nothing.
void CMainWnd::ForgetOpenSlot(const void* field) {
  for (size_t i = 0; i < m_OpenSlots.size(); i++) {
    if (m_OpenSlots[i].pField != field) continue;
    m_OpenSlots.erase(m_OpenSlots.begin() + static_cast<std::ptrdiff_t>(i));
    // Stopping here means one record is removed per call, and the loop does not go on over a list
    // whose later entries have just moved down.
    return;
  }
}

// A null or unknown name gives a null record, and so a null result with the member unchanged.
CControl* CMainWnd::OpenMember(CControl*& member, const char* className, intptr_t arg, int createFlag, bool focus) {
  return OpenMember(member, className ? CTagClass::FindType(className) : nullptr, arg, createFlag, focus);
}

// Opens a window outside the row table: no gate, no notes and no test of the member's old value,
// which AdoptMember writes over. On failure the member is not touched.
CControl* CMainWnd::OpenMember(CControl*& member, const CTagClass* windowClass, intptr_t arg, int createFlag,
                               bool focus) {
  GUARD("CMainWnd::OpenMember");
  CControl* wnd = NewMemberWindow(windowClass, arg);
  return wnd ? AdoptMember(member, wnd, createFlag, focus) : nullptr;
}

// The window is built and has its argument but is not yet added or created. A caller can set it up
// further before passing it to AdoptMember; until then it belongs to the caller.
CControl* CMainWnd::NewMemberWindow(const CTagClass* windowClass, intptr_t arg) {
  CControl* wnd = NewHandWindow(windowClass);
  if (wnd) GiveHandArgument(wnd, arg);
  return wnd;
}

// Takes a window that must not be null and puts it in the member, in the same order as
// OpenRowWindow but without the notes. It is split from NewMemberWindow so that a caller can work
// on the window in between.
CControl* CMainWnd::AdoptMember(CControl*& member, CControl* wnd, int createFlag, bool focus) {
  member = wnd;
  AddControl(wnd, -1);
  RecordOpenSlot(&member);
  CreateHandWindow(*this, wnd, createFlag, false);
  // After creation, when the window has its place and size, and before the focus. Row windows get
  // this only through the InsideScreen note.
  KeepOnScreen(wnd);
  if (focus) wnd->SetFocus();
  ReportGuideMember(member, 1);
  return wnd;
}

// The shared end of a window's life: it is safe to call on an empty member, and afterwards the
// member is null, so the next open finds it free.
void CMainWnd::CloseMember(CControl*& member) {
  if (!member) return;
  // Dropped before the removal, so the list of open windows no longer names this member while its
  // window is being taken down.
  ForgetOpenSlot(&member);
  RemoveControl(&member);
  member = nullptr;
  // The member is already null, which does no harm: the guide row is found by the member's address
  // and not by its value.
  ReportGuideMember(member, 0);
}

// The hand-managed windows the basic guide waits for.
void CMainWnd::ReportGuideMember(const CControl* const& member, int opened) {
  // A window followed by the guide needs an entry here, with the code under which
  // ReportGuideWindow is to hear of it.
  static constexpr struct {
    CControl* CMainWnd::*pMember;
    UINT nCode;
  } kGuideWindows[] = {
      {&CMainWnd::m_pPetWnd, WND_PET},
      {&CMainWnd::m_pAutoComposite, WND_AUTO_COMPOSITE},
      {&CMainWnd::m_pShoppingMall, WND_SHOPPING_MALL},
  };
  for (const auto& row : kGuideWindows) {
    // Compares addresses, because several empty members would be equal by value. The caller must
    // therefore pass the root's member itself; a local copy of the pointer would match no entry.
    if (&(this->*row.pMember) == &member) ReportGuideWindow(static_cast<int>(row.nCode), opened);
  }
}

// The result belongs to the new egg window, which keeps its own member; with that window closed
// the answer is 0.
intptr_t CMainWnd::HandleNeweggCheckRes(intptr_t type, intptr_t data) {
  return m_pNewEgg ? m_pNewEgg->Msg(WND_CAPSULE_CHECK, type, data) : 0;
}

// ---- the screen states ----------------------------------------------------------

namespace {

// Shared by the login and the character selection screens.
const char kMenuMusic[] = "menu.ogg";

}  // namespace

void CMainWnd::EnterLoginScreen() {
  // A repeated state code is ignored, so the music does not restart and no second login window is
  // written over the first.
  if (m_nGameState == GAMESTATE_LOGIN) return;
  AudioPlayMusic(kMenuMusic);
  // Set before the window opens, so codes handled during its creation are judged by the new state.
  m_nGameState = GAMESTATE_LOGIN;
  OpenMember(m_pLoginWnd, &CLoginWnd::s_TagClass, 0, 0, false);
}

void CMainWnd::EnterCharacterSelection() {
  if (m_nGameState == GAMESTATE_SELECT) return;
  // Clears the child windows of the screen being left before the state changes and the new
  // screen's window is opened.
  ClearChildControl();
  m_nGameState = GAMESTATE_SELECT;
  // If the member still holds a window at this point, that window is kept and the music is left as
  // it is.
  if (m_pSelectCharWnd) return;
  AudioPlayMusic(kMenuMusic);
  OpenMember(m_pSelectCharWnd, "CSelectCharWndQ", 0, 0, false);
}

void CMainWnd::EnterGame() {
  if (m_nGameState == GAMESTATE_GAME) return;
  ClearChildControl();
  // Must come before the messages below: the WND_MINI_MAP row has GATE_GAME, so its code would be
  // swallowed under the old state.
  m_nGameState = GAMESTATE_GAME;
  // Made directly and not through OpenMember, because this window is created with the root alone.
  // The lines below repeat the shared order by hand: member, add, record, create.
  m_pGameWnd = new CGameWnd;
  AddControl(m_pGameWnd, -1);
  RecordOpenSlot(&m_pGameWnd);
  m_pGameWnd->Create(this);
  // An own-rule row, so the mini map is opened or not by RunOwnRule, after the game window is in
  // place.
  Msg(WND_MINI_MAP, 0, 0);
  OpenMember(m_pHelpAlarm, "CHelpAlarmWnd", 0, 0, false);
  OpenMember(m_pMonitorWnd, "CMonitorWndQ", 0, 0, false);
  OpenMember(m_pPetMonitor, "CPetMonitorWnd", 0, 0, false);
  // These three windows are opened by sending their codes with AUTO_TYPE_OPEN, not by filling a
  // member here.
  for (UINT code : {AUTO_VOLCANO_ISLAND_MON, AUTO_VOLCANO_WIZARD, AUTO_PIG_MONITOR}) Msg(code, AUTO_TYPE_OPEN, 0);
  OpenMember(m_pPlayerMon, "CPlayerMonWnd", 0, 0, false);
  OpenMember(m_pLowerRight, "CLowerRightWndQ", 0, 0, false);
  // Built by hand because the panel needs its own creation, and OpenMember has no way to ask for
  // it: AdoptMember passes false for own.
  CControl* panel = NewHandWindow("CGamePanelWndQ");
  // The panel comes last, so a missing class leaves the other game windows open and just the panel
  // absent. AboveChatLine allows for that.
  if (!panel) return;
  // Set before creation, so code that runs while the panel is being created can reach it through
  // the root.
  m_pGamePanel = panel;
  AddControl(panel, -1);
  RecordOpenSlot(&m_pGamePanel);
  CreateHandWindow(*this, panel, 0, true);
}
