// The player ranking list: CArrangePlayerMgr keeps the records the server's
// order-info message appends; CArrangePlayerWnd (code 4435) shows them, one
// row each with name, ranking number and class or job, and the figure of the
// player whose row was clicked. Closing the window empties the list.
#pragma once

#include "gui/CtrlWindowSAuto.h"
#include "mainwnd/ArrangePlayer.h"
#include "world/ShowPlayer.h"

class CArrangePlayerWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrameStyle)

 public:
  static constexpr int kFrameStyle = 265;
  static constexpr int kRowCount = 10;
  static constexpr int kRowLeft = 31, kRowRight = 239, kRowTop = 104, kRowBottom = 119;
  static constexpr int kRowStep = 24;   // the rows that are clicked and highlighted
  static constexpr int kTextStep = 25;  // the rows of text
  static constexpr int kPanelWidth = 270, kPanelHeight = 360;

  CArrangePlayerWnd();
  ~CArrangePlayerWnd() override;
  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonDown(int x, int y) override;

  // The first row whose rectangle strictly contains the local point, or -1.
  static int RowAt(int x, int y);
  // The figure takes the looks of the selected row's record, when it has one.
  void ShowSelected();

  int m_nSelected = 0;
  CShowPlayer m_Figure;
};
