#include "garden/GardenPanels.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWnd.h"
#include "gui/ControlContainer.h"
#include "gui/CtrlButton.h"
#include "help/NewBieGuide.h"
#include "platform/win32/Clock.h"

namespace {

constexpr int kPanelCellX = 9, kPanelCellY = 37, kPanelCellStep = 61, kPanelX = 11, kPanelBottom = 220;
constexpr int kPanelGuideAim = 16, kPanelHintDrop = 10;
constexpr DWORD kPanelFrame = 0xFF40FDFB;
constexpr intptr_t kPanelRefresh = 6, kPanelClick = 7, kPanelStatusToggle = 39, kPanelRuleToggle = 38;
constexpr int kPanelShownList = 4;
constexpr int kRuleCloseX = 718, kRuleCloseY = 5, kRuleCloseStyle = 1;

}  // namespace

void CGardenSeedRankWnd::OnCreate() {
  GUARD("CGardenSeedRankWnd::OnCreate");
  ReSize(kWidth, kHeight);
  for (int i = 0; i < kCells; ++i) {
    auto* cell = new CGardenPlantItem;
    AddControl(cell, -1);
    cell->Create(this, kPanelCellX, i * kPanelCellStep + kPanelCellY, CGardenPlantItem::kSize, CGardenPlantItem::kSize,
                 CS_NOBACK, 0, nullptr);
    cell->SetItemType(i, CGardenPlantItem::TYPE_PANEL);
    m_Cells[static_cast<size_t>(i)] = cell;
  }
  const int parentHeight = GetParent() ? GetParent()->m_nHeight : kHeight;
  Move(kPanelX, parentHeight - kPanelBottom);
  m_HintAt = POINT{m_nWidth / 2, kPanelHintDrop};
  m_nGardenGuideAimStep = kPanelGuideAim;
}

void CGardenSeedRankWnd::UpdateSeedRank() {
  const auto& kinds = CGardenMgr::PlantKinds();
  for (int i = 0; i < kCells; ++i) {
    CGardenPlantItem* cell = m_Cells[static_cast<size_t>(i)];
    cell->SetPlant(i < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(i)].wPlantId : 0);
    cell->SetTips(CGardenMgr::IsOwnGarden() ? nullptr : "单击查看该玩家植物状态");
  }
}

void CGardenSeedRankWnd::UpdateHint() {
  m_bHint = false;
  if (platform::Random() % 4 != 0 || CGardenMgr::IsOwnGarden() || g_GardenGuide.m_nActive) return;
  m_bHint = true;
}

void CGardenSeedRankWnd::OnMove() {
  CCtrlWindowSAuto::OnMove();
  CControl* parent = GetParent();
  if (!parent) return;
  const int x = std::max(0, std::min(m_nX, parent->m_nWidth - m_nWidth));
  const int y = std::max(0, std::min(m_nY, parent->m_nHeight - m_nHeight));
  if (x == m_nX && y == m_nY) return;
  m_nX = x;
  m_nY = y;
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
  if (code == kCode && type == kPanelClick) {
    DoClickWnd();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGardenSeedRankWnd::OnDraw() {
  if (m_bPointerInside && g_pGraphic) {
    g_pGraphic->DrawRect(kPanelFrame, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight, 2);
    SetTips(CGardenMgr::IsOwnGarden() ? "点击打开苗圃" : "点击查看该玩家植物状态");
  } else {
    SetTips(nullptr);
  }
  if (m_bHint) {
    DrawArrowTips("  点击这里查询植物等级  在好友花园内点击，可查询好友花园内植物等级", 0, m_HintAt.x, m_HintAt.y);
  }
}

void CGardenSeedRankWnd::Draw() {
  if (!m_bVisible) return;
  OnDraw();
  DrawControls();
}

CGardenResearchRuleWnd::~CGardenResearchRuleWnd() {
  if (g_pGraphic) g_pGraphic->DeleteTexture(&m_pPicture);
}

// The picture is a texture of the window's own, loaded now so that the window
// takes its size.
void CGardenResearchRuleWnd::OnCreate() {
  GUARD("CGardenResearchRuleWnd::OnCreate");
  if (g_pGraphic) {
    g_pGraphic->DeleteTexture(&m_pPicture);
    m_pPicture = g_pGraphic->NewTexture();
    if (m_pPicture && !m_pPicture->LoadTex(kInterfacePack, kPicture, nullptr)) g_pGraphic->DeleteTexture(&m_pPicture);
  }
  if (m_pPicture && m_pPicture->GetImageWidth() > 0) {
    ReSize(m_pPicture->GetImageWidth(), m_pPicture->GetImageHeight());
  } else {
    ReSize(kWidth, kHeight);
  }
  SetCloseButton(kRuleCloseX, kRuleCloseY, kRuleCloseStyle);
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
}

void CGardenResearchRuleWnd::OnDraw() {
  if (m_pPicture) DrawTex(0, 0, m_pPicture, 0xFFFFFFFF);
}

bool CGardenResearchRuleWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK && m_pCloseButton && data == reinterpret_cast<intptr_t>(m_pCloseButton)) {
    CGardenMgr::Post(AUTO_GARDEN, kPanelRuleToggle, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGardenResearchRuleWnd::Draw() { CControlContainer::Draw(); }

CCtrlButtonS* CGardenSubOperWnd::Button(int style) const {
  for (const auto& [button, mode] : m_Buttons) {
    if (button->m_nSkinType == style) return button;
  }
  return nullptr;
}

void CGardenSubOperWnd::ShowSubFunc(int kind, const CControl* anchor) {
  for (auto& entry : m_Buttons) DeleteControl(entry.first);
  m_Buttons.clear();
  m_nKind = kind;
  struct SSub {
    int nStyle, nMode;
    const char* szTip;
  };
  std::vector<SSub> subs;
  if (kind == KIND_FARM) {
    subs = {{857, CGardenWnd::TOOL_WATER, "浇水"}, {858, CGardenWnd::TOOL_WEED, "锄草"}, {859, CGardenWnd::TOOL_BUGS, "抓虫"}};
  } else if (kind == KIND_PICK) {
    if (!CGardenMgr::IsOwnGarden()) subs.push_back({860, CGardenWnd::TOOL_STEAL, "采摘"});
    subs.push_back({861, -1, "采摘状态"});
  }
  if (subs.empty() || !anchor) {
    SetShow(0);
    return;
  }
  int x = 0, height = 0;
  for (const SSub& sub : subs) {
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->Create(this, x, 0, sub.nStyle, 0);
    button->SetTips(sub.szTip);
    m_Buttons.emplace_back(button, sub.nMode);
    x += std::max(button->m_nWidth, 1);
    height = std::max(height, button->m_nHeight);
  }
  ReSize(std::max(x, 1), std::max(height, 1));
  // Above the anchor, centred on it.
  Move(anchor->m_nX + (anchor->m_nWidth - m_nWidth) / 2, anchor->m_nY - m_nHeight);
  SetShow(1);
}

bool CGardenSubOperWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenSubOperWnd::Msg");
  if (code == CN_CLICK) {
    for (const auto& [button, mode] : m_Buttons) {
      if (data != reinterpret_cast<intptr_t>(button)) continue;
      if (auto* garden = dynamic_cast<CGardenWnd*>(GetParent()); garden && mode >= 0) garden->SelectOper(mode);
      SetShow(0);
      return true;
    }
  }
  return CControlContainer::Msg(code, type, data);
}
