/*
 * Runs three small mall dialogs. The two trade dialogs share the basket held by CTradeHelperNew:
 * both show its first slot and read the name and price from it again at every draw. The cut-price
 * dialog settles nothing itself; buy or gift opens the trade dialog in the matching mode and
 * leaves the basket filled for it. In gift mode the trade dialog gives the receiver and message to
 * the model, confirms the basket and then closes. OnClickCloseButton clears the basket in both, so
 * a handover must not go through it. The bless dialog never touches the basket and sends the
 * chosen kind through the game control.
 */
#include "shop/MallTradeWnds.h"

#include <cstring>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "controls/CtrlGoodShelf.h"
#include "controls/ShopWndParts.h"
#include "model/shop/TradeHelperNew.h"

REGISTER_TAG_CLASS(CShoppingMallTradeWnd, CCtrlWindowSAuto, "CShoppingMallTradeWnd", 1);
REGISTER_TAG_CLASS(CCutPriceTradeWnd, CCtrlWindowSAuto, "CCutPriceTradeWnd", 1);
REGISTER_TAG_CLASS(CBlessTimeWnd, CCtrlWindowSAuto, "CBlessTimeWnd", 1);

namespace {

constexpr int kTradeCloseLook = 1;
constexpr float kTradeGoodsScale = 1.3f;
constexpr int kTradeBuyLook = 922, kTradeGiftLook = 913, kTradeGiftOtherLook = 924, kTradeCancelLook = 920;
constexpr int kCutPriceBuyLook = 912;
constexpr int kTradeEditWidth = 176, kTradeEditHeight = 14, kAmountWidth = 89;
// Each limit serves both as the maximum length of an edit and as the byte count EditText copies
// from it, so the two stay in step when a value changes here.
constexpr int kReceiverMax = 16, kMessageMax = 128;
constexpr DWORD kTradeBlack = 0xFF000000;
constexpr char kNoReceiverText[] = "您还没有填写收礼人";
constexpr char kReceiverTip[] = "收礼人名字";
constexpr char kMessageTip[] = "请输入想说的话";
constexpr int kTradeTextX = 102;

// Where the trade window puts its controls in each mode.
struct STradeLayout {
  int goodsX, amountX, amountY, nameY, priceY;
};
// Indexed by m_nMode, purchase first and gift second. The gift row moves the amount from y 99 to
// 69 and the price from y 68 to 43, which leaves room for the receiver edit at y 96 and the
// message edit at y 122.
constexpr STradeLayout kTradeLayouts[2] = {{30, 102, 99, 35, 68}, {27, 160, 69, 18, 43}};
// The two text heights repeat the purchase row above (35 and 68), so the windows look alike only
// while both places are changed together.
constexpr int kTradeGoodsY = 28, kCutPriceNameY = 35, kCutPricePriceY = 68;

CTradeHelperNew& TradeModel() { return *CTradeHelperNew::Self(); }

// Shows slot 0 of the basket pack. The icon is disabled because it is there for display: the goods
// are handled through the window's buttons.
CCtrlGoodIcon* MakeBasketSlot(CControlContainer& wnd, int x, int y) {
  auto* icon = new CCtrlGoodIcon;
  wnd.AddControl(icon, -1);
  icon->Create(&wnd, x, y, CGoodPacks::kBasketPack, 0);
  icon->SetScale(kTradeGoodsScale);
  icon->SetEnable(0);
  return icon;
}

// Pass null as the tip for an edit without one, as the amount edit does. CS_NOBACK leaves the edit
// without a background of its own.
CCtrlEdit* MakeTradeEdit(CControlContainer& wnd, int x, int y, int width, int maxLength, const char* tip) {
  auto* edit = new CCtrlEdit;
  wnd.AddControl(edit, -1);
  edit->Create(&wnd, 1, -1, kTradeBlack, CS_NOBACK, x, y, width, kTradeEditHeight);
  edit->SetMaxLength(maxLength);
  if (tip) edit->SetTips(tip);
  return edit;
}

// The basket's first goods' name and, below it, its price.
void DrawBasketGoods(CControl& wnd, const CCtrlGoodIcon* slot, int nameY, int priceY) {
  // The cast is needed because GetGood is called on a const slot. A serial of 0 marks an empty
  // slot, so an emptied basket draws no text even while the window is still open.
  const tagGood* goods = slot ? const_cast<CCtrlGoodIcon*>(slot)->GetGood() : nullptr;
  if (!goods || !goods->GetSerial()) return;
  char name[GOOD_NAME_SIZE] = {};
  goods->GetName(name, sizeof name);
  wnd.TextOut(kTradeTextX, nameY, name, kTradeBlack, 0, 0, 0, 1);
  wnd.TextOut(kTradeTextX, priceY, MallPriceText(*goods).c_str(), kTradeBlack, 0, 0, 0, 1);
}

// The buffer has one byte more than size for the terminator: 17 bytes for the 16 of a receiver. It
// starts out zeroed, and a null edit gives an empty string. The result is built up to the first
// zero byte, so the spare bytes do not end up in it.
std::string EditText(CCtrlEdit* edit, int size) {
  std::vector<char> text(static_cast<size_t>(size) + 1, '\0');
  BoundedGbkCopy(text.data(), static_cast<int>(text.size()), edit ? edit->GetText() : "");
  return text.data();
}

}  // namespace

