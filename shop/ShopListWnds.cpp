/*
 * Builds, draws and serves the shop registration form, the shop list, the bill and the sale
 * confirmation. Player and point shops share most of the code, with m_eKind choosing the request,
 * the data and the extra controls. Drawing reads the shop data afresh, while a window's own code
 * tells the list and the bill to refresh their controls. Clicks arrive as CN_CLICK with the button
 * in data; a drop-down is filled by pushing choices and posting WND_CHOICE_LIST, and a pick in the
 * list or bill comes back as CN_CHOICE. Requests leave through g_pGameControl.
 */
#include "shop/ShopListWnds.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "controls/SymboledEdit.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "model/shop/ExchangeState.h"
#include "world/Character.h"
#include "controls/ShopWndParts.h"
#include "world/SelfHelper.h"

using namespace shopwnd;

namespace {

constexpr int kDropLook = 405, kListCheckLook = 389;
constexpr int kPrevLook = 312, kNextLook = 313;
constexpr int kClosedColour = 8;
constexpr BYTE kViewVisit = 1, kViewForSale = 3;
constexpr int kBillDays = 5;
constexpr BYTE kOperationBill = 5;
constexpr intptr_t kSaleOffer = 7;
constexpr DWORD kSelectionColour = 0x70FFD800;
constexpr int kListScrollStepMs = 128;
const char kPointCategory[] = "道具类";

CChoiceEdit* AddChoiceEdit(CControlContainer* parent, int x, int y, int w, int h, int limit) {
  auto* edit = new CChoiceEdit;
  parent->AddControl(edit, -1);
  edit->Create(parent, 1, -1, 0xFFFFFFFF, CS_NOBACK, x, y, w, h);
  edit->SetMaxLength(limit);
  edit->m_bTyping = 0;
  return edit;
}

void PushCategories(CChoiceEdit* edit) {
  const CShopMgr* shops = Shops();
  if (!shops || !edit) return;
  // The names are pushed before the post, which then tells by pointer which edit they belong to.
  for (int i = 0; i < 2; i++) CEditPoper::PushChoice(shops->CategoryName(i), 0xFFFFFFFF);
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(edit));
}

std::string Thousands(int64_t value) { return WithThousands(value); }

}  // namespace

// ---- the registration form -------------------------------------------------------

CShopCreateWndQ::~CShopCreateWndQ() {
  // A form of the point kind is skipped here, because CPointShopCreateWndQ keeps its place in its
  // own destructor.
  if (m_eKind == EShopKind::kPlayer) GuardedCall("CShopCreateWndQ::~CShopCreateWndQ", __LINE__, [this] { KeepPlace(*this); });
}
CPointShopCreateWndQ::~CPointShopCreateWndQ() {
  GuardedCall("CPointShopCreateWndQ::~CPointShopCreateWndQ", __LINE__, [this] { KeepPlace(*this); });
}

void CShopCreateWndQ::OnCreate() {
  GUARD("CShopCreateWndQ::OnCreate");
  EnsurePanel(*this, 310, 300);
  SetCloseButton(278, 16, 1);
  m_pName = new CSymboledEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 25, 70, 110);
  if (m_pName->GetEdit()) m_pName->GetEdit()->SetMaxLength(kNameLimit);
  m_pCheck = AddLookButton(this, 104, 47, kListCheckLook, nullptr);
  m_pCategory = AddChoiceEdit(this, 192, 72, 87, 14, 8);
  const CShopMgr* shops = Shops();
  // The point form has one fixed category. The player form starts with the first category, or with
  // an empty text while there is no shop data.
  m_pCategory->SetText(m_eKind == EShopKind::kPoint ? kPointCategory : shops ? shops->CategoryName(0) : "");
  m_pOk = AddLookButton(this, 67, 263, kOkLook, nullptr);
  m_pCancel = AddLookButton(this, 205, 263, shopwnd::kCancelLook, nullptr);
  if (m_eKind == EShopKind::kPlayer) m_pDrop = AddLookButton(this, 279, 72, kDropLook, nullptr);
  OnSetFocus();
}

void CShopCreateWndQ::OnSetFocus() {
  if (m_pName && m_pName->GetEdit()) m_pName->GetEdit()->SetFocus();
}

