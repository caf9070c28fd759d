/*
 * Runs one plant cell whose type decides its size, background, buttons and look. SetItemType has
 * to come first, since the buttons, the level list to search and the drawing depend on the type it
 * stores. A setter then copies records from g_XmlGardenMgr and CGardenMgr, or from its argument,
 * and shows the cell, or hides it when a lookup fails. Drawing works from these copies, apart from
 * the yield estimate, which is read again at each draw. Clicks leave as server requests, as
 * messages to the garden and exchange windows, or as a message to the parent.
 */
#include "garden/GardenPlantItem.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "garden/GardenMgr.h"
#include "gui/CtrlButton.h"
#include "model/help/NewBieGuide.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kItemWhite = 0xFFFFFFFF, kItemYellow = 0xFFFFFF00, kItemRed = 0xFFFF0000, kItemGreen = 0xFF00FF00;
constexpr int kPlantPack = CGardenMgr::kLandPack;
constexpr intptr_t kItemEstimateToggle = 22, kItemPanelClick = 7;
constexpr UINT kItemPanelCode = 4465;
constexpr intptr_t kExchangeOpen = AUTO_TYPE_OPEN, kExchangeFocus = 6, kExchangePage = 7, kExchangeData = 8;
constexpr intptr_t kExchangeBuyPage = 2, kExchangePresentPage = 1;
constexpr WORD kItemAskDetails = 30, kItemSaleAll = 12, kItemAskFruits = 17;
constexpr int kItemGuideBuy = 6;
constexpr DWORD kItemStyle = 0x1004;
// Centre of the small icon in a 50 by 50 cell, slightly left of and above the true middle at 25,
// 25.
constexpr int kIconCentre = 22, kIconCentreY = 20;
constexpr int kStarsUp = 4, kEstimateUp = 8, kEstimateLevelZeroLift = 10, kGeneLevelShift = 6, kMaxStars = 5;

struct SItemSize {
  int nType, nWidth, nHeight;
};
// Types 4 and 5 have no row on purpose: UpdateWnd finds no match for them and hides the cell until
// it is fed. For types 7 and 8 the size is a fallback, used when the background picture did not
// load.
constexpr SItemSize kItemSizes[] = {{1, 50, 50}, {2, 380, 140}, {3, 380, 140}, {6, 50, 50}, {7, 380, 170}, {8, 383, 141}};

// Where each property line sits, by column: type 2, types 3-5, type 7, type 8
// ({-1, -1}: not drawn).
struct SItemLine {
  // The drawing methods are private, so the table of their addresses is built inside
  // DrawProperties, a member, and not next to this struct.
  void (CGardenPlantItem::*pfnDraw)(int, int);
  POINT at[4];
};

// The default column serves types 3, 4 and 5. Types 1 and 6 have no property lines and do not
// reach this function.
int ItemColumn(int type) {
  switch (type) {
    case CGardenPlantItem::TYPE_FRUIT: return 0;
    case CGardenPlantItem::TYPE_SEED_TIP: return 2;
    case CGardenPlantItem::TYPE_RESEARCH_TIP: return 3;
    default: return 1;
  }
}

}  // namespace

// The background texture belongs to the cell and goes back through g_pGraphic, which is tested
// because it may be null by the time the cell is destroyed.
CGardenPlantItem::~CGardenPlantItem() {
  if (m_pBackTex && g_pGraphic) g_pGraphic->DeleteTexture(&m_pBackTex);
  m_pBackTex = nullptr;
}

int CGardenPlantItem::LevelFramePic(int level) { return CGardenMgr::GetPlantLevelTex(level); }

