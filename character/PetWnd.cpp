/*
 * Draws and drives the pet window, the talents panel and the baby window. The first two fetch the
 * current pet's item afresh and read their figures from its record by byte offset. In the pet
 * window, Update arranges the skill buttons for the current mode and runs again after a mode
 * change or a pet message, while Draw follows the pet, picks the visible item slots and sets the
 * tooltip before painting. The baby window reads the raw bytes of the global baby record instead.
 * The tooltip areas repeat the coordinates used for drawing, so the two must be changed together.
 */
#include "character/PetWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "character/NpcWnd.h"
#include "character/OtherPlayerWnds.h"
#include "character/PetJobWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/LockButton.h"
#include "controls/SkillButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlWindow.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "model/shop/ShopData.h"
#include "world/Character.h"
#include "world/MagicDataMgr.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

// Pet record fields (the kind-1 fields read 0 for another kind).
constexpr int kPWVigourNow = 38, kPWName = 40, kPWVigourCap = 56, kPWBackSerial = 60, kPWIntimacy = 68, kPWIntimacyNext = 70,
              kPWLevel = 72, kPWDecoSerial = 100, kPWSkillWords = 104, kPWPassiveFirst = 128, kPWPassiveSecond = 140,
              kPWTrial = 139, kPWTalents = 164, kPWTalentTenths = 168, kPWTalentWord = 169;
// The four attribute cells: the cap, then the first and the second added-point figure.
struct SPWPetCell {
  // Byte offsets into the pet record, not values.
  int nCap, nFirst, nSecond;
};
// The row order is the screen order, two cells to a line, and also the order of the cell tooltips.
constexpr SPWPetCell kPWCells[] = {{56, 31, 30}, {57, 67, 66}, {58, 135, 134}, {59, 137, 136}};
constexpr int kPWDecoPack = 5, kPWBackPack = 31, kPWPetsPack = 3, kPWScenePack = 6;
constexpr int kPWSceneBase = 6000;
constexpr WORD kPWBottomRowBit = 0x200;
// The figure: its looks block, the pet rows of the action frame table, the
// map entry's stall and glow states, and the glowing figure.
constexpr int kPWLooks = 76, kPWLooksSize = 13, kPWPetActionRows = 88, kPWStallAction = 18, kPWGlowBody = 9;
constexpr DWORD kPWStateStall = 0x20000, kPWStateGlow = 0x400000, kPWNoFigureBelow = 0x10000;
struct SPWShapeScale {
  int nShape;
  float fScale;
  // Pixels by which the figure is moved down.
  int nDrop;
};
constexpr float kSecondPassiveRowScale = 0.75f;  // the second passive row is drawn smaller
constexpr SPWShapeScale kPWShapeScales[] = {{0x34, 0.7f, 50}, {0x35, 0.6f, 0}, {0x3D, 0.6f, 0}, {0x60, 0.8f, 0}};
constexpr int kPWStatusLockView = 14, kPWStatusPetWindow = 13, kPWAutoComposeBlink = 8;
// The Windows key codes of F1 to F7.
constexpr int kPWFirstFKey = 112, kPWLastFKey = 118;
const char kPWToPassive[] = "切换至被动技能", kPWToActive[] = "切换至主动技能";
const char* const kPWZodiac[] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};

// The pet window's tooltips by area index (7 and 9 have no area here).
const char* const kPWTips[] = {
    "宠物的名字，想要有个\n性，找宠物饲养员帮忙！",
    "宠物的自我天地，陪伴\n在你身边的宠物形象，\n大家都看得见哟！",
    "当前宠物的活力情况，\n注意经常喂养，保持蓄\n满状态才能健康哟！",
    "宠物的活力上限直接影\n响到他的活动时间和生\n命能力哟。而活力附加\n点影响到缝纫出的极品\n装备的属性好坏！",
    "宠物的体力上限直接影\n响到他的负重能力哟。\n而体力附加点影响到打\n造出的极品武器的属性\n好坏！",
    "宠物的魅力上限直接影\n响到他的交易能力哟。\n而魅力附加点影响到加\n工出的极品装备的属性\n好坏！",
    "宠物的智力上限直接影\n响到他的摆摊能力哟！",
    "宠物使用任何技能都能\n增加经验值，当经验值\n累积到100%等级上升\n1级",
    "宠物的级别越高，属性\n越高，可以增长的能力\n越高哟！",
    "玩家可以自由分配点数\n加给4大属性",
    "当前亲密度和升下一级\n所需值，蓄满即可升级",
};
// These values index kPWTips, so the two must keep the same order. The four attribute cells take 3
// to 6.
enum EPWTip { PW_TIP_NAME = 0, PW_TIP_FIGURE = 1, PW_TIP_VIGOUR = 2, PW_TIP_FIRST_CELL = 3, PW_TIP_LEVEL = 8, PW_TIP_INTIMACY = 10 };
// The talents panel's tooltips: the four bonuses, then the four talent levels.
const char* const kPWTalentTips[] = {
    "转生宠物使用天赋技能卷轴\n成功时，直接生成转生宠物\n的属性加成，增加人物物理\n攻击力！",
    "转生宠物使用天赋技能卷轴\n成功时，直接生成转生宠物\n的属性加成，增加人物魔法\n攻击力！",
    "转生宠物使用天赋技能卷轴\n成功时，直接生成转生宠物\n的属性加成，增加人物物理\n防御力！",
    "转生宠物使用天赋技能卷轴\n成功时，直接生成转生宠物\n的属性加成，增加人物魔法\n防御力！",
    "        天赋狂战\n  转生宠物天赋属性技能\n        等级越高\n 宠物获得的狂战属性越高\n可使用低级狂战技能卷轴或\n 者高级狂战技能进行升级",
    "        天赋魔暴\n  转生宠物天赋属性技能\n        等级越高\n 宠物获得的魔暴属性越高\n可使用低级魔暴技能卷轴或\n 者高级魔暴技能进行升级",
    "        天赋霸体\n  转生宠物天赋属性技能\n        等级越高\n 宠物获得的霸体属性越高\n可使用低级霸体技能卷轴或\n 者高级霸体技能进行升级",
    "        天赋圣甲\n  转生宠物天赋属性技能\n        等级越高\n 宠物获得的圣甲属性越高\n可使用低级圣甲技能卷轴或\n 者高级圣甲技能进行升级",
};
// The areas of the texts: one line high.
constexpr int kPWLineHeight = 16;
// The talents panel's places: the talent icons with their level beside them,
// and the bonus column.
constexpr int kPWIconX[] = {36, 123, 36, 123}, kPWIconY[] = {65, 65, 155, 155};
constexpr int kPWLevelX[] = {86, 173, 86, 173}, kPWLevelY[] = {103, 103, 193, 193};
constexpr int kPWBonusX = 128, kPWBonusY = 235, kPWBonusStep = 26, kPWBonusWidth = 40;
// The figure's area, where a dropped item goes to the pet's pack 5 slot.
constexpr int kPWFigureLeft = 27, kPWFigureTop = 109, kPWFigureRight = 155, kPWFigureBottom = 281;

