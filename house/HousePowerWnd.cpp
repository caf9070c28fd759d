/*
 * Shows the house's energy on a meter and has two pages below it, one for solar power and one for
 * charging with a crystal. OnCreate builds the controls and fills m_Groups, from which UpdateTab
 * shows those of the current page. OnDraw reads the energy anew each time, so the meter follows it
 * without a message, while the tip and the crystal's slot are renewed by AUTO_HOUSE_POWER. Charge
 * only sends the crystal's serial; it changes no figure here.
 */
#include "house/HousePowerWnd.h"

#include <cstdio>
#include <string>

#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "model/house/HomeDetail.h"
#include "model/house/HomeHelp.h"
#include "controls/HouseDrawing.h"
#include "model/house/HouseMiscMgr.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"

namespace {

constexpr int kPowerPanelWidth = 190, kPowerPanelHeight = 545;
constexpr int kPowerTabLooks[CHousePowerWnd::TABS] = {629, 672};
constexpr int kPowerTabX = 34, kPowerTabY = 261, kPowerTabStep = 33, kPowerTabGap = 212;
constexpr int kPowerCrystalX = 52, kPowerCrystalY = 444;
constexpr int kPowerChargeX = 57, kPowerChargeY = 505, kPowerChargeLook = 625;
constexpr int kPowerMeterX = 34, kPowerMeterY = 36, kPowerMeterW = 122, kPowerMeterH = 213;
constexpr int kPowerEffectDX = -32, kPowerEffectDY = 14;
constexpr int kPowerSolarX = 40, kPowerSolarY = 295, kPowerCrystalTextY = 328, kPowerTextW = 112, kPowerTextH = 100;
constexpr int kPowerSunPicture = 7338, kPowerSunX = 29, kPowerSunY = 365;
constexpr int kPowerCrystalPicture = 2077, kPowerItemPack = 5;
constexpr int kPowerFont = 1;
constexpr DWORD kPowerTextColor = 0xFFFFFFFF;
// The lower bounds of meter levels 1 to 9; the capacity closes the last.
constexpr DWORD kPowerThresholds[] = {1, 500, 1000, 3000, 7000, 11000, 15000, 20000, 25000};

// A null control never matches, so data of 0 cannot be taken for a button not yet made.
bool PowerFrom(intptr_t data, const void* control) { return control && data == reinterpret_cast<intptr_t>(control); }

}  // namespace

CHousePowerWnd::CHousePowerWnd() {
  // This is not the page shown inside the window; that one is m_nTab.
  m_nTabIndex = TAB_POWER;
  SetTitle("补充能源");
}

int CHousePowerWnd::MeterLevel(DWORD energy, DWORD capacity) {
  if (energy == 0) return 0;
  // A full house reads LEVELS whatever its capacity, so the loop below only sees energy under the
  // capacity.
  if (energy >= capacity) return LEVELS;
  constexpr int n = static_cast<int>(std::size(kPowerThresholds));
  for (int j = 0; j < n; j++) {
    // The last band has no next threshold and ends at the capacity. Energy 3500 of 30000 lies
    // between 3000 and 7000, at j = 3, and gives level 4; 26000 gives level 9.
    const DWORD upper = j + 1 < n ? kPowerThresholds[j + 1] : capacity;
    if (kPowerThresholds[j] <= energy && energy < upper) return j + 1;
  }
  return 0;
}