// Every cell gets all four buttons whatever its type will be; UpdateButton later turns on those
// the type uses. Msg recognises a click by the pointers filled in here.
void CGardenPlantItem::OnCreate() {
  GUARD("CGardenPlantItem::OnCreate");
  CreateButton(292, 108, &m_pBuy, BTN_BUY, 0, 0, "");
  CreateButton(40, 108, &m_pPresent, BTN_PRESENT, 0, 0, "");
  CreateButton(150, 108, &m_pSale, BTN_SALE, 0, 0, "");
  CreateButton(260, 108, &m_pSaleAll, BTN_SALE_ALL, 0, 0, "");
  m_dwStyle = kItemStyle;
}

void CGardenPlantItem::Hide() {
  SetShow(0);
  SetEnable(0);
}

void CGardenPlantItem::ShowItem() {
  SetShow(1);
  SetEnable(1);
}

// Stores the index even for a type outside 1 to 8; such a cell becomes TYPE_NONE, is hidden and
// draws nothing.
void CGardenPlantItem::SetItemType(int index, int type) {
  GUARD("CGardenPlantItem::SetItemType");
  m_wIndex = static_cast<WORD>(index);
  if (type < TYPE_SEED || type > TYPE_LAST) {
    m_nType = TYPE_NONE;
    Hide();
    return;
  }
  m_nType = type;
  // Shown before UpdateWnd, because UpdateWnd hides types 4 and 5 again; the other order would
  // leave them visible and empty.
  ShowItem();
  UpdateWnd();
  UpdateButton();
  // Only the first nursery cell's button carries the guide step. DoBuy makes up for this by moving
  // the guide on itself when the index is not 0.
  if (type == TYPE_NURSERY && index == 0 && m_pBuy) m_pBuy->m_nGardenGuideAimStep = kItemGuideBuy;
}

// Drops the old texture before choosing a new one, so a cell can be typed again without leaking.
// Types other than 7 and 8 end up with no background.
void CGardenPlantItem::SetBackground() {
  if (m_pBackTex && g_pGraphic) g_pGraphic->DeleteTexture(&m_pBackTex);
  m_pBackTex = nullptr;
  const int picture = m_nType == TYPE_SEED_TIP ? PIC_TIP_BACK : m_nType == TYPE_RESEARCH_TIP ? PIC_RESEARCH_TIP_BACK : 0;
  if (!picture || !g_pGraphic) return;
  m_pBackTex = g_pGraphic->NewTexture();
  if (m_pBackTex && !m_pBackTex->LoadTex(kInterfacePack, picture, nullptr)) g_pGraphic->DeleteTexture(&m_pBackTex);
}

void CGardenPlantItem::UpdateWnd() {
  SetBackground();
  for (const SItemSize& size : kItemSizes) {
    if (size.nType != m_nType) continue;
    // The loaded picture's own size wins over the table, which is why SetBackground runs first. A
    // type 7 cell without a usable picture becomes 380 by 170.
    if (m_pBackTex && m_pBackTex->GetImageWidth() > 0) {
      ReSize(m_pBackTex->GetImageWidth(), m_pBackTex->GetImageHeight());
    } else {
      ReSize(size.nWidth, size.nHeight);
    }
    // Only DrawSeedIcon reads the icon centre, and only these two types call it.
    if (m_nType == TYPE_SEED || m_nType == TYPE_PANEL) {
      m_nIconX = kIconCentre;
      m_nIconY = kIconCentreY;
    }
    return;
  }
  Hide();  // types 4 and 5 until SetSeedInfo
}

void CGardenPlantItem::SetButton(CCtrlButtonS* button, bool on) {
  if (!button) return;
  button->SetEnable(on);
  button->SetShow(on);
}

// Switches all the buttons off before turning any on, so a cell that changes type does not keep
// the buttons of its former one.
void CGardenPlantItem::UpdateButton() {
  for (CCtrlButtonS* button : {m_pBuy, m_pPresent, m_pSale, m_pSaleAll}) SetButton(button, false);
  if (m_nType == TYPE_NURSERY) SetButton(m_pBuy, true);
  if (m_nType == TYPE_FRUIT) {
    SetButton(m_pPresent, true);
    SetButton(m_pSale, true);
    SetButton(m_pSaleAll, true);
  }
}

