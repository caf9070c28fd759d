/*
 * Shows the exchange data kept by the player character's CYuanBaoMgr in two windows and turns the
 * player's choices into replies to the NPC. The icons hold an index, not an entry, and look the
 * entry up again whenever they need it, so they follow a listing that changes under them. Clicks
 * and typed numbers are written to the manager, and the windows' Update() copies the manager's
 * state back into the controls. The request texts are built from the manager as well, so they
 * cover entries that are scrolled out of view.
 */
#include "shop/YuanBaoWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "controls/ShopWndParts.h"
#include "model/shop/YuanBao.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CYuanBaoIcon, CControlContainer, "CYuanBaoIcon", 1);
REGISTER_TAG_CLASS(CYuanBaoProtoIcon, CYuanBaoIcon, "CYuanBaoProtoIcon", 1);
REGISTER_TAG_CLASS(CYuanBaoBuyWnd, CCtrlWindowS, "CYuanBaoBuyWnd", 1);
REGISTER_TAG_CLASS(CYuanBaoSaleWnd, CCtrlWindowS, "CYuanBaoSaleWnd", 1);

using shopwnd::From;

namespace {

constexpr int kYbFont = 1;
constexpr int kYbFontHeight = 12;  // of font 1; a half-width character is half of it
constexpr DWORD kYbEditStyle = CS_NOBACK;
constexpr int kYbPriceTextKind = 1;
constexpr int kYbSelectionFrame = 3258;
constexpr float kYbSelectionZoom = 1.2f;
constexpr int kYbBuyOkPicture = 384, kYbSaleOkPicture = 4, kYbCloseSkin = 1;
constexpr DWORD kYbTitleColour = 0xFFFFFFFF;  // colour value -1
constexpr int kYbCurrencyCoupon = 2;

// The face pictures of the two exchange types with faces; the others have none.
struct SYuanBaoFace {
  int type;
  unsigned face;
  int picture;
};
constexpr SYuanBaoFace kYbFacePictures[] = {
    {0, 1, 388},   {0, 5, 385},   {0, 10, 386},  {0, 30, 387},
    {1, 100, 458}, {1, 250, 459}, {1, 500, 460}, {1, 1000, 461},
};
// Indexed by exchange type, so it has an entry for types 0 and 1 and no others.
constexpr int kYbOtherFacePicture[] = {379, 0};

// The manager is a member of the character and lives no longer than it does. Fetch it anew for
// each use and be ready for null.
CYuanBaoMgr* YuanBaoExchange() { return g_pCharacter ? &g_pCharacter->m_YuanBao : nullptr; }

// The length is passed explicitly because the texts contain zero bytes, at which a plain C string
// would end. Returns false, with nothing sent, when there is no game control.
bool SendYuanBaoReply(const std::string& text) {
  if (!g_pGameControl) return false;
  g_pGameControl->SEND_Npc_Msgbox(shopwnd::NpcId(), text.data(), static_cast<int>(text.size()));
  return true;
}

// An edit that already shows the value is left as it is: the sale window
// refreshes its edits on every change the player types, and writing the same
// text again would move the caret to the end under the player's typing (a
// digit typed before a "0" sent the next ones after it).
void SetYuanBaoEditNumber(CCtrlEdit* edit, const char* format, long long value) {
  // An icon whose entry was missing when it was made has no edits yet, so null is an ordinary case
  // here.
  if (!edit) return;
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  if (std::strcmp(edit->GetText(), text) == 0) return;
  edit->SetText(text);
}

}  // namespace

// ---- one voucher -------------------------------------------------------------------

int CYuanBaoIcon::FacePicture(int type, unsigned face) {
  for (const SYuanBaoFace& f : kYbFacePictures) {
    if (f.type == type && f.face == face) return f.picture;
  }
  // Type 0 with face 7 matches no row and gets 379; type 1 with face 7 gets 0. The test on the
  // type also keeps other types from reading past the two-entry array.
  return type == 0 || type == 1 ? kYbOtherFacePicture[type] : 0;
}

