/*
 * Drives one-item service windows, the crafting answer window and the send-to-players window. In
 * the service window the mode decides everything: TakeHandArgument must store it before OnCreate
 * builds the controls, and OnOK then branches on it to a server request, a message box or the
 * mall's pushcart. Windows are not closed directly; the code posts their window code through
 * PostWnd. Items sit in slots backed by client packs 24 and 25, and a serial of 0 means an empty
 * slot. A crafting answer arrives as raw bytes, is split into methods, and becomes markup for the
 * viewer. Texts with several parts are joined by NUL, so they travel with an explicit length.
 */
#include "character/ItemServiceWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/game/GlobalData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/PlainPanel.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "world/Character.h"
#include "gui/CtrlWindow.h"

namespace {

constexpr DWORD kSvcWhite = 0xFFFFFFFF;
constexpr int kSvcFont = 1;
constexpr int kSvcOkLook = 4, kSvcCancelLook = 5;
// CSendItemWnd receives 826 when a recipient box wants its choices, and posts 825 for the same box
// once the list is filled.
constexpr UINT kSvcEditPoperCode = 825, kSvcChoiceFillCode = 826;

// ---- the service window ----
constexpr UINT kSvcModeCodes[CQueryResourceSendWnd::MODE_COUNT] = {
    WND_ITEM_SERVICE,   WND_ITEM_SERVICE_1, WND_ITEM_SERVICE_2, WND_ITEM_SERVICE_3, WND_ITEM_SERVICE_4,
    WND_ITEM_SERVICE_5, WND_ITEM_SERVICE_5, WND_ITEM_SERVICE_5, WND_ITEM_SERVICE_8, WND_ITEM_SERVICE_9};
constexpr int kSvcServiceWidth = 190, kSvcServiceHeight = 180, kSvcMallWidth = 280, kSvcMallHeight = 180;
constexpr int kSvcCloseX = 164, kSvcCloseY = 14;
constexpr int kSvcOkX = 28, kSvcButtonsY = 148, kSvcCancelX = 119;
constexpr int kSvcSlotX = 29, kSvcSlotY = 67, kSvcMallSlotY = 36;
constexpr int kSvcNameX = 78, kSvcNameY = 92, kSvcNameWidth = 106, kSvcBoxHeight = 14;
// The tip in OnCreate words the rename limit of 8 as 4 Chinese characters or 8 single ones, so the
// two must change together.
constexpr int kSvcQueryNameMax = 30, kSvcRenameMax = 8;
constexpr int kSvcMallCancelX = 180, kSvcGiftExX = 76, kSvcGiftExLook = 575, kSvcGiftOkX = 12, kSvcGiftOkLook = 574, kSvcGiftCancelX = 196;
constexpr int kSvcGiftBoxWidth = 160, kSvcGiftNameMax = 16, kSvcMessageY = 114, kSvcMessageMax = 128;
constexpr int kSvcWordsX = 20, kSvcWordsY = 60, kSvcWordsWidth = 150, kSvcWordsHeight = 60, kSvcWordsPicture = 4456;
constexpr int kSvcTitleX = 82, kSvcTitleY = 27;
constexpr int kSvcMallNameX = 100, kSvcMallNameY = 40, kSvcPriceX = 100, kSvcPriceY = 69, kSvcConfirmY = 96, kSvcLabelLeft = 54;
// The packs and item classes of the mall checks.
constexpr int kSvcMainPack = 47, kSvcBasketPack = 13;
// Values of GetStdMode. Class 268 adds to the coupon balance in CouponsAvailable, while 280 lowers
// a price and 172 marks a free ticket, both in ComputePrice.
constexpr WORD kSvcCouponItemClass = 268, kSvcPriceCouponClass = 280, kSvcFreeTicketClass = 172;
// The shift binds before the or, so these are 256 + 195 = 451, 512 + 6 = 518 and 256 + 124 = 380.
// A class 268 item with another shape does not count as coupons.
constexpr WORD kSvcCouponShapes[] = {1 << 8 | 195, 2 << 8 | 6, 1 << 8 | 124};
constexpr char kSvcNoCoupons[] = "很抱歉，您的点券数量不够。";
constexpr char kSvcNoReceiver[] = "您还没有填写收礼人";

// The title and note of one mode. A null pointer draws nothing, and the four numbers place the
// note's box relative to the window.
struct SModeText {
  const char* szTitle;
  const char* szNote;
  int nNoteX, nNoteY, nNoteWidth, nNoteHeight;
};
// Indexed directly by m_nMode, so the rows must keep the order of the mode enum. The bind and
// unbind titles are only defaults, which a text from SetTitleText replaces.
const SModeText kSvcModeTexts[CQueryResourceSendWnd::MODE_COUNT] = {
    {nullptr, nullptr, 0, 0, 0, 0},
    {"修理道具", nullptr, 0, 0, 0, 0},
    {"清除诅咒", "放入因镶嵌宝石失败而被诅咒的装备。", 90, 60, 90, 70},
    {"装备重命名", "特别注意：如果该装备已有了自己的名字，则会进行替换", 20, 112, 172, 32},
    {"赠送贺礼", nullptr, 0, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0, 0},
    {"绑定道具", "请放入对应的要绑定的装备。", 90, 60, 90, 70},
    {"解绑道具", "请放入对应的要解绑的装备。", 90, 60, 90, 70},
};

// ---- the viewer ----
constexpr int kSvcViewerX = 35, kSvcViewerY = 86, kSvcViewerWidth = 434, kSvcViewerHeight = 284;
constexpr int kSvcPictureX = 192, kSvcPictureY = 32, kSvcQueryButtonX = 326, kSvcQueryButtonY = 53, kSvcQueryButtonLook = 370;
constexpr int kSvcRecvWidth = 500, kSvcRecvHeight = 390, kSvcWideWindow = 439;
// Offsets from the start of the whole message: the picture number is the 16-bit value at 6, and
// the methods begin at 12.
constexpr int kSvcAnswerPictureAt = 6, kSvcAnswerBodyAt = 12;
// Each byte ends one text field and also tells which list the field belongs to. 15 ends the last
// field and with it the method, so none of these values can occur inside a text.
enum : BYTE { COMPOSE_END_SKILL = 11, COMPOSE_END_MATERIAL = 12, COMPOSE_END_EXTRA = 13, COMPOSE_END_PRODUCT = 14, COMPOSE_END_METHOD = 15 };

// ---- the send-item window ----
constexpr int kSvcSendWidth = 300, kSvcSendHeight = 300;
constexpr int kSvcSendSlotX = 40, kSvcSendSlotY = 110, kSvcSendDy = 52;
constexpr int kSvcRecipientX = 160, kSvcRecipientY = 121, kSvcRecipientWidth = 118, kSvcRecipientMax = 14;
constexpr int kSvcSendOkX = 77, kSvcSendCancelX = 192, kSvcSendButtonsY = 265;

// A click carries the sender's address in data. The null test matters because some buttons exist
// in one mode only: without it, data 0 would match the uncreated m_pEx.
bool ServiceFrom(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

void ServiceDrawBoxText(CControl& wnd, int x, int y, int width, int height, const char* text) {
  if (g_pFontCache) {
    g_pFontCache->DrawScrollText(wnd.m_nScreenX + x, wnd.m_nScreenY + y, text, kSvcWhite, width, height, 0, 2, 0, 0);
  }
}

// Makes a one-line text box in the parent's coordinates. The box is added to the parent before
// Create, the order used for the other controls here too. A null tip leaves the box without one.
CCtrlEdit* ServiceNewEdit(CControlContainer& parent, int x, int y, int width, int maxLength, const char* tip) {
  auto* edit = new CCtrlEdit;
  parent.AddControl(edit, -1);
  edit->Create(&parent, kSvcFont, -1, kSvcWhite, CS_NOBACK, x, y, width, kSvcBoxHeight);
  edit->SetMaxLength(maxLength);
  if (tip) edit->SetTips(tip);
  return edit;
}

}  // namespace

// ---- CQueryResourceSendWnd ----------------------------------------------------------

void CQueryResourceSendWnd::TakeHandArgument(intptr_t mode) {
  // Mode indexes the code and text tables without further checks, so it is forced into range here:
  // 12 becomes 9 and -1 becomes 0.
  m_nMode = std::clamp(static_cast<int>(mode), 0, MODE_COUNT - 1);
  const bool mall = m_nMode >= MODE_MALL_BUY && m_nMode <= MODE_QUICK_BUY;
  ClassValues().nFrame = m_nMode == MODE_QUERY ? 98 : mall ? 203 : 180;
}

// Modes 5 to 7, the mall ones, share one window code, so a code alone does not tell which of them
// is open. A mode out of range gives 0.
UINT CQueryResourceSendWnd::CodeOfMode(int mode) { return mode >= 0 && mode < MODE_COUNT ? kSvcModeCodes[mode] : 0; }

// The slot can hand out a record even when it is empty, so a serial of 0 is turned into null.
// Callers need only test the pointer.
tagGood* CQueryResourceSendWnd::Item() {
  tagGood* good = m_pSlot ? m_pSlot->GetGood() : nullptr;
  return good && good->GetSerial() ? good : nullptr;
}

// Builds the controls common to all modes first, then adds or moves those of the current mode.
// Pointers a mode does not use stay null, which is why the other methods test them.
void CQueryResourceSendWnd::OnCreate() {
  GUARD("CQueryResourceSendWnd::OnCreate");
  const bool mall = m_nMode >= MODE_MALL_BUY && m_nMode <= MODE_QUICK_BUY;
  // The plain panel is a fallback for a window that has no size yet; a size already set is kept.
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    MakePlainPanel(*this, mall ? kSvcMallWidth : kSvcServiceWidth, mall ? kSvcMallHeight : kSvcServiceHeight);
  }
  m_dwCreated = GetTickCount();
  if (!m_pCloseButton) SetCloseButton(kSvcCloseX, kSvcCloseY, 1);
  CreateButton(kSvcOkX, kSvcButtonsY, &m_pOk, kSvcOkLook, 1, 1, nullptr);
  CreateButton(kSvcCancelX, kSvcButtonsY, &m_pCancel, kSvcCancelLook, 1, 1, nullptr);
  m_pSlot = new CCtrlGoodIcon;
  AddControl(m_pSlot, -1);
  m_pSlot->Create(this, kSvcSlotX, kSvcSlotY, kPack, 0);
  if (m_nMode == MODE_QUERY) {
    m_pName = ServiceNewEdit(*this, kSvcNameX, kSvcNameY, kSvcNameWidth, kSvcQueryNameMax, "请输入相关资源的名称进行查询");
    m_pSlot->SetTips("请将相关的资源放在该处进行查询");
  } else if (m_nMode == MODE_RENAME) {
    m_pName = ServiceNewEdit(*this, kSvcNameX, kSvcNameY, kSvcNameWidth, kSvcRenameMax, "新的名字，仅限4个汉字或8个字符");
    m_pSlot->SetTips("需要重命名的装备");
  } else if (m_nMode == MODE_GIFT) {
    m_pWords = new CCtrlMultiEdit(60, kSvcWordsWidth / 6, 4, 1);
    AddControl(m_pWords, -1);
    m_pWords->Create(this, 0, kSvcWordsX, kSvcWordsY, kSvcWordsWidth, kSvcWordsHeight);
  }
  if (mall) {
    m_pSlot->Move(m_pSlot->m_nX, kSvcMallSlotY - 4);
    int slots = 0;
    // The mall modes show the first item of the basket pack. It is copied into this window's own
    // pack, which the slot displays, and an empty basket clears the old copy so that no earlier
    // item stays visible.
    const tagGood* basket = CCtrlGoodIcon::FindPack(kSvcBasketPack, slots);
    tagGood* own = CCtrlGoodIcon::FindPackHead(kPack);
    if (own) {
      if (basket && slots > 0) own->CopyFrom(basket[0]);
      else own->Clear();
    }
    // The shown item is only a copy, so the slot is disabled. The corner close button is hidden as
    // well, leaving Cancel to run OnClickCloseButton.
    m_pSlot->SetEnable(0);
    if (m_pCloseButton) m_pCloseButton->SetShow(0);
    m_pCancel->Move(kSvcMallCancelX, m_pCancel->m_nY);
    if (m_nMode == MODE_MALL_GIFT) {
      CreateButton(kSvcGiftExX, m_pCancel->m_nY, &m_pEx, kSvcGiftExLook, 1, 1, nullptr);
      // The gift mode fits three buttons in the row: OK changes its look and moves to x 12, the
      // extra button stands at 76, and Cancel moves on from 180 to 196.
      m_pOk->ChangeType(kSvcGiftOkLook);
      m_pOk->Move(kSvcGiftOkX, m_pOk->m_nY);
      m_pCancel->Move(kSvcGiftCancelX, m_pCancel->m_nY);
      m_pName = ServiceNewEdit(*this, kSvcNameX, kSvcNameY, kSvcGiftBoxWidth, kSvcGiftNameMax, "收礼人名字");
      m_pMessage = ServiceNewEdit(*this, kSvcNameX, kSvcMessageY, kSvcGiftBoxWidth, kSvcMessageMax, "请输入想说的话");
    }
    ComputePrice();
  }
  // Sets the window 200 pixels right of the centre. With a root 1024 wide and a window of 280, x
  // is (1024 - 280) / 2 + 200 = 572.
  if (GetRoot()) Move((GetRoot()->m_nWidth - m_nWidth) / 2 + 200, 200);
}

