/*
 * Runs three windows that frame web pages: the forum, the charge page with a portal login beside
 * it, and the web mall. Each registers itself in its class's s_pCurrent during OnCreate, takes its
 * web controls, sends them to addresses mostly built by CEmbedIE, and places them over fixed
 * rectangles. The forum borrows the host's page-id control, while the other two create controls
 * and must destroy them. Placement goes through s_pCurrent, so a window has to be registered
 * before UpdateWnd can do anything for it.
 */
#include "shop/EmbeddedWnd.h"

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "controls/HouseDrawing.h"
#include "engine/game/RootWindow.h"
#include "controls/EmbedIE.h"
#include "model/shop/TradeHelper.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CIEBBSWnd, CCtrlWindowS, "CIEBBSWnd", 1);
REGISTER_TAG_CLASS(CEmbeddedIEWnd, CCtrlWindowS, "CEmbeddedIEWnd", 1);
REGISTER_TAG_CLASS(CIEShoppingMallWnd, CCtrlWindowS, "CIEShoppingMallWnd", 1);

namespace {

constexpr RECT kForumRect{0, 16, 350, 494};
constexpr RECT kChargeRect{283, 19, 492, 525};
constexpr RECT kPortalRect{25, 25, 226, 556};
constexpr RECT kWebMallRect{27, 46, 743, 513};
constexpr char kAutoOpenKey[] = "AutoOpenBBS";
constexpr char kForumHint[] = "点击此处关闭留言，可进行其它操作";
constexpr char kPortalLogin[] = "https://www.example.org/new/login/login03.htm";
constexpr int kNarrowScreen = 800;
constexpr int kForumTopNarrow = 16, kForumTop = 64;
constexpr int kCheckPicture = 146, kCheckType = 2, kCheckX = 316, kCheckY = 506;
constexpr int kVisitorPicture = 7387;
constexpr DWORD kWebText = 0xFFFFFFFF;

// Rectangles are kept as (x, y, width, height).
RECT AsBounds(const RECT& r) { return RECT{r.left, r.top, r.left + r.right, r.top + r.bottom}; }

// MoveWebToWindow expects edges, not sizes: the charge rectangle (283, 19, 492, 525) is passed on
// as left 283, top 19, right 775, bottom 544.
void PlaceWeb(CWebCtrl* web, const CControl* wnd, const RECT& r) { MoveWebToWindow(web, wnd, AsBounds(r)); }

// PageAddress returns an empty string for a tag without a page, and that must not reach Navigate.
void NavigateTo(CWebCtrl* web, const std::string& address) {
  if (web && !address.empty()) web->Navigate(address.c_str(), 0);
}

}  // namespace

// ---- the forum window -----------------------------------------------------

CIEBBSWnd* GetBBSWnd() { return CIEBBSWnd::s_pCurrent; }

// The forum-open flag: the game window's close button closes the forum first.
CIEBBSWnd::CIEBBSWnd() { WebWindowOpenFlags.nForum = 1; }

CIEBBSWnd::~CIEBBSWnd() {
  CEmbedIE::GetInstance()->DestroyGUIDPage();
  m_pWeb = nullptr;  // it was the host's page-id control
  // Cleared just when it still points here, so destroying an old window does not unregister a
  // newer one.
  if (s_pCurrent == this) s_pCurrent = nullptr;
  WebWindowOpenFlags.nForum = 0;
}

void CIEBBSWnd::OnCreate() {
  GUARD("CIEBBSWnd::OnCreate");
  CEmbedIE* host = CEmbedIE::GetInstance();
  // Settled first, because the panel's height, the check box and the extra picture in Draw depend
  // on it.
  m_bVisitor = host->IsCurrentHouseBoard() && !host->m_BBS.bOwner;
  MakePlainPanel(*this, kWidth, m_bVisitor ? kCheckedHeight : kHeight);
  if (m_bVisitor) {
    m_pAutoOpen = new CCtrlButtonS;
    AddControl(m_pAutoOpen, -1);
    m_pAutoOpen->Create(this, kCheckX, kCheckY, kCheckPicture, kCheckType);
    m_pAutoOpen->m_bCheckBox = 1;
    // The box holds the opposite of the setting: 1 leaves it unchecked, 0 checks it. Msg inverts
    // it the same way when saving.
    m_pAutoOpen->SetState(GetConfigInt(kAutoOpenKey, 1) == 0 ? 1 : 0);
  }
  s_nCreated++;
  SetCloseButton(330, 0, 577);
  // Has to precede UpdateWnd, which finds the window and its page through this pointer.
  s_pCurrent = this;
  m_pWeb = host->m_pGuidPage;
  GoHomePage();
  const int width = g_pGraphic ? g_pGraphic->GetWidth() : kNarrowScreen;
  // Calls the base Move directly, so the page is placed by the UpdateWnd below. A screen 800 wide,
  // or no graphics object, gives y 16; other widths give 64.
  CCtrlWindowS::Move(0, width == kNarrowScreen ? kForumTopNarrow : kForumTop);
  UpdateWnd();
  ShowMe(true);
  SetFocus();
}

