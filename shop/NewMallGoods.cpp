/*
 * Builds the goods displays of the new mall: three kinds of shelf on a common base, and a separate
 * control for featured goods. A shelf holds one icon on the shelf pack plus a buy and a gift
 * button; SetIndex points the icon at a slot and hides all three when it is empty. A button click
 * stores the purchase mode in the trade model and puts the goods in the basket, while an icon
 * click previews them and tells the parent. The cloth shelf replaces the icon with a dressed
 * figure and may ask for an amount first. Featured goods come from the model and are submitted on
 * a button release.
 */
#include "shop/NewMallGoods.h"

#include <algorithm>

#include "data/Good.h"
#include "data/ItemTemplates.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/TextContext.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"
#include "controls/CtrlGoodShelf.h"
#include "model/shop/TradeHelperNew.h"
#include "world/Character.h"
#include "world/GoodPacks.h"
#include "world/MagicShow.h"

REGISTER_TAG_CLASS(CCtrlGoodIconShelf, CControlContainer, "CCtrlGoodIconShelf", 1);
REGISTER_TAG_CLASS(CCtrlGoodFuncShelf, CControlContainer, "CCtrlGoodFuncShelf", 1);
REGISTER_TAG_CLASS(CCtrlGoodClothShelf, CControlContainer, "CCtrlGoodClothShelf", 1);
REGISTER_TAG_CLASS(CCtrlHotItemNew, CControlContainer, "CCtrlHotItemNew", 1);
REGISTER_TAG_CLASS(CCtrlClothIcon, CCtrlGoodIcon, "CCtrlClothIcon", 1);

