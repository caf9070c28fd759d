// The windows of the server's social lists: the wedding register and the
// common list, ten rows a page with a scrolling line under the table, and the
// vote result with its bars and leader marks. None of them sends anything.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;

// What the wedding register and the common list share: the page count taken
// at creation, the page buttons and "%d / %d" between them, and the line that
// scrolls one pixel each 128 ms since the window opened.
class CServerListWnd : public CCtrlWindowS {
 public:
  static constexpr int kRowsPerPage = 10;
  static constexpr int kWidth = 520, kHeight = 420;
  static constexpr int kFirstRowY = 72, kRowHeight = 22, kHeadY = 44;
  static constexpr int kPrevX = 200, kNextX = 300, kPageY = 322;
  static constexpr int kScrollX = 30, kScrollY = 355, kScrollWidth = 458, kScrollHeight = 54;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // The first and one past the last record of the page.
  int PageBegin() const { return m_nPage * kRowsPerPage; }
  int m_nPage = 0;
  int m_nPageCount = 0;
  DWORD m_dwOpenTick = 0;
  UINT m_nCode = 0;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;

 protected:
  // Page 0 of ceil(records / 10), opened now.
  void StartPages(int records, UINT code);
  void DrawPageText();
  void DrawScrollLine(const char* text);
};

class CWeddingListWnd : public CServerListWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kBackPicture = 4457;
  CWeddingListWnd();
  void OnDraw() override;
};

class CCommonListWnd : public CServerListWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CCommonListWnd();
  void OnDraw() override;
};

class CVoteResultWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 320, kFirstRowY = 60, kRowHeight = 18;
  static constexpr int kNameX = 44, kBarX = 106, kBarHeight = 10, kBarLength = 128, kVotesX = 238;
  static constexpr int kLeaderX = 24, kLeaderMark = 3230;
  static constexpr DWORD kBarColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  void OnCreate() override;
  void OnDraw() override;
  // The bar's length for a rate: none for 0, at least one pixel otherwise.
  static int BarLength(float rate);
};
