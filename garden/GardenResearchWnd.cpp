/*
 * Carries a gene research or a fragment integration from the click to the shown result. A click
 * disables the buttons, and answers come back to Msg as AUTO_GARDEN messages. A research answer
 * sets three slots going, which OnDraw steps through their animations; once all are open, the
 * research kind decides between an animation over the parent in OnDrawTop and the level-up child
 * window. The end of either enables the buttons again. The model's research kind, the slot states
 * and the shown and target fragment counts carry this from frame to frame.
 */
#include "garden/GardenResearchWnd.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "controls/AutoTip.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "garden/GardenMgr.h"
#include "garden/PlantLvlUpWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/HoverTipBox.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/win32/Clock.h"

namespace {

constexpr DWORD kResWhite = 0xFFFFFFFF, kResYellow = 0xFFFFFF00, kResGreen = 0xFF00FF00, kResShade = 0xD0000000;
constexpr intptr_t kResOk = 32, kResCancel = 33, kResAnswer = 34, kResLvlAnswer = 37, kResLvlDone = 40, kResIdle = 41;
constexpr intptr_t kResRuleToggle = 38, kResInfoToggle = 39, kResInfoList = 5;
constexpr WORD kResRequest = 38, kResIntegrate = 46;
constexpr int kResCloseRight = 121, kResCloseY = 78, kResGuideClose = 15, kResGuideStart = 12, kResGuideSlot = 13;
constexpr int kResGuideAfterSlot = 14;
// Fragments needed by the first two integrations. The third has no fixed price here, so no count
// gates its button.
constexpr int kResIntegrateNeed[2] = {20, 30};
constexpr int kResLvlWidth = 246, kResLvlWide = 410, kResLvlHeight = 102, kResAdvancedWidth = 656;
constexpr int kResSlotPic = 7935, kResTipFrames = 150, kResFailTipFrames = 200;
constexpr int kResTitleColour = 6, kResLineColour = 7, kResAutoColour = 6;  // hover tip colour indices
constexpr int kResAnimPics[CGardenResearchWnd::kAnimations] = {7947, 7947, 7947, 7949, 7951, 7953, 7950,
                                                                7952, 7954, 7961, 7961, 7961, 7956, 7957};

void ResearchTip(const char* text, DWORD frames, DWORD color) {
  std::string tip;
  CAutoTip::AppendStyle(tip, frames, 1, 0);
  CAutoTip::AppendLine(tip, text, color, 1, 1);
  g_AutoTip.AddTip(reinterpret_cast<const BYTE*>(tip.data()), static_cast<int>(tip.size()));
}

// A hover area, placed from the inner origin, and its tip lines.
struct SResHover {
  int x, y, w, h;
  // A null entry stands for a text built when the tip is shown; HoverLines fills it with today's
  // research count.
  std::vector<const char*> lines;
};

}  // namespace

CGardenResearchWnd::~CGardenResearchWnd() {
  for (CTexAnimation& anim : m_Anim) anim.ReleaseTex();
}

