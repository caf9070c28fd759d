/*
 * Runs three child panels of the garden window: a strip of plant items, a picture window with a
 * close button, and a row of operation buttons that pops up over an anchor. What they show is read
 * from CGardenMgr each time, so they keep little beyond their controls. Clicks leave by two ways:
 * as a direct call on the parent when it is a CGardenWnd, or as a message posted to the garden
 * window, which then does the switching. The button row is built on demand by ShowSubFunc and torn
 * down after an operation, while mere pointer movement only hides it.
 */
#include "garden/GardenPanels.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/HoverTipBox.h"
#include "gui/ControlContainer.h"
#include "gui/CtrlButton.h"
#include "model/help/NewBieGuide.h"
#include "platform/win32/Clock.h"

namespace {

// Items are stacked downwards: the first sits at y 37, the second at 37 + 61 = 98, the third at
// 159.
constexpr int kPanelCellX = 9, kPanelCellY = 37, kPanelCellStep = 61, kGardenPanelX = 11, kPanelBottom = 220;
constexpr int kPanelGuideAim = 16, kPanelHintDrop = 10;
constexpr DWORD kPanelFrame = 0xFF40FDFB;
constexpr intptr_t kPanelRefresh = 6, kPanelClick = 7, kPanelStatusToggle = 39, kPanelRuleToggle = 38;
constexpr int kPanelShownList = 4;
constexpr int kRuleCloseX = 718, kRuleCloseY = 5, kRuleCloseStyle = 1;
constexpr int kGuideWater = 3, kSubHeading = 6, kSubLine = 4;  // hover tip colour indices

}  // namespace

CGardenSeedRankWnd::CGardenSeedRankWnd() { FlagClassOnce<CGardenSeedRankWnd>(); }

void CGardenSeedRankWnd::OnCreate() {
  GUARD("CGardenSeedRankWnd::OnCreate");
  // The cells are cleared first because UpdateSeedRank skips null entries; it runs below once all
  // of them exist.
  m_Cells.fill(nullptr);
  for (int i = 0; i < kCells; ++i) {
    auto* cell = new CGardenPlantItem;
    AddControl(cell, -1);
    cell->Create(this, kPanelCellX, i * kPanelCellStep + kPanelCellY, 0, 0, CS_NOBACK, 0, nullptr);
    cell->SetItemType(i, CGardenPlantItem::TYPE_PANEL);
    m_Cells[static_cast<size_t>(i)] = cell;
  }
  UpdateSeedRank();
  // The strip is anchored to the parent's bottom edge: with a parent 600 high its top lands at 600
  // - 220 = 380. This comes before the hint point, which is worked out from the resulting screen
  // position.
  if (CControl* parent = GetParent()) Move(kGardenPanelX, parent->m_nHeight - kPanelBottom);
  // DrawArrowTips takes screen coordinates.
  m_HintAt = POINT{m_nScreenX + m_nWidth / 2, m_nScreenY + kPanelHintDrop};
  m_nGardenGuideAimStep = kPanelGuideAim;
}

// Entries past the end of a short list leave their items as they were.
void CGardenSeedRankWnd::UpdateSeedRank() {
  // These are the kinds of the shown garden, so in a visited garden the strip shows the host's
  // plants and not the player's.
  const std::vector<SPlantKind> ranks = CGardenMgr::PlantKinds();
  for (int i = 0; i < kCells; ++i) {
    CGardenPlantItem* cell = m_Cells[static_cast<size_t>(i)];
    if (!cell) continue;
    if (i < static_cast<int>(ranks.size())) cell->SetSeedRank(&ranks[static_cast<size_t>(i)]);
    cell->SetTips(CGardenMgr::IsOwnGarden() ? nullptr : "单击查看该玩家植物状态");
  }
}

