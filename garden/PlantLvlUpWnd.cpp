/*
 * Shows the plants a player can level up and turns a click on one into a request to the server.
 * OnCreate builds the cells from the research result or a fixed list, depending on the mode, and
 * Draw then slides them into place frame by frame. A cell reports hover through a shared static
 * index and a click through its parent's Msg, which sends the request at once or asks for
 * confirmation first. The answer comes back through Msg as well: it starts an effect and moves the
 * fragment target, and the following Draw calls play that out. Timing here is therefore counted
 * largely in drawn frames.
 */
#include "garden/PlantLvlUpWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/AutoTip.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPlantItem.h"
#include "gui/CtrlButton.h"
#include "gui/HoverTipBox.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kLvlWhite = 0xFFFFFFFF, kLvlGreen = 0xFF00FF00, kLvlRed = 0xFFFF0000, kLvlYellow = 0xFFFFFF00;
constexpr DWORD kLvlShade = 0xD0000000;
constexpr int kLvlSuccessPic = 7956, kLvlFailurePic = 7957, kLvlPanelPic = 7988, kLvlHoverPic = 7986;
constexpr int kLvlEmptyPic = 7836, kLvlLockedPic = 7819;
constexpr int kLvlCloseStyle = 882, kLvlCloseRight = 93;
// Types carried by AUTO_GARDEN messages. Msg handles 34 to 37; 40 is only posted outwards, with
// the window pointer as data.
constexpr intptr_t kLvlGain = 34, kLvlConfirmOk = 35, kLvlConfirmCancel = 36, kLvlAnswer = 37, kLvlDone = 40;
constexpr WORD kLvlRequest = 39;
// The row start is the x of the eighth cell, 7 * 82 = 574. The tip gap is one cell height plus the
// drop, 102 + 5 = 107.
constexpr int kLvlRowStart = 574, kLvlRowCells = 8, kLvlTipGap = 107, kLvlTipDrop = 5;
constexpr int kLvlTitleColour = 6, kLvlLineColour = 4;  // hover tip colour indices
constexpr int kLvlTopLevel = 50;
constexpr DWORD kLvlTipFrames = 150;

// The last level-up answer, 9 bytes: plant id at 0, result at 2, new level at 3, signed fragment
// change at 5. It is read again on each use, so a newer answer changes what a running effect
// reports.
const SGardenBytes<9>& LevelUpRecord() { return CGardenMgr::PlantLevelUp(); }
int RecordChange() { return LevelUpRecord().I32(5); }

}  // namespace

// Indexed by the plant's current level: going up from level 41 costs 250, from 49 costs 6754. The
// zeros at 50 and 51 also keep DrawAdvanced from showing a shortage there.
const WORD CPlantLvlUpWnd::kCost[kCostLevels] = {
    20,  21,  22,  23,  24,  25,  27,  29,  32,  35,  38,  41,  44,  47,   50,   53,   56,   59,   63, 68, 73, 78, 83, 88, 94, 100,
    107, 114, 121, 129, 137, 146, 155, 164, 173, 183, 193, 204, 215, 226, 238, 250, 282, 342, 445, 624, 946, 1553, 3120, 6754, 0, 0};

// Index into m_Cells of the cell under the pointer, or -1. The cells write it and the window's
// Draw reads it.
int CPlantLvlUpWnd::s_nHoverIndex = -1;

// ---- CPlantLvlupItem --------------------------------------------------------------------

void CPlantLvlupItem::SetPlant(WORD plantId) {
  // Id 0 is what marks a cell as empty; the other fields may keep old values, so test PlantId()
  // before using them. GetPlant leaves m_Plant unchanged when the id is not in the table.
  if (CGardenMgr::IsPlantReachable(plantId)) {
    g_XmlGardenMgr.GetPlant(plantId, m_Plant);
  } else {
    m_Plant.m_nId = 0;
  }
}