void CShopCreateWndQ::CallDropSel() {
  // Point shops have no choice of category, so for them the request to fill the list is taken and
  // does nothing.
  if (m_eKind == EShopKind::kPlayer) PushCategories(m_pCategory);
}

bool CShopCreateWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShopCreateWndQ::Msg");
  if (code == CN_CLICK) {
    if (From(data, m_pCheck)) {
      if (g_pGameControl && m_pName) {
        // Asks the server about the name and leaves the form open. OnOk does not wait for this
        // check or remember its answer.
        if (m_eKind == EShopKind::kPoint) g_pGameControl->SEND_Check_PointShop_Name(m_pName->GetText());
        else g_pGameControl->SEND_Check_Shop_Name(m_pName->GetText());
      }
      return true;
    }
    if (From(data, m_pCancel)) {
      OnClickCloseButton();
      return true;
    }
    if (From(data, m_pDrop)) {
      CallDropSel();
      return true;
    }
    if (From(data, m_pOk)) {
      OnOk();
      return true;
    }
  }
  if (code == WND_CHOICE_FILL) {
    CallDropSel();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CShopCreateWndQ::OnOk() {
  GUARD("CShopCreateWndQ::OnOk");
  if (!m_pName || !m_pCategory) return;
  const CShopMgr* shops = Shops();
  // The category is recovered from the text in the edit: the second name gives 1, and a text that
  // matches neither name stays at 0.
  BYTE category = 0;
  for (int i = 0; i < 2 && shops; i++) {
    if (std::strcmp(m_pCategory->GetText(), shops->CategoryName(i)) == 0) category = static_cast<BYTE>(i);
  }
  const std::string name = m_pName->GetText();
  // The form stays open after the alert, so the player can fill in the name and press again.
  if (name.empty()) {
    CMsgBoxMgr::PopSimpleAlert("请先填写店名", 0, 0, 0, 0);
    return;
  }
  // The body is the category byte followed by the name without a closing zero. Category 0 is
  // itself a zero byte, so the body has to travel with its length: a name of 4 bytes makes a body
  // of 5.
  const std::string body = std::string(1, static_cast<char>(category)) + name;
  if (g_pGameControl) g_pGameControl->SEND_Npc_Msgbox(NpcId(), body.data(), static_cast<int>(body.size()));
  OnClickCloseButton();
}

void CShopCreateWndQ::OnDraw() {
  GUARD("CShopCreateWndQ::OnDraw");
  const CShopMgr* shops = Shops();
  if (!shops) return;
  Centred(*this, 158, 23, "商店登记表", Colour(kTitleStyle));
  const auto& terms = shops->merData;
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.3f", shops->GetRate());
  // The rows and their colours are two arrays read with the same index, so a row added to one
  // needs its partner in the other and a new loop bound. Row 0 is drawn at y 102 and row 5 at 237.
  const std::string rows[] = {g_pCharacter ? g_pCharacter->GetName() : "", Thousands(terms.GetAmountA()), rate,
                              Thousands(terms.GetAmountB()), Thousands(terms.GetAmountC()),
                              Thousands(terms.GetAmountD())};
  const DWORD colours[] = {Colour(kTitleStyle), Colour(kAmountColour), Colour(kPlainColour),
                           Colour(kAmountColour), Colour(kAmountColour), Colour(kAmountColour)};
  for (int i = 0; i < 6; i++) Centred(*this, 220, 102 + 27 * i, rows[i].c_str(), colours[i]);
}

void CPointShopCreateWndQ::OnDraw() {
  GUARD("CPointShopCreateWndQ::OnDraw");
  const CShopMgr* shops = Shops();
  if (!shops) return;
  Centred(*this, 160, 23, "点券商会", Colour(kTitleStyle));
  Centred(*this, 205, 110, g_pCharacter ? g_pCharacter->GetName() : "", Colour(kTitleStyle));
  Centred(*this, 205, 157, Thousands(shops->pointMerData.GetAmountB()).c_str(), Colour(kAmountColour));
  Centred(*this, 205, 204, Thousands(shops->pointMerData.GetAmountC()).c_str(), Colour(kAmountColour));
}

// Closing pushes the window's code to the frame instead of deleting the window here. The point
// form has its own override because its code differs.
void CShopCreateWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_SHOP_CREATE, 0, 0); }
void CPointShopCreateWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_POINT_SHOP_CREATE, 0, 0); }

