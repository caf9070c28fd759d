/*
 * Turns the plot under the mouse into a panel of text lines. SetHoverLand copies the plot's land,
 * crop, plant and level records and places the panel; Draw then has BuildLines rebuild the text
 * from those copies, with a few questions still put to CGardenMgr. The text methods share a pen
 * that Line and Centred move down, and its final position sets the stored height. Draw paints the
 * frame before it builds the lines, so a new height takes effect from the next frame or the next
 * placement.
 */
#include "garden/GardenTipsWnd.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/NumberFormat.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"

namespace {

constexpr DWORD kTipsGreen = 0xFF00FF00, kTipsRed = 0xFFFF0000, kTipsCyan = 0xFF00FFFF;
constexpr int kTipsLineStep = 15, kTipsPen = 8, kTipsTopLandLevel = 5, kTipsLoveLandFirst = 11;

// FormatTimeSpan is given an int, so the 64-bit seconds are clamped first; 3000000000 becomes
// 2147483647 and does not wrap to a negative number.
std::string TipsSpan(int64_t seconds) {
  return FormatTimeSpan(static_cast<int>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX)), false);
}

}  // namespace

void CGardenTipsWnd::OnCreate() {
  m_nStoredWidth = kWidth;
  m_nStoredHeight = kHeight;
  ReSize(m_nStoredWidth, m_nStoredHeight);
  SetShow(0);
}

void CGardenTipsWnd::SetHoverLand(CLandItem* plot) {
  GUARD("CGardenTipsWnd::SetHoverLand");
  m_pHoverLand = plot;
  // With no plot the panel shrinks to nothing and is hidden and disabled; the records of the last
  // plot stay behind, but Draw stops at the IsShow test.
  if (!plot || !g_pGraphic) {
    ReSize(0, 0);
    SetShow(0);
    SetEnable(0);
    return;
  }
  m_bCanDevelop = plot->IsOpenable();
  m_Land = plot->Land();
  m_nLand = m_Land.Number();
  // The crop and plant records are filled only when this succeeds, so m_bHasPlant has to be tested
  // before they are used.
  m_bHasPlant = CGardenMgr::GetLandPlant(static_cast<BYTE>(m_nLand), m_Crop);
  if (m_bHasPlant) {
    g_XmlGardenMgr.GetPlant(m_Crop.PlantId(), m_Plant);
    if (CGardenMgr::FindShownPlantLevel(m_Crop.PlantId(), m_Level)) g_XmlGardenMgr.GetLevel(m_Level.wKindLevel, m_LevelRec);
  }
  // Brings back the stored size after a call without a plot has set it to 0.
  ReSize(m_nStoredWidth, m_nStoredHeight);
  // Beside the plot; left of it past the screen's right edge, raised to end
  // at the screen's bottom.
  const int screenW = g_pGraphic->GetWidth(), screenH = g_pGraphic->GetHeight();
  // The test uses screen coordinates, while Move takes the plot's own m_nX. With a panel 200 wide
  // and a plot 60 wide at 700 for both, a screen 800 wide is exceeded (960), so x becomes 500 and
  // not 760.
  int x = plot->m_nX + plot->m_nWidth;
  if (m_nStoredWidth + plot->m_nWidth + plot->m_nScreenX > screenW) x = plot->m_nX - m_nStoredWidth;
  int y = plot->m_nY;
  // With a height of 170, a plot at screen y 500 and a screen 600 high, y changes by 600 - 170 -
  // 500 = -70.
  if (m_nStoredHeight + plot->m_nScreenY > screenH) y += screenH - m_nStoredHeight - plot->m_nScreenY;
  Move(x, y);
  SetShow(1);
  SetEnable(1);
}

void CGardenTipsWnd::Draw() {
  GUARD("CGardenTipsWnd::Draw");
  if (!IsShow() || !g_pGraphic) return;
  const DWORD frame = g_pGameData ? g_pGameData->m_dwTipFrameColor : CGameData::kTipFrameColor;
  g_pGraphic->DrawFrameRect(frame, kFill, m_nScreenX, m_nScreenY, m_nScreenX + m_nStoredWidth,
                            m_nScreenY + m_nStoredHeight, 1);
  for (const STipLine& line : BuildLines()) TextOut(line.nX, line.nY, line.strText.c_str(), line.dwColor, 0, 0, 0, 1);
}

std::vector<CGardenTipsWnd::STipLine> CGardenTipsWnd::BuildLines() {
  m_Lines.clear();
  m_nPenX = m_nPenY = kTipsPen;
  if (m_Land.PlotState() == 0) {
    DrawUnKaiFa();
  } else {
    DrawTips();
  }
  return m_Lines;
}

