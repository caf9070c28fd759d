/*
 * Runs the garden's exchange window, which sells fruit, gives fruit to a friend or buys seeds,
 * depending on the current page. The page is chosen first, then a data message names the item,
 * because the page decides how that data is read. The quantity lives in an edit box, a scroll bar
 * and m_nQuantity; the edit box leads, as each draw reads it back and clamps it. Confirming checks
 * the quantity once more and sends the request through CGardenMgr, with a question in between for
 * gene seeds.
 */
#include "garden/GardenExchangeWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/game/RootWindow.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "garden/GardenMgr.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kExFrameSale = 289, kExFrameGift = 288, kExFrameBuy = 287;
constexpr int kExCloseRight = 33, kExCloseY = 4, kExCloseStyle = 1;
constexpr int kMinusX = 20, kPlusX = 263, kStepperY = 189, kMinusStyle = 241, kPlusStyle = 240;
constexpr RECT kBarRect = {50, 190, 208, 20};  // x, y, width, height
// Like kBarRect this holds x, y, width and height, not edges: right is 30 while left is 185. RECT
// helpers that expect edges would misread it.
constexpr RECT kQuantityRect = {185, 161, 30, 14};
// The first is the general limit, which the buy page keeps; the sale page widens it and the gift
// page narrows it. Nine digits still fit a 32-bit long, so strtol cannot overflow on them.
constexpr int kQuantityDigits = 3, kSaleTipDigits = 9, kGiftDigits = 2;
constexpr int kExConfirmX = 120, kExConfirmY = 220, kExConfirmStyle = 4;
constexpr int kFriendButtonX = 260, kFriendButtonY = 81, kFriendButtonStyle = 449;
constexpr RECT kFriendRect = {158, 84, 100, 14};
constexpr int kFriendNameMax = 18;
constexpr WORD kExSell = 12, kExGive = 14, kExAskFruitStore = 17, kExAskSaleStarted = 28, kExBuy = 1;
constexpr int kExPlantPack = 91;
constexpr int kLevelFrameX = 24, kLevelFrameY = 45, kPictureRight = 102, kPictureBottom = 127;
constexpr int kOrdinaryFrame = 7821, kGeneFrame = 7825, kTopKindBadge = 7818, kGiftPicture = 7934;
constexpr DWORD kExTextColor = 0xFFFFFFFF, kExGreen = 0xFF00FF00;
constexpr int kExTitleY = 15;

// Types 1 to 3 are paid for in gene points and type 0 in wealth. A type outside 0 to 3 matches
// neither branch, so confirming its purchase sends nothing.
bool IsGenePlant(const CPlantItem& plant) { return plant.m_nType >= 1 && plant.m_nType <= 3; }

}  // namespace

CGardenExchangeWnd::CGardenExchangeWnd() {
  m_nPageCount = PAGE_COUNT;
  SetClassPage(PAGE_SALE);
  SetClassFrame(kExFrameSale);
}

void CGardenExchangeWnd::OnCreate() {
  GUARD("CGardenExchangeWnd::OnCreate");
  // The size must be settled before InitGeneral, which places the close button from m_nWidth.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  m_nQuantity = m_nMin = m_nMax = 1;
  m_nUnitPrice = 0;
  // Only the gift page creates these two. Null on the other pages, they are skipped by the tests
  // in Msg, OnPopFriend and OnConfirm.
  m_pFriend = nullptr;
  m_pFriendButton = nullptr;
  // The shared controls come first, since the page's own setup below uses m_pQuantity and m_pBar
  // at once.
  InitGeneral();
  switch (m_nCurPage) {
    case PAGE_SALE: InitSale(); break;
    case PAGE_GIFT: InitPresent(); break;
    case PAGE_BUY: InitBuy(); break;
    default: break;
  }
  // Where its place meets part of the HUD (the HUD's right edge beside it,
  // or the mini map beside its close button), the exchange moves clear of the
  // HUD or, where it is too large for that, over all of it.
  MoveClearOfHud(*this, EHudMove::kClearOrOver);
}

