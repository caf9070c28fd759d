/*
 * Runs the two windows through which a player gives magic cores from the bag to the guild. The
 * first looks up the core stack in the bag, shows the guild's stock and daily use, and opens the
 * purchase, ranking or count window by posting toggle messages. The message for the count window
 * carries the size of the stack. There a number box, a slider and two step buttons choose how many
 * to give, and OK caps the number, sends one guild request and closes the window.
 */
#include "guild/GuildCoreWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "model/guild/GuildMgr.h"
#include "model/guild/GuildRequests.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CGuildMCrystalWnd, CCtrlWindowSAuto, "CGuildMCrystalWnd", 1);
REGISTER_TAG_CLASS(CGuildSetMCNum, CCtrlWindowSAuto, "CGuildSetMCNum", 1);

namespace {

constexpr DWORD kCoreTextColor = 0xFFFFFFFF;
constexpr DWORD kCountColor = 0xFFFFFF00;
constexpr int kCoreFont = 1;
constexpr int kCorePicture = 2353, kCorePicturePack = 5;
// A magic core in the bag: its kind word and its two shape bytes.
constexpr WORD kCoreStdMode = 268;
constexpr BYTE kCoreShapeHigh = 4, kCoreShapeLow = 93;
constexpr int kShapeOffset = 32;
constexpr int kEditDigits = 3;

void ShowNumber(CCtrlEdit* edit, int value) {
  if (!edit) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  edit->SetText(text);
}

}  // namespace

// Reports the first matching slot only; cores in later slots are not added. A match whose GetKind
// is not 0 counts as found, with a count of 0.
SCoreStack FindBagCoreStack() {
  SCoreStack stack;
  if (!g_pCharacter) return stack;
  for (int i = 0; i < BAG_SLOTS; i++) {
    const tagGood& good = g_pCharacter->m_Items[PACKS_BAG + i];
    if (good.GetStdMode() != kCoreStdMode || good.GetByte(kShapeOffset) != kCoreShapeHigh ||
        good.GetByte(kShapeOffset + 1) != kCoreShapeLow) {
      continue;
    }
    stack.found = true;
    stack.count = good.GetKind() == 0 ? good.GetWord(GOOD_OFS_AMOUNT) : 0;
    break;
  }
  return stack;
}

// ---- the magic-core window ----

