/*
 * Draws clickable skill icons for the player, for pets and for passive pet skills, and turns
 * presses and clicks into messages to the parent or requests to the server. Player and pet buttons
 * share the press and release helpers, which report drags to the parent and clear the global
 * dragged-icon record. Draw does more than paint: it records the face, the badges shown or whether
 * the pointer is inside, and later input handling relies on the latter. The player's button leaves
 * a click to its parent, while the pet buttons act on it themselves. Skill data comes from the
 * global player character, so most lookups must cope with its absence.
 */
#include "controls/SkillButton.h"

#include <cstdio>
#include <string>

#include "controls/DraggedIcon.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/TextContext.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kFramePicture = 3300;
constexpr int kCoolDownPicture = 3193;  // a picture of many frames
constexpr int kPassiveBase = 3500;
constexpr DWORD kLatePriority = 0x80000000;
constexpr int kAsyncKind = 2;
constexpr DWORD kRiding = 0x1000;
constexpr int kFlashMs = 200;

// id, name, class value, key-label flag, level texts. The descriptions and
// level texts of the skills' tips are not held here: the tip is the name.
const SkillDescEntry kSkillDescs[] = {
    {1, "灵窍", 0, 0, 9},       {2, "冰晶", 1, 1, 8},      {3, "神奇跳跃", 1, 1, 5},  {4, "急速冷冻", 1, 1, 6},
    {5, "调息", 2, 0, 10},      {6, "霹雳丸", 2, 1, 10},   {7, "雪牙", 2, 1, 10},     {8, "生命骰", 2, 1, 5},
    {9, "魔力伞", 3, 1, 5},     {10, "电光火石", 3, 1, 10}, {11, "火荆棘", 3, 1, 10},  {12, "摇篮曲", 3, 1, 9},
    {13, "哈雷彗星", 4, 1, 10}, {14, "钻石冰尘", 4, 1, 5}, {32, "心眼", 0, 0, 6},     {33, "潜能物语", 0, 0, 7},
    {50, "抓狂", 1, 1, 11},     {34, "诱惑", 1, 1, 6},     {61, "影斩", 2, 1, 9},     {62, "串串烧", 2, 1, 10},
    {35, "真爱无敌", 2, 1, 10}, {36, "陀螺螺", 3, 1, 10},  {60, "叉叉波", 3, 1, 10},  {51, "超重锤", 3, 1, 5},
    {37, "元气", 4, 1, 6},      {52, "背刺", 4, 1, 5},     {38, "狱火焚身", 4, 1, 5}, {100, "露营", 1, 1, 2},
    {102, "我的小屋", 1, 1, 1},
};

// The skin of the first picture of each pet skill type's icons; 357 for the others.
struct SPetSkillSkin {
  // A type without a row, such as 5 or 14, falls back to kOtherPetSkillSkin.
  int nType, nSkin;
};
const SPetSkillSkin kPetSkillSkins[] = {
    {1, 119},  {2, 119},  {3, 119},  {4, 345},  {6, 192},  {7, 116},  {8, 354},  {9, 354},  {16, 354}, {10, 351},
    {11, 186}, {12, 348}, {13, 189}, {19, 641}, {20, 750}, {21, 753}, {22, 756}, {23, 759},
};
constexpr int kOtherPetSkillSkin = 357;

// The names of the pet skills; a skill's tip starts with its name and a colon.
struct SPetSkillName {
  // Types 17, 18 and those from 21 up have no row, so their tip shows the id instead.
  int nType;
  const char* pszName;
};
const SPetSkillName kPetSkillNames[] = {
    {1, "背包"}, {2, "捡取"},  {3, "上交"},  {4, "交易"},  {5, "邮包"},  {6, "广告"},  {7, "摆摊"},
    {8, "采贝"}, {9, "采菇"},  {10, "烹饪"}, {11, "打造"}, {12, "加工"}, {13, "缝纫"}, {14, "合体"},
    {15, "体操"}, {16, "采集"}, {19, "木匠"}, {20, "骑宠"},
};

const char* const kPetSkillVerbs[] = {"请求", "升级", "删除", "其他", "确认"};  // modes 1-5

