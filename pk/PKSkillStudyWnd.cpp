/*
 * Lists the PK skills a teacher offers, draws their requirements and costs, and asks the server to
 * raise the chosen one. UpdateToRealID filters and sorts the ids; OnDraw calls it before anything
 * else in each frame, then hands the visible ids to DrawRow. The selection is a row on the screen,
 * not a skill, so scrolling or a changed list puts another skill under it. Drawing and Study both
 * turn a row into a skill by adding the scroll position, and must go on doing so alike.
 */
#include "pk/PKSkillStudyWnd.h"

#include <cstdio>
#include <utility>

#include "data/XmlPKMagicMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlScroll.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kRed = 0xFFFF0000, kYellow = 0xFFFFFF00, kWhiteText = 0xFFFFFFFF;
constexpr int kListLeft = 24, kListRight = 312;
constexpr float kPortraitZoom = 0.7f;
constexpr int kPortraitBase = 2800;
constexpr int kStudyPicture = 487, kClosePicture = 488;
constexpr int kHeaderX[4] = {96, 145, 200, 260}, kHeaderPicture[4] = {483, 484, 485, 486};
// Skill ids kept out of the list even when the player knows them and they pass the passive filter.
constexpr DWORD kExcluded[] = {82, 84, 88, 96};
constexpr DWORD kSelectedAlpha = 0x70000000;
// Clears the top two bits of the colour, which holds its alpha to 0x3F at most; the selected row
// then adds kSelectedAlpha. A scheme colour of 0xFF336699 becomes 0x3F336699 under the pointer and
// 0x7F336699 when selected.
constexpr DWORD kHoverMask = 0x3FFFFFFF;

// The teacher's closing words by profession 1-4.
const char* const kClosingWords[4] = {
    "我已经把能教的都教给你了，要想提升的更高就需要你自己多去锻炼了，我的勇士，拿起你手中的武器，战斗吧！！",
    "要学习更高深的魔法，只需要你不断的突破自己了，年轻的法师，去创造自己的传奇吧！",
    "你现在已经是一名很厉害的猎人了，好好运用你学习到的技能吧，我们猎人是十分强大的。",
    "我已经不能再教你新技能了，好好的运用你现在的神圣之力吧！",
};

bool Excluded(DWORD id) {
  for (DWORD x : kExcluded) {
    if (id == x) return true;
  }
  return false;
}

// The definitions live inside the player's character, so the pointer is fetched anew at each use
// and is null while there is no character.
const CXmlPKMagicMgr* PKMagics() { return g_pCharacter ? &g_pCharacter->m_PKMgr.m_XmlPKMagicMgr : nullptr; }

// The list highlight colour of the applied colour scheme.
constexpr int kListHighlight = 2;
constexpr int kLinearFilter = 20, kPointFilter = 21;

}  // namespace

int CPKSkillStudyNPCWndS::ScrollPos() const { return m_pScroll ? m_pScroll->GetPos() : 0; }

// Leaves the list empty when there is no character; OnDraw then returns early, which is what lets
// DrawRow use g_pCharacter without a test.
void CPKSkillStudyNPCWndS::UpdateToRealID() {
  m_nCount = 0;
  if (!g_pCharacter) return;
  const CXmlPKMagicMgr* magics = PKMagics();
  int ids[kMaxIds];
  const int known = g_pCharacter->m_MagicData.GetActiveMagicIds(ids, kMaxIds, kOwnerKind);
  for (int i = 0; i < known && m_nCount < kMaxIds; i++) {
    const DWORD id = static_cast<DWORD>(ids[i]);
    const CXmlPKMagic* pk = magics ? magics->FindMagic(static_cast<int>(id)) : nullptr;
    if (!g_pCharacter->m_MagicData.FindMagic(static_cast<int>(id), kOwnerKind) || !pk) continue;
    // Both sides are reduced to a bool before they are compared: only an m_nPassive of exactly 1
    // counts as passive, while m_bPassive counts when it is not zero.
    if ((pk->m_nPassive == 1) != (m_bPassive != 0) || Excluded(id)) continue;
    m_dwIds[m_nCount++] = id;
  }
  // Ascending, a pass at a time until one exchanges nothing.
  for (bool swapped = true; swapped;) {
    swapped = false;
    // The bound i + 1 < m_nCount leaves lists of none or one alone. From 9, 4, 7 the first pass
    // gives 4, 7, 9 and the second exchanges nothing, which ends the sort.
    for (int i = 0; i + 1 < m_nCount; i++) {
      if (m_dwIds[i] > m_dwIds[i + 1]) {
        std::swap(m_dwIds[i], m_dwIds[i + 1]);
        swapped = true;
      }
    }
  }
}