// Sets a window's tooltip to the text of the hovered area; the tip changes
// only when the area does.
void PWFollowTip(CControl& wnd, int& shown, int area, const char* const* texts) {
  // The texts need an entry for each area passed in; -1 means no area and removes the tip.
  if (area == shown) return;
  shown = area;
  wnd.SetTips(area >= 0 ? texts[area] : nullptr);
}
// The hovered point in a window's own coordinates; false when the pointer is
// elsewhere.
bool PWPointerIn(CControl& wnd, int& x, int& y) {
  const auto* root = wnd.GetRoot();
  if (!root || !wnd.HitTest(root->m_nPointerX, root->m_nPointerY)) return false;
  // Example: a pointer at 500 over a window whose left edge is at 400 gives x = 100.
  x = root->m_nPointerX - wnd.m_nScreenX;
  y = root->m_nPointerY - wnd.m_nScreenY;
  return true;
}

// Offsets have a meaning in pet records alone, so another kind of item reads as 0 and callers need
// no test of their own.
int PWPetByte(const tagGood& pet, int at) { return pet.IsPet() ? pet.GetByte(at) : 0; }
int PWPetWord(const tagGood& pet, int at) { return pet.IsPet() ? pet.GetWord(at) : 0; }
DWORD PWPetDword(const tagGood& pet, int at) { return pet.IsPet() ? pet.GetDword(at) : 0; }

CCtrlGoodIcon* NewPetIcon(CControlContainer* parent, int x, int y, int pack, int slot, bool shown) {
  CCtrlGoodIcon* icon = NewPetSlot(parent, x, y, pack, slot);
  icon->SetShow(shown ? 1 : 0);
  // A hidden slot is disabled as well; OnLeftButtonUp uses the enable state to find the slot in
  // use.
  icon->SetEnable(shown ? 1 : 0);
  return icon;
}

const tagGood* PWCurrentPet() { return g_pCharacter ? g_pCharacter->m_SelfHelper.FindCurPet() : nullptr; }

std::string PWPetText(const tagGood& pet, int at, int size) {
  if (!pet.IsPet()) return {};
  // Twice the 16 bytes of the name asked for here, and zeroed, so the text stays terminated.
  char out[32] = {};
  pet.GetText(at, size, out, sizeof out);
  return out;
}

}  // namespace

int PetTalentBonus(int level, int coefficient, int tenths) {
  // The tenths byte adds to the coefficient and the product is cut to a whole number: level 3,
  // coefficient 1 and tenths 5 give 3 x 1.5 = 4.5, so 4.
  return static_cast<int>(level * (coefficient + tenths * 0.1));
}

namespace {
// A signed bit field of `bits` bits, taken as a byte: the non-negative half
// stays, the negative half becomes 256 minus its size.
int PWSignedFieldAsByte(WORD word, int shift, int bits) {
  // For three bits, 3 stays 3, while 7 has the top bit set and becomes 7 + 256 - 8 = 255, the byte
  // form of -1.
  const int field = (word >> shift) & ((1 << bits) - 1);
  return field & (1 << (bits - 1)) ? field + 256 - (1 << bits) : field;
}
}  // namespace

void PetTalentCoefficients(WORD word, int out[4]) {
  // From the top the word holds fields of 3, 5, 3 and 3 bits; the lowest two bits are not read.
  // The first field has no sign. Example: 0x2940 gives 1, 9, 2 and 0.
  out[0] = (word >> 13) & 0x7;
  out[1] = PWSignedFieldAsByte(word, 8, 5);
  out[2] = PWSignedFieldAsByte(word, 5, 3);
  out[3] = PWSignedFieldAsByte(word, 2, 3);
}

