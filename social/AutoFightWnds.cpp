/*
 * Runs two windows for automatic fighting: a menu of text links that requests a contract for a
 * number of hours, and a paged editor for the settings object that AutoPickSettings() returns. The
 * editor keeps no copy of the settings: notices from its controls write straight to that object,
 * Update() copies it back into the controls, and the destructor saves it. Its controls exist for
 * the current page alone, so pointers belonging to another page are null and have to be tested
 * before use.
 */
#include "social/AutoFightWnds.h"

#include <cstdio>
#include <cstdlib>

#include "data/AutoPickMgr.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlWindow.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/TextContext.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "social/HandsFreeItems.h"
#include "world/AutoFightState.h"
#include "world/Character.h"
#include "engine/game/RootWindow.h"

REGISTER_TAG_CLASS(CDarkContractWnd, CCtrlWindowS, "CDarkContractWnd", 1);
REGISTER_TAG_CLASS(CHandsFreeWndS, CCtrlWindowS, "CHandsFreeWndS", 1);

namespace {

// ---- the contract window
const int kContractCloseX = 448, kContractCloseY = 28;
const int kContractLinkY = 147;
const DWORD kContractLinkColour = 0xffdea500;
struct SContractLink {
  int nX;
  const char* text;
  int nNumber;  // -1: leave
};
// The caption is data as well as display, because the hours sent are read from the digits it
// starts with. Of the numbers, only -1 is treated specially; 0 to 2 merely differ from it.
const SContractLink kContractLinks[] = {{205, "1小时", 0}, {273, "6小时", 1}, {341, "12小时", 2}, {409, "离开", -1}};
const int kContractPicturePack = 3, kContractPicture = 2834, kContractPictureX = 10, kContractPictureY = 13;
const int kContractTextX = 201;
struct SContractLine {
  int nY;
  const char* text;
};
const SContractLine kContractLines[] = {
    {66, "    欢迎使用游戏内置自动战斗功能！"},
    {82, "    45级以内角色可以免费使用，45级以上角"},
    {98, "色使用每小时需消耗40点声望值。您可以通过"},
    {114, "“Ctrl+F”键随意开关自动战斗功能。"},
    {130, "    您需要开启多少小时的自动战斗功能？"},
};
const int kContractKind = 1;

// ---- the settings window
const int kSettingsCloseX = 273, kSettingsCloseY = 10;
const int kDefaultsX = 20, kDefaultsY = 307, kDefaultsStyle = 502;
const int kBodyCloseX = 225, kBodyCloseY = 307, kBodyCloseStyle = 361;
const int kTabsX = 21, kTabsY = 44, kTabsStyle = 497, kTabsSpacing = 91;
const int kBoxStyle = 506;
const int kDrugListX = 145, kDrugListY = 77;
const int kPickListX = 20, kPickListY = 77;
const int kEditX = 66, kEditWidth = 80, kEditHeight = 14;
const int kEditY[CHandsFreeWndS::EDITS] = {97, 113, 149};
const char* const kEditLabels[CHandsFreeWndS::EDITS] = {"体力:", "魔力:", "活力:"};
const int kHandsFreeTitleY = 20;
const int kHeadingRise = 16;
const int kPageLabelGap = 4;

// One row per flag bit: caption, heading beside the box, place, page (-1 none).
// The places of the skill boxes 1-6 and of box 13 count from the window's
// base offset (-122, -28).
const int kFlagBaseX = -122, kFlagBaseY = -28;
struct SFlagBox {
  const char* caption;
  const char* heading;
  int nX, nY;
  int nPage;
};
// A row's position is the flag bit handed to the settings, so rows must not be reordered, and
// OnDraw() also names rows 16 and 17 directly. Rows with page -1 match no page and get no box. The
// box of bit 1 ends up at y = -28 + 127 = 99.
const SFlagBox kFlagBoxes[CHandsFreeWndS::FLAGS] = {
    {"开启智能打怪", nullptr, 28, 90, -1},
    {"智能叉叉波", "猎奇士", 28, kFlagBaseY + 127, 0},
    {"智能串串烧", nullptr, 28, kFlagBaseY + 144, 0},
    {"智能影斩", nullptr, 28, kFlagBaseY + 161, 0},
    {"智能抓狂", nullptr, 28, kFlagBaseY + 178, 0},
    {"智能霹雳丸", "幻灵师", 28, kFlagBaseY + 220, 0},
    {"智能冰晶", nullptr, 28, kFlagBaseY + 237, 0},
    {"自动叠加物品", nullptr, 152, 89, 0},
    {"自动换低持久装备", nullptr, 152, 110, 0},
    {"宠物自动上交", nullptr, 152, 132, 0},
    {"自动下线", "无可更换武器时", 152, 171, 0},
    {"全部捡取", "自动捡取", 152, 211, 0},
    {"选择捡取\n(到物品页配置)", nullptr, 152, 228, 0},
    {"使用幻迷叶", "遇见BOSS级怪物", kFlagBaseX + 152, kFlagBaseY + 277, 0},
    {"同意组队要求\n(点选后才能组队)", nullptr, 28, 263, -1},
    {"文字雷达", nullptr, 152, 262, 0},
    {"开启自动补给", nullptr, 30, 82, 1},
    {"宠物活力", nullptr, 30, 134, 1},
};
const int kPageDrugs = 1, kPagePicks = 2;

// Falls back to opaque white while there is no game data to look the colour up in.
DWORD TextKindColour(int kind) {
  return g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kind)) : 0xFFFFFFFF;
}

}  // namespace

