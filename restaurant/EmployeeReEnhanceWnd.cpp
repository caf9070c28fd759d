/*
 * Shows what re-training would do to one chef and sends the request for it. Opening the window
 * stores the old and new figures in m_Rows, and drawing reads that table, while the level is read
 * from the employee at each draw. A click on confirm puts a question first; the answer returns to
 * Msg as a notice, and only then is the card looked for, the request sent and the closing asked of
 * the root frame. The mode has to be set before OnCreate, because the confirm button is made from
 * it there.
 */
#include "restaurant/EmployeeReEnhanceWnd.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "restaurant/RestaurantBag.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CEmployeeReEnhanceWnd, CRestaurantContainer, "CEmployeeReEnhanceWnd", 1);

namespace {

enum : WORD { kRetrainReqEmployee = 10, kRetrainOpRetrain = 11, kRetrainOpSeniorRetrain = 12 };
constexpr int kRetrainWidth = 380, kRetrainHeight = 420;  // without its picture
constexpr DWORD kRetrainWhite = 0xFFFFFFFF, kRetrainRed = 0xFFFF0000, kRetrainGreen = 0xFF00FF00;
constexpr DWORD kRetrainNote = 0xFF05F8FF;

void CloseRetraining() {
  CSelfHelper::PushFrameMsg(CRestaurantEmployeeManage::CODE_SUB, CRestaurantEmployeeManage::SUB_RETRAIN, 0,
                            RootFrame());
}

}  // namespace

// A negative number counts as a huge one here: 3 to -1 compares 3 with 4294967295 and gives red,
// while 20 to 0 gives green.
DWORD CEmployeeReEnhanceWnd::RowColour(int32_t before, int32_t after) {
  const auto b = static_cast<uint32_t>(before), a = static_cast<uint32_t>(after);
  return a < b ? kRetrainGreen : a == b ? kRetrainWhite : kRetrainRed;
}

void CEmployeeReEnhanceWnd::OnCreate() {
  GUARD("CEmployeeReEnhanceWnd::OnCreate");
  SetPageTex(364, 0);
  // The size must be settled before MoveToParentCenter; the fixed one applies when SetPageTex has
  // left no picture.
  if (!m_pBackTex) ReSize(kRetrainWidth, kRetrainHeight);
  MoveToParentCenter();
  CreateButton(90, 375, &m_pConfirm, m_nMode == MODE_SENIOR ? 1012 : 1000, 1, 1, nullptr);
  CreateButton(230, 375, &m_pCancel, 1001, 1, 1, nullptr);
  InitEnhanceData();
}

void CEmployeeReEnhanceWnd::InitEnhanceData() {
  const CRestaurantEmployee* e = g_RestaurantMgr.GetCurRestaurant().FindEmployee(m_dwEmployee);
  // An unknown employee leaves m_Rows as it was, all zeros in a new window.
  if (!e) return;
  const int32_t level = e->GetLevel(), talent = e->GetTalent();
  const int32_t left = e->GetTrainingsLeft(), discounted = e->GetDiscountedTrainings();
  // Both arrays follow the order of the labels in OnDraw, with attribute 4 ahead of 0 to 3 and 5,
  // so a row moved in one has to move in all three.
  const int32_t before[kRows] = {e->GetAttribute(4),
                                 e->GetAttribute(0),
                                 e->GetAttribute(1),
                                 e->GetAttribute(2),
                                 e->GetAttribute(3),
                                 e->GetAttribute(5),
                                 static_cast<int32_t>(e->GetDishList().size()),
                                 e->GetDishesAtOnce(),
                                 left,
                                 discounted};
  // For level 10, talent 95, 4 trainings left and 2 discounted, row 5 becomes 9 + 20 + 18 = 47
  // (talent / 10 drops the remainder), two dishes at once are possible, 9 trainings are left and
  // 10 + 2 - 4 - 1 = 7 are discounted.
  const int32_t after[kRows] = {20, 0, 0, 0, 0, talent / 10 + 2 * level + 18, 1, talent > 90 ? 2 : 1,
                                level - 1, level + discounted - left - 1};
  for (int i = 0; i < kRows; i++) m_Rows[i] = {before[i], after[i], RowColour(before[i], after[i])};
}

bool CEmployeeReEnhanceWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CEmployeeReEnhanceWnd::Msg");
  // The null test keeps a click with data 0 from matching a button that does not exist.
  if (code == CN_CLICK && m_pConfirm && data == reinterpret_cast<intptr_t>(m_pConfirm)) {
    if (m_nMode == MODE_SENIOR) {
      CMsgBoxMgr::PopSimpleComfirm("让厨师重修需要消耗道具“高级重修证”一份，确认要让该厨师高级重修吗？",
                                   CRestaurantEmployeeManage::CODE_NOTICE, NOTICE_CONFIRM_SENIOR, 0, 0, 4, 5);
    } else {
      CMsgBoxMgr::PopSimpleComfirm("让厨师重修需要消耗道具“厨师重修证”一份，确认要让该厨师重修吗？",
                                   CRestaurantEmployeeManage::CODE_NOTICE, NOTICE_CONFIRM_NORMAL, 0, 0, 4, 5);
    }
    return true;
  }
  if (code == CN_CLICK && m_pCancel && data == reinterpret_cast<intptr_t>(m_pCancel)) {
    CloseRetraining();
    return true;
  }
  // The notice type carries the mode that was asked about, so the answer does not depend on
  // m_nMode.
  if (code == CRestaurantEmployeeManage::CODE_NOTICE && type == NOTICE_CONFIRM_NORMAL) {
    OnConfirmReEnhance(MODE_NORMAL);
    return true;
  }
  if (code == CRestaurantEmployeeManage::CODE_NOTICE && type == NOTICE_CONFIRM_SENIOR) {
    OnConfirmReEnhance(MODE_SENIOR);
    return true;
  }
  return CRestaurantContainer::Msg(code, type, data);
}