// The id is stored before the lookups, so PlantId() reports the seed asked for even after a
// failure. The level record is searched with the wKindLevel just read into m_Level, which fixes
// the order of the last two steps. A failed step leaves the later records as they were, so callers
// must hide the cell on false.
bool CGardenPlantItem::LoadPlantLevel(WORD seedId, bool ownList) {
  m_wFed = seedId;
  if (!seedId || !g_XmlGardenMgr.GetPlant(seedId, m_Plant)) return false;
  const bool found = ownList ? CGardenMgr::GetOwnPlantKind(seedId, m_Level) : CGardenMgr::GetPlantKind(seedId, m_Level);
  return found && g_XmlGardenMgr.GetLevel(m_Level.wKindLevel, m_LevelRec);
}

// A bag seed also needs a stock entry, as DrawItemSeed writes its count. The level record is not
// loaded, since this look has no bonus or guard line.
void CGardenPlantItem::SetSeed(WORD seedId) {
  GUARD("CGardenPlantItem::SetSeed");
  m_wFed = seedId;
  if (seedId && g_XmlGardenMgr.GetPlant(seedId, m_Plant) && CGardenMgr::GetOwnPlantKind(seedId, m_Level) &&
      CGardenMgr::GetSeedStock(seedId, m_Stock)) {
    ShowItem();
  } else {
    Hide();
  }
}

// A null fruit counts as id 0 and hides the cell. m_Fruit is replaced only after both lookups
// succeed, so it always matches a plant that was found.
void CGardenPlantItem::SetFruit(const SGardenItem* fruit) {
  GUARD("CGardenPlantItem::SetFruit");
  const WORD id = fruit ? fruit->wId : 0;
  m_wFed = id;
  if (id && g_XmlGardenMgr.GetPlant(id, m_Plant) && CGardenMgr::GetPlantKind(id, m_Level)) {
    m_Fruit = *fruit;
    ShowItem();
  } else {
    Hide();
  }
}

// The level entry comes from the caller's rank and is copied, so the cell needs no level lookup
// and does not depend on the caller's record afterwards.
void CGardenPlantItem::SetSeedRank(const SPlantKind* rank) {
  GUARD("CGardenPlantItem::SetSeedRank");
  const WORD id = rank ? rank->wPlantId : 0;
  m_wFed = id;
  if (id && g_XmlGardenMgr.GetPlant(id, m_Plant)) {
    m_Level = *rank;
    ShowItem();
  } else {
    Hide();
  }
}

void CGardenPlantItem::SetSeedTips(WORD seedId) {
  GUARD("CGardenPlantItem::SetSeedTips");
  if (!LoadPlantLevel(seedId, true)) {
    Hide();
    return;
  }
  // Sent only for a seed whose records were found. The estimate line reads CGardenMgr at each
  // draw, so a value that arrives later appears without feeding the cell again.
  CGardenMgr::SendRequest(kItemAskDetails, 0, seedId);
  ShowItem();
}

// Sends no request, unlike SetSeedTips, because the column for type 8 leaves out the estimate
// line.
void CGardenPlantItem::SetSeedResearchTips(WORD seedId) {
  GUARD("CGardenPlantItem::SetSeedResearchTips");
  if (LoadPlantLevel(seedId, true)) ShowItem(); else Hide();
}

void CGardenPlantItem::SetSeedInfo(WORD seedId) {
  GUARD("CGardenPlantItem::SetSeedInfo");
  // Type 4 takes both the level entry and the garden level from the shown garden; mixing the two
  // gardens would judge a plant by the wrong level.
  const bool own = m_nType != TYPE_SHOWN_STATUS;
  if (!LoadPlantLevel(seedId, own)) {
    Hide();
    return;
  }
  const int level = own ? CGardenMgr::OwnInfo().Level() : CGardenMgr::ShownInfo().Level();
  // Reaching the needed level is enough: with a need of 10, garden level 10 unlocks the plant and
  // 9 leaves it locked.
  m_bAvailable = level >= m_Plant.m_nNeedGardenLevel;
  ShowItem();
}