// Works out the price from the slot's item and the coupons now in the main pack. Results from the
// last call are reset first, so it can be run at any time; OnDraw and both purchase paths call it
// again, because the pack may have changed.
void CQueryResourceSendWnd::ComputePrice() {
  m_bCoupon = m_bFreeTicket = 0;
  m_strCoupon.clear();
  const tagGood* item = Item();
  if (!item) {
    m_nPrice = 0;
    return;
  }
  const int base = item->GetTagValue();
  // Integer division rounds the half price down, so a tag value of 101 gives 50.
  int price = item->IsItem() && item->GetIndex() == kHalfPriceTemplate ? base / 2 : base;
  const int kind = item->GetMoneyType();
  int slots = 0;
  const tagGood* pack = CCtrlGoodIcon::FindPack(kSvcMainPack, slots);
  const tagGood* chosen = nullptr;
  int off = 0;
  bool ticket = false;
  for (int i = 0; pack && i < slots; i++) {
    const tagGood& g = pack[i];
    if (!g.GetSerial() || !g.IsItem()) continue;
    // A ticket's shape names the item class it is good for. The ticket alone is not enough: the
    // item must also carry a mall tag, which is tested at the end.
    if (g.GetStdMode() == kSvcFreeTicketClass && g.GetShape() == item->GetStdMode()) ticket = true;
    if (g.GetStdMode() != kSvcPriceCouponClass || g.GetShape() != kind) continue;
    const int value = g.GetCombat(4);
    // For money types 6 and 7 the largest coupon still below the price wins: at a price of 100,
    // coupons of 30, 80 and 120 give 80 and leave 20 to pay. For other types the first matching
    // coupon in the pack is taken, whatever its value.
    if (kind == 6 || kind == 7) {
      if (value < price && value > off) {
        off = value;
        chosen = &g;
      }
    } else if (!chosen) {
      off = value;
      chosen = &g;
    }
  }
  if (chosen) {
    char name[32] = {};
    chosen->GetName(name, sizeof name);
    m_strCoupon = name;
    m_bCoupon = 1;
  }
  // A coupon worth more than the price makes it free, never negative.
  m_nPrice = std::max(price - off, 0);
  m_bFreeTicket = item->IsItem() && item->GetMallTag() != 0 && ticket ? 1 : 0;
}