void CGardenExchangeWnd::InitGeneral() {
  SetCloseButton(m_nWidth - kExCloseRight, kExCloseY, kExCloseStyle);
  m_pMinus = new CCtrlButtonS;
  AddControl(m_pMinus, -1);
  m_pMinus->Create(this, kMinusX, kStepperY, kMinusStyle, 1);
  m_pPlus = new CCtrlButtonS;
  AddControl(m_pPlus, -1);
  m_pPlus->Create(this, kPlusX, kStepperY, kPlusStyle, 1);
  m_pBar = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pBar, -1);
  m_pBar->m_bVertical = 0;
  m_pBar->Create(this, kBarRect.left, kBarRect.top, kBarRect.right, kBarRect.bottom, 0);
  m_pQuantity = new CCtrlEdit;
  AddControl(m_pQuantity, -1);
  m_pQuantity->Create(this, 1, -1, kExTextColor, CS_NOBACK, kQuantityRect.left, kQuantityRect.top, kQuantityRect.right,
                      kQuantityRect.bottom);
  m_pQuantity->SetNumberOnly(1);
  m_pQuantity->SetMaxLength(kQuantityDigits);
  m_pQuantity->SetText("1");
  m_pQuantity->SetFocus();
  m_pConfirm = new CCtrlButtonS;
  AddControl(m_pConfirm, -1);
  m_pConfirm->Create(this, kExConfirmX, kExConfirmY, kExConfirmStyle, 1);
}

// The bar counts from 0 and the quantity from 1, so callers pass a range one below the maximum:
// for 10 pieces the range is 9, and positions 0 to 9 stand for 1 to 10. A negative range is raised
// to 0.
void CGardenExchangeWnd::SetLimits(int maximum, int barRange) {
  m_nMin = 1;
  m_nMax = maximum;
  if (m_pBar) m_pBar->SetRange(std::max(barRange, 0));
}

void CGardenExchangeWnd::InitSale() {
  char tip[64];
  std::snprintf(tip, sizeof tip, "一次最多只能出售%d个", kSaleMax);
  m_pQuantity->SetTips(tip);
  m_pQuantity->SetMaxLength(kSaleTipDigits);
  // Provisional limits: DoSetData lowers them to the stock once the fruit is known.
  SetLimits(kSaleMax, kSaleMax - 1);
  CGardenMgr::SendRequest(kExAskSaleStarted);
}

void CGardenExchangeWnd::InitPresent() {
  m_pFriendButton = new CCtrlButtonS;
  AddControl(m_pFriendButton, -1);
  m_pFriendButton->Create(this, kFriendButtonX, kFriendButtonY, kFriendButtonStyle, 1);
  m_pFriendButton->SetTips("选择你想赠送的朋友");
  m_pFriend = new CChoiceEdit;
  AddControl(m_pFriend, -1);
  m_pFriend->Create(this, 1, -1, kExTextColor, CS_NOBACK, kFriendRect.left, kFriendRect.top, kFriendRect.right,
                    kFriendRect.bottom);
  m_pFriend->SetMaxLength(kFriendNameMax);
  m_pQuantity->SetMaxLength(kGiftDigits);
  SetLimits(kGiftMax, kGiftMax - 1);
}

void CGardenExchangeWnd::InitBuy() {
  char tip[64];
  std::snprintf(tip, sizeof tip, "一次最多只能购买%d个", kBuyMax);
  m_pQuantity->SetTips(tip);
  SetLimits(kBuyMax, kBuyMax - 1);
}

void CGardenExchangeWnd::DoSwitchWnd(int page) {
  GUARD("CGardenExchangeWnd::DoSwitchWnd");
  SetClassFrame(page == PAGE_GIFT ? kExFrameGift : page == PAGE_BUY ? kExFrameBuy : kExFrameSale);
  SwitchToPage(page);
}

// Queues a close message instead of closing on the spot as CloseNow does. Msg has no case for
// AUTO_TYPE_CLOSE and leaves it to the base class.
void CGardenExchangeWnd::CloseLater() { CSelfHelper::PushFrameMsg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0); }

void CGardenExchangeWnd::CloseNow() { OnClickCloseButton(); }

