// The dating centre's search pages (the second slot, 853): by sex, age and
// online state; by constellation; and the home page with a name search and a
// detailed search. Each sends its condition (1095 part 1), shows the first
// six results of the lover data's list 1 and, on a click on a result, copies
// it into the card and opens its profile view.
#pragma once

#include <string>

#include "social/LoverWnd.h"

class CSearchPage : public CLoverWnd {
 public:
  // Where the rows lie on a page: the first row's top, the row height, the
  // x range that answers clicks and the highlight's.
  struct SRowPlace {
    int top, height, clickLeft, clickRight, barLeft, barRight;
  };
  static constexpr int kResultList = 1, kRows = 6, kKeyRange = 200;
  static constexpr int kRegisterLook = 431, kSearchLook = 434;
  static constexpr DWORD kOnlineColour = 0xffdeded6, kOfflineColour = 0xffb5a594;

  explicit CSearchPage(const SRowPlace& rows) : m_Rows(rows) {}
  ~CSearchPage() override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;

  // The row (0 to 5) under a page point, or -1.
  int RowAt(int x, int y) const;
  // The result of a row of the current page, or null.
  static const CLoverData* Result(int row);
  // 1 for exactly "男", 2 for exactly "女", else 3; 1 "在线", 2 "离线", else 3.
  static BYTE ReadSex(const char* text);
  static BYTE ReadOnline(const char* text);
  // The number in the first two characters (" 1" ... "12"), 0 for none.
  static int ReadConstellation(const char* text);
  // The first 28 bytes of an introduction, characters kept whole, or the
  // placeholder for an empty one.
  static std::string IntroColumn(const char* intro);
  // A request key of 0 to 199.
  static DWORD RandomKey();

 protected:
  // List 1 emptied and no row selected: a new search starts.
  void StartSearch();
  // The register buttons: a clear card, step 1 in the first slot, this page closed.
  void Register();
  // The selection bar, the rows, the bar under the pointer; columns by x.
  void DrawRows(const int (&columns)[4], bool intro);
  // The register (blinking), switch and search buttons of the age and
  // constellation pages, and their clicks: register, the other page, `Search`.
  void CreatePageButtons(POINT registerAt, POINT switchAt, int switchLook, POINT searchAt);
  bool PageButtonClicked(UINT code, intptr_t data, int otherPage);
  virtual void Search() {}
  CChoiceEdit* NewChoiceAt(int x, int y, int width, int limit, const char* text) {
    return NewChoice(x, y, width, limit, text);
  }


 public:
  SRowPlace m_Rows;
  int m_nSelected = -1;
  CCtrlButtonS* m_pRegister = nullptr;
  CCtrlButtonS* m_pSwitch = nullptr;
  CCtrlButtonS* m_pSearch = nullptr;
};

class CSearchAge final : public CSearchPage {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 131)

 public:
  static constexpr int kWidth = 300, kHeight = 330;
  CSearchAge();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Search() override;

  CChoiceEdit* m_pAgeLow = nullptr;
  CChoiceEdit* m_pAgeHigh = nullptr;
  CChoiceEdit* m_pSex = nullptr;
  CChoiceEdit* m_pOnline = nullptr;
};

class CSearchConstellation final : public CSearchPage {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 132)

 public:
  static constexpr int kWidth = 300, kHeight = 305;
  CSearchConstellation();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Search() override;

  CChoiceEdit* m_pConstellation = nullptr;
};

class CSearchDefault final : public CSearchPage {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 133)

 public:
  static constexpr int kWidth = 440, kHeight = 410;
  enum {
    CHOICE_SEX, CHOICE_CONSTELLATION, CHOICE_AGE_LOW, CHOICE_AGE_HIGH, CHOICE_REGION, CHOICE_B_FROM, CHOICE_B_TO,
    CHOICE_A_FROM, CHOICE_A_TO, CHOICE_COUNT,
  };
  CSearchDefault();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void SearchByName();
  void SearchInDetail();

  SearchCondition m_Condition;
  CCtrlButtonS* m_pNameSearch = nullptr;
  CCtrlButtonS* m_pDetailSearch = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlEdit* m_pName = nullptr;
  CChoiceEdit* m_pChoices[CHOICE_COUNT] = {};
};
