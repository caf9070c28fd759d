/*
 * Draws the boss, chef and waiter figures with their auras, turns them on mouse clicks and fills
 * the shared hover tip. A staff control keeps an employee id, not a pointer, and looks the
 * employee up in the current restaurant for drawing and for the tip, so an id that is no longer
 * found draws nothing. The boss skips that lookup and reads the owner's bytes from the restaurant
 * record. A click changes m_nDirection alone; the next Draw passes it on to m_Figure, which also
 * answers whether the mouse is over it.
 */
#include "restaurant/RestaurantFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "gui/HoverTipBox.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/MagicShow.h"

REGISTER_TAG_CLASS(CRestaurantBossCtrl, CControlContainer, "CRestaurantBossCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantChefCtrl, CControlContainer, "CRestaurantChefCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantWaiterCtrl, CControlContainer, "CRestaurantWaiterCtrl", 1);

namespace {

// Byte offsets into the employee image: the words that tell whether an entry is filled lie at 118,
// 154, 190 and 226, and the level bytes 8 further on, at 126, 162, 198 and 234.
constexpr int kEntries = 4, kEntryFirst = 118, kEntryLevel = 126, kEntryStep = 36, kAuraLevel = 11;
constexpr int kBossPicture = 9003, kStaminaPack = 4, kFigureX = -62, kFigureY = -44, kAuraY = -65;
// The owner's figure in the restaurant record: sex at 16, figure value at 17,
// looks block at 18.
constexpr int kOwnerSexAt = 16, kOwnerLookAt = 17, kOwnerLooksAt = 18;
constexpr int kStaminaPerGrade = 200;

// Gives null without a texture manager or for a picture number of 0 or less, so callers test the
// result before drawing.
CTexture* FigurePicture(int pack, int picture) {
  return g_pTexManage && picture > 0 ? g_pTexManage->GetTex(0, pack, picture, 0x80000000, 2) : nullptr;
}

}  // namespace

bool CRestaurantStaffCtrl::Create(CControl* parent, int x, int y) {
  return CControl::Create(parent, x, y, kWidth, kHeight, CS_NOBACK, 0xFFFFFFFF, nullptr);
}

// One empty entry means no aura, whatever the other levels are. Levels 15, 13, 14 and 12 have a
// lowest of 12 and give kAuraLow; with 13 in place of the 12 the result is kAuraMiddle.
int CRestaurantStaffCtrl::AuraEffect(const BYTE* image, int size) {
  int lowest = 255;
  for (int i = 0; i < kEntries; i++) {
    if (ImageWord(image, size, kEntryFirst + kEntryStep * i) == 0) return 0;
    lowest = std::min<int>(lowest, ImageByte(image, size, kEntryLevel + kEntryStep * i));
  }
  if (lowest < kAuraLevel) return 0;
  // The effect numbers do not rise with the level: kAuraHigh is the smallest of the three, so they
  // cannot be compared or computed from one another.
  return lowest >= 15 ? kAuraHigh : lowest >= 13 ? kAuraMiddle : kAuraLow;
}

int CRestaurantStaffCtrl::AuraFrame(DWORD tick, int n, int d, int k) {
  if (n <= 0 || d <= 0 || k <= 0) return 0;
  // Working in double keeps tick * n from wrapping at 32 bits. The 0.5 rounds to the nearest
  // frame: with n = 8, d = 16 and k = 2, tick 10 gives 2.5 + 0.5 = frame 3, and tick 30 gives 8,
  // which wraps to frame 0.
  const double at = static_cast<double>(tick) * n / (static_cast<double>(d) * k) + 0.5;
  return static_cast<int>(static_cast<long long>(at) % n);
}

const CRestaurantEmployee* CRestaurantStaffCtrl::Employee() const {
  return g_RestaurantMgr.GetCurRestaurant().FindEmployee(m_dwEmployee);
}

void CRestaurantStaffCtrl::DrawAura(const CRestaurantEmployee& employee) {
  const int aura = AuraEffect(employee.GetImage(), CRestaurantEmployee::kImageSize);
  if (!aura || !g_pCharacter) return;
  const effect_des_t* des = g_pCharacter->m_MagicShow.GetEffectDes(aura);
  if (!des) return;
  const int frame = AuraFrame(GetTickCount() / 20, des->wImageCount, des->wDuration, SpeedFactor());
  // Frames count from 0 but the pictures start one after wBase, so frame 0 shows picture wBase +
  // 1.
  CTexture* tex = FigurePicture(des->byPack + 33, des->wBase + frame + 1);
  if (!tex) return;
  g_pGraphic->SetBlendMode(des->byBlend);
  g_pGraphic->DrawTex(m_nScreenX + kFigureX, m_nScreenY + kAuraY, tex, 0xFFFFFFFF);
  // Mode 0 is restored here, or whatever is drawn next would be blended like the aura.
  g_pGraphic->SetBlendMode(0);
}

void CRestaurantStaffCtrl::DrawEmployee(const CRestaurantEmployee& employee) {
  m_Figure.SetLooks(employee.GetLooks());
  m_Figure.SetSex(employee.GetSex());
  m_Figure.SetLook(employee.GetClass());
  m_Figure.SetDirection(m_nDirection);
  m_Figure.Draw(m_nScreenX + kFigureX, m_nScreenY + kFigureY);
}