// A value outside 0 to 11 falls back to the first sign.
const char* BabyZodiac(int value) { return value >= 0 && value < 12 ? kPWZodiac[value] : kPWZodiac[0]; }

// The pet stores the serial of its background item, and the shape of that item selects the
// picture: shape 5 gives 6005. Without a serial, a matching item or a shape the result is 6001.
int PetScenePicture(const tagGood& pet) {
  const DWORD serial = PWPetDword(pet, kPWBackSerial);
  int code = 0;
  if (serial) {
    int slots = 0;
    const tagGood* head = CCtrlGoodIcon::FindPack(kPWBackPack, slots);
    const tagGood* item = nullptr;
    for (int i = 0; head && i < slots && !item; ++i) {
      if (head[i].GetSerial() == serial) item = head + i;
    }
    // An item lifted onto the cursor is looked up in the hand, so the scene stays while the player
    // holds it.
    if (!item && g_pCharacter && g_pCharacter->m_HandItem.GetSerial() == serial) item = &g_pCharacter->m_HandItem;
    if (item) code = item->GetShape();
  }
  return kPWSceneBase + (code ? code : 1);
}

SPetFigure PetWindowFigure(const tagGood& pet, DWORD entryState) {
  SPetFigure figure;
  const DWORD looks = PWPetDword(pet, kPWLooks);
  // Below 0x10000 the upper half of the first four looks bytes is zero: there is no body to draw,
  // and the caller finds bDraw unset.
  if (looks < kPWNoFigureBelow) return figure;
  figure.bDraw = true;
  // The action depends on the map entry: with the stall bit the pet takes action 18, otherwise 0.
  figure.nAction = entryState & kPWStateStall ? kPWStallAction : 0;
  const int shape = pet.GetShape();
  // Shapes not listed keep the default scale and drop of the figure.
  for (const SPWShapeScale& s : kPWShapeScales) {
    if (s.nShape != shape) continue;
    figure.fScale = s.fScale;
    figure.nDrop = s.nDrop;
  }
  // The glow needs both the body number 9 in the upper half of the looks and the glow bit of the
  // map entry.
  figure.bEffect = (looks >> 16) == kPWGlowBody && (entryState & kPWStateGlow);
  return figure;
}

const CSimpleCharacter* CurrentPetMapEntry() {
  if (!g_pCharacter || !g_pGlobalData) return nullptr;
  const DWORD id = g_pCharacter->m_SelfHelper.CurPetId();
  const CSimpleCharacter* entry = id ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr;
  // An entry found under the id counts only if it is a pet; otherwise the caller gets null, as for
  // a pet that is not on the map.
  return entry && entry->GetKind() == KIND_PET ? entry : nullptr;
}

// Fills out without gaps and returns how many entries are used, so the index of a place is not the
// slot number in the record. Grid and bottom row count separately: a grid skill, a bottom skill
// and another grid skill go to (205,127), (21,296) and (263,127).
int PlacePetSkills(const tagGood& pet, SPetSkillPlace out[12]) {
  int grid = 0, bottom = 0, used = 0;
  for (int slot = 0; slot < CPetWndQ::kSkills; ++slot) {
    const WORD word = static_cast<WORD>(PWPetWord(pet, kPWSkillWords + 2 * slot));
    // The low five bits are the skill number; zero marks an empty slot, whatever the other bits
    // hold.
    if (!(word & 0x1F)) continue;
    SPetSkillPlace& p = out[used++];
    p.wSkill = word;
    if (word & kPWBottomRowBit) {
      p.nX = 21 + 51 * bottom++;
      p.nY = 296;
    } else {
      // Two columns: the third grid skill (grid = 2) starts the second line at (205,185).
      p.nX = 205 + 58 * (grid % 2);
      p.nY = 127 + 58 * (grid / 2);
      ++grid;
    }
  }
  return used;
}

// ---- the pet window ----------------------------------------------------------

void CPetWndQ::OnCreate() {
  GUARD("CPetWndQ::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 320, 400);
  SetSwitchButton(262, 5, 2);
  SetCloseButton(292, 16, 1);
  for (int i = 0; i < 2; ++i) {
    m_pPets[i] = NewPetIcon(this, 211 + 56 * i, 51, kPWPetsPack, i, true);
    // Both icons of a pair lie on the same spot, and ShowPetSlot makes at most one of them
    // visible. The same holds for the background pair below.
    m_pDeco[i] = NewPetIcon(this, 150, 243, kPWDecoPack, i, false);
    m_pBack[i] = NewPetIcon(this, 35, 243, kPWBackPack, i, false);
  }
  for (int i = 0; i < kSkills; ++i) {
    m_pSkills[i] = new CCtrlPetSkillBt;
    AddControl(m_pSkills[i], -1);
    // Position 0,0 is provisional; Update moves the button when it gets a skill.
    m_pSkills[i]->Create(this, 0, 0, 40, 40, CS_NOBACK, 0, nullptr);
    m_pSkills[i]->Clear();
  }
  for (int i = 0; i < kPassives; ++i) {
    const bool first = i < 6;
    // The first six stand in two columns, the other six in one scaled-down row at the bottom:
    // index 7 comes to x = 41 + 51 = 92.
    const int x = first ? 224 + 58 * (i % 2) : 41 + 51 * (i - 6);
    const int y = first ? 146 + 58 * (i / 2) : 315;
    m_pPassives[i] = new CCtrlPsvPetSkillBt;
    AddControl(m_pPassives[i], -1);
    m_pPassives[i]->Create(this, x, y, 0);
    if (!first) m_pPassives[i]->SetScale(kSecondPassiveRowScale);
  }
  m_pQuery = NewPetButton(this, 25, 333, 363, 2, "查询当前宠物可以\n升级哪些技能");
  m_pQuery->m_bCheckBox = 1;
  m_pForget = NewPetButton(this, 25, 356, 265, 2, "将已学习的技能遗忘");
  m_pForget->m_bCheckBox = 1;
  m_pLock = new CCtrlLockButtonS;
  AddControl(m_pLock, -1);
  m_pLock->Create(this, 33, 30, 1, kPWStatusLockView);
  m_pLock->SetTips("设置是否公开宠物的详细\n属性，技能详细信息！");
  m_pSwitch = NewPetButton(this, 215, 98, 422, 1, kPWToPassive);
  m_pAutoCompose = NewPetButton(this, 280, 335, 480, 1, nullptr);
  m_pAutoCompose->m_bBlink = g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(kPWAutoComposeBlink) ? 1 : 0;
  // Must follow the creation of the buttons, since Update uses them without null tests.
  Update();
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kPWStatusPetWindow);
  g_NewBieGuide.CheckWndStep(WND_PET, 1);
}