// The riding pets' kinds, the riding suits they go with and the sex they need
// (-1 any).
struct SRideRule {
  int nKind;
  // Both ends of the suit range are included, so 205 and 208 both fit kind 25.
  int nSuitLow, nSuitHigh;
  int nSex;
};
// Kinds 36 and 37 share the suits 269-272 and differ only in the sex they ask for.
const SRideRule kRideRules[] = {{25, 205, 208, -1}, {26, 205, 208, -1}, {36, 269, 272, 0}, {37, 269, 272, 1}};
constexpr int kRideLevel = 15;

const char kNoRidingPet[] = "您还没有释放出骑乘宠物，或者未穿齐全套骑乘套装";
const char kPetTooLow[] = "您的宠物等级不够";
const char kSuitMismatch[] = "您的宠物跟骑乘套装不匹配";
// Filled with a verb from kPetSkillVerbs, then the skill's name.
const char kStudyQuestion[] = "你真的要%s%s这个技能吗？";
const char kUnknownSkill[] = "Id=%d: 未知技能";

// A null result also serves as the test that a kind is not a riding pet.
const SRideRule* FindRideRule(int kind) {
  for (const SRideRule& rule : kRideRules)
    if (rule.nKind == kind) return &rule;
  return nullptr;
}

CMagicDataMgr* MagicData() { return g_pCharacter ? &g_pCharacter->m_MagicData : nullptr; }

const CXmlPKMagic* FindPKMagic(int skillId) {
  return g_pCharacter ? g_pCharacter->m_PKMgr.m_XmlPKMagicMgr.FindMagic(skillId) : nullptr;
}

// Fetched from the texture manager at each draw and not deleted by the buttons, unlike the
// pictures in m_pTex, which ReleaseTex deletes.
CTexture* InterfacePicture(int image) {
  return g_pTexManage ? g_pTexManage->GetTex(0, kInterfacePack, image, kLatePriority, kAsyncKind) : nullptr;
}

DWORD KindColor(int kind) { return g_EngineSettings.Color(CTextColor::GetColorIndex(kind)); }

void DeleteTex(CTexture*& tex) {
  if (g_pGraphic) g_pGraphic->DeleteTexture(&tex);
}

void Alert(const char* text) { CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0); }

// The base press, reported to the parent as the start of a drag.
bool NotePress(CControl& button, int x, int y, intptr_t type) {
  // The call is qualified with CControl:: because a virtual call would come straight back to the
  // button's own handler and recurse without end.
  const bool taken = button.CControl::OnLeftButtonDown(x, y);
  if (taken && button.GetParent())
    button.GetParent()->Msg(CN_SKILL_PRESS, type, reinterpret_cast<intptr_t>(&button));
  return taken;
}

// The base release (a click when the button was pressed), reported as the end
// of a drag unless it was not one; the dragged icon is gone either way.
bool NoteRelease(CControl& button, int x, int y, intptr_t type, bool dragEnded) {
  const bool taken = button.CControl::OnLeftButtonUp(x, y);
  if (taken && dragEnded && button.GetParent())
    button.GetParent()->Msg(CN_SKILL_RELEASE, type, reinterpret_cast<intptr_t>(&button));
  // Cleared after the parent's message, so the record is still untouched while the parent handles
  // the drop, and cleared even when the release was not taken.
  DraggedIconRecord.Clear();
  return taken;
}

}  // namespace

// ---- CCtrlSkillButton ----------------------------------------------------------

CCtrlSkillButton::CCtrlSkillButton() : m_Buffer(512) {}

CCtrlSkillButton::~CCtrlSkillButton() {
  GuardedCall("CCtrlSkillButton::~CCtrlSkillButton", __LINE__, [this] { ReleaseTex(); });
}

const SkillDescEntry* CCtrlSkillButton::FindSkillDesc(int skillId) {
  for (const SkillDescEntry& entry : kSkillDescs)
    if (entry.nId == skillId) return &entry;
  return nullptr;
}

// Gives the last of the three consecutive icon pictures, the one LoadPictures puts in m_pTex[3]. 0
// means the skill has no record.
int CCtrlSkillButton::GetMagicTexIndex(int skillId) {
  const SMagicRecord* record = MagicData() ? MagicData()->GetMagic(skillId) : nullptr;
  return record ? static_cast<int>(record->dwIcon) + 2 : 0;
}

// State 0 makes FaceTexture return null, so a freshly created button draws nothing until it is
// given another state.
void CCtrlSkillButton::ResetState() {
  m_byCleared = 0;
  m_byState = 0;
  m_byCount = 0;
  SetEnable(0);
}