void CIEBBSWnd::GoHomePage() {
  if (!m_pWeb) return;
  m_pWeb->m_Watches.clear();  // shown now: the page opens for the player
  m_pWeb->Show(true);
  NavigateTo(m_pWeb, CEmbedIE::GetInstance()->PageAddress(CEmbedIE::TAG_FORUM));
  m_pWeb->SetOption(1, 0);
}

void CIEBBSWnd::ShowMe(bool show) {
  if (m_pWeb) m_pWeb->Show(show);
  SetShow(show ? 1 : 0);
  SetEnable(show ? 1 : 0);
}

// Works on the registered window, not on this one, and does nothing while none is registered.
void CIEBBSWnd::UpdateWnd() {
  if (s_pCurrent) PlaceWeb(s_pCurrent->m_pWeb, s_pCurrent, kForumRect);
}

bool CIEBBSWnd::Move(int x, int y) {
  // The page's rectangle is in screen coordinates, so it is recomputed after the window has its
  // new position.
  const bool moved = CCtrlWindowS::Move(x, y);
  UpdateWnd();
  return moved;
}

void CIEBBSWnd::Draw() {
  // Drawn before the base class so that the window's own drawing lands on top.
  if (m_bVisitor) DrawTexById(1, 504, kVisitorPicture, 3, 0xFFFFFFFF);
  CCtrlWindowS::Draw();
}

// The creation count limits the hint to the first forum window. The test for the close button also
// covers OnDraw, which uses that pointer once this returns true.
bool CIEBBSWnd::ShowsCloseHint() { return s_nCreated == 1 && m_pCloseButton && m_pCloseButton->IsShow(); }

void CIEBBSWnd::OnDraw() {
  CCtrlWindowS::OnDraw();
  const CControl* close = m_pCloseButton;
  if (ShowsCloseHint()) {
    DrawTalkBalloon(m_nScreenX + close->m_nX + 12, m_nScreenY + close->m_nY + 6, kForumHint, 2);
  }
}

// Posts the close request instead of destroying the window inside its own click handling.
void CIEBBSWnd::OnClickCloseButton() { PostWnd(WND_IE_BBS, 0, 0); }