void CGardenPlantItem::SetShop(WORD seedId) {
  GUARD("CGardenPlantItem::SetShop");
  if (!LoadPlantLevel(seedId, true)) {
    Hide();
    return;
  }
  m_bAvailable = CGardenMgr::OwnInfo().Level() >= m_Plant.m_nNeedGardenLevel;
  // UpdateButton turned the buy button on when the cell was typed; here it is withdrawn from a
  // locked plant and given back once the garden level suffices.
  SetButton(m_pBuy, m_bAvailable);
  ShowItem();
}

bool CGardenPlantItem::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenPlantItem::Msg");
  // Without the test for a non-zero sender, a click with data 0 would match any button pointer
  // that is still null.
  if (code == CN_CLICK && data) {
    if (data == reinterpret_cast<intptr_t>(m_pBuy)) return DoBuy(), true;
    if (data == reinterpret_cast<intptr_t>(m_pPresent)) return DoPresent(), true;
    if (data == reinterpret_cast<intptr_t>(m_pSale)) return DoSale(), true;
    if (data == reinterpret_cast<intptr_t>(m_pSaleAll)) return DoSaleAll(), true;
  }
  return CControl::Msg(code, type, data);
}

void CGardenPlantItem::DoBuy() {
  // The parent hears of the click first, with this cell as the sender, before any message goes to
  // the exchange window.
  if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
  CGardenMgr::Post(AUTO_GARDEN_EXCHANGE, kExchangeOpen, 0);
  CGardenMgr::Post(AUTO_GARDEN_EXCHANGE, kExchangePage, kExchangeBuyPage);
  // The window is opened and its page set before the plant id is handed over, as the id is meant
  // for the buy page.
  CGardenMgr::Post(AUTO_GARDEN_EXCHANGE, kExchangeData, m_Plant.m_nId);
  CSelfHelper::PushFrameMsg(AUTO_GARDEN_EXCHANGE, kExchangeFocus, 0);
  // Cell 0 is left out because its button has the guide step of its own, set in SetItemType;
  // advancing here too could count one click twice.
  if (m_wIndex != 0 && g_GardenGuide.m_nActive && g_GardenGuide.m_nCurStep == kItemGuideBuy) g_GardenGuide.NextStep();
}

void CGardenPlantItem::DoPresent() {
  CGardenMgr::Post(AUTO_GARDEN_EXCHANGE, kExchangeOpen, 0);
  CGardenMgr::Post(AUTO_GARDEN_EXCHANGE, kExchangePage, kExchangePresentPage);
  // Passes the address of the cell's own copy, so the pointer is good only while this cell lives,
  // and the next successful SetFruit changes what it points to.
  CGardenMgr::Post(AUTO_GARDEN_EXCHANGE, kExchangeData, reinterpret_cast<intptr_t>(&m_Fruit));
  CSelfHelper::PushFrameMsg(AUTO_GARDEN_EXCHANGE, kExchangeFocus, 0);
}

// The sale page is the exchange window's first page: no page is set.
void CGardenPlantItem::DoSale() {
  CGardenMgr::Post(AUTO_GARDEN_EXCHANGE, kExchangeOpen, 0);
  CGardenMgr::Post(AUTO_GARDEN_EXCHANGE, kExchangeData, reinterpret_cast<intptr_t>(&m_Fruit));
  CSelfHelper::PushFrameMsg(AUTO_GARDEN_EXCHANGE, kExchangeFocus, 0);
}

// The whole stock of the fruit goes, then the store is asked for again.
void CGardenPlantItem::DoSaleAll() {
  // nValue1 is the stock count that DrawPropertyStorage shows. The sale goes out ahead of the list
  // request, since the reverse order would ask for the stock before the sale.
  CGardenMgr::SendRequest(kItemSaleAll, m_Fruit.nValue1, m_Fruit.wId);
  CGardenMgr::SendRequest(kItemAskFruits);
}