void CQueryResourceSendWnd::OnDraw() {
  GUARD("CQueryResourceSendWnd::OnDraw");
  CCtrlWindowS::OnDraw();
  const SModeText& text = kSvcModeTexts[m_nMode];
  // A title from SetTitleText counts in the bind and unbind modes only; when it is empty, the
  // table's title is drawn.
  const char* title = (m_nMode == MODE_BIND || m_nMode == MODE_UNBIND) && !m_strTitle.empty() ? m_strTitle.c_str()
                                                                                              : text.szTitle;
  // The title gets a band 120 wide starting at 82 - 60 = 22, so kSvcTitleX is the middle of the
  // band.
  if (title) TextOutAlign(kSvcTitleX - 60, kSvcTitleY, 120, title, 1, kSvcWhite, 0, 0, 0, 1);
  if (text.szNote) ServiceDrawBoxText(*this, text.nNoteX, text.nNoteY, text.nNoteWidth, text.nNoteHeight, text.szNote);
  if (m_nMode == MODE_GIFT) {
    DrawTexById(kSvcWordsX, kSvcWordsY, kSvcWordsPicture, kInterfacePack, kSvcWhite);
    TextOutAlign(0, 126, 200, "放入贺礼并输入贺词(30字内)", 1, kSvcWhite, 0, 0, 0, 1);
  }
  const tagGood* item = Item();
  if (m_nMode == MODE_REPAIR && item) {
    char name[32] = {}, line[48];
    item->GetName(name, sizeof name);
    TextOut(90, 66, name, kSvcWhite, 0, 0, 0, 1);
    // Durability is kept in hundredths and rounded to the nearest whole: 1249 shows as 12 and 1250
    // as 13.
    std::snprintf(line, sizeof line, "持久力%d/%d", (item->GetDura() + 50) / 100, (item->GetDuraMax() + 50) / 100);
    TextOut(90, 82, line, kSvcWhite, 0, 0, 0, 1);
  }
  if (m_nMode < MODE_MALL_BUY || m_nMode > MODE_QUICK_BUY || !item) return;
  // Recomputed on each draw so that the price follows coupons entering or leaving the pack while
  // the window is open.
  ComputePrice();
  char name[32] = {}, line[160];
  item->GetName(name, sizeof name);
  const BYTE quality = item->GetQuality();
  TextOut(kSvcMallNameX, kSvcMallNameY, name, g_pGameData ? g_pGameData->GetColor(GetQualityColor(&quality)) : kSvcWhite, 0,
          0, 0, 1);
  const char* currency = GetMoneyName(item->GetMoneyType());
  std::snprintf(line, sizeof line, "%d %s", m_nPrice, currency ? currency : "");
  TextOut(kSvcPriceX, kSvcPriceY, line, kSvcWhite, 0, 0, 0, 1);
  if (m_nMode == MODE_MALL_GIFT) {
    if (m_pName) TextOut(m_pName->m_nX - kSvcLabelLeft, m_pName->m_nY, "收礼人", kSvcWhite, 0, 0, 0, 1);
    if (m_pMessage) TextOut(m_pMessage->m_nX - kSvcLabelLeft, m_pMessage->m_nY, "想说的话", kSvcWhite, 0, 0, 0, 1);
    return;
  }
  const char* verb = m_nMode == MODE_MALL_GIFT ? "赠送" : "购买";
  if (m_bFreeTicket) {
    std::snprintf(line, sizeof line, "你确认使用%s%s这件商品吗？", m_strCoupon.c_str(), verb);
  } else {
    std::snprintf(line, sizeof line, "你确定支付 %d %s，%s这件商品吗？", m_nPrice, currency ? currency : "", verb);
  }
  TextOutAlign(0, kSvcConfirmY, m_nWidth, line, 1, kSvcWhite, 0, 0, 0, 1);
}

