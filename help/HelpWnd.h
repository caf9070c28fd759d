// The help viewer (code 800): a page of topics on the left and the page of
// the chosen topic on the right, both held by the game's state so that pages
// fetched from the web land in them while the window is open. Links open
// local pages or web pages into the right pane, or a page in the browser.
// The link that was followed last and the right pane's scroll position are
// kept for the next opening.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"

class CCtrlScroll;
class CInternet;
class CScriptData;
struct SScriptLine;

class CHelpWndQ final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum : int { START_SETTING = 0, START_RESTAURANT = 1 };
  enum : int { PANE_LEFT = 0, PANE_RIGHT = 1 };
  static constexpr int kWidth = 530, kHeight = 420;
  static constexpr int kCloseX = 503, kCloseY = 9, kCloseStyle = 1;
  static constexpr int kScrollX = 506, kScrollY = 40, kScrollWidth = 18, kScrollHeight = 378, kScrollStyle = 115;
  static constexpr int kPageX = 20, kPageY = 36, kRightOffset = 128, kVisibleLines = 23;
  static constexpr int kLeftWidth = 114, kLeftLineHeight = 24, kRightWidth = 340, kRightLineHeight = 16;
  static constexpr int kLastLineY = 389, kPictureBottom = 400;
  // The right page's area: mouse moves there do not drag the window.
  static constexpr int kAreaLeft = 127, kAreaRight = 482, kAreaTop = 35, kAreaBottom = 415;

  // A link drawn under the pressed mouse, as a click there follows it.
  struct SLinkBox {
    int nKind = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string strLink;
  };
  // The link followed last, shared by every opening.
  struct SPendingLink {
    std::string strText;
    int nKind = 5;
  };

  CHelpWndQ();
  ~CHelpWndQ() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // Before the window is created: which start page it opens on.
  void SetStartMode(int mode) { m_nStartMode = mode; }
  // "@1" opens the customer service; other names are pages of the help
  // folder, read into the left (0) or right (1) pane.
  void LocalGet(const char* name, int pane);
  // Makes (text, kind) the pending link, run at the next draw, from the top.
  void GoLink(int kind, const char* text);

  static SPendingLink& PendingLink();
  static int& SavedScrollPos();
  static CScriptData* Page(int pane);

  int m_nStartMode = START_SETTING;
  DWORD m_LeftColors[3] = {};   // normal, hovered, pressed
  DWORD m_RightColors[3] = {};
  int m_nMouseX = -1, m_nMouseY = -1;
  BYTE m_bLeftDown = 0;
  BYTE m_bRunPending = 1;
  int m_nScrollPos = 0;
  std::vector<SLinkBox> m_Boxes;
  CCtrlScroll* m_pScroll = nullptr;

 private:
  // One pane's lines from `first`, at most `count` of them.
  void DrawPane(const CScriptData& page, int x, int first, int count, const DWORD colors[3]);
  void DrawLink(const struct SScriptItem& item, int& x, int y, int lineHeight, const DWORD colors[3]);
  // Follows a link into the right pane and sets the scroll bar to its lines.
  void RunLink(int kind, const std::string& link);

  std::unique_ptr<CInternet> m_pInternet;
};

// The open help viewer; null while none is.
extern CHelpWndQ* g_pHelpWnd;