void CPetWndQ::Update() {
  GUARD("CPetWndQ::Update");
  // Emptied before the pet is looked up, so that without a pet no old skill remains visible.
  for (CCtrlPetSkillBt* b : m_pSkills) {
    b->Clear();
    b->SetShow(0);
  }
  for (CCtrlPsvPetSkillBt* b : m_pPassives) b->Clear();
  const tagGood* pet = PWCurrentPet();
  if (!pet) return;
  if (m_nMode == MODE_PASSIVE) {
    for (int i = 0; i < 6; ++i) {
      // The passive skills are two separate runs of six bytes, at 128 to 133 and at 140 to 145.
      m_pPassives[i]->SetSkill(PWPetByte(*pet, kPWPassiveFirst + i));
      m_pPassives[6 + i]->SetSkill(PWPetByte(*pet, kPWPassiveSecond + i));
    }
    // Query and forget work on active skills, so they are hidden, disabled and unticked in this
    // mode.
    for (CCtrlButtonS* b : {m_pQuery, m_pForget}) {
      b->SetShow(0);
      b->SetEnable(0);
      b->SetState(0);
    }
    m_pSwitch->SetTips(kPWToActive);
    return;
  }
  const int32_t owner = g_pCharacter ? static_cast<int32_t>(g_pCharacter->GetId()) : 0;
  SPetSkillPlace places[kSkills];
  // The places come packed, so the first count buttons are used and the rest stay hidden from the
  // loop above.
  const int count = PlacePetSkills(*pet, places);
  for (int i = 0; i < count; ++i) {
    CCtrlPetSkillBt* b = m_pSkills[i];
    b->SetSkillValue(places[i].wSkill);
    b->m_nOwnerId = owner;
    b->m_nMode = m_nMode + 1;
    b->SetShow(1);
    b->Move(places[i].nX, places[i].nY);
  }
  for (CCtrlButtonS* b : {m_pQuery, m_pForget}) {
    b->SetShow(1);
    b->SetEnable(1);
  }
  // Both ticks are derived from the one mode, which keeps the two boxes from being ticked
  // together.
  m_pQuery->SetState(m_nMode == MODE_QUERY ? 1 : 0);
  m_pForget->SetState(m_nMode == MODE_FORGET ? 1 : 0);
  m_pSwitch->SetTips(kPWToPassive);
}

bool CPetWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPetWndQ::Msg");
  const auto* from = reinterpret_cast<const CControl*>(data);
  if (code == CN_CLICK && from) {
    if (from == m_pAutoCompose) {
      m_pAutoCompose->m_bBlink = 0;
      PostWnd(WND_AUTO_COMPOSITE, 1, 0);
      return true;
    }
    if (from == m_pLock) {
      // The request is sent while the status is not set; a click after that is swallowed without
      // effect.
      if (g_pCharacter && !g_pCharacter->m_SelfHelper.CheckStatus(kPWStatusLockView) && g_pGameControl) {
        g_pGameControl->SEND_Player_StatusEx(kPWStatusLockView);
      }
      return true;
    }
    if (from == m_pQuery || from == m_pForget) {
      const auto* b = static_cast<const CCtrlButtonS*>(from);
      // The button's own tick decides: ticked selects its mode, unticked goes back to plain use.
      // Update then clears the tick of the other box.
      m_nMode = b->GetState() ? (from == m_pQuery ? MODE_QUERY : MODE_FORGET) : MODE_USE;
      Update();
      return true;
    }
    if (from == m_pSwitch) {
      m_nMode = m_nMode == MODE_PASSIVE ? MODE_USE : MODE_PASSIVE;
      Update();
      return true;
    }
  }
  if (code == 521 && from) {
    for (CCtrlPetSkillBt* b : m_pSkills) {
      if (b != from) continue;
      // The low five bits of the button's value are the skill number; without a root window the
      // pointer position is given as 0,0.
      CMagicDataMgr::SelectCastSkill(OWNER_PET, b->GetSkillValue() & 0x1F, 0, 0, m_pRoot ? m_pRoot->m_nPointerX : 0,
                                     m_pRoot ? m_pRoot->m_nPointerY : 0);
      return true;
    }
  }
  if (code == 522) {
    PostWnd(MW_ACCEL_WND, type, data);
    return true;
  }
  if (code == 528 && from) {
    for (int i = 0; i < 2; ++i) {
      if (from == m_pDeco[i] || from == m_pBack[i]) {
        CTradeHelper::OpenMall();
        return true;
      }
    }
  }
  if (code == MW_PET_WND) {
    // The pet's data has changed, so the buttons are filled again in the mode the player has
    // chosen.
    Update();
    return true;
  }
  return CPetMiscWndQ::Msg(code, type, data);
}