bool CIEBBSWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CIEBBSWnd::Msg");
  // A click carries the control's address in data. The box exists for visitors alone, so the
  // pointer is tested first.
  if (code == CN_CLICK && m_pAutoOpen && data == reinterpret_cast<intptr_t>(m_pAutoOpen)) {
    SetConfigInt(kAutoOpenKey, m_pAutoOpen->GetState() == 1 ? 0 : 1);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- the charge page window ---------------------------------------------------

CEmbeddedIEWnd::~CEmbeddedIEWnd() {
  // Iterates by reference so that DestroyWeb empties the array's own slots, not copies.
  for (CWebCtrl*& web : m_pWeb) CEmbedIE::GetInstance()->DestroyWeb(web);
  if (s_pCurrent == this) s_pCurrent = nullptr;
}

void CEmbeddedIEWnd::OnCreate() {
  GUARD("CEmbeddedIEWnd::OnCreate");
  // Type 0 is what the close buttons here post for their own windows; this one asks the web mall
  // to close.
  PostWnd(WND_IE_SHOPPING_MALL, 0, 0);
  // A size that is already set is kept; the plain panel is built when either dimension is missing.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  // Selects the buttons' pictures; their positions are the same for both malls.
  const bool newMall = CTradeHelper::UseNewMall;
  SetCloseButton(715, 563, newMall ? 919 : 404);
  CreateButton(650, 563, &m_pOpenMall, newMall ? 937 : 546, 1, 1, nullptr);
  CreateButton(585, 563, &m_pSecond, newMall ? 931 : 526, 1, 1, nullptr);
  s_pCurrent = this;
  // The controls must exist before GoHomePage, since NavigateTo skips a null one.
  for (CWebCtrl*& web : m_pWeb) web = CEmbedIE::GetInstance()->CreateWeb();
  GoHomePage();
  UpdateWnd();
  // Where its place meets part of the HUD (the HUD's right edge beside it,
  // or the mini map beside its close button), the page moves clear of the
  // HUD or, where it is too large for that, over all of it.
  MoveClearOfHud(*this, EHudMove::kClearOrOver);
}

void CEmbeddedIEWnd::GoHomePage() {
  // Both pages are marked hidden while their addresses change, then ShowMe shows them together
  // with the window.
  for (CWebCtrl* web : m_pWeb) {
    if (web) web->Show(false);
  }
  NavigateTo(m_pWeb[0], CEmbedIE::GetInstance()->PageAddress(CEmbedIE::TAG_CHARGE));
  NavigateTo(m_pWeb[1], kPortalLogin);
  ShowMe(true);
  SetFocus();
}

void CEmbeddedIEWnd::ShowMe(bool show) {
  for (CWebCtrl* web : m_pWeb) {
    if (web) web->Show(show);
  }
  SetShow(show ? 1 : 0);
  SetEnable(show ? 1 : 0);
}

void CEmbeddedIEWnd::UpdateWnd() {
  if (!s_pCurrent) return;
  // Slot 0 is the charge page and slot 1 the portal, the same order as in GoHomePage. The portal
  // ends at x 251, left of the charge page's start at 283.
  PlaceWeb(s_pCurrent->m_pWeb[0], s_pCurrent, kChargeRect);
  PlaceWeb(s_pCurrent->m_pWeb[1], s_pCurrent, kPortalRect);
}

bool CEmbeddedIEWnd::Move(int x, int y) {
  const bool moved = CCtrlWindowS::Move(x, y);
  UpdateWnd();
  return moved;
}

void CEmbeddedIEWnd::OnDraw() {
  CCtrlWindowS::OnDraw();
  // Without a character both amounts are drawn as 0.
  const int64_t gold = g_pCharacter ? g_pCharacter->GetCurrencyAmount(0) : 0;
  const int64_t second = g_pCharacter ? g_pCharacter->GetCurrencyAmount(2) : 0;
  TextOutAlign(0, 572, 407, FormatThousands(gold), 2, kWebText, 0, 0, 0, 1);
  TextOutAlign(0, 572, 567, FormatThousands(second), 2, kWebText, 0, 0, 0, 1);
}

void CEmbeddedIEWnd::OnClickCloseButton() { PostWnd(WND_EMBEDDED_IE, 0, 0); }

bool CEmbeddedIEWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CEmbeddedIEWnd::Msg");
  if (code == CN_CLICK && m_pOpenMall && data == reinterpret_cast<intptr_t>(m_pOpenMall)) {
    // Opening the mall is left to CTradeHelper, and returning true keeps the click from the base
    // class.
    CTradeHelper::OpenMall();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- the web mall window ------------------------------------------------------

CIEShoppingMallWnd::~CIEShoppingMallWnd() {
  // Unregistered first, so UpdateWnd can no longer reach the control destroyed below.
  if (s_pCurrent == this) s_pCurrent = nullptr;
  CEmbedIE::GetInstance()->DestroyGUIDPage();
  CEmbedIE::GetInstance()->DestroyWeb(m_pWeb);
}

void CIEShoppingMallWnd::OnCreate() {
  GUARD("CIEShoppingMallWnd::OnCreate");
  s_pCurrent = this;
  m_pWeb = CEmbedIE::GetInstance()->CreateWeb();
  GoHomePage();
  UpdateWnd();
  // The window itself ends up disabled and hidden although its page has been opened; these calls
  // come after GoHomePage and touch the window, not the control.
  SetEnable(0);
  SetShow(0);
}

void CIEShoppingMallWnd::GoHomePage() {
  if (m_pWeb) m_pWeb->Show(false);
  ShowMe(true);
  // The address carries whatever token the host holds at this moment; a token arriving later does
  // not change it.
  NavigateTo(m_pWeb, CEmbedIE::GetInstance()->PageAddress(CEmbedIE::TAG_MALL));
}

// Switches the web control alone, unlike ShowMe of the other two windows, so the window stays
// hidden after OnCreate.
void CIEShoppingMallWnd::ShowMe(bool show) {
  if (m_pWeb) m_pWeb->Show(show);
}

void CIEShoppingMallWnd::UpdateWnd() {
  // The mall rectangle (27, 46, 743, 513) reaches to x 770 and y 559 inside the window.
  if (s_pCurrent) PlaceWeb(s_pCurrent->m_pWeb, s_pCurrent, kWebMallRect);
}
