// The server's notices. The health notice (window code 900): a notice text
// with an OK button. It shows the game server's greeting, whose OK enters the
// game, and the server's message texts; OK runs the reply the notice was
// given, if any, then closes the notice. The new health notice (925): lines
// cut from the text at "*", some of them web links.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"
#include "controls/VTextLink.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
struct SMsgReply;

class CHealthNoticeWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 404, kHeight = 428;
  static constexpr int kPicture = 364;

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The text to show and the reply OK runs (none when null).
  void SetWndData(const char* text, const SMsgReply* reply);

  // The time the first notice of the run was drawn (0: none yet); a second
  // after it, drawing a notice lifts the player's greeting lock.
  static DWORD s_dwFirstDrawn;

  CCtrlMultiEdit* m_pText = nullptr;
  CCtrlButtonS* m_pOkButton = nullptr;
  void (*m_pfnReply)() = nullptr;
};

class CNEWHealthNoticeWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kLineX = 50, kFirstLineY = 40, kLineStep = 16;
  static constexpr size_t kMaxCaption = 511;
  static constexpr DWORD kLinkColour = 0xFFDEA500;

  // One piece of the text: plain (kind 0) or a link (kind 1) with its target.
  struct SLine {
    BYTE byKind = 0;
    std::string strText;
    std::string strTarget;
  };
  // The pieces between "*" separators (runs count as one, empty pieces are
  // dropped); a piece with a "<" after its first byte is a link: its caption
  // before the "<", its target after it without the piece's last two bytes.
  static std::vector<SLine> ParseLines(const char* text);

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void SetWndData(const char* text);

  static DWORD s_dwFirstDrawn;  // as the health notice's, of this class's own

  std::vector<SLine> m_Lines;
  CVTextLink m_Links;
  CCtrlButtonS* m_pOkButton = nullptr;
};