bool CGardenPlantItem::OnClick(int) {
  GUARD("CGardenPlantItem::OnClick");
  // An empty seed cell has id 0 and must not send it, because the estimate window uses the same
  // message with 0 to dismiss itself.
  if (m_nType == TYPE_SEED && m_wFed) {
    CSelfHelper::PushFrameMsg(AUTO_GARDEN, kItemEstimateToggle, m_wFed);
    OnGardenNewbie();
  } else if (m_nType == TYPE_PANEL) {
    // The cell does not know what its panel should open, so the parent gets the click under its
    // own code and decides.
    if (CControl* parent = GetParent()) parent->Msg(kItemPanelCode, kItemPanelClick, 0);
  }
  return true;
}

void CGardenPlantItem::OnGardenNewbie() {
  if (AnalyseGardenGuideNewbieAim()) g_GardenGuide.NextStep();
}

// A tips panel lets the mouse through to the cells beneath it.
bool CGardenPlantItem::OnMouseMove(int x, int y) {
  if (m_nType != TYPE_SEED_TIP) return true;
  // The base class still handles the move, but its result is ignored in favour of false.
  CControlContainer::OnMouseMove(x, y);
  return false;
}

// ---- drawing ----------------------------------------------------------------------------

void CGardenPlantItem::OnDraw() {
  GUARD("CGardenPlantItem::OnDraw");
  if (!g_pGraphic || !g_pFontCache) return;
  switch (m_nType) {
    case TYPE_SEED: DrawItemSeed(); break;
    case TYPE_PANEL: DrawItemSeedRank(); break;
    case TYPE_FRUIT:
    case TYPE_NURSERY:
    case TYPE_SHOWN_STATUS:
    case TYPE_OWN_STATUS:
    case TYPE_SEED_TIP:
    case TYPE_RESEARCH_TIP:
      DrawPlantPic();
      DrawProperties();
      break;
    default: break;
  }
}

void CGardenPlantItem::DrawSeedIcon() {
  // The small icon is the picture right after the large one in the plant pack, hence m_nTex + 1;
  // DrawPlantPic uses m_nTex itself.
  CTexture* icon = g_pTexManage ? g_pTexManage->GetTex(0, kPlantPack, m_Plant.m_nTex + 1, 0, 0) : nullptr;
  if (!icon) return;
  // Centred by half its size: an icon 40 pixels wide around x 22 starts at 2.
  DrawTex(m_nIconX - icon->GetImageWidth() / 2, m_nIconY - icon->GetImageHeight() / 2, icon, kItemWhite);
}

void CGardenPlantItem::DrawItemSeed() {
  DrawSeedIcon();
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_Stock.wCount);
  TextOut(4, 4, text, kItemYellow, 0, 0, 0, 1);
}

void CGardenPlantItem::DrawItemSeedRank() {
  DrawSeedIcon();
  char text[32];
  std::snprintf(text, sizeof text, "等级%d", m_Level.wKindLevel);
  // Right-aligned at x 45, so a longer number grows to the left: a text 30 pixels wide starts at
  // 15.
  TextOut(45 - STRLEN(text, 1), 34, text, kItemYellow, 0, 0, 0, 1);
}

void CGardenPlantItem::DrawPlantPic() {
  // Later choices override earlier ones: the level frame, then the gene frame, then the locked
  // frame. A locked gene plant therefore shows the locked one. Fruits use the frame of level 0
  // whatever their level.
  int frame = LevelFramePic(m_nType == TYPE_FRUIT ? 0 : m_Level.wKindLevel);
  if (IsGene()) frame = PIC_GENE_FRAME;
  if (!m_bAvailable) frame = PIC_LOCKED_FRAME;
  DrawTexById(4, 4, frame, kInterfacePack, kItemWhite);
  if (m_bAvailable) {
    DrawTexById(4, 4, m_Plant.m_nTex, kPlantPack, kItemWhite);
  } else {
    DrawTexById(5, 5, PIC_LOCKED, kInterfacePack, kItemWhite);
  }
  // The extra mark is for plain plants of levels 46 to 50, both included; a level of 51 goes
  // without it, as do fruits.
  if (m_bAvailable && m_Plant.m_nType == 0 && m_nType != TYPE_FRUIT && m_Level.wKindLevel >= 46 &&
      m_Level.wKindLevel <= 50) {
    DrawTexById(65, 2, PIC_TOP_LEVEL, kInterfacePack, kItemWhite);
  }
}

