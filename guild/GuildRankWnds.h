// The guild rankings: CAssnRankWnd (4451) lists the server's ranking of
// guilds as it was when the window opened; CCoreRankWnd (4450) lists the own
// guild's members by the magic cores they gave, following the guild manager
// live. Both draw through a grid list with a vertical scroll bar.
#pragma once

#include "controls/ListGrid.h"
#include "gui/CtrlWindowSAuto.h"

class CCtrlScroll;

class CAssnRankWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPageRows = 10;
  static constexpr int kPanelWidth = 440, kPanelHeight = 370;

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  bool OnWheel(int16_t value) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;

  void ScrollMove();
  void DrawList();

  CListGrid m_Grid;
  CCtrlScroll* m_pScroll = nullptr;
};

class CCoreRankWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPageRows = 10;
  static constexpr int kColumns = 3;
  static constexpr int kPanelWidth = 355, kPanelHeight = 320;

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  bool OnWheel(int16_t value) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;

  // Keeps the selection on its member as the list scrolls.
  void ScrollMove();
  void DrawList();

  CListGrid m_Grid;
  CCtrlScroll* m_pScroll = nullptr;
  int m_nSelRow = -1, m_nSelColumn = -1;
  int m_nHoverRow = -1, m_nHoverColumn = -1;

 private:
  // The row count and scroll range from the contribution list as it stands.
  void FollowList();
  // The row and column found, when the row is shown and the column one of
  // the three; else -1 for both.
  void Record(int row, int column, int& outRow, int& outColumn) const;
};