// The index is set for empty cells too, so they get the hover frame, but the text tip needs a
// plant.
bool CPlantLvlupItem::OnMouseEnter(int x, int y) {
  CPlantLvlUpWnd::s_nHoverIndex = m_nIndex;
  m_bPointerInside = 1;
  if (PlantId()) {
    g_HoverTipBox.Reset();
    g_HoverTipBox.AddLine(kLvlTitleColour, m_Plant.m_strName.c_str(), 1);
    g_HoverTipBox.AddLine(kLvlLineColour, "单击选择此植物升级", 1);
  }
  return CControl::OnMouseEnter(x, y);
}

// Clears the index whichever cell set it, so a move between cells must deliver this before the
// next cell's OnMouseEnter.
bool CPlantLvlupItem::OnMouseOut(int x, int y, CControl* newHover) {
  CPlantLvlUpWnd::s_nHoverIndex = -1;
  m_bPointerInside = 0;
  return CControl::OnMouseOut(x, y, newHover);
}

bool CPlantLvlupItem::OnLeftButtonUp(int x, int y) {
  const bool taken = CControl::OnLeftButtonUp(x, y);
  // The cell passes its own address as data, and Msg finds the cell by comparing addresses. Empty
  // cells send nothing, so OnClickCell receives a real plant id from here.
  if (PlantId() && GetParent()) GetParent()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
  return taken;
}

void CPlantLvlupItem::Draw() {
  if (!m_bVisible) return;
  char caption[32];
  if (PlantId()) {
    const int level = CGardenMgr::GetOwnPlantLevel(PlantId());
    DrawTexById(0, 0, CGardenMgr::GetLevelFramePic(level), kInterfacePack, kLvlWhite);
    DrawTexById(0, 0, m_Plant.m_nTex, CGardenMgr::kLandPack, kLvlWhite);
    std::snprintf(caption, sizeof caption, "等级 %d", level);
  } else {
    DrawTexById(0, 0, kLvlEmptyPic, kInterfacePack, kLvlWhite);
    DrawTexById(0, 0, kLvlLockedPic, kInterfacePack, kLvlWhite);
    std::snprintf(caption, sizeof caption, "未获得");
  }
  TextOutAlign(0, m_nHeight - 16, kWidth, caption, 1, kLvlWhite, 0, 0, 0, 1);
}

// ---- CPlantLvlUpWnd ---------------------------------------------------------------------

CPlantLvlUpWnd::~CPlantLvlUpWnd() {
  m_Success.ReleaseTex();
  m_Failure.ReleaseTex();
  // The index is static and outlives the window; left set, it would make the next window frame a
  // cell the pointer is not on.
  if (s_nHoverIndex >= 0) s_nHoverIndex = -1;
}

int CPlantLvlUpWnd::Mode() { return CGardenMgr::GetResearchKind(); }

// Index must equal the cell's position in m_Cells, because Draw uses the hover index as a
// subscript.
CPlantLvlupItem* CPlantLvlUpWnd::AddCell(int index, int x, int y, WORD plantId) {
  auto* cell = new CPlantLvlupItem;
  AddControl(cell, -1);
  cell->Create(this, x, y, CPlantLvlupItem::kWidth, CPlantLvlupItem::kHeight, CS_NOBACK, 0, nullptr);
  cell->m_nIndex = index;
  cell->SetPlant(plantId);
  m_Cells.push_back(cell);
  return cell;
}