// ---- the shop list -----------------------------------------------------------------

CShopListWndQ::~CShopListWndQ() {
  // For a point list the derived destructor has already kept the place when this one runs, and by
  // then the object counts as a plain CShopListWndQ. The test on the kind prevents a second
  // KeepPlace under the wrong class.
  if (m_eKind == EShopKind::kPlayer) GuardedCall("CShopListWndQ::~CShopListWndQ", __LINE__, [this] { KeepPlace(*this); });
}
CPointShopListWndQ::~CPointShopListWndQ() {
  GuardedCall("CPointShopListWndQ::~CPointShopListWndQ", __LINE__, [this] { KeepPlace(*this); });
}

const CShopMgr::CShopListWrapper* CShopListWndQ::List() const {
  // The list is looked up anew on each call and may be null, so callers test the result before
  // using it.
  CShopMgr* shops = Shops();
  if (!shops) return nullptr;
  return m_eKind == EShopKind::kPoint ? &shops->pointShopList : &shops->shopList;
}

void CShopListWndQ::OnCreate() {
  GUARD("CShopListWndQ::OnCreate");
  EnsurePanel(*this, 300, 460);
  SetCloseButton(254, 20, 1);
  m_pPrev = AddLookButton(this, 35, 327, kPrevLook, nullptr);
  m_pNext = AddLookButton(this, 210, 327, kNextLook, nullptr);
  m_pEnter = AddLookButton(this, 120, 420, kOkLook, nullptr);
  m_pCategory = AddChoiceEdit(this, 126, 54, 85, 14, 8);
  const auto* list = List();
  const CShopMgr* shops = Shops();
  if (m_eKind == EShopKind::kPoint) m_pCategory->SetText(kPointCategory);
  else if (list && shops && shops->CategoryName(list->GetListKind())) m_pCategory->SetText(shops->CategoryName(list->GetListKind()));
  if (m_eKind == EShopKind::kPlayer) m_pDrop = AddLookButton(this, 211, 54, kDropLook, nullptr);
}

void CShopListWndQ::AskPage(BYTE kind, int page) {
  // Only sends the request. The list mode is carried over from the list on display, and the page
  // shown does not change here; the window catches up when its own code reaches Msg.
  const auto* list = List();
  if (!g_pGameControl || !list) return;
  if (m_eKind == EShopKind::kPoint) {
    g_pGameControl->SEND_Query_PointShop_List(NpcId(), kind, list->GetListMode(), static_cast<WORD>(page));
  } else {
    g_pGameControl->SEND_Query_Shop_List(NpcId(), kind, list->GetListMode(), static_cast<WORD>(page));
  }
}

void CShopListWndQ::CallDropSel() {
  if (m_eKind == EShopKind::kPlayer) PushCategories(m_pCategory);
}

