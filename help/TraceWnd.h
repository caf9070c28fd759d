// The task trace (4473) and the activity trace (4474): small frameless
// windows that show a trace title with its entries, a scroll bar when more
// entry lines are there than shown; Ctrl and the wheel change how many are
// shown. The window is dragged by the title text; the title's close block
// closes it after the click.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CCtrlScroll;
class CTraceBlock;
class CTraceTitle;

class CTraceWnd : public CCtrlWindowSAuto {
 public:
  static constexpr int kScrollSkin = 338;
  static constexpr int kScrollWidth = 20;
  static constexpr int kMinVisibleLines = 2;
  enum : intptr_t { TYPE_REFRESH = 100 };

  CTraceWnd();
  ~CTraceWnd() override;

  virtual CTraceTitle& GetTitle() = 0;
  virtual UINT GetWindowCode() const = 0;

  void OnCreate() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnWheel(int16_t value) override;

  // Lays the title out and fits the window (and the scroll bar) to it.
  void UpdateSize();
  // The first entry line shown: the scroll position + 1.
  int FirstLine();

  CCtrlScroll* m_pScroll = nullptr;
  int m_nVisibleLines = 6;

 private:
  // The hovered block when it is this window's title text.
  bool OnTitleText() const;
};

class CTaskTraceWnd final : public CTraceWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CTraceTitle& GetTitle() override;
  UINT GetWindowCode() const override { return AUTO_TASK_TRACE; }
};

class CActivityTraceWnd final : public CTraceWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CTraceTitle& GetTitle() override;
  UINT GetWindowCode() const override { return AUTO_ACTIVITY_TRACE; }
};
