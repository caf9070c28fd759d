// CSafeCardWnd: the security card. The login server names three cells of the
// card; the window shows the card with its column letters and row numbers,
// lights the asked cell, and takes two digits for each cell, typed or clicked
// on its number pad. ParseSecurity builds the report of a card that passed.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;

// A cell of the card as the server names it ("B12": column B, row 12).
struct CCoordinate {
  std::string strText;
  int nColumn = 0;  // 0-7
  int nRow = 0;     // 0-14
  // A cell outside the card becomes the first column and row.
  CCoordinate& operator=(const std::string& text);
};

class CSafeCardWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 41;
  static constexpr int kCells = 3;

  CSafeCardWnd();
  using CCtrlWindowS::Create;
  void OnCreate() override;
  void OnSetFocus() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  // The card kind (byte 0: 1 a card of 5 x 8, else 8 x 15), then the cells
  // separated by "|" up to a zero or the end.
  void ParseCoordinate(const BYTE* bytes, int count);
  // The report of the card result: uses, days and security factor (16 bits
  // each); empty when the result holds fewer than six bytes.
  static std::string ParseSecurity(const BYTE* bytes, int count);
  // A digit into the answer field that has the focus, when it holds at most one.
  void OnNumInput(int digit);
  void OnBack();
  // "cell:answer|cell:answer|cell:answer"; true when sent.
  bool OnLogin();
  // The field of the cell lit on the card (the one that had the focus last).
  int CurrentCell() const;

  CCoordinate m_Coordinates[kCells];
  int m_nColumns = 8, m_nRows = 15;
  CCtrlEdit* m_pAnswers[kCells] = {};
  CCtrlEdit* m_pCurrent = nullptr;
  CCtrlButtonS* m_pNumbers[10] = {};
  CCtrlButtonS* m_pLogin = nullptr;
  CCtrlButtonS* m_pBack = nullptr;

 private:
  void DrawCoordinate();
};

// The kind of the card asked for last: 1 or 2 (0 before any); ParseCoordinate
// sets it, ParseSecurity reads it.
extern int g_nSafeCardKind;