void CHousePowerWnd::OnCreate() {
  GUARD("CHousePowerWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakeHousePanel(kPowerPanelWidth, kPowerPanelHeight);
  // Both buttons start at the same point; ArrangeTabButtons, called through UpdateTab, moves them
  // apart.
  for (int i = 0; i < TABS; i++) CreateButton(kPowerTabX, kPowerTabY, &m_pTabButtons2[i], kPowerTabLooks[i], 1, 1, nullptr);
  m_pCrystal = new CCtrlGoodIcon;
  AddControl(m_pCrystal, -1);
  m_pCrystal->Create(this, kPowerCrystalX, kPowerCrystalY, CHouseMiscMgr::SCAN_PACK, 0);
  // The icon is never shown: it supplies the chosen crystal and a position, while OnDraw paints
  // the picture and the amount. It stays out of m_Groups, since UpdateTab would otherwise show it.
  m_pCrystal->SetShow(0);
  m_pCrystal->SetEnable(0);
  CreateButton(kPowerChargeX, kPowerChargeY, &m_pCharge, kPowerChargeLook, 1, 1, nullptr);
  // Has to be in its group before UpdateTab runs below, or the button would show on both pages at
  // first.
  m_Groups[TAB_CRYSTAL].push_back(m_pCharge);
  m_Energy.Push(kEnergyEffect);
  m_Energy.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
  // The meter control has no background of its own; it carries the tip and marks where OnDraw puts
  // the picture.
  m_pMeter = new CControl;
  AddControl(m_pMeter, -1);
  m_pMeter->Create(this, kPowerMeterX, kPowerMeterY, kPowerMeterW, kPowerMeterH, CS_NOBACK, 0, nullptr);
  UpdateTab();
  m_pCrystal->m_nSlot = CHouseMiscMgr::Crystals().nChosen;
  UpdatePowerTips();
}

bool CHousePowerWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHousePowerWnd::Msg");
  if (code == CN_CLICK) {
    if (PowerFrom(data, m_pCharge)) {
      Charge();
      return true;
    }
    for (int i = 0; i < TABS; i++) {
      if (PowerFrom(data, m_pTabButtons2[i])) {
        SetTab(i);
        return true;
      }
    }
  }
  // Does not return here, so the base class gets this message as well.
  if (code == AUTO_HOUSE_POWER) {
    if (type == TYPE_SCAN && m_pCrystal) m_pCrystal->m_nSlot = CHouseMiscMgr::Crystals().nChosen;
    if (type == TYPE_ENERGY) UpdatePowerTips();
  }
  return CHouseWndBase::Msg(code, type, data);
}

// Variant 0 is the crystal charge, 1 and 2 the server's other energy replies.
SHouseFxPair CHousePowerWnd::GetFxPair(bool several, int variant) {
  switch (variant) {
    // Only this variant looks at several, and its second id is 0; an unknown variant gives an
    // empty pair.
    case 0: return {several ? 3764u : 3765u, 0};
    case 1: return {3767, 3766};
    case 2: return {3773, 3772};
    default: return {};
  }
}

void CHousePowerWnd::Charge() {
  const tagGood* crystal = m_pCrystal ? m_pCrystal->GetGood() : nullptr;
  // A serial of 0 counts as no crystal, just like a missing one.
  if (!crystal || !crystal->GetSerial()) {
    CMsgBoxMgr::PopSimpleAlert("您还没有能源水晶", 0, 0, 0, 0);
    return;
  }
  const DWORD serial = crystal->GetSerial();
  // The serial is sent low byte first: 0x01020304 goes out as 04 03 02 01.
  const char body[4] = {static_cast<char>(serial), static_cast<char>(serial >> 8), static_cast<char>(serial >> 16),
                        static_cast<char>(serial >> 24)};
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(OP_CHARGE, body, 4);
}

void CHousePowerWnd::SetTab(int i) {
  // A click on the current page stops here, so UpdateTab does not clear a running m_Fx1 for
  // nothing.
  if (i == m_nTab || i < 0 || i >= TABS) return;
  m_nTab = i;
  UpdateTab();
}

void CHousePowerWnd::UpdateTab() {
  m_Fx1.Clear();
  // The two pages have different frames, so the frame is changed before the buttons are laid out
  // and the groups switched.
  ChangeType(m_nTab == TAB_SOLAR ? kSolarFrame : kCrystalFrame);
  // Without the frame pictures the window keeps a plain panel of its size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakeHousePanel(kPowerPanelWidth, kPowerPanelHeight);
  ArrangeTabButtons();
  for (int g = 0; g < TABS; g++) {
    for (CControl* control : m_Groups[g]) {
      control->SetShow(g == m_nTab ? 1 : 0);
      control->SetEnable(g == m_nTab ? 1 : 0);
    }
  }
}

// The current page's content fills the gap under its own button.
void CHousePowerWnd::ArrangeTabButtons() {
  int y = kPowerTabY;
  for (int i = 0; i < TABS; i++) {
    if (m_pTabButtons2[i]) m_pTabButtons2[i]->Move(kPowerTabX, y);
    // With page 0 open the second button lands at 261 + 33 + 212 = 506; with page 1 open it sits
    // at 294 and the gap follows below it.
    y += kPowerTabStep + (i == m_nTab ? kPowerTabGap : 0);
  }
}

