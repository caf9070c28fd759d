/*
 * Shows the hire candidates held by the own restaurant's model and sends the requests that list,
 * hire or replace them. The window keeps no copy: each draw reads the candidates afresh, and
 * answers come back through Msg as notices. Drawing also drives both clocks, the minute countdown
 * and the short lock on the refresh buttons, so neither advances while the window is not drawn. A
 * refresh passes through OnFresh, which may ask first, before OnFreshConfirm sends it.
 */
#include "restaurant/RestaurantEmployeeRecruit.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/HoverTipBox.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/win32/Clock.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantEmployeeRecruit, CRestaurantContainer, "CRestaurantEmployeeRecruit", 1);

namespace {

enum : WORD { kRecruitReqEmployee = 10, kRecruitOpList = 0, kRecruitOpHire = 1, kRecruitOpRefresh = 6 };
enum : intptr_t { kRecruitNoticeNextList = 4, kRecruitNoticeRefresh = 7, kRecruitNoteCandidates = 130 };
constexpr int kRecruitWidth = 560, kRecruitHeight = 340;  // without its picture
constexpr DWORD kRecruitWhite = 0xFFFFFFFF, kRecruitCaption = 0xFF04EBFF, kRecruitRed = 0xFFFF0000;
constexpr int kHiredMark = 8085;

CRestaurant& OwnOf() { return g_RestaurantMgr.GetRestaurant(true); }
// State 1 counts as hired. Such a candidate can still be in the list, which is why drawing, the
// refresh question and the guide each test it.
bool Hired(const CRestaurantEmployee& c) { return OwnOf().GetCandidateState(c.GetId()) == 1; }
// The left and top edges are outside, the right and bottom ones inside: left 122 with width 28
// takes x from 123 to 150.
bool InRect(int x, int y, int left, int top, int width, int height) {
  return x > left && x <= left + width && y > top && y <= top + height;
}

}  // namespace

DWORD& CRestaurantEmployeeRecruit::MinuteTick() {
  static DWORD tick = 0;
  return tick;
}

bool& CRestaurantEmployeeRecruit::MinuteTaken() {
  static bool taken = false;
  return taken;
}

// 0 means that no lock is running; OnFresh starts it and UpdateClickTime clears it.
DWORD& CRestaurantEmployeeRecruit::RefreshClickTick() {
  static DWORD tick = 0;
  return tick;
}

void CRestaurantEmployeeRecruit::OnCreate() {
  GUARD("CRestaurantEmployeeRecruit::OnCreate");
  SetPageTex(8513, 0);
  if (!m_pBackTex) ReSize(kRecruitWidth, kRecruitHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 36, 5, 1);
  if (m_pCloseButton) m_pCloseButton->m_nRestaurantGuideAimStep = 5;
  SendRestaurantRequest(kRecruitReqEmployee, 0, kRecruitOpList, 0, nullptr, 0);
  for (int i = 0; i < kShown; i++) CreateButton(49 + 138 * i, 243, &m_pRecruit[i], 934, 1, 1, "招募需要资金100");
  CreateButton(75, 300, &m_pRefresh, 935, 1, 1, "更换列表中的员工，每次消耗1点券");
  CreateButton(350, 300, &m_pSeniorRefresh, 936, 1, 1, "更换列表中的员工，有较高概率出现高天赋厨师，\n每次消耗3点券");
  for (CDrawCharacter& figure : m_Figures) figure.SetDirection(4);
}