bool CShopListWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShopListWndQ::Msg");
  const auto* list = List();
  if (code == m_nCode) {
    // A new list makes the old row meaningless, so the selection returns to the first row and the
    // notice scrolls from its start.
    selected = 0;
    selectTime = GetTickCount();
    const int page = list ? list->GetCurPage() : 0, pages = list ? list->GetPageCount() : 0;
    // Pages count from 1. On page 1 of 3 only the next button shows, on page 3 of 3 only the
    // previous one, and without a list both counts are 0 and both buttons are hidden.
    for (auto [button, on] : {std::pair{m_pPrev, page > 1}, std::pair{m_pNext, page < pages}}) {
      if (!button) continue;
      button->SetShow(on);
      button->SetEnable(on);
    }
    return true;
  }
  if (code == CN_CLICK) {
    if (list && (From(data, m_pPrev) || From(data, m_pNext))) {
      // The step is not checked against the page count here; the refresh above hides the button
      // that would lead out of the range.
      AskPage(list->GetListKind(), list->GetCurPage() + (From(data, m_pPrev) ? -1 : 1));
      return true;
    }
    if (From(data, m_pEnter)) {
      QueryShop();
      return true;
    }
    if (From(data, m_pDrop)) {
      CallDropSel();
      return true;
    }
  }
  if (code == CN_CHOICE) {
    // The choice's number is used as the category, and the new category starts at page 1 because
    // the old page number belongs to another list.
    AskPage(static_cast<BYTE>(type), 1);
    return true;
  }
  if (code == WND_CHOICE_FILL) {
    CallDropSel();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

bool CShopListWndQ::OnLeftButtonDown(int x, int y) {
  GUARD("CShopListWndQ::OnLeftButtonDown");
  const int dx = x - kListX, dy = y - kListY;  // local to the window
  const auto* list = List();
  // The test on dy must come before the division: integer division rounds towards zero, so a click
  // a few pixels above the list would otherwise count as row 0.
  if (dx > 0 && dx < kListWidth && dy > 0 && list) {
    const int row = dy / kRowHeight;
    // A click below the last filled row keeps the old selection.
    if (row < list->GetCount()) {
      selected = row;
      selectTime = GetTickCount();
    }
  }
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CShopListWndQ::OnLeftButtonDClick(int x, int y) {
  // Works on the selected row, not on x and y; the selection comes from OnLeftButtonDown or from
  // the last refresh.
  QueryShop();
  return CCtrlWindowS::OnLeftButtonDClick(x, y);
}

void CShopListWndQ::QueryShop() {
  GUARD("CShopListWndQ::QueryShop");
  const auto* list = List();
  // The refresh sets the selection to 0 even for an empty list, so the upper bound matters: with
  // no rows, 0 >= 0 ends the call before a row is read.
  if (!list || !g_pGameControl || selected < 0 || selected >= list->GetCount()) return;
  const WORD status = list->GetStatus(selected);
  if (m_eKind == EShopKind::kPoint) {
    // A point shop can be asked for only while it is open; with another status nothing is sent.
    if (status == kStatusOpen) {
      g_pGameControl->SEND_Query_PointShop(NpcId(), list->GetShopId(selected), list->GetListKind(), kViewVisit);
    }
    return;
  }
  // A player shop can also be viewed while it is for sale, and the view kind tells the server
  // which of the two is meant. A closed shop sends nothing.
  if (status == kStatusOpen || status == kStatusForSale) {
    g_pGameControl->SEND_Query_Shop(NpcId(), list->GetShopId(selected), list->GetListKind(),
                                    status == kStatusOpen ? kViewVisit : kViewForSale);
  }
}

void CShopListWndQ::OnDraw() {
  GUARD("CShopListWndQ::OnDraw");
  const auto* list = List();
  const CShopMgr* shops = Shops();
  if (!list || !shops) return;
  char text[64];
  if (m_eKind == EShopKind::kPlayer) {
    std::snprintf(text, sizeof text, "%.3f", shops->GetRate());
    TextOut(132, 79, text, Colour(kPlainColour), 0, 0, 0, 1);
  }
  TextOut(75, 105, "店名", Colour(kPlainColour), 0, 0, 0, 1);
  const BYTE mode = list->GetListMode();
  // The heading of the right column follows the list mode: 0 and 1 show the state, 2 the price,
  // and a higher mode has no heading. Point lists show the state in any mode.
  const char* title = m_eKind == EShopKind::kPoint || mode <= 1 ? "状态" : mode == 2 ? "售价" : nullptr;
  if (title) TextOut(196, 105, title, Colour(kPlainColour), 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d / %d", list->GetCurPage(), list->GetPageCount());
  Centred(*this, 150, 333, text, Colour(kPlainColour));
  const int fontHeight = GbkFontSize(1);
  for (int i = 0; i < list->GetCount(); i++) {
    const int y = kListY + kRowHeight * i;
    DWORD colour = Colour(kPlainColour);
    // The selection is painted before the row's texts so that they lie on top of it. It is two
    // bars, one under the name and one under the state, with a gap from x 144 to 159.
    if (i == selected && g_pGraphic) {
      for (auto [left, right] : {std::pair{36, 144}, std::pair{159, 264}}) {
        g_pGraphic->FillRect(kSelectionColour, m_nScreenX + left, m_nScreenY + y, m_nScreenX + right,
                             m_nScreenY + y + fontHeight + 2);
      }
      colour = 0xFFFFFFFF;
    }
    const WORD status = list->GetStatus(i);
    const char* state = nullptr;
    // This runs after the selection has set its colour, so a closed shop keeps the closed colour
    // even when it is selected.
    if (status == kStatusClosed) {
      state = "休息中";
      colour = Colour(kClosedColour);
    } else if (status == kStatusOpen) {
      state = "营业中";
    } else if (status == kStatusForSale && m_eKind == EShopKind::kPlayer) {
      // The state then points into the shared text buffer, so it has to be drawn before the next
      // row writes there. In a point list this status shows no state.
      std::snprintf(text, sizeof text, "%d", static_cast<int>(list->GetPrice(i)));
      state = text;
    }
    if (state) RightAligned(*this, 264, y, state, colour);
    TextOut(kListX, y, list->GetShopName(i), colour, 0, 0, kTitleStyle, 1);
  }
  // The lines below describe the selected shop; an empty list stops here.
  if (selected < 0 || selected >= list->GetCount()) return;
  std::snprintf(text, sizeof text, "店主: %s", list->GetOwnerName(selected));
  TextOut(30, 362, text, Colour(kTitleStyle), 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "创建日期: %s", list->GetCreateDate(selected));
  TextOut(153, 362, text, Colour(kPlainColour), 0, 0, 0, 1);
  if (g_pFontCache) {
    // The scroll position comes from the time since the selection, not from a counter per draw, so
    // its speed does not depend on the frame rate. After 1280 ms the step is 10.
    const int step = static_cast<int>((GetTickCount() - selectTime) / kListScrollStepMs);
    g_pFontCache->DrawScrollText(m_nScreenX + 30, m_nScreenY + 376, list->GetNotice(selected), Colour(kPlainColour),
                                 243, 40, step, 16, 4, 0);
  }
}

void CPointShopListWndQ::OnDraw() { CShopListWndQ::OnDraw(); }

void CShopListWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_SHOP_LIST, 0, 0); }
void CPointShopListWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_POINT_SHOP_LIST, 0, 0); }