// The index is stored before anything is created because OnCreate finds its entry through it.
bool CYuanBaoIcon::Create(CControl* parent, int x, int y, int index) {
  GUARD("CYuanBaoIcon::Create");
  m_nIndex = index;
  const bool created = CControl::Create(parent, x, y, 1, 1, CS_NOBACK, 0, nullptr);
  // Turns the centre point into a top left corner, using the width and face height that OnCreate
  // works out. An icon 66 wide with a face 40 high, asked for at (51, 65), goes to (18, 45).
  Move(x - m_nWidth / 2, y - m_nFaceHeight / 2);
  return created;
}

// Virtual, so that the inherited OnCreate, Update and OnDraw work on whatever entry a derived icon
// supplies. Null means there is no character or no entry at this index.
CYuanBao* CYuanBaoIcon::GetYuanBao() {
  CYuanBaoMgr* mgr = YuanBaoExchange();
  return mgr ? mgr->GetYuanBao(static_cast<uint32_t>(m_nIndex)) : nullptr;
}

// Enter, escape, leaving and each change are treated alike, so escape is handled as one more
// reason to take over the edit's value.
bool CYuanBaoIcon::IsEditNotice(UINT code) {
  return code == CN_EDIT_ENTER || code == CN_EDIT_ESCAPE || code == CN_EDIT_BLUR || code == CN_EDIT_CHANGE;
}

CCtrlEdit* CYuanBaoIcon::CreateAmountEdit(int y) {
  // Eleven half-width characters of 6 pixels each: 11 * 12 / 2 = 66.
  const int width = kPriceChars * kYbFontHeight / 2;
  auto* edit = new CCtrlEdit;
  AddControl(edit, -1);
  edit->Create(this, kYbFont, -1, shopwnd::Colour(kYbPriceTextKind), kYbEditStyle, 0, y, width, kYbFontHeight);
  edit->SetMaxLength(kPriceChars);
  edit->SetNumberOnly(1);
  edit->m_bKillFocusMsg = 1;
  edit->Move((m_nWidth - width) / 2 + 2, y);
  // Grows the icon until its area covers the edit, and never shrinks it. With a face 40 high the
  // price edit at y 50 makes the icon 62 high, and a quantity edit at y 80 makes it 92.
  if (y + kYbFontHeight > m_nHeight) ReSize(m_nWidth, y + kYbFontHeight);
  return edit;
}

// Can run more than once: the windows call it again when an entry turns up for an icon that was
// built without one. It therefore drops the old controls and their pointers before building.
void CYuanBaoIcon::OnCreate() {
  GUARD("CYuanBaoIcon::OnCreate");
  RemoveAll();
  m_pFace = nullptr;
  m_pPrice = nullptr;
  CYuanBao* entry = GetYuanBao();
  // Leaves m_pFace null, which is the sign the windows' Update() looks for to build the icon
  // later.
  if (!entry) return;
  CYuanBaoMgr* mgr = YuanBaoExchange();
  CreateButton(0, 0, &m_pFace, FacePicture(mgr ? mgr->GetType() : 0, entry->m_dwFace), 1, 1, nullptr);
  m_nFaceWidth = m_pFace->m_nWidth;
  m_nFaceHeight = m_pFace->m_nHeight;
  const int editWidth = kPriceChars * kYbFontHeight / 2;
  // A narrow face must not make the icon narrower than its edit. A face 40 wide gives an icon 66
  // wide, with the face moved to x = 13.
  ReSize(std::max(m_nFaceWidth, editWidth), m_nFaceHeight);
  m_pFace->Move((m_nWidth - m_nFaceWidth) / 2, 0);
  m_pPrice = CreateAmountEdit(m_nFaceHeight / 2 + 30);
  // A listed voucher's price is fixed by its seller's entry, so it is for display; the sale
  // window's icon enables the edit again.
  m_pPrice->SetEnable(0);
}