bool CRestaurantEmployeeRecruit::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantEmployeeRecruit::Msg");
  if (code == CN_CLICK) {
    for (int i = 0; i < kShown; i++) {
      if (m_pRecruit[i] && data == reinterpret_cast<intptr_t>(m_pRecruit[i])) return OnRecruit(i), true;
    }
    if (m_pRefresh && data == reinterpret_cast<intptr_t>(m_pRefresh)) return OnFresh(REFRESH_NORMAL), true;
    if (m_pSeniorRefresh && data == reinterpret_cast<intptr_t>(m_pSeniorRefresh)) return OnFresh(REFRESH_SENIOR), true;
  }
  if (code == CRestaurantEmployeeManage::CODE_NOTICE && type == kRecruitNoticeNextList) {
    // The data is in seconds and the division drops the rest: 150 gives 2 minutes. 0 leaves the
    // running count alone. m_bRestart makes the next draw start a full minute.
    if (data != 0) {
      m_nMinutes = static_cast<int>(data / 60);
      m_bRestart = 1;
    }
    // All buttons come back here; DrawEmployee hides those of hired candidates again.
    for (CCtrlButtonS* button : m_pRecruit) {
      if (button) button->SetShow(1);
    }
  } else if (code == CRestaurantEmployeeManage::CODE_NOTICE && type == kRecruitNoticeRefresh) {
    OnFreshConfirm(static_cast<WORD>(data));
  } else if (code == AUTO_RESTAURANT && type == kRecruitNoteCandidates) {
    OnGetEmployeeData();
    return true;
  }
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantEmployeeRecruit::OnCloseButton() {
  CSelfHelper::PushFrameMsg(CRestaurantEmployeeManage::CODE_SUB, CRestaurantEmployeeManage::SUB_RECRUIT, 0, RootFrame());
}

// A button exists even where the list is shorter, so the index is checked against the candidates.
// The request carries the candidate's id, not its place, and the button stays until DrawEmployee
// sees the hired state.
void CRestaurantEmployeeRecruit::OnRecruit(int index) {
  const auto& candidates = OwnOf().Candidates();
  if (index < 0 || index >= static_cast<int>(candidates.size())) return;
  if (g_RestaurantGuide.GetCurStep() && g_RestaurantGuide.m_nCurStep == 4) g_RestaurantGuide.NextStep();
  SendRestaurantRequest(kRecruitReqEmployee, static_cast<int32_t>(candidates[static_cast<size_t>(index)].GetId()), kRecruitOpHire, 0,
                        nullptr, 0);
}

void CRestaurantEmployeeRecruit::OnFresh(WORD kind) {
  // The lock starts before the question, so a click that only asks also holds the buttons.
  RefreshClickTick() = GetTickCount();
  for (const CRestaurantEmployee& c : OwnOf().Candidates()) {
    // Talent 20 passes without a question, 21 asks. The whole list is searched, not just the
    // places shown, and the first hit is enough. The kind travels as the notice's data, and Msg
    // gives it to OnFreshConfirm.
    if (c.GetTalent() > kHighTalent && !Hired(c)) {
      CMsgBoxMgr::PopSimpleComfirm("招募列表中有高天赋员工哦，确定要更换列表中的员工吗？",
                                   CRestaurantEmployeeManage::CODE_NOTICE, kRecruitNoticeRefresh, kind, 0, 4, 5);
      return;
    }
  }
  OnFreshConfirm(kind);
}

void CRestaurantEmployeeRecruit::OnFreshConfirm(WORD kind) {
  SendRestaurantRequest(kRecruitReqEmployee, 0, kRecruitOpRefresh, kind, nullptr, 0);
}

// Points the guide's step 4, the one OnRecruit completes, at the unhired candidate with the
// highest talent. A tie keeps the leftmost: talents 12, 18, 18 choose the second place. With an
// empty list or all hired, the first button gets the step.
void CRestaurantEmployeeRecruit::OnGetEmployeeData() {
  const auto& candidates = OwnOf().Candidates();
  int best = 0;
  WORD bestTalent = 0;
  for (int i = 0; i < kShown && i < static_cast<int>(candidates.size()); i++) {
    const CRestaurantEmployee& c = candidates[static_cast<size_t>(i)];
    if (!Hired(c) && c.GetTalent() > bestTalent) {
      best = i;
      bestTalent = c.GetTalent();
    }
  }
  for (int i = 0; i < kShown; i++) {
    if (m_pRecruit[i]) m_pRecruit[i]->m_nRestaurantGuideAimStep = i == best ? 4 : 0;
  }
}

void CRestaurantEmployeeRecruit::UpdateCountdown() {
  const DWORD now = GetTickCount();
  if (m_bRestart || !MinuteTaken()) {
    MinuteTick() = now;
    MinuteTaken() = true;
    m_bRestart = 0;
    return;
  }
  // Unsigned subtraction stays right when the tick count wraps. A frame takes off one minute at
  // most, and at 0 or below the request repeats with each further minute until a notice sets a
  // higher count.
  if (now - MinuteTick() <= kMinuteMs) return;
  m_nMinutes--;
  MinuteTick() = now;
  if (m_nMinutes <= 0) SendRestaurantRequest(kRecruitReqEmployee, 0, kRecruitOpList, 0, nullptr, 0);
}

