// The love board's windows: the ring of actions around a board a player
// placed in the world (CLoveAdWnd, 908), the message window that shows a
// board's message or lets its owner write one (CMessageBoard, 911) and the
// board's explanation (CMessageBoardExplainWnd, 910). The board on display is
// the one the page host holds (CEmbedIE::m_BBS).
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"
#include "controls/ArcLayout.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
struct SBBSInfo;

class CLoveAdWnd : public CCtrlWindowS, public CFlyOutRing {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 0)

 public:
  enum { ACTION_WRITE = 0, ACTION_READ = 1, ACTION_CAKE = 2, ACTION_REVIEW = 3, ACTION_EXPLAIN = 4,
         ACTION_DESTROY = 5, ACTION_COUNT = 6 };
  // What the ring offers: 0 an owner's board without a message, 1 an
  // owner's board with one, 2 another player's board.
  enum { MODE_EMPTY = 0, MODE_WRITTEN = 1, MODE_VISITOR = 2 };
  enum : WORD { QUERY_CAKE = 1, QUERY_AGAIN = 2 };
  static constexpr int kInnerRadius = 44, kOuterRadius = 132, kShiftX = 16;
  static constexpr intptr_t kRequeryType = 4;

  CLoveAdWnd();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  bool OnLeftButtonDown(int, int) override;
  bool OnRightButtonDown(int, int) override;
  bool OnLeftButtonUp(int, int) override { return false; }
  bool OnRightButtonUp(int, int) override { return false; }

  static int ModeOf(const SBBSInfo& board);
  static std::vector<int> ActionsOf(int mode);
  // The ring's centre: the board's screen point, 16 to the right ((16, 0)
  // when the board is not on the map).
  void PlaceCentre();

  int m_nMode = MODE_VISITOR;

 private:
  void Close();
};

class CMessageBoard : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 0)

 public:
  static constexpr int kWidth = 380, kHeight = 210;
  static constexpr int kTitleMax = 40, kMessageMax = 44;  // bytes
  static constexpr char kSeparator = 0x0C;

  CMessageBoard();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnDraw() override {}

  void SetTitle(const char* text);
  void SetContent(const char* text);
  // The OK button: a visitor's board closes; an owner's posts its title and
  // message when the board is free and both fit, else says why.
  void OnOk();
  // The alert that refuses a post, or null when the title and message fit.
  static const char* CheckPost(const std::string& title, const std::string& message);
  // The typed text of an edit (empty while it shows its hint).
  static std::string TypedText(CCtrlMultiEdit* edit);

  CCtrlMultiEdit* m_pTitle = nullptr;
  CCtrlMultiEdit* m_pMessage = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};

class CMessageBoardExplainWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 0)

 public:
  static constexpr int kWidth = 404, kHeight = 428;

  CMessageBoardExplainWnd();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnDraw() override {}

  CCtrlMultiEdit* m_pText = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
