/*
 * Runs the nine-cell treasure game on screen. A click asks the global g_TreasureGridMgr to open a
 * cell, and its answer comes back as a result message that hides the opened buttons and starts
 * their effects. The opened cells and prize records stay in that state; the window adds a busy
 * flag, the effects and a list of delays. When a turn is over the busy flag blocks clicks until a
 * delay, polled while drawing, resets both sides and asks for a new turn.
 */
#include "events/TreasureGridWnd.h"

#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "controls/LookButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"

namespace {

constexpr DWORD kTreasureWhite = 0xFFFFFFFF, kRevealedColour = 0xB0FFFFFF;
constexpr int kTreasureFont = 1;

}  // namespace

// ---- the window ---------------------------------------------------------------------

CTreasureGridWnd::CTreasureGridWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

CTreasureGridWnd::~CTreasureGridWnd() { g_TreasureGridMgr.EndTurn(); }

void CTreasureGridWnd::OnCreate() {
  GUARD("CTreasureGridWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  for (int c = 0; c < CTreasureGridMgr::kCells; c++) {
    m_pCells[c] = AddLookButton(this, CellX(c), CellY(c), kCellLook, nullptr);
    m_pIcons[c] = new CCtrlGoodIcon;
    AddControl(m_pIcons[c], -1);
    m_pIcons[c]->Create(this, CellX(c) + 3, CellY(c) + 3, CTreasureGridMgr::kGridPack, c);
    m_pIcons[c]->SetTips("点开格子获得奖品");
  }
  for (int p = 0; p < CTreasureGridMgr::kPrizes; p++) {
    m_pPrizes[p] = new CCtrlGoodIcon;
    AddControl(m_pPrizes[p], -1);
    // Four prizes to a row: prize 5 lands at x 211 + 49 = 260 and y 99 + 48 = 147.
    m_pPrizes[p]->Create(this, 211 + 49 * (p % 4), 99 + 48 * (p / 4), CTreasureGridMgr::kPrizePack, p);
  }
  CTreasureGridMgr::ClearGridItems();
  CTreasureGridMgr::AskTurn();
}

void CTreasureGridWnd::OnClickGrid(int cell) {
  // Both real clicks and the automatic opening of the last cell pass here, so a finished turn
  // stops either.
  if (m_bBusy) return;
  g_TreasureGridMgr.OpenCell(cell);
}

// Adds an effect for each opened cell that has none yet. Finished effects stay in m_Effects, so a
// later result does not replay them.
void CTreasureGridWnd::SetEffect(int sub) {
  bool first = true;
  for (int cell : g_TreasureGridMgr.m_Opened) {
    const bool has = std::any_of(m_Effects.begin(), m_Effects.end(), [&](const CellEffect& e) { return e.nCell == cell; });
    if (has) continue;
    CellEffect effect;
    effect.nCell = cell;
    // At the end of a turn the first cell still without an effect is taken as the bomb and gets
    // two sequences at once; other cells get the prize effect.
    const bool bomb = sub == CTreasureGridMgr::SUB_TURN_END && first;
    for (int sequence : bomb ? std::vector<int>{kBombEffectA, kBombEffectB} : std::vector<int>{kPrizeEffect}) {
      CMagicEffectPlayer player;
      player.Push(sequence);
      effect.players.push_back(player);
    }
    m_Effects.push_back(effect);
    first = false;
  }
}

void CTreasureGridWnd::OnResult(int sub) {
  const bool allOpen = static_cast<int>(g_TreasureGridMgr.m_Records.size()) >= CTreasureGridMgr::kCells;
  if (sub == CTreasureGridMgr::SUB_TURN_END || (sub == CTreasureGridMgr::SUB_PRIZE && allOpen)) {
    // Set before the last-cell step below, so that step cannot open a cell of a turn that is
    // already over.
    m_bBusy = 1;
    m_Delays.push_back({1, GetTickCount() + kNextTurnMs});
  }
  SetEffect(sub);
  for (int cell : g_TreasureGridMgr.m_Opened) {
    m_pCells[cell]->SetShow(0);
    m_pCells[cell]->SetEnable(0);
  }
  // With eight cells opened, the ninth is opened without waiting for a click.
  if (g_TreasureGridMgr.m_Opened.size() == CTreasureGridMgr::kCells - 1) {
    for (int c = 0; c < CTreasureGridMgr::kCells; c++) {
      if (m_pCells[c]->IsShow() && m_pCells[c]->IsEnable()) OnClickGrid(c);
    }
  }
}