void CGardenPlantItem::DrawProperties() {
  static const POINT kNo{-1, -1};
  // Rows may share a place when they cannot appear together. Storage and yield both use 93, 68 but
  // in different columns, while the needed level at y 115 is for locked plants and the bonus at y
  // 117 for available ones.
  static const SItemLine kLines[] = {
      {&CGardenPlantItem::DrawPropertyName, {{93, 28}, {93, 28}, {93, 28}, {93, 28}}},
      {&CGardenPlantItem::DrawPropertyGrowthCycle, {{93, 48}, {93, 48}, {93, 48}, {93, 48}}},
      {&CGardenPlantItem::DrawPropertyStorage, {{93, 68}, kNo, kNo, kNo}},
      {&CGardenPlantItem::DrawPropertyYield, {kNo, {93, 68}, {93, 68}, {93, 68}}},
      {&CGardenPlantItem::DrawPropertySalePrice, {{93, 88}, {93, 88}, {93, 88}, {93, 88}}},
      {&CGardenPlantItem::DrawPropertyLevel, {kNo, {20, 90}, {20, 90}, {20, 90}}},
      {&CGardenPlantItem::DrawPropertyTemperature, {kNo, {230, 28}, {230, 28}, {230, 28}}},
      {&CGardenPlantItem::DrawPropertyLight, {kNo, {230, 48}, {230, 48}, {230, 48}}},
      {&CGardenPlantItem::DrawPropertyHumidity, {kNo, {230, 68}, {230, 68}, {230, 68}}},
      {&CGardenPlantItem::DrawPropertyAdaptability, {kNo, {230, 88}, {230, 88}, {230, 88}}},
      {&CGardenPlantItem::DrawPropertyNeedLevel, {kNo, {15, 115}, kNo, kNo}},
      {&CGardenPlantItem::DrawPropertyBonus, {kNo, {15, 117}, {15, 117}, {15, 117}}},
      {&CGardenPlantItem::DrawPropertyGuard, {kNo, {180, 117}, {180, 117}, {180, 117}}},
      {&CGardenPlantItem::DrawPropertyEstimate, {kNo, kNo, {15, 139}, kNo}},
  };
  TextOut(130, 7, "基本信息", kItemYellow, 0, 0, 0, 2);
  TextOut(275, 7, m_nType == TYPE_FRUIT ? "特殊事件" : "生长条件", kItemYellow, 0, 0, 0, 2);
  const int column = ItemColumn(m_nType);
  for (const SItemLine& line : kLines) {
    const POINT at = line.at[column];
    // Only x is tested, so a negative x is enough to leave a line out for that type.
    if (at.x >= 0) (this->*line.pfnDraw)(at.x, at.y);
  }
}

int CGardenPlantItem::DrawLabel(int x, int y, const char* label, DWORD color) {
  TextOut(x, y, label, color, 0, 0, 0, 1);
  return x + STRLEN(label, 1);
}

// Hiding is decided here, so callers can pass the real value. The colour applies to the value
// alone; the label stays white.
void CGardenPlantItem::DrawValue(int x, int y, const char* label, const char* value, DWORD color) {
  const int at = DrawLabel(x, y, label);
  TextOut(at, y, IsHidden() ? "???" : value, color, 0, 0, 0, 1);
}

