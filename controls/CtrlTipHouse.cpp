// Tooltips of the house and the restaurant: a placed piece of furniture, the
// state lines furniture shows as an item too, an ingredient or garden fruit,
// and an item of the restaurant pack read against the chosen employee.
#include <string>

#include "controls/CtrlTip.h"
#include "controls/ItemTip.h"
#include "controls/ItemTipTables.h"
#include "data/Good.h"
#include "data/TipsMgr.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "model/house/Doodad.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"

namespace {

// Fills the tooltip control line by line through AddText, taking colours from the engine palette
// or from m_dwColors. DumpDoodad copies a placed piece into an SFurnitureState and hands it to
// DumpFurnitureState, which the item tooltip calls too, so both sources give the same wording. The
// two restaurant methods clear the old lines first and then add theirs.
constexpr int kFurnitureClass = 209;
constexpr int kFurnitureTitlePalette = 150;
constexpr int kHouseTipNormalPalette = 255;
constexpr int kHouseTipTextBytes = 128;
constexpr BYTE kHouseTipColorIndex = 27;

// Looked up at call time, so no static of this file depends on g_EngineSettings being constructed
// first.
DWORD HouseTipNormal() { return g_EngineSettings.Color(kHouseTipNormalPalette); }

// A text of at most 128 bytes, never ending inside a two-byte character.
std::string HouseTipText(const std::string& text) {
  // The extra byte holds the terminator, so 128 bytes of text still fit.
  char cut[kHouseTipTextBytes + 1];
  BoundedGbkCopy(cut, sizeof(cut), text.c_str());
  return cut;
}

}  // namespace

// Bit 1 wins over bit 4: flags 5 give the first text, flags 4 the second, flags 2 the third. The
// closing line about reduced effects follows in all three cases.
void CCtrlTip::DumpSecondHandFurniture(DWORD furnitureFlags) {
  const DWORD warning = m_dwColors[2];
  if (furnitureFlags & 1) {
    AddText("其他人用过的二手家具", warning, 1, 0);
  } else if (furnitureFlags & 4) {
    AddText("与他人交易后将成为二手家具", warning, 1, 0);
  } else {
    AddText("摆放后与他人交易后将成为二手家具", warning, 1, 0);
  }
  AddText("该家具所产生的功能效果将减少", warning, 1, 0);
}

// Bits 1 and 2 of tipsFlags switch off the second-hand lines and the element lines. The growth
// line ignores tipsFlags and depends on the rate alone.
void CCtrlTip::DumpFurnitureState(const SFurnitureState& state, int tipsFlags, DWORD normal) {
  if (!(tipsFlags & 1)) DumpSecondHandFurniture(state.flags);
  if (!(tipsFlags & 2)) {
    // Worn furniture falls through both branches and shows neither the hint nor its elements.
    if ((state.flags & 2) && !state.worn) {
      AddText(GetItemTipHint(TIP_HINT_UNIDENTIFIED), kTipGreen, 1, 0);
    } else if (!state.worn) {
      std::string elements;
      for (int e = 0; e < GOOD_ELEMENTS; e++) {
        // A name is repeated once per level: levels 2, 0, 1 give the first name twice, then the
        // third once.
        for (int n = state.elements[e]; n > 0; n--) elements += GetElementName(e);
      }
      AddText(("风水属性: " + (elements.empty() ? std::string("无") : elements)).c_str(), kTipGreen, 1, 0);
    }
  }
  if (state.rate != 0) AddText(TipFormat("当前成长度%3.2f%%", state.rate).c_str(), normal, 1, 0);
}