// ---- CDarkContractWnd ------------------------------------------------------

CDarkContractWnd::CDarkContractWnd() { ClassValues().bFlag = true; }

void CDarkContractWnd::OnCreate() {
  SetCloseButton(kContractCloseX, kContractCloseY, 0);
  for (const SContractLink& link : kContractLinks) {
    m_Links.AddLink(link.nX, kContractLinkY, link.text, link.nNumber, kContractLinkColour);
  }
  // At its opening place the HUD's buttons would stand over it on a small
  // screen: until the player has placed it, it moves the least way clear.
  if (GetClassFlag()) MoveClearOfHud(*this, EHudMove::kAnyWay);
}

// A click beside the links goes on to the base class, so ordinary window handling still works. Any
// link closes the window, whether or not it sends a request.
bool CDarkContractWnd::OnLeftButtonUp(int x, int y) {
  const tagTextLink* link = m_Links.HitTest(x, y);  // window coordinates
  if (!link) return CCtrlWindowS::OnLeftButtonUp(x, y);
  if (link->code != -1 && g_pGameControl) {
    // atoi stops at the first character that is not a digit, so "12小时" gives 12. A caption that
    // did not start with its number would send 0.
    g_pGameControl->SEND_DarkContract(kContractKind, static_cast<DWORD>(atoi(link->text.c_str())));
  }
  OnClickCloseButton();
  return true;
}

void CDarkContractWnd::OnDraw() {
  if (g_pTexManage && g_pGraphic) {
    // Drawn first, so that the links and lines of text come out on top of it.
    if (CTexture* picture = g_pTexManage->GetTex(0, kContractPicturePack, kContractPicture, 0, 0)) {
      g_pGraphic->DrawTex(m_nScreenX + kContractPictureX, m_nScreenY + kContractPictureY, picture, 0xFFFFFFFF);
    }
  }
  const CCtrlMainWin* root = GetRoot();
  // The links are kept in window coordinates, so the window's screen position is taken off the
  // pointer: pointer x 300 over a window at 100 tests 200. Doing this before Draw() lets the
  // highlight follow the pointer in the same frame.
  if (root) m_Links.UpdateHover(root->m_nPointerX - m_nScreenX, root->m_nPointerY - m_nScreenY, 1);
  m_Links.Draw(m_nScreenX, m_nScreenY);
  // TextOut takes window coordinates here, while DrawTex above needs the screen position added.
  for (const SContractLine& line : kContractLines) TextOut(kContractTextX, line.nY, line.text, 0xFFFFFFFF, 0, 0, 0, 1);
}

void CDarkContractWnd::OnClickCloseButton() { PostWnd(WND_DARK_CONTRACT, 0, 0); }

// ---- CHandsFreeWndS --------------------------------------------------------

CHandsFreeWndS::CHandsFreeWndS() {
  m_nPageCount = PAGES;
  // OnCreate() depends on this: it builds the controls of one page and has to run again when the
  // page changes.
  m_bRebuildOnPage = 1;
  ClassValues().bFlag = true;
}

CHandsFreeWndS::~CHandsFreeWndS() {
  // Changes reach the settings object as they are made, but are saved here, when the window goes
  // away, by whatever route it was closed.
  if (CXmlAutoPickMgr* settings = AutoPickSettings()) settings->SaveConfig();
}

