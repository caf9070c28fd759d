// The furniture handbook windows. The contents window lists the handbook's
// series, shows a series page (picture, text, zoom), the help pages, the card
// identification page and the free compose page; the card window identifies
// bookmark cards on its own. Both handbook windows derive from
// CFurnitureBaseWnd, which carries the furniture compose frame.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowSAuto.h"

class CComposeFrame;
class CCtrlButtonS;
class CCtrlGoodIcon;
class CFurnitureSeries;
struct tagGood;

class CFurnitureBaseWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()

 public:
  // The window's own code with these types: compose, put the bag's
  // blueprint in and compose, open the mall.
  enum { TYPE_COMPOSE = 7, TYPE_BLUEPRINT_COMPOSE = 8, TYPE_MALL = 9 };
  enum { COMPOSE_KIND = 19, BLUEPRINT_CLASS = 173, BLUEPRINT_SUBTYPE = 1 };
  enum { BAG_PACK = 1, COMPOSE_PACK = 21 };
  static constexpr int kFrameX = 278, kFrameY = 143, kFrameSize = 233;

  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Clears the compose frame and closes the help assistant.
  void DoBeforeClose() override;
  // House help text that came before the window: the assistant shows it.
  void OnAfterCreate() override;

  static bool IsBluePrint(const tagGood& good);
  // The first blueprint of the bag into the next free slot of the frame.
  void PutBluePrintFromPkg();
  void CheckAndCompose();

  CComposeFrame* m_pComposeFrame = nullptr;
  CCtrlButtonS* m_pComposeButton = nullptr;

 protected:
  // The compose frame (kind 19) and its button centred on it.
  void CreateComposeFrame();
  // The compose button follows the frame: usable while it is not composing.
  void ShowComposeButton(bool shown);
  void DrawPageLabel(int page, int pages, const CControl* prev, const CControl* next);
  // The contents and page windows share one saved position and one
  // first-open flag: restores the position unless this is the first open.
  void RestoreHandbookPlace();
  void SaveHandbookPlace();
};

class CFurnitureContentWnd : public CFurnitureBaseWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  // Entry kinds of the contents list.
  enum { ENTRY_SERIES = 0, ENTRY_HEADING = 1, ENTRY_HELP = 2, ENTRY_CARD = 3, ENTRY_COMPOSE = 4, ENTRY_MORE = 5 };
  // Views.
  enum { VIEW_SERIES = 0, VIEW_HELP = 2, VIEW_CARD = 3, VIEW_COMPOSE = 4 };
  // Types of the window's own code.
  enum {
    TYPE_UPDATE_PAGE = 10, TYPE_PICK_SERIES = 11, TYPE_ENTER_COMPOSE = 12, TYPE_CARD = 13, TYPE_HELP = 14,
    TYPE_FREE_COMPOSE = 15
  };
  static constexpr int kPageEntries = 15;
  static constexpr int kBoxLeft = 282, kBoxTop = 40, kBoxWidth = 233, kBoxHeight = 193;
  static constexpr int kWidth = 530, kHeight = 420;

  struct SEntry {
    int nKind = 0;
    int nA = -1;
    int nB = -1;
  };

  CFurnitureContentWnd();
  ~CFurnitureContentWnd() override;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  void InitPage();
  void OnUpdatePage();
  void OnSeriesPick(int seriesId);
  const CFurnitureSeries* FindCurPickSeries();
  void UpdateZoomState();
  // Sends the serials in the card slot for identification.
  void OnCard();

  // The view the next contents window opens on: 3, unless the repair
  // window's handbook button asked for the help pages (2).
  static int& NextView();

  int m_nPickSeriesId = 0;
  int m_nPickFolder = -1, m_nPickEntry = -1;
  std::vector<SEntry> m_Entries;
  int m_nPage = 0, m_nPageCount = 0;
  int m_nView = VIEW_CARD;
  int m_nHelpIndex = -1;
  bool m_bThumbnail = false, m_bZoom = false, m_bDragging = false;
  DWORD m_dwPickTime = 0;
  RECT m_rcSource = {0, 0, kBoxWidth, kBoxHeight};
  int m_nLastX = 0, m_nLastY = 0;
  int m_nPicWidth = 0, m_nPicHeight = 0;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pZoom = nullptr;
  CCtrlGoodIcon* m_pCardSlot = nullptr;
  CCtrlButtonS* m_pIdentify = nullptr;
  CCtrlButtonS* m_pEnterCompose = nullptr;

 private:
  void PlaceGuideCard();
};

class CCtrlRadioGroup;
class CFurniture;
class CFurnitureGrade;

class CFurnitureHelpWnd : public CFurnitureBaseWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  // Types of the window's own code.
  enum { TYPE_UPDATE_PAGE = 10, TYPE_FURNITURE = 11, TYPE_BACK = 12, TYPE_GRADE = 13 };
  static constexpr int kPageFurniture = 15, kColumns = 5, kCellSize = 45, kGridX = 30, kGridY = 243;
  static constexpr int kLinkBytes = 36;
  static constexpr int kTopGradeMarker = 7310;
  static constexpr int kWidth = 530, kHeight = 420;

  ~CFurnitureHelpWnd() override;
  void ProcessParameter(intptr_t seriesId) override { SetSeriesId(static_cast<int>(seriesId)); }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void Draw() override;

  void SetSeriesId(int seriesId);
  void Scan1stFurniture();
  void UpdateCurPage();
  void UpdateCurFurniture();
  void UpdateCurGrade();
  CFurnitureGrade* FindCurGrade();
  bool CheckGrade(int grade);
  void OnCopy();
  void DrawFurniture();

  // A page link's text: 36 bytes of '-', the name over the start (cut on a
  // character boundary before the number), the number ending at byte 36.
  static std::string PageLinkText(const char* name, int number);
  // The marker colour of a top grade (2 to 6); 0 for none.
  static DWORD TopGradeColour(int topGrade);

  int m_nSeriesId = 0;
  int m_nCurFurniture = -1;
  int m_nCurGrade = 0;
  int m_nPage = 0, m_nPageCount = 0;
  bool m_bHighlight = false;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlRadioGroup* m_pGrades = nullptr;
  CCtrlButtonS* m_pCopy = nullptr;
  CCtrlButtonS* m_pBack = nullptr;

 private:
  CFurnitureSeries* CatalogueSeries();
  CFurniture* CurFurniture();
};

class CFurnitureCardWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { TYPE_BACK = 6 };
  ~CFurnitureCardWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void BindCard();

  CCtrlGoodIcon* m_pCardSlot = nullptr;
  CCtrlButtonS* m_pIdentify = nullptr;
};

// Identification: house operation 24 with the serial of every item in the
// goods buffer, which is then emptied; nothing for an empty buffer.
void SendFurnitureCards();