void CYuanBaoIcon::Update() {
  CYuanBao* entry = GetYuanBao();
  CYuanBaoMgr* mgr = YuanBaoExchange();
  if (!entry || !m_pFace || !m_pPrice) return;
  // Scrolling gives the same icon another index, so the picture has to be chosen again along with
  // the price.
  m_pFace->ChangeType(FacePicture(mgr ? mgr->GetType() : 0, entry->m_dwFace));
  if (m_bReadOnly) {
    // The grouped price is not made of digits alone, so the digits-only mode has to be off before
    // the text is set.
    m_pPrice->SetNumberOnly(0);
    m_pPrice->SetText(FormatThousands(entry->m_dwPrice));
  } else {
    m_pPrice->SetNumberOnly(1);
    SetYuanBaoEditNumber(m_pPrice, "%lld", entry->m_dwPrice);
  }
}

bool CYuanBaoIcon::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CYuanBaoIcon::Msg");
  if (code == CN_CLICK && From(data, m_pFace)) {
    // Status bit 0 is the selection mark: OnDraw frames the vouchers that carry it, and Confirm()
    // and BuyText() collect them.
    if (CYuanBaoMgr* mgr = YuanBaoExchange()) mgr->SetStatus(static_cast<uint32_t>(m_nIndex), 0, true);
    return true;
  }
  if (IsEditNotice(code) && From(data, m_pPrice)) {
    if (GetParent()) GetParent()->Msg(MW_YUANBAO_SALE_WND, 0, 0);
    return true;
  }
  return CControl::Msg(code, type, data);
}

void CYuanBaoIcon::OnDraw() {
  GUARD("CYuanBaoIcon::OnDraw");
  CYuanBao* entry = GetYuanBao();
  if (!entry || !entry->TestStatusBit(0) || !m_pFace || !g_pGraphic || !g_pTexManage) return;
  CTexture* frame = g_pTexManage->GetTex(0, kInterfacePack, kYbSelectionFrame, 0, 0);
  if (!frame) return;
  // The frame is enlarged around the face's centre, so half of the zoomed size is taken off, not
  // half of the picture's own. A picture 50 wide is drawn 60 wide, starting 30 left of the centre.
  const int w = static_cast<int>(frame->GetImageWidth() * kYbSelectionZoom);
  const int h = static_cast<int>(frame->GetImageHeight() * kYbSelectionZoom);
  const int cx = m_pFace->m_nScreenX + m_nFaceWidth / 2, cy = m_pFace->m_nScreenY + m_nFaceHeight / 2;
  g_pGraphic->DrawTextureZoom(cx - w / 2, cy - h / 2, frame, kYbSelectionZoom, kYbSelectionZoom,
                              g_EngineSettings.InterfaceColor(2), nullptr);
}

// ---- one face value for sale ------------------------------------------------------

CYuanBaoProtoType* CYuanBaoProtoIcon::GetYuanBaoProto() {
  CYuanBaoMgr* mgr = YuanBaoExchange();
  return mgr ? mgr->GetProto(m_nIndex) : nullptr;
}

// Hands the prototype to the base class as its entry, so face and price are built and refreshed by
// the inherited code.
CYuanBao* CYuanBaoProtoIcon::GetYuanBao() { return GetYuanBaoProto(); }

void CYuanBaoProtoIcon::OnCreate() {
  GUARD("CYuanBaoProtoIcon::OnCreate");
  // Cleared before the base call, which removes all controls and may return early; the pointer
  // would otherwise outlive its edit.
  m_pQuantity = nullptr;
  CYuanBaoIcon::OnCreate();
  CYuanBaoProtoType* proto = GetYuanBaoProto();
  if (!proto || !m_pPrice) return;
  m_pPrice->SetEnable(1);
  // Stands 30 pixels below the price edit, which the base class puts at half the face height plus
  // 30.
  m_pQuantity = CreateAmountEdit(m_nFaceHeight / 2 + 60);
  SetYuanBaoEditNumber(m_pQuantity, "%lld", proto->m_nQuantity);
}

void CYuanBaoProtoIcon::Update() {
  CYuanBaoIcon::Update();
  if (CYuanBaoProtoType* proto = GetYuanBaoProto()) SetYuanBaoEditNumber(m_pQuantity, "%lld", proto->m_nQuantity);
}