bool CCtrlSkillButton::Create(CControl* parent, int x, int y, int skillId) {
  GUARD("CCtrlSkillButton::Create");
  ResetState();
  m_wSkillId = static_cast<WORD>(skillId);
  m_pszTip = nullptr;
  if (const SMagicRecord* record = MagicData() ? MagicData()->GetMagic(skillId) : nullptr) {
    // Bit 0 of the record's flags decides the source of name and pictures: the XML skill list when
    // set, the table kSkillDescs otherwise. If the chosen source lacks the skill, no pictures are
    // loaded and the tip stays null.
    if (record->dwFlags & 1) {
      if (const CXmlPKMagic* pk = FindPKMagic(skillId)) {
        LoadTexXML(skillId);
        m_wClassValue = 0;
        m_bKeyLabel = pk->m_nPassive == 0;  // a passive skill shows no key label
        // The tip borrows the string's buffer, so the XML entry must outlive the button's use of
        // it.
        m_pszTip = pk->m_strName.c_str();
        // An XML skill brings its own position, which replaces the caller's x and y. Subtracting
        // 20, half of the default size of 40, centres a button of that size on the point.
        x = pk->m_nPosX - 20;
        y = pk->m_nPosY - 20;
      }
    } else if (const SkillDescEntry* desc = FindSkillDesc(skillId)) {
      m_wClassValue = static_cast<WORD>(desc->nClass);
      m_bKeyLabel = desc->byKeyLabel;
      m_pszTip = desc->pszName;
      LoadTex(skillId);
    }
  }
  // Used when the first icon picture is absent; otherwise the scaled picture sets the size.
  int width = 40, height = 40;
  if (CTexture* icon = m_pTex[1]) {
    width = static_cast<int>(icon->GetImageWidth() * m_fScale);
    height = static_cast<int>(icon->GetImageHeight() * m_fScale);
  }
  return CControl::Create(parent, x, y, width, height, CS_BUTTON | CS_TEXBACK, 0xFFFFFFFF, nullptr);
}

// Fills the slots: 0 is the frame, 1 to 3 are the record's icon and the two pictures after it.
// Skill 0 empties the button and leaves it 30 by 30.
void CCtrlSkillButton::LoadPictures(int skillId, bool frameAlways) {
  if (skillId == 0) {
    ReleaseTex();
    ReSize(30, 30);
    return;
  }
  const SMagicRecord* record = MagicData() ? MagicData()->GetMagic(skillId) : nullptr;
  // Decided before anything is released, so an unknown skill leaves the present pictures in place.
  // With frameAlways the old ones go and the frame alone is loaded.
  if (!record && !frameAlways) return;
  ReleaseTex();
  m_pTex[0] = LoadInterfacePicture(kFramePicture);
  if (record) {
    for (int i = 0; i < 3; i++) m_pTex[1 + i] = LoadInterfacePicture(static_cast<int>(record->dwIcon) + i);
  }
  if (m_pTex[2]) m_pTex[2]->SetFrameInterval(2);
  if (CTexture* icon = m_pTex[1]) {
    ReSize(static_cast<int>(icon->GetImageWidth() * m_fScale), static_cast<int>(icon->GetImageHeight() * m_fScale));
    // DrawCoolDown subtracts these offsets from the button's position when it places the sweep and
    // the flash.
    m_nBackOffsetX = icon->GetOffsetX();
    m_nBackOffsetY = icon->GetOffsetY();
  }
}

void CCtrlSkillButton::LoadTex(int skillId) {
  GUARD("CCtrlSkillButton::LoadTex");
  LoadPictures(skillId, false);
}

void CCtrlSkillButton::LoadTexXML(int skillId) {
  GUARD("CCtrlSkillButton::LoadTexXML");
  LoadPictures(skillId, true);
}

void CCtrlSkillButton::ReleaseTex() {
  // m_pBackTex only borrows one of the pictures deleted below, so it has to be dropped first or it
  // would be left pointing at a deleted texture.
  m_pBackTex = nullptr;
  for (CTexture*& tex : m_pTex) DeleteTex(tex);
}

