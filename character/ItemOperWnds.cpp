/*
 * Four item windows: a dye picker that previews a coat colour on the player's figure, a window
 * that spends a ticket on a piece of equipment, and two crystal windows built on one base. In
 * each, OnCreate builds the controls, Msg reacts to clicks and OnDraw paints. The crystal windows
 * first take a record through ProcessParameter, and a click on their start button begins a
 * countdown. From then on drawing drives them: OnDraw moves the stage from counting to send to
 * sent and issues the request itself, so the stages advance only while the window is being drawn.
 */
#include "character/ItemOperWnds.h"

#include <cstdio>
#include <cstring>

#include "engine/gfx/Graphic.h"
#include "character/OtherPlayerWnds.h"
#include "character/PetJobWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "controls/HouseDrawing.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kOperDark = 0xFF101010, kOperCyan = 0xFF00FFFF, kOperYellow = 0xFFFFFF00, kOperWhite = 0xFFFFFFFF;

// ---- dye

constexpr int kDyePanelWidth = 180, kDyePanelHeight = 330;
constexpr int kDyeCloseX = 158, kDyeCloseY = 10, kDyeCloseLook = 455;
constexpr int kDyeOkX = 62, kDyeOkY = 296, kDyeOkLook = 4;
constexpr POINT kDyeTurnAt[2] = {{48, 163}, {122, 163}};
constexpr int kDyeTurnLook[2] = {88, 89};
constexpr int kDyeGridX = 7, kDyeGridY = 217, kDyeCellWidth = 32, kDyeCellHeight = 36;
constexpr int kDyeGridPicture = 7734;
constexpr POINT kDyeGridPictureAt = {9, 222};
constexpr int kDyeFigureX = -34, kDyeFigureY = 5, kDyeLooksKind = 5;
constexpr int kCoatColourByte = 1;  // of the looks record: the coat's colour in its high half

// ---- degrade

constexpr int kTicketPanelWidth = 190, kTicketPanelHeight = 170;
constexpr int kTicketOkX = 20, kTicketOkY = 135, kTicketCloseX = 95, kTicketCloseY = 135;
constexpr POINT kTicketSlotAt = {70, 61};
constexpr int kTicketTitleX = 93, kTicketTitleY = 27;
constexpr int kTicketGap = 58;
constexpr int kMainPack = 47;

// ---- crystals

constexpr int kCrystalSlot = 17, kCrystalLevel = 128;
constexpr int kCrystalTickSound = 9;
constexpr float kCountdownScale = 0.3f;
// The class and shape an item in the main pack must both have for FindGem to pick it.
constexpr int kCrystalGemClass = 268, kCrystalGemShape = 35;
constexpr int kMagicTextByte = 15;
const char* const kCrystalRows[4] = {"物攻", "魔攻", "物防", "魔防"};

// nLevel is matched exactly, and nX is the left edge at which the text is drawn in the window.
struct SCrystalSkill {
  int nLevel, nX;
  const char* szText;
};
const SCrystalSkill kCrystalSkills[] = {
    {20, 15, "恭喜你！你的魔水晶获得了攻击时一定概率击晕对方的技能"},
    {40, 15, "恭喜你！你的魔水晶获得了攻击时一定概率一击必杀的技能"},
    {60, 10, "恭喜你！你的魔水晶获得了攻击时一定概率全屏震击技能\t"},
    {80, 10, "恭喜你！你的魔水晶获得了攻击时一定概率全屏秒杀技能\t"},
};

// Chooses between the magic and the physical wording of the upgrade texts; without a character the
// physical wording is used.
bool MagicTexts() { return g_pCharacter && g_pCharacter->InfoByte(kMagicTextByte) != 0; }

}  // namespace

// ---- CClothColorWnd ------------------------------------------------------------------

bool CClothColorWnd::CellAt(int x, int y, int& column, int& row) {
  // The grid is 5 x 2 cells: its right and bottom edges belong to no cell.
  if (x < kDyeGridX || y < kDyeGridY || x >= kDyeGridX + kColumns * kDyeCellWidth ||
      y >= kDyeGridY + kRows * kDyeCellHeight) {
    // column and row are left untouched here, so callers may use them only when the result is
    // true.
    return false;
  }
  // Integer division gives the cell: the point (70, 260) yields column (70 - 7) / 32 = 1 and row
  // (260 - 217) / 36 = 1.
  column = (x - kDyeGridX) / kDyeCellWidth;
  row = (y - kDyeGridY) / kDyeCellHeight;
  return true;
}

