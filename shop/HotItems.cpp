#include "shop/HotItems.h"

#include <algorithm>
#include <cstdio>

#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTemplateIcon.h"
#include "data/Good.h"
#include "data/ItemTemplates.h"
#include "data/StringMgr.h"
#include "platform/bytes/ByteReader.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "controls/LookButton.h"
#include "controls/ShopWndParts.h"

REGISTER_TAG_CLASS(CHotSaleItemWnd, CCtrlWindowSAuto, "CHotSaleItemWnd", 1);
REGISTER_TAG_CLASS(CHotSaleItemEqpWnd, CHotSaleItemWnd, "CHotSaleItemEqpWnd", 1);
REGISTER_TAG_CLASS(CHotSaleItemOtherWnd, CHotSaleItemWnd, "CHotSaleItemOtherWnd", 1);
REGISTER_TAG_CLASS(CHotSaleConfirmWnd, CCtrlWindowSAuto, "CHotSaleConfirmWnd", 1);

namespace {

constexpr int kHotButtonLook = 706, kHotOkLook = 4, kHotCloseLook = 404;
constexpr int kHotPanelWidth = 58, kHotPanelHeight = 420;
constexpr int kHotConfirmWidth = 260, kHotConfirmHeight = 180;
constexpr DWORD kHotTitleColour = 0xFFFFFF00, kHotWhite = 0xFFFFFFFF;
constexpr int kHotNameKind = 6;
constexpr int kVoucherPack = 47;
constexpr int kOpInfoSexByte = 14;  // of the inspected player's record
constexpr int kHotTitleCentre = 29;
constexpr intptr_t kEscKey = 27;

}  // namespace

// ---- the lists ------------------------------------------------------------------------

std::vector<WORD>& CHotItemMgr::List(int list) {
  static std::vector<WORD> lists[kLists];
  return lists[list];
}

void CHotItemMgr::ParseIndex(int list, const BYTE* body, int length) {
  if (list < 0 || list >= kLists) return;
  std::vector<WORD>& items = List(list);
  items.clear();
  if (!body || length <= 0) return;
  ByteReader r(body, length);
  while (r.Remaining() >= kEntrySize) {
    const WORD index = r.U16();
    const BYTE moneyKind = r.U8();
    const uint32_t price = r.U32();
    const uint32_t voucherKind = r.U32();
    items.push_back(index);
    CXmlSimItem* item = g_XmlSimItemMgr.FindItem(index);
    tagGood* good = item ? item->GetGood() : nullptr;
    if (!good) continue;
    good->SetMoneyType(moneyKind);
    good->SetTagValue(static_cast<int>(price));
    good->SetExtraByte(static_cast<int>(voucherKind & 0xFF));  // items only
  }
}

WORD CHotItemMgr::GetIndex(int list, int position) {
  if (list < 0 || list >= kLists) return 0;
  const std::vector<WORD>& items = List(list);
  return position >= 0 && position < static_cast<int>(items.size()) ? items[position] : 0;
}

int CHotItemMgr::GetCount(int list) { return list >= 0 && list < kLists ? static_cast<int>(List(list).size()) : 0; }

void CHotItemMgr::ClearAll() {
  for (int i = 0; i < kLists; i++) List(i).clear();
}

// ---- the panels ------------------------------------------------------------------------

CHotSaleItemWnd::CHotSaleItemWnd() {
  m_strTitles[0] = g_StringMgr.m_szMallName;
  m_strTitles[1] = "热门道具";
}

CHotSaleItemWnd::~CHotSaleItemWnd() {
  // A panel on its own reopens where it was left; one that was attached keeps
  // its place beside its holder (its class position counts from the holder,
  // so the screen position would put it off beyond the holder's width, or
  // over the holder).
  GuardedCall("CHotSaleItemWnd::~CHotSaleItemWnd", __LINE__, [this] {
    if (KeepsOwnPlace()) SetClassPos(m_nScreenX, m_nScreenY);
  });
}

