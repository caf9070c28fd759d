/*
 * Runs one small dialogue whose frame, controls, texts and OK action all follow from m_nMode. The
 * mode must be set before Create, which turns it into a style and frame; OnCreate then makes the
 * controls that mode needs and OnDraw writes its texts from a table. Controls a mode has no use
 * for stay null, so Msg and the helpers tell the cases apart by null checks. OK and detect send
 * the typed name to the server, and closing goes through the window code, not through a delete.
 */
#include "guild/GuildCreateWnd.h"

#include <iterator>
#include <string>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CGuildCreateWndQ, CCtrlWindowS, "CGuildCreateWndQ", 1);

namespace {

// How a mode looks: the window style (its frame set) and the frame, and the
// size of the plain panel that stands in while the frame picture is missing.
struct SModeLook {
  int style, frame;
  int width, height;
};
constexpr SModeLook kNameLook = {14, 57, 340, 150};
constexpr SModeLook kAskNameLook = {15, 45, 300, 135};
constexpr SModeLook kQuestionLook = {16, 44, 380, 150};
// Modes 1 to 9; any other mode shows a question frame with its close button.
constexpr SModeLook kLooks[] = {kNameLook,     kQuestionLook, kAskNameLook, kAskNameLook, kAskNameLook,
                                kQuestionLook, kQuestionLook, kQuestionLook, kQuestionLook};

// Modes count from 1 and the table from 0: mode 5 reads kLooks[4], while 0 or 10 falls back to the
// question look.
const SModeLook& LookOf(int mode) {
  return mode >= 1 && mode <= static_cast<int>(std::size(kLooks)) ? kLooks[mode - 1] : kQuestionLook;
}

// Modes 3, 4 and 5 share one layout, with the edit below the buttons. Mode 5 asks in it for a
// player's name, not a guild's.
bool AsksForGuildName(int mode) {
  return mode == CGuildCreateWndQ::MODE_HOSTILE || mode == CGuildCreateWndQ::MODE_FRIENDLY ||
         mode == CGuildCreateWndQ::MODE_NEW_HEAD;
}
// Modes 2, 6, 7 and 9 get an OK and a cancel button and no edit.
bool IsQuestion(int mode) {
  return mode == CGuildCreateWndQ::MODE_DISBAND || mode == CGuildCreateWndQ::MODE_RESIGN ||
         mode == CGuildCreateWndQ::MODE_HEAD_OFFER || mode == CGuildCreateWndQ::MODE_LEAVE;
}

constexpr int kDialogueOkSkin = 4, kDialogueCancelSkin = 5, kDetectSkin = 277, kChoiceSkin = 168, kJoinSkin = 144;
constexpr int kChoiceCount = 3, kChoiceSpacing = -28;
constexpr int kNewGuildNameBytes = 15;
constexpr DWORD kDialogueEditStyle = 2049;
constexpr int kDialogueFont = 1;
constexpr int kDialogueTextKind = 0, kDialogueHintKind = 5;

DWORD DialogueColor(int kind) { return g_EngineSettings.Color(CTextColor::GetColorIndex(kind)); }

// The texts of a mode at their places.
struct SModeText {
  int mode;
  int x, y;
  const char* text;
  int kind;
};
// One row is one line of text, so a mode may have several, 14 pixels apart in modes 3 to 5. Modes
// 1 and 7 have no row; the text of mode 7 starts with the guild's name and is put together in
// OnDraw.
constexpr SModeText kModeTexts[] = {
    {2, 75, 65, "你确定要解散旅团吗？", kDialogueTextKind},
    {3, 30, 26, "请输入你要建立敌对关系的旅团名字。", kDialogueTextKind},
    {3, 30, 40, "注意，敌对关系是相互的，对方旅团也会把己方", kDialogueTextKind},
    {3, 30, 54, "旅团列为敌对关系。", kDialogueTextKind},
    {4, 30, 26, "请输入你要建立友好关系的旅团名字。", kDialogueTextKind},
    {4, 30, 40, "对方团长必须在线，并选择同意建立关系才可以。", kDialogueTextKind},
    {5, 30, 26, "    请输入新团长的名字，新的团长首先必须是", kDialogueTextKind},
    {5, 30, 40, "你们旅团的成员，才有资格接收你的让贤哦。", kDialogueTextKind},
    {6, 75, 65, "你确定要把团长之位让出吗？", kDialogueTextKind},
    {8, 120, 88, "参加旅团功能", kDialogueTextKind},
    {8, 100, 125, "想了解旅团的情况，到蘑菇房找彩菱妹妹帮忙吧", kDialogueHintKind},
    {9, 75, 65, "你确定要退出旅团吗？", kDialogueTextKind},
};
constexpr char kHeadOfferText[] = "旅团希望你接任新一代的团长";

// The close button, OK and cancel all end here.
void CloseCreateWindow() {
  PostWnd(WND_GUILD_CREATE, 0, 0);
}

}  // namespace