void CGardenResearchWnd::OnCreate() {
  GUARD("CGardenResearchWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  m_bFixed = 1;
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
  SetCloseButton(m_nWidth - kResCloseRight, kResCloseY, 1);
  if (m_pCloseButton) m_pCloseButton->m_nGardenGuideAimStep = kResGuideClose;
  CreateButton(261, 480, &m_pStart, BTN_START, 1, 1, nullptr);
  m_pStart->m_nGardenGuideAimStep = kResGuideStart;
  CreateButton(130, 480, &m_pRule, BTN_RULE, 1, 1, nullptr);
  CreateButton(392, 480, &m_pInfo, BTN_INFO, 1, 1, nullptr);
  for (int i = 0; i < kSlots; ++i) CreateButton(159 + 106 * i, 129, &m_pSlot[static_cast<size_t>(i)], BTN_SLOT, 0, 1, nullptr);
  m_pSlot[0]->m_nGardenGuideAimStep = kResGuideSlot;
  m_pAuto = new CCtrlButtonS;
  m_pAuto->m_bCheckBox = 1;
  AddControl(m_pAuto, -1);
  m_pAuto->Create(this, m_pStart->m_nX + m_pStart->m_nWidth + 4, m_pStart->m_nY + 7, BTN_AUTO, 2);
  for (int i = 0; i < 3; ++i) {
    CreateButton(605, 354 + 63 * i, &m_pIntegrate[static_cast<size_t>(i)], BTN_INTEGRATE, 1, 1, nullptr);
  }
  platform::SeedRandom(static_cast<DWORD>(platform::Clock().UnixTime()));
  for (int i = 0; i < kAnimations; ++i) m_Anim[static_cast<size_t>(i)].LoadTex(kResAnimPics[i], kInterfacePack);
  char value[32] = {};
  GetConfigExString("AutoUseGenePoint", value, sizeof value, "");
  // Msg saves the setting as "Yes" while the test below is for "yes", so the case is folded first.
  // The cast to unsigned char is needed because tolower must not be given a negative char.
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (g_pGameData) g_pGameData->m_bAutoUseGenePoint = std::string(value) == "yes";
  m_nShownFragments = m_nTargetFragments = static_cast<int>(CGardenMgr::OwnInfo().GeneFragments());
  for (int i = 0; i < 2; ++i) m_pIntegrate[static_cast<size_t>(i)]->SetEnable(m_nShownFragments >= kResIntegrateNeed[i]);
}

bool CGardenResearchWnd::AutoTicked() const { return m_pAuto && m_pAuto->m_nState == 1; }

// Draws one of the first n entries and swaps it to place n - 1, so that a next call with n - 1
// can't draw it again. From {a, b, c} with n 3 and j 0 it returns a and leaves {c, b, a}. The list
// stays a permutation and needs no refill; n must be from 1 to the list's size.
int CGardenResearchWnd::PickRandom(std::vector<int>& list, int n) {
  const int j = platform::Random() % n;
  std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(n - 1)]);
  return list[static_cast<size_t>(n - 1)];
}

// The count is of researches already done, so the price shown is for the next one: 0 gives the
// first discount, 1 to 29 the second, and 30 or more none.
const char* CGardenResearchWnd::DiscountText(DWORD count) {
  const DWORD next = count + 1;  // unsigned: a count of 0xFFFFFFFF reads as the first
  if (next < 2) return "折扣：二五折";
  if (next < 31) return "折扣：五折";
  return "折扣：无";
}

// Locks the buttons while a request or its result is under way. Switching on tests the first two
// prices again, against the count shown and not the target; DrawFragment enables them later if the
// count is still climbing.
void CGardenResearchWnd::EnableResearch(bool on) {
  m_pStart->SetEnable(on);
  m_pIntegrate[0]->SetEnable(on && m_nShownFragments >= kResIntegrateNeed[0]);
  m_pIntegrate[1]->SetEnable(on && m_nShownFragments >= kResIntegrateNeed[1]);
  m_pIntegrate[2]->SetEnable(on);
}

void CGardenResearchWnd::StartResearch() {
  GUARD("CGardenResearchWnd::StartResearch");
  const GardenInfoBlock& own = CGardenMgr::OwnInfo();
  // Tested here so that both ways in, the direct click and the confirmed box, pass it. With too
  // few points nothing is sent and the buttons stay as they are.
  if (own.GenePoints() < own.ResearchCost()) {
    ResearchTip("你的基因点数不足，请去商城购买基因点数！", kResTipFrames, kResWhite);
  } else {
    CGardenMgr::SendRequest(kResRequest);
    EnableResearch(false);
    // OnDrawTop reads the state of these two players each frame, so they are put to rest before a
    // new result.
    m_Anim[ANIM_SUCCESS].Reset();
    m_Anim[ANIM_FAILURE].Reset();
  }
  CheckNewbieGene();
}

// Keeps the guide from waiting for a click that won't come: short of points it jumps to the step
// of the close button, and with the box ticked it passes the slot step, because OnResearchAnswer
// clicks the slots itself.
void CGardenResearchWnd::CheckNewbieGene() {
  if (!g_GardenGuide.m_nActive) return;
  const GardenInfoBlock& own = CGardenMgr::OwnInfo();
  if (own.GenePoints() < own.ResearchCost()) {
    DebugPrint("新手基因不足\n");
    g_GardenGuide.GotoStep(kResGuideClose);
  } else if (AutoTicked() && g_GardenGuide.m_nCurStep == kResGuideSlot) {
    g_GardenGuide.NextStep();
  }
}

void CGardenResearchWnd::OnGardenNewbie() {
  if (g_GardenGuide.m_nActive && g_GardenGuide.m_nCurStep == kResGuideAfterSlot) g_GardenGuide.NextStep();
}