void CClothColorWnd::OnCreate() {
  GUARD("CClothColorWnd::OnCreate");
  // The plain panel is a fallback for a window that has no size yet; an existing size is kept.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kDyePanelWidth, kDyePanelHeight);
  SetCloseButton(kDyeCloseX, kDyeCloseY, kDyeCloseLook);
  m_pOk = NewPetButton(this, kDyeOkX, kDyeOkY, kDyeOkLook);
  for (int i = 0; i < 2; i++) m_pTurn[i] = NewPetButton(this, kDyeTurnAt[i].x, kDyeTurnAt[i].y, kDyeTurnLook[i]);
  m_nDir = 4;
  // -1 in both means that no colour is chosen; the OK button, the preview and the blue frame all
  // test for it.
  m_nColumn = m_nRow = -1;
}

bool CClothColorWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CClothColorWnd::Msg");
  auto* from = reinterpret_cast<CControl*>(data);
  if (code == CN_CLICK && from && (from == m_pTurn[0] || from == m_pTurn[1])) {
    // The direction stays within 0 to 7. Adding 7 modulo 8 is a step back that never goes
    // negative: from 0 it gives 7, from 4 it gives 3.
    m_nDir = (m_nDir + (from == m_pTurn[0] ? 1 : 7)) % 8;
    return true;
  }
  if (code == CN_CLICK && from && from == m_pOk) {
    // With no cell chosen, OK only closes the window. Otherwise a confirmation opens first and
    // carries the colour with it, so the answer does not depend on this window still being there.
    if (m_nColumn >= 0 && m_nRow >= 0) {
      // The colour goes as both the reply's type and its data.
      const int colour = ColourOf(m_nColumn, m_nRow);
      CMsgBoxMgr::PopSimpleComfirm("你确定要选这种颜色染外套吗?", kConfirmReply, colour, colour, 0, 4, 5);
    }
    CSelfHelper::PushFrameMsg(AUTO_CLOTH_COLOR, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CClothColorWnd::OnLeftButtonUp(int x, int y) {
  int column = 0, row = 0;
  // A click outside the grid keeps the earlier choice. The base class receives the event in either
  // case.
  if (CellAt(x, y, column, row)) {
    m_nColumn = column;
    m_nRow = row;
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

void CClothColorWnd::OnDraw() {
  GUARD("CClothColorWnd::OnDraw");
  DrawTexById(kDyeGridPictureAt.x, kDyeGridPictureAt.y, kDyeGridPicture, kInterfacePack, 0xFFFFFFFF);
  TextOut(52, 10, "外套染色剂", kOperWhite, 0, 0, 0, 1);
  TextOut(14, 205, "请选择一种颜色：", kOperDark, 0, 0, 0, 1);
  if (const CCharacter* me = g_pCharacter) {
    StepLooksFrame(0, m_nFrameCounter, m_Looks.nFrame);
    m_Looks.nKind = kDyeLooksKind;
    m_Looks.nLook = me->GetLooks2();
    m_Looks.nSex = me->GetSex();
    // The looks are copied from the character on every draw, so the colour change below affects
    // only this window's copy and a newly clicked cell replaces the previous tint completely.
    for (int i = 0; i < 13; i++) m_Looks.byAppearance[i] = me->InfoByte(PLAYER_LOOKS + i);
    if (m_nColumn >= 0 && m_nRow >= 0) {
      BYTE& coat = m_Looks.byAppearance[kCoatColourByte];
      // Keeps the low half of the byte and puts the colour in the high half: a coat byte of 0x23
      // with colour 5 becomes 0x03 + 0x50 = 0x53. The colour has to stay within 0 to 15 to fit.
      coat = static_cast<BYTE>((coat & 0x0F) + 16 * ColourOf(m_nColumn, m_nRow));
    }
    m_Looks.nAction = 0;
    m_Looks.nDir = m_nDir;
    CFigurePainter::DrawLooks(m_nScreenX + kDyeFigureX, m_nScreenY + kDyeFigureY, m_Looks, 0);
  }
  if (!g_pGraphic) return;
  auto frame = [this](int column, int row, DWORD colour) {
    const int left = m_nScreenX + kDyeGridX + kDyeCellWidth * column, top = m_nScreenY + kDyeGridY + kDyeCellHeight * row;
    g_pGraphic->DrawRect(colour, left, top, left + kDyeCellWidth, top + kDyeCellHeight, 1);
  };
  // The chosen cell is framed in blue first and the cell under the pointer in red afterwards, so
  // red wins when they are the same cell.
  if (m_nColumn >= 0 && m_nRow >= 0) frame(m_nColumn, m_nRow, 0xFF0000FF);
  int column = 0, row = 0;
  // The pointer position is kept relative to the root window, while CellAt expects coordinates
  // within this window, hence the subtraction.
  if (m_pRoot && CellAt(m_pRoot->m_nPointerX - m_nScreenX, m_pRoot->m_nPointerY - m_nScreenY, column, row)) {
    frame(column, row, 0xFFFF0000);
  }
}

// ---- CDegradeTicketWnd ------------------------------------------------------------------

const char* CDegradeTicketWnd::TitleOf(int shape) {
  static const char* const kTitles[] = {"降7级属性", "降8级属性", "降9级属性", "降10级属性"};
  // Shapes count from 1 and the table from 0, so shape 3 takes kTitles[2]. Any other shape,
  // including the 0 left when the ticket was not found, gets the general title.
  return shape >= 1 && shape <= 4 ? kTitles[shape - 1] : "降级属性";
}

// Runs whenever the window is destroyed, whether or not a request was sent, so that equipment in
// the window's pack is given back.
CDegradeTicketWnd::~CDegradeTicketWnd() { CCtrlGoodIcon::ReturnItems(kPack, 0); }

// The parameter is the ticket's serial. The ticket is looked up in the main pack for its shape,
// which selects the title. A serial of 0 matches nothing, and the shape then stays 0.
void CDegradeTicketWnd::ProcessParameter(intptr_t serial) {
  m_dwTicket = static_cast<DWORD>(serial);
  m_nShape = 0;
  int slots = 0;
  const tagGood* bag = CCtrlGoodIcon::FindPack(kMainPack, slots);
  for (int i = 0; bag && i < slots; i++) {
    if (m_dwTicket && bag[i].GetSerial() == m_dwTicket) m_nShape = bag[i].GetShape();
  }
}

void CDegradeTicketWnd::OnCreate() {
  GUARD("CDegradeTicketWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kTicketPanelWidth, kTicketPanelHeight);
  // Empties the slot before the icon is created over it. OK checks only the serial, so a record
  // left from earlier use would otherwise be accepted as equipment.
  if (tagGood* slot = CCtrlGoodIcon::FindPackHead(kPack)) {
    slot->SetSerial(0);
    slot->SetFromPack(0);
    slot->SetFromPos(0);
  }
  m_pOk = NewPetButton(this, kTicketOkX, kTicketOkY, 4);
  m_pCancel = NewPetButton(this, kTicketCloseX, kTicketCloseY, 5);
  m_pSlot = new CCtrlGoodIcon;
  AddControl(m_pSlot, -1);
  m_pSlot->Create(this, kTicketSlotAt.x, kTicketSlotAt.y, kPack, 0);
  m_pSlot->SetTips("放入装备");
  Dock();
}

// The pack window and this one, 58 pixels apart, sit in the middle of the
// screen side by side.
void CDegradeTicketWnd::Dock() {
  CCtrlWindowSAuto* pack = m_pRoot ? OpenPackWnd() : nullptr;
  if (!pack) return;
  // With a root of 1024 x 768, a pack window of 300 x 400 and this one 190 wide, the pair is 300 +
  // 58 + 190 = 548 wide. The pack goes to x = (1024 - 548) / 2 = 238, y = 184, and this window to
  // x = 238 + 300 + 58 = 596. If no pack window is available, this window stays where it is.
  const int pairWidth = pack->m_nWidth + kTicketGap + m_nWidth;
  const int x = (m_pRoot->m_nWidth - pairWidth) / 2, y = (m_pRoot->m_nHeight - pack->m_nHeight) / 2;
  pack->Move(x, y);
  Move(pack->m_nX + pack->m_nWidth + kTicketGap, pack->m_nY);
}

bool CDegradeTicketWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CDegradeTicketWnd::Msg");
  auto* from = reinterpret_cast<CControl*>(data);
  if (code == CN_CLICK && from && from == m_pCancel) {
    CSelfHelper::PushFrameMsg(AUTO_DEGRADE_TICKET, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  if (code == CN_CLICK && from && from == m_pOk) {
    const tagGood* slot = CCtrlGoodIcon::FindPackHead(kPack);
    // An empty slot only raises the alert; the window stays open so that equipment can still be
    // put in.
    if (!slot || !slot->GetSerial()) {
      CMsgBoxMgr::PopSimpleAlert("请放入需要降级的装备。", 0, 0, 0, 0);
      return true;
    }
    // The order matters: the equipment goes as the first item and the ticket as the second.
    if (g_pGameControl) g_pGameControl->SEND_JEWEL_OPERATE(static_cast<int32_t>(slot->GetSerial()), m_dwTicket, kOperation);
    CSelfHelper::PushFrameMsg(AUTO_DEGRADE_TICKET, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CDegradeTicketWnd::OnDraw() {
  GUARD("CDegradeTicketWnd::OnDraw");
  // The 120-pixel box starts 60 pixels left of kTicketTitleX, which puts its middle at that
  // coordinate.
  TextOutAlign(kTicketTitleX - 60, kTicketTitleY, 120, TitleOf(m_nShape), 1, kOperWhite, 0, 0, 0, 1);
  TextOut(43, 113, "你确定要修改吗？", kOperWhite, 0, 0, 0, 1);
}

// ---- the crystal windows ------------------------------------------------------------------

const char* CMagicCrystalBase::RowName(int row) { return row >= 0 && row < 4 ? kCrystalRows[row] : ""; }

// Unpacks a record of at least 16 bytes and keeps no pointer to it. A null record leaves the
// current state unchanged.
void CMagicCrystalBase::ProcessParameter(intptr_t record) {
  const auto* bytes = reinterpret_cast<const BYTE*>(record);
  if (!bytes) return;
  for (int row = 0; row < 4; row++) {
    // Each row takes two bytes, the current value and then the added one. Row 3 is at 4 * 1 + 2 *
    // 1 = 6, so its values are bytes 6 and 7.
    const BYTE* word = bytes + 4 * (row / 2) + 2 * (row % 2);
    m_nCurrent[row] = word[0];
    m_nAdded[row] = word[1];
  }
  m_nMode = bytes[8];
  // Assembled with the lowest byte first: 78 56 34 12 gives 0x12345678. The top byte is widened to
  // DWORD before the shift so that a value of 0x80 or more does not run into the sign bit of an
  // int.
  m_dwFourth = static_cast<DWORD>(bytes[12] | bytes[13] << 8 | bytes[14] << 16 | static_cast<DWORD>(bytes[15]) << 24);
  // Each record read puts the window back to idle, which also abandons a running countdown.
  m_nStage = STAGE_IDLE;
}

// Hiding and disabling the button prevents a second click from restarting the countdown.
void CMagicCrystalBase::StartCountdown() {
  m_nStage = STAGE_COUNTING;
  m_dwCountStart = GetTickCount();
  m_dwCountLength = kCountdownMs;
  if (m_pStart) {
    m_pStart->SetShow(0);
    m_pStart->SetEnable(0);
  }
}

// Called on each draw while the stage is counting. The end takes several draws: the first one past
// the time limit sets the length to 0, the next sees that 0 and sets the send stage, and the one
// after that lets OnDraw send.
void CMagicCrystalBase::DrawCountdown(int x, int y) {
  if (!m_dwCountLength) {
    m_nStage = STAGE_SEND;
    return;
  }
  const DWORD now = GetTickCount();
  const DWORD elapsed = now - m_dwCountStart;
  // A current tick below the start means the tick counter has wrapped around; the countdown then
  // ends at once.
  if (now < m_dwCountStart || elapsed > m_dwCountLength) {
    m_dwCountLength = 0;
    return;
  }
  // The picture number falls by one per full second: after 2500 ms it is kCountdownPicture - 2.
  const int picture = kCountdownPicture - static_cast<int>(elapsed / 1000);
  DrawTexZoom(x, y, kCountdownScale, kCountdownScale, picture, kInterfacePack, 0xFFFFFFFF);
  // The last picture is remembered so that the tick sounds once per change of picture and not on
  // every draw.
  if (picture != LastPicture()) {
    LastPicture() = picture;
    AudioPlayUiSound(kCrystalTickSound);
  }
}

// Only the exact levels of the table have a text: 40 finds one, 41 returns null. x is written only
// when a text is found.
const char* CMagicCrystalInfoWnd::SkillText(int level, int& x) {
  for (const SCrystalSkill& skill : kCrystalSkills) {
    if (skill.nLevel == level) {
      x = skill.nX;
      return skill.szText;
    }
  }
  return nullptr;
}

void CMagicCrystalInfoWnd::OnCreate() {
  GUARD("CMagicCrystalInfoWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 345, 230);
  SetCloseButton(318, 2, 1);
  m_pStart = NewPetButton(this, 265, 140, 749);
  // Mode 2 shows a finished result, so there is nothing to start. The mode is read here, so
  // ProcessParameter has to run before OnCreate.
  if (m_nMode == 2) {
    m_pStart->SetShow(0);
    m_pStart->SetEnable(0);
  }
}

bool CMagicCrystalInfoWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMagicCrystalInfoWnd::Msg");
  // Testing data first keeps a message without a sender from matching a start button that is still
  // null.
  if (code == CN_CLICK && data && reinterpret_cast<CControl*>(data) == m_pStart) {
    StartCountdown();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// The close button sends the same request as the end of the countdown, whatever the stage, before
// asking for the window to be closed.
void CMagicCrystalInfoWnd::OnClickCloseButton() {
  if (g_pGameControl) g_pGameControl->SEND_MagicCrystal_Oper(0, 0);
  PostWnd(AUTO_MAGIC_CRYSTAL_INFO, AUTO_TYPE_CLOSE, 0);
}

void CMagicCrystalInfoWnd::OnDraw() {
  GUARD("CMagicCrystalInfoWnd::OnDraw");
  TextOut(134, 13, "魔水晶升级", kOperWhite, 0, 0, 0, 1);
  const tagGood* equipment = CCtrlGoodIcon::FindPackHead(4);
  if (equipment && equipment[kCrystalSlot].GetSerial()) {
    int x = 0;
    if (const char* skill = SkillText(equipment[kCrystalSlot].GetByte(kCrystalLevel), x)) {
      TextOut(x, 200, skill, kOperDark, 0, 0, 0, 1);
    }
  }
  char text[96];
  for (int row = 0; row < 4; row++) {
    const int y = 98 + 25 * row;
    TextOut(23, y, RowName(row), kOperWhite, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "%d", m_nCurrent[row]);
    TextOut(63, y, text, kOperWhite, 0, 0, 0, 1);
    // A row without an increase shows only its current value.
    if (!m_nAdded[row]) continue;
    TextOut(83, y, "+", kOperWhite, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "%d", m_nAdded[row]);
    TextOut(93, y, text, kOperWhite, 0, 0, 0, 1);
  }
  if (m_nMode == 1) {
    TextOut(14, 45, MagicTexts() ? "恭喜！魔水晶升级了，魔攻和魔防各增加了1点。" : "恭喜！魔水晶升级了，物攻和物防各增加了1点。",
            kOperCyan, 0, 0, 0, 1);
    TextOut(152, 86, "还有额外2点属性奖励究竟会", kOperWhite, 0, 0, 0, 1);
    TextOut(152, 107, "加到哪一项就看你的运气啦！", kOperWhite, 0, 0, 0, 1);
    const DWORD now = GetTickCount();
    // The flickering row name is for show only and is not part of the request. About every 200 ms
    // the low two bits of the tick count select a row from 0 to 3; a tick of 1003 gives row 3.
    if (now - m_dwRollTime > 200) {
      m_dwRollTime = now;
      m_nRolling = static_cast<int>(now & 3);
    }
    TextOut(162, 153, RowName(m_nRolling), kOperYellow, 0, 0, 0, 1);
    TextOut(202, 153, "+ ?", kOperYellow, 0, 0, 0, 1);
    if (m_nStage == STAGE_IDLE) {
      DrawTalkBalloon(m_nScreenX + 325, m_nScreenY + 161, "按下开始试下你的运气吧", 2);
    } else if (m_nStage == STAGE_COUNTING) {
      DrawCountdown(278, 138);
    } else if (m_nStage == STAGE_SEND) {
      if (g_pGameControl) g_pGameControl->SEND_MagicCrystal_Oper(0, 0);
      // Leaving the send stage right away makes this a single request; otherwise every further
      // draw would send it again.
      m_nStage = STAGE_SENT;
    }
  } else if (m_nMode == 2) {
    TextOut(14, 40, "恭喜！魔水晶升级了，魔水晶得到了一次强化！", kOperCyan, 0, 0, 0, 1);
    TextOut(14, 55, MagicTexts() ? "魔攻和魔防各增加了1点。" : "物攻和物防各增加了1点。", kOperCyan, 0, 0, 0, 1);
    // Every row with an increase writes to the same place, so the result is readable only when a
    // single row has one.
    for (int row = 0; row < 4; row++) {
      if (!m_nAdded[row]) continue;
      TextOut(162, 153, RowName(row), kOperYellow, 0, 0, 0, 1);
      TextOut(202, 153, "+", kOperYellow, 0, 0, 0, 1);
      std::snprintf(text, sizeof text, "%d", m_nAdded[row]);
      TextOut(210, 153, text, kOperYellow, 0, 0, 0, 1);
      std::snprintf(text, sizeof text, "恭喜你的魔水晶获得了%s+%d", RowName(row), m_nAdded[row]);
      TextOut(152, 86, text, kOperWhite, 0, 0, 0, 1);
      TextOut(152, 107, "的属性！", kOperWhite, 0, 0, 0, 1);
    }
  }
}

// Finds the gem to spend and remembers its serial in GemSerial(), which OnDraw later sends.
const tagGood* CMagicCrystalChangeWnd::FindGem() {
  int slots = 0;
  const tagGood* bag = CCtrlGoodIcon::FindPack(kMainPack, slots);
  if (!bag) return nullptr;
  // The remembered gem is preferred as long as it is still in the pack; a serial of 0 skips this
  // search.
  for (int i = 0; i < slots && GemSerial(); i++) {
    if (bag[i].GetSerial() == GemSerial()) return &bag[i];
  }
  // Otherwise the first gem of the right class and shape is taken and remembered. If there is
  // none, the remembered serial is not cleared.
  for (int i = 0; i < slots; i++) {
    if (bag[i].GetSerial() && bag[i].GetStdMode() == kCrystalGemClass && bag[i].GetShape() == kCrystalGemShape) {
      GemSerial() = bag[i].GetSerial();
      return &bag[i];
    }
  }
  return nullptr;
}

void CMagicCrystalChangeWnd::ProcessParameter(intptr_t record) {
  CMagicCrystalBase::ProcessParameter(record);
  // A non-zero fourth value names the gem to use next; zero keeps the one remembered earlier.
  if (m_dwFourth) GemSerial() = m_dwFourth;
}

void CMagicCrystalChangeWnd::OnCreate() {
  GUARD("CMagicCrystalChangeWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 325, 180);
  SetCloseButton(300, 2, 1);
  m_pStart = NewPetButton(this, 135, 80, 744);
}

bool CMagicCrystalChangeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMagicCrystalChangeWnd::Msg");
  if (code == CN_CLICK && data && reinterpret_cast<CControl*>(data) == m_pStart) {
    // The call matters for its side effect too: it settles the serial that is sent when the
    // countdown ends, and the pack is not searched again at that point.
    if (FindGem()) {
      StartCountdown();
    } else {
      CMsgBoxMgr::PopSimpleAlert("你没有适合的重组宝石", 0, 0, 0, 0);
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CMagicCrystalChangeWnd::OnDraw() {
  GUARD("CMagicCrystalChangeWnd::OnDraw");
  TextOut(127, 14, "魔水晶重组", kOperYellow, 0, 0, 0, 1);
  TextOut(31, 37, "重组前", kOperWhite, 0, 0, 0, 1);
  TextOut(232, 37, "重组后", kOperWhite, 0, 0, 0, 1);
  char text[16];
  for (int row = 0; row < 4; row++) {
    const int y = 69 + 25 * row;
    TextOut(31, y, RowName(row), kOperWhite, 0, 0, 0, 1);
    TextOut(221, y, RowName(row), kOperWhite, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "%d", m_nCurrent[row]);
    TextOut(71, y, text, kOperWhite, 0, 0, 0, 1);
    // In mode 3 the result is known and m_nAdded holds the new value itself, not an increase. In
    // other modes the right column shows question marks.
    if (m_nMode == 3) {
      std::snprintf(text, sizeof text, "%d", m_nAdded[row]);
      TextOut(261, y, text, kOperYellow, 0, 0, 0, 1);
      // Picture 7732 marks a row that rose, such as 5 to 7; an equal or lower value gets 7733.
      DrawTexById(284, y, m_nCurrent[row] < m_nAdded[row] ? 7732 : 7733, kInterfacePack, 0xFFFFFFFF);
    } else {
      TextOut(261, y, "??", kOperYellow, 0, 0, 0, 1);
    }
  }
  if (m_nStage == STAGE_COUNTING) {
    DrawCountdown(150, 84);
  } else if (m_nStage == STAGE_SEND) {
    // Unlike the upgrade window, this sends operation 1 together with the gem's serial. The stage
    // then changes to sent, so it goes out once.
    if (g_pGameControl) g_pGameControl->SEND_MagicCrystal_Oper(1, static_cast<int32_t>(GemSerial()));
    m_nStage = STAGE_SENT;
  }
}