bool CCtrlSkillButton::CanBindKeyAt(int x, int y) const {
  // State 5 with a non-zero count is required as well as a key label. The edges are included: a
  // button at x 100 with width 40 accepts 100 to 140.
  return m_wSkillId && m_bKeyLabel && m_byState == 5 && m_byCount && x >= m_nScreenX && x <= m_nScreenX + m_nWidth &&
         y >= m_nScreenY && y <= m_nScreenY + m_nHeight;
}

bool CCtrlSkillButton::OnLeftButtonDown(int x, int y) {
  GUARD("CCtrlSkillButton::OnLeftButtonDown");
  // The coordinates are relative to the button. A press in the left or top margin is refused
  // before the base class sees it, so it starts no drag.
  if (x < m_nHitMarginX || y < m_nHitMarginY) return false;
  return NotePress(*this, x, y, SKILL_NOTICE);
}

bool CCtrlSkillButton::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlSkillButton::OnLeftButtonUp");
  // Every release the base class takes is reported as the end of a drag, even over the button
  // itself; the pet button makes a distinction here.
  return NoteRelease(*this, x, y, SKILL_NOTICE, true);
}

bool CCtrlSkillButton::OnClick(int) {
  GUARD("CCtrlSkillButton::OnClick");
  if (!m_pParent) return false;
  m_pParent->Msg(CN_CLICK, SKILL_NOTICE, reinterpret_cast<intptr_t>(this));
  return true;
}

// Enabled: states 1 and 3 show the first picture, 2 the first (mode 0) or the
// second, 5 the third, 6 and 7 the second. Disabled: state 1, or 2 with a
// count, shows the third. Anything else shows nothing.
CTexture* CCtrlSkillButton::FaceTexture(int mode) {
  int face = 0;
  if (IsEnable()) {
    switch (m_byState) {
      case 1:
      case 3: face = 3; break;
      case 2: face = mode == 0 ? 3 : 2; break;
      case 5: face = 1; break;
      case 6:
      case 7: face = 2; break;
      default: break;
    }
  } else if (m_byState == 1 || (m_byState == 2 && m_byCount)) {
    face = 1;
  }
  if (!face) return nullptr;
  // The face number counts backwards through the icon slots: 3 is m_pTex[1] and 1 is m_pTex[3], so
  // an enabled button in state 5 shows the third picture. The frame stands in for one that did not
  // load.
  return m_pTex[4 - face] ? m_pTex[4 - face] : m_pTex[0];
}

// The cool-down sweeps through the frames of its picture until the end, then
// the frame flashes for 200 ms, fading.
void CCtrlSkillButton::DrawCoolDown() {
  const tagKnownSkill* known = MagicData() ? MagicData()->FindMagic(m_wSkillId, OWNER_PLAYER) : nullptr;
  if (!known || !g_pCharacter) return;
  // The times are compared with the character's current time, so the start and end must be on that
  // same clock.
  const DWORD now = g_pCharacter->m_dwCurTime, start = known->m_dwCoolStart, end = known->m_dwCoolEnd;
  const int x = m_nScreenX - m_nBackOffsetX, y = m_nScreenY - m_nBackOffsetY;
  if (now < end) {
    CTexture* sweep = InterfacePicture(kCoolDownPicture);
    // An end not after the start would make the division below divide by zero or use a wrapped
    // length.
    if (!sweep || end <= start) return;
    // The elapsed share of the cool-down picks the frame: from 1000 to 5000 with 40 frames, time
    // 3000 gives 2000 * 40 / 4000 = 20. The 64-bit product cannot overflow on long cool-downs.
    sweep->SetFrame(0, static_cast<int>(static_cast<int64_t>(now - start) * sweep->GetFrameCount() / (end - start)));
    const DWORD grey = 0xD0808080;
    if (m_fScale == 1.0f) {
      g_pGraphic->DrawTextureNL(x, y, sweep, grey);
    } else {
      // Mode 20 before the scaled draw is matched by 21 after it; a return placed between them
      // would leave the mode changed for whatever is drawn next.
      g_pGraphic->SetBlendMode(20);
      g_pGraphic->DrawTextureZoom(x, y, sweep, m_fScale, m_fScale, grey, nullptr);
      g_pGraphic->SetBlendMode(21);
    }
    return;
  }
  if (now >= end + kFlashMs || !m_pTex[0]) return;
  // Falls from 160 at the end time to 0. At 50 ms past it, end - now wraps round as an unsigned
  // number, but adding 200 brings it back to 150, which gives 120.
  const DWORD alpha = (end - now + kFlashMs) * 160 / kFlashMs;
  const DWORD flash = alpha << 24 | 0x00FFFFFF;
  if (m_fScale == 1.0f) {
    g_pGraphic->DrawTextureNL(x, y, m_pTex[0], flash);
    return;
  }
  g_pGraphic->SetBlendMode(20);
  g_pGraphic->SetBlendMode(3);
  g_pGraphic->DrawTextureZoom(x, y, m_pTex[0], m_fScale, m_fScale, flash, nullptr);
  g_pGraphic->SetBlendMode(21);
  g_pGraphic->SetBlendMode(0);
}