// The meaning of data depends on the page: a pointer to an SGardenItem for sale and gift, a plant
// id for buying. So TYPE_PAGE has to be handled before TYPE_DATA, or an id would be read as an
// address. The record must stay alive until this call; its fields are copied and the pointer is
// not kept.
void CGardenExchangeWnd::DoSetData(intptr_t data) {
  GUARD("CGardenExchangeWnd::DoSetData");
  bool found = false;
  if (data && (m_nCurPage == PAGE_SALE || m_nCurPage == PAGE_GIFT)) {
    const SGardenItem& fruit = *reinterpret_cast<const SGardenItem*>(data);
    m_wItemId = fruit.wId;
    m_nUnitPrice = fruit.nValue2;
    if (m_nCurPage == PAGE_SALE) {
      // With 5 in stock and a higher kSaleMax the limit is 5 and the bar range 4. With none in
      // stock m_nMax becomes 0; the edit box still shows 1, but OnConfirm rejects it.
      const int maximum = std::min(fruit.nValue1, kSaleMax);
      SetLimits(maximum, maximum - 1);
    } else if (m_pBar) {
      m_pBar->SetRange(std::max(std::min(fruit.nValue1, kGiftMax) - 1, 0));
    }
    found = g_XmlGardenMgr.GetPlant(m_wItemId, m_Plant);
  } else if (data && m_nCurPage == PAGE_BUY) {
    m_wItemId = static_cast<WORD>(data);
    found = g_XmlGardenMgr.GetPlant(m_wItemId, m_Plant);
  }
  // The kind is looked up only after the plant was found, as m_Plant is not valid for this item
  // before. Null data, an unknown plant or a missing kind closes the window.
  if (!found || !CGardenMgr::GetOwnPlantKind(static_cast<WORD>(m_Plant.m_nId), m_Kind)) CloseLater();
}

void CGardenExchangeWnd::ShowQuantity() {
  if (m_pQuantity) m_pQuantity->SetText(std::to_string(m_nQuantity).c_str());
  if (m_pBar) m_pBar->SetPos(m_nQuantity - 1);
}

// Called on every draw, so typed text reaches m_nQuantity without a change message. With a limit
// of 50, typing 70 puts 50 back, and an emptied box reads as 0 and becomes 1.
void CGardenExchangeWnd::UpdateEditInput() {
  if (!m_pQuantity) return;
  const char* typed = m_pQuantity->GetText();
  const long value = std::strtol(typed, nullptr, 10);
  // std::clamp requires its lower bound not to exceed the upper one; the inner max keeps that true
  // when m_nMax is 0.
  const int clamped = static_cast<int>(std::clamp<long>(value, m_nMin, std::max(m_nMin, m_nMax)));
  m_nQuantity = clamped;
  if (clamped != value || !*typed) m_pQuantity->SetText(std::to_string(clamped).c_str());
}

void CGardenExchangeWnd::OnSetNum(bool plus) {
  if (plus && m_nQuantity + 1 <= m_nMax) ++m_nQuantity;
  if (!plus && m_nQuantity != 1) --m_nQuantity;
  // The new number must go into the edit box, because the next draw reads the quantity from there
  // and would undo the step.
  ShowQuantity();
}

void CGardenExchangeWnd::OnScrollMove(int position) {
  m_nQuantity = std::clamp(position + 1, m_nMin, std::max(m_nMin, m_nMax));
  if (m_pQuantity) m_pQuantity->SetText(std::to_string(m_nQuantity).c_str());
}

void CGardenExchangeWnd::OnPopFriend() {
  if (!m_pFriend) return;
  // The choices are pushed before the message that asks for the list, with the friend box as its
  // data.
  for (const std::string& name : CGardenMgr::PresentFriends()) CEditPoper::PushChoice(name.c_str(), kExTextColor);
  CGardenMgr::Post(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pFriend));
}