// Places text without moving the pen. The line keeps the text as a std::string, so callers can
// reuse one buffer for several lines.
void CGardenTipsWnd::At(int x, int y, const char* text, DWORD color) { m_Lines.push_back({x, y, text, color}); }

void CGardenTipsWnd::Line(const char* text, DWORD color) {
  At(m_nPenX, m_nPenY, text, color);
  m_nPenY += kTipsLineStep;
}

void CGardenTipsWnd::Centred(const char* text, DWORD color) {
  At((m_nWidth - STRLEN(text, 1)) / 2, m_nPenY, text, color);
  m_nPenY += kTipsLineStep;
}

void CGardenTipsWnd::DrawUnKaiFa() {
  GUARD("CGardenTipsWnd::DrawUnKaiFa");
  // The invitation to open the plot needs both an openable plot and the own garden; otherwise the
  // text says what is still required.
  if (m_bCanDevelop && CGardenMgr::IsOwnGarden()) {
    m_nPenY = 8;
    Centred("可开启", kTipsRed);
    m_nPenY = 23;
    Centred("（点击土地进行开启操作）", kTipsGreen);
  } else {
    At(8, 8, m_Land.PlotLove() ? "未开发爱心地，花园到达相应等级" : "未开发土地,花园到达相应等级", kTipsGreen);
    At(8, 23, "可以用财富来购买", kTipsGreen);
  }
  m_nStoredHeight = kUndevelopedHeight;
}

void CGardenTipsWnd::DrawTips() {
  GUARD("CGardenTipsWnd::DrawTips");
  // The upgrade view replaces the rest when the own garden's plot is upgrading and has no plant or
  // one in state 2, which DrawPlant shows as withered. Land levels count from 0, so 4 is the last
  // level with a next one.
  if ((!m_bHasPlant || m_Land.PlotState() == 2) && CGardenMgr::IsOwnGarden() && m_Land.PlotUpgrading() &&
      m_Land.LandLevel() <= 4) {
    DrawLevelUpLand();
  } else {
    if (m_bHasPlant) DrawPlant(); else DrawWithoutPlant();
    Line("------------------------------", kTipsGreen);
    DrawLand();
  }
  // Four pixels are left below the last line step. The upgrade view has three lines, so the pen
  // goes from 8 to 53 and the height is 57.
  m_nStoredHeight = m_nPenY + 4;
}

void CGardenTipsWnd::DrawLevelUpLand() {
  GUARD("CGardenTipsWnd::DrawLevelUpLand");
  char text[96];
  std::snprintf(text, sizeof text, "等级%d --> 等级%d", m_Land.LandLevel() + 1, m_Land.LandLevel() + 2);
  Centred(text, kTipsRed);
  Centred("升级中……", kTipsRed);
  std::snprintf(text, sizeof text, "离升级完成还需：%s", TipsSpan(m_Land.UpgradeSecondsLeft()).c_str());
  Centred(text, kTipsGreen);
}

void CGardenTipsWnd::DrawWithoutPlant() {
  GUARD("CGardenTipsWnd::DrawWithoutPlant");
  if (m_Land.PlotLove()) {
    Line("尚未种植植物的爱心地，可让好", kTipsGreen);
    Line("友来种植，收获后一人一半。", kTipsGreen);
  } else {
    Line("尚未种植植物，可以在苗圃里", kTipsGreen);
    Line("购买各种植物种子进行种植，", kTipsGreen);
    Line("收获后，可出售换取财富。", kTipsGreen);
  }
}