bool CPetWndQ::OnKeyDown(int high, intptr_t param) {
  const int key = static_cast<int>(param & 0xFF);
  // Other keys, a collapsed window and a missing character or root go to the base.
  if (key < kPWFirstFKey || key > kPWLastFKey || m_nState == STATE_S_SWITCHED || !g_pCharacter || !m_pRoot) {
    return CPetMiscWndQ::OnKeyDown(high, param);
  }
  const int px = m_pRoot->m_nPointerX, py = m_pRoot->m_nPointerY;
  for (CCtrlPetSkillBt* b : m_pSkills) {
    // Hidden buttons, buttons without an owner and empty ones cannot be bound to a key.
    if (!b->IsShow() || !b->m_nOwnerId || !(b->GetSkillValue() & 0x1F)) continue;
    if (!PointInRect(px, py, b->m_nScreenX, b->m_nScreenY, b->m_nWidth, b->m_nHeight)) continue;
    // The key becomes a number from 1 to 7 before the page is applied: F3 is 114 - 112 + 1 = 3.
    const int shifted = CMagicDataMgr::ShiftKeyPage(key - kPWFirstFKey + 1, -1);
    g_pCharacter->m_MagicData.BindSkillKey(OWNER_PET, b->GetSkillValue() & 0x1F, shifted, 0, 0);
    return true;
  }
  // With no skill under the pointer the key is left to the base.
  return CPetMiscWndQ::OnKeyDown(high, param);
}

bool CPetWndQ::OnLeftButtonUp(int x, int y) {
  // A drop on the figure goes into the pet's pack 5 slot.
  if (x >= kPWFigureLeft && x <= kPWFigureRight && y >= kPWFigureTop && y <= kPWFigureBottom) {
    for (CCtrlGoodIcon* icon : m_pDeco) {
      // At most one icon of the pair is enabled, so the first one found is the visible slot.
      if (icon->IsEnable()) {
        // The release is passed on with the slot's own centre, so that a drop anywhere on the
        // figure counts as a drop on the slot.
        icon->OnLeftButtonUp(icon->m_nX + icon->m_nWidth / 2, icon->m_nY + icon->m_nHeight / 2);
        break;
      }
    }
  }
  return CPetMiscWndQ::OnLeftButtonUp(x, y);
}

void CPetWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_PET, 0, 0); }

// Shows one icon of a pair and returns the index of the worn item, or -1. Serial found in slot 1:
// slot 1 is shown and 1 returned. Nothing worn and slot 0 empty: slot 0 is shown, ready for a
// drop, and -1 returned. Both slots filled without a match: neither is shown.
int CPetWndQ::ShowPetSlot(CCtrlGoodIcon* const* pair, int pack, DWORD serial) {
  // A worn item on the cursor does not count as a match; an empty slot is offered instead, where
  // it can be put back.
  const bool held = g_pCharacter && serial && g_pCharacter->m_HandItem.GetSerial() == serial;
  const tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
  int match = -1;
  if (serial && !held && head) {
    for (int i = 0; i < 2; ++i) {
      if (head[i].GetSerial() == serial) match = i;
    }
  }
  int shown = match;
  if (shown < 0) {
    for (int i = 0; i < 2 && shown < 0; ++i) {
      // A missing pack counts as empty, so slot 0 is shown.
      if (!head || !head[i].GetSerial()) shown = i;
    }
  }
  for (int i = 0; i < 2; ++i) {
    pair[i]->SetShow(i == shown ? 1 : 0);
    pair[i]->SetEnable(i == shown ? 1 : 0);
  }
  return match;
}

int CPetWndQ::TipAt(int x, int y) {
  // The rectangles follow the text positions in OnDraw. They are tried in order, and the first hit
  // wins.
  auto in = [x, y](int left, int top, int width, int height) { return PointInRect(x, y, left, top, width, height); };
  if (in(138 - 60, 56, 120, kPWLineHeight)) return PW_TIP_NAME;
  if (in(80 - 40, 78, 40, kPWLineHeight)) return PW_TIP_LEVEL;
  if (in(162 - 50, 78, 100, kPWLineHeight)) return PW_TIP_INTIMACY;
  if (in(36, 105, 120, kPWLineHeight)) return PW_TIP_VIGOUR;
  // The figure's right and bottom edges are inclusive, hence the + 1: the width is 155 - 27 + 1 =
  // 129.
  if (in(kPWFigureLeft, kPWFigureTop, kPWFigureRight - kPWFigureLeft + 1, kPWFigureBottom - kPWFigureTop + 1)) {
    return PW_TIP_FIGURE;
  }
  for (int i = 0; i < 4; ++i) {
    // Same grid as the attribute cells in OnDraw: i = 3 lies at (206,362) and gives tip 6.
    if (in(106 + 100 * (i % 2), 338 + 24 * (i / 2), 90, kPWLineHeight)) return PW_TIP_FIRST_CELL + i;
  }
  return -1;
}