void CGardenExchangeWnd::OnConfirm() {
  GUARD("CGardenExchangeWnd::OnConfirm");
  // Reads the text again without clamping, so that input typed since the last draw is refused with
  // an alert instead of being silently altered. An empty box gives 0 and fails the check.
  if (m_pQuantity) m_nQuantity = static_cast<int>(std::strtol(m_pQuantity->GetText(), nullptr, 10));
  if (m_nQuantity < m_nMin || m_nQuantity > m_nMax) {
    CMsgBoxMgr::PopSimpleAlert("数量输入有误！", 0, 0, 0, 0);
    return;
  }
  const WORD count = static_cast<WORD>(m_nQuantity);
  if (m_nCurPage == PAGE_SALE) {
    // A sale carries its quantity in the second argument; gifts and purchases pass 0 there and the
    // count in the fourth. The fruit store is requested after the sale, not before it.
    CGardenMgr::SendRequest(kExSell, m_nQuantity, m_wItemId);
    CGardenMgr::SendRequest(kExAskFruitStore);
    CloseNow();
  } else if (m_nCurPage == PAGE_GIFT) {
    const std::string name = m_pFriend ? m_pFriend->GetText() : "";
    CGardenMgr::SendRequest(kExGive, 0, m_wItemId, count, name.data(), static_cast<int>(name.size()));
    CGardenMgr::SendRequest(kExAskFruitStore);
    CloseNow();
  } else if (m_nCurPage == PAGE_BUY && IsGenePlant(m_Plant)) {
    char text[160];
    std::snprintf(text, sizeof text, "购买%d个%s种子需要%lld基因点，确认购买吗？", m_nQuantity, m_Plant.m_strName.c_str(),
                  static_cast<long long>(m_nQuantity) * m_Plant.m_nBuyPrice);
    // Nothing is bought yet. A yes comes back as TYPE_CONFIRM_GENE, and the window stays open
    // because DoConfirmGene needs its m_Plant and m_nQuantity.
    CMsgBoxMgr::PopSimpleComfirm(text, AUTO_GARDEN_EXCHANGE, TYPE_CONFIRM_GENE, 0, 0, 4, 5);
  } else if (m_nCurPage == PAGE_BUY && m_Plant.m_nType == 0) {
    // Widened to 64 bits before multiplying, so a large price cannot wrap. The exact amount is
    // enough: 3 seeds at 100 pass with a wealth of 300.
    if (static_cast<int64_t>(m_nQuantity) * m_Plant.m_nBuyPrice <= CGardenMgr::ShownInfo().Wealth()) {
      CGardenMgr::SendRequest(kExBuy, 0, static_cast<WORD>(m_Plant.m_nId), count);
      CloseNow();
    } else {
      CMsgBoxMgr::PopSimpleAlert("您当前财富不足，不能购买", 0, 0, 0, 0);
    }
  }
}

void CGardenExchangeWnd::DoConfirmGene() {
  CGardenMgr::SendRequest(kExBuy, 0, static_cast<WORD>(m_Plant.m_nId), static_cast<WORD>(m_nQuantity));
  CloseNow();
}