// Closes an open level-up window first, so there is at most one. The advanced one is created with
// this window's full height and sits at y 0; the small ones are centred.
void CGardenResearchWnd::OpenLvlUp(int width, int height) {
  CloseLvlUp();
  m_pLvlUp = new CPlantLvlUpWnd;
  AddControl(m_pLvlUp, -1);
  const int x = (m_nWidth - width) / 2;
  const int y = width == kResAdvancedWidth ? 0 : (m_nHeight - height) / 2;
  m_pLvlUp->Create(this, x, y, width, height, CS_NOBACK, 0, nullptr);
}

void CGardenResearchWnd::CloseLvlUp() {
  if (m_pLvlUp) DeleteControl(m_pLvlUp);
  m_pLvlUp = nullptr;
}

bool CGardenResearchWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenResearchWnd::Msg");
  if (code == CN_CLICK) {
    auto* child = reinterpret_cast<CControl*>(data);
    if (child && child == m_pCloseButton) {
      if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
      return true;
    }
    if (child && child == m_pStart) {
      if (g_pGameData && g_pGameData->m_bAutoUseGenePoint) {
        StartResearch();
      } else {
        char text[160];
        std::snprintf(text, sizeof text, "本次研究需要耗费%d点基因点数，确认进行研究吗？",
                      static_cast<int>(CGardenMgr::OwnInfo().ResearchCost()));
        tagMsgBoxInfo box;
        box.strText = text;
        box.strCheckText = "以后不再显示";
        box.dwFlags = kConfirmFlags;
        // The box answers later through these codes: AUTO_GARDEN with kResOk or kResCancel is
        // handled further down in Msg, and only kResOk starts the research.
        box.nOkCode = AUTO_GARDEN;
        box.nOkType = kResOk;
        box.nCancelCode = AUTO_GARDEN;
        box.nCancelType = kResCancel;
        CMsgBoxMgr::PushMsg(box);
      }
      return true;
    }
    if (child && child == m_pRule) return CGardenMgr::Post(AUTO_GARDEN, kResRuleToggle, 0), true;
    if (child && child == m_pInfo) return CGardenMgr::Post(AUTO_GARDEN, kResInfoToggle, kResInfoList), true;
    if (child && child == m_pLvlUp) return true;
    for (int i = 0; i < 2; ++i) {
      if (!child || child != m_pIntegrate[static_cast<size_t>(i)]) continue;
      EnableResearch(false);
      CGardenMgr::SendRequest(kResIntegrate, 0, static_cast<WORD>(i));
      return CCtrlWindowSAuto::Msg(code, type, data);
    }
    if (child && child == m_pIntegrate[2]) {
      EnableResearch(false);
      // No request goes out here: the kind is set locally to 7 and the level-up window takes over.
      // Later answers are passed on to it by that kind.
      CGardenMgr::SetResearchKind(7);
      if (!m_pLvlUp) OpenLvlUp(kResAdvancedWidth, m_nHeight);
      return CCtrlWindowSAuto::Msg(code, type, data);
    }
    for (int i = 0; i < kSlots; ++i) {
      if (!child || child != m_pSlot[static_cast<size_t>(i)]) continue;
      // State 1 makes DrawGeneSlot play the first animation. The button is hidden so that a
      // running slot can't be clicked again.
      m_SlotState[static_cast<size_t>(i)] = 1;
      m_Anim[static_cast<size_t>(ANIM_A + i)].Start(1, 4);
      child->SetShow(0);
      return true;
    }
    return CCtrlWindowSAuto::Msg(code, type, data);
  }
  if (code != AUTO_GARDEN) return CCtrlWindowSAuto::Msg(code, type, data);
  switch (type) {
    case kResOk: {
      if (!CMsgBoxMgr::GetLastAnswered()) return true;  // the answering box is gone: no research
      if (CMsgBoxMgr::IsLastAnsweredChecked()) {
        SetConfigExString("AutoUseGenePoint", "Yes");
        if (g_pGameData) g_pGameData->m_bAutoUseGenePoint = 1;
      }
      StartResearch();
      return true;
    }
    case kResCancel: return true;
    case kResAnswer: OnResearchAnswer(); return true;
    case kResLvlAnswer:
      // The fragment change is added once for each result, at a place set by its kind: here for 7,
      // in kResLvlDone for 2 and 3, in OnResearchAnswer for 5 and 6, and in OnDrawTop for 0, 1 and
      // 4. Adding it in a second place would count it double.
      if (CGardenMgr::GetResearchKind() == 7) m_nTargetFragments += CGardenMgr::PlantLevelUp().I32(5);
      if (m_pLvlUp) m_pLvlUp->Msg(code, type, data);
      return true;
    case kResLvlDone: {
      CloseLvlUp();
      // Read before SetResearchKind(0) wipes it. With the kind back at 0, the end of the gain
      // countdown in DrawFragment opens no further window.
      const WORD kind = CGardenMgr::GetResearchKind();
      if (kind == 2 || kind == 3) {
        m_nGainCountdown = kGainFrames;
        m_nGain = CGardenMgr::PlantLevelUp().I32(5);
        m_nTargetFragments += m_nGain;
      }
      CGardenMgr::SetResearchKind(0);
      EnableResearch(true);
      return true;
    }
    case kResIdle: return true;
    default: return CCtrlWindowSAuto::Msg(code, type, data);
  }
}