const char* CPetWndQ::TipText(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kPWTips)) ? kPWTips[index] : nullptr;
}

void CPetWndQ::Draw() {
  // Tracking is called here because this method ends in CCtrlWindowS::Draw and so passes over the
  // base class's Draw, which would do it.
  TrackCurrentPet();
  const tagGood* pet = PWCurrentPet();
  if (!pet) {
    for (int i = 0; i < 2; ++i) {
      // Without a pet there is nothing to attach an item to, so both pairs are hidden and the
      // matches reset.
      for (CCtrlGoodIcon* icon : {m_pDeco[i], m_pBack[i]}) {
        icon->SetShow(0);
        icon->SetEnable(0);
      }
    }
    m_nDecoMatch = m_nBackMatch = -1;
  } else if (m_nState != STATE_S_SWITCHED) {
    // Must run before the painting below: OnDraw chooses the slot pictures by these matches.
    m_nDecoMatch = ShowPetSlot(m_pDeco, kPWDecoPack, PWPetDword(*pet, kPWDecoSerial));
    m_nBackMatch = ShowPetSlot(m_pBack, kPWBackPack, PWPetDword(*pet, kPWBackSerial));
  }
  if (m_nState != STATE_S_SWITCHED) {
    int x = 0, y = 0;
    PWFollowTip(*this, m_nTipIndex, PWPointerIn(*this, x, y) ? TipAt(x, y) : -1, kPWTips);
  }
  CCtrlWindowS::Draw();
}

void CPetWndQ::OnDraw() {
  GUARD("CPetWndQ::OnDraw");
  if (m_nState == STATE_S_SWITCHED) return;
  const tagGood* pet = PWCurrentPet();
  if (!pet) return;
  DrawTexById(26, 98, PetScenePicture(*pet), kPWScenePack, 0xFFFFFFFF);
  // Icon 0 gives the place for the pair, since both lie on one spot; the picture tells whether a
  // worn item was found.
  DrawTexById(m_pDeco[0]->m_nX, m_pDeco[0]->m_nY, m_nDecoMatch >= 0 ? 7392 : 3253, kInterfacePack, 0xFFFFFFFF);
  DrawTexById(m_pBack[0]->m_nX, m_pBack[0]->m_nY, m_nBackMatch >= 0 ? 7392 : 3253, kInterfacePack, 0xFFFFFFFF);
  const DWORD colour = NpcTextColour(0);
  TextOutAlign(138 - 60, 56, 120, PWPetText(*pet, kPWName, 16).c_str(), 1, colour, 0, 0, 0, 1);
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d", PWPetWord(*pet, kPWIntimacy), PWPetWord(*pet, kPWIntimacyNext));
  TextOutAlign(162 - 50, 78, 100, text, 1, colour, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d", PWPetWord(*pet, kPWLevel));
  TextOutAlign(80 - 40, 78, 40, text, 2, colour, 0, 0, 0, 1);
  for (int i = 0; i < 4; ++i) {
    const int x = 106 + 100 * (i % 2), y = 338 + 24 * (i / 2);
    std::snprintf(text, sizeof text, "%3d", PWPetByte(*pet, kPWCells[i].nCap));
    TextOut(x, y, text, colour, 0, 0, 0, 1);
    // The gaps in this text leave room for the two coloured figures written over it at x + 36 and
    // x + 60.
    TextOut(x + 24, y, "+   /", colour, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "%d", PWPetByte(*pet, kPWCells[i].nFirst));
    TextOut(x + 36, y, text, NpcTextColour(2), 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "%d", PWPetByte(*pet, kPWCells[i].nSecond));
    TextOut(x + 60, y, text, NpcTextColour(3), 0, 0, 0, 1);
  }
  DrawFigure(*pet);
  const int cap = PWPetByte(*pet, kPWVigourCap);
  // Guards the division; with a cap of 0 the trial line is left out as well. Example: 30 of 120
  // fills a quarter of the bar.
  if (cap) {
    DrawBar(36, 105, 10, static_cast<float>(PWPetByte(*pet, kPWVigourNow)) / static_cast<float>(cap), 0);
    std::snprintf(text, sizeof text, "考验进阶 %d", PWPetByte(*pet, kPWTrial));
    TextOut(35, 125, text, colour, 0, 0, 0, 1);
  }
}

void CPetFigureDrawer::Draw(const tagGood& pet, int x, int y, int action, float scale) {
  // A new action starts at its first frame; a frame number from the old action need not exist in
  // the new one.
  if (action != m_nAction) {
    m_nAction = action;
    m_nCounter = m_Looks.nFrame = 0;
  }
  // The pet's rows in the frame table start at 88, so action 0 uses row 88 and the stall action 18
  // uses row 106.
  StepLooksFrame(kPWPetActionRows + m_nAction, m_nCounter, m_Looks.nFrame);
  // The looks are copied from record bytes 76 to 88 at each draw, so a changed appearance shows
  // without a reset.
  for (int i = 0; i < kPWLooksSize; ++i) m_Looks.byAppearance[i] = static_cast<BYTE>(PWPetByte(pet, kPWLooks + i));
  m_Looks.nAction = m_nAction;
  m_Looks.nDir = kDirection;
  m_Looks.fScale = scale;
  CFigurePainter::DrawLooks(x, y, m_Looks, 0);
}

void CPetWndQ::DrawFigure(const tagGood& pet) {
  const CSimpleCharacter* entry = CurrentPetMapEntry();
  // A pet that is not on the map gets state 0, which means the ordinary action and no glow.
  const SPetFigure figure = PetWindowFigure(pet, entry ? entry->GetStateBits() : 0);
  if (!figure.bDraw) return;
  // In screen coordinates, unlike the texts of OnDraw, and kept so that the glow is drawn at the
  // same point as the figure.
  m_FigureAt = {m_nScreenX + kFigureX, m_nScreenY + kFigureY + figure.nDrop};
  m_Figure.Draw(pet, m_FigureAt.x, m_FigureAt.y, figure.nAction, figure.fScale);
  // Drawn after the figure because it takes direction, frame and scale from the looks just used.
  if (figure.bEffect) DrawPetEffect(entry);
}

void CPetWndQ::DrawPetEffect(const CSimpleCharacter* entry) {
  if (!entry) return;
  // The figure painter turns a creature doing an action above 17 (the stall's
  // 18) to direction 0; its glow follows.
  const SLooksRecord& looks = m_Figure.m_Looks;
  const int dir = looks.nAction > 17 ? 0 : looks.nDir;
  CFigurePainter::DrawPetGlowPicture(m_FigureAt.x, m_FigureAt.y, kPetEffect, dir, looks.nFrame, looks.fScale);
}

// ---- the talents panel ----------------------------------------------------------

void CPetApendWndQ::OnCreate() {
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 220, 350);
}