// ---- the bill ------------------------------------------------------------------------

void CShopBillWnd::OnCreate() {
  GUARD("CShopBillWnd::OnCreate");
  EnsurePanel(*this, 330, 420);
  SetCloseButton(299, 15, 1);
  // The date stays empty until the window's own code brings the date of the sale log.
  m_pDate = AddChoiceEdit(this, 99, 77, 86, 14, 10);
  m_pDrop = AddLookButton(this, 185, 76, kDropLook, nullptr);
}

void CShopBillWnd::CallBillDate() {
  const CShopMgr* shops = Shops();
  if (!shops || !m_pDate) return;
  // Offers the log's dates 0 to 4, taken from the point or the player query according to the kind;
  // they are pushed first, then posted for the date edit.
  for (int i = 0; i < kBillDays; i++) {
    CEditPoper::PushChoice(m_eKind == EShopKind::kPoint ? shops->saleLog.QueryPointBillDate(i)
                                                        : shops->saleLog.QueryBillDate(i),
                           0xFFFFFFFF);
  }
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pDate));
}

bool CShopBillWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShopBillWnd::Msg");
  const CShopMgr* shops = Shops();
  if (code == m_nCode) {
    // Shows the date the received log belongs to.
    if (m_pDate && shops) m_pDate->SetText(shops->saleLog.GetDate());
    return true;
  }
  if ((code == CN_CLICK && From(data, m_pDrop)) || code == WND_CHOICE_FILL) {
    CallBillDate();
    return true;
  }
  if (code == CN_CHOICE) {
    // The date is read from the edit and not from the code's arguments, so the edit must hold the
    // picked date by the time this code arrives. An empty date sends nothing.
    if (m_pDate && *m_pDate->GetText() && shops && g_pGameControl) {
      const auto& shop = shops->shopData;
      // Both send methods must keep the same signature, since one member pointer stands for
      // either. The shop's id and category come from shopData for both kinds.
      const auto send = m_eKind == EShopKind::kPoint ? &CGameControl::SEND_PointShop_Operate : &CGameControl::SEND_Shop_Operate;
      (g_pGameControl->*send)(static_cast<int32_t>(NpcId()), shop.GetShopId(), kOperationBill,
                              static_cast<BYTE>(shop.GetCategory()), m_pDate->GetText(),
                              static_cast<int>(std::strlen(m_pDate->GetText())));
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CShopBillWnd::OnDraw() {
  GUARD("CShopBillWnd::OnDraw");
  const CShopMgr* shops = Shops();
  if (!shops) return;
  const auto& shop = shops->shopData;
  Centred(*this, 92, 22, shop.GetShopName(), Colour(kTitleStyle));
  if (const char* category = shops->CategoryName(shop.GetCategory())) TextOut(172, 28, category, Colour(kPlainColour), 0, 0, 0, 1);
  TextOut(99, 53, g_pCharacter ? g_pCharacter->GetName() : "", PlayerNameColour(), 0, 0, 0, 1);
  TextOut(220, 77, shop.GetCreateDate(), Colour(kPlainColour), 0, 0, 0, 1);
  // The point-shop bill shows the point-shop terms.
  const auto& terms = m_eKind == EShopKind::kPoint ? shops->pointMerData : shops->merData;
  // The two counts belong to the shop, while the amounts beside them come from the terms chosen
  // above.
  RightAligned(*this, 176, 362, std::to_string(shop.GetCountA()).c_str(), Colour(kPlainColour));
  RightAligned(*this, 176, 387, std::to_string(shop.GetCountB()).c_str(), Colour(kPlainColour));
  RightAligned(*this, 319, 362, Thousands(terms.GetAmountC()).c_str(), Colour(kAmountColour));
  RightAligned(*this, 319, 387, Thousands(terms.GetAmountD()).c_str(), Colour(kAmountColour));
  const auto& bill = shops->saleLog;
  for (int i = 0; i < bill.GetCount(); i++) {
    // The log's count decides the number of rows, 21 pixels apart: row 0 lies at y 142, row 3 at
    // 205.
    const int y = 142 + 21 * i;
    TextOut(38, y, bill.GetRecord(i), Colour(kTitleStyle), 0, 0, 0, 1);
    RightAligned(*this, 190, y, std::to_string(bill.GetRecordCount(i)).c_str(), Colour(kAmountColour));
    RightAligned(*this, 310, y, Thousands(bill.GetRecordAmount(i)).c_str(), Colour(kAmountColour));
  }
}

void CShopBillWnd::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_SHOP_BILL, 0, 0); }
void CPointShopBillWnd::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_POINT_SHOP_BILL, 0, 0); }

