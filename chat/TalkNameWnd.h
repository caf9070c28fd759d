// CTalkNameWndQ: the small list that pops up when "/" is typed into an empty
// chat line. Page 0 shows the recent private-chat partners, page 1 the black
// list; choosing a partner starts a private line to that name (a "$" line
// for a messenger partner), and the right-button menu moves names between
// the two lists.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlScroll;
class CNameHistory;

class CTalkNameWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kRows = 10;
  static constexpr int kRowHeight = 14;
  static constexpr int kFirstRowY = 23;
  static constexpr int kTextX = 5;
  static constexpr int kWidth = 150;
  static constexpr int kHeight = kFirstRowY + kRows * kRowHeight + 24;
  enum { MENU_BLOCK = 0, MENU_RESTORE = 1, MENU_DELETE = 2 };

  CTalkNameWndQ();
  ~CTalkNameWndQ() override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Makes the hovered row the talk target and starts a private line to it.
  // False when no row is hovered or the name is refused.
  bool SendName();
  // The list of the current page: the recent partners or the black list.
  CNameHistory* List() const;

  int m_nPage = 0;
  int m_nScrollTop = 0;
  int m_nHover = -1;  // counted from the scroll top
  CCtrlButtonS* m_pSwitch = nullptr;
  CCtrlScroll* m_pScroll = nullptr;

 private:
  void ShowPage(int page);
  void Close();
};