void CGardenPlantItem::DrawPictureRow(int x, int y, int up, const int* pictures, int count) {
  if (!g_pTexManage || count <= 0) return;
  // Every picture is asked for (and queued) before a missing one skips the row.
  CTexture* row[kMaxStars + 1] = {};
  bool whole = true;
  // The bound lets six pictures through, five full ones and a half, which is exactly the size of
  // the row array.
  for (int i = 0; i < count && i <= kMaxStars; ++i) {
    row[i] = g_pTexManage->GetTex(0, kInterfacePack, pictures[i], 0, 0);
    whole = whole && row[i];
  }
  if (!whole) return;
  for (int i = 0; i < count && i <= kMaxStars; ++i) {
    DrawTex(x, y - up, row[i], kItemWhite);
    // Each picture moves the next by its own width, so full and half pictures of different widths
    // still touch.
    x += row[i]->GetImageWidth();
  }
}

// value / 2 full pictures (at most five) and a half one for an odd value.
void CGardenPlantItem::DrawHalfStars(int x, int y, int value, int full, int half) {
  // Room for five full pictures and one half. A value of 7 gives three full and a half; 13 is cut
  // to five full and still adds the half. Zero or less gives none, leaving just the label.
  int pictures[kMaxStars + 1];
  int n = 0;
  for (int i = 0; i < std::min(value / 2, kMaxStars); ++i) pictures[n++] = full;
  if (value > 0 && value % 2) pictures[n++] = half;
  DrawPictureRow(x, y, kStarsUp, pictures, n);
}

void CGardenPlantItem::DrawPropertyName(int x, int y) {
  // An empty name becomes question marks, except for a gene plant, whose name is passed on as it
  // is.
  const char* name = m_Plant.m_strName.empty() && !IsGene() ? "???" : m_Plant.m_strName.c_str();
  DrawValue(x, y, "植物名称：", name);
}

void CGardenPlantItem::DrawPropertyGrowthCycle(int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "%d小时", m_Plant.m_nGrowthCycle);
  DrawValue(x, y, "生长周期：", text);
}

void CGardenPlantItem::DrawPropertyStorage(int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "%d个", m_Fruit.nValue1);
  DrawValue(x, y, "库存数量：", text);
}

void CGardenPlantItem::DrawPropertyYield(int x, int y) {
  char text[32];
  // The same field is written as a percentage for gene plants and as a number of pieces for the
  // rest.
  if (IsGene()) {
    std::snprintf(text, sizeof text, "%d%%", m_Plant.m_nBaseYield);
    DrawValue(x, y, "基础产量：", text, kItemYellow);
  } else {
    std::snprintf(text, sizeof text, "%d个", m_Plant.m_nBaseYield);
    DrawValue(x, y, "基础产量：", text);
  }
}

void CGardenPlantItem::DrawPropertySalePrice(int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "%d财富", m_Plant.m_nSalePrice);
  // DrawValue has the last word: a locked gene plant shows question marks, not the word for
  // unknown.
  DrawValue(x, y, "市场售价：", IsGene() ? "未知" : text);
}

void CGardenPlantItem::DrawPropertyLevel(int x, int y) {
  if (!m_bAvailable) return;
  if (IsGene()) {
    // The word starts 6 pixels further left than a number would, at 14 for the usual x of 20.
    DrawValue(x - kGeneLevelShift, y, "等级：", "未知");
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_Level.wKindLevel);
  DrawValue(x, y, "等级：", text);
}

void CGardenPlantItem::DrawPropertyTemperature(int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "%d℃", m_Plant.m_nTemperature);
  DrawValue(x, y, "温度：", IsGene() ? "未知" : text);
}

void CGardenPlantItem::DrawPropertyLight(int x, int y) {
  // Pictures bypass DrawValue, so hidden plants must be caught here, or the row would give the
  // light need away. DrawValue then picks question marks for a hidden plant and the given word for
  // an available gene plant.
  if (IsHidden() || IsGene()) return DrawValue(x, y, "光照：", "未知");
  DrawHalfStars(DrawLabel(x, y, "光照："), y, m_Plant.m_nLight, PIC_LIGHT, PIC_LIGHT_HALF);
}

