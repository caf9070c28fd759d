#include "restaurant/RestaurantFigures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "platform/win32/Clock.h"
#include "restaurant/RestaurantMgr.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/MagicShow.h"

REGISTER_TAG_CLASS(CRestaurantStaffCtrl, CControl, "CRestaurantStaffCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantBossCtrl, CRestaurantStaffCtrl, "CRestaurantBossCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantChefCtrl, CRestaurantStaffCtrl, "CRestaurantChefCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantWaiterCtrl, CRestaurantStaffCtrl, "CRestaurantWaiterCtrl", 1);

namespace {

constexpr int kEntries = 4, kEntryFirst = 118, kEntryLevel = 126, kEntryStep = 36, kAuraLevel = 11;
constexpr int kBossPicture = 9003, kStaminaPack = 4, kFigureX = -62, kAuraY = -65;

CTexture* FigurePicture(int pack, int picture) {
  return g_pTexManage && picture > 0 ? g_pTexManage->GetTex(0, pack, picture, 0x80000000, 2) : nullptr;
}

}  // namespace

bool CRestaurantStaffCtrl::Create(CControl* parent, int x, int y) {
  return CControl::Create(parent, x, y, kWidth, kHeight, CS_NOBACK, 0xFFFFFFFF, nullptr);
}

int CRestaurantStaffCtrl::AuraEffect(const BYTE* image, int size) {
  int lowest = 255;
  for (int i = 0; i < kEntries; i++) {
    if (ImageWord(image, size, kEntryFirst + kEntryStep * i) == 0) return 0;
    lowest = std::min<int>(lowest, ImageByte(image, size, kEntryLevel + kEntryStep * i));
  }
  if (lowest < kAuraLevel) return 0;
  return lowest >= 15 ? kAuraHigh : lowest >= 13 ? kAuraMiddle : kAuraLow;
}

int CRestaurantStaffCtrl::AuraFrame(DWORD tick, int n, int d, int k) {
  if (n <= 0 || d <= 0 || k <= 0) return 0;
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
  CTexture* tex = FigurePicture(des->byPack + 33, des->wBase + frame + 1);
  if (!tex) return;
  g_pGraphic->SetBlendMode(des->byBlend);
  g_pGraphic->DrawTex(m_nScreenX + kFigureX, m_nScreenY + kAuraY, tex, 0xFFFFFFFF);
  g_pGraphic->SetBlendMode(0);
}

void CRestaurantStaffCtrl::Draw() {
  GUARD("CRestaurantStaffCtrl::Draw");
  const CRestaurantEmployee* employee = Employee();
  if (!employee || !g_pGraphic || !m_bVisible) return;
  DrawAura(*employee);
}

void CRestaurantChefCtrl::Draw() {
  GUARD("CRestaurantChefCtrl::Draw");
  const CRestaurantEmployee* employee = Employee();
  if (!employee || !g_pGraphic || !m_bVisible) return;
  if (CTexture* stamina = FigurePicture(kStaminaPack, employee->GetStaminaColour())) {
    g_pGraphic->DrawTex(m_nScreenX + 10, m_nScreenY, stamina, 0xFFFFFFFF);
  }
  DrawAura(*employee);
}

void CRestaurantBossCtrl::Draw() {
  GUARD("CRestaurantBossCtrl::Draw");
  if (!g_pGraphic || !m_bVisible) return;
  if (CTexture* desk = FigurePicture(kInterfacePack, kBossPicture)) {
    g_pGraphic->DrawTex(m_nScreenX - 65, m_nScreenY - 15, desk, 0xFFFFFFFF);
  }
}