void CHousePowerWnd::UpdatePowerTips() {
  char tip[48];
  // The energy is a u32: written unsigned, never as a negative number.
  std::snprintf(tip, sizeof tip, "当前能源: %u", static_cast<unsigned>(CHomeDetailMgr::Property().m_dwEnergy));
  // The text is fixed until the next call, so each change of energy needs a TYPE_ENERGY message to
  // reach the tip.
  if (m_pMeter) m_pMeter->SetTips(tip);
}

void CHousePowerWnd::OnDraw() {
  GUARD("CHousePowerWnd::OnDraw");
  // The scan runs once every kScanFrames frames, not on each draw.
  if (m_nFrame % kScanFrames == 0) CHouseMiscMgr::UpdatePowerScan();
  const CHomeDetailMgr::CHomeProperty& property = CHomeDetailMgr::Property();
  m_nMeterLevel = MeterLevel(property.m_dwEnergy, property.m_dwEnergyMax);
  if (m_pMeter) {
    // The level is added to the first picture's id, so the pictures for 0 to LEVELS must have
    // consecutive ids.
    DrawTexById(m_pMeter->m_nX, m_pMeter->m_nY, kMeterImage + m_nMeterLevel, kInterfacePack, 0xFFFFFFFF);
    if (CTexture* meter = GetInterfaceTex(kMeterImage + m_nMeterLevel)) {
      // Fits the control to the picture, so the tip's area matches what is seen; a missing or
      // empty picture leaves the size alone.
      if (meter->GetWidth() > 0 && meter->GetHeight() > 0) m_pMeter->ReSize(meter->GetWidth(), meter->GetHeight());
    }
  }
  // The energy effect waits while m_nFx1Running is set, and needs both some energy and the power
  // switched on.
  m_bEnergyShown = !m_nFx1Running && property.m_dwEnergy > 0 && property.m_byPowerOn != 0;
  if (m_bEnergyShown) {
    m_Energy.ClearEndFlag();
    m_Energy.Draw(m_nScreenX + kPowerEffectDX, m_nScreenY + kPowerEffectDY);
  }
  if (m_nTab == TAB_SOLAR) {
    const char* text = g_SeriesContentMgr.GetNamed(CSeriesContentMgr::TEXT_SOLAR_POWER).GetText();
    if (g_pFontCache && *text) {
      g_pFontCache->DrawScrollText(m_nScreenX + kPowerSolarX, m_nScreenY + kPowerSolarY, text, kPowerTextColor,
                                   kPowerTextW, kPowerTextH, 0, kHouseTextGap, kHouseTextSpacing, 0);
    }
    DrawTexById(kPowerSunX, kPowerSunY, kPowerSunPicture, kInterfacePack, 0xFFFFFFFF);
    // The solar page is complete here; everything below belongs to the crystal page.
    return;
  }
  const char* text = g_SeriesContentMgr.GetNamed(CSeriesContentMgr::TEXT_CRYSTAL_POWER).GetText();
  if (g_pFontCache && *text) {
    g_pFontCache->DrawScrollText(m_nScreenX + kPowerSolarX, m_nScreenY + kPowerCrystalTextY, text, kPowerTextColor,
                                 kPowerTextW, kPowerTextH, 0, kHouseTextGap, kHouseTextSpacing, 0);
  }
  if (!m_pCrystal) return;
  DrawTexById(m_pCrystal->m_nX + 5, m_pCrystal->m_nY + 5, kPowerCrystalPicture, kPowerItemPack, 0xFFFFFFFF);
  const tagGood* crystal = m_pCrystal->GetGood();
  // No crystal, a serial of 0 or a pet all show as 0.
  const int amount = crystal && crystal->GetSerial() && !crystal->IsPet() ? crystal->GetAmount() : 0;
  char count[16];
  std::snprintf(count, sizeof count, "%d", amount);
  // The number is centred 75 to the right of the icon's x, so it stays in place as digits are
  // added.
  TextOut(m_pCrystal->m_nX + 75 - STRLEN(count, kPowerFont) / 2, m_pCrystal->m_nY + 33, count, kPowerTextColor, 0, 0, 0,
          kPowerFont);
}
