// CGardenTaskWnd: the garden's daily tasks ("花园每日任务"), nine rows a page
// with the task text, whether it is done and its reward. It asks for the list
// when it opens; the rows are read from the garden model every frame, and the
// model's notice (4464/6) sizes the scroll bar to a new list.
#pragma once

#include <memory>
#include <string>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlScroll;
class CListGrid;

class CGardenTaskWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 303)

 public:
  static constexpr int kPageRows = 9, kTextBytes = 127;
  static constexpr int kPanelWidth = 590, kPanelHeight = 410;

  CGardenTaskWnd();
  ~CGardenTaskWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  bool OnMouseMove(int x, int y) override;
  void Draw() override;
  void OnDraw() override;

  void InitList();
  void CloseList();
  void RequestTask();
  void UpdateTask();
  void ResetListColor();
  // The completion text of a status ("" past 0 and 1) and the reward text of
  // a kind ("" past 1-4).
  static const char* StatusText(int status);
  static std::string RewardText(int kind, int amount);

  CCtrlScroll* Scroll() const { return m_pScroll; }
  CListGrid* Grid() const { return m_pGrid.get(); }

 private:
  void DrawTextA();
  void DrawTask();
  void DrawTaskLine(int row);

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  std::unique_ptr<CListGrid> m_pGrid;
};