void CPlantLvlUpWnd::OnCreate() {
  GUARD("CPlantLvlUpWnd::OnCreate");
  m_Success.LoadTex(kLvlSuccessPic, kInterfacePack);
  m_Failure.LoadTex(kLvlFailurePic, kInterfacePack);
  const SGardenBytes<20>& research = CGardenMgr::ResearchResult();
  const int mode = Mode();
  if (mode == 6) {
    // Five plant ids lie at bytes 6, 8, 10, 12 and 14 of the result. The cells start stacked at x
    // 0 and SlideCells fans them out.
    for (int i = 0; i < 5; ++i) AddCell(i, 0, 0, research.U16(6 + 2 * i));
  } else if (mode == 7) {
    // Centres the two rows, 204 pixels together, in the window height: a height of 304 gives y0 =
    // 50.
    const int y0 = (m_nHeight - 2 * CPlantLvlupItem::kHeight) / 2;
    for (int r = 0; r < 2; ++r) {
      for (int i = 0; i < kLvlRowCells; ++i) {
        // The upper row starts at the right end and the lower at the left, so they slide in
        // opposite directions. Plant ids are simply 1 to 16: row 1, column 2 is cell 10 with plant
        // 11.
        AddCell(kLvlRowCells * r + i, r == 0 ? kLvlRowStart : 0, y0 + r * CPlantLvlupItem::kHeight,
                static_cast<WORD>(kLvlRowCells * r + i + 1));
      }
    }
    m_pClose = new CCtrlButtonS;
    AddControl(m_pClose, -1);
    m_pClose->Create(this, m_nWidth - kLvlCloseRight, 0, kLvlCloseStyle, 0);
  } else {
    // Three cells start on the middle place, x 82; the outer two move apart later.
    for (int i = 0; i < 3; ++i) AddCell(i, CPlantLvlupItem::kWidth, 0, research.U16(6 + 2 * i));
  }
  m_pTip = new CGardenPlantItem;
  AddControl(m_pTip, -1);
  m_pTip->Create(this, 0, 0, 0, 0, CS_NOBACK, 0, nullptr);
  m_pTip->SetItemType(0, CGardenPlantItem::TYPE_RESEARCH_TIP);
  m_pTip->SetShow(0);
  m_pTip->SetEnable(0);
  // Placed below the last cell, so the cells must exist by now. Without cells it goes under the
  // window's lower edge.
  const int tipY = m_Cells.empty() ? m_nHeight + kLvlTipDrop : m_Cells.back()->m_nY + kLvlTipGap;
  m_pTip->Move((m_nWidth - m_pTip->m_nWidth) / 2, tipY);
  // Starting both counters equal keeps the display still until an answer changes the target.
  m_nShownFragments = m_nTargetFragments = static_cast<int>(CGardenMgr::OwnInfo().GeneFragments());
}

bool CPlantLvlUpWnd::OnMouseOut(int x, int y, CControl* newHover) {
  if (m_pTip) {
    m_pTip->SetShow(0);
    m_pTip->SetEnable(0);
  }
  return CControl::OnMouseOut(x, y, newHover);
}

// Hovering a cell also sets the cost that DrawAdvanced shows. An empty cell sets it to 0, which
// suppresses the shortage warning; the level check keeps the read inside kCost.
bool CPlantLvlUpWnd::OnMouseEnterChild(CControl* child) {
  const auto* cell = dynamic_cast<const CPlantLvlupItem*>(child);
  if (!cell || std::find(m_Cells.begin(), m_Cells.end(), cell) == m_Cells.end()) return true;
  m_pTip->SetShow(1);
  m_pTip->SetSeedResearchTips(cell->PlantId());
  if (!cell->PlantId()) {
    m_wCost = 0;
  } else {
    const int level = CGardenMgr::GetOwnPlantLevel(cell->PlantId());
    if (level <= kCostLevels - 1) m_wCost = kCost[level];
  }
  return true;
}

bool CPlantLvlUpWnd::OnMouseLeaveChild(CControl* child, CControl*) {
  // Leaving the tip panel itself does not hide it, only leaving another child does.
  if (child != m_pTip && m_pTip) m_pTip->SetShow(0);
  return true;
}

// The mode is read when the request goes out, so after a confirmation it is the mode at that later
// moment.
void CPlantLvlUpWnd::SendLevelUp(WORD plantId) {
  CGardenMgr::SendRequest(kLvlRequest, 0, plantId, static_cast<WORD>(Mode()));
}