// Adds the amount of each fitting stack, not the number of stacks: 30 coupons on the character and
// one stack of 5 give 35. Without a character the count starts at 0, and a pack that is not found
// adds nothing.
int CQueryResourceSendWnd::CouponsAvailable() {
  int coupons = g_pCharacter ? g_pCharacter->m_nPointCoupons : 0;
  int slots = 0;
  const tagGood* pack = CCtrlGoodIcon::FindPack(kSvcMainPack, slots);
  for (int i = 0; pack && i < slots; i++) {
    const tagGood& g = pack[i];
    if (!g.GetSerial() || !g.IsItem() || g.GetStdMode() != kSvcCouponItemClass) continue;
    if (std::find(std::begin(kSvcCouponShapes), std::end(kSvcCouponShapes), g.GetShape()) == std::end(kSvcCouponShapes)) continue;
    coupons += g.GetAmount();
  }
  return coupons;
}

// Carries out the current mode. Modes that need an item return without closing when the slot is
// empty, so the player can still put one in. The text is read as an empty string when the mode has
// no text box.
void CQueryResourceSendWnd::OnOK() {
  GUARD("CQueryResourceSendWnd::OnOK");
  tagGood* item = Item();
  const int32_t id = item ? static_cast<int32_t>(item->GetSerial()) : 0;
  const char* typed = m_pName ? m_pName->GetText() : "";
  CGameControl* hub = g_pGameControl;
  switch (m_nMode) {
    case MODE_QUERY:
      // A typed name asks by name; the slot's item by its id.
      if (hub && *typed) hub->SEND_QueryResource(0, 0, 0, typed);
      else if (hub && id) hub->SEND_QueryResource(0, id, 0, nullptr);
      break;
    case MODE_REPAIR:
      if (!id) return;
      if (hub) hub->SEND_QueryResource(1, id, static_cast<int32_t>(m_dwToolValue), nullptr);
      PostWnd(CodeOfMode(m_nMode), 0, 0);
      break;
    case MODE_CURSE:
    case MODE_BIND:
    case MODE_UNBIND: {
      if (!id) return;
      // The three modes send the same request and differ only in the operation number: 1 clears a
      // curse, 11 binds and 12 unbinds.
      const BYTE operation = m_nMode == MODE_CURSE ? 1 : m_nMode == MODE_BIND ? 11 : 12;
      if (hub) hub->SEND_JEWEL_OPERATE(id, m_dwToolValue, operation);
      PostWnd(CodeOfMode(m_nMode), 0, 0);
      break;
    }
    case MODE_RENAME: {
      if (!id) return;
      if (!*typed) {
        PostWnd(CodeOfMode(m_nMode), 0, 0);
        return;
      }
      char name[32] = {}, text[128];
      item->GetName(name, sizeof name);
      std::snprintf(text, sizeof text, "是否确定将%s命名为%s?", name, typed);
      // Nothing is sent yet. The box answers with kRenameReply, which Msg handles, so the window
      // has to stay open with its item and text until then.
      CMsgBoxMgr::PopItemBox(text, kRenameReply, 0, 0, kRenameReply, 1, 0, 0, kSvcOkLook, kSvcCancelLook);
      break;
    }
    case MODE_GIFT: {
      const SExchangeState* state = GetExchangeState();
      if (!id || !state || !state->talkTargetId) return;
      // The body is the serial in decimal, a NUL and the words, for example "123", NUL, "abc", 7
      // bytes in all. The cast to unsigned keeps a serial above 2147483647 from being written with
      // a minus sign.
      std::string body = std::to_string(static_cast<uint32_t>(id));
      body += '\0';
      body += m_pWords ? m_pWords->GetText() : "";
      if (hub) hub->SEND_Npc_Msgbox(static_cast<int32_t>(state->talkTargetId), body.data(), static_cast<int>(body.size()));
      PostWnd(CodeOfMode(m_nMode), 0, 0);
      break;
    }
    case MODE_MALL_BUY:
    case MODE_MALL_GIFT:
      if (!item) return;
      // Tells OnClickCloseButton that the purchase is under way, so that it does not drop the
      // pushcart as it would for a cancelled one.
      m_bSent = 1;
      CheckGiftAndSend();
      break;
    case MODE_QUICK_BUY:
      if (!item) return;
      m_bSent = 1;
      OnQuickBuy();
      break;
    default: break;
  }
}