bool CYuanBaoProtoIcon::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CYuanBaoProtoIcon::Msg");
  // Swallows the click, because the base class would mark the entry as selected, and prototypes
  // are not picked but priced.
  if (code == CN_CLICK && From(data, m_pFace)) return true;
  // The edit's value as it is now: a leaving notice (517) comes a frame
  // late with the value of its time, which a refresh may have changed since
  // (the first ones, from the edits handing the focus on as they are made,
  // carry 0 and would wipe what was set before that frame).
  CYuanBaoMgr* mgr = YuanBaoExchange();
  if (IsEditNotice(code) && mgr && From(data, m_pQuantity)) {
    mgr->SetProtoNum(m_nIndex, m_pQuantity->m_nValue);
    return true;
  }
  if (IsEditNotice(code) && mgr && From(data, m_pPrice)) {
    mgr->SetProtoPrice(m_nIndex, m_pPrice->m_nValue);
    return true;
  }
  return CYuanBaoIcon::Msg(code, type, data);
}

// ---- the purchase window ------------------------------------------------------------

CYuanBaoBuyWnd::~CYuanBaoBuyWnd() {
  GuardedCall("CYuanBaoBuyWnd::~CYuanBaoBuyWnd", __LINE__, [this] { shopwnd::KeepPlace(*this); });
}

void CYuanBaoBuyWnd::OnCreate() {
  GUARD("CYuanBaoBuyWnd::OnCreate");
  shopwnd::EnsurePanel(*this, 436, 400);
  SetCloseButton(400, 6, kYbCloseSkin);
  CreateButton(184, 357, &m_pOk, kYbBuyOkPicture, 1, 1, nullptr);
  for (int i = 0; i < kIcons; i++) {
    m_pIcons[i] = new CYuanBaoIcon;
    m_pIcons[i]->m_bReadOnly = 1;
    AddControl(m_pIcons[i], -1);
    // Fills the grid row by row. Icon 7 is in column 2 of row 1, so its centre is at x = 51 + 78 *
    // 2 = 207 and y = 65 + 80 = 145.
    m_pIcons[i]->Create(this, 51 + 78 * (i % kColumns), 65 + 80 * (i / kColumns), i);
  }
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 402, 40, 28, 310, SCROLL_DEFAULT_SKIN);
  Update();
}

void CYuanBaoBuyWnd::Update() {
  GUARD("CYuanBaoBuyWnd::Update");
  CYuanBaoMgr* mgr = YuanBaoExchange();
  // The range follows the listing as it is now: the NPC opens the window
  // before the listing arrives, and a range fixed then would leave every
  // voucher past the first 20 out of reach.
  const int rows = ((mgr ? mgr->GetYuanBaoCount() : 0) + 4) / kColumns;
  // Counts the rows that do not fit, with a partly filled row taken as a whole one. 23 vouchers
  // make 27 / 5 = 5 rows and a range of 1; 20 make 4 rows and a range of 0.
  if (m_pScroll) m_pScroll->SetRange(rows < 4 ? 0 : rows - 4);
  // Read after the range is set. Position 1 makes the first icon show entry 5.
  const int first = kColumns * (m_pScroll ? m_pScroll->GetPos() : 0);
  for (int i = 0; i < kIcons; i++) {
    CYuanBaoIcon* icon = m_pIcons[i];
    if (!icon) continue;
    // The icons stay where they are and the listing moves through them. The index must change
    // first, since the lookup, the rebuild and the refresh below all use it.
    icon->SetIndex(first + i);
    const bool shown = mgr && mgr->GetYuanBao(static_cast<uint32_t>(first + i));
    // An icon made while its entry was missing has no controls yet.
    if (shown && !icon->m_pFace) icon->OnCreate();
    icon->SetEnable(shown);
    icon->SetShow(shown);
    if (shown) icon->Update();
  }
}