void CGardenTipsWnd::DrawPlant() {
  GUARD("CGardenTipsWnd::DrawPlant");
  char text[128];
  Line(m_Plant.m_strName.c_str(), kTipsGreen);
  // The cycle is multiplied by 3600 in 64 bits to compare with grown seconds: a cycle of 24 gives
  // 86400, and 21600 seconds grown show as 25%.
  const int64_t total = static_cast<int64_t>(m_Plant.m_nGrowthCycle) * 3600;
  const int64_t grown = m_Crop.GrowSeconds();
  const int stage = m_Plant.GetGrowStage(m_Crop.GrowSeconds());
  // A growth cycle of 0 shows 0% and no time lines.
  const int percent = total > 0 ? static_cast<int>(static_cast<double>(grown) * 100 / static_cast<double>(total)) : 0;
  auto growth = [&] {
    std::snprintf(text, sizeof text, "生长阶段：%d%%", percent);
    Line(text, kTipsGreen);
  };
  auto harvest = [&] {
    std::snprintf(text, sizeof text, "距离收获：%s", TipsSpan(total - grown).c_str());
    Line(text, kTipsGreen);
  };
  switch (stage) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      growth();
      if (total <= 0) break;
      std::snprintf(text, sizeof text, stage == 6 ? "再过%s成熟" : "再过%s长大一些",
                    TipsSpan(m_Plant.GetStageRemain(m_Crop.GrowSeconds(), stage)).c_str());
      Line(text, kTipsGreen);
      harvest();
      break;
    case 7:
      growth();
      // Types 1 to 3 give their base yield as a percentage, other types as a plain number.
      std::snprintf(text, sizeof text, m_Plant.m_nType >= 1 && m_Plant.m_nType <= 3 ? "基础产量：%d%%" : "基础产量：%d",
                    m_Plant.m_nBaseYield);
      Line(text, kTipsGreen);
      if (total > 0) harvest();
      break;
    case 8:
    case 9: {
      std::snprintf(text, sizeof text, "产量：%d", m_Crop.Yield());
      Line(text, kTipsGreen);
      std::snprintf(text, sizeof text, "剩余：%d", m_Crop.YieldLeft());
      Line(text, kTipsGreen);
      // The order decides which message wins: withered comes before picked, and the guard time
      // shows only when neither applies.
      if (stage == 9 || m_Land.PlotState() == 2) {
        Line("已枯萎", kTipsRed);
      } else if (m_Crop.PickedByMe()) {
        Line("已采摘", kTipsRed);
      } else {
        const int minutes = m_LevelRec.GetGuardTime(m_Plant);
        // Guard time runs from the end of growth. With a total of 86400 and 30 minutes it ends at
        // 88200, so at 87000 seconds grown 1200 remain. Zero minutes or a passed end gives no
        // line.
        if (minutes != 0 && grown < total + int64_t{minutes} * 60) {
          std::snprintf(text, sizeof text, "%s后保护时间结束", TipsSpan(total + int64_t{minutes} * 60 - grown).c_str());
          Line(text, kTipsCyan);
        }
      }
      break;
    }
    default: break;
  }
}

void CGardenTipsWnd::DrawLand() {
  GUARD("CGardenTipsWnd::DrawLand");
  char text[128];
  std::snprintf(text, sizeof text, "水分：%d/%d", m_Land.Moisture(), 3);
  Line(text, kTipsGreen);
  std::snprintf(text, sizeof text, "土地等级：%d级", m_Land.LandLevel() + 1);
  Line(text, kTipsGreen);
  const DWORD exp = m_Land.Experience(), need = m_Land.ExperienceNeeded();
  // The divisor is at least 1, which covers land that needs no experience, and at least exp, which
  // keeps the result at 100% or less. 50 of 200 gives 25%, and 300 of 200 gives 100%. The 64-bit
  // product keeps exp * 100 from overflowing.
  const DWORD d = std::max({DWORD{1}, need, exp});
  std::snprintf(text, sizeof text, "土地经验：%u/%u(%d%%)", static_cast<unsigned>(exp), static_cast<unsigned>(need),
                static_cast<int>(uint64_t{exp} * 100 / d));
  Line(text, kTipsGreen);
  std::string words;
  for (auto [on, word] : {std::pair{m_Land.Moisture() < 3, "需浇水"}, std::pair{m_Land.PlotWeeds(), "需锄草"},
                          std::pair{m_Land.PlotBugs(), "需抓虫"}}) {
    if (!on) continue;
    // The slash goes in before the second and later words, so dry land with weeds reads "需浇水/需锄草".
    if (!words.empty()) words += "/";
    words += word;
  }
  std::snprintf(text, sizeof text, "土地状态：%s", words.empty() ? "健康" : words.c_str());
  Line(text, kTipsGreen);
  if (m_Land.LandLevel() >= kTipsTopLandLevel) {
    Centred("成长达到上限", kTipsGreen);
  } else if (m_Land.PlotUpgrading()) {
    Centred("升级中", kTipsRed);
  } else if (exp == need && exp != 0 && m_Land.LandLevel() + 1 < CGardenMgr::ShownInfo().Level()) {
    Centred("可升级", kTipsRed);
    Centred("（点击土地进行升级操作）", kTipsGreen);
  } else {
    Centred("成长中", kTipsGreen);
  }
  // A separate record is fetched here at drawing time, so the sower's name does not depend on
  // m_Crop.
  CropRecord love;
  if (m_nLand >= kTipsLoveLandFirst && CGardenMgr::GetLandPlant(static_cast<BYTE>(m_nLand), love)) {
    std::snprintf(text, sizeof text, "爱心地（%s）", love.Sower().c_str());
    Line(text, kTipsGreen);
  }
}