// The count badge, and beside it the function-key label.
void CCtrlSkillButton::DrawBadges(int mode) {
  if (!m_bNumber) return;
  // States 1 and 5 show their count even when it is 0, while state 2 needs a non-zero one. Draw
  // must have set m_pBackTex before this test.
  const bool counted = ((m_byState == 1 || m_byState == 5) && m_pBackTex) || (m_byState == 2 && m_byCount);
  if (!counted) return;
  const bool fixed = m_byLayout & 1;
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_byCount);
  // State 2 blinks red while the mode is set.
  const bool blink = m_byState == 2 && mode != 0 && GetTickCount() % 333 < 100;
  // The red phase lasts 100 ms out of every 333.
  const DWORD countColor = blink ? 0xFFFF0000 : KindColor(0);
  if (fixed) {
    TextOut(106, 14, text, countColor, 0, 0, 1, 1);
  } else {
    DrawTex(kCountBadgeX, kCountBadgeY, InterfacePicture(kBadgePicture), 0xFFFFFFFF);
    // Moving left by half the text's length keeps the number centred on x 47 whether it has one
    // digit or several.
    TextOut(47 - STRLEN(text, 1) / 2, 41, text, countColor, 0, 0, 1, 1);
  }
  m_bCountDrawn = 1;
  if (!m_bKeyLabel || m_byKey < 1 || m_byKey > 14) return;
  // Keys 1-7 and 8-14 are two sets that both read F1 to F7, so key 9 is labelled F2.
  std::snprintf(text, sizeof text, "F%d", m_byKey <= 7 ? m_byKey : m_byKey - 7);
  if (fixed) {
    TextOut(107, 35, text, KindColor(7), 0, 0, 1, 1);
  } else {
    DrawTex(kKeyBadgeX, kKeyBadgeY, InterfacePicture(kBadgePicture), 0xFFFFFFFF);
    TextOut(19, 48, text, KindColor(7), 0, 0, 1, 1);
  }
  m_bKeyDrawn = 1;
}

void CCtrlSkillButton::Draw() {
  GUARD("CCtrlSkillButton::Draw");
  // Reset before the early returns, so after each call the flags tell which badges this very frame
  // has drawn.
  m_bCountDrawn = m_bKeyDrawn = 0;
  if (!m_pRootInput || !g_pGraphic || !g_pMainRoot) return;
  const int px = m_pRootInput->GetCursorX(), py = m_pRootInput->GetCursorY();
  const bool hovered = px >= m_nScreenX + m_nHitMarginX && px < m_nScreenX + m_nWidth &&
                       py >= m_nScreenY + m_nHitMarginY && py < m_nScreenY + m_nHeight;
  const int mode = g_pCharacter ? g_pCharacter->m_byMode : 0;
  CTexture* face = FaceTexture(mode);
  // Stored before the base class draws and also when null, so that no face from an earlier frame
  // remains.
  m_pBackTex = face;
  if (!face) return;
  CControl::Draw();
  // Comes after the base draw and before the badges, so the sweep covers the icon but not the
  // numbers.
  if (m_byState == 1 || m_byState == 5) DrawCoolDown();
  if (hovered && m_pRoot) m_pRoot->SetCursorType(-4, this);
  const CXmlPKMagic* pk = FindPKMagic(m_wSkillId);
  if (pk && pk->m_nNatrue) return;  // skills of a nature show no badges
  DrawBadges(mode);
}

// ---- CCtrlPetSkillBt ----------------------------------------------------------

CCtrlPetSkillBt::CCtrlPetSkillBt() { Clear(); }

