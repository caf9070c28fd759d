// The arena windows: one family over CPKBaseWndS, each reading a block of the
// PK manager every frame. The base draws the NPC portrait and words and an
// optional countdown line that closes the window when it runs out, and maps
// clicks to rows; the members are the arena lists (869, 870, 872, 873), the
// challenge questions and fight notices (871) and the PK scores (884, 885).
// The challenge windows answer the server from their destructors, so every
// way a window goes answers once.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"
#include "model/pk/ArenaBlocks.h"

class CCtrlButtonS;
class CCtrlScroll;

class CPKBaseWndS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kPortraitBase = 2800;
  static constexpr float kPortraitZoom = 0.8f;

  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;

  virtual void SetNpcWords() {}
  virtual WORD GetNpcFaceId() { return 0; }
  virtual void Update() {}

  // The scroll bar's position; 0 without one.
  int ScrollPos() const;
  // Starts the countdown at the current tick.
  void StartCountdown();
  // The row under a window-relative point, in the whole list; -1 for none.
  int RowAt(int x, int y) const;

  // x, y, width and height.
  RECT m_rcCountdown{21, 385, 295, 3};
  RECT m_rcWords{103, 17, 236, 42};
  DWORD m_dwCountdownStart = 0;
  DWORD m_dwCountdownLength = 30000;
  char m_szNpcWords[256] = {};
  CCtrlScroll* m_pScroll = nullptr;
  int m_nSelected = 0;
  int m_nRowCount = 0;
  int m_nVisibleRows = 7;
  int m_nListX = 24, m_nListY = 97;
  int m_nListWidth = 295;
  int m_nRowHeight = 38;

 protected:
  // The scroll bar of the lists: style 115, range rows - visible rows.
  void CreateScroll(int x, int y, int width, int height);
  void SetScrollRange(int range);
  // The NPC words, bounded and cut on a character boundary.
  void SetWords(const std::string& words);
};

// Row drawing shared by the list windows.
namespace arena_rows {
constexpr DWORD kWhite = 0xFFFFFFFF;
DWORD StyleColour();     // text style 6
BYTE StyleOutline();     // text style 6's outline flag, which list rows keep in every colour
DWORD SelectedColour();  // text kind 1
DWORD KindColour(int kind);
// Text centred on x (x - its width / 2), outlined when asked.
void Centred(CControl& wnd, int x, int y, const char* text, DWORD colour, BYTE outline = 0);
// "你们" when the player has a team, else "你".
const char* YouWord();
const char* OwnName();
}  // namespace arena_rows

class CSingleArenaWndS : public CPKBaseWndS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 162)

 public:
  enum { KIND_SINGLE = 1, KIND_TEAM = 2, KIND_TEAM_CHALLENGE = 3, KIND_STAKE = 4 };
  // The question's accept and refuse buttons.
  static constexpr int kAcceptX = 120, kAcceptPicture = 471, kRefuseX = 208, kRefusePicture = 472;

  explicit CSingleArenaWndS(int kind = KIND_SINGLE);
  ~CSingleArenaWndS() override;
  void TakeHandArgument(intptr_t arg) override { SetKind(static_cast<int>(arg)); }
  void SetKind(int kind);

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  WORD GetNpcFaceId() override;
  void Update() override;
  void SetNpcWords() override;

  virtual const CArenaBlock::CSingleData* GetElem(int row);
  virtual void SortElem(BYTE key);
  virtual void CreateSortButtons();

  // The block the kind shows.
  virtual CArenaBlock* Block() const;
  // The challenge of the selected row (kinds 1 and 4): kind 1 or 13.
  void Challenge();
  // The single records' rows, and for kinds 2 and 3 the team's summary.
  void DrawSingleRows(DWORD highlight);

  CCtrlButtonS* m_pRefresh = nullptr;
  CCtrlButtonS* m_pChallenge = nullptr;
  DWORD m_dwKind = KIND_SINGLE;
  BYTE m_bAccepted = 0;
  CCtrlButtonS* m_pSort[5] = {};
  BYTE m_bAnswerOnClose = 0;  // kind 3: the answer goes when the window does
};