void CGardenResearchWnd::OnResearchAnswer() {
  GUARD("CGardenResearchWnd::OnResearchAnswer");
  const int kind = CGardenMgr::GetResearchKind();
  // Kinds below 5 play through the slots; kinds from 5 up leave them as they are and show their
  // result elsewhere.
  if (kind < 5) {
    for (int i = 0; i < kSlots; ++i) {
      m_SlotState[static_cast<size_t>(i)] = 0;
      if (m_pAuto && AutoTicked()) {
        Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(m_pSlot[static_cast<size_t>(i)]));
      } else {
        m_pSlot[static_cast<size_t>(i)]->SetShow(1);
      }
    }
  }
  PickSlotPictures(kind);
  if (kind == 5 || kind == 6) {
    m_nGainCountdown = kGainFrames;
    m_nGain = CGardenMgr::ResearchResult().I32(16);
    m_nTargetFragments += m_nGain;
  }
  if (kind == 7 && m_pLvlUp) m_pLvlUp->Msg(AUTO_GARDEN, kResAnswer, 0);
}

// Chooses what the slots reveal so that it matches the answer: three different pictures for kind
// 0, two or three alike for kind 1, and one fixed picture for each of the kinds 2 to 4.
void CGardenResearchWnd::PickSlotPictures(int kind) {
  const SGardenBytes<20>& research = CGardenMgr::ResearchResult();
  switch (kind) {
    case 0:
      for (int n = 0; n < kSlots; ++n) {
        // The limits shrink together, 6, 5, 4 for pictures and 3, 2, 1 for slots, so no pool entry
        // is drawn twice and each slot is filled once.
        const int picture = PickRandom(m_PicturePool, 6 - n);
        m_SlotPic[static_cast<size_t>(PickRandom(m_SlotPool, 3 - n))] = picture;
      }
      break;
    case 1: {
      const int count = research.U16(4);
      static const int kCounts[6] = {10, 15, 25, 20, 30, 50};
      const int* at = std::find(kCounts, kCounts + 6, count);
      if (at == kCounts + 6) break;  // any other count keeps the pictures
      // The first three counts mean a pair and the last three a triple of the same picture: 15 is
      // at 1 and gives 7940 in two slots, 30 is at 4, and 4 % 3 = 1 gives 7940 in all three.
      const int picture = 7939 + static_cast<int>(at - kCounts) % 3;
      if (at - kCounts >= 3) {
        m_SlotPic.fill(picture);
        break;
      }
      m_SlotPic[static_cast<size_t>(PickRandom(m_SlotPool, 3))] = picture;
      m_SlotPic[static_cast<size_t>(PickRandom(m_SlotPool, 2))] = picture;
      // MoveToEnd: the picture leaves the pool's first five.
      auto first = std::find(m_PicturePool.begin(), m_PicturePool.end(), picture);
      if (first != m_PicturePool.end()) std::iter_swap(first, m_PicturePool.begin() + 5);
      // The two draws left the used slots at places 2 and 1, so place 0 holds the remaining slot.
      // The limit of 5 skips the pair's picture, just moved to place 5; otherwise the third slot
      // could turn the pair into a triple.
      m_SlotPic[static_cast<size_t>(m_SlotPool[0])] = PickRandom(m_PicturePool, 5);
      break;
    }
    case 2: m_SlotPic.fill(7942); break;
    case 3: m_SlotPic.fill(7943); break;
    case 4: m_SlotPic.fill(7944); break;
    default: break;
  }
}

