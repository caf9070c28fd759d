// The player search and the merit ranking: the search by gender, level
// range, job and noble rank, its results six to a page with the private chat
// for the one chosen, and the ranking of ten players.
#pragma once

#include "gui/CtrlWindowS.h"

class CChoiceEdit;
class CCtrlButtonS;

class CPlayerSearchWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { CHOICE_GENDER, CHOICE_LEVEL_LOW, CHOICE_LEVEL_HIGH, CHOICE_JOB, CHOICE_NOBLE, CHOICES };
  static constexpr int kChoiceCounts[CHOICES] = {3, 70, 70, 5, 5};
  static constexpr int kRowsPerPage = 6, kListX = 35, kListY = 100, kListWidth = 260, kRowHeight = 18;
  static constexpr int kWidth = 310, kHeight = 250;
  static constexpr UINT kResultAction = 3113;

  ~CPlayerSearchWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  void OnClickCloseButton() override;

  // The text of entry `index` of a choice list ("" beyond its entries).
  static const char* IndexToText(int choice, int index);
  static const char* NobleToText(int index);
  // Writes a choice into the search condition.
  static void SetCondition(int choice, int index);
  // The result under a window point, or -1.
  int ResultAt(int x, int y) const;
  int PageCount() const;
  // Makes the result's name the private-chat target (2055).
  static void ChatWith(int result);

  int m_nPage = 0;
  int m_nSelected = -1;
  CChoiceEdit* m_pChoices[CHOICES] = {};
  CCtrlButtonS* m_pSearch = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pChat = nullptr;
};

class CBuOuRankWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 370, kHeight = 320;
  void OnCreate() override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  CCtrlButtonS* m_pSecond = nullptr;  // no action of its own
};