// The four talents have a coefficient each, unpacked from one word, but share one tenths byte. A
// talent of level 0 gives a bonus of 0.
void CPetApendWndQ::Bonuses(const tagGood& pet, int out[4]) {
  int coefficients[4];
  PetTalentCoefficients(static_cast<WORD>(PWPetWord(pet, kPWTalentWord)), coefficients);
  const int tenths = PWPetByte(pet, kPWTalentTenths);
  for (int i = 0; i < 4; ++i) out[i] = PetTalentBonus(PWPetByte(pet, kPWTalents + i), coefficients[i], tenths);
}

int CPetApendWndQ::TipAt(int x, int y) {
  // Results 0 to 3 are the bonus lines and 4 to 7 the icons, which is the order of kPWTalentTips.
  for (int i = 0; i < 4; ++i) {
    if (PointInRect(x, y, kPWBonusX, kPWBonusY + kPWBonusStep * i, kPWBonusWidth, kPWLineHeight)) return i;
  }
  for (int i = 0; i < 4; ++i) {
    // The icon and its level written at its lower right.
    const int width = kPWLevelX[i] + 30 - kPWIconX[i], height = kPWLevelY[i] + kPWLineHeight - kPWIconY[i];
    // For the first talent the area is 86 + 30 - 36 = 80 wide and 103 + 16 - 65 = 54 high.
    if (PointInRect(x, y, kPWIconX[i], kPWIconY[i], width, height)) return 4 + i;
  }
  return -1;
}

const char* CPetApendWndQ::TipText(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kPWTalentTips)) ? kPWTalentTips[index] : nullptr;
}

void CPetApendWndQ::Draw() {
  // While the panel is collapsed the areas are not on screen, so the tip is left alone.
  if (m_nState != STATE_S_SWITCHED) {
    int x = 0, y = 0;
    PWFollowTip(*this, m_nTipIndex, PWPointerIn(*this, x, y) ? TipAt(x, y) : -1, kPWTalentTips);
  }
  // The base's Draw follows the current pet here, so no tracking call is needed in this method.
  CPetMiscWndQ::Draw();
}

void CPetApendWndQ::OnDraw() {
  GUARD("CPetApendWndQ::OnDraw");
  if (m_nState == STATE_S_SWITCHED) return;
  const tagGood* pet = PWCurrentPet();
  if (!pet) return;
  int bonus[4];
  Bonuses(*pet, bonus);
  const DWORD colour = NpcTextColour(0);
  char text[16];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(text, sizeof text, "%3d", bonus[i]);
    TextOut(kPWBonusX, kPWBonusY + kPWBonusStep * i, text, colour, 0, 0, 0, 1);
    DrawTexById(kPWIconX[i], kPWIconY[i], 3390 + i, kInterfacePack, 0xFFFFFFFF);
    const int level = PWPetByte(*pet, kPWTalents + i);
    // An untrained talent keeps its icon and bonus line; its level number alone is left out.
    if (!level) continue;
    std::snprintf(text, sizeof text, "%3d", level);
    TextOut(kPWLevelX[i], kPWLevelY[i], text, colour, 0, 0, 0, 1);
  }
}

// ---- the baby window ----------------------------------------------------------

