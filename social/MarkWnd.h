// The mark window (858): the server asks the player to mark up to a limit of
// choices (1099) and gets back the header text and the marked choices (1100).
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

class CMarkWnd final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 44)

 public:
  static constexpr int kWidth = 320, kHeight = 140;
  struct SChoice {
    std::string text;
    CCtrlButtonS* button = nullptr;
  };

  CMarkWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The request's texts (header, question, choices; each NUL-ended, a last
  // one without its NUL running to the end), the limit and the request id.
  void SetWndData(const BYTE* data, int length, int limit, int32_t request);
  // The header, then a NUL and the text of every marked choice.
  std::string BuildAnswer(int& marked) const;

  std::string m_strHeader;
  std::string m_strQuestion;
  std::vector<SChoice> m_Choices;
  int m_nQuota = 0;
  int32_t m_nRequestId = 0;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlMultiEdit* m_pQuestion = nullptr;
};
