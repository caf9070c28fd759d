// CMessageWndS: the chat pane docked at the bottom of the game screen. Five
// channel tabs choose the ring of the chat store it shows (general, guild,
// team, private, system); clicking the current tab again hides that channel
// from the general view. The player scrolls back with the wheel, the keys or
// the scroll bar, drags the top edge to show more rows, selects text and
// copies it, and clicks a line to answer its speaker.
#pragma once

#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;
class CTalkMsg;
struct tagTalkLine;

class CMessageWndS : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kLineHeight = 18;
  static constexpr int kHeaderHeight = 30;
  static constexpr int kTextLeft = 28;
  static constexpr int kStartRows = 4;
  static constexpr int kTopLimit = 20;
  static constexpr int kTabs = 5;
  static constexpr int kScrollWidth = 16;
  static constexpr int kNoTab = 7;  // no tab animates

  // A point of the text: the line (from the oldest held), the byte offset in
  // it and its pixel x; -1 for none.
  struct SPick {
    int nLine = -1, nOffset = -1, nX = 0;
  };

  explicit CMessageWndS(bool narrowScreen = false);
  ~CMessageWndS() override;
  // The root's code 822 gives whether the screen is 800 pixels wide.
  void TakeHandArgument(intptr_t arg) override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool OnKeyDown(int high, intptr_t param) override;
  void OnDraw() override;
  void Draw() override;
  // Shrinks the pane to one row: it stays docked.
  void OnClickCloseButton() override;

  // The character under a point of the pane (its start, or its end).
  SPick PickLine(int x, int y, bool atStart) const;
  // The selection to the clipboard: pieces of one pushed line join, pushed
  // lines are separated by CR LF. False without a selection.
  bool CopyToClipboard();
  // After the ring's count changed: the scroll range follows it, and a
  // changed range jumps to the newest lines.
  void UpdateScroll();
  // The line shown at a row's y (pane coordinates), -1 for none.
  int LineAt(int y) const;
  // The current tab's ring.
  const CTalkMsg* Ring() const;
  // The tab-state picture of a tab: 2620 + state (0 current, 1 shown,
  // 2 current hidden, 3 hidden, 4 unread, 5 hiding animation).
  int TabState(int tab) const;

  int m_nCurTab = 0;
  int m_nScrollTop = 0;
  int m_nViewHeight = kStartRows * kLineHeight;
  int m_nRows = kStartRows;
  int m_nColumns = 80;
  int m_nBottomMargin = 26;
  int m_nLastCount = -1;
  int m_nAnimTab = kNoTab;
  int m_nAnimFrame = 0;
  DWORD m_dwAnimTick = 0;
  bool m_bNarrow = false;
  bool m_bDragTop = false, m_bSelecting = false, m_bClick = false;
  int m_nPressX = 0, m_nPressY = 0;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pOptions = nullptr;

 private:
  // Row r of the view (0 the top row drawn) and its line, by the rule of
  // the draw: fewer lines than rows fill from the top, more from the bottom.
  int RowLine(int row) const;
  int RowY(int row) const;
  void SwitchTab(int tab);
  void ToggleHidden();
  void OpenOptions();
  void SetTop(int top);
  void LayOut();
  bool InHeaderGrip(int x, int y) const;
  bool OnCurrentTab(int x, int y) const;
  void DrawRow(const tagTalkLine& line, int index, int y);
};