// The result is the first picture of a run; Draw adds a variant of 0 to 4 to it.
int CCtrlPetSkillBt::GetTexIndexStart(int type) {
  int skin = kOtherPetSkillSkin;
  for (const SPetSkillSkin& s : kPetSkillSkins)
    if (s.nType == type) skin = s.nSkin;
  return GetSkinTexId(skin, 0);
}

// Null for a mode outside 1-5, which StudySkill takes as nothing to ask.
const char* CCtrlPetSkillBt::PetSkillVerb(int mode) { return mode >= 1 && mode <= 5 ? kPetSkillVerbs[mode - 1] : nullptr; }

// A known type's tip starts with its name and a colon; another type names its
// id (in a buffer shared by every call).
const char* CCtrlPetSkillBt::GetPetSkillTip(int type) {
  static std::string tip;
  if (type == 0) return nullptr;
  for (const SPetSkillName& n : kPetSkillNames) {
    if (n.nType != type) continue;
    tip = std::string(n.pszName) + "：";
    return tip.c_str();
  }
  char text[64];
  std::snprintf(text, sizeof text, kUnknownSkill, type);
  tip = text;
  return tip.c_str();
}

// The value packs several fields: the type in bits 0-4, the picture variant in bits 5-6 and the
// level in bits 10-14. So 0x0C21 is type 1, variant 1, level 3. A value of 0 disables the button
// and removes its tip.
void CCtrlPetSkillBt::SetSkillValue(WORD value) {
  m_wValue = value;
  SetEnable(value ? 1 : 0);
  SetTips(GetPetSkillTip(value & 0x1F));
}

void CCtrlPetSkillBt::Clear() {
  m_nOwnerId = 0;
  m_nMode = MODE_USE;
  m_wValue = 0;
  m_byCleared = 0;
  m_nDisplayKind = 0;
  SetSkillValue(0);
}

bool CCtrlPetSkillBt::OnLeftButtonDown(int x, int y) {
  GUARD("CCtrlPetSkillBt::OnLeftButtonDown");
  return NotePress(*this, x, y, PET_SKILL_NOTICE);
}

// A release over the icon is a click; elsewhere the icon was dropped there.
bool CCtrlPetSkillBt::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlPetSkillBt::OnLeftButtonUp");
  // m_bPointerInside was set by the last Draw and is not worked out from x and y, so the answer is
  // as old as that frame.
  return NoteRelease(*this, x, y, PET_SKILL_NOTICE, !m_bPointerInside);
}

bool CCtrlPetSkillBt::OnClick(int) {
  GUARD("CCtrlPetSkillBt::OnClick");
  const bool riding = g_pCharacter && (g_pCharacter->GetStateBits() & kRiding);
  // While riding, a button without an owner id still works, so that the player can get off.
  // Refused clicks return true as well and count as handled.
  if (!m_bPointerInside || !(m_nOwnerId || riding)) return true;
  if (!GetSkillLevel() || m_nDisplayKind == 2 || !m_pParent) return true;
  if (m_nMode == MODE_USE) SendSkill();
  else StudySkill();
  return true;
}

// Mounting needs the current pet to be a riding pet of level 15 or more that
// goes with the player's riding suit (and sex); riding, the pet ridden is left.
void CCtrlPetSkillBt::Ride() {
  if (!g_pCharacter || !g_pGameControl) return;
  CCharacter& player = *g_pCharacter;
  if (player.GetStateBits() & kRiding) {
    // Looks through the two pet egg slots for a pet of the kind being ridden and sends its serial;
    // mounting, further down, sends 0 instead.
    for (int i = 0; i < 2; i++) {
      const tagGood& pet = player.m_Items[PACKS_PET_EGGS + i];
      if (player.IsListedShape() && FindRideRule(player.m_wRideKind) && player.m_wRideKind == pet.GetStdMode())
        g_pGameControl->SEND_Ride_Pet(static_cast<int32_t>(pet.GetSerial()));
    }
    return;
  }
  const tagGood* pet = player.m_SelfHelper.FindCurPet();
  const SRideRule* rule = pet ? FindRideRule(pet->GetStdMode()) : nullptr;
  // A missing pet gives a null rule too, so past this line pet is known to be non-null.
  if (!rule) return Alert(kNoRidingPet);
  if (pet->GetLevel() < kRideLevel) return Alert(kPetTooLow);
  // Kind 36 with suit 270 passes only for sex 0, while kind 25 with suit 206 passes for both.
  const bool sexFits = rule->nSex < 0 || player.GetSex() == rule->nSex;
  if (!sexFits || player.m_wSuitType < rule->nSuitLow || player.m_wSuitType > rule->nSuitHigh)
    return Alert(kSuitMismatch);
  g_pGameControl->SEND_Ride_Pet(0);
}