bool CGuildCreateWndQ::s_bCentreOnOpen = true;

CGuildCreateWndQ::~CGuildCreateWndQ() {
  // Gives the class the last screen position. OnCreate centres only the first dialogue of the run,
  // so it does not override this for later ones.
  GuardedCall("CGuildCreateWndQ::~CGuildCreateWndQ", __LINE__, [this] { SetClassPos(m_nScreenX, m_nScreenY); });
}

bool CGuildCreateWndQ::Create(CControl* parent, int page) {
  GUARD("CGuildCreateWndQ::Create");
  // The look is chosen before the base Create runs. A mode that came later would leave the frame
  // of mode 1, the default.
  const SModeLook& look = LookOf(m_nMode);
  m_nFrameBase = GetStyleTexId(look.style);
  SetClassFrame(look.frame);
  return CCtrlWindowS::Create(parent, page);
}

void CGuildCreateWndQ::OnCreate() {
  GUARD("CGuildCreateWndQ::OnCreate");
  const SModeLook& look = LookOf(m_nMode);
  // Must come first: the centring and the layout below both work from the window's size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, look.width, look.height);
  if (s_bCentreOnOpen) {
    s_bCentreOnOpen = false;
    const int screenW = g_pGraphic ? g_pGraphic->GetWidth() : 0;
    const int screenH = g_pGraphic ? g_pGraphic->GetHeight() : 0;
    // On an 800 by 600 screen a 340 by 150 dialogue lands at 230, 225.
    Move((screenW - m_nWidth) / 2, (screenH - m_nHeight) / 2);
  }
  const int w = m_nWidth, h = m_nHeight;
  // In a 340 by 150 panel this is 250, 95; the OK button of mode 1 stands 28 pixels higher in the
  // same column. The naming modes have no cancel button of their own, so this one wears the cancel
  // picture.
  SetCloseButton(w - 90, h - 55, kDialogueCancelSkin);

  if (m_nMode == MODE_NEW_GUILD) {
    m_pChoice = new CCtrlRadioGroup;
    m_pChoice->m_bFitToButton = 1;
    AddControl(m_pChoice, -1);
    m_pChoice->Create(this, 205, 48, kChoiceSkin, kChoiceCount, 0, kChoiceSpacing, 0);
    CreateNameControls(127, 30, 166, 14);
    m_pName->SetMaxLength(kNewGuildNameBytes);
    CreateButton(w - 90, h - 83, &m_pOk, kDialogueOkSkin, 1, 1, nullptr);
    CreateButton(240, 48, &m_pDetect, kDetectSkin, 1, 1, nullptr);
  } else if (AsksForGuildName(m_nMode)) {
    constexpr int kEditY = 105, kEditHeight = 18;
    CreateNameControls(28, kEditY, 210, kEditHeight);
    // The +100 here and the -100 for OK put the two centres 50 pixels either side of the middle.
    // With a width of 300 and buttons 60 wide, OK stands at 70 and close at 170, their centres at
    // 100 and 200.
    if (m_pCloseButton) m_pCloseButton->Move((w - m_pCloseButton->m_nWidth + 100) / 2, 67);
    // Made at 0, 0 and moved afterwards, since the place depends on the button's width.
    CreateButton(0, 0, &m_pOk, kDialogueOkSkin, 1, 1, nullptr);
    m_pOk->Move((w - m_pOk->m_nWidth - 100) / 2, 67);
    CreateButton(0, 0, &m_pDetect, kDetectSkin, 1, 1, nullptr);
    // Centres the button on the edit's height: a button 22 high goes to 105 + (18 - 22) / 2 = 103.
    m_pDetect->Move(238, kEditY + (kEditHeight - m_pDetect->m_nHeight) / 2);
  } else if (IsQuestion(m_nMode)) {
    CreateButton(0, 0, &m_pOk, kDialogueOkSkin, 1, 1, nullptr);
    m_pOk->Move((w - m_pOk->m_nWidth - 100) / 2, 108);
    CreateButton(0, 0, &m_pCancel, kDialogueCancelSkin, 1, 1, nullptr);
    m_pCancel->Move((w - m_pCancel->m_nWidth + 100) / 2, 108);
  } else if (m_nMode == MODE_FUNCTION) {
    m_pJoin = new CCtrlButtonS;
    AddControl(m_pJoin, -1);
    m_pJoin->Create(this, 255, 87, kJoinSkin, 2);
    SyncJoinToggle();
  }
  if (m_pName) m_pName->SetFocus();
}