class CGroupArenaWndS : public CSingleArenaWndS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 164)

 public:
  enum { MODE_TEAMS = 1, MODE_MATCHES = 2 };

  CGroupArenaWndS();
  void SetArenaMode(int mode) { m_dwMode = mode == MODE_MATCHES ? MODE_MATCHES : MODE_TEAMS; }

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  WORD GetNpcFaceId() override;
  void Update() override;
  void SetNpcWords() override;
  const CArenaBlock::CSingleData* GetElem(int row) override;
  void SortElem(BYTE key) override;

  // The team or match record of a row.
  const CGroupArena::CGroupData* GroupAt(int row) const;
  unsigned ShownCount() const;

  CCtrlButtonS* m_pMembers = nullptr;
  CCtrlButtonS* m_pSignUp[2] = {};
  DWORD m_dwMode = MODE_TEAMS;
};

class CArenaOberveListWnd : public CSingleArenaWndS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 167)

 public:
  CArenaOberveListWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  WORD GetNpcFaceId() override;
  void Update() override;
  void SetNpcWords() override {}
  const CArenaBlock::CSingleData* GetElem(int row) override;

  // Record `index` of the list kind's records.
  const CArenaBlock::CSingleData* Record(int index) const;
  int RecordCount() const;

  DWORD m_dwListKind = 1;
  CCtrlButtonS* m_pWatch = nullptr;
  CCtrlButtonS* m_pTabs[3] = {};
};

class CMeleeArenaWndS : public CPKBaseWndS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 162)

 public:
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  WORD GetNpcFaceId() override;
  void Update() override;
  void SetNpcWords() override;

  CCtrlButtonS* m_pSignUp[2] = {};
  CCtrlButtonS* m_pSort[2] = {};
};

// The question of a single challenger (871 type 1).
class CSingleChallengeWndS : public CSingleArenaWndS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 163)

 public:
  CSingleChallengeWndS();
  ~CSingleChallengeWndS() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  void SetNpcWords() override;
  CArenaBlock* Block() const override;
};

// The announcement of a match's two contestants (871 type 3).
class CMatchChallengeWnds : public CSingleArenaWndS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 166)

 public:
  static constexpr int kSlideEnd = 300, kBounceEnd = 400;
  static constexpr int kMarksPicture = 3192;
  static constexpr int kMarkEffects[2] = {113, 112};

  CMatchChallengeWnds();
  ~CMatchChallengeWnds() override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnChar(intptr_t param) override;
  void OnClickCloseButton() override;
  WORD GetNpcFaceId() override { return 0; }
  void SetNpcWords() override {}
  void Update() override {}

  // The two halves at t ms: the window's x and the right half's relative x.
  struct SSlide {
    int nX;
    int nRightX;
    bool bMarks;
    int nMarksLift;
  };
  static SSlide Slide(int t, int parentWidth, int leftWidth, int rightWidth, int windowWidth, int windowY);
  void DrawMarks(int lift);
  void DrawCards(int rightX);

  BYTE m_bNoAnswer = 0;
  int m_nRightX = 0;  // the right half's relative x at the last draw
};

// The countdown into the arena (871 type 4).
class CArenaEnterWnds : public CMatchChallengeWnds {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 166)

 public:
  static constexpr DWORD kEnterLength = 5500;
  static constexpr DWORD kWarnBefore = 3000;

  CArenaEnterWnds();
  ~CArenaEnterWnds() override;
  void OnDraw() override;
  bool OnKeyDown(int, intptr_t) override { return false; }
  bool OnChar(intptr_t) override { return false; }

  BYTE m_bWarned = 0;
};

// After a fight: start another challenge? (871 type 5).
class CArenaLeaveWnds : public CSingleArenaWndS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-50, -50, 44)

 public:
  ~CArenaLeaveWnds() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  WORD GetNpcFaceId() override;
  void SetNpcWords() override {}
  void Update() override {}

  CCtrlButtonS* m_pRestart = nullptr;
};

// The two sides of the last fight with their members' scores (884).
class CPKScoreWnd : public CPKBaseWndS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 178)

 public:
  static constexpr int kShownRows = 10;

  void OnCreate() override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  WORD GetNpcFaceId() override;
  // The mark of a team's result; 0 for none.
  static int ResultMark(int result);
};

// The score ranking, ten a page (885).
class CPKScoreRankWnd : public CPKBaseWndS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 179)

 public:
  static constexpr int kPerPage = 10;

  CPKScoreRankWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  WORD GetNpcFaceId() override;
  void Update() override;
  void SetNpcWords() override;

  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  int m_nPage = 0;
  int m_nPageCount = 0;
  int m_nPerPage = kPerPage;
};