void CEmployeeReEnhanceWnd::OnConfirmReEnhance(int mode) {
  const bool senior = mode == MODE_SENIOR;
  // Without the card the alert appears and the window stays open. The lookup only tests that the
  // card is there and does not use it up.
  if (!FindRestaurantCard(senior ? CARD_SENIOR_RETRAIN : CARD_RETRAIN)) {
    CMsgBoxMgr::PopSimpleAlert(senior ? "您的包裹中没有高级重修证，您可以在游戏商城内购买该道具。"
                                      : "您的包裹中没有厨师重修证，您可以在游戏商城内购买该道具。",
                               0, 0, 0, 0);
    return;
  }
  SendRestaurantRequest(kRetrainReqEmployee, static_cast<int32_t>(m_dwEmployee), senior ? kRetrainOpSeniorRetrain : kRetrainOpRetrain, 0,
                        nullptr, 0);
  // The window is closed right after sending, without waiting for a reply.
  CloseRetraining();
}

void CEmployeeReEnhanceWnd::OnDraw() {
  GUARD("CEmployeeReEnhanceWnd::OnDraw");
  if (!g_pGraphic) return;
  // The panel comes before the employee lookup, so it is still drawn when the chef is no longer
  // found.
  DrawPlainPanel();
  const CRestaurantEmployee* e = g_RestaurantMgr.GetCurRestaurant().FindEmployee(m_dwEmployee);
  if (!e) return;
  TextOutAlign(0, 40, m_nWidth, "重修后厨师将遗忘所有的进修成果，并获得重新进修的机会", 1, kRetrainWhite, 0, 0, 0, 1);
  if (m_nMode == MODE_NORMAL) {
    TextOutPair(0, 62, m_nWidth, "重新进修的资金花费为原来的", 1, kRetrainWhite, "20%", kRetrainRed, 0, 0, 0, 1);
    TextOut(72, 337, "打折进修次数", kRetrainWhite, 0, 0, 0, 1);
    TextOut(80, 353, "（打折进修次数为该厨师进修过的最大次数）", kRetrainNote, 0, 0, 0, 1);
  } else {
    TextOutAlign(0, 62, m_nWidth, "重新进修不需要花费资金", 1, kRetrainWhite, 0, 0, 0, 1);
    TextOut(72, 337, "免费进修次数", kRetrainWhite, 0, 0, 0, 1);
    TextOut(80, 353, "（免费进修次数为该厨师进修过的最大次数）", kRetrainNote, 0, 0, 0, 1);
  }
  TextOutAlign(0, 84, m_nWidth, "重修后厨师的变化如下：", 1, kRetrainWhite, 0, 0, 0, 1);
  TextOut(170, 122, "重修前", kRetrainWhite, 0, 0, 0, 1);
  TextOut(243, 122, "重修后", kRetrainWhite, 0, 0, 0, 1);
  const struct {
    int x, y;
    const char* text;
  } labels[] = {{92, 137, "等级"},       {92, 157, "体力"},           {92, 177, "选料"},        {92, 197, "刀工"},
                {92, 217, "调味"},       {92, 237, "火候"},           {92, 257, "cp点"},        {88, 277, "菜谱数"},
                {72, 297, "同时做菜数量"}, {78, 317, "可进修次数"}};
  for (const auto& l : labels) TextOut(l.x, l.y, l.text, kRetrainWhite, 0, 0, 0, 1);
  // The longest int32_t, -2147483648, takes 11 characters and the terminator, so 16 bytes are
  // enough.
  char text[16];
  // Re-training keeps the level, hence the same text in both columns and no row for it in m_Rows.
  std::snprintf(text, sizeof text, "%d", e->GetLevel());
  TextOut(182, 137, text, kRetrainWhite, 0, 0, 0, 1);
  TextOut(255, 137, text, kRetrainWhite, 0, 0, 0, 1);
  for (int i = 0; i < kRows; i++) {
    // Row 0 stands at 157 beside the second label and row 8 at 317 beside the last; row 9 falls on
    // 337, the line whose label depends on the mode.
    const int y = 157 + 20 * i;
    std::snprintf(text, sizeof text, "%d", m_Rows[i].before);
    TextOutAlign(170, y, 35, text, 1, kRetrainWhite, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "%d", m_Rows[i].after);
    TextOutAlign(243, y, 35, text, 1, m_Rows[i].colour, 0, 0, 0, 1);
  }
}