namespace {

constexpr int kFigurePack = 6;
constexpr int kNewMallEffectPackBase = 33;
constexpr DWORD kNewMallWhite = 0xFFFFFFFF;
constexpr DWORD kBlack = 0xFF000000;
constexpr int kItemNameKind = 6;
constexpr int kReportSlotClick = 3;  // 513 type 3: goods slot clicked
constexpr int kClickToParent = 1;    // the item slot's other mode: clicks go to the parent
constexpr int kHotClickKind = 3;
constexpr int kClassBadgeX = 52, kClassBadgeY = 50;
constexpr int kTagBadgeGap = 4;

// The tag bits' badges, bit 0 first.
constexpr int kTagBadgePictures[4] = {8006, 8008, 8007, 4317};

CTradeHelperNew& Model() { return *CTradeHelperNew::Self(); }

// A null control never matches, so a message with data 0 is not taken for a button that was not
// created. The arguments stand in the opposite order to shopwnd::From.
bool From(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

// Showing and enabling go together, so a hidden control does not stay enabled.
void ShowIf(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

// Element 0 of the style is the font and element 2 the colour's index. Without game data the
// colour falls back to white, but the font is still set.
DWORD ItemNameColour(BYTE& font) {
  BYTE style[6] = {};
  CTextColor::GetTextStyle(style, kItemNameKind);
  font = style[0];
  return g_pGameData ? g_pGameData->GetColor(style[2]) : kNewMallWhite;
}

}  // namespace

// Fills the array from the front and returns how many entries are valid; the rest are left
// untouched. A tag of 5 has bits 0 and 2 set and gives 8006 and 8007 with a count of 2. Bits above
// 3 are ignored.
int MallTagBadges(BYTE tag, int (&pictures)[4]) {
  int n = 0;
  for (int bit = 0; bit < 4; bit++) {
    if (tag & (1 << bit)) pictures[n++] = kTagBadgePictures[bit];
  }
  return n;
}

// Returns 0 for goods without a class badge, which the callers take as nothing to draw.
int MallClassBadge(const tagGood& goods) {
  switch (goods.GetStdMode()) {
    case 28: return 8004;
    case 29: return 8005;
    default: return 0;
  }
}

// ---- the shelves' common part ------------------------------------------------

bool CNewMallShelf::Create(CControl* parent, int x, int y) {
  return CControl::Create(parent, x, y, m_nShelfWidth, m_nShelfHeight, kStyle, 0, nullptr);
}

// The derived shelf creates the icon and so chooses its type; this method attaches it. It starts
// on slot -1 and waits for SetIndex to give it a real one.
void CNewMallShelf::CreateSlot(CCtrlGoodIcon* slot, int x, int y, float scale) {
  m_pSlot = slot;
  AddControl(m_pSlot, -1);
  m_pSlot->Create(this, x, y, CTradeHelper::kShelfPack, -1);
  // In this mode a click on the icon arrives in CNewMallShelf::Msg as a slot report.
  m_pSlot->m_nOtherMode = kClickToParent;
  if (scale != 1.0f) {
    // The design size has to be taken before SetScale, so that it records the icon's unscaled
    // size.
    m_pSlot->m_wDesignWidth = static_cast<WORD>(m_pSlot->m_nWidth);
    m_pSlot->m_wDesignHeight = static_cast<WORD>(m_pSlot->m_nHeight);
    m_pSlot->SetScale(scale);
  }
}

void CNewMallShelf::CreateButtons(int buyX, int buyY, int giftX, int giftY) {
  CreateButton(buyX, buyY, &m_pBuy, kBuyLook, 0, 0, nullptr);
  CreateButton(giftX, giftY, &m_pGift, kGiftLook, 0, 0, nullptr);
  if (m_pGift) m_pGift->m_nNewbieMaskStep = kGiftGuideStep;
}

// The one test for an empty shelf: no icon, no goods and goods with serial 0 all give null.
// Drawing, clicks and visibility rely on it.
tagGood* CNewMallShelf::Goods() const {
  tagGood* goods = m_pSlot ? m_pSlot->GetGood() : nullptr;
  return goods && goods->GetSerial() ? goods : nullptr;
}

void CNewMallShelf::SetIndex(int slot) {
  if (!m_pSlot) return;
  // The slot must be set first, because Goods looks through the icon's current slot. Visibility is
  // settled in this call alone, so if the pack's contents change later, SetIndex has to be called
  // again even for the same slot.
  m_pSlot->m_nSlot = slot;
  const bool shown = Goods() != nullptr;
  ShowIf(m_pSlot, shown);
  ShowIf(m_pBuy, shown);
  ShowIf(m_pGift, shown);
}

void CNewMallShelf::PutInBasket(tagGood& goods) {
  CTradeHelperNew::ShelfToPushcart(static_cast<int>(goods.GetSerial()), 0);
}

bool CNewMallShelf::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNewMallShelf::Msg");
  if (code == CN_CLICK && (From(m_pBuy, data) || From(m_pGift, data))) {
    tagGood* goods = Goods();
    if (!goods) return true;
    // Gift stores 1 and buy stores 0. The mode is stored before the goods move, so it is in place
    // for whatever PutInBasket sets going.
    Model().m_nPurchaseMode = From(m_pGift, data) ? 1 : 0;
    // With a full basket the goods stay where they are, and the click still counts as handled.
    // PutInBasket is the step the cloth shelf replaces.
    if (CTradeHelper::BasketHasRoom(CTradeHelper::FindBasket())) PutInBasket(*goods);
    return true;
  }
  if (code == CN_CLICK && type == kReportSlotClick && From(m_pSlot, data)) {
    if (const tagGood* goods = Goods()) {
      Model().m_GoodsPreviewer.PreviewItem(*goods);
      // The parent receives the shelf itself as data, not the icon, so it can tell which of its
      // shelves was clicked.
      if (GetParent()) GetParent()->Msg(CN_CLICK, kReportSlotClick, reinterpret_cast<intptr_t>(this));
    }
    return true;
  }
  return CControl::Msg(code, type, data);
}

void CNewMallShelf::DrawGoodsTexts(int background, int nameX, int nameY, int priceX, int priceY, DWORD colour,
                                   bool price) {
  DrawTexById(0, 0, background, kInterfacePack, kNewMallWhite);
  const tagGood* goods = Goods();
  if (!goods) return;
  BYTE font = 0;
  // A colour of 0 asks for the item-name style with its own font. Opaque black is 0xFF000000 and
  // not 0, so it can still be requested as a plain colour, which then uses font 0.
  const bool styled = colour == 0;
  if (styled) colour = ItemNameColour(font);
  char name[GOOD_NAME_SIZE] = {};
  goods->GetName(name, sizeof name);
  TextOut(nameX, nameY, name, colour, 0, 0, styled ? font : 0, 1);
  if (price) TextOut(priceX, priceY, MallPriceText(*goods).c_str(), colour, 0, 0, styled ? font : 0, 1);
}

// ---- the icon shelf ---------------------------------------------------------

void CCtrlGoodIconShelf::OnCreate() {
  CreateSlot(new CCtrlGoodIcon, 8, 9, 1.3f);
  CreateButton(80, 43, &m_pBuy, kBuyLook, 0, 0, nullptr);
  if (m_pBuy) {
    m_pBuy->m_nNewbieAimStep = 35;
    m_pBuy->m_dwNewbieTipFlags = 2;
  }
  // The gift button starts 5 pixels after the buy button, whose width is known only once it
  // exists: with a width of 40 it would stand at x 125. This is why the shelf does not use
  // CreateButtons and its fixed positions.
  const int giftX = m_pBuy ? m_pBuy->m_nX + m_pBuy->m_nWidth + 5 : 80;
  CreateButton(giftX, 43, &m_pGift, kGiftLook, 0, 0, nullptr);
  if (m_pGift) m_pGift->m_nNewbieMaskStep = kGiftGuideStep;
  // Comes last because it hides the icon and both buttons, which must exist by then.
  SetIndex(-1);
}

void CCtrlGoodIconShelf::OnDraw() {
  GUARD("CCtrlGoodIconShelf::OnDraw");
  // The texts are placed from the icon's current right edge and top, so they follow if its size or
  // position is changed.
  const int right = m_pSlot ? m_pSlot->m_nX + m_pSlot->m_nWidth : 0;
  const int top = m_pSlot ? m_pSlot->m_nY : 0;
  DrawGoodsTexts(kBackPicture, right + 4, top + 2, right + 4, top + 20, 0, true);
  DrawClassBadge();
}

void CCtrlGoodIconShelf::Draw() {
  CNewMallShelf::Draw();
  // The badge is drawn once more after the base class, so that it lies on top of whatever that
  // drew, the icon included.
  if (IsShow()) DrawClassBadge();
}

void CCtrlGoodIconShelf::DrawClassBadge() {
  const tagGood* goods = Goods();
  if (const int badge = goods ? MallClassBadge(*goods) : 0) DrawTexById(kClassBadgeX, kClassBadgeY, badge, kInterfacePack, kNewMallWhite);
}

// ---- the function shelf -------------------------------------------------------

void CCtrlGoodFuncShelf::OnCreate() {
  CreateSlot(new CCtrlGoodIcon, 7, 7, 1.0f);
  CreateButtons(145, 5, 145, 30);
  SetIndex(-1);
}

void CCtrlGoodFuncShelf::OnDraw() {
  GUARD("CCtrlGoodFuncShelf::OnDraw");
  DrawGoodsTexts(kBackPicture, 58, 8, 58, 33, kBlack, true);
  const tagGood* goods = Goods();
  if (!goods || !goods->IsItem() || !g_pFontCache) return;
  const CXmlSimItem* item = g_XmlSimItemMgr.FindItem(goods->GetIndex());
  // The description needs an item with a template and a text that is not empty. DrawScrollText is
  // given screen coordinates, hence the window's own position is added, unlike for the texts
  // above.
  if (item && *item->GetDesc()) {
    g_pFontCache->DrawScrollText(m_nScreenX + 189, m_nScreenY + 4, item->GetDesc(), kBlack, 163, 50, 0, 0, 2, 0);
  }
}

// ---- the cloth shelf and its figure ---------------------------------------------

void CCtrlClothIcon::OnCreate() {
  CCtrlGoodIcon::OnCreate();
  ReSize(kWidth, kHeight);
  m_Figure.m_fScale = kFigureScale;
  PreviewerByGood();
}

void CCtrlClothIcon::PreviewerByGood() {
  GUARD("CCtrlClothIcon::PreviewerByGood");
  // The figure is rebuilt only after MarkStale, since Draw calls this every time. Goods changed in
  // place would otherwise keep the old figure.
  if (!m_bStale) return;
  const tagGood* goods = NoRefGood() ? nullptr : GetGood();
  // Returns with the stale mark still set, so the figure is built at a later draw once goods are
  // there.
  if (!goods) return;
  BuildGoodLooks(*goods, m_Looks);
  // The looks carry the goods' colour; the figure stands facing the viewer.
  m_Figure.SetLooks(m_Looks.Looks(), m_Looks.Sex(), m_Looks.Profession(), 0, CShowPlayer::kFacingViewer, 0, 0);
  m_Figure.m_fScale = kFigureScale;
  m_bStale = 0;
}

void CCtrlClothIcon::Draw() {
  GUARD("CCtrlClothIcon::Draw");
  // Calls CControl and passes over CCtrlGoodIcon, so the figure takes the place of anything the
  // icon class would draw here.
  CControl::Draw();
  if (!IsShow()) return;
  tagGood* goods = NoRefGood() ? nullptr : GetGood();
  if (!goods) return;
  const int x = m_nScreenX, y = m_nScreenY;
  PreviewerByGood();
  m_Figure.Draw(x - 90, y - 67);
  if (g_pGraphic && g_pTexManage) {
    if (const int v = m_Looks.FirstExtra()) {
      // Picture numbers go up in steps of two: a value of 1 gives 5001 and 2 gives 5003. A value
      // of 0 means there is nothing to add.
      if (CTexture* t = g_pTexManage->GetTexImm(0, kFigurePack, 2 * v + 4999, 0)) {
        g_pGraphic->DrawTextureZoom(x + 18, y + 55, t, 0.75f, 0.75f, kNewMallWhite, nullptr);
      }
    }
    if (const int w = m_Looks.SecondExtra()) {
      // Each value owns a pair of pictures: 1 gives 3002 and 3003, 2 gives 3004 and 3005. The
      // first goes down before the second, and either may be missing without affecting the other.
      CTexture* back = g_pTexManage->GetTexImm(0, kFigurePack, 2 * w + 3000, 0);
      CTexture* front = g_pTexManage->GetTexImm(0, kFigurePack, 2 * w + 3001, 0);
      if (back) g_pGraphic->DrawTextureZoom(x - 8, y - 5, back, 0.5f, 0.5f, kNewMallWhite, nullptr);
      if (front) g_pGraphic->DrawTextureZoom(x, y, front, 0.5f, 0.5f, kNewMallWhite, nullptr);
    }
  }
  if (const int badge = MallClassBadge(*goods)) DrawTexById(65, 71, badge, kInterfacePack, kNewMallWhite);
  if (goods->IsItem() && (m_nPack == CTradeHelper::kShelfPack || m_nPack == CTradeHelper::kFeaturedPack)) {
    int pictures[4];
    const int n = MallTagBadges(goods->GetMallTag(), pictures);
    int bx = 38;
    for (int i = 0; i < n; i++) {
      CTexture* badge = GetInterfaceTex(pictures[i]);
      // A badge without a texture is skipped before the position advances, so it leaves no gap.
      // After a badge 20 pixels wide at x 38, the next stands at 62.
      if (!badge) continue;
      DrawTex(bx, -10, badge, kNewMallWhite);
      bx += badge->GetWidth() + kTagBadgeGap;
    }
  }
  CCtrlMainWin* root = GetRoot();
  if (!root) return;
  const int px = root->m_nPointerX, py = root->m_nPointerY;
  // The edges do not count: with x 100 and a width of 60, pointer positions 101 to 159 are inside.
  // Since this is part of drawing, it is checked again at every draw.
  if (px > x && px < x + m_nWidth && py > y && py < y + m_nHeight) root->SetCursorType(-3, goods);
}

void CCtrlGoodClothShelf::OnCreate() {
  auto* icon = new CCtrlClothIcon;
  CreateSlot(icon, 8, 8, 1.0f);
  CreateButtons(6, 111, 46, 111);
  SetIndex(-1);
}

void CCtrlGoodClothShelf::SetIndex(int slot) {
  // The cast holds because OnCreate gives this shelf a CCtrlClothIcon. The mark is set even when
  // the index stays the same, since other goods may now lie in that slot.
  if (auto* icon = static_cast<CCtrlClothIcon*>(m_pSlot)) icon->MarkStale();
  CNewMallShelf::SetIndex(slot);
}

void CCtrlGoodClothShelf::OnDraw() {
  GUARD("CCtrlGoodClothShelf::OnDraw");
  DrawGoodsTexts(kBackPicture, 12, 95, 0, 0, kBlack, false);
}

void CCtrlGoodClothShelf::PutInBasket(tagGood& goods) {
  // Goods that cannot be split, and those of money type 2, go to the basket directly. For the
  // others the split window asks for an amount first, limited to what MallAffordableCount returns,
  // and nothing enters the basket here.
  if (!CCtrlGoodIcon::IsSplitableGood(&goods, true) || goods.GetMoneyType() == 2) {
    CNewMallShelf::PutInBasket(goods);
    return;
  }
  const int most = MallAffordableCount(goods, &Model());
  // The icon cannot be null at this point, because the caller obtained the goods through it.
  m_pSlot->Msg(MW_TO_CONTROL, 0, 0);
  // The split window takes the limit and, as its receiving pack, the basket.
  PostWnd(MW_SPLIT_AMOUNT, most, CGoodPacks::kBasketPack);
}

// ---- a featured goods -------------------------------------------------------------

bool CCtrlHotItemNew::Create(CControl* parent, int x, int y) {
  return CControl::Create(parent, x, y, kWidth, kHeight, CNewMallShelf::kStyle, 0, nullptr);
}

void CCtrlHotItemNew::OnCreate() {
  m_pIcon = new CCtrlGoodIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 50, 9, CTradeHelper::kFeaturedPack, m_nSlot);
  m_pIcon->m_nOtherMode = kHotClickKind;
  m_pIcon->m_wDesignWidth = static_cast<WORD>(m_pIcon->m_nWidth);
  m_pIcon->m_wDesignHeight = static_cast<WORD>(m_pIcon->m_nHeight);
  m_pIcon->SetScale(0.8f);
  // The icon is for display; a click on featured goods is handled by this control in
  // OnLeftButtonUp.
  m_pIcon->SetEnable(0);
}