// The Inner helpers add kInnerX and kInnerY, so drawing and hit testing share one origin and a
// hover area can be written with the same numbers as its text.
void CGardenResearchWnd::TextOutInner(int x, int y, const char* text, DWORD colour, int opt1, int opt2, int opt3,
                                      int opt4) {
  TextOut(x + kInnerX, y + kInnerY, text, colour, opt1, opt2, opt3, opt4);
}

void CGardenResearchWnd::TextOutAlignInner(int x, int y, int width, const char* text, int align, DWORD colour, int opt1,
                                           int opt2, int opt3, int opt4) {
  TextOutAlign(x + kInnerX, y + kInnerY, width, text, align, colour, opt1, opt2, opt3, opt4);
}

void CGardenResearchWnd::DrawTexInner(int x, int y, int picture, DWORD colour) {
  DrawTexById(x + kInnerX, y + kInnerY, picture, kInterfacePack, colour);
}

bool CGardenResearchWnd::HitTestInner(int x, int y, int left, int top, int width, int height) {
  return PointInRect(x, y, left + kInnerX, top + kInnerY, width, height);
}

// Draws one slot and moves it on. A click sets state 1; the end of animations A, B and C starts
// the next one and gives states 2, 3 and 4, D leads to 5, and OnDraw sets 6 when the result has
// been handled. States 5 and 6 look the same.
void CGardenResearchWnd::DrawGeneSlot(int i) {
  const int x = 92 + 105 * i, y = 44;  // the slot's origin, from the inner origin
  int& state = m_SlotState[static_cast<size_t>(i)];
  CTexAnimation& a = m_Anim[static_cast<size_t>(ANIM_A + i)];
  CTexAnimation& b = m_Anim[static_cast<size_t>(ANIM_B + i)];
  CTexAnimation& c = m_Anim[static_cast<size_t>(ANIM_C + i)];
  CTexAnimation& d = m_Anim[static_cast<size_t>(ANIM_D + i)];
  // Animations play at screen positions.
  const auto play = [this](CTexAnimation& anim, int px, int py) {
    return anim.Play(m_nScreenX + kInnerX + px, m_nScreenY + kInnerY + py);
  };
  const int slot = kResSlotPic + i;
  switch (state) {
    case 0: DrawTexInner(x + 8, y + 55, slot, kResWhite); break;
    case 1:
      DrawTexInner(x + 8, y + 55, slot, kResWhite);
      if (play(a, x + 8, y) == CTexAnimation::PLAY_ENDED) b.Start(1, 4), state = 2;
      break;
    case 2:
      if (play(b, x + 8, y + 55) == CTexAnimation::PLAY_ENDED) c.Start(1, 4), state = 3;
      break;
    case 3:
      if (play(c, x + 8, y + 55) == CTexAnimation::PLAY_ENDED) d.Start(1, 4), state = 4;
      break;
    case 4: {
      DrawTexInner(x + 8, y + 55, slot, kResWhite);
      const int played = play(d, x - 2, y + 272);
      // One frame after D has ended (a missing picture ends it at once).
      if (played == CTexAnimation::PLAY_OVER || played == CTexAnimation::PLAY_NO_TEXTURE) state = 5;
      break;
    }
    default:
      DrawTexInner(x + 8, y + 55, slot, kResWhite);
      DrawTexInner(x + 5, y + 272, m_SlotPic[static_cast<size_t>(i)], kResWhite);
      break;
  }
}

