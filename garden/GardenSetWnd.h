// CGardenSetWnd: the garden's settings ("花园设置") on three pages: the two
// steal-card switches (page 0), the four leave words friends hear (page 1)
// and the background among the owned ones (page 2). A tab of another page
// replaces the window with a new one on that page; OK saves the page and
// closes it.
#pragma once

#include <array>
#include <string>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CChoiceEdit;

class CGardenSetWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 292)

 public:
  enum { PAGE_OPTIONS = 0, PAGE_WORDS = 1, PAGE_BACKGROUND = 2, PAGES = 3 };
  static constexpr int kWords = 4, kWordBytes = 52, kPermanentDays = 1000;
  static constexpr int kPanelWidth = 380, kPanelHeight = 360;

  // The page and where the window stood: the record a page change hands the
  // garden window (4453/29) for the next window.
  struct SSwitchRecord {
    int32_t nPage = 0, nX = 0, nY = 0;
  };

  CGardenSetWnd();
  void ProcessParameter(intptr_t record) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  void OnOK();
  void SetLeaveWords();
  void GetLeaveWords();
  void OnPopBg();
  void OnSetBg(int index);
  // "有效使用时间为永久,%s" past 1000 days, else the days left, with the
  // background's tip.
  static std::string UseTimeText(int backgroundId, int32_t secondsLeft);
  // The leave words of the four edits as request 19's property list.
  std::string LeaveWordsBody() const;

  int Page() const { return m_nPage; }
  WORD ChosenBackground() const { return m_wChosenBg; }
  CCtrlRadioGroup* Tabs() const { return m_pTabs; }
  CCtrlButtonS* OkButton() const { return m_pOk; }
  CCtrlEdit* WordEdit(int i) const { return m_Edits[static_cast<size_t>(i)]; }
  CCtrlButtonS* AutoUseSwitch() const { return m_pAutoUse; }
  CCtrlButtonS* TipSwitch() const { return m_pTip; }
  CChoiceEdit* BackgroundEdit() const { return m_pBgEdit; }
  CCtrlButtonS* BackgroundButton() const { return m_pBgButton; }

 private:
  CCtrlButtonS* AddSwitch(int x, int y, bool on);

  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  std::array<CCtrlEdit*, kWords> m_Edits{};
  CCtrlButtonS* m_pAutoUse = nullptr;
  CCtrlButtonS* m_pTip = nullptr;
  CCtrlButtonS* m_pBgButton = nullptr;
  CChoiceEdit* m_pBgEdit = nullptr;
  int32_t m_nPage = PAGE_OPTIONS;
  SSwitchRecord m_Switch;
  WORD m_wChosenBg = 0;
};