// The shared last step of buying and giving. A gift needs a receiver, and its texts are stored
// before ConfirmPushcart is called. Coupons are checked only for money type 2, against a price
// computed afresh.
void CQueryResourceSendWnd::CheckGiftAndSend() {
  GUARD("CQueryResourceSendWnd::CheckGiftAndSend");
  const tagGood* item = Item();
  if (!item) return;
  if (m_nMode == MODE_MALL_GIFT) {
    const char* receiver = m_pName ? m_pName->GetText() : "";
    if (!*receiver) {
      // The gift was not sent and the window stays open, so the flag is taken back; a later Cancel
      // then clears the pushcart again.
      m_bSent = 0;
      CMsgBoxMgr::PopSimpleAlert(kSvcNoReceiver, 0, 0, 0, 0);
      return;
    }
    CTradeHelper::SetGiftTexts(receiver, m_pMessage ? m_pMessage->GetText() : "");
  }
  ComputePrice();
  if (item->GetMoneyType() == 2 && CouponsAvailable() < m_nPrice) {
    CMsgBoxMgr::PopSimpleAlert(kSvcNoCoupons, 0, 0, 0, 0);
  } else {
    CTradeHelper::ConfirmPushcart();
  }
  PostWnd(CodeOfMode(m_nMode), 0, 0);
}

void CQueryResourceSendWnd::OnEx() {
  if (m_nMode != MODE_MALL_GIFT) return;
  m_bSent = 1;
  // The extra button follows the same path as OK. The purchase mode has to be set before
  // CheckGiftAndSend, since that call may confirm the pushcart.
  if (g_pGlobalData) g_pGlobalData->m_TradeHelper.m_nPurchaseMode = 2;
  CheckGiftAndSend();
}

