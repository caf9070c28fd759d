// The dating centre: ten pages on one base, CLoverWnd, that share one working
// profile record (the card). The root keeps two page slots: 852 holds a
// registration step or a profile view, 853 a search page. The card lives
// while at least one page does; registration pages fill it from the player's
// own profile, search pages copy a chosen result into it, profile pages show
// it.
//
// Pages: 0-3 CRegister1-4 (registration steps), 4 CSearchAge, 5
// CSearchConstellation, 6 CSearchDefault (the home page), 7-9 CInfo1-3
// (profile views).
#pragma once

#include "gui/CtrlWindowS.h"
#include "model/social/LoverData.h"
#include "controls/VTextLink.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;

class CLoverWnd : public CCtrlWindowS {
 public:
  enum EPage {
    PAGE_REGISTER1 = 0, PAGE_REGISTER2, PAGE_REGISTER3, PAGE_REGISTER4, PAGE_SEARCH_AGE, PAGE_SEARCH_CONSTELLATION,
    PAGE_SEARCH_DEFAULT, PAGE_INFO1, PAGE_INFO2, PAGE_INFO3, PAGE_COUNT,
  };
  // The link colours: the current step's tab, the others and the help links.
  static constexpr DWORD kCurrentTab = 0xff00ffff, kOtherTab = 0xff10315a;
  static constexpr DWORD kWhite = 0xFFFFFFFF;
  static constexpr int kCloseSkin = 1, kPrevLook = 312, kNextLook = 313;
  // Pages of the first slot are this size without their frame picture.
  static constexpr int kWidth = 440, kHeight = 290;

  CLoverWnd();
  ~CLoverWnd() override;

  // The page of a page code, with the code stored; null for another code.
  static CLoverWnd* CreateLoveWnd(int code);
  // The working record while a page lives, else null.
  static CLoverData* Card() { return s_pCard; }
  static int CardUsers() { return s_nCardUsers; }
  // The own profile copied into the card, unless the card already holds the
  // player's name or the manager holds no profile of it.
  static void FillCardFromOwnProfile();

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  int m_nPageCode = -1;
  CVTextLink m_Links;

 protected:
  // The three tabs at (26, 56/77/98) with codes first to first + 2; the one
  // of code `current` in the bright colour (none for -1).
  void AddTabLinks(int first, int current);
  // The three help links of the home page (codes -1 to -3).
  void AddHelpLinks();
  // A choice whose text comes only from its list, 14 pixels high.
  CChoiceEdit* NewChoice(int x, int y, int width, int limit, const char* text);
  CCtrlEdit* NewEdit(int x, int y, int width, int limit, const char* text, bool enabled);
  CCtrlMultiEdit* NewTextArea(int x, int y, int limit, int lineWidth, const char* text, BYTE editable);
  // Fills the choice list and opens it under the edit.
  static void OfferChoices(intptr_t edit, const char* const* texts, int count);
  void PlaceWindow(int width, int height);

 private:
  static inline CLoverData* s_pCard = nullptr;
  static inline int s_nCardUsers = 0;
};

// ---- registration ----

class CRegister1 final : public CLoverWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 127)

 public:
  CRegister1() { ClassValues().bFlag = true; }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool SaveData();
  // The days of a month of a year ("01" ...), none for a month outside 1-12.
  static int DaysInMonth(int year, int month);

  CChoiceEdit* m_pYear = nullptr;
  CChoiceEdit* m_pMonth = nullptr;
  CChoiceEdit* m_pDay = nullptr;
  CChoiceEdit* m_pRegion = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
};

class CRegister2 final : public CLoverWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 128)

 public:
  enum { EDIT_FIELD1, EDIT_FIELD2, EDIT_DAY, EDIT_TIME, EDIT_FIELD3, EDIT_FIELD4, EDIT_COUNT };
  CRegister2() { ClassValues().bFlag = true; }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool SaveData();

  CCtrlEdit* m_pEdits[EDIT_COUNT] = {};
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
};

class CRegister3 final : public CLoverWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 129)

 public:
  static constexpr int kLimit = 127;
  CRegister3() { ClassValues().bFlag = true; }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool SaveData();

  CCtrlMultiEdit* m_pIntro = nullptr;
  CCtrlMultiEdit* m_pIdeal = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
};

class CRegister4 final : public CLoverWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 130)

 public:
  static constexpr int kPlayerStatus = 30;
  CRegister4() { ClassValues().bFlag = true; }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Uploads the card, keeps it as the own profile, opens the home page and
  // closes this page.
  void Submit();

  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pSubmit = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};

// ---- profile views ----

// What the three profile views share: ask to be the partner (428) and add as
// a friend (429), both refused for an empty name or the player's own.
class CInfoPage : public CLoverWnd {
 public:
  void CreateActions();
  // 513 on the two actions and on next/previous; false for another control.
  bool OnAction(intptr_t control);

  CCtrlButtonS* m_pAsk = nullptr;
  CCtrlButtonS* m_pFriend = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
};

class CInfo1 final : public CInfoPage {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 134)

 public:
  CInfo1() { ClassValues().bFlag = true; }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The class text of a class code.
  static const char* ClassText(int code);
};

class CInfo2 final : public CInfoPage {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 135)

 public:
  enum { EDIT_COUNT = 6 };
  CInfo2() { ClassValues().bFlag = true; }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CCtrlEdit* m_pEdits[EDIT_COUNT] = {};
};

class CInfo3 final : public CInfoPage {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 136)

 public:
  CInfo3() { ClassValues().bFlag = true; }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CCtrlMultiEdit* m_pIntro = nullptr;
  CCtrlMultiEdit* m_pIdeal = nullptr;
};