CHotSaleItemOtherWnd::CHotSaleItemOtherWnd() {
  const bool she = g_pGlobalData && g_pGlobalData->m_OPInfo.m_byInfo[kOpInfoSexByte];
  m_strTitles[0] = she ? "她的" : "他的";
  m_nList = 1;
}

void CHotSaleItemWnd::OnCreate() {
  GUARD("CHotSaleItemWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kHotPanelWidth, kHotPanelHeight);
  m_pMore = AddLookButton(this, 3, 370, kHotButtonLook, nullptr);
  m_pMore->SetText("更多");
  SetCloseButton(3, 373 + m_pMore->m_nHeight, kHotButtonLook);
  if (m_pCloseButton) m_pCloseButton->SetText("隐藏");
  for (int i = 0; i < kSlots; i++) {
    m_pIcons[i] = new CCtrlTemplateIcon;
    AddControl(m_pIcons[i], -1);
    m_pIcons[i]->Create(this, kSlotX, kSlotY + kSlotStep * i, CCtrlTemplateIcon::kTemplatePack, i);
  }
  m_nPages = (CHotItemMgr::GetCount(m_nList) + kSlots - 1) / kSlots;
  UpdatePage();
}

void CHotSaleItemWnd::UpdatePage() {
  for (int i = 0; i < kSlots; i++) {
    if (!m_pIcons[i]) continue;
    const WORD index = CHotItemMgr::GetIndex(m_nList, m_nPage * kSlots + i);
    if (index) m_pIcons[i]->SetTemplate(index);
    m_pIcons[i]->SetShow(index != 0);
    m_pIcons[i]->SetEnable(index != 0);
  }
}

void CHotSaleItemWnd::SelectIcon(CCtrlTemplateIcon* icon) {
  for (CCtrlTemplateIcon* slot : m_pIcons) {
    if (slot) slot->SetSelected(slot == icon);
  }
  if (icon) m_wSelected = static_cast<WORD>(icon->GetTemplate());
}

// The question opens beside the panel, level with the clicked item and
// inside the screen (left of the panel where the right has no room): at its
// class place, the screen's corner, it stood over the window the panel
// hangs beside.
void CHotSaleItemWnd::PlaceConfirm(const CControl& icon) {
  const int screenWidth = g_pGraphic ? g_pGraphic->GetWidth() : 0;
  const int screenHeight = g_pGraphic ? g_pGraphic->GetHeight() : 0;
  int x = m_nScreenX + m_nWidth;
  if (x + kHotConfirmWidth > screenWidth) x = m_nScreenX - kHotConfirmWidth;
  x = std::clamp(x, 0, std::max(0, screenWidth - kHotConfirmWidth));
  int y = std::clamp(icon.m_nScreenY, 0, std::max(0, screenHeight - kHotConfirmHeight));
  // Beside a bag at the left of an 800 x 600 screen, level with the panel's
  // first items, it would stand over the mini map and the HUD's buttons: it
  // goes down below them, still beside the panel.
  KeepClearOfHud(x, y, kHotConfirmWidth, kHotConfirmHeight, false);
  CHotSaleConfirmWnd::ClassValues().nX = x;
  CHotSaleConfirmWnd::ClassValues().nY = y;
}

void CHotSaleItemWnd::Draw() {
  GUARD("CHotSaleItemWnd::Draw");
  CCtrlWindowSAuto::Draw();
  if (!IsShow()) return;
  shopwnd::Centred(*this, kHotTitleCentre, 4, m_strTitles[0].c_str(), kHotTitleColour);
  shopwnd::Centred(*this, kHotTitleCentre, 18, m_strTitles[1].c_str(), kHotTitleColour);
}

bool CHotSaleItemWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHotSaleItemWnd::Msg");
  // The panel opens and closes with the window it hangs beside and holds the
  // focus after it: Esc closes that window, which takes the panel along (the
  // panel hides itself only where that window keeps the key).
  const bool esc = code == INPUT_KEYDOWN && (type & 0xFF) == kEscKey;
  if (esc && m_pTabHolder && m_pTabHolder->Msg(code, type, data)) return true;
  if (code == CN_CLICK && shopwnd::From(data, m_pMore) && m_nPages) {
    m_nPage = (m_nPage + 1) % m_nPages;
    UpdatePage();
  } else if (code == 519) {
    for (CCtrlTemplateIcon* icon : m_pIcons) {
      if (!shopwnd::From(data, icon)) continue;
      SelectIcon(icon);
      PlaceConfirm(*icon);
      PostWnd(AUTO_HOT_SALE_CONFIRM, AUTO_TYPE_OPEN, m_wSelected);
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// ---- the confirmation -------------------------------------------------------------------

int64_t CHotSaleConfirmWnd::PayPrice(const tagGood& item, const tagGood*& voucher) {
  voucher = nullptr;
  const WORD stack = item.IsItem() ? item.GetAmount() : 0;
  int64_t price = static_cast<int64_t>(stack ? stack : 1) * static_cast<uint32_t>(item.GetTagValue());
  const BYTE kind = item.IsItem() ? item.GetMallTag() : 0;
  if (!kind) return price;
  int slots = 0;
  const tagGood* bag = CCtrlGoodIcon::FindPack(kVoucherPack, slots);
  for (int i = 0; bag && i < slots; i++) {
    const tagGood& g = bag[i];
    if (!g.GetSerial() || !g.IsItem() || g.GetStdMode() != kVoucherClass || g.GetShape() != kind) continue;
    voucher = &g;
    // A voucher worth more than the price makes it free, never a credit.
    price = std::max<int64_t>(0, price - g.GetWord(kVoucherValueOffset));
    break;
  }
  return price;
}

void CHotSaleConfirmWnd::OnCreate() {
  GUARD("CHotSaleConfirmWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kHotConfirmWidth, kHotConfirmHeight);
  m_pOk = AddLookButton(this, 28, 148, kHotOkLook, nullptr);
  SetCloseButton(180, 148, kHotCloseLook);
  m_pIcon = new CCtrlTemplateIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 29, 40, CCtrlTemplateIcon::kTemplatePack, 0);
  m_pIcon->SetTemplate(m_wItem);
}

void CHotSaleConfirmWnd::OnDraw() {
  GUARD("CHotSaleConfirmWnd::OnDraw");
  const tagGood* item = m_pIcon ? m_pIcon->GetGood() : nullptr;
  if (!item) return;
  char name[GOOD_NAME_SIZE];
  item->GetName(name, sizeof name);
  TextOut(100, 40, name, shopwnd::Colour(kHotNameKind), 0, 0, 0, 1);
  const tagGood* voucher = nullptr;
  const int64_t price = PayPrice(*item, voucher);
  m_bVoucher = voucher ? 1 : 0;
  const char* currency = GetCurrencyName(item->GetMoneyType());
  if (!currency) return;
  const int shown = static_cast<int>(std::min<int64_t>(price, 0x7FFFFFFF));
  char text[160];
  std::snprintf(text, sizeof text, "%d %s", shown, currency);
  TextOut(100, 69, text, kHotWhite, 0, 0, 0, 1);
  if (voucher) {
    char voucherName[GOOD_NAME_SIZE];
    voucher->GetName(voucherName, sizeof voucherName);
    std::snprintf(text, sizeof text, "你确认使用%s这件商品吗？", voucherName);
  } else {
    std::snprintf(text, sizeof text, "你确定支付 %d %s，购买这件商品吗？", shown, currency);
  }
  TextOutAlign(0, 96, m_nWidth, text, 1, kHotWhite, 0, 0, 0, 1);
}

void CHotSaleConfirmWnd::OnOk() {
  if (!m_wItem) return;
  if (g_pGameControl) g_pGameControl->SEND_BuySingleByItemIndex(m_wItem, m_bVoucher, 1);
  OnClickCloseButton();
}

bool CHotSaleConfirmWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHotSaleConfirmWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}