// A null doodad hides the tip but leaves its old lines in place, because ClearLines comes after
// the check.
void CCtrlTip::DumpDoodad(const CDoodad* doodad) {
  GUARD("CCtrlTip::DumpDoodad");
  SetShow(0);
  if (!doodad) return;
  ClearLines();
  m_bFollowMouse = 1;
  const char* prefix = GetMagicPrefix(doodad->GetMagicPrefix());
  const char* name = doodad->GetName();
  if (prefix && name && *name) {
    AddText(TipFormat("%s%s", prefix, name).c_str(), g_EngineSettings.Color(kFurnitureTitlePalette), 1, 0);
  }
  // A doodad is not a tagGood, so its flags are looked up by the furniture class and its shape.
  // Bit 0x10 suppresses the tips manager's own text.
  const int tipsFlags = g_TipsMgr.GetTipsFlagByStdAndShape(kFurnitureClass, doodad->GetItemShape());
  if (!(tipsFlags & 0x10)) g_TipsMgr.DumpDoodadTips(doodad, this);
  SFurnitureState state;
  state.flags = doodad->GetFurnitureFlags();
  // A wear of 100 still counts as not worn; 101 is worn.
  state.worn = doodad->GetWear() > 100;
  for (int e = 0; e < GOOD_ELEMENTS; e++) state.elements[e] = doodad->GetElementLevel(e);
  state.rate = doodad->GetElementRate();
  DumpFurnitureState(state, tipsFlags, HouseTipNormal());
  m_dwTextColor = m_dwColors[1];
  m_byColorIndex = kHouseTipColorIndex;
  ShowDefaultLook();
}

// A null entry leaves the present tip untouched, while an entry with good id 0 empties it.
void CCtrlTip::DumpRestaurantInfo(const CRestaurantGoodEntry* good, int kind) {
  GUARD("CCtrlTip::DumpRestaurantInfo");
  if (!good) return;
  ClearLines();
  if (!good->wGoodId) return;
  const DWORD normal = HouseTipNormal();
  AddText(HouseTipText(good->strName).c_str(), kTipYellow, 1, 0);
  AddText(kind == 1 ? "花园果实" : "食材原料", normal, 1, 0);
  if (kind != 1) AddText(TipFormat("价格：%d", static_cast<int>(good->dwPrice)).c_str(), normal, 1, 0);
  AddText(HouseTipText(good->strTip).c_str(), normal, 1, 0);
}

// DumpInfo sends goods of the restaurant pack here. Clearing and hiding come before the checks, so
// a null item or one of classes 60 to 63 leaves an empty, hidden tip.
void CCtrlTip::DumpRestaurantGood(const tagGood* item) {
  GUARD("CCtrlTip::DumpRestaurantGood");
  ClearLines();
  SetShow(0);
  if (!item) return;
  const int stdMode = item->GetStdMode();
  if (stdMode >= 60 && stdMode <= 63) return;
  // Read against the employee whose equipment window is open: its class
  // byte is the profession less 1, its sex byte the sex less 1.
  const CRestaurantEmployee* employee =
      g_RestaurantMgr.GetCurRestaurant().FindEmployee(g_RestaurantEquipMgr.GetCurEmployeeId());
  // With no employee found both values are 0, so the item is read as if for profession 1 and sex
  // 1.
  const int job = employee ? employee->GetClass() : 0, sex = employee ? employee->GetSex() : 0;
  const DWORD normal = HouseTipNormal(), warning = m_dwColors[2];

  char name[GOOD_NAME_SIZE];
  item->GetName(name, sizeof(name));
  const int quality = stdMode == 28 || stdMode == 29 ? 0 : item->GetQuality();
  DWORD nameFlags = 0;
  const char* display = MakeGoodName(name, static_cast<BYTE>(quality), &nameFlags, 0, stdMode);
  if (display && *display) AddText(display, g_EngineSettings.Color(item->GetNameColor()), 1, 0);

  const int need = item->GetNeed(), sexWord = GetStdModeSex(stdMode);
  bool fits = true;
  if (need || sexWord) {
    // The item counts from 1 and the employee from 0: class byte 2 meets need 3.
    fits = need == job + 1 && (!sexWord || sexWord == sex + 1);
    const char* profession = GetNeedProfessionName(need);
    AddText(TipFormat("适用职业:%s%s", GetSexWord(sexWord), profession ? profession : "").c_str(),
            fits ? normal : warning, 1, 0);
  }
  // Classes 24 and 33 fix the sex themselves. The line also turns to the warning colour when the
  // profession check above failed, even if the sex matches.
  const int sexValue = stdMode == 24 ? 1 : stdMode == 33 ? 2 : item->GetSex();
  if (sexValue) AddText(GetSexLineText(sexValue), sexValue == sex + 1 && fits ? normal : warning, 1, 0);
  if (const char* slot = GetEquipSlotName(GetStdModeEquipSlot(stdMode))) {
    AddText(TipFormat("装备:%s", slot).c_str(), normal, 1, 0);
  }
  AddText("（注：餐厅中物品单击右键可选择导出到原人物包裹）", normal, 1, 0);
}