bool CPlantLvlUpWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPlantLvlUpWnd::Msg");
  if (code == AUTO_GARDEN) {
    switch (type) {
      case kLvlGain: m_nGainCountdown = kGainFrames; return true;
      // The data is the plant id that OnClickCell stored in the message box.
      case kLvlConfirmOk: SendLevelUp(static_cast<WORD>(data)); return true;
      case kLvlConfirmCancel: return true;
      case kLvlAnswer:
        // Result 1 is a success, 0 a failure that keeps the level and 2 a failure that lowers it;
        // DrawEffects tells the last two apart by reading the record again.
        switch (LevelUpRecord().U8(2)) {
          case 1: m_Success.Start(1, 4); break;
          case 0:
          case 2: m_Failure.Start(1, 4); break;
          default: break;
        }
        m_nGainCountdown = kGainFrames;
        // Only the target jumps; the shown number follows in DrawAdvanced. With 1000 fragments and
        // a change of -250 the target is 750 at once.
        m_nTargetFragments += RecordChange();
        return true;
      default: return CControl::Msg(code, type, data);
    }
  }
  if (code == CN_CLICK && data) {
    if (m_pClose && data == reinterpret_cast<intptr_t>(m_pClose)) {
      PostDone();
      return true;
    }
    // Data is only compared as an address and not dereferenced, so a click from another control
    // falls through to the base class.
    for (const CPlantLvlupItem* cell : m_Cells) {
      if (data != reinterpret_cast<intptr_t>(cell)) continue;
      OnClickCell(cell);
      return true;
    }
  }
  return CControl::Msg(code, type, data);
}

void CPlantLvlUpWnd::PostDone() {
  // DrawEffects goes on using members after this call, so the receiver must not destroy the window
  // before Draw has returned.
  CSelfHelper::PushFrameMsg(AUTO_GARDEN, kLvlDone, reinterpret_cast<intptr_t>(this));
}

// No click while the success effect plays or lies on screen.
void CPlantLvlUpWnd::OnClickCell(const CPlantLvlupItem* cell) {
  if (m_Success.GetState() != CTexAnimation::IDLE) return;
  const WORD plant = cell->PlantId();
  const int mode = Mode();
  // Modes 3 and 7 skip the confirmation. In the others a plant at level 41 is sent directly and
  // one at 42 asks first.
  if (mode == 3 || mode == 7 || CGardenMgr::GetOwnPlantLevel(plant) <= kMaxSafeLevel) {
    SendLevelUp(plant);
    return;
  }
  const std::string name = g_XmlGardenMgr.GetPlantName(plant);
  char text[320];
  std::snprintf(text, sizeof text, "你的[%s]将进行升级，由于你的[%s]等级高于41级，升级失败有可能降低等级，确认升级吗？",
                name.c_str(), name.c_str());
  tagMsgBoxInfo box;
  box.strText = text;
  // Both buttons answer through this window's Msg; OK brings the plant id back, so no pending
  // choice has to be kept here.
  box.nOkCode = AUTO_GARDEN;
  box.nOkType = kLvlConfirmOk;
  box.nOkData = plant;
  box.nCancelCode = AUTO_GARDEN;
  box.nCancelType = kLvlConfirmCancel;
  box.dwFlags = kConfirmFlags;
  CMsgBoxMgr::PushMsg(box);
}

void CPlantLvlUpWnd::AddTipLines(const std::vector<std::string>& lines) {
  std::string tip;
  // The style block states the number of lines and has to come before them.
  CAutoTip::AppendStyle(tip, kLvlTipFrames, static_cast<int>(lines.size()), 0);
  for (const std::string& line : lines) CAutoTip::AppendLine(tip, line.c_str(), kLvlGreen, 1, 1);
  g_AutoTip.AddTip(reinterpret_cast<const BYTE*>(tip.data()), static_cast<int>(tip.size()));
}