void CRestaurantStaffCtrl::Draw() {
  GUARD("CRestaurantStaffCtrl::Draw");
  const CRestaurantEmployee* employee = Employee();
  if (!employee || !g_pGraphic || !m_bVisible) return;
  DrawEmployee(*employee);
  DrawAura(*employee);
}

void CRestaurantChefCtrl::Draw() {
  GUARD("CRestaurantChefCtrl::Draw");
  const CRestaurantEmployee* employee = Employee();
  if (!employee || !g_pGraphic || !m_bVisible) return;
  DrawEmployee(*employee);
  // The stamina picture goes between figure and aura, which is why the chef repeats the base steps
  // instead of calling the base Draw.
  if (CTexture* stamina = FigurePicture(kStaminaPack, employee->GetStaminaColour())) {
    g_pGraphic->DrawTex(m_nScreenX + 10, m_nScreenY, stamina, 0xFFFFFFFF);
  }
  DrawAura(*employee);
}

void CRestaurantBossCtrl::Draw() {
  GUARD("CRestaurantBossCtrl::Draw");
  if (!g_pGraphic || !m_bVisible) return;
  // The desk is drawn before the figure, so the boss appears in front of it.
  if (CTexture* desk = FigurePicture(kInterfacePack, kBossPicture)) {
    g_pGraphic->DrawTex(m_nScreenX - 65, m_nScreenY - 15, desk, 0xFFFFFFFF);
  }
  const BYTE* record = g_RestaurantMgr.GetCurRestaurant().GetRecord();
  m_Figure.SetLooks(record + kOwnerLooksAt);
  m_Figure.SetSex(record[kOwnerSexAt]);
  m_Figure.SetLook(record[kOwnerLookAt]);
  m_Figure.SetDirection(m_nDirection);
  m_Figure.Draw(m_nScreenX + kFigureX, m_nScreenY + kFigureY);
}

// ---- mouse ----------------------------------------------------------------------------

bool CRestaurantStaffCtrl::OnLeftButtonUp(int x, int y) {
  // Left adds 7 modulo 8, which is one step back: a chef starting at 5 turns to 4, and direction 0
  // wraps to 7.
  if (m_Figure.IsMouseOver()) m_nDirection = Turn(m_nDirection, true);
  return CControl::OnLeftButtonUp(x, y);
}

bool CRestaurantStaffCtrl::OnRightButtonUp(int x, int y) {
  if (m_Figure.IsMouseOver()) m_nDirection = Turn(m_nDirection, false);
  return CControl::OnRightButtonUp(x, y);
}

bool CRestaurantStaffCtrl::OnMouseMove(int, int) {
  // The tip box is shared, so it is emptied first; if BuildTip then returns false, no lines of an
  // earlier tip remain.
  g_HoverTipBox.Reset();
  return BuildTip();
}

void CRestaurantStaffCtrl::AddStaffLines(const CRestaurantEmployee& e, bool chef) {
  g_HoverTipBox.AddFormatLine(1, chef ? "厨师:" : "服务员:", e.GetTalentColor(), e.GetName().c_str());
  g_HoverTipBox.AddFormatLineEx(1, "等级:", 11, e.GetLevel());
  char line[48];
  if (chef) {
    std::snprintf(line, sizeof line, "%u/%u", static_cast<unsigned>(e.GetExp()), static_cast<unsigned>(e.GetExpForLevel()));
    g_HoverTipBox.AddFormatLine(1, "经验:", 11, line);
  }
  g_HoverTipBox.AddFormatLineEx(1, "天赋:", 11, e.GetTalent());
  // The maximum is 200 for each point of attribute 4, so a value of 3 shows as "current/600".
  std::snprintf(line, sizeof line, "%u/%d", static_cast<unsigned>(e.GetStamina()), kStaminaPerGrade * e.GetAttribute(4));
  g_HoverTipBox.AddFormatLine(1, "体力:", 11, line);
  g_HoverTipBox.AddFormatLine(1, "老板:", 11, g_RestaurantMgr.GetCurRestaurant().GetOwnerName().c_str());
  if (chef && !e.CanEat()) {
    std::snprintf(line, sizeof line, "%u分钟", static_cast<unsigned>(e.GetMealMinutesLeft()));
    g_HoverTipBox.AddFormatLine(1, "可进食:", 11, line);
  }
  g_HoverTipBox.AddLine(12, e.CanEat() ? "(可进食)" : "(不可进食)");
}

// Waiters use this version as it stands; the chef's override differs in the flag that adds
// experience and the minutes until the next meal.
bool CRestaurantStaffCtrl::BuildTip() {
  const CRestaurantEmployee* e = Employee();
  if (!e || !m_Figure.IsLoaded()) return false;
  AddStaffLines(*e, false);
  return true;
}

bool CRestaurantChefCtrl::BuildTip() {
  const CRestaurantEmployee* e = Employee();
  if (!e || !m_Figure.IsLoaded()) return false;
  AddStaffLines(*e, true);
  return true;
}

bool CRestaurantBossCtrl::BuildTip() {
  if (!m_Figure.IsLoaded()) return false;
  g_HoverTipBox.AddFormatLine(1, "老板:", 11, g_RestaurantMgr.GetCurRestaurant().GetOwnerName().c_str());
  g_HoverTipBox.AddLine(12, "(鼠标左键左转,右键右转)");
  return true;
}