void CRestaurantEmployeeRecruit::UpdateClickTime() {
  DWORD& tick = RefreshClickTick();
  if (!tick) return;
  // While the lock runs, both buttons are disabled in each frame; the frame that finds 301 ms gone
  // clears the tick and enables them.
  const bool done = GetTickCount() - tick >= kRefreshLockMs;
  if (done) tick = 0;
  for (CCtrlButtonS* button : {m_pRefresh, m_pSeniorRefresh}) {
    if (button) button->SetEnable(done);
  }
}

bool CRestaurantEmployeeRecruit::OnMouseMove(int x, int y) {
  g_HoverTipBox.Reset();
  const auto& candidates = OwnOf().Candidates();
  for (int i = 0; i < kShown; i++) {
    if (InRect(x, y, 122 + 137 * i, 55, 28, 26) && i < static_cast<int>(candidates.size())) {
      const bool magic = candidates[static_cast<size_t>(i)].GetClass() != 0;
      g_HoverTipBox.AddLine(1, magic ? "可以穿戴幻灵师的装饰" : "可以穿戴猎奇士的装饰", 1);
    }
    // Unlike the class mark above, this strip needs no candidate in its place to show its tip.
    if (InRect(x, y, 30 + 137 * i, 217, 121, 21)) {
      for (const char* line : {"天赋越高，初始知名度越高", "天赋越高，可以穿着的装饰道具也越多",
                               "天赋越高，进修时学习到高级菜谱的概率越高", "天赋越高，进修时提高同时做菜能力的概率也越高",
                               "天赋越高，初始的属性值以及每次升级获得的属性值越高"}) {
        g_HoverTipBox.AddLine(1, line, 0);
      }
    }
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

void CRestaurantEmployeeRecruit::OnDraw() {
  GUARD("CRestaurantEmployeeRecruit::OnDraw");
  DrawRecruitInfo();
  DrawEmployee();
  UpdateClickTime();
}

void CRestaurantEmployeeRecruit::DrawRecruitInfo() {
  UpdateCountdown();
  if (!g_pGraphic) return;
  DrawPlainPanel();
  TextOut(260, 15, "员工招募", kRecruitWhite, 0, 0, 0, 1);
  TextOut(180, 306, "（消耗1点券）", kRecruitCaption, 0, 0, 0, 1);
  TextOut(455, 306, "（消耗3点券）", kRecruitCaption, 0, 0, 0, 1);
  char text[64];
  std::snprintf(text, sizeof text, "(距离下一次招募剩余：%d分钟)", m_nMinutes);
  TextOut(198, 272, text, kRecruitRed, 0, 0, 0, 1);
}

void CRestaurantEmployeeRecruit::DrawEmployee() {
  const auto& candidates = OwnOf().Candidates();
  for (int i = 0; i < kShown && i < static_cast<int>(candidates.size()); i++) {
    const CRestaurantEmployee& c = candidates[static_cast<size_t>(i)];
    // Hiding the button needs no graphic, so it comes first, and the loop continues instead of
    // returning.
    if (Hired(c) && m_pRecruit[i]) m_pRecruit[i]->SetShow(0);
    if (!g_pGraphic) continue;
    DrawTexById(32 + 137 * i, 58, c.GetClass() ? 8083 : 8082, 3, kRecruitWhite);
    // The figure takes screen coordinates, unlike the texts and pictures around it, and is dressed
    // anew in each frame so that it follows a changed list.
    CDrawCharacter& figure = m_Figures[i];
    figure.SetLooks(c.GetLooks());
    figure.SetSex(c.GetSex());
    figure.SetLook(c.GetClass());
    figure.Draw(m_nScreenX + 137 * i - 35, m_nScreenY + 20);
    TextOutAlign(30 + 137 * i, 200, 121, c.GetName().c_str(), 1, c.GetTalentArgb(), 0, 0, 0, 1);
    char text[24];
    std::snprintf(text, sizeof text, "天赋：%d", c.GetTalent());
    TextOutAlign(30 + 137 * i, 219, 121, text, 1, kRecruitWhite, 0, 0, 0, 1);
    if (Hired(c)) DrawTexById(26 + 138 * i, 164, kHiredMark, 3, kRecruitWhite);
  }
}