// Rolls anew on each call: about one call in four turns the hint on, and only in a visited garden
// with no guide running. It then stays until a click or the next call.
void CGardenSeedRankWnd::UpdateHint() {
  m_bHint = false;
  if (platform::Random() % 4 != 0 || CGardenMgr::IsOwnGarden() || g_GardenGuide.m_nActive) return;
  m_bHint = true;
}

// Keeps the strip inside its parent. With a parent 1000 wide and a strip 200 wide, x 900 becomes
// 800 and x -5 becomes 0; a strip larger than its parent ends at 0, since the outer max wins. The
// base class is called again after a correction, so that it also sees the final position.
void CGardenSeedRankWnd::OnMove() {
  CCtrlWindowSAuto::OnMove();
  CControl* parent = GetParent();
  if (!parent) return;
  const int x = std::max(0, std::min(m_nX, parent->m_nWidth - m_nWidth));
  const int y = std::max(0, std::min(m_nY, parent->m_nHeight - m_nHeight));
  if (x == m_nX && y == m_nY) return;
  m_nX = x;
  m_nY = y;
  // The screen position is set together with the relative one; drawing uses it directly.
  m_nScreenX = parent->m_nScreenX + x;
  m_nScreenY = parent->m_nScreenY + y;
  CCtrlWindowSAuto::OnMove();
}

void CGardenSeedRankWnd::DoClickWnd() {
  if (CGardenMgr::IsOwnGarden()) {
    if (auto* garden = dynamic_cast<CGardenWnd*>(GetParent())) garden->DoOpenShop();
  } else {
    CGardenMgr::Post(AUTO_GARDEN, kPanelStatusToggle, kPanelShownList);
  }
  m_bHint = false;
  // Only a click made at the strip's own step advances the guide; at other steps the click still
  // does its normal work.
  if (g_GardenGuide.m_nActive && g_GardenGuide.m_nCurStep == kPanelGuideAim) g_GardenGuide.NextStep();
}

bool CGardenSeedRankWnd::OnClick(int) {
  DoClickWnd();
  return true;
}