// ---- the trade window -------------------------------------------------------------------

void CShoppingMallTradeWnd::OnCreate() {
  // ProcessParameter must have set m_nMode before this runs, since the mode decides which row of
  // kTradeLayouts is used and which buttons and edits exist. The members that belong to the other
  // mode stay null.
  GUARD("CShoppingMallTradeWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  SetCloseButton(m_nWidth - 22, 4, kTradeCloseLook);
  const STradeLayout& at = kTradeLayouts[m_nMode];
  m_pGoods = MakeBasketSlot(*this, at.goodsX, kTradeGoodsY);
  m_pAmount = MakeTradeEdit(*this, at.amountX, at.amountY, kAmountWidth, kMessageMax, nullptr);
  // The amount is fixed: the edit shows 1 and is disabled, and nothing in this window reads it
  // back.
  m_pAmount->SetText("1");
  m_pAmount->SetEnable(0);
  if (m_nMode == MODE_PURCHASE) {
    CreateButton(45, 130, &m_pBuy, kTradeBuyLook, 1, 1, nullptr);
    CreateButton(170, 130, &m_pCancel, kTradeCancelLook, 1, 1, nullptr);
    return;
  }
  CreateButton(30, 160, &m_pGift, kTradeGiftLook, 1, 1, nullptr);
  CreateButton(90, 160, &m_pGiftOther, kTradeGiftOtherLook, 1, 1, nullptr);
  CreateButton(210, 160, &m_pCancel, kTradeCancelLook, 1, 1, nullptr);
  m_pReceiver = MakeTradeEdit(*this, 77, 96, kTradeEditWidth, kReceiverMax, kReceiverTip);
  m_pMessage = MakeTradeEdit(*this, 77, 122, kTradeEditWidth, kMessageMax, kMessageTip);
}

bool CShoppingMallTradeWnd::SendGift() {
  // The receiver is checked before anything reaches the model, so a refusal leaves the gift texts
  // there unchanged. An empty message is accepted.
  const std::string receiver = EditText(m_pReceiver, kReceiverMax);
  if (receiver.empty()) {
    CMsgBoxMgr::PopSimpleAlert(kNoReceiverText, 0, 0, 0, 0);
    return false;
  }
  const std::string message = EditText(m_pMessage, kMessageMax);
  // The texts must be in the model before the basket is confirmed, because ConfirmPushcart takes
  // no arguments and cannot be given them later.
  CTradeHelperNew::SetGiftTexts(receiver.c_str(), message.c_str());
  CTradeHelperNew::ConfirmPushcart();
  return true;
}

bool CShoppingMallTradeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShoppingMallTradeWnd::Msg");
  if (code == CN_CLICK && (shopwnd::From(data, m_pGift) || shopwnd::From(data, m_pGiftOther))) {
    // Set ahead of SendGift, so that the model already holds this mode when the basket is
    // confirmed.
    if (shopwnd::From(data, m_pGiftOther)) TradeModel().m_nPurchaseMode = kGiftModeOther;
    // Without a receiver SendGift returns false and the window stays open, so the player can fill
    // in the name after the alert. The click counts as handled either way.
    if (SendGift()) OnClickCloseButton();
    return true;
  }
  if (code == CN_CLICK && (shopwnd::From(data, m_pBuy) || shopwnd::From(data, m_pCancel))) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CShoppingMallTradeWnd::OnDraw() {
  GUARD("CShoppingMallTradeWnd::OnDraw");
  // Uses the same layout row as OnCreate, which keeps the texts in line with the controls placed
  // there.
  DrawBasketGoods(*this, m_pGoods, kTradeLayouts[m_nMode].nameY, kTradeLayouts[m_nMode].priceY);
}

void CShoppingMallTradeWnd::OnClickCloseButton() {
  GUARD("CShoppingMallTradeWnd::OnClickCloseButton");
  // This also runs after a gift has been sent, so SendGift has to confirm the basket before the
  // window gets here.
  CTradeHelperNew::ClearPushcart(true);
  PostWnd(AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_CLOSE, 0);
}

// ---- the cut-price window ---------------------------------------------------------------

CCutPriceTradeWnd::~CCutPriceTradeWnd() {
  // Done in the destructor and not in OnClickCloseButton, because the handover to the trade window
  // skips that method and the cut-price flag has to be cleared then as well.
  GuardedCall("CCutPriceTradeWnd::~CCutPriceTradeWnd", __LINE__, [] { CTradeHelperNew::SetCutPricePurchase(false); });
}

void CCutPriceTradeWnd::OnCreate() {
  GUARD("CCutPriceTradeWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  SetCloseButton(m_nWidth - 22, 4, kTradeCloseLook);
  m_pGoods = MakeBasketSlot(*this, 30, kTradeGoodsY);
  CreateButton(45, 130, &m_pBuy, kCutPriceBuyLook, 1, 1, nullptr);
  CreateButton(120, 130, &m_pGift, kTradeGiftLook, 1, 1, nullptr);
  CreateButton(190, 130, &m_pCancel, kTradeCancelLook, 1, 1, nullptr);
}

bool CCutPriceTradeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCutPriceTradeWnd::Msg");
  if (code == CN_CLICK && (shopwnd::From(data, m_pBuy) || shopwnd::From(data, m_pGift))) {
    // The mode travels as the data of the open message. ProcessParameter of the trade window takes
    // MODE_GIFT as a gift and everything else as a purchase.
    const intptr_t mode = shopwnd::From(data, m_pGift) ? CShoppingMallTradeWnd::MODE_GIFT
                                                       : CShoppingMallTradeWnd::MODE_PURCHASE;
    PostWnd(AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_OPEN, mode);
    // Closes by message and not through OnClickCloseButton, which would clear the basket that the
    // trade window is about to show.
    PostWnd(AUTO_CUT_PRICE_TRADE, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pCancel)) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CCutPriceTradeWnd::OnDraw() {
  GUARD("CCutPriceTradeWnd::OnDraw");
  DrawBasketGoods(*this, m_pGoods, kCutPriceNameY, kCutPricePriceY);
}

// Its close button, like its cancel button, gives the goods back.
void CCutPriceTradeWnd::OnClickCloseButton() {
  GUARD("CCutPriceTradeWnd::OnClickCloseButton");
  CTradeHelperNew::ClearPushcart(true);
  PostWnd(AUTO_CUT_PRICE_TRADE, AUTO_TYPE_CLOSE, 0);
}

// ---- the bless-time window --------------------------------------------------------------

namespace {

constexpr char kBlessText[] = "一定时间内使你的生命值，魔力值消耗减半，装备耐久消耗下降为原始的1/5";
constexpr int kBlessTextX = 19, kBlessTextY = 43, kBlessTextWidth = 185, kBlessTextHeight = 65, kBlessLineHeight = 16;
constexpr int kBlessCloseX = 191, kBlessCloseY = 8, kBlessCloseLook = 933;
// OnCreate walks both arrays up to kChoices, so they need that many entries, in the same order as
// kKinds.
constexpr int kBlessChoiceX = 50, kBlessChoiceY[] = {117, 147, 177}, kBlessChoiceLook[] = {934, 935, 936};

// The text broken into lines no wider than `width` pixels (font 1), a
// two-byte character never split.
std::vector<std::string> BlessLines(const char* text, int width) {
  std::vector<std::string> lines;
  std::string line;
  int used = 0;
  const char* end = text + std::strlen(text);
  // Fills lines greedily, one character at a time. If characters are 12 pixels wide and the limit
  // is 185, fifteen fit (180) and the sixteenth would make 192, so it starts the next line. An
  // empty text gives no lines.
  for (const char* p = text; p < end;) {
    const char* next = NextGbkCharIn(p, end);
    const std::string piece(p, next);
    const int w = STRLEN(piece.c_str(), 1);
    // The test for a non-empty line keeps a character wider than the limit from pushing an empty
    // line; it gets a line to itself instead.
    if (used + w > width && !line.empty()) {
      lines.push_back(line);
      line.clear();
      used = 0;
    }
    line += piece;
    used += w;
    p = next;
  }
  // The last line is still open when the text ends and would be lost without this.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void CBlessTimeWnd::OnCreate() {
  GUARD("CBlessTimeWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  CreateButton(kBlessCloseX, kBlessCloseY, &m_pClose, kBlessCloseLook, 1, 1, nullptr);
  for (int i = 0; i < kChoices; i++) {
    CreateButton(kBlessChoiceX, kBlessChoiceY[i], &m_pChoices[i], kBlessChoiceLook[i], 1, 1, nullptr);
  }
}

bool CBlessTimeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CBlessTimeWnd::Msg");
  if (code != CN_CLICK) return CCtrlWindowSAuto::Msg(code, type, data);
  for (int i = 0; i < kChoices; i++) {
    if (!shopwnd::From(data, m_pChoices[i])) continue;
    // The button's position picks the kind, so the three buttons send 1, 2 and 5. Without a game
    // control nothing is sent, but the window still closes.
    if (g_pGameControl) g_pGameControl->SEND_Select_Kind(kKinds[i]);
    PostWnd(AUTO_BLESS_TIME, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  if (shopwnd::From(data, m_pClose)) {
    PostWnd(AUTO_BLESS_TIME, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CBlessTimeWnd::OnDraw() {
  GUARD("CBlessTimeWnd::OnDraw");
  const DWORD colour = GetColor() & 0xFF000000;  // black at the window's alpha
  int y = kBlessTextY;
  for (const std::string& line : BlessLines(kBlessText, kBlessTextWidth)) {
    // Stops before a line would cross the bottom of the text box at y 108. Lines start at 43, 59,
    // 75 and 91, the last ending at 107; a fifth would end at 123, so at most four are drawn.
    if (y + kBlessLineHeight > kBlessTextY + kBlessTextHeight) break;
    TextOut(kBlessTextX, y, line.c_str(), colour, 0, 0, 0, 1);
    y += kBlessLineHeight;
  }
}