void CTreasureGridWnd::DelayProc() {
  const DWORD now = GetTickCount();
  bool next = false;
  for (SDelay& delay : m_Delays) {
    // The signed difference keeps working when the tick count wraps: due at 0x100 and now
    // 0xFFFFFF00 gives -512, so the delay still waits.
    if (delay.nKind == 0 || static_cast<int32_t>(now - delay.dwDue) < 0) continue;
    if (delay.nKind == 1) next = true;
    delay.nKind = 0;
  }
  m_Delays.erase(std::remove_if(m_Delays.begin(), m_Delays.end(), [](const SDelay& d) { return d.nKind == 0; }), m_Delays.end());
  // Runs after the loop and the erase, so several due delays start just one new turn.
  if (next) InitNextStart();
}

void CTreasureGridWnd::InitNextStart() {
  m_bBusy = 0;
  for (CCtrlButtonS* cell : m_pCells) {
    cell->SetShow(1);
    cell->SetEnable(1);
  }
  // The list must be emptied here, or SetEffect would skip these cells in the next turn.
  m_Effects.clear();
  g_TreasureGridMgr.InitNextStart();
  CTreasureGridMgr::AskTurn();
}

bool CTreasureGridWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTreasureGridWnd::Msg");
  if (code == CN_CLICK) {
    for (int c = 0; c < CTreasureGridMgr::kCells; c++) {
      if (m_pCells[c] && data == reinterpret_cast<intptr_t>(m_pCells[c])) {
        OnClickGrid(c);
        return true;
      }
    }
  }
  if (code == AUTO_TREASURE_GRID && type == TYPE_RESULT) {
    OnResult(static_cast<int>(data));
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CTreasureGridWnd::OnDraw() {
  // The delays have no timer of their own; the next turn starts on the first frame drawn after the
  // due time.
  DelayProc();
  TextOut(185, 12, "藏宝格", kTreasureWhite, 0, 0, 0, kTreasureFont);
  TextOut(253, 70, "上次获得的奖品：", kTreasureWhite, 0, 0, 0, kTreasureFont);
  TextOut(30, 223, "游戏规则：", kTreasureWhite, 0, 0, 0, kTreasureFont);
  const char* const rules[] = {"1、藏宝格中有8格为奖品，但有1格为炸弹；", "2、打开任意格子均可以获得里面的奖品；",
                               "3、奖品累积获得，碰到炸弹则本轮游戏结束；", "4、每轮游戏奖品不断变化，一轮最高可获得8件奖品；",
                               "5、每次点击扣除一张“藏宝格凭证”，可通过商城购买。"};
  for (int i = 0; i < 5; i++) TextOut(30, 240 + 17 * i, rules[i], kTreasureWhite, 0, 0, 0, kTreasureFont);
}

void CTreasureGridWnd::OnDrawTop() { DrawGridFront(); }

void CTreasureGridWnd::DrawGridFront() {
  for (int c = 0; c < CTreasureGridMgr::kCells; c++) {
    if (!g_TreasureGridMgr.IsOpened(c)) DrawTexById(CellX(c), CellY(c), kClosedPicture, kInterfacePack, kTreasureWhite);
  }
  for (const CTreasureGridMgr::SGridRecord& record : g_TreasureGridMgr.m_Records) {
    const int x = CellX(record.nIndex), y = CellY(record.nIndex);
    if (record.nKind == CTreasureGridMgr::KIND_REVEALED) {
      DrawTexById(x, y + 1, kRevealedPicture, kInterfacePack, kRevealedColour);
    } else if (record.nKind == CTreasureGridMgr::KIND_WON) {
      // Blend mode 2 is for the won picture alone; it goes back to 0 so that later drawing is not
      // blended the same way.
      if (g_pGraphic) g_pGraphic->SetBlendMode(2);
      DrawTexById(x - 42, y - 39, kWonPicture, kInterfacePack, kTreasureWhite);
      if (g_pGraphic) g_pGraphic->SetBlendMode(0);
    }
  }
  for (CellEffect& effect : m_Effects) {
    if (!effect.nActive) continue;
    bool running = false;
    for (CMagicEffectPlayer& player : effect.players) {
      // The |= calls Draw on every player even once one is known to be running; a short-circuit ||
      // would leave the second bomb sequence undrawn. Draw takes screen coordinates, unlike
      // DrawTexById above.
      running |= player.Draw(m_nScreenX + CellX(effect.nCell) - 40, m_nScreenY + CellY(effect.nCell) - 40);
    }
    if (!running) effect.nActive = 0;
  }
}