void CPKSkillStudyNPCWndS::OnCreate() {
  GUARD("CPKSkillStudyNPCWndS::OnCreate");
  const CSimpleCharacter* npc =
      g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(GetTalkTargetId()) : nullptr;
  // With no talk target found, m_nPortrait stays 0 and Draw leaves the face out.
  if (npc) {
    // The NPC's face number, as the dialogue window draws it.
    m_nPortrait = kPortraitBase + npc->GetPattern();
    GetInterfaceTex(m_nPortrait);
  }
  for (int i = 0; i < 4; i++) CreateButton(kHeaderX[i], 76, &m_pHeaders[i], kHeaderPicture[i], 1, 0, nullptr);
  CreateButton(36, 397, &m_pStudy, kStudyPicture, 1, 1, nullptr);
  CreateButton(253, 397, &m_pClose, kClosePicture, 1, 1, nullptr);
  m_pDesc = new CCtrlMultiEdit(256, 256 / 6, 3, 0);
  m_pDesc->SetSmallLine(1);  // three 12-pixel lines in the 39-pixel box
  AddControl(m_pDesc, -1);
  m_pDesc->Create(this, 0, 100, 14, 256, 39);
  // Must come before the scroll bar is set up: m_nCount starts at -1 and the range below is worked
  // out from it.
  UpdateToRealID();
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 319, 91, 18, 298, SCROLL_DEFAULT_SKIN);
  // Six skills or fewer fit without scrolling, so the bar is disabled; eight give a range of 2.
  if (m_nCount < kShownRows + 1) {
    m_pScroll->SetEnable(0);
  } else {
    m_pScroll->SetRange(m_nCount - kShownRows);
  }
  m_pScroll->SetPos(0);
}

void CPKSkillStudyNPCWndS::Draw() {
  GUARD("CPKSkillStudyNPCWndS::Draw");
  // The base class draws first so that the portrait lies over the window.
  CCtrlWindowS::Draw();
  if (!m_nPortrait || !g_pGraphic || !IsShow()) return;
  if (CTexture* face = GetInterfaceTex(m_nPortrait)) {
    // The scaled size is taken off the position, so a larger face starts further left and up. A
    // width and offset of 101 together scale to 70.7, cut to 70, which puts x 20 to the right of
    // the window's edge.
    const int x = m_nScreenX - static_cast<int>((face->GetImageWidth() + face->GetOffsetX()) * kPortraitZoom) + 90;
    const int y = m_nScreenY - static_cast<int>((face->GetImageHeight() + face->GetOffsetY()) * kPortraitZoom) + 88;
    g_pGraphic->SetBlendMode(kLinearFilter);
    g_pGraphic->DrawTextureZoom(x, y, face, kPortraitZoom, kPortraitZoom, kWhiteText, nullptr);
    // Sets the point filter again, so that the smoothing used for the scaled face does not carry
    // over to what is drawn next.
    g_pGraphic->SetBlendMode(kPointFilter);
  }
}

