/*
 * Turns a packed list of texts into a row of check boxes and packs the ticked ones into an answer.
 * SetWndData has to run before OnCreate, because the buttons and the window height come from the
 * choices it has split out. Clicks then reach Msg, which keeps m_nQuota as the number of ticks
 * still free and sends the answer on OK.
 */
#include "social/MarkWnd.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "controls/ShopWndParts.h"

REGISTER_TAG_CLASS(CMarkWnd, CCtrlWindowS, "CMarkWnd", 1);

namespace mark_wnd {

constexpr int kCheckLook = 146, kMarkOkLook = 4, kMarkCancelLook = 5, kChoiceStep = 24;
constexpr DWORD kMarkWhite = 0xFFFFFFFF;
constexpr int kQuestionColumns = 23, kQuestionLines = 5;

}  // namespace mark_wnd

using namespace mark_wnd;

CMarkWnd::CMarkWnd() { ClassValues().bFlag = true; }

// The quota and request id are stored even when there is no text. Each piece ends at a NUL or at
// the end of the data, so "H\0Q\0A\0B" (7 bytes) gives header H, question Q and choices A and B.
void CMarkWnd::SetWndData(const BYTE* data, int length, int limit, int32_t request) {
  m_nQuota = limit;
  m_nRequestId = request;
  if (!data || length <= 0) return;
  const char* text = reinterpret_cast<const char*>(data);
  int index = 0;
  for (int at = 0; at < length; index++) {
    const size_t n = strnlen(text + at, static_cast<size_t>(length - at));
    std::string piece(text + at, n);
    if (index == 0) m_strHeader = std::move(piece);
    else if (index == 1) m_strQuestion = std::move(piece);
    else m_Choices.push_back({std::move(piece), nullptr});
    // Steps over the NUL too; a closing NUL therefore adds no empty choice, while two in a row do.
    at += static_cast<int>(n) + 1;
  }
}

void CMarkWnd::OnCreate() {
  GUARD("CMarkWnd::OnCreate");
  // Four choices need 25 + 96 + 10 = 131 and keep the minimum of 140; five need 155 and stretch
  // the window.
  const int height = std::max(kHeight, 25 + kChoiceStep * static_cast<int>(m_Choices.size()) + 10);
  shopwnd::EnsurePanel(*this, kWidth, height);
  if (g_pGraphic) Move((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
  for (size_t i = 0; i < m_Choices.size(); i++) {
    auto* button = new CCtrlButtonS;
    button->m_bCheckBox = 1;
    AddControl(button, -1);
    button->Create(this, 180, 25 + kChoiceStep * static_cast<int>(i), kCheckLook, 2);
    m_Choices[i].button = button;
  }
  CreateButton(73, 102, &m_pOk, kMarkOkLook, 1, 1, nullptr);
  CreateButton(174, 102, &m_pCancel, kMarkCancelLook, 1, 1, nullptr);
  // 23 columns of 6 pixels from x 31 end at 169, left of the check boxes at 180.
  m_pQuestion = new CCtrlMultiEdit(120, kQuestionColumns, kQuestionLines, 0);
  m_pQuestion->SetSmallLine(1);
  AddControl(m_pQuestion, -1);
  // Sized by its columns of 6 pixels and its lines.
  m_pQuestion->Create(this, 0, 31, 24, kQuestionColumns * 6, kQuestionLines * m_pQuestion->LineHeight());
  m_pQuestion->SetText(m_strQuestion.c_str());
  m_pQuestion->SetEnable(0);
}

void CMarkWnd::OnDraw() {
  GUARD("CMarkWnd::OnDraw");
  for (size_t i = 0; i < m_Choices.size(); i++) {
    TextOut(210, 29 + kChoiceStep * static_cast<int>(i), m_Choices[i].text.c_str(), kMarkWhite, 0, 0, 0, 1);
  }
}

// With header H and the choices A and C ticked the result is "H\0A\0C", 5 bytes without a closing
// NUL, so callers must use size() and not strlen.
std::string CMarkWnd::BuildAnswer(int& marked) const {
  std::string answer = m_strHeader;
  marked = 0;
  for (const SChoice& choice : m_Choices) {
    if (!choice.button || !choice.button->IsOn()) continue;
    answer += '\0';
    answer += choice.text;
    marked++;
  }
  return answer;
}

bool CMarkWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMarkWnd::Msg");
  if (code == CN_CLICK) {
    for (SChoice& choice : m_Choices) {
      if (!shopwnd::From(data, choice.button)) continue;
      // The click has already switched the button.
      if (!choice.button->IsOn()) {
        m_nQuota++;
      } else if (m_nQuota >= 1) {
        m_nQuota--;
      } else {
        // No tick is left, so this one is taken back and the quota stays at 0. With a limit of 2,
        // a third tick is undone until another is cleared.
        choice.button->SetState(0);
      }
      return true;
    }
    if (shopwnd::From(data, m_pOk)) {
      int marked = 0;
      const std::string answer = BuildAnswer(marked);
      // OK without a tick sends nothing, yet still posts WND_MARK as Cancel does.
      if (marked > 0 && g_pGameControl) {
        g_pGameControl->SEND_Mark_Result(m_nRequestId, reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()));
      }
      PostWnd(WND_MARK, 0, 0);
      return true;
    }
    if (shopwnd::From(data, m_pCancel)) {
      PostWnd(WND_MARK, 0, 0);
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}