void CGardenResearchWnd::OnDraw() {
  GUARD("CGardenResearchWnd::OnDraw");
  TextOutAlign(0, 88, m_nWidth, "植物基因研究", 1, kResWhite, 0, 0, 1, 1);  // the window's own width, no inner origin
  for (int i = 0; i < kSlots; ++i) DrawGeneSlot(i);
  const GardenInfoBlock& own = CGardenMgr::OwnInfo();
  char text[64];
  std::snprintf(text, sizeof text, "基因点数：%d点", static_cast<int>(own.GenePoints()));
  TextOutAlignInner(28, 373, 124, text, 1, kResYellow, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "单次消耗：%d点", static_cast<int>(own.ResearchCost()));
  TextOutAlignInner(159, 373, 124, text, 1, kResYellow, 0, 0, 0, 1);
  TextOutAlignInner(290, 373, 124, DiscountText(own.ResearchCount()), 1, kResYellow, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "基因碎片:%d", m_nShownFragments);
  TextOutAlignInner(442, 201, 157, text, 1, kResGreen, 0, 0, 1, 1);
  TextOutInner(511, 250, "初级单次消耗", kResWhite, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d块", kResIntegrateNeed[0]);
  TextOutInner(536, 266, text, kResGreen, 0, 0, 0, 1);
  TextOutInner(511, 313, "中级单次消耗", kResWhite, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d块", kResIntegrateNeed[1]);
  TextOutInner(536, 329, text, kResGreen, 0, 0, 0, 1);
  TextOutInner(511, 376, "高级单次消耗", kResWhite, 0, 0, 0, 1);
  TextOutInner(536, 392, "按等级", kResGreen, 0, 0, 0, 1);
  // The result waits for the last slot, which matters when they are clicked by hand. Setting them
  // all to 6 makes this run once; at 5 it would restart the animation or reopen the window every
  // frame.
  if (std::all_of(m_SlotState.begin(), m_SlotState.end(), [](int s) { return s == 5; })) {
    const int kind = CGardenMgr::GetResearchKind();
    if (kind == 0) m_Anim[ANIM_FAILURE].Start(1, 4);
    if (kind == 1 || kind == 4) m_Anim[ANIM_SUCCESS].Start(1, 4);
    if (kind == 2 || kind == 3) OpenLvlUp(kResLvlWidth, kResLvlHeight);
    OnGardenNewbie();
    m_SlotState.fill(6);
  }
  DrawFragment();
}

void CGardenResearchWnd::DrawFragment() {
  if (m_nGainCountdown > 0) {
    char text[32];
    std::snprintf(text, sizeof text, m_nGain >= 0 ? "+%d" : "%d", m_nGain);
    // The text rises one pixel every two frames: 20 frames after the start it stands at y 191.
    TextOutInner(575, 201 - (kGainFrames - m_nGainCountdown) / 2, text, kResGreen, 0, 0, 0, 1);
    if (--m_nGainCountdown == 0) {
      const int kind = CGardenMgr::GetResearchKind();
      if (kind == 5) OpenLvlUp(kResLvlWidth, kResLvlHeight);
      if (kind == 6) OpenLvlUp(kResLvlWide, kResLvlHeight);
    }
  }
  // The shown count moves by one a frame towards the target, in either direction. From 18 to 23 it
  // reaches 20 on the second frame, and there the first integration becomes available.
  if (m_nShownFragments < m_nTargetFragments) {
    ++m_nShownFragments;
    for (int i = 0; i < 2; ++i) {
      if (m_nShownFragments >= kResIntegrateNeed[i]) m_pIntegrate[static_cast<size_t>(i)]->SetEnable(1);
    }
  } else if (m_nShownFragments > m_nTargetFragments) {
    --m_nShownFragments;
  }
}

void CGardenResearchWnd::OnDrawTop() {
  GUARD("CGardenResearchWnd::OnDrawTop");
  CControl* parent = GetParent();
  // The overlay covers the parent's whole area, not just this window; without a parent it falls
  // back to this one.
  const int px = parent ? parent->m_nScreenX : m_nScreenX, py = parent ? parent->m_nScreenY : m_nScreenY;
  const int pw = parent ? parent->m_nWidth : m_nWidth, ph = parent ? parent->m_nHeight : m_nHeight;
  for (int index : {ANIM_SUCCESS, ANIM_FAILURE}) {
    CTexAnimation& anim = m_Anim[static_cast<size_t>(index)];
    const bool finished = anim.GetState() == CTexAnimation::FINISHED;
    if (anim.GetState() == CTexAnimation::PLAYING || (finished && anim.GetOverTicks() < kTail)) {
      if (g_pGraphic) g_pGraphic->FillRect(kResShade, px, py, px + pw, py + ph);
    }
    if (finished && anim.GetOverTicks() < kTail) anim.DrawLastFrame(px, py);
    // The tail's last tick is the moment that adds the gain and unlocks the buttons for kinds 0, 1
    // and 4, so the start button stays disabled through the animation and its tail.
    if (finished && anim.GetOverTicks() == kTail - 1) {
      if (m_pStart) {
        m_nGainCountdown = kGainFrames;
        m_nGain = CGardenMgr::ResearchResult().I32(16);
        m_nTargetFragments += m_nGain;
        EnableResearch(true);
      }
      // Done with: the player's 16-bit tick would wrap after 65,536 more
      // frames and bring the tail, and its gain, round again.
      anim.Reset();
    }
  }
  const SGardenBytes<20>& research = CGardenMgr::ResearchResult();
  // PLAY_ENDED marks the frame on which the animation ends and later frames give another answer,
  // so the tip is added once.
  if (m_Anim[ANIM_SUCCESS].Play(px, py) == CTexAnimation::PLAY_ENDED) {
    const int kind = CGardenMgr::GetResearchKind();
    CPlantItem plant;
    if (kind == 4) {
      ResearchTip("恭喜你,你的所有植物等级提升了一级！", kResTipFrames, kResGreen);
    } else if (kind == 1 && g_XmlGardenMgr.GetPlant(research.U16(2), plant)) {
      char text[160];
      std::snprintf(text, sizeof text, "恭喜你，此次基因研究你获得了%d个%s", research.U16(4), plant.m_strName.c_str());
      ResearchTip(text, kResTipFrames, kResGreen);
    }
  }
  if (m_Anim[ANIM_FAILURE].Play(px, py) == CTexAnimation::PLAY_ENDED) {
    ResearchTip("很遗憾，本次研究失败", kResFailTipFrames, kResGreen);
  }
}

// From the first child to the last: the level-up window, added last, on top.
void CGardenResearchWnd::DrawControls() {
  for (CControl* child = FirstChild(); child; child = child->m_pNext) {
    if (child->m_bVisible) DrawControl(child);
  }
}

bool CGardenResearchWnd::OnMouseEnterChild(CControl* child) {
  if (child && child == m_pAuto) {
    g_HoverTipBox.Reset();
    g_HoverTipBox.AddLine(kResAutoColour, "勾选后点击[开始研究]按钮");
    g_HoverTipBox.AddLine(kResAutoColour, "后进行自动研究");
  }
  return CCtrlWindowSAuto::OnMouseEnterChild(child);
}

std::vector<std::pair<int, std::string>> CGardenResearchWnd::HoverLines(int x, int y) {
  static const SResHover kAreas[] = {
      {290, 370, 124, 21, {"折扣", nullptr, "折扣规则", "第1次:二五折", "第2－30次:五折", "第30次以上:无折扣"}},
      {442, 196, 158, 23, {"基因碎片", "每次进行基因研究后可能会额", "外获得基因碎片，这些碎片可", "以在下面的基因整合时使用"}},
      {448, 249, 145, 49, {"基因整合－初级", "效果：获得一次升级机会"}},
      {448, 312, 145, 49, {"基因整合－中级", "效果：获得一次加强的升级", "机会，随机出现5种植物，选", "择1种进行升级"}},
      {448, 375, 145, 49, {"基因整合－高级", "效果：在已经拥有的所有", "植物中，选择一种，100%", "升级，升级需要基因碎片"}},
  };
  std::vector<std::pair<int, std::string>> lines;
  for (const SResHover& area : kAreas) {
    // The first area that contains the point wins, and the loop stops there. Its first line takes
    // the title colour, since lines is still empty then.
    if (!HitTestInner(x, y, area.x, area.y, area.w, area.h)) continue;
    for (const char* line : area.lines) {
      if (line) {
        lines.emplace_back(lines.empty() ? kResTitleColour : kResLineColour, line);
      } else {  // today's count
        char text[64];
        std::snprintf(text, sizeof text, "今日研究次数：%d", static_cast<int>(CGardenMgr::OwnInfo().ResearchCount()));
        lines.emplace_back(kResLineColour, text);
      }
    }
    break;
  }
  return lines;
}

bool CGardenResearchWnd::OnMouseMove(int x, int y) {
  // Cleared on every move, so a point outside the areas leaves no old tip behind.
  g_HoverTipBox.Reset();
  for (const auto& [color, text] : HoverLines(x, y)) g_HoverTipBox.AddLine(color, text.c_str());
  return CCtrlWindowS::OnMouseMove(x, y);
}