void CHandsFreeWndS::OnCreate() {
  const int page = m_nCurPage;
  // This runs again for each page, and the controls of the previous one are gone by then. Every
  // pointer is cleared first, so that Update(), Msg() and OnDraw() skip whatever the new page does
  // not create.
  m_pList = nullptr;
  m_pTabs = nullptr;
  m_pDefaults = m_pClose = nullptr;
  for (CCtrlButtonS*& box : m_pBoxes) box = nullptr;
  for (CCtrlEdit*& edit : m_pEdits) edit = nullptr;
  SetCloseButton(kSettingsCloseX, kSettingsCloseY, 0);
  CreateButton(kDefaultsX, kDefaultsY, &m_pDefaults, kDefaultsStyle, 1, 1, nullptr);
  CreateButton(kBodyCloseX, kBodyCloseY, &m_pClose, kBodyCloseStyle, 1, 1, nullptr);
  for (int p = 0; p < PAGES; p++) SetPageRect(p, 0, 0, 0, 0);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  // Created with the current page as its selected tab, because the tab group itself is rebuilt
  // along with the page.
  m_pTabs->Create(this, kTabsX, kTabsY, kTabsStyle, PAGES, page, kTabsSpacing, 1);
  for (int bit = 0; bit < FLAGS; bit++) {
    const SFlagBox& box = kFlagBoxes[bit];
    if (box.nPage != page) continue;
    m_pBoxes[bit] = new CCtrlButtonS;
    m_pBoxes[bit]->m_bCheckBox = 1;
    AddControl(m_pBoxes[bit], -1);
    m_pBoxes[bit]->Create(this, box.nX, box.nY, kBoxStyle, 2);
    m_pBoxes[bit]->SetAppText(box.caption);
  }
  if (page == kPageDrugs) {
    OpenList(new CAutoDrugType, kDrugListX, kDrugListY);
    for (int i = 0; i < EDITS; i++) {
      m_pEdits[i] = new CCtrlEdit;
      AddControl(m_pEdits[i], -1);
      m_pEdits[i]->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, kEditX, kEditY[i], kEditWidth, kEditHeight);
      m_pEdits[i]->SetNumberOnly(1);
      // Nine digits: a tenth could overflow before the number is capped.
      m_pEdits[i]->SetMaxLength(EDIT_DIGITS);
    }
  } else if (page == kPagePicks) {
    OpenList(new CHandsFreeType, kPickListX, kPickListY);
  }
  // The new boxes and edits are still blank, so the settings are copied in once all of them exist.
  Update();
  // At its opening place the HUD's buttons would stand over it on a small
  // screen: until the player has placed it, it moves the least way clear.
  if (GetClassFlag()) MoveClearOfHud(*this, EHudMove::kAnyWay);
}

// Takes a newly made list and makes it the page's m_pList. The position is set by Move()
// afterwards, as this Create() is given none.
void CHandsFreeWndS::OpenList(CCtrlClubItem* list, int x, int y) {
  m_pList = list;
  AddControl(list, -1);
  list->Create(this);
  list->Move(x, y);
  list->OpenItem(1);
}

void CHandsFreeWndS::Update() {
  const CXmlAutoPickMgr* settings = AutoPickSettings();
  if (!settings) return;
  for (int bit = 0; bit < FLAGS; bit++) {
    // Just the boxes of the current page exist; the other flags keep their values in the settings
    // untouched.
    if (m_pBoxes[bit]) m_pBoxes[bit]->SetState(settings->IsAutoFlagOn(bit) ? 1 : 0);
  }
  for (int i = 0; i < EDITS; i++) {
    if (!m_pEdits[i]) continue;
    // Room enough for any 32-bit number: the longest, -2147483648, takes 11 characters and the
    // terminator.
    char text[16];
    snprintf(text, sizeof(text), "%d", settings->GetAutoDrinkValue(i));
    m_pEdits[i]->SetText(text);
  }
}