void CYuanBaoBuyWnd::OnDraw() {
  GUARD("CYuanBaoBuyWnd::OnDraw");
  CYuanBaoMgr* mgr = YuanBaoExchange();
  if (!mgr) return;
  char title[64];
  if (mgr->GetType() == 0) {
    std::snprintf(title, sizeof title, "%s公证平台", GetCurrencyName(kYbCurrencyCoupon));
  } else if (mgr->GetType() == 1) {
    std::snprintf(title, sizeof title, "声望公证平台");
  } else {
    return;
  }
  TextOutAlign(0, 14, m_nWidth, title, 1, kYbTitleColour, 0, 0, 0, 1);
}

bool CYuanBaoBuyWnd::Confirm() {
  CYuanBaoMgr* mgr = YuanBaoExchange();
  if (!mgr || (mgr->GetType() != 0 && mgr->GetType() != 1)) return false;
  uint32_t price = 0, face = 0;
  // Kept apart from the sums, so that a selected voucher with a price of 0 still counts as a
  // selection.
  bool any = false;
  // Goes through the whole listing, not the 20 icons, so vouchers selected and then scrolled away
  // are included in the totals.
  for (int i = 0; i < mgr->GetYuanBaoCount(); i++) {
    const CYuanBao* e = mgr->GetYuanBao(static_cast<uint32_t>(i));
    if (!e->TestStatusBit(0)) continue;
    any = true;
    price += e->m_dwPrice;
    face += e->m_dwFace;
  }
  if (!any) return false;
  char text[128];
  std::snprintf(text, sizeof text, mgr->GetType() == 0 ? "确认以%u金币购买%u点券吗？" : "确认以%u金币购买%u声望吗？", price,
                face);
  // Nothing is bought yet. The purchase is sent when MB_YUANBAO_BUY reaches Msg().
  CMsgBoxMgr::PopSimpleComfirm(text, MB_YUANBAO_BUY, 0, 0, 0, shopwnd::kOkLook, shopwnd::kCancelLook);
  return true;
}

std::string CYuanBaoBuyWnd::BuyText(CYuanBaoMgr& mgr) {
  std::string text;
  for (int i = 0; i < mgr.GetYuanBaoCount(); i++) {
    const CYuanBao* e = mgr.GetYuanBao(static_cast<uint32_t>(i));
    if (!e->TestStatusBit(0)) continue;
    if (!text.empty()) text += '\0';
    // The id is written as a signed number, so 0xFFFFFFFF becomes "-1". Ids 12 and 7 give the four
    // bytes '1', '2', zero, '7'.
    text += std::to_string(static_cast<int32_t>(e->m_dwId));
  }
  return text;
}