// ---- the sale confirmation -------------------------------------------------------

void CShopSaleCFMWnd::OnCreate() {
  GUARD("CShopSaleCFMWnd::OnCreate");
  EnsurePanel(*this, 330, 420);
  SetCloseButton(302, 10, 1);
  m_pCancel = AddLookButton(this, 210, 388, shopwnd::kCancelLook, nullptr);
  m_pOk = AddLookButton(this, 80, 388, kOkLook, nullptr);
  // The price starts empty, so OK is disabled until Msg hears of a change that leaves text in the
  // edit.
  m_pOk->SetEnable(0);
  m_pPrice = new CCtrlEdit;
  AddControl(m_pPrice, -1);
  m_pPrice->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, 149, 362, 102, GbkFontSize(1));
  m_pPrice->SetNumberOnly(1);
  m_pPrice->SetFocus();
}

bool CShopSaleCFMWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShopSaleCFMWnd::Msg");
  if (code == CN_EDIT_CHANGE && m_pPrice && m_pOk) {
    // The code's sender is not compared, as the price is the one edit this window creates.
    // Deleting the last digit disables OK again.
    m_pOk->SetEnable(*m_pPrice->GetText() != 0);
    return true;
  }
  // The price is tested once more, so a click that arrives with an empty edit posts no offer and
  // goes on to the base class.
  if (code == CN_CLICK && From(data, m_pOk) && m_pPrice && *m_pPrice->GetText()) {
    static std::string price;  // the management window reads it while the code is handled
    price = m_pPrice->GetText();
    // The offer goes to the management window, not to the server. The text is a copy because the
    // edit's own buffer would go with this window, which asks to be closed right after; the next
    // offer overwrites the copy.
    PostWnd(MW_SHOP_ITEM_WND, kSaleOffer, reinterpret_cast<intptr_t>(price.c_str()));
    OnClickCloseButton();
    return true;
  }
  if (code == CN_CLICK && From(data, m_pCancel)) {
    // Cancel only closes; no offer is posted.
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CShopSaleCFMWnd::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_SHOP_SALE_CFM, 0, 0); }