void CCtrlPetSkillBt::SendSkill() {
  GUARD("CCtrlPetSkillBt::SendSkill");
  // GetSkillLevel's result is used as the skill's type here; the level shown on the icon is taken
  // from bits 10-14 in Draw.
  const int type = GetSkillLevel();
  // Type 1 with this bit set posts WND_PET_SUB with the button and sends no request; without the
  // bit it goes on to the ordinary request below.
  if (type == 1 && (m_wValue & 0x40)) {
    PostWnd(WND_PET_SUB, 0, reinterpret_cast<intptr_t>(this));
    return;
  }
  // A click on these types does nothing.
  if (type >= 21 && type <= 23) return;
  if (type == 20) return Ride();
  if (g_pGameControl) g_pGameControl->SEND_PetSkill(m_nOwnerId, static_cast<WORD>(m_nMode), static_cast<WORD>(type), 0, 0);
}

void CCtrlPetSkillBt::StudySkill() {
  GUARD("CCtrlPetSkillBt::StudySkill");
  // Mode 2 asks no question, and neither does mode 3 once bit 0x100 is set.
  if (m_nMode == 2 || (m_nMode == 3 && (m_wValue & 0x100))) return;
  const char* verb = PetSkillVerb(m_nMode);
  if (!verb || !g_pCharacter) return;
  const CXmlPetSkill* skill = g_pCharacter->m_XmlPetSkillMgr.FindSkill(GetSkillLevel());
  if (!skill) return;
  char question[256];
  std::snprintf(question, sizeof question, kStudyQuestion, verb, skill->m_strName.c_str());
  // Nothing is sent from here: the box carries MB_PET_SKILL_STUDY and this button's address for
  // whoever handles the answer.
  CMsgBoxMgr::PopSimpleComfirm(question, MB_PET_SKILL_STUDY, 0, reinterpret_cast<intptr_t>(this), 0, 4, 5);
}

void CCtrlPetSkillBt::Draw() {
  GUARD("CCtrlPetSkillBt::Draw");
  CControl::Draw();
  const int type = GetSkillLevel();
  if (!type || !g_pGraphic) return;
  // Chooses the picture after the type's first one. The value's own variant, 0-3, counts unless
  // the mode is 2 or 3; those show only picture 0 or 4, by bit 0x80 or bit 0x100.
  int variant = (m_wValue >> 5) & 3;
  if (m_nMode == 2) variant = (m_wValue & 0x80) ? 4 : 0;
  else if (m_nMode == 3) variant = (m_wValue & 0x100) ? 0 : 4;
  const bool small = (m_wValue & 0x200) && m_nDisplayKind != 2;
  if (CTexture* icon = InterfacePicture(GetTexIndexStart(type) + variant)) {
    if (m_fScale != 1.0f) {
      g_pGraphic->SetBlendMode(20);
      g_pGraphic->DrawTextureZoom(m_nScreenX, m_nScreenY, icon, m_fScale, m_fScale, 0xFFFFFFFF, nullptr);
      g_pGraphic->SetBlendMode(21);
    } else if (small) {
      g_pGraphic->DrawTextureZoom(m_nScreenX, m_nScreenY, icon, 0.75f, 0.75f, 0xFFFFFFFF, nullptr);
      // The control takes the size actually drawn, 30 pixels for a 40-pixel icon, because the
      // pointer test at the end of Draw uses this width and height.
      ReSize(static_cast<int>(icon->GetImageWidth() * 0.75f), static_cast<int>(icon->GetImageHeight() * 0.75f));
    } else {
      DrawTex(0, 0, icon, 0xFFFFFFFF);
      ReSize(icon->GetImageWidth(), icon->GetImageHeight());
    }
  }
  if (m_nDisplayKind != 2) {
    int level = (m_wValue >> 10) & 0x1F;
    const tagGood* pet = g_pCharacter ? g_pCharacter->m_SelfHelper.FindCurPet() : nullptr;
    // For type 16, bit 0x80 of the current pet's m_dwLive overrides the packed level with 5.
    if (pet && pet->IsPet() && (pet->m_dwLive & 0x80) && type == 16) level = 5;
    char text[16];
    std::snprintf(text, sizeof text, "%d", level);
    const int centre = small ? 36 : 46;
    TextOut(centre - STRLEN(text, 1) / 2, small ? 21 : 28, text, KindColor(0), 0, 0, 1, 1);
  }
  // Worked out afresh after the icon has been sized; OnClick and OnLeftButtonUp read the result.
  m_bPointerInside = 0;
  if (!m_pRootInput) return;
  const int px = m_pRootInput->GetCursorX(), py = m_pRootInput->GetCursorY();
  if (PointInRect(px, py, m_nScreenX, m_nScreenY, m_nWidth, m_nHeight)) {
    m_bPointerInside = 1;
    if (m_pRoot) m_pRoot->SetCursorType(-5, this);
  }
}

