// The windows that show a web page of the page host: the forum window
// CIEBBSWnd (909), the charge page window CEmbeddedIEWnd (896) and the web mall
// window CIEShoppingMallWnd (897). The host posts their codes when the page
// token arrives; each builds its page address from the token and keeps its
// web controls placed over a rectangle of the window, re-placed when the
// game window moves (UpdateWnd).
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CWebCtrl;

class CIEBBSWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 350, kHeight = 494, kCheckedHeight = 526;
  CIEBBSWnd();
  ~CIEBBSWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool Move(int x, int y) override;
  void OnClickCloseButton() override;
  void GoHomePage();
  void ShowMe(bool show);
  bool IsVisitor() const { return m_bVisitor; }
  // The closing hint shows by the close button of the run's first forum window.
  bool ShowsCloseHint();
  static void UpdateWnd();

  static inline CIEBBSWnd* s_pCurrent = nullptr;
  static inline int s_nCreated = 0;  // forum windows created in this run

  CWebCtrl* m_pWeb = nullptr;
  CCtrlButtonS* m_pAutoOpen = nullptr;
  bool m_bVisitor = false;
};

// The current forum window, or null.
CIEBBSWnd* GetBBSWnd();

class CEmbeddedIEWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 190)

 public:
  static constexpr int kWidth = 790, kHeight = 590;
  ~CEmbeddedIEWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool Move(int x, int y) override;
  void OnClickCloseButton() override;
  void GoHomePage();
  void ShowMe(bool show);
  static void UpdateWnd();

  static inline CEmbeddedIEWnd* s_pCurrent = nullptr;

  CWebCtrl* m_pWeb[2] = {};
  CCtrlButtonS* m_pOpenMall = nullptr;
  CCtrlButtonS* m_pSecond = nullptr;
};

class CIEShoppingMallWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 191)

 public:
  ~CIEShoppingMallWnd() override;
  void OnCreate() override;
  void GoHomePage();
  void ShowMe(bool show);
  static void UpdateWnd();

  static inline CIEShoppingMallWnd* s_pCurrent = nullptr;

  CWebCtrl* m_pWeb = nullptr;
};
