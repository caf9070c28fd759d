/*
 * Builds the controls of the mall and gift windows, turns their messages into calls on the shared
 * CTradeHelper model or the network object, and paints from what the model holds. A click on a tab
 * goes through ChooseType, which submits the choice, stamps the shared request tick and locks the
 * tabs. A later window message of type 1 or 3 runs Update, which copies the model's type, page and
 * preview state into the controls. OnDraw runs the lock's timeout from the same tick. The gift
 * window keeps no model state: it sends its two texts and closes.
 */
#include "shop/ShoppingMallWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SharedTables.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/HoverTipBox.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "controls/CtrlGoodShelf.h"
#include "controls/EmbedIE.h"
#include "model/shop/TradeHelper.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CShoppingMallWnd, CCtrlWindowS, "CShoppingMallWnd", 1);
REGISTER_TAG_CLASS(CShoppingGiftWnd, CCtrlWindowS, "CShoppingGiftWnd", 1);

namespace {

constexpr int kMallPrevX = 345, kMallNextX = 535, kMallPageY = 539, kMallPrevLook = 97, kMallNextLook = 98;
constexpr int kMallTypesX = 288, kMallTypesY = 13, kMallTypeStep = 60, kMallTypeLook = 563;
constexpr int kMallSubX = 290, kMallSubY = 48, kMallSubStep = 80, kMallSubLook = 519;
// The shelves stand in two columns; the shelf number modulo 2 picks the x from here and the number
// divided by 2 picks the row.
constexpr int kMallShelfX[2] = {282, 464};
constexpr int kMallShelfY = 68, kMallShelfDy = 94;
constexpr int kMallHotX = 656, kMallHotY = 112, kMallHotDy = 88;
constexpr int kMallModesX = 21, kMallModesY = 15, kMallModesLook = 527, kMallModesStep = 50;
constexpr int kMallNameX = 21, kMallNameY = 251, kMallNameWidth = 158, kMallNameHeight = 12, kMallNameMax = 12;
constexpr int kMallResetX = 192, kMallResetY = 246, kMallResetLook = 525;
constexpr int kMallTurnLeftX = 55, kMallTurnRightX = 205, kMallTurnY = 220, kMallTurnLeftLook = 88,
              kMallTurnRightLook = 89, kMallTurnSound = 8;
constexpr int kMallHelpX = 639, kMallHelpY = 563, kMallHelpLook = 526;
constexpr int kMallToggleX = 540, kMallToggleY = 563, kMallToggleSame = 719, kMallToggleDiffer = 720;
constexpr int kMallRankTabsX = 27, kMallRankTabsY = 372, kMallRankTabLook = 528, kMallRankTabStep = 78;
constexpr int kMallRulesX = 240, kMallRulesY = 343, kMallRulesLook = 1011;
constexpr int kMallFigureX = 20, kMallFigureY = 40;
constexpr int kMallPack = 3;
// Goods types count from 1 while tabs and radio selections count from 0, so the tab of type 7 is
// index 6. The last value is a mask, not a bit number: 1 << 2 is 4.
constexpr int kHiddenType = 7, kUnusedType = 9, kFeatureType = 6, kFeatureBit = 1 << 2;
constexpr char kMallDefaultShowName[] = "奥维克境";
constexpr char kMallClosedText[] = "目前尚未开放";
constexpr char kMallUnusableText[] = "该功能目前无法使用";
constexpr char kMallHelpFile[] = "help/shop.txt";
constexpr DWORD kMallWhite = 0xFFFFFFFF, kMallGreen = 0xFF00FF00, kMallGold = 0xFFFFE080;
constexpr int kHelpOpen = 1, kHelpText = 3, kHelpTextKind = 5;
constexpr UINT kPrivateChatCode = 2055;
constexpr UINT kSetItemRecOn = 3108, kSetItemRecOff = 3109;

// Click messages carry the sending control's address in data. A null control matches nothing, so a
// member that was not created cannot claim a message whose data is 0.
bool MallFrom(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

// Visibility and input change together, so a control hidden through here is also disabled. Null is
// allowed.
void ShowMallControl(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

CTradeHelper* MallModel() { return CTradeHelper::Self(); }

// Type 6 opens only with a character present and bit 2 of its flags set: flags of 6 (binary 110)
// pass, flags of 3 (binary 011) do not.
bool FeatureTypeOpen() { return g_pCharacter && (g_pCharacter->m_Values.dwFeatureFlags & kFeatureBit); }

// The name has one byte more than kRankName for the terminator, and the zeroed fields give an
// absent entry an empty name and level 0.
struct SRankEntry {
  bool present = false;
  char name[CTradeHelper::kRankName + 1] = {};
  int level = 0;
};
// Wraps GetRankEntry so that DrawRank and the double click read a row the same way; whether the
// row exists is that call's return value.
SRankEntry RankEntry(const CTradeHelper& mall, int list, int row) {
  SRankEntry e;
  e.present = mall.GetRankEntry(list, row, e.name, e.level);
  return e;
}

}  // namespace

// ---- the mall window ------------------------------------------------------

// The mall-open flag: the game window's close button closes the mall first.
CShoppingMallWnd::CShoppingMallWnd() { WebWindowOpenFlags.nWebMall = 1; }

// Undoes what opening the mall set up: the open flag goes back to 0, the embedded browser windows
// are told to close, the model is cleared and the pending browser request is dropped. It runs
// however the window goes away, which is why the close button only needs to post a message.
CShoppingMallWnd::~CShoppingMallWnd() {
  WebWindowOpenFlags.nWebMall = 0;
  PostWnd(WND_IE_SHOPPING_MALL, 0, 0);
  PostWnd(WND_EMBEDDED_IE, 0, 0);
  if (CTradeHelper* mall = MallModel()) mall->Clear();
  CEmbedIE::GetInstance()->m_nRequestFlag = 0;
  g_NewBieGuide.CheckWndStep(WND_SHOPPING_MALL, 0);
}

// Creates the controls once; what they show comes later from Update. Each new control is added to
// the window before its own Create call, and the sizes and places are in window coordinates.
void CShoppingMallWnd::OnCreate() {
  GUARD("CShoppingMallWnd::OnCreate");
  // A plain panel is made only when the window has no size yet, so a size that is already set is
  // kept.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kWidth - 22, 6, 4);
  CCtrlGoodIcon::ReturnItems(0, 0);
  // The tick is static and outlives the window. A value left by an earlier mall would make the
  // first OnDraw lock the tabs of this one.
  CTradeHelper::s_dwRequestTick = 0;
  CreateButton(kMallPrevX, kMallPageY, &m_pPrevPage, kMallPrevLook, 1, 1, nullptr);
  CreateButton(kMallNextX, kMallPageY, &m_pNextPage, kMallNextLook, 1, 1, nullptr);
  m_pTypes = new CCtrlRadioGroup;
  AddControl(m_pTypes, -1);
  m_pTypes->Create(this, kMallTypesX, kMallTypesY, kMallTypeLook, kTypes, 0, kMallTypeStep, 1);
  // Types 7 and 9 have no tab; type 8's tab takes the place of type 7's.
  std::vector<CCtrlButtonS*>& tabs = m_pTypes->m_Buttons;
  // Index 6 is type 7's tab, index 7 is type 8's and index 8 is type 9's. The size and null checks
  // come first because all three are dereferenced.
  if (static_cast<int>(tabs.size()) >= kTypes && tabs[kHiddenType - 1] && tabs[kHiddenType] && tabs[kUnusedType - 1]) {
    tabs[kHiddenType]->Move(tabs[kHiddenType - 1]->m_nX, tabs[kHiddenType - 1]->m_nY);
    tabs[kHiddenType - 1]->SetShow(0);
    tabs[kUnusedType - 1]->SetShow(0);
  }
  static bool s_bTypeMarked = false;  // once a run
  if (!s_bTypeMarked) {
    m_pTypes->SetRadioByttonType(1, kHiddenType - 1);
    s_bTypeMarked = true;
  }
  for (int i = 0; i < kShelves; i++) {
    m_pShelves[i] = new CCtrlGoodShelf;
    AddControl(m_pShelves[i], -1);
    // Shelves fill row by row: shelf 5 gets column 5 % 2 = 1 and row 5 / 2 = 2, so x is 464 and y
    // is 68 + 94 * 2 = 256.
    m_pShelves[i]->CreateMallShelf(this, kMallShelfX[i % 2], kMallShelfY + kMallShelfDy * (i / 2));
  }
  for (int i = 0; i < kFeatured; i++) {
    m_pFeatured[i] = new CCtrlHotItem;
    AddControl(m_pFeatured[i], -1);
    m_pFeatured[i]->CreateHotItem(this, kMallHotX, kMallHotY + kMallHotDy * i, i);
  }
  m_pPreviewModes = new CCtrlRadioGroup;
  AddControl(m_pPreviewModes, -1);
  m_pPreviewModes->Create(this, kMallModesX, kMallModesY, kMallModesLook, 3, 0, kMallModesStep, 1);
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 1, -1, kMallWhite, CS_NOBACK, kMallNameX, kMallNameY, kMallNameWidth, kMallNameHeight);
  m_pName->SetMaxLength(kMallNameMax);
  m_pName->SetText(kMallDefaultShowName);
  // The previewer gets the default name directly, so that the edit and the preview start out
  // equal; later edits reach it through CN_EDIT_CHANGE in Msg.
  if (CTradeHelper* mall = MallModel()) mall->m_Previewer.SetShowName(kMallDefaultShowName);
  CreateButton(kMallResetX, kMallResetY, &m_pResetPreview, kMallResetLook, 1, 1, nullptr);
  CreateButton(kMallTurnLeftX, kMallTurnY, &m_pTurnLeft, kMallTurnLeftLook, 1, 1, nullptr);
  CreateButton(kMallTurnRightX, kMallTurnY, &m_pTurnRight, kMallTurnRightLook, 1, 1, nullptr);
  for (CCtrlButtonS* turn : {m_pTurnLeft, m_pTurnRight}) {
    if (turn) turn->m_nClickSound = kMallTurnSound;
  }
  CreateButton(kMallHelpX, kMallHelpY, &m_pHelp, kMallHelpLook, 1, 1, nullptr);
  CreateButton(kMallToggleX, kMallToggleY, &m_pToggle, kMallToggleSame, 1, 1, nullptr);
  m_pRankTabs = new CCtrlRadioGroup;
  AddControl(m_pRankTabs, -1);
  m_pRankTabs->Create(this, kMallRankTabsX, kMallRankTabsY, kMallRankTabLook, 3, 0, kMallRankTabStep, 1);
  CreateButton(kMallRulesX, kMallRulesY, &m_pRankRules, kMallRulesLook, 1, 1, nullptr);
  g_NewBieGuide.CheckWndStep(WND_SHOPPING_MALL, 1);
  // Where its place meets part of the HUD (the HUD's right edge beside it,
  // or the mini map beside its close button), the mall moves clear of the
  // HUD or, where it is too large for that, over all of it.
  MoveClearOfHud(*this, EHudMove::kClearOrOver);
}

void CShoppingMallWnd::OnClickCloseButton() { PostWnd(WND_SHOPPING_MALL, 0, 0); }

// Brings the controls in line with the model. It can be called at any time and repeatedly: it
// sends no request, and without a model it does nothing.
void CShoppingMallWnd::Update() {
  GUARD("CShoppingMallWnd::Update");
  CTradeHelper* mall = MallModel();
  if (!mall) return;
  const int type = mall->m_nShownType;
  if (m_pTypes && type >= 1) m_pTypes->SetState(type - 1);
  if (type != kHiddenType) {
    // The number of sub-types differs by type, so the row is thrown away and built again on each
    // update, with the model's index selected. For type 7 this is skipped and the existing row
    // stays.
    RemoveControl(&m_pSubTypes);
    m_pSubTypes = new CCtrlRadioGroup;
    AddControl(m_pSubTypes, -1);
    const int count = mall->TypeCount(type);
    m_pSubTypes->Create(this, kMallSubX, kMallSubY, kMallSubLook, count, mall->m_nShownIndex, kMallSubStep, 1);
    for (int i = 0; i < count; i++) m_pSubTypes->SetRadioText(mall->GetTypeEntry(type, i)->szName, i);
  }
  // A focus page above 0 overrides the current page once. It is then set to -1, as otherwise each
  // later update would pull the player back from the page they turned to.
  if (mall->m_nFocusPage > 0) mall->m_nCurPage = mall->m_nFocusPage;
  mall->m_nFocusPage = -1;
  for (int i = 0; i < kShelves; i++) {
    // Shelves hold running goods indices across pages: with 10 shelves, page 2 and shelf 3 give
    // index 23.
    if (m_pShelves[i]) m_pShelves[i]->SetIndex(mall->m_nCurPage * kShelves + i);
  }
  const int mode = mall->m_Previewer.m_nTarget;
  if (m_pPreviewModes) m_pPreviewModes->SetState(mode);
  // The turn buttons appear only when there is a figure to turn: the human preview has one, the
  // pet preview only if a pet is set.
  const bool turns = mode == CLooksPreviewer::TARGET_HUMAN || (mode == CLooksPreviewer::TARGET_PET && mall->m_Previewer.HasPet());
  ShowMallControl(m_pTurnLeft, turns);
  ShowMallControl(m_pTurnRight, turns);
  if (m_pToggle) m_pToggle->ChangeType(mall->m_nMenuFlagA == mall->m_nMenuFlagB ? kMallToggleSame : kMallToggleDiffer);
  // A new shelf is shown: the lock ends with it.
  if (CTradeHelper::s_dwRequestTick == 0) LockTabs(false);
}

// Locking disables the type tabs, the sub-type tabs and the featured goods. Unlocking while type 7
// is shown stops after the type tabs, so the other two keep the state they had.
void CShoppingMallWnd::LockTabs(bool locked) {
  const BYTE on = locked ? 0 : 1;
  if (m_pTypes) m_pTypes->SetEnable(on);
  const CTradeHelper* mall = MallModel();
  if (mall && mall->m_nShownType == kHiddenType && !locked) return;
  if (m_pSubTypes) m_pSubTypes->SetEnable(on);
  for (CCtrlHotItem* hot : m_pFeatured) {
    if (hot) hot->SetEnable(on);
  }
}

// Common path for a type tab and a sub-type tab; type counts from 1, index from 0. A refused type
// returns before anything is submitted or locked, so the shown goods stay as they are.
void CShoppingMallWnd::ChooseType(int type, int index) {
  if ((type == kFeatureType && !FeatureTypeOpen()) || type == kHiddenType) {
    CMsgBoxMgr::PopSimpleAlert(kMallClosedText, 0, 0, 0, 0);
    return;
  }
  PostWnd(WND_IE_SHOPPING_MALL, 0, 0);
  CEmbedIE::GetInstance()->m_nRequestFlag = 0;
  // OnDraw hides the shelves while type 7 is shown and does not show them again, so they are
  // brought back here.
  for (int i = 0; i < kShelves; i++) ShowMallControl(m_pShelves[i], true);
  CTradeHelper::SubmitType(type, index, false);
  // OnDraw keeps the tabs locked for as long as this tick is set and no older than kRequestLock.
  // The system counter can itself be 0, and raising that to 1 keeps the lock from being lost.
  CTradeHelper::s_dwRequestTick = std::max<DWORD>(GetTickCount(), 1);  // 0 means none
  LockTabs(true);
}

// Moves by one page and wraps at both ends: with 3 pages, going back from page 0 gives 2 and going
// on from page 2 gives 0. With no pages, both directions end at page 0.
void CShoppingMallWnd::TurnPage(int step) {
  CTradeHelper* mall = MallModel();
  if (!mall) return;
  int page = mall->m_nCurPage + step;
  if (page < 0) page = std::max(mall->m_nPageCount - 1, 0);
  else if (page >= mall->m_nPageCount) page = 0;
  mall->m_nCurPage = page;
  Update();
}

// Handles the window's own code first, then the item codes and the name edit. Past the CN_CLICK
// test, data is the clicked control and type, for a radio group, its selected index. Whatever is
// not recognised goes to the base class.
bool CShoppingMallWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShoppingMallWnd::Msg");
  CTradeHelper* mall = MallModel();
  if (code == WND_SHOPPING_MALL) {
    if (type == 1 || type == 3) Update();
    if (type == 4) {
      // ConfirmPushcart sends the purchase and posts type 3 back to this window, which leads to
      // Update. The tick is stamped as for a tab change, so the tabs also lock after a purchase.
      CTradeHelper::ConfirmPushcart();
      CTradeHelper::s_dwRequestTick = std::max<DWORD>(GetTickCount(), 1);
    }
    return true;
  }
  if (code == kSetItemRecOn || code == kSetItemRecOff) {
    // data packs two values: the low 16 bits are a number and whatever lies above them is a yes or
    // no flag. For example 0x10025 gives 0x25 and flag 1.
    CTradeHelper::SetItemRec(static_cast<int>(data & 0xFFFF), static_cast<int>(type), code == kSetItemRecOn,
                             (static_cast<uintptr_t>(data) >> 16) != 0 ? 1 : 0);
    return true;
  }
  if (code == CN_EDIT_CHANGE && MallFrom(m_pName, data)) {
    if (mall) mall->m_Previewer.SetShowName(m_pName->GetText());
    return true;
  }
  if (code != CN_CLICK) return CCtrlWindowS::Msg(code, type, data);
  if (MallFrom(m_pTypes, data)) {
    // The group reports an index from 0, the model wants a type from 1: index 7 becomes type 8. A
    // new type starts at its first sub-type.
    ChooseType(static_cast<int>(type) + 1, 0);
    return true;
  }
  if (MallFrom(m_pSubTypes, data)) {
    // The type is taken from the selected tab, since the message only tells which sub-type was
    // clicked; without a tab group it falls back to type 1.
    ChooseType(m_pTypes ? m_pTypes->m_nSelected + 1 : 1, static_cast<int>(type));
    return true;
  }
  if (MallFrom(m_pPrevPage, data) || MallFrom(m_pNextPage, data)) {
    TurnPage(MallFrom(m_pPrevPage, data) ? -1 : 1);
    return true;
  }
  if (MallFrom(m_pPreviewModes, data)) {
    if (mall) mall->m_Previewer.m_nTarget = static_cast<int>(type);
    Update();
    return true;
  }
  if (MallFrom(m_pResetPreview, data)) {
    if (mall) mall->m_Previewer.InitLooks(0);
    Update();
    return true;
  }
  if (MallFrom(m_pTurnLeft, data) || MallFrom(m_pTurnRight, data)) {
    // Eight directions in a ring. Adding 7 is one step back without going negative: from 0, left
    // gives 7 and right gives 1.
    m_nDirection = (m_nDirection + (MallFrom(m_pTurnLeft, data) ? 7 : 1)) % 8;
    if (mall) mall->m_Previewer.m_Figure.m_nDir = m_nDirection;
    return true;
  }
  if (MallFrom(m_pHelp, data)) {
    PostWnd(WND_HELP, kHelpOpen, 0);
    // The file name travels in the shared text buffer, not in the message, so it is written before
    // the message that refers to it is posted. The copy is bounded by the buffer's size.
    if (g_pShareText && g_nShareTextSize > 0) BoundedGbkCopy(g_pShareText, g_nShareTextSize, kMallHelpFile);
    PostWnd(WND_HELP, kHelpText, kHelpTextKind);
    return true;
  }
  if (MallFrom(m_pToggle, data)) {
    CTradeHelper::ResubmitToggled();
    return true;
  }
  // Nothing to do beyond taking the message: DrawRank reads the selected tab each time it paints.
  if (MallFrom(m_pRankTabs, data)) return true;
  for (CCtrlGoodShelf* shelf : m_pShelves) {
    if (!MallFrom(shelf, data)) continue;
    Update();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

bool CShoppingMallWnd::OnMouseEnterChild(CControl* child) {
  if (child && child == m_pRankRules) {
    g_HoverTipBox.Reset();
    static const char* const kRules[] = {
        "新贵榜：", "前一天0点至24点，在商城购买道具（不含赠送）", "支付的点券金额排名。每日0点更新。",
        "慈善榜：", "前一天0点至24点，在商城赠送道具（不含购买）", "支付的点券金额排名。每日0点更新。",
        "富豪榜：", "前一个月内，在商城购买和赠送道具支付的点券", "金额排名。每月1日0点更新。",
    };
    for (const char* line : kRules) g_HoverTipBox.AddLine(1, line);
  }
  return CCtrlWindowS::OnMouseEnterChild(child);
}

// A double click on a ranking row starts a private chat with the player named there. Clicks
// outside the name column or the five rows go to the base class.
bool CShoppingMallWnd::OnLeftButtonDClick(int x, int y) {
  GUARD("CShoppingMallWnd::OnLeftButtonDClick");
  const CTradeHelper* mall = MallModel();
  const int lx = x, ly = y;  // the window's own coordinates
  // The test against kRankY must come before the division: integer division rounds towards zero,
  // so a click slightly above the list would otherwise count as row 0.
  if (!mall || lx < kRankX0 || lx > kRankX1 || ly < kRankY) return CCtrlWindowS::OnLeftButtonDClick(x, y);
  // With the list starting at y 410 and rows 19 high, a click at y 450 gives 40 / 19 = 2, the
  // third row. Row 5 would start at y 505 and is rejected below.
  const int row = (ly - kRankY) / kRankStep;
  if (row >= 5) return CCtrlWindowS::OnLeftButtonDClick(x, y);
  const SRankEntry entry = RankEntry(*mall, m_pRankTabs ? m_pRankTabs->m_nSelected : 0, row);
  const char* own = g_pGameData ? g_pGameData->GetCharName() : "";
  // An empty row and the player's own name start no chat, but the double click still counts as
  // handled. The talk target is set before the chat code is posted.
  if (entry.name[0] && std::strcmp(entry.name, own) != 0 && g_pGlobalData) {
    g_pGlobalData->m_TalkMgr.SetTalkTarget(entry.name);
    PostWnd(kPrivateChatCode, 0, 0);
  }
  return true;
}

void CShoppingMallWnd::DrawRank() {
  const CTradeHelper* mall = MallModel();
  if (!mall) return;
  TextOut(37, 394, "名次", kMallGreen, 0, 0, 0, 1);
  TextOut(112, 394, "角色名", kMallGreen, 0, 0, 0, 1);
  TextOut(210, 394, "等级", kMallGreen, 0, 0, 0, 1);
  const int list = m_pRankTabs ? m_pRankTabs->m_nSelected : 0;
  for (int i = 0; i < 5; i++) {
    const SRankEntry e = RankEntry(*mall, list, i);
    // The list is taken to have no gaps: the first absent entry ends it.
    if (!e.present) break;
    const int y = kRankY + kRankStep * i;
    // The first two places are drawn as pictures, the others as numbers counted from 1.
    if (i < 2) DrawTexById(39, kRankY + 18 * i, 5480 + i, kMallPack, kMallWhite);
    else TextOut(45, y, std::to_string(i + 1).c_str(), kMallWhite, 0, 0, 0, 1);
    TextOut(kRankX0 + 10, y, e.name, kMallWhite, 0, 0, 0, 1);
    TextOut(214, y, std::to_string(e.level).c_str(), kMallWhite, 0, 0, 0, 1);
  }
}

// Runs the request lock, then the base drawing, then the window's own texts and pictures on top of
// it. With no model only the first two happen.
void CShoppingMallWnd::OnDraw() {
  GUARD("CShoppingMallWnd::OnDraw");
  CTradeHelper* mall = MallModel();
  if (CTradeHelper::s_dwRequestTick) {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
    // 0x200, or 512 ms. After more than 1000 ms the lock ends even if no answer came, so a lost
    // reply cannot block the tabs for good.
    if (GetTickCount() - CTradeHelper::s_dwRequestTick > kRequestLock) {
      CTradeHelper::s_dwRequestTick = 0;
      LockTabs(false);
    } else {
      LockTabs(true);
    }
  }
  const bool hidden = mall && mall->m_nShownType == kHiddenType;
  for (int i = 0; i < kShelves; i++) {
    // Done on each frame and before the base class draws, so that no shelf appears under the
    // notice for type 7.
    if (m_pShelves[i] && hidden) m_pShelves[i]->SetShow(0);
  }
  CCtrlWindowS::OnDraw();
  if (!mall) return;
  if (hidden) {
    DrawTexById(kMallShelfX[0], kMallShelfY, 382, kMallPack, kMallWhite);
    TextOut(376, 300, kMallUnusableText, kMallWhite, 0, 0, 0, 1);
    // Type 7 shows only the notice: page numbers, names, money, ranking and preview are all left
    // out.
    return;
  }
  if (mall->TypeCount(mall->m_nShownType) == 0) {
    DrawTexById(kMallShelfX[0], kMallShelfY, 4300, kMallPack, kMallWhite);
    DrawTexById(kMallShelfX[0], kMallShelfY, 4325, kMallPack, kMallWhite);
  }
  char pages[32];
  // Pages count from 0 inside and from 1 on screen: page 2 of 7 reads 3 / 7. Without pages it
  // reads 0 / 0, not 1 / 0.
  std::snprintf(pages, sizeof pages, "%3d / %3d", mall->m_nPageCount ? mall->m_nCurPage + 1 : 0, mall->m_nPageCount);
  if (m_pPrevPage && m_pNextPage) {
    // The page text gets the space between the right edge of the back button and the left edge of
    // the next button, so it follows the buttons if they move.
    const int left = m_pPrevPage->m_nX + m_pPrevPage->m_nWidth;
    TextOutAlign(left, kMallPageY + 2, m_pNextPage->m_nX - left, pages, 1, kMallWhite, 0, 0, 0, 1);
  }
  if (g_pGameData) TextOut(73, 286, g_pGameData->GetCharName(), kMallWhite, 0, 0, 0, 1);
  TextOut(73, 307, mall->m_Previewer.m_strTitle.c_str(), kMallWhite, 0, 0, 0, 1);
  // Currencies 0 and 2 are read afresh on each frame, so a change in money shows at once; without
  // a character both read 0.
  const int64_t gold = g_pCharacter ? g_pCharacter->GetCurrencyAmount(0) : 0;
  const int64_t second = g_pCharacter ? g_pCharacter->GetCurrencyAmount(2) : 0;
  TextOutAlign(0, 520, 250, FormatThousands(gold), 2, kMallGold, 0, 0, 0, 1);
  TextOutAlign(0, 546, 250, FormatThousands(second), 2, kMallGold, 0, 0, 0, 1);
  DrawRank();
  // The window owns the direction and writes it to the figure before each drawing, so a figure
  // rebuilt in between still faces the same way. DrawMe gets screen coordinates, hence the
  // window's screen position is added.
  mall->m_Previewer.m_Figure.m_nDir = m_nDirection;
  mall->m_Previewer.DrawMe(m_nScreenX + kMallFigureX, m_nScreenY + kMallFigureY);
}

// ---- the gift window ------------------------------------------------------

namespace {

constexpr int kGiftReceiverX = 94, kGiftReceiverY = 170, kGiftMessageX = 94, kGiftMessageY = 192;
constexpr int kGiftEditWidth = 100, kGiftReceiverHeight = 12, kGiftMessageHeight = 44;
constexpr int kGiftSendX = 345, kGiftSendY = 539, kGiftSendLook = 582;
constexpr int kGiftMessageLines = 3, kGiftCharWidth = 6;
constexpr char kGiftMessageTip[] = "请输入想说的话";
constexpr WORD kGiftWithName = 1, kGiftRefused = 0;

}  // namespace

void CShoppingGiftWnd::OnCreate() {
  GUARD("CShoppingGiftWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kWidth - 22, 6, 4);
  m_pReceiver = new CCtrlEdit;
  AddControl(m_pReceiver, -1);
  m_pReceiver->Create(this, 1, -1, kMallWhite, CS_NOBACK, kGiftReceiverX, kGiftReceiverY, kGiftEditWidth,
                      kGiftReceiverHeight);
  m_pReceiver->SetMaxLength(kReceiverMax);
  // The line length is counted in characters: 100 pixels at 6 each gives 16 a line, on 3 lines.
  m_pMessage = new CCtrlMultiEdit(kMessageMax, kGiftEditWidth / kGiftCharWidth, kGiftMessageLines, 1);
  AddControl(m_pMessage, -1);
  m_pMessage->Create(this, 0, kGiftMessageX, kGiftMessageY, kGiftEditWidth, kGiftMessageHeight);
  m_pMessage->SetTips(kGiftMessageTip);
  CreateButton(kGiftSendX, kGiftSendY, &m_pSend, kGiftSendLook, 1, 1, nullptr);
}

void CShoppingGiftWnd::OnDraw() { CCtrlWindowS::OnDraw(); }

CShoppingGiftWnd::~CShoppingGiftWnd() {
  // However the window closes, after a sent receiver too, the server hears
  // that the window is gone (flag 0, no texts).
  if (g_pGameControl) g_pGameControl->SEND_Gift_Receiver(kGiftRefused, nullptr, nullptr);
}

// Closing without sending needs no request here, as the destructor reports it.
void CShoppingGiftWnd::OnClickCloseButton() { PostWnd(WND_SHOPPING_GIFT, 0, 0); }

// Only the send button is handled. It reads both edits at the moment of the click, sends them and
// closes the window; a missing edit counts as empty text.
bool CShoppingGiftWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShoppingGiftWnd::Msg");
  if (code == CN_CLICK && MallFrom(m_pSend, data)) {
    // The receiver and the message as the request carries them: cut to
    // their sizes on a character boundary.
    char receiver[kReceiverMax + 1] = {}, message[kMessageMax + 1] = {};
    BoundedGbkCopy(receiver, sizeof receiver, m_pReceiver ? m_pReceiver->GetText() : "");
    BoundedGbkCopy(message, sizeof message, m_pMessage ? m_pMessage->GetText() : "");
    // An empty message is passed as null, while the receiver is passed even when empty.
    if (g_pGameControl) g_pGameControl->SEND_Gift_Receiver(kGiftWithName, receiver, *message ? message : nullptr);
    PostWnd(WND_SHOPPING_GIFT, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}