bool CGardenExchangeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenExchangeWnd::Msg");
  // Control messages carry the sender's address in data. The null test keeps a control that this
  // page lacks from matching a data of 0.
  const auto is = [data](const CControl* control) { return control && data == reinterpret_cast<intptr_t>(control); };
  if (code == CN_CLICK && (is(m_pPlus) || is(m_pMinus))) {
    OnSetNum(is(m_pPlus));
    return true;
  }
  if (code == CN_CLICK && is(m_pConfirm)) {
    OnConfirm();
    return true;
  }
  if (code == CN_CLICK && is(m_pFriendButton)) {
    OnPopFriend();
    return true;
  }
  if (code == CN_SCROLL && is(m_pBar)) {
    // For a scroll message type holds the bar's position, which OnScrollMove turns into a quantity
    // by adding 1.
    OnScrollMove(static_cast<int>(type));
    return true;
  }
  if (code == CN_CHOICE) {
    SetFocus();
    return true;
  }
  if (code == AUTO_GARDEN_EXCHANGE) {
    switch (type) {
      case TYPE_FOCUS:
        SetFocus();
        if (m_pQuantity) m_pQuantity->SetFocus();
        return true;
      case TYPE_PAGE: DoSwitchWnd(static_cast<int>(data)); return true;
      case TYPE_DATA: DoSetData(data); return true;
      case TYPE_CONFIRM_GENE: DoConfirmGene(); return true;
      default: break;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGardenExchangeWnd::DrawPlantPic() {
  int frame = kOrdinaryFrame;
  if (m_nCurPage == PAGE_BUY) frame = IsGenePlant(m_Plant) ? kGeneFrame : CGardenMgr::GetPlantLevelTex(m_Kind.wKindLevel);
  DrawTexById(kLevelFrameX, kLevelFrameY, frame, kInterfacePack, 0xFFFFFFFF);
  if (g_pTexManage) {
    if (CTexture* tex = g_pTexManage->GetTex(0, kExPlantPack, m_Plant.m_nTex, 0, 0)) {
      // The picture is placed by its lower right corner, so plants of different sizes share one
      // base line. An image 60 wide with an offset of 5 gets x = 102 - 60 - 5 = 37.
      const int x = kPictureRight - tex->GetImageWidth() - tex->GetOffsetX();
      const int y = kPictureBottom - tex->GetImageHeight() - tex->GetOffsetY();
      DrawTex(x, y, tex, 0xFFFFFFFF);
    }
  }
  if (m_nCurPage == PAGE_BUY && m_Plant.m_nType == 0 && m_Kind.wKindLevel >= 46 && m_Kind.wKindLevel <= 50) {
    DrawTexById(84, 41, kTopKindBadge, kInterfacePack, 0xFFFFFFFF);
  }
}

void CGardenExchangeWnd::OnDraw() {
  GUARD("CGardenExchangeWnd::OnDraw");
  // Comes first so that the income drawn below already uses the number now in the edit box.
  UpdateEditInput();
  char line[96];
  const auto text = [this](int x, int y, const char* s, DWORD colour = kExTextColor) {
    TextOut(x, y, s, colour, 0, 0, 0, 1);
  };
  const auto title = [this](const char* s) { TextOut((m_nWidth - STRLEN(s, 1)) / 2, kExTitleY, s, kExTextColor, 0, 0, 0, 1); };
  const char* name = m_Plant.m_strName.c_str();
  if (m_nCurPage == PAGE_SALE) {
    DrawPlantPic();
    title("出售果实");
    text(30, 164, "出售果实数量");
    text(120, 50, name);
    std::snprintf(line, sizeof line, "市场售价：%d财富", m_nUnitPrice);
    text(120, 85, line);
    // Up to 600 at a server price: 64 bits, as a 32-bit product would wrap.
    std::snprintf(line, sizeof line, "预计收入：%lld财富", static_cast<long long>(m_nQuantity) * m_nUnitPrice);
    text(120, 115, line);
  } else if (m_nCurPage == PAGE_GIFT) {
    DrawTexById(155, 80, kGiftPicture, kInterfacePack, 0xFFFFFFFF);
    DrawPlantPic();
    title("赠送果实");
    text(30, 164, "赠送果实数量");
    text(120, 50, name);
    text(115, 85, "赠送给");
    text(128, 113, "每个好友每天仅可赠送一次", kExGreen);
    text(143, 128, "每次赠送（1 - 10）", kExGreen);
  } else if (m_nCurPage == PAGE_BUY) {
    DrawPlantPic();
    title("购买种子");
    text(30, 164, "购买种子数量");
    text(120, 49, name);
    if (m_Plant.m_nType == 0) {
      std::snprintf(line, sizeof line, "等级：%d", m_Kind.wKindLevel);
      text(40, 131, line);
      std::snprintf(line, sizeof line, "种子单价：%d财富", m_Plant.m_nBuyPrice);
      text(120, 70, line);
      std::snprintf(line, sizeof line, "生长周期：%d小时", m_Plant.m_nGrowthCycle);
      text(120, 89, line);
      std::snprintf(line, sizeof line, "基础产量：%d个", m_Plant.m_nBaseYield);
      text(120, 108, line);
      std::snprintf(line, sizeof line, "市场售价：%d财富", m_Plant.m_nSalePrice);
      text(120, 127, line);
    } else if (IsGenePlant(m_Plant)) {
      std::snprintf(line, sizeof line, "种子单价：%d基因点", m_Plant.m_nBuyPrice);
      text(120, 70, line);
      // Gene plants take their hours from a lookup by plant id instead of m_nGrowthCycle, and
      // their yield is shown as a percentage, not as a number of pieces.
      std::snprintf(line, sizeof line, "生长周期：%d小时", g_XmlGardenMgr.GetSpecialGuardTime(m_Plant.m_nId));
      text(120, 89, line);
      std::snprintf(line, sizeof line, "基础产量：%d%%", m_Plant.m_nBaseYield);
      text(120, 108, line);
      text(120, 127, "市场售价：未知");
    }
  }
}