bool CGardenSeedRankWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenSeedRankWnd::Msg");
  if (code == kCode && type == kPanelRefresh) {
    UpdateSeedRank();
    return true;
  }
  // Lets a sender trigger the same action as a mouse click, guide step included.
  if (code == kCode && type == kPanelClick) {
    DoClickWnd();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGardenSeedRankWnd::OnDraw() {
  if (m_bPointerInside && g_pGraphic) {
    g_pGraphic->DrawRect(kPanelFrame, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight, 2);
    // The tip follows the pointer and the garden's owner, so it is set again on each draw.
    SetTips(CGardenMgr::IsOwnGarden() ? "点击打开苗圃" : "点击查看该玩家植物状态");
  } else {
    SetTips(nullptr);
  }
  if (m_bHint) {
    DrawArrowTips("  点击这里查询植物等级  在好友花园内点击，可查询好友花园内植物等级", 0, m_HintAt.x, m_HintAt.y);
  }
}

// The plain container's drawing: the frame picture, the hover frame and hint,
// the three items, and the garden guide's aim at the strip.
void CGardenSeedRankWnd::Draw() { CControlContainer::Draw(); }

CGardenResearchRuleWnd::~CGardenResearchRuleWnd() {
  if (g_pGraphic) g_pGraphic->DeleteTexture(&m_pPicture);
}

// The picture is a texture of the window's own, loaded now so that the window
// takes its size.
void CGardenResearchRuleWnd::OnCreate() {
  GUARD("CGardenResearchRuleWnd::OnCreate");
  if (g_pGraphic) {
    // A picture from an earlier creation is released before the pointer is overwritten, so
    // creating the window twice does not leak one.
    g_pGraphic->DeleteTexture(&m_pPicture);
    m_pPicture = g_pGraphic->NewTexture();
    // A texture that fails to load is dropped at once. The tests of m_pPicture further on rely on
    // the pointer being cleared through the address passed here.
    if (m_pPicture && !m_pPicture->LoadTex(kInterfacePack, kPicture, nullptr)) g_pGraphic->DeleteTexture(&m_pPicture);
  }
  if (m_pPicture && m_pPicture->GetImageWidth() > 0) {
    ReSize(m_pPicture->GetImageWidth(), m_pPicture->GetImageHeight());
  } else {
    ReSize(kWidth, kHeight);
  }
  SetCloseButton(kRuleCloseX, kRuleCloseY, kRuleCloseStyle);
  // Centring needs the final size, so it follows ReSize: a window 750 wide in a parent 1000 wide
  // goes to x 125.
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
}

void CGardenResearchRuleWnd::OnDraw() {
  if (m_pPicture) DrawTex(0, 0, m_pPicture, 0xFFFFFFFF);
}

// The window does not hide itself. A click on the close button, recognised by the control pointer
// in data, asks the garden window to toggle it.
bool CGardenResearchRuleWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK && m_pCloseButton && data == reinterpret_cast<intptr_t>(m_pCloseButton)) {
    CGardenMgr::Post(AUTO_GARDEN, kPanelRuleToggle, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGardenResearchRuleWnd::Draw() { CControlContainer::Draw(); }

// Matches the button's own skin type, not the type stored beside it in the list; null when there
// is no such button.
CCtrlButtonS* CGardenSubOperWnd::Button(int style) const {
  for (const auto& [button, type] : m_Buttons) {
    if (button->m_nSkinType == style) return button;
  }
  return nullptr;
}

void CGardenSubOperWnd::OnCreate() {
  SetShow(0);
  ReSize(0, 0);
}

// Hides without deleting: buttons and kind survive, so ShowSubFunc with the same kind can bring
// the row back unchanged.
void CGardenSubOperWnd::HideRow() {
  SetShow(0);
  SetEnable(0);
}

void CGardenSubOperWnd::ShowSubFunc(int kind, const CControl* anchor) {
  GUARD("CGardenSubOperWnd::ShowSubFunc");
  if (kind == KIND_NONE) {
    ClearSubFunc();
    HideRow();
    return;
  }
  SetShow(1);
  SetEnable(1);
  if (kind == m_nKind) return;  // the same set keeps its buttons and place
  // Must come before the assignment below, because ClearSubFunc resets m_nKind to KIND_NONE.
  ClearSubFunc();
  m_nKind = kind;
  if (kind == KIND_FARM) {
    CreateSubFunc(BTN_WATER, "浇水");
    CreateSubFunc(BTN_WEED, "锄草");
    CreateSubFunc(BTN_BUGS, "抓虫");
  } else if (kind == KIND_PICK) {
    // In the player's own garden the row has just the status button.
    if (!CGardenMgr::IsOwnGarden()) CreateSubFunc(BTN_STEAL, "采摘");
    CreateSubFunc(BTN_STEAL_STATUS, "采摘状态");
  }
  ArrangeSubPos(anchor);
}

// The type serves twice: it is handed to Create and stored with the button, where OnClickSubFunc
// finds it to choose the operation.
void CGardenSubOperWnd::CreateSubFunc(int type, const char* caption) {
  auto* button = new CCtrlButtonS;
  AddControl(button, -1);
  button->Create(this, 0, 0, type, 1);
  button->SetText(caption);
  button->m_nCaptionOffsetY = kCaptionTop;
  button->m_nCaptionOffsetX = 0;
  button->m_bAbsCaption = 0;
  if (type == BTN_WATER) button->m_nGardenGuideAimStep = kGuideWater;
  m_Buttons.emplace_back(button, type);
}

// Centred over the anchor, 50 pixels above it (halves rounded down).
void CGardenSubOperWnd::ArrangeSubPos(const CControl* anchor) {
  // Without buttons or an anchor there is nothing to place, so the row is hidden and shrunk to
  // nothing.
  const int n = static_cast<int>(m_Buttons.size());
  if (n < 1 || !anchor) {
    HideRow();
    ReSize(0, 0);
    return;
  }
  // The last button needs no gap after it, hence the 10 taken off.
  const int width = kStep * n - 10;
  SetShow(1);
  ReSize(width, kHeight);
  // For an anchor at x 200, 81 wide, and a row 101 wide: 200 + 40 - 50 = 190. The anchor's
  // coordinates are used unconverted, so it must be placed relative to the same parent as the row.
  Move(anchor->m_nX + (anchor->m_nWidth >> 1) - (width >> 1), anchor->m_nY - kLift);
  for (int i = 0; i < n; ++i) m_Buttons[static_cast<size_t>(i)].first->Move(kStep * i, 0);
}

void CGardenSubOperWnd::ClearSubFunc() {
  for (auto& entry : m_Buttons) DeleteControl(entry.first);
  m_Buttons.clear();
  // With the kind reset, the next ShowSubFunc builds its buttons again even for the same set.
  m_nKind = KIND_NONE;
}

bool CGardenSubOperWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenSubOperWnd::Msg");
  if (code == CN_CLICK && OnClickSubFunc(reinterpret_cast<CControl*>(data))) return true;
  return CControl::Msg(code, type, data);
}

bool CGardenSubOperWnd::OnClickSubFunc(CControl* child) {
  // The type is copied out of the list before the switch, since each operation ends by emptying
  // m_Buttons. A false result passes the message on to the base class.
  int type = 0;
  for (const auto& [button, buttonType] : m_Buttons) {
    if (button == child) type = buttonType;
  }
  switch (type) {
    case BTN_WATER: DoWater(); return true;
    case BTN_WEED: DoWeed(); return true;
    case BTN_BUGS: DoBugs(); return true;
    case BTN_STEAL: DoSteal(); return true;
    case BTN_STEAL_STATUS: DoStealStatus(); return true;
    default: return false;
  }
}

// Hands the tool to the garden window, then closes the row even if the parent is of another class.
void CGardenSubOperWnd::SelectOper(int mode) {
  if (auto* garden = dynamic_cast<CGardenWnd*>(GetParent())) garden->SelectOper(mode);
  DoStealStatus();
}

void CGardenSubOperWnd::DoWater() { SelectOper(CGardenWnd::TOOL_WATER); }
void CGardenSubOperWnd::DoWeed() { SelectOper(CGardenWnd::TOOL_WEED); }
void CGardenSubOperWnd::DoBugs() { SelectOper(CGardenWnd::TOOL_BUGS); }
void CGardenSubOperWnd::DoSteal() { SelectOper(CGardenWnd::TOOL_STEAL); }

// Every sub-operation ends here: the row hides and forgets its buttons.
void CGardenSubOperWnd::DoStealStatus() {
  SetShow(0);
  ClearSubFunc();
}

bool CGardenSubOperWnd::OnMouseEnter(int x, int y) {
  SetShow(1);
  SetEnable(1);
  return CControlContainer::OnMouseEnter(x, y);
}

bool CGardenSubOperWnd::OnMouseOut(int x, int y, CControl* newHover) {
  HideRow();
  return CControlContainer::OnMouseOut(x, y, newHover);
}

// Leaving a button hides the row too; entering another one shows it again through
// OnMouseEnterChild.
bool CGardenSubOperWnd::OnMouseLeaveChild(CControl*, CControl*) {
  HideRow();
  return true;
}

bool CGardenSubOperWnd::OnMouseEnterChild(CControl* child) {
  SetShow(1);
  SetEnable(1);
  const auto* button = dynamic_cast<const CCtrlButtonS*>(child);
  if (!button || button->m_nSkinType != BTN_STEAL_STATUS) return true;
  const auto lines = StealStatusLines();
  if (lines.empty()) return true;
  // Old lines are removed only once there are new ones; with no configuration the tip box is left
  // untouched.
  g_HoverTipBox.Reset();
  for (const auto& [color, text] : lines) g_HoverTipBox.AddLine(color, text.c_str());
  return true;
}

std::vector<std::pair<int, std::string>> CGardenSubOperWnd::StealStatusLines() {
  std::vector<std::pair<int, std::string>> lines;
  const GardenInfoBlock& own = CGardenMgr::OwnInfo();
  // The stored skill level counts from 0 and the configuration from 1, so a stored 0 reads entry 1
  // and previews entry 2. No next entry means the top level.
  const int level = own.PickSkillLevel() + 1;
  const CStealConfig* cur = g_XmlGardenMgr.GetStealConfig(level);
  const CStealConfig* next = g_XmlGardenMgr.GetStealConfig(level + 1);
  const CStealConfig* base = g_XmlGardenMgr.GetStealConfig(1);
  if (!cur || !base) return lines;
  // One buffer serves all lines; add copies it into a string, so each text must be added before
  // the next is formatted.
  char text[160];
  auto add = [&lines, &text](int color) { lines.emplace_back(color, text); };
  // A recovery of 0 a day shows 0% and 0.0 hours rather than dividing by zero.
  auto percent = [base](int daily, int times) {
    // Recovery relative to level 1, times the boost: 36 a day against a base of 24 is 150%,
    // doubled 300%. The cast cuts off fractions.
    return base->m_nStrengthDaily ? static_cast<int>(times * (static_cast<double>(daily) / base->m_nStrengthDaily * 100)) : 0;
  };
  // Hours for one point: 24 a day gives 1.0, and 0.5 while doubled.
  auto hours = [](int daily, int times) { return daily ? 24.0 / daily / times : 0.0; };
  const int m = own.DoubleStaminaSeconds() > 0 ? 2 : 1;
  std::snprintf(text, sizeof text, "采摘状态"), add(kSubHeading);
  std::snprintf(text, sizeof text, "采摘术：%d级", level), add(kSubLine);
  if (next) {
    std::snprintf(text, sizeof text, "采摘经验值：%d/%d", static_cast<int>(own.PickExperience()), next->m_nExp);
  } else {
    std::snprintf(text, sizeof text, "采摘经验值：%d", static_cast<int>(own.PickExperience()));
  }
  add(kSubLine);
  std::snprintf(text, sizeof text, "体力值：%d/%d", own.Stamina(), cur->m_nStrength), add(kSubLine);
  // "%(" of the format prints a plain "(".
  std::snprintf(text, sizeof text, "体力恢复速度：%d%%(%.1f小时恢复1点)", percent(cur->m_nStrengthDaily, m),
                hours(cur->m_nStrengthDaily, m));
  add(kSubLine);
  std::snprintf(text, sizeof text, "采摘%d级以下土地作物成功率极高", level), add(kSubLine);
  // At the top level the list ends here, with six lines; otherwise six more describe the next
  // level.
  if (!next) return lines;
  std::snprintf(text, sizeof text, "-------------------"), add(kSubLine);
  std::snprintf(text, sizeof text, "下一级"), add(kSubLine);
  std::snprintf(text, sizeof text, "采摘术：%d级", level + 1), add(kSubLine);
  std::snprintf(text, sizeof text, "体力最大值：%d", next->m_nStrength), add(kSubLine);
  // The preview uses factor 1, so a running double recovery raises the current figure but not this
  // one.
  std::snprintf(text, sizeof text, "体力恢复速度提升至：%d%%(%0.1f小时恢复1点)", percent(next->m_nStrengthDaily, 1),
                hours(next->m_nStrengthDaily, 1));
  add(kSubLine);
  std::snprintf(text, sizeof text, "采摘%d级以下土地作物成功率极高", level + 1), add(kSubLine);
  return lines;
}