void COrvekBabyWndQ::OnCreate() {
  GUARD("COrvekBabyWndQ::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 340, 550);
  SetCloseButton(290, 16, 1);
  for (int i = 0; i < kSlots; ++i) {
    // Slots 0 to 3 form the left column, 4 to 7 the right one, 8 and 9 stand at the top, and from
    // 10 on they run along the bottom: slot 11 is at x = 30 + 77 = 107.
    int x = 0, y = 0;
    if (i < 4) x = 30, y = 83 + 47 * i;
    else if (i < 8) x = 260, y = 83 + 47 * (i - 4);
    else if (i < 10) x = i == 8 ? 105 : 180, y = 83;
    else x = 30 + 77 * (i - 10), y = 284;
    // Created hidden; OnDraw reads the positions of the slot pictures from these icons.
    m_pSlots[i] = NewPetIcon(this, x, y, 52, i, false);
  }
  m_pLeft = NewPetButton(this, 100, 250, 88, 1, nullptr);
  m_pRight = NewPetButton(this, 220, 250, 89, 1, nullptr);
  m_pReturn = NewPetButton(this, 200, 490, 1019, 1, "归还宝宝");
}

bool COrvekBabyWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  const auto* from = reinterpret_cast<const CControl*>(data);
  if (code == CN_CLICK && from) {
    if (from == m_pLeft || from == m_pRight) {
      // Adding 7 modulo 8 is one step back without going below zero: from direction 0 the right
      // arrow leads to 7.
      m_nDirection = (m_nDirection + (from == m_pLeft ? 1 : 7)) % 8;
      return true;
    }
    if (from == m_pReturn) {
      if (g_pGameControl) g_pGameControl->SEND_Baby_Request();
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void COrvekBabyWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_BABY, 0, 0); }

void COrvekBabyWndQ::OnDraw() {
  GUARD("COrvekBabyWndQ::OnDraw");
  if (!g_pGlobalData) return;
  const CBabyInfo& baby = g_pGlobalData->m_BabyInfo;
  const BYTE* d = baby.m_byData;
  DrawTexById(23, 76, 6010, kPWScenePack, 0xFFFFFFFF);
  // One byte more than the name field and zeroed, so a name that fills the field is still
  // terminated.
  char name[CBabyInfo::kNameSize + 1] = {};
  std::memcpy(name, d + 111, CBabyInfo::kNameSize);
  TextOut(66, 56, *name ? name : "我们的宝贝", baby.GetNameColor(), 0, 0, 0, 1);
  constexpr DWORD kYellow = 0xFFFFFF00;
  TextOut(205, 56, BabyZodiac(d[8]), kYellow, 0, 0, 0, 1);
  // Takes a long long so that one format serves both the unsigned words and the signed 32-bit
  // values.
  auto number = [this](int x, int y, long long v) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", v);
    TextOut(x, y, text, kYellow, 0, 0, 0, 1);
  };
  // Low byte first: 0x34 followed by 0x12 reads as 0x1234, which is 4660.
  auto u16 = [d](int at) { return static_cast<int>(d[at] | d[at + 1] << 8); };
  auto i32 = [d](int at) {
    // Put together as unsigned, since a high byte of 128 or more shifted by 24 would not fit a
    // signed int. Four bytes of 0xFF read as -1.
    return static_cast<int32_t>(static_cast<uint32_t>(d[at]) | static_cast<uint32_t>(d[at + 1]) << 8 |
                                static_cast<uint32_t>(d[at + 2]) << 16 | static_cast<uint32_t>(d[at + 3]) << 24);
  };
  number(282, 56, d[9]);
  number(32, 356, u16(16));
  number(32, 394, u16(22));
  number(234, 341, u16(12));
  number(234, 369, u16(14));
  number(234, 397, i32(28));
  number(234, 425, i32(32));
  struct SBuff {
    const char* szFormat;
    int nValue;
  };
  const SBuff buffs[] = {{"体力 +%d", u16(83)}, {"魔力 +%d", u16(85)}, {"攻击 +%d", i32(87)}, {"防御 +%d", i32(91)}};
  int y = 432;
  for (const SBuff& b : buffs) {
    // A zero bonus takes no line, and y advances after a drawn one, so the list has no gaps: with
    // the second and fourth set, they stand at 432 and 448.
    if (!b.nValue) continue;
    char text[40];
    std::snprintf(text, sizeof text, b.szFormat, b.nValue);
    TextOut(32, y, text, kYellow, 0, 0, 0, 1);
    y += 16;
  }
  BYTE looks[CDrawCharacter::kLooksBytes];
  // Built from the record at each paint, so new data from the global record shows at once.
  BabyLooks(d, looks);
  m_Figure.SetLooks(looks);
  m_Figure.SetSex(d[10]);
  m_Figure.SetDirection(m_nDirection);
  // The figure is placed in screen coordinates, so the window's origin is added here and not for
  // the texts.
  m_Figure.Draw(m_nScreenX + 40, m_nScreenY + 100);
  for (int i = 0; i < kSlots; ++i) {
    // One picture for each slot, in slot order, set 4 pixels inside the icon.
    DrawTexById(m_pSlots[i]->m_nX + 4, m_pSlots[i]->m_nY + 4, 34012 + i, kInterfacePack, 0xFFFFFFFF);
  }
}

void COrvekBabyWndQ::BabyLooks(const BYTE* record, BYTE out[CDrawCharacter::kLooksBytes]) {
  // Bytes that get no value below, such as out[1], must be 0 because the caller's array is not
  // initialised.
  std::memset(out, 0, CDrawCharacter::kLooksBytes);
  out[0] = record[79];
  // Record bytes 44 to 51 go to out[2] to out[9], and bytes 80 to 82 follow directly in out[10] to
  // out[12].
  std::memcpy(out + 2, record + 44, 8);
  std::memcpy(out + 10, record + 80, 3);
}