void CCtrlHotItemNew::SetSlot(int slot) {
  // The slot is kept here as well, so one set before OnCreate is used when the icon is created.
  m_nSlot = slot;
  if (m_pIcon) m_pIcon->m_nSlot = slot;
}

void CCtrlHotItemNew::OnDraw() {
  GUARD("CCtrlHotItemNew::OnDraw");
  // In C++ the remainder of a negative number is negative, so the second step brings it back into
  // range. With five featured goods, slot -1 becomes 4 and slot 7 becomes 2.
  const int slot = ((m_nSlot % CTradeHelper::kFeatured) + CTradeHelper::kFeatured) % CTradeHelper::kFeatured;
  const tagGood& goods = Model().GetFeatured(slot);
  if (!goods.GetSerial()) return;
  const effect_des_t* effect = g_pCharacter ? g_pCharacter->m_MagicShow.GetEffectDes(kEffect) : nullptr;
  if (effect && g_pGraphic && g_pTexManage) {
    // Bits 16 to 23 of the featured value choose the effect's picture; OnLeftButtonUp uses the two
    // bytes below them. A value of 0x020305 gives step 2, and so picture wBase + 3.
    const int step = (Model().m_nFeaturedValue[slot] >> 16) & 0xFF;
    if (CTexture* t = g_pTexManage->GetTexImm(0, kNewMallEffectPackBase + effect->byPack, effect->wBase + step + 1, 0)) {
      g_pGraphic->SetBlendMode(effect->byBlend);
      g_pGraphic->SetBlendMode(20);
      g_pGraphic->DrawTextureZoom(m_nScreenX + 5, m_nScreenY + 3, t, kEffectScale, kEffectScale, kNewMallWhite, nullptr);
      g_pGraphic->SetBlendMode(21);
      // Returns to mode 0 before the name and price are drawn, so that the effect's blending does
      // not carry over to them.
      g_pGraphic->SetBlendMode(0);
    }
  }
  char name[GOOD_NAME_SIZE] = {};
  goods.GetName(name, sizeof name);
  TextOut(9, 47, name, kNewMallWhite, 0, 0, 0, 1);
  TextOut(9, 61, MallPriceText(goods).c_str(), kNewMallWhite, 0, 0, 0, 1);
}

bool CCtrlHotItemNew::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlHotItemNew::OnLeftButtonUp");
  const int slot = ((m_nSlot % CTradeHelper::kFeatured) + CTradeHelper::kFeatured) % CTradeHelper::kFeatured;
  CTradeHelperNew& model = Model();
  const int32_t value = model.m_nFeaturedValue[slot];
  const tagGood& goods = model.GetFeatured(slot);
  // Submits the two low bytes of the featured value with the goods' serial: 0x020305 sends 5 and
  // then 3.
  CTradeHelperNew::SubmitHot(value & 0xFF, (value >> 8) & 0xFF, static_cast<int>(goods.GetSerial()));
  // Records the time of the request in the model, which the mall's controls share.
  model.m_dwRequestTick = GetTickCount();
  return CControl::OnLeftButtonUp(x, y);
}
