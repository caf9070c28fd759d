/*
 * Builds and runs the house detail page, whose layout follows the house mode read once in the
 * constructor. OnCreate makes the controls for that mode, copies the two names into m_Lines and
 * then lets the update methods set looks and visibility. Most other values are read from the
 * shared CHomeDetailMgr property at the time of use, so a redraw shows its current content. Clicks
 * reach Msg, which either sends a request through g_pGameControl or posts a message; links, menu
 * items and function buttons carry the window's own code and come back to Msg by type. Controls
 * that a mode lacks stay null, and the methods rely on testing for that.
 */
#include "house/HomeDetailWnd.h"

#include <algorithm>
#include <cstdio>

#include "model/chat/TalkMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/MenuManager.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HomeDetail.h"
#include "model/house/HomeHelp.h"
#include "controls/HouseDrawing.h"
#include "model/house/HouseMiscMgr.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "world/FigurePainter.h"

namespace {

using Mode = CHouseMiscMgr;
constexpr int kDetailFont = 1;
constexpr DWORD kDetailWhite = 0xFFFFFFFF;
constexpr int kDetailButtonX = 48, kDetailReleaseY = 507;
constexpr int kDetailBbsY1 = 446, kDetailEnterY = 477, kDetailBbsY2 = 474;
constexpr int kDetailSlotX = 40, kDetailSlotStep = 29, kDetailSlotY1 = 275, kDetailSlotY2 = 320;
constexpr float kDetailSlotScale = 0.6f;
constexpr int kDetailMoodX = 38, kDetailMoodW = 112;
// The suffix names the layout: 1 for the own house outside, 2 for the own house inside and 0 for a
// visitor.
constexpr int kDetailMoodY1 = 312, kDetailMoodH1 = 128, kDetailMoodY2 = 353, kDetailMoodH2 = 114;
constexpr int kDetailMoodY0 = 206, kDetailMoodH0 = 146;
constexpr int kDetailScrollX = 140, kDetailScrollY = 415, kDetailScrollW = 24, kDetailScrollH = 120;
constexpr int kDetailRowX = 37, kDetailFengShuiY = 147, kDetailEnergyY = 165, kDetailRowW = 118, kDetailRowH = 14;
constexpr int kDetailValueX = 111;
constexpr int kDetailNameX = 125, kDetailOwnerY = 56, kDetailSpouseY = 97;
constexpr int kDetailNoSpouseX = 56, kDetailNoSpouseY = 117;
constexpr int kDetailTitleCentre = 96, kDetailNameY = 34;
constexpr int kDetailGenderX = 36, kDetailLabelX = 56, kDetailNameDrop = 20;
constexpr int kDetailMale = 7333, kDetailFemale = 7334, kDetailNameMark = 7332;
constexpr int kDetailKeeperX = -32, kDetailKeeperY1 = 84, kDetailKeeperY2 = 124;
constexpr int kDetailFunctionX = 50, kDetailFunctionXScroll = 40;
// The mood text advances one step per 128 ms, so 1280 ms after creation the offset is 10.
constexpr int kDetailScrollGap = 16, kDetailScrollSpacing = 4, kDetailScrollMs = 128;
constexpr int kDetailNameKind = 6;

const char kDetailNoSpouse[] = "[配偶尚无]";
const char kDetailNoTopic[] = "小屋主人尚未发表主题";

struct SDetailFunction {
  int nLook;
  const char* szTip;
  int nType;
};
// The row index becomes the button's data, and for the first three rows Msg passes it to
// GetMagicFurnitureKind and to the server. Reordering these rows would therefore request different
// furniture.
const SDetailFunction kDetailFunctions[CHomeDetailWnd::FUNCTIONS] = {
    {700, "点击可打开魔法壁炉提示信息", CHomeDetailWnd::TYPE_MAGIC_FURNITURE},
    {701, "点击可打开水晶球提示信息", CHomeDetailWnd::TYPE_MAGIC_FURNITURE},
    {702, "点击可打开神秘之门提示信息", CHomeDetailWnd::TYPE_MAGIC_FURNITURE},
    {703, "点击可打开留言板", CHomeDetailWnd::TYPE_CALL_BBS},
    {704, "更多功能", CHomeDetailWnd::TYPE_MORE},
};

const CHomeDetailMgr::CHomeProperty& DetailProperty() { return CHomeDetailMgr::Property(); }
// A nonzero own house id counts as the house being out; with no character the answer is false.
bool OwnHouseIsOut() { return g_pCharacter && g_pCharacter->GetOwnHouseId() != 0; }
// True for the two own-house modes. It gates the release and message board buttons, the keeper
// figure and the balloon.
bool Shows(int mode) { return mode == Mode::MODE_OWN_OUTSIDE || mode == Mode::MODE_OWN_INSIDE; }
// Keeps the mode inside the four entries of kGdFrames, which the constructor indexes with it;
// anything outside 0 to 3 becomes the own-outside mode.
int DetailModeIndex(int mode) { return mode >= 0 && mode <= 3 ? mode : Mode::MODE_OWN_OUTSIDE; }

// Switches showing and enabling together, and accepts null because several buttons exist in some
// modes only.
void SetVisible(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

// The names take the list text style: its colour and its outline flag.
DWORD DetailNameColour() {
  // Byte 2 of the style is an index for GetColor, not a colour itself. Without game data the names
  // fall back to white.
  BYTE style[6] = {};
  CTextColor::GetTextStyle(style, kDetailNameKind);
  return g_pGameData ? g_pGameData->GetColor(style[2]) : kDetailWhite;
}
// Byte 0 of the same style goes to TextOut as the outline argument.
BYTE DetailNameOutline() {
  BYTE style[6] = {};
  CTextColor::GetTextStyle(style, kDetailNameKind);
  return style[0];
}

}  // namespace

// The mode is fixed here for the window's life, since OnCreate, OnDraw and the update methods all
// branch on m_nMode. A later change of the house mode does not alter a window already built.
CHomeDetailWnd::CHomeDetailWnd() {
  m_nTabIndex = TAB_DETAIL;
  m_nMode = DetailModeIndex(CHouseMiscMgr::HouseMode());
  SetTitle(m_nMode == Mode::MODE_VISITOR ? "欢迎光临" : "详细信息");
  SetClassFrame(kGdFrames[m_nMode]);
}

void CHomeDetailWnd::OnCreate() {
  GUARD("CHomeDetailWnd::OnCreate");
  // Fallback for a class frame that gave the window no size: a plain 190 by 545 panel.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  // Starting point of the mood text's scrolling in OnDraw.
  m_dwCreated = GetTickCount();
  // Made in every mode; UpdateHouseRelaseState at the end of OnCreate hides it outside the
  // own-house modes.
  CreateButton(kDetailButtonX, kDetailReleaseY, &m_pRelease, kReleaseLook, 1, 1, nullptr);
  // A slotY of -1 means no decoration slots, which is how the visitor layout skips the loop below.
  int moodY = kDetailMoodY1, moodH = kDetailMoodH1, slotY = -1;
  switch (m_nMode) {
    case Mode::MODE_OWN_OUTSIDE:
      CreateButton(kDetailButtonX, kDetailBbsY1, &m_pBBS, kNoTopicLook, 1, 1, nullptr);
      CreateButton(kDetailButtonX, kDetailEnterY, &m_pEnter, kEnterLook, 1, 1, nullptr);
      slotY = kDetailSlotY1;
      break;
    case Mode::MODE_OWN_INSIDE:
      CreateButton(kDetailButtonX, kDetailBbsY2, &m_pBBS, kNoTopicLook, 1, 1, nullptr);
      slotY = kDetailSlotY2;
      moodY = kDetailMoodY2, moodH = kDetailMoodH2;
      CreateValueRows();
      break;
    case Mode::MODE_VISITOR:
      m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
      AddControl(m_pScroll, -1);
      m_pScroll->Create(this, kDetailScrollX, kDetailScrollY, kDetailScrollW, kDetailScrollH, SCROLL_DEFAULT_SKIN);
      // Needs m_pScroll to exist already, because it shows or hides the bar, sets its range and
      // reads its position.
      UpdateGF();
      moodY = kDetailMoodY0, moodH = kDetailMoodH0;
      CreateValueRows();
      break;
    default: break;
  }
  // Four slots, 29 pixels apart: x is 40, 69, 98 and 127.
  for (int i = 0; slotY >= 0 && i < 4; i++) {
    auto* slot = new CCtrlGoodIcon;
    AddControl(slot, -1);
    slot->Create(this, kDetailSlotX + kDetailSlotStep * i, slotY, 33, i);
    slot->SetScale(kDetailSlotScale);
    slot->SetTips("小屋的装饰道具栏");
    m_pDecorations[i] = slot;
  }
  // The lower bound of 1 prevents a division by zero if the font measures nothing. With an "a" 6
  // pixels wide, 112 / 6 gives 18 and the edit receives 36.
  const int charWidth = std::max(1, STRLEN("a", kDetailFont));
  m_pMood = new CCtrlMultiEdit(1000, 2 * (kDetailMoodW / charWidth), 0, 0);
  AddControl(m_pMood, -1);
  m_pMood->Create(this, 0, kDetailMoodX, moodY, kDetailMoodW, moodH);
  m_pMood->SetText(DetailProperty().m_strMood.c_str());
  // The edit stays hidden and serves as the rectangle in which OnDraw scrolls the mood text.
  SetVisible(m_pMood, false);
  const CHomeDetailMgr::CHomeProperty& property = DetailProperty();
  CreateButton(kDetailNameX, kDetailOwnerY, &m_pNameButtons[0], kNameLook, 1, 1, nullptr);
  CreateButton(kDetailNameX, kDetailSpouseY, &m_pNameButtons[1], kNameLook, 1, 1, nullptr);
  // Names are copied, so a later change of the property does not reach these lines, while the name
  // menu reads the property directly.
  m_Lines[0] = {property.m_strOwner, kDetailOwnerY, 0, 1};
  m_Lines[1] = {property.m_strSpouse, kDetailSpouseY, 0, 1};
  // Without a spouse the line keeps a non-empty placeholder so that OnDraw still draws the name
  // mark, and byShown 0 stops it drawing the text. The linked text supplies the words at y 117,
  // which is the line's 97 plus the 20 pixel name drop.
  if (!property.m_bySpouse) {
    m_Lines[1].strName = kDetailNoSpouse;
    m_Lines[1].byShown = 0;
    SetVisible(m_pNameButtons[1], false);
    AddLinkedText(kDetailNoSpouse, kDetailNoSpouseX, kDetailNoSpouseY, "", {AUTO_HOME_DETAIL, TYPE_MARRY_HELP, 0},
                  "点击可查看关于结婚的帮助信息");
  }
  // Only the owner's gender is stored; the spouse's line takes the opposite one.
  m_Lines[0].byGender = property.m_byFemale ? 1 : 0;
  m_Lines[1].byGender = property.m_byFemale ? 0 : 1;
  // These two run after the buttons exist, replacing the provisional looks given at creation.
  UpdateHouseRelaseState();
  UpdateBBSStatus();
  g_HouseGuide.CheckWndStep(AUTO_HOME_EDIT, 1);
}

// Used by the own-inside and visitor layouts. The linked texts carry the types that Msg answers
// with help, and OnDraw takes the presence of both row buttons as the sign to print the values.
void CHomeDetailWnd::CreateValueRows() {
  CreateButton(kDetailRowX, kDetailFengShuiY, &m_pFengShuiRow, 0, 0, 0, "点击可查看提升风水值的详细帮助");
  CreateButton(kDetailRowX, kDetailEnergyY, &m_pEnergyRow, 0, 0, 0, "点击可查看提升小屋能源值的详细帮助");
  m_pFengShuiRow->ReSize(kDetailRowW, kDetailRowH);
  m_pEnergyRow->ReSize(kDetailRowW, kDetailRowH);
  AddLinkedText("小屋风水值", kDetailRowX, kDetailFengShuiY, "", {AUTO_HOME_DETAIL, TYPE_GEO_HELP, 0},
                "点击可查看提升风水值的详细帮助");
  AddLinkedText("小屋能源值", kDetailRowX, kDetailEnergyY, "", {AUTO_HOME_DETAIL, TYPE_POWER_HELP, 0},
                "点击可查看提升小屋能源值的详细帮助");
}

// Runs at creation and again on TYPE_RELEASE_STATE. The button shows the recall look while the own
// house is out and the release look otherwise; the enter button belongs to the own-outside mode
// alone.
void CHomeDetailWnd::UpdateHouseRelaseState() {
  if (m_pRelease) {
    m_pRelease->ChangeType(OwnHouseIsOut() ? kRecallLook : kReleaseLook);
    SetVisible(m_pRelease, Shows(m_nMode));
  }
  SetVisible(m_pEnter, m_nMode == Mode::MODE_OWN_OUTSIDE);
}

// A nonzero topic id selects the topic look and removes the tip; otherwise the tip explains that
// the owner must post a topic first. Visitor windows have no such button and return early.
void CHomeDetailWnd::UpdateBBSStatus() {
  if (!m_pBBS || !Shows(m_nMode)) return;
  if (DetailProperty().m_dwTopic) {
    m_pBBS->ChangeType(kTopicLook);
    m_pBBS->SetTips(nullptr);
  } else {
    m_pBBS->ChangeType(kNoTopicLook);
    m_pBBS->SetTips("留言功能开启后，小屋主人需先发表主题，其后访客才可回复留言。");
  }
}

// In the own-house modes the board is queried even without a topic; a visitor gets an alert
// instead until one exists.
void CHomeDetailWnd::CallBBS() {
  if (DetailProperty().m_dwTopic || Shows(m_nMode)) {
    if (g_pGameControl) g_pGameControl->SEND_Query_BBS(static_cast<int32_t>(DetailProperty().m_dwHouseId), 0);
  } else {
    CMsgBoxMgr::PopSimpleAlert(kDetailNoTopic, 0, 0, 0, 0);
  }
}

// Rebuilds the function buttons from the table. The old ones must leave the window before the list
// is cleared, since the list holds the pointers used to remove them.
void CHomeDetailWnd::UpdateGF() {
  for (SFunction& f : m_Functions) RemoveControl(&f.pButton);
  m_Functions.clear();
  for (int i = 0; i < FUNCTIONS; i++) {
    SFunction f{nullptr, AUTO_HOME_DETAIL, kDetailFunctions[i].nType, i};
    // This place is provisional: ArrangeGF moves a button before showing it.
    CreateButton(kDetailFunctionX, kFunctionTop + 30 * i, &f.pButton, kDetailFunctions[i].nLook, 1, 1,
                 kDetailFunctions[i].szTip);
    m_Functions.push_back(f);
  }
  const int count = static_cast<int>(m_Functions.size());
  SetVisible(m_pScroll, count > FUNCTION_ROWS);
  // Five buttons in four rows give a range of 1.
  if (m_pScroll && count > FUNCTION_ROWS) m_pScroll->SetRange(count - FUNCTION_ROWS);
  ArrangeGF();
}

// Shows the four buttons starting at the scroll position and hides the rest. At position 1, button
// 0 is hidden, button 1 sits at y 415 and button 4 at 415 + 31 * 3 = 508. With the bar visible the
// column starts 10 pixels further left.
void CHomeDetailWnd::ArrangeGF() {
  const bool scrolled = m_pScroll && m_pScroll->IsShow();
  const int s = scrolled ? m_pScroll->GetPos() : 0;
  const int x = scrolled ? kDetailFunctionXScroll : kDetailFunctionX;
  for (int i = 0; i < static_cast<int>(m_Functions.size()); i++) {
    CCtrlButtonS* button = m_Functions[static_cast<size_t>(i)].pButton;
    if (!button) continue;
    const bool shown = i >= s && i < s + FUNCTION_ROWS;
    if (shown) button->Move(x, kFunctionTop + kFunctionStep * (i - s));
    SetVisible(button, shown);
  }
}

void CHomeDetailWnd::CloseSelf() { CSelfHelper::PushFrameMsg(AUTO_HOME_DETAIL, AUTO_TYPE_CLOSE, 0); }

// One request serves both directions: Msg calls this directly when the house is not out, and
// through TYPE_RECALL after the confirmation when it is. The window closes even if nothing could
// be sent.
void CHomeDetailWnd::SendTakeBack() {
  if (g_pGameControl && g_pCharacter) {
    g_pGameControl->SEND_Player_Attack_Magic(static_cast<int32_t>(g_pCharacter->GetId()), 0, 0, kTakeBackMagic);
  }
  CloseSelf();
}

// The line only selects the message type. Msg receives that type with 0 for private talk or 1 for
// adding a friend, and looks the name up then.
void CHomeDetailWnd::PopNameMenu(int line) {
  if (!g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  const DWORD code = AUTO_HOME_DETAIL;
  const int type = line == 0 ? TYPE_OWNER_MENU : TYPE_SPOUSE_MENU;
  tagMenuItem item;
  menu.AddItem(item.Set(code, type, 0, "私聊密语"));
  menu.AddItem(item.Set(code, type, 1, "加为好友"));
  menu.EndMenu();
  // Opens the menu at the cursor; without root input the manager keeps its previous position.
  if (RootFrame() && RootFrame()->m_pRootInput) {
    menu.m_nX = RootFrame()->m_pRootInput->GetCursorX();
    menu.m_nY = RootFrame()->m_pRootInput->GetCursorY();
  }
  PostWnd(CN_POPUPMENU, 1, 0);
}

// Clicks and scrolling are matched by control address, the window's own code by type. A handled
// message returns true, and whatever is left goes to the base class.
bool CHomeDetailWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHomeDetailWnd::Msg");
  // The null test matters because controls absent in this mode are null: without it, a message
  // with data 0 would match m_pEnter in a visitor window.
  const auto from = [data](const void* control) { return control && data == reinterpret_cast<intptr_t>(control); };
  const CHomeDetailMgr::CHomeProperty& property = DetailProperty();
  const auto houseId = static_cast<int32_t>(property.m_dwHouseId);
  if (code == CN_CLICK) {
    if (from(m_pEnter)) {
      const DWORD id = property.m_dwHouseId;
      // The id goes out low byte first: 0x01020304 becomes 04 03 02 01.
      const BYTE body[4] = {static_cast<BYTE>(id), static_cast<BYTE>(id >> 8), static_cast<BYTE>(id >> 16),
                            static_cast<BYTE>(id >> 24)};
      if (g_pGameControl) g_pGameControl->SEND_HouseOper(OP_ENTER, body, 4);
      CloseSelf();
      return true;
    }
    if (from(m_pRelease)) {
      // While the house guide is active the click is consumed without effect.
      if (g_HouseGuide.IsActive()) return true;
      if (OwnHouseIsOut()) {
        // Only taking the house back asks first; the box is given TYPE_RECALL, whose handler sends
        // the request.
        CMsgBoxMgr::PopSimpleComfirm("您是否确定要将小屋收回？", AUTO_HOME_DETAIL, TYPE_RECALL, 0, 0, 4, 5);
      } else {
        SendTakeBack();
      }
      return true;
    }
    if (from(m_pBBS)) {
      CallBBS();
      return true;
    }
    for (const SFunction& f : m_Functions) {
      if (from(f.pButton)) {
        // Function buttons post their stored code and type, so the action runs when the message
        // returns here.
        PostWnd(f.nCode, f.nType, f.nData);
        return true;
      }
    }
    for (int line = 0; line < 2; line++) {
      if (from(m_pNameButtons[line])) {
        PopNameMenu(line);
        return true;
      }
    }
  }
  if (code == CN_SCROLL && from(m_pScroll)) {
    ArrangeGF();
    return true;
  }
  if (code == AUTO_HOME_DETAIL) {
    switch (type) {
      case TYPE_RELEASE_STATE: UpdateHouseRelaseState(); return true;
      case TYPE_BBS_STATUS: UpdateBBSStatus(); return true;
      case TYPE_QUERY_BBS:
        if (g_pGameControl) {
          if (property.m_dwTopic) g_pGameControl->SEND_Query_BBS(houseId, 2);
          g_pGameControl->SEND_Query_BBS(houseId, 0);
        }
        return true;
      case TYPE_RECALL: SendTakeBack(); return true;
      case TYPE_FUNCTIONS: UpdateGF(); return true;
      case TYPE_OWNER_MENU:
      case TYPE_SPOUSE_MENU: {
        // Taken from the property rather than m_Lines, so the no-spouse placeholder cannot be used
        // as a player name.
        const std::string& name = type == TYPE_OWNER_MENU ? property.m_strOwner : property.m_strSpouse;
        if (data == 0) {
          // The private talk message is posted only if the talk manager accepted the name and a
          // root window exists.
          if (g_pGlobalData && g_pGlobalData->m_TalkMgr.SetTalkTarget(name.c_str()) && RootWindow()) {
            PostWnd(GP_PRIVATE_TO_TARGET, 0, 0);
          }
        } else if (data == 1 && g_pGameControl) {
          g_pGameControl->SEND_Add_Friend(name.c_str());
        }
        return true;
      }
      case TYPE_CALL_BBS: CallBBS(); return true;
      case TYPE_MAGIC_FURNITURE: {
        const int button = static_cast<int>(data);
        const WORD kind = static_cast<WORD>(CSeriesContentMgr::GetMagicFurnitureKind(button));
        // Six bytes, low byte first: four for the button index, two for its furniture kind. Index
        // 2 starts the body with 02 00 00 00.
        const BYTE body[6] = {static_cast<BYTE>(button), static_cast<BYTE>(button >> 8), static_cast<BYTE>(button >> 16),
                              static_cast<BYTE>(button >> 24), static_cast<BYTE>(kind), static_cast<BYTE>(kind >> 8)};
        if (g_pGameControl) g_pGameControl->SEND_HouseOper(OP_MAGIC_FURNITURE, body, 6);
        return true;
      }
      case TYPE_MARRY_HELP:
        OpenHouseHelpFile("help/marry.txt");
        return true;
      case TYPE_MORE: CMsgBoxMgr::PopSimpleAlert("更多带有神奇功能的魔法家具即将推出！", 0, 0, 0, 0); return true;
      case TYPE_GEO_HELP:
      case TYPE_POWER_HELP: {
        const int which = type == TYPE_GEO_HELP ? CSeriesContentMgr::TEXT_GEO_POPER : CSeriesContentMgr::TEXT_POWER_POPER;
        CMsgBoxMgr::PopSimpleAlert(g_SeriesContentMgr.GetNamed(which).GetText(), 0, 0, 0, 1);
        return true;
      }
      default: break;
    }
  }
  return CHouseWndBase::Msg(code, type, data);
}

void CHomeDetailWnd::OnDraw() {
  GUARD("CHomeDetailWnd::OnDraw");
  const CHomeDetailMgr::CHomeProperty& property = DetailProperty();
  const char* name = property.m_strName.c_str();
  // Centres the name on x 96: a name 60 pixels wide starts at 66.
  TextOut(kDetailTitleCentre - STRLEN(name, kDetailFont) / 2, kDetailNameY, name, kDetailWhite, 0, 0, 0, kDetailFont);
  for (const SNameLine& line : m_Lines) {
    DrawTexById(kDetailGenderX, line.nY, line.byGender ? kDetailFemale : kDetailMale, kInterfacePack, kDetailWhite);
    TextOut(kDetailLabelX, line.nY, line.byGender ? "小屋女主人" : "小屋男主人", kDetailWhite, 0, 0, 0, kDetailFont);
    // An empty name leaves the gender icon and label but neither mark nor name.
    if (line.strName.empty()) continue;
    DrawTexById(kDetailGenderX, line.nY + kDetailNameDrop, kDetailNameMark, kInterfacePack, kDetailWhite);
    if (line.byShown) {
      TextOut(kDetailLabelX, line.nY + kDetailNameDrop, line.strName.c_str(), DetailNameColour(), 0, 0,
              DetailNameOutline(), kDetailFont);
    }
  }
  if (m_pFengShuiRow && m_pEnergyRow) {
    // The server's u32s as they are: a value above 2^31 is not shown negative.
    char value[16];
    // The largest value, 4294967295, needs 10 digits and a terminator, which fits the 16 bytes.
    std::snprintf(value, sizeof value, "%u", static_cast<unsigned>(property.m_dwFengShui));
    TextOut(kDetailValueX, kDetailFengShuiY, value, kDetailWhite, 0, 0, 0, kDetailFont);
    std::snprintf(value, sizeof value, "%u", static_cast<unsigned>(property.m_dwEnergy));
    TextOut(kDetailValueX, kDetailEnergyY, value, kDetailWhite, 0, 0, 0, kDetailFont);
  }
  // A look of 0 means there is no keeper to draw. DrawLooks gets screen coordinates, hence the
  // window origin added below.
  if (Shows(m_nMode) && property.m_byKeeperLook) {
    SLooksRecord figure;
    figure.nKind = 2;
    figure.nLook = property.m_byKeeperLook;
    CFigurePainter::DrawLooks(m_nScreenX + kDetailKeeperX,
                        m_nScreenY + (m_nMode == Mode::MODE_OWN_OUTSIDE ? kDetailKeeperY1 : kDetailKeeperY2), figure, 0);
  }
  if (m_pMood && g_pFontCache && !property.m_strMood.empty()) {
    // The unsigned subtraction stays right when the tick count wraps past zero. After 2000 ms the
    // offset is 15.
    const int offset = static_cast<int>((GetTickCount() - m_dwCreated) / kDetailScrollMs);
    g_pFontCache->DrawScrollText(m_nScreenX + m_pMood->m_nX, m_nScreenY + m_pMood->m_nY, property.m_strMood.c_str(),
                                 kDetailWhite, m_pMood->m_nWidth, m_pMood->m_nHeight, offset, kDetailScrollGap,
                                 kDetailScrollSpacing, 0);
  }
}

// The balloon is drawn after the base class so that it lies over the controls. It appears only in
// the own-house modes, while the board button is visible and no topic exists.
void CHomeDetailWnd::Draw() {
  GUARD("CHomeDetailWnd::Draw");
  CHouseWndBase::Draw();
  if (!IsShow() || !Shows(m_nMode) || DetailProperty().m_dwTopic || !m_pBBS || !m_pBBS->IsShow()) return;
  DrawTipBalloon(m_pBBS->m_nScreenX + m_pBBS->m_nWidth / 2, m_pBBS->m_nScreenY, "点击此处开启小屋留言", false);
}

void NotifyOwnBBSClosed(DWORD houseId) {
  // The zero test is needed because a character without a house out also has id 0, which would
  // otherwise compare equal.
  if (!houseId || !g_pCharacter || houseId != g_pCharacter->GetOwnHouseId()) return;
  // The closed board must also belong to the house whose details are currently loaded, or nothing
  // is sent.
  if (houseId != CHomeDetailMgr::Property().m_dwHouseId || !g_pGameControl) return;
  g_pGameControl->SEND_HouseOper(CHomeDetailWnd::OP_BBS_CLOSED);
}