void CPlantLvlUpWnd::Draw() {
  GUARD("CPlantLvlUpWnd::Draw");
  if (!m_bVisible) return;
  // The shade covers the garden, two parents up, in screen coordinates. It is drawn first so that
  // the window's own content stays bright.
  CControl* garden = GetParent() ? GetParent()->GetParent() : nullptr;
  if (g_pGraphic && garden) {
    g_pGraphic->FillRect(kLvlShade, garden->m_nScreenX, garden->m_nScreenY, garden->m_nScreenX + garden->m_nWidth,
                         garden->m_nScreenY + garden->m_nHeight);
  }
  if (Mode() == 7) {
    DrawAdvanced();
  } else {
    TextOutAlign(0, -40, m_nWidth, "请选择一个植物进行升级", 1, kLvlYellow, 0, 0, 0, 1);
  }
  DrawControls();
  // The frame goes over the cells, so it follows DrawControls. The range check matters because the
  // index is static and not tied to this window's cells.
  if (s_nHoverIndex >= 0 && s_nHoverIndex < static_cast<int>(m_Cells.size())) {
    const CPlantLvlupItem* cell = m_Cells[static_cast<size_t>(s_nHoverIndex)];
    DrawTexById(cell->m_nX - 11, cell->m_nY - 10, kLvlHoverPic, kInterfacePack, kLvlWhite);
  }
  DrawEffects();
  // Moving the cells last means the new positions show from the next frame.
  SlideCells();
}

void CPlantLvlUpWnd::DrawAdvanced() {
  const int a = (m_nWidth - 200) / 2;
  char text[64];
  DrawTexById(a, 0, kLvlPanelPic, kInterfacePack, kLvlWhite);
  std::snprintf(text, sizeof text, "当前碎片：%d", m_nShownFragments);
  TextOutAlign(a, 33, 200, text, 1, kLvlGreen, 0, 0, 1, 1);
  if (m_nGainCountdown > 0) {
    std::snprintf(text, sizeof text, "%d", RecordChange());
    // The change floats up one pixel every two frames: at countdown 50 it stands at y 33, at 10 it
    // is 20 pixels higher.
    TextOut(a + 180, 33 - (kGainFrames - m_nGainCountdown) / 2, text, kLvlGreen, 0, 0, 0, 1);
    --m_nGainCountdown;
  }
  // Compares with the target and not the shown number, so the warning does not wait for the
  // counter to catch up.
  const bool short_ = m_wCost != 0 && m_nTargetFragments < m_wCost;
  if (short_) TextOutAlign(a, 87, 200, "基因碎片不足", 1, kLvlRed, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "升级消耗：%d", m_wCost);
  TextOutAlign(a, 60, 200, text, 1, short_ ? kLvlRed : kLvlGreen, 0, 0, 1, 1);
  // Counts up by one a frame but down in steps of a 25th of the change. A change of -250 drops 10
  // a frame and takes 25 frames; the clamp stops it from passing the target.
  if (m_nShownFragments < m_nTargetFragments) {
    ++m_nShownFragments;
  } else if (m_nShownFragments > m_nTargetFragments) {
    const int step = std::max(1, std::abs(RecordChange()) / 25);
    m_nShownFragments = std::max(m_nTargetFragments, m_nShownFragments - step);
  }
}