bool CGuildCreateWndQ::SetFocus() {
  GUARD("CGuildCreateWndQ::SetFocus");
  // Nothing here clears m_bNameLetGo again, so after Esc the edit no longer gets the focus through
  // the dialogue. Modes without an edit go straight to the base.
  return m_pName && m_pName->IsShow() && !m_bNameLetGo ? m_pName->SetFocus() : CCtrlWindowS::SetFocus();
}

void CGuildCreateWndQ::CreateNameControls(int x, int y, int width, int height) {
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, kDialogueFont, -1, 0xFFFFFFFF, kDialogueEditStyle, x, y, width, height);
}

void CGuildCreateWndQ::OnClickCloseButton() { CloseCreateWindow(); }

void CGuildCreateWndQ::OnOK() {
  GUARD("CGuildCreateWndQ::OnOK");
  if (!m_pName || !g_pGameControl) return;
  const std::string name = m_pName->GetText();
  // An empty name sends nothing, but Msg closes the dialogue all the same.
  if (name.empty()) return;
  switch (m_nMode) {
    case MODE_NEW_GUILD:
    case MODE_DISBAND:
    case MODE_NEW_HEAD:
      // The name goes out as the answer to the current talk target, so that must still be the NPC
      // who asked.
      g_pGameControl->SEND_Npc_Msgbox(static_cast<int32_t>(GetTalkTargetId()), name.c_str(), 0);
      break;
    case MODE_HOSTILE:
    case MODE_FRIENDLY:
      g_pGameControl->SEND_Guild_Batch_Add_Member(m_nMode == MODE_HOSTILE ? RELATION_HOSTILE : RELATION_FRIENDLY,
                                                  name.c_str());
      break;
    default:
      break;
  }
}

void CGuildCreateWndQ::OnDetect() {
  GUARD("CGuildCreateWndQ::OnDetect");
  if (!m_pName || !g_pGameControl) return;
  WORD kind = DETECT_GUILD_NAME;
  switch (m_nMode) {
    case MODE_NEW_GUILD: kind = DETECT_GUILD_NAME; break;
    case MODE_HOSTILE:
    case MODE_FRIENDLY: kind = DETECT_OTHER_GUILD; break;
    case MODE_NEW_HEAD: kind = DETECT_MEMBER_NAME; break;
    // Other modes stop here; otherwise they would ask with the starting value, DETECT_GUILD_NAME.
    default: return;
  }
  // The request refuses an empty or all-blank name itself.
  g_pGameControl->SEND_Guild_Detect(kind, m_pName->GetText());
}

void CGuildCreateWndQ::SyncJoinToggle() {
  // The button is set from the flag and keeps no state of its own. Without game data it shows off.
  if (m_pJoin) m_pJoin->SetState(g_pGameData && g_pGameData->m_bGuildFunctionOpen ? 1 : 0);
}

bool CGuildCreateWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGuildCreateWndQ::Msg");
  // Only noted here; the message still goes on to the base class.
  if (code == CN_EDIT_ESCAPE && m_pName && data == reinterpret_cast<intptr_t>(m_pName)) m_bNameLetGo = true;
  if (code == CN_CLICK && data) {
    const auto is = [data](const CControl* ctrl) { return ctrl && data == reinterpret_cast<intptr_t>(ctrl); };
    if (is(m_pOk)) {
      // The name is read from the edit, so sending comes before closing.
      OnOK();
      CloseCreateWindow();
      return true;
    }
    if (is(m_pCancel)) {
      CloseCreateWindow();
      return true;
    }
    if (is(m_pDetect)) {
      OnDetect();
      return true;
    }
    if (is(m_pJoin)) {
      // The button shows the state after the click; the flag itself follows
      // the server's answer.
      if (g_pGameControl) g_pGameControl->SEND_Group_Open_Team(m_pJoin->GetState() != 0, kGuildFunctionGroup);
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CGuildCreateWndQ::OnDraw() {
  GUARD("CGuildCreateWndQ::OnDraw");
  // Repeated on each draw, so a changed flag reaches the button without a message, and a click
  // that does not change the flag is undone at the next draw.
  SyncJoinToggle();
  for (const SModeText& t : kModeTexts) {
    if (t.mode == m_nMode) TextOut(t.x, t.y, t.text, DialogueColor(t.kind), 0, 0, 0, kDialogueFont);
  }
  if (m_nMode == MODE_HEAD_OFFER) {
    const std::string text = (g_pGameData ? g_pGameData->m_GuildData.guildName : std::string()) + kHeadOfferText;
    TextOut(75, 65, text.c_str(), DialogueColor(kDialogueTextKind), 0, 0, 0, kDialogueFont);
  }
}