bool CGuildMCrystalWnd::Create(CControl* parent, int page) {
  GUARD("CGuildMCrystalWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  // A window left without a size by the base creation would have no area to show or click, so it
  // gets a plain panel.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  return created;
}

void CGuildMCrystalWnd::OnCreate() {
  GUARD("CGuildMCrystalWnd::OnCreate");
  SetCloseButton(373, 5, 1);
  CreateButton(18, 115, &m_pContribute, 784, 1, 1, nullptr);
  CreateButton(144, 115, &m_pBuy, 785, 1, 1, nullptr);
  CreateButton(270, 115, &m_pRanking, 786, 1, 1, nullptr);
  UpdateCoreCount();
}

void CGuildMCrystalWnd::UpdateCoreCount() {
  const SCoreStack stack = FindBagCoreStack();
  m_bCoreFound = stack.found ? 1 : 0;
  m_nCoreCount = stack.count;
}

// Posts the address of the offer as the message's data, with a position 180 pixels to the right of
// this window's left edge.
void CGuildMCrystalWnd::CallAutoSale() {
  // The record outlives the window: the purchase window reads it when it opens.
  static PopNoticeData offer;
  char text[64];
  std::snprintf(text, sizeof text, "   购买魔核数量2 /  价格%d点券", 1);
  offer = PopNoticeData{kCoreTemplate, m_nScreenX + 180, m_nScreenY, text};
  PostWnd(AUTO_AUTO_SALE, AUTO_TYPE_TOGGLE, reinterpret_cast<intptr_t>(&offer));
}

bool CGuildMCrystalWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGuildMCrystalWnd::Msg");
  if (code == CN_CLICK) {
    // Clicks carry the address of the control as data. The null test keeps a button that was not
    // created from matching data of 0.
    const auto is = [data](const CControl* ctrl) { return ctrl && data == reinterpret_cast<intptr_t>(ctrl); };
    if (is(m_pContribute)) {
      // The bag may have changed since the window opened, so the stack is looked up again before
      // its count is handed on.
      UpdateCoreCount();
      if (!m_bCoreFound) {
        CMsgBoxMgr::PopSimpleAlert("对不起，您的包裹中没有魔核，完成每日旅团任务即可获得魔核。", 0, 0, 0, 0);
      } else if (RootWindow()) {
        PostWnd(AUTO_GUILD_SET_MC_NUM, AUTO_TYPE_TOGGLE, m_nCoreCount);
      }
      return true;
    }
    if (is(m_pBuy)) {
      CallAutoSale();
      return true;
    }
    if (is(m_pRanking)) {
      PostWnd(AUTO_CORE_RANK, AUTO_TYPE_TOGGLE, 0);
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGuildMCrystalWnd::OnDraw() {
  GUARD("CGuildMCrystalWnd::OnDraw");
  DrawTexById(52, 55, kCorePicture, kCorePicturePack, 0xFFFFFFFF);
  // Without a character there are no guild figures to read, but the picture and the notes are
  // still drawn.
  if (g_pCharacter) {
    char text[32];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(g_pCharacter->m_GuildMgr.stateBlock.coreStock));
    TextOut(248, 52, text, kCoreTextColor, 0, 0, 0, kCoreFont);
    std::snprintf(text, sizeof text, "%d", g_pCharacter->m_GuildMgr.info.dailyCoreUse);
    TextOut(248, 80, text, kCoreTextColor, 0, 0, 0, kCoreFont);
  }
  static const struct {
    int y;
    const char* text;
  } kNotes[] = {{160, "1、魔核拥有维持旅团正常运作的神奇能量，旅团每天的运作都"},
                {185, "需要不断的消耗魔核，一旦消耗中断，旅团功能就会暂停；"},
                {205, "2、每贡献1颗魔核可以获得2点旅团荣誉点，荣誉点用于学习"},
                {225, "各种旅团技能；"},
                {245, "3、魔核可以通过游戏内各种途径获得"}};
  for (const auto& note : kNotes) TextOut(30, note.y, note.text, kCoreTextColor, 0, 0, 0, kCoreFont);
}

// ---- the count window ----

bool CGuildSetMCNum::Create(CControl* parent, int page) {
  GUARD("CGuildSetMCNum::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  return created;
}

void CGuildSetMCNum::OnCreate() {
  GUARD("CGuildSetMCNum::OnCreate");
  m_nCount = 0;
  CreateButton(55, 102, &m_pOk, 4, 1, 1, nullptr);
  CreateButton(210, 102, &m_pCancel, 5, 1, 1, nullptr);
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, kCoreFont, -1, kCoreTextColor, CS_NOBACK, 182, 10, 120, 23);
  m_pEdit->SetNumberOnly(1);
  m_pEdit->SetMaxLength(kEditDigits);
  m_pEdit->SetCaretColor(0xFFFFFFFF);
  m_pEdit->SetTips("手动输入数量");
  m_pSlider = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  m_pSlider->m_bVertical = 0;
  AddControl(m_pSlider, -1);
  m_pSlider->Create(this, 97, 58, 190, 20, SCROLL_DEFAULT_SKIN);
  // m_nMax has to be set before this runs. A range of at least 1 leaves room for the position 1
  // set next, even when the maximum is 0.
  m_pSlider->SetRange(m_nMax != 0 ? m_nMax : 1);
  m_pSlider->SetPos(1);
  // A tenth of the maximum: 57 gives 5, while 7 gives 0 and is raised to 1 so that a page step
  // still moves.
  m_pSlider->m_nPageStep = std::max(m_nMax / 10, 1);
  CreateButton(74, 58, &m_pMinus, 241, 1, 1, nullptr);
  CreateButton(292, 58, &m_pPlus, 240, 1, 1, nullptr);
  m_pEdit->SetFocus();
}

void CGuildSetMCNum::OnAfterCreate() {
  if (m_pEdit) m_pEdit->SetFocus();
}

// The box takes the argument but the slider takes m_nCount, so callers change m_nCount first.
void CGuildSetMCNum::ShowCount(int shown) {
  ShowNumber(m_pEdit, shown);
  if (m_pSlider) m_pSlider->SetPos(m_nCount);
}

bool CGuildSetMCNum::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGuildSetMCNum::Msg");
  const auto is = [data](const CControl* ctrl) { return ctrl && data == reinterpret_cast<intptr_t>(ctrl); };
  if (code == CN_CLICK) {
    if (is(m_pPlus)) {
      if (m_nCount < m_nMax) m_nCount++;
      ShowCount(m_nCount);
      return true;
    }
    if (is(m_pMinus)) {
      if (m_nCount > 1) m_nCount--;
      ShowCount(m_nCount);
      return true;
    }
    if (is(m_pOk)) {
      const char* typed = m_pEdit ? m_pEdit->GetText() : "";
      // The typed text is read only here. Empty text gives 0, and 250 with a maximum of 40 gives
      // 40; OnOK sees to the lower bound.
      m_nCount = std::min(static_cast<int>(std::strtol(typed, nullptr, 10)), m_nMax);
      OnOK();
      return true;
    }
    if (is(m_pCancel)) {
      OnClickCloseButton();
      return true;
    }
  }
  if (code == CN_SCROLL && is(m_pSlider)) {
    // With a maximum of 0 the slider still has a range of 1, so its messages are taken but change
    // nothing.
    if (m_nMax != 0) {
      m_nCount = m_pSlider->GetPos();
      if (m_nCount == 0) {
        m_nCount = 1;
        m_pSlider->SetPos(1);
      }
      ShowNumber(m_pEdit, std::min(m_nCount, m_nMax));
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGuildSetMCNum::OnOK() {
  // A negative count is raised to 0 before the cast, since -1 as a WORD would be 65535.
  SendGuildRequest(GUILD_REQ_CONTRIBUTE, static_cast<WORD>(std::max(m_nCount, 0)));
  OnClickCloseButton();
}

void CGuildSetMCNum::OnDraw() {
  GUARD("CGuildSetMCNum::OnDraw");
  DrawTexById(23, 47, kCorePicture, kCorePicturePack, 0xFFFFFFFF);
  // With a maximum of 0 no number is drawn over the picture.
  if (m_nMax != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_nMax);
    TextOut(19, 44, text, kCountColor, 0, 0, 0, kCoreFont);
  }
  TextOut(20, 20, "请选择您要贡献的魔核数量", kCountColor, 0, 0, 0, kCoreFont);
}