void CGardenPlantItem::DrawPropertyHumidity(int x, int y) {
  if (IsHidden() || IsGene()) return DrawValue(x, y, "湿度：", "未知");
  DrawHalfStars(DrawLabel(x, y, "湿度："), y, m_Plant.m_nHumidity, PIC_HUMIDITY, PIC_HUMIDITY_HALF);
}

void CGardenPlantItem::DrawPropertyAdaptability(int x, int y) {
  if (IsHidden() || IsGene()) return DrawValue(x, y, "娇贵：", "未知");
  int pictures[kMaxStars];
  // One picture for each point, without halves. The clamp keeps the fill inside the array: 7
  // becomes 5, and a negative value becomes 0.
  const int n = std::clamp(m_Plant.m_nAdaptability, 0, kMaxStars);
  std::fill(pictures, pictures + n, static_cast<int>(PIC_DELICACY));
  DrawPictureRow(DrawLabel(x, y, "娇贵："), y, kStarsUp, pictures, n);
}

void CGardenPlantItem::DrawPropertyNeedLevel(int x, int y) {
  if (m_bAvailable) return;
  char text[48];
  std::snprintf(text, sizeof text, "花园需要升级到%d级", m_Plant.m_nNeedGardenLevel);
  TextOut(x, y, text, kItemRed, 0, 0, 0, 1);
}

void CGardenPlantItem::DrawPropertyBonus(int x, int y) {
  if (!m_bAvailable) return;
  char text[96];
  if (IsGene()) {
    std::snprintf(text, sizeof text, "收获时变为一种%d小时作物，其等级效果保留", m_Plant.m_nGrowthCycle);
    TextOut(x, y, text, kItemGreen, 0, 0, 0, 1);
    return;
  }
  if (m_Level.wKindLevel == 0) return;
  // Reads the level record, which only LoadPlantLevel fills, so this line suits the types fed
  // through it. A probability of 20 and a multiple of 3 read as a 20% chance of 3 times the yield.
  std::snprintf(text, sizeof text, "%d%%几率%d倍产量", m_LevelRec.m_nProbability, m_LevelRec.m_nMultiple);
  TextOut(DrawLabel(x, y, "等级加成：", kItemGreen), y, text, kItemGreen, 0, 0, 0, 1);
}

void CGardenPlantItem::DrawPropertyGuard(int x, int y) {
  if (!m_bAvailable) return;
  if (IsGene()) {
    // The gene picture has a fixed place in the cell and ignores the x and y from the table.
    DrawTexById(307, 35, PIC_GENE_GUARD, kInterfacePack, kItemWhite);
    return;
  }
  const int minutes = m_LevelRec.GetGuardTime(m_Plant);
  if (minutes <= 0) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d分钟", minutes);
  TextOut(DrawLabel(x, y, "保护时间：", kItemGreen), y, text, kItemGreen, 0, 0, 0, 1);
}

void CGardenPlantItem::DrawPropertyEstimate(int x, int y) {
  if (IsGene()) {
    TextOut(DrawLabel(x, y, "产量预估：", kItemGreen), y, "未知", kItemGreen, 0, 0, 0, 1);
    return;
  }
  // At level 0 the bonus line above is missing, so this one moves up from 139 to 129.
  if (m_Level.wKindLevel == 0) y -= kEstimateLevelZeroLift;
  const int at = DrawLabel(x, y, "产量预估：", kItemGreen);
  int pictures[kMaxStars];
  const int n = std::clamp(CGardenMgr::GetYieldEstimate(), 0, kMaxStars);
  std::fill(pictures, pictures + n, static_cast<int>(PIC_ESTIMATE));
  DrawPictureRow(at, y, kEstimateUp, pictures, n);
}