// ---- CCtrlPsvPetSkillBt ----------------------------------------------------------

bool CCtrlPsvPetSkillBt::Create(CControl* parent, int x, int y, int skillId) {
  GUARD("CCtrlPsvPetSkillBt::Create");
  // The centre is stored first because SetSkill places the icon by it. The control starts with no
  // size and gets its real one from the picture.
  m_nCenterX = x;
  m_nCenterY = y;
  const bool created = CControl::Create(parent, x, y, 0, 0, CS_BUTTON | CS_OWNBACK | CS_TEXBACK, 0xFFFFFFFF, nullptr);
  SetSkill(skillId);
  return created;
}

// The icon is picture 3500 + the id, or with the from-data flag + the passive
// skill's icon number, centred on the centre point.
void CCtrlPsvPetSkillBt::SetSkill(int skillId) {
  GUARD("CCtrlPsvPetSkillBt::SetSkill");
  m_nSkillId = skillId;
  // The old picture is detached and the size set to zero first, so if no texture can be made the
  // button stays empty at its centre point.
  SetBack(m_dwBackColor, nullptr);
  Move(m_nCenterX, m_nCenterY);
  ReSize(0, 0);
  CTexture* tex = g_pGraphic ? g_pGraphic->NewTexture() : nullptr;
  if (!tex) return;
  // Stays the skill's id when the from-data flag is off or the passive skill is not found.
  int number = skillId;
  if (m_bFromData && g_pCharacter) {
    if (const CXmlPassivePetSkill* passive = g_pCharacter->m_XmlPetSkillMgr.FindPassiveSkill(skillId))
      number = passive->m_nHiddenId;
  }
  tex->LoadTex(kInterfacePack, kPassiveBase + number, nullptr);
  // Drops any offset of the picture's own, which would shift the icon away from the centre.
  tex->SetOffset(0, 0);
  SetBack(m_dwBackColor, tex);
  const int width = static_cast<int>(tex->GetImageWidth() * m_fScale);
  const int height = static_cast<int>(tex->GetImageHeight() * m_fScale);
  ReSize(width, height);
  // With centre x 100 and width 41, the integer half is 20 and the left edge lands on 80.
  Move(m_nCenterX - width / 2, m_nCenterY - height / 2);
}

void CCtrlPsvPetSkillBt::SetScale(float scale) {
  m_fScale = scale;
  // Size and position are computed only in SetSkill, so a new scale takes effect by loading the
  // same skill again.
  SetSkill(m_nSkillId);
}

void CCtrlPsvPetSkillBt::Draw() {
  GUARD("CCtrlPsvPetSkillBt::Draw");
  CControl::Draw();
  if (m_bPointerInside && m_pRoot) m_pRoot->SetCursorType(-7, this);
}

// The passive skill 52 is used at once by the current pet.
bool CCtrlPsvPetSkillBt::OnClick(int) {
  GUARD("CCtrlPsvPetSkillBt::OnClick");
  const tagGood* pet = g_pCharacter ? g_pCharacter->m_SelfHelper.FindCurPet() : nullptr;
  // Only the low byte is compared, so 308 (0x134) counts as 52 too. Without a current pet the
  // request goes out with serial 0; a click on another skill is taken but does nothing.
  if ((m_nSkillId & 0xFF) == 52 && g_pGameControl)
    g_pGameControl->SEND_PetSkill(pet ? static_cast<int32_t>(pet->GetSerial()) : 0, 8, 17, 0, 0);
  return true;
}