bool CPKSkillStudyNPCWndS::OnLeftButtonUp(int x, int y) {
  GUARD("CPKSkillStudyNPCWndS::OnLeftButtonUp");
  // Cleared first, so a release outside the list drops the selection. Inside it, y 200 gives (200
  // - 102) / 49 = row 2. There is no lower limit here; Study turns down rows from kShownRows on.
  m_nSelected = -1;
  if (x >= kListLeft && x <= kListRight && y > kListTop) m_nSelected = (y - kListTop) / kRowHeight;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

// Scrolled to 3 with row 2 selected, the request is for m_dwIds[5]. True means only that the
// request was handed over: level and costs are compared in DrawRow, for the colours, and not here.
bool CPKSkillStudyNPCWndS::Study() {
  if (!m_pScroll || m_nSelected < 0 || m_nSelected >= kShownRows) return false;
  const int index = ScrollPos() + m_nSelected;
  if (index >= m_nCount || !g_pGameControl) return false;
  g_pGameControl->SEND_Adorn_SkillStar(static_cast<WORD>(m_dwIds[index]));
  return true;
}

bool CPKSkillStudyNPCWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPKSkillStudyNPCWndS::Msg");
  if (code == CN_CLICK && m_pStudy && reinterpret_cast<CControl*>(data) == m_pStudy) {
    Study();
    return true;
  }
  if (code == CN_CLICK && m_pClose && reinterpret_cast<CControl*>(data) == m_pClose) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CPKSkillStudyNPCWndS::OnClickCloseButton() { PostWnd(WND_PK_SKILL_STUDY, 0, 0); }

void CPKSkillStudyNPCWndS::OnDraw() {
  GUARD("CPKSkillStudyNPCWndS::OnDraw");
  UpdateToRealID();
  // Nothing left to teach: the closing words are picked by profession, where 1 takes entry 0, and
  // the empty picture replaces the rows.
  if (m_nCount == 0) {
    const int profession = g_pCharacter ? g_pCharacter->GetProfession() : 0;
    if (m_pDesc && profession >= 1 && profession <= 4) m_pDesc->SetText(kClosingWords[profession - 1]);
    if (g_pTexManage) {
      if (CTexture* empty = g_pTexManage->GetTexImm(0, kInterfacePack, kEmptyPicture, 2)) DrawTex(0, 0, empty, kWhiteText);
    }
    return;
  }
  int hover = -1;
  if (g_pInput) {
    // mx counts from the list's left edge but my from the window's top, so the limits cover the
    // same area as in OnLeftButtonUp.
    const int mx = g_pInput->GetCursorX() - m_nScreenX - kListLeft;
    const int my = g_pInput->GetCursorY() - m_nScreenY;
    if (mx >= 0 && mx <= kListRight - kListLeft && my > kListTop) hover = (my - kListTop) / kRowHeight;
  }
  const int first = ScrollPos();
  // The second bound stops at the list's end, should the list have become shorter than the scroll
  // position expects.
  for (int r = 0; r < kShownRows && r < m_nCount - first; r++) DrawRow(r, m_dwIds[first + r], hover);
}

void CPKSkillStudyNPCWndS::DrawRow(int row, DWORD id, int hover) {
  const CXmlPKMagicMgr* magics = PKMagics();
  const SMagicRecord* record = g_pCharacter->m_MagicData.GetMagic(static_cast<int>(id));
  const tagKnownSkill* known = g_pCharacter->m_MagicData.FindMagic(static_cast<int>(id), kOwnerKind);
  const CXmlPKMagic* pk = magics ? magics->FindMagic(static_cast<int>(id)) : nullptr;
  // Levels are looked up from 0, so a skill known at level 3 reads entry 2. Without definitions, a
  // known skill or that entry, `level` is null and the row is left out; the uses of `magics` and
  // `pk` below rest on this.
  const CxmlPKMagicLevel* level = pk && known ? pk->GetLevel(known->GetLevel() - 1) : nullptr;
  if (!record || !level) return;
  const int top = kListTop + kRowHeight * row;
  // The row under the pointer and the selected row each take their fill: the
  // selected row under the pointer takes both, one over the other.
  const DWORD hoverColour = g_EngineSettings.InterfaceColor(kListHighlight) & kHoverMask;
  for (const DWORD fill : {row == hover ? hoverColour : 0u, row == m_nSelected ? hoverColour | kSelectedAlpha : 0u}) {
    if (fill && g_pGraphic) {
      g_pGraphic->FillRect(fill, m_nScreenX + 23, m_nScreenY + top, m_nScreenX + 313, m_nScreenY + top + kRowHeight);
    }
  }
  if (row == m_nSelected && m_pDesc) m_pDesc->SetText(level->m_strText.c_str());
  DrawTexById(27, top, static_cast<int>(record->dwIcon) + 2, kInterfacePack, kWhiteText);
  const bool passive = pk->m_nPassive == 1;
  const int points = g_pCharacter->m_byPassivePoints;
  // With no passive points left a passive row is red throughout; otherwise each figure below turns
  // red by itself when the player falls short of it.
  const DWORD colour = passive && points == 0 ? kRed : kWhiteText;
  char text[32];
  if (passive) {
    TextOut(125, 410, "被动技能点数：", colour, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "%d", points);
    TextOut(209, 410, text, kYellow, 0, 0, 0, 1);
  }
  TextOut(78, top + 18, pk->m_strName.c_str(), colour, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d", level->m_nLvl);
  TextOut(161, top + 18, text, g_pCharacter->GetLevel() < level->m_nLvl ? kRed : colour, 0, 0, 0, 1);
  // Passive skills share one price in gold and one in experience, whatever their level; active
  // ones are priced by the level entry.
  const int gold = passive ? magics->GetPassiveMoney() : level->m_nMoney;
  std::snprintf(text, sizeof text, "%d", gold);
  TextOut(196, top + 18, text, g_pCharacter->GetCurrencyAmount(0) < gold ? kRed : colour, 0, 0, 0, 1);
  const int exp = passive ? magics->GetPassiveReputation() : level->m_nReputation;
  std::snprintf(text, sizeof text, "%d", exp);
  TextOut(254, top + 18, text, g_pCharacter->GetExp() < exp ? kRed : colour, 0, 0, 0, 1);
}