bool CYuanBaoBuyWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CYuanBaoBuyWnd::Msg");
  if (code == CN_CLICK && From(data, m_pOk)) {
    Confirm();
    return true;
  }
  if ((code == CN_SCROLL && From(data, m_pScroll)) || code == MW_YUANBAO_BUY_WND) {
    Update();
    return true;
  }
  if (code == MB_YUANBAO_BUY) {
    CYuanBaoMgr* mgr = YuanBaoExchange();
    // Built from the selection as it stands now, not as it stood when the question was asked. An
    // empty text means nothing is selected, and then the window closes without sending.
    const std::string text = mgr ? BuyText(*mgr) : std::string();
    if (!text.empty()) SendYuanBaoReply(text);
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CYuanBaoBuyWnd::OnClickCloseButton() { PostWnd(WND_YUANBAO_BUY, 0, 0); }

// ---- the sale window -------------------------------------------------------------------

CYuanBaoSaleWnd::CYuanBaoSaleWnd() {
  // Type 0 takes frame 109 and type 1 takes 161; a missing manager counts as type 0.
  const CYuanBaoMgr* mgr = YuanBaoExchange();
  const int type = mgr ? mgr->GetType() : 0;
  if (type == 0) SetClassFrame(109);
  if (type == 1) SetClassFrame(161);
}

CYuanBaoSaleWnd::~CYuanBaoSaleWnd() {
  GuardedCall("CYuanBaoSaleWnd::~CYuanBaoSaleWnd", __LINE__, [this] { shopwnd::KeepPlace(*this); });
}

// Does not call Update(), unlike the purchase window, so the total stays at "0" until
// MW_YUANBAO_SALE_WND arrives.
void CYuanBaoSaleWnd::OnCreate() {
  GUARD("CYuanBaoSaleWnd::OnCreate");
  shopwnd::EnsurePanel(*this, 430, 210);
  for (int i = 0; i < kIcons; i++) {
    m_pIcons[i] = new CYuanBaoProtoIcon;
    AddControl(m_pIcons[i], -1);
    m_pIcons[i]->Create(this, 118 + 82 * i, 85, i);
  }
  CreateButton(240, 170, &m_pOk, kYbSaleOkPicture, 1, 1, nullptr);
  m_pTotal = new CCtrlEdit;
  AddControl(m_pTotal, -1);
  m_pTotal->Create(this, kYbFont, -1, shopwnd::Colour(kYbPriceTextKind), kYbEditStyle, 82, 177, 118, kYbFontHeight);
  m_pTotal->SetText("0");
  m_pTotal->SetEnable(0);
  SetCloseButton(379, 13, kYbCloseSkin);
}

void CYuanBaoSaleWnd::Update() {
  GUARD("CYuanBaoSaleWnd::Update");
  CYuanBaoMgr* mgr = YuanBaoExchange();
  // The limit keeps the loop inside m_pIcons if there are more prototypes than icons. The cast
  // passes std::min a temporary, so its reference parameter does not need kIcons to have a
  // definition.
  const int count = std::min(mgr ? mgr->GetProtoCount() : 0, static_cast<int>(kIcons));
  int64_t total = 0;
  for (int i = 0; i < count; i++) {
    CYuanBaoProtoIcon* icon = m_pIcons[i];
    if (!icon) continue;
    const bool shown = icon->GetYuanBaoProto() != nullptr;
    if (shown && !icon->m_pFace) icon->OnCreate();
    icon->SetEnable(shown);
    icon->SetShow(shown);
    if (!shown) continue;
    icon->Update();
    // Taken from the edits after icon->Update() has written the manager's numbers into them, so
    // the total agrees with what is on screen.
    const int64_t quantity = icon->m_pQuantity ? icon->m_pQuantity->m_nValue : 0;
    const int64_t price = icon->m_pPrice ? icon->m_pPrice->m_nValue : 0;
    // Both factors are 64 bits wide before they are multiplied: 5,000 pieces at 1,000,000 make
    // 5,000,000,000, which 32 bits cannot hold.
    total += quantity * price;
  }
  if (m_pTotal) m_pTotal->SetText(FormatThousands(total));
}

std::string CYuanBaoSaleWnd::SaleText(CYuanBaoMgr& mgr) {
  std::string text = "3";
  for (int i = 0; i < mgr.GetProtoCount(); i++) {
    const CYuanBaoProtoType* p = mgr.GetProto(i);
    // Prototypes with a quantity of 0 are listed too. Face 30 at price 1000, quantity 2, adds
    // "30", "1000" and "2", each behind its zero byte.
    for (long long v : {static_cast<long long>(static_cast<int32_t>(p->m_dwFace)),
                        static_cast<long long>(static_cast<int32_t>(p->m_dwPrice)), static_cast<long long>(p->m_nQuantity)}) {
      text += '\0';
      text += std::to_string(v);
    }
  }
  return text;
}

bool CYuanBaoSaleWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CYuanBaoSaleWnd::Msg");
  if (code == CN_CLICK && From(data, m_pOk)) {
    // A sale is sent at once, without the question the purchase window asks first.
    if (CYuanBaoMgr* mgr = YuanBaoExchange()) SendYuanBaoReply(SaleText(*mgr));
    OnClickCloseButton();
    return true;
  }
  if (code == MW_YUANBAO_SALE_WND) {
    Update();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CYuanBaoSaleWnd::OnClickCloseButton() { PostWnd(WND_YUANBAO_SALE, 0, 0); }