void CPlantLvlUpWnd::DrawEffects() {
  CControl* garden = GetParent() ? GetParent()->GetParent() : nullptr;
  const int gx = garden ? garden->m_nScreenX : m_nScreenX, gy = garden ? garden->m_nScreenY : m_nScreenY;
  const int mode = Mode();
  const SGardenBytes<9>& record = LevelUpRecord();
  const std::string name = g_XmlGardenMgr.GetPlantName(record.U16(0));
  const int level = record.U16(3);
  char first[160], second[64];
  if (m_Success.Play(gx, gy) == CTexAnimation::PLAY_ENDED) {
    if (level == kLvlTopLevel) {
      std::snprintf(first, sizeof first, "恭喜你,你的[%s]等级提升到顶级了！", name.c_str());
      AddTipLines({first});
    } else {
      std::snprintf(first, sizeof first, "恭喜你,你的[%s]等级提升了", name.c_str());
      // The record holds only the new level, so the old one is computed: mode 3 gains three
      // levels, the others one. A new level of 23 reads 20 to 23 in mode 3.
      std::snprintf(second, sizeof second, "等级 %d → 等级 %d", level - (mode == 3 ? 3 : 1), level);
      AddTipLines({first, second});
    }
  }
  if (m_Success.GetState() == CTexAnimation::FINISHED) {
    // Holds the last frame until kTail is reached, then resets the effect; OnClickCell takes
    // clicks again once it is idle.
    if (m_Success.GetOverTicks() < kTail) {
      m_Success.DrawLastFrame(gx, gy);
    } else {
      m_Success.Reset();
      // Mode 7 stays open after a success for further level-ups; the other modes ask to be
      // removed.
      if (mode == 7) {
        if (m_pClose) m_pClose->SetEnable(1);
      } else {
        PostDone();
      }
    }
  }
  if (m_Failure.Play(gx, gy) == CTexAnimation::PLAY_ENDED) {
    if (record.U8(2) == 2) {
      std::snprintf(first, sizeof first, "很遗憾,你的[%s]等级下降了", name.c_str());
      // Result 2 means exactly one level lost, so a recorded level of 41 is shown as 42 to 41.
      std::snprintf(second, sizeof second, "等级 %d → 等级 %d", level + 1, level);
      AddTipLines({first, second});
    } else {
      AddTipLines({"很遗憾，本次升级没有成功"});
    }
    if (mode != 7) PostDone();
  }
  if (m_Failure.GetState() == CTexAnimation::FINISHED) {
    if (m_Failure.GetOverTicks() < kTail) {
      m_Failure.DrawLastFrame(gx, gy);
    } else {
      m_Failure.Reset();  // posted once, not every frame after
      PostDone();
    }
  }
}

void CPlantLvlUpWnd::SlideCells() {
  const int mode = Mode();
  const int n = static_cast<int>(m_Cells.size());
  if (mode == 6) {
    // Each cell covers a 25th of its own distance a frame, so they arrive nearly together: cell 1
    // moves 3 pixels a frame to 82, cell 4 moves 13 to 328. Integer division leaves a rest, which
    // min cuts off at the goal.
    for (int i = 1; i < n && i < 5; ++i) {
      CPlantLvlupItem* cell = m_Cells[static_cast<size_t>(i)];
      const int t = CPlantLvlupItem::kWidth * i;
      if (cell->m_nX < t) cell->Move(std::min(t, cell->m_nX + t / 25), 0);
    }
  } else if (mode == 7) {
    // The step is negative here: cell 0 moves -574 / 25 = -22 a frame. Cell 7 already stands at
    // its goal of 574.
    for (int i = 0; i < kLvlRowCells && i < n; ++i) {
      CPlantLvlupItem* cell = m_Cells[static_cast<size_t>(i)];
      const int t = CPlantLvlupItem::kWidth * i;
      if (cell->m_nX > t) cell->Move(std::max(t, cell->m_nX + (t - kLvlRowStart) / 25), cell->m_nY);
    }
    for (int i = 1; i < kLvlRowCells && kLvlRowCells + i < n; ++i) {
      CPlantLvlupItem* cell = m_Cells[static_cast<size_t>(kLvlRowCells + i)];
      const int t = CPlantLvlupItem::kWidth * i;
      if (cell->m_nX < t) cell->Move(std::min(t, cell->m_nX + t / 25), cell->m_nY);
    }
  } else if (n >= 3 && m_Cells[0]->m_nX > 0) {
    // The outer cells travel the same 82 pixels in opposite directions, so the position of cell 0
    // decides when both stop.
    m_Cells[0]->Move(std::max(m_Cells[0]->m_nX - 3, 0), 0);
    m_Cells[2]->Move(std::min(m_Cells[2]->m_nX + 3, 2 * CPlantLvlupItem::kWidth), 0);
  }
}