bool CHandsFreeWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  CXmlAutoPickMgr* settings = AutoPickSettings();
  // The sender is used for comparison alone and never dereferenced.
  const CControl* from = reinterpret_cast<const CControl*>(data);
  if (code == 513 && settings) {
    if (from == m_pTabs) {
      // For the tab group, type carries the number of the chosen page.
      SwitchToPage(static_cast<int>(type));
      return true;
    }
    if (from == m_pDefaults) {
      settings->ReloadDefault();
      return true;
    }
    if (from == m_pClose) {
      OnClickCloseButton();
      return true;
    }
    for (int bit = 0; bit < FLAGS; bit++) {
      // The test for null matters: boxes of other pages are null pointers, and a notice without a
      // sender would match the first of them and change its flag.
      if (from && from == m_pBoxes[bit]) {
        settings->SetAutoFlagOn(bit, m_pBoxes[bit]->GetState() != 0);
        return true;
      }
    }
  }
  if ((code == CN_EDIT_ENTER || code == CN_EDIT_ESCAPE || code == CN_EDIT_BLUR || code == CN_EDIT_CHANGE) && settings) {
    for (int i = 0; i < EDITS; i++) {
      if (!from || from != m_pEdits[i]) continue;
      int value = static_cast<int>(type);
      // The first two values are held to the character's maximum. With a maximum of 3200, a typed
      // 5000 is stored as 3200, while 1500 stays as it is. The third value has no such limit, and
      // without a character none is applied.
      if (g_pCharacter && i == 0) value = std::min(value, static_cast<int>(g_pCharacter->GetHpMax()));
      if (g_pCharacter && i == 1) value = std::min(value, static_cast<int>(g_pCharacter->GetMpMax()));
      settings->SetAutoDrinkValue(i, value);
      return true;
    }
  }
  // Both notices say that the settings may differ from what is shown, and are answered by reading
  // all of them again.
  if ((code == WND_HANDS_FREE && type == 3) || code == 1333) {
    Update();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CHandsFreeWndS::OnDraw() {
  const DWORD titleColour = TextKindColour(6);
  const char kTitle[] = "详细设置";
  // Centres the title by its measured width: in a window 300 wide, a title of 48 starts at 126.
  TextOut((m_nWidth - STRLEN(kTitle, 1)) / 2, kHandsFreeTitleY, kTitle, titleColour, 0, 0, 0, 1);
  const int page = m_nCurPage;
  if (page == 0) {
    BYTE style[6];
    CTextColor::GetTextStyle(style, 6);
    const DWORD headingColour = g_pGameData ? g_pGameData->GetColor(style[2]) : 0xFFFFFFFF;
    for (int bit = 0; bit < FLAGS; bit++) {
      const CCtrlButtonS* box = m_pBoxes[bit];
      // Skips flags without a box on this page as well as boxes that have no heading of their own.
      if (!box || !kFlagBoxes[bit].heading) continue;
      // The heading starts at the box's right edge, 16 pixels above it, so a box at y 99 has its
      // heading at 83.
      TextOut(box->m_nX + box->m_nWidth, box->m_nY - kHeadingRise, kFlagBoxes[bit].heading, headingColour, style[0], 0,
              0, 1);
    }
  } else if (page == kPageDrugs) {
    const DWORD labelColour = TextKindColour(0);
    // These are the two flags of the drugs page; their captions are drawn here, 4 pixels to the
    // right of the box.
    for (int bit : {16, 17}) {
      const CCtrlButtonS* box = m_pBoxes[bit];
      if (box) TextOut(box->m_nX + box->m_nWidth + kPageLabelGap, box->m_nY, kFlagBoxes[bit].caption, labelColour, 0, 0, 0, 1);
    }
    for (int i = 0; i < EDITS; i++) {
      const CCtrlEdit* edit = m_pEdits[i];
      if (!edit) continue;
      // Centres each label on a point 18 pixels left of its edit, so labels of different widths
      // line up. For an edit at x 66 that point is 48, and a label 30 wide starts at 33.
      TextOut(edit->m_nX - STRLEN(kEditLabels[i], 1) / 2 - 18, edit->m_nY, kEditLabels[i], labelColour, 0, 0, 0, 1);
      if (g_pGraphic) {
        // The edits are made without a background, so their outline is drawn here, in screen
        // coordinates. It reaches 2 pixels past the left side and 4 past the right: an edit at 66,
        // 80 wide, is framed from 64 to 150.
        g_pGraphic->DrawRect(labelColour, m_nScreenX + edit->m_nX - 2, m_nScreenY + edit->m_nY,
                             m_nScreenX + edit->m_nX + edit->m_nWidth + 4, m_nScreenY + edit->m_nY + edit->m_nHeight, 1);
      }
    }
  }
}

void CHandsFreeWndS::OnClickCloseButton() { PostWnd(WND_HANDS_FREE, 0, 0); }