// Buys one piece directly by item index instead of confirming the pushcart. When coupons are short
// the window stays open, unlike in CheckGiftAndSend, which closes it after the alert.
void CQueryResourceSendWnd::OnQuickBuy() {
  GUARD("CQueryResourceSendWnd::OnQuickBuy");
  const tagGood* item = Item();
  if (!item) return;
  ComputePrice();
  if (item->GetMoneyType() == 2 && CouponsAvailable() < m_nPrice) {
    CMsgBoxMgr::PopSimpleAlert(kSvcNoCoupons, 0, 0, 0, 0);
    return;
  }
  if (g_pGameControl) g_pGameControl->SEND_BuySingleByItemIndex(item->IsPet() ? 0 : item->GetIndex(), 0, 1);
  PostWnd(CodeOfMode(m_nMode), 0, 0);
}

bool CQueryResourceSendWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CQueryResourceSendWnd::Msg");
  if (code == CN_CLICK) {
    if (ServiceFrom(m_pOk, data)) {
      OnOK();
      return true;
    }
    if (ServiceFrom(m_pCancel, data)) {
      OnClickCloseButton();
      return true;
    }
    if (ServiceFrom(m_pEx, data)) {
      OnEx();
      return true;
    }
  }
  // Answer of the box opened by OnOK. Type 0 confirms; any other type keeps the window open so the
  // name can be changed.
  if (code == kRenameReply && m_nMode == MODE_RENAME) {
    if (type == 0) {
      // Item and text are read again because both may have changed while the box was open. If
      // either is gone, nothing is sent and the window just closes.
      tagGood* item = Item();
      const char* typed = m_pName ? m_pName->GetText() : "";
      if (item && *typed && g_pGameControl) {
        g_pGameControl->SEND_JEWEL_OPERATE(static_cast<int32_t>(item->GetSerial()), m_dwToolValue, 2, typed,
                                           static_cast<int>(std::strlen(typed)));
      }
      PostWnd(CodeOfMode(m_nMode), 0, 0);
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// Cancel comes here too. An unsent mall purchase makes both ClearPushcart calls, an unsent gift
// only the one with true, and a quick buy only the one with false.
void CQueryResourceSendWnd::OnClickCloseButton() {
  if (m_nMode == MODE_MALL_BUY || m_nMode == MODE_MALL_GIFT) {
    if (!m_bSent) CTradeHelper::ClearPushcart(true);
  }
  if (m_nMode == MODE_MALL_BUY || m_nMode == MODE_QUICK_BUY) CTradeHelper::ClearPushcart(false);
  PostWnd(CodeOfMode(m_nMode), 0, 0);
}

void CQueryResourceSendWnd::ReturnItem() {
  // In these two modes the slot holds the copy OnCreate made from the basket, so it is erased. A
  // service mode's item came from the player and is handed back by serial.
  if (m_nMode == MODE_MALL_BUY || m_nMode == MODE_MALL_GIFT) {
    if (tagGood* own = CCtrlGoodIcon::FindPackHead(kPack)) own->Clear();
    return;
  }
  tagGood* item = Item();
  if (item) CCtrlGoodIcon::ReturnItems(kPack, item->GetSerial());
}

// ---- the compose methods ----------------------------------------------------------

int tagComposeMethod::GetMethod(const BYTE* bytes, int length) {
  // Fields alternate name and value over the whole method; each list keeps
  // its pairs, a full list's last pair taking the rest.
  int used[4] = {};
  // First field of each list and, below, the pairs it can hold. The last product pair lands in 18
  // + 2 x 4 = 26 and 27, the end of the array.
  const int firsts[4] = {0, 2, 16, 18};
  const int pairs[4] = {1, kMaterials, 1, kProducts};
  int field = 0, start = 0;
  std::string name;
  for (int at = 0; at < length; at++) {
    const BYTE end = bytes[at];
    if (end < COMPOSE_END_SKILL || end > COMPOSE_END_METHOD) continue;
    std::string text(reinterpret_cast<const char*>(bytes + start), static_cast<size_t>(at - start));
    start = at + 1;
    // The byte that closes a value picks the list; the one that closes a name is not used for
    // that. An end byte of 15 counts as a product, because the method's last field is a product's
    // value.
    const int list = end == COMPOSE_END_SKILL ? 0 : end == COMPOSE_END_MATERIAL ? 1 : end == COMPOSE_END_EXTRA ? 2 : 3;
    if (field % 2 == 0) {
      name = std::move(text);
    } else {
      // Pairs beyond a list's size overwrite its last one: an eighth material goes to min(7, 6) =
      // 6 and so into fields 14 and 15 again, never into the next list.
      const int pair = std::min(used[list], pairs[list] - 1);
      strField[firsts[list] + 2 * pair] = name;
      strField[firsts[list] + 2 * pair + 1] = std::move(text);
      used[list] = std::min(used[list] + 1, pairs[list]);
    }
    field++;
    // Counts the end byte as taken. "Smith" 11 "3" 11 "Bar" 14 "1" 15 fills fields 0, 1, 18 and 19
    // and returns 14, where the next method starts.
    if (end == COMPOSE_END_METHOD) return at + 1;
  }
  return 0;
}

// Reads methods one after another, each starting where the last one ended. A positive count moves
// the position on, so the loop ends; an incomplete last method is dropped with its partly filled
// fields. Null bytes give an empty list.
std::vector<tagComposeMethod> AnalyseComposeMethod(const BYTE* bytes, int length) {
  std::vector<tagComposeMethod> methods;
  int at = 0;
  while (bytes && at < length) {
    tagComposeMethod method;
    const int taken = method.GetMethod(bytes + at, length - at);
    if (taken <= 0) break;
    methods.push_back(std::move(method));
    at += taken;
  }
  return methods;
}

// ---- CQueryResourceRecvWnd ----------------------------------------------------------

CQueryResourceRecvWnd::~CQueryResourceRecvWnd() {
  // This window owns the document and the viewer only points to it. The viewer has to let go
  // first, or it would be left with a pointer to deleted memory.
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
  delete m_pDoc;
}

void CQueryResourceRecvWnd::OnCreate() {
  GUARD("CQueryResourceRecvWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kSvcRecvWidth, kSvcRecvHeight);
  // The close button's place depends on the frame's width: the plain panel of 500 takes the first
  // position, a window of 439 or less the second.
  if (m_nWidth > kSvcWideWindow) SetCloseButton(455, 21, 1);
  else SetCloseButton(379, 23, 1);
  m_pDoc = new CTextContext;
  m_pViewer = new CRichTextViewer;
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, kSvcViewerX, kSvcViewerY, kSvcViewerWidth, kSvcViewerHeight, CS_NOBACK, 0, nullptr);
  // The text is laid out narrower than the viewer by the scroll bar's width, so lines do not run
  // beneath the bar.
  m_pDoc->SizeView(kSvcViewerWidth - CRichTextViewer::kScrollWidth, kSvcViewerHeight);
  m_pViewer->SetDoc(m_pDoc);
  CreateButton(kSvcQueryButtonX, kSvcQueryButtonY, &m_pQuery, kSvcQueryButtonLook, 1, 1, nullptr);
  if (GetRoot()) Move((GetRoot()->m_nWidth - m_nWidth) / 2, (GetRoot()->m_nHeight - m_nHeight) / 2);
}

void CQueryResourceRecvWnd::OnDraw() {
  CCtrlWindowS::OnDraw();
  if (m_nPicture) DrawTexById(kSvcPictureX, kSvcPictureY, m_nPicture, kPicturePack, kSvcWhite);
}

// Messages shorter than the 12 bytes before the body are ignored, and so is picture 0, which keeps
// the earlier answer on screen. Otherwise the old methods are replaced, even by an empty list.
void CQueryResourceRecvWnd::TakeAnswer(const BYTE* message, int length) {
  GUARD("CQueryResourceRecvWnd::TakeAnswer");
  if (!message || length < kSvcAnswerBodyAt) return;
  ByteReader r(message, length);
  r.Seek(kSvcAnswerPictureAt);
  const int picture = r.U16();
  if (!picture) return;
  m_nPicture = picture;
  m_Methods = AnalyseComposeMethod(message + kSvcAnswerBodyAt, length - kSvcAnswerBodyAt);
  SetViewer();
}

std::string CQueryResourceRecvWnd::MethodsText(const std::vector<tagComposeMethod>& methods) {
  std::string text;
  // Joins the used pairs of one list and skips those without a name: the pairs 铁, 3 and 木, 2
  // become "铁3个 + 木2个".
  auto joined = [](const tagComposeMethod& m, int first, int pairs) {
    std::string out;
    for (int p = 0; p < pairs; p++) {
      const std::string& name = m.strField[first + 2 * p];
      if (name.empty()) continue;
      if (!out.empty()) out += " + ";
      out += name + m.strField[first + 2 * p + 1] + "个";
    }
    return out;
  };
  for (size_t n = 0; n < methods.size(); n++) {
    const tagComposeMethod& m = methods[n];
    if (n) text += "#r ";
    text += "#G" + std::to_string(n + 1) + ". 使用" + m.strField[1] + "级" + m.strField[0] + "技能";
    text += "#r #G生产  #Y" + joined(m, 18, tagComposeMethod::kProducts);
    text += "#r #G需消耗  #W" + joined(m, 2, tagComposeMethod::kMaterials);
    if (m.HasExtra()) text += " + " + m.strField[16] + m.strField[17] + "点";
  }
  return text;
}

// Rebuilds the document from m_Methods. It is cleared first because PushMsg adds to it, and the
// view returns to the top since the old scroll position belonged to other text.
void CQueryResourceRecvWnd::SetViewer() {
  if (!m_pDoc) return;
  m_pDoc->Clear();
  const std::string text = MethodsText(m_Methods);
  if (!text.empty()) m_pDoc->PushMsg(0, text.c_str(), static_cast<int>(kSvcWhite), 0, nullptr, -1, 0, 0);
  if (m_pViewer) m_pViewer->ScrollToTop();
}

bool CQueryResourceRecvWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CQueryResourceRecvWnd::Msg");
  if (code == CN_CLICK && ServiceFrom(m_pQuery, data)) {
    // The query window in mode 0 uses this same window code, so the type and data values tell the
    // requests apart: 0 and 1 here, 1 and 0 when this window closes.
    PostWnd(WND_ITEM_SERVICE, 0, 1);
    return true;
  }
  // For this code type carries the message's length and data its address. It returns false
  // although the answer has been taken, unlike the button click above.
  if (code == BC_QUERY_RESOURCE) {
    TakeAnswer(reinterpret_cast<const BYTE*>(data), static_cast<int>(type));
    return false;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CQueryResourceRecvWnd::OnClickCloseButton() { PostWnd(WND_ITEM_SERVICE, 1, 0); }

// ---- CSendItemWnd ----------------------------------------------------------

CSendItemWnd::~CSendItemWnd() {
  // Hands back whatever still lies in the slots. OK does not empty them, so this covers items that
  // were just sent as well as those left by Cancel.
  for (CCtrlGoodIcon* slot : m_pSlots) {
    tagGood* good = slot ? slot->GetGood() : nullptr;
    if (good && good->GetSerial()) CCtrlGoodIcon::ReturnItems(kPack, good->GetSerial());
  }
}

void CSendItemWnd::OnCreate() {
  GUARD("CSendItemWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kSvcSendWidth, kSvcSendHeight);
  const SExchangeState* state = GetExchangeState();
  // The NPC is remembered at creation, so the items go to the one the window was opened with even
  // if the talk target changes later. Without an exchange state it is 0.
  m_dwNpc = state ? state->talkTargetId : 0;
  for (int i = 0; i < kSlots; i++) {
    m_pSlots[i] = new CCtrlGoodIcon;
    AddControl(m_pSlots[i], -1);
    // Rows are 52 pixels apart: slots at y 110, 162 and 214, with their recipient boxes at 121,
    // 173 and 225. Slot i shows place i of pack 25.
    m_pSlots[i]->Create(this, kSvcSendSlotX, kSvcSendSlotY + kSvcSendDy * i, kPack, i);
    m_pNames[i] = new CChoiceEdit;
    AddControl(m_pNames[i], -1);
    m_pNames[i]->Create(this, kSvcFont, -1, kSvcWhite, CS_NOBACK, kSvcRecipientX, kSvcRecipientY + kSvcSendDy * i, kSvcRecipientWidth,
                        kSvcBoxHeight);
    m_pNames[i]->SetMaxLength(kSvcRecipientMax);
  }
  CreateButton(kSvcSendOkX, kSvcSendButtonsY, &m_pOk, kSvcOkLook, 1, 1, nullptr);
  CreateButton(kSvcSendCancelX, kSvcSendButtonsY, &m_pCancel, kSvcCancelLook, 1, 1, nullptr);
}

// Rows lacking an item or a name are skipped. With rows 0 and 2 filled the result is "17", NUL,
// "A", NUL, "25", NUL, "B"; the separator goes in front of later pairs, so none trails.
std::string CSendItemWnd::BuildPairs() {
  std::string out;
  for (int i = 0; i < kSlots; i++) {
    tagGood* good = m_pSlots[i] ? m_pSlots[i]->GetGood() : nullptr;
    const char* name = m_pNames[i] ? m_pNames[i]->GetText() : "";
    if (!good || !good->GetSerial() || !*name) continue;
    if (!out.empty()) out += '\0';
    out += std::to_string(good->GetSerial());
    out += '\0';
    out += name;
  }
  return out;
}

bool CSendItemWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSendItemWnd::Msg");
  if (code == CN_CLICK && ServiceFrom(m_pOk, data)) {
    const std::string pairs = BuildPairs();
    // With no complete row nothing is sent, but the window closes all the same. The length comes
    // from size(), because the text contains NULs.
    if (!pairs.empty() && g_pGameControl) {
      g_pGameControl->SEND_Npc_Msgbox(static_cast<int32_t>(m_dwNpc), pairs.data(), static_cast<int>(pairs.size()));
    }
    PostWnd(WND_SEND_ITEM, 0, 0);
    return true;
  }
  if (code == CN_CLICK && ServiceFrom(m_pCancel, data)) {
    PostWnd(WND_SEND_ITEM, 0, 0);
    return true;
  }
  if (code == kSvcChoiceFillCode) {
    for (CChoiceEdit* edit : m_pNames) {
      if (!ServiceFrom(edit, data)) continue;
      // The choice list is reached through static calls and shared by the boxes, so old entries
      // are removed first. Names are pushed from the last to the first, and only then is the list
      // requested for the box that asked.
      CEditPoper::ClearChoice();
      if (g_pCharacter) {
        const CNameHistory& names = g_pCharacter->m_NameHistory;
        for (int i = names.Count() - 1; i >= 0; i--) CEditPoper::PushChoice(names.GetName(i), kSvcWhite);
      }
      PostWnd(kSvcEditPoperCode, 1, data);
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CSendItemWnd::OnClickCloseButton() { PostWnd(WND_SEND_ITEM, 0, 0); }
