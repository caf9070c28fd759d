// CEventsBoardWnd (code 892): today's game events. Opening it fetches the
// day's file of the events server (new/huodong/YYYYMMDD.txt of the server's
// date, as local time) into the events document, which it shows; a link
// below opens the game's web site.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CInternet;
class CRichTextViewer;

class CEventsBoardWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kEventsKind = 4;   // the fetcher's kind that fills the events document
  static constexpr UINT kLinkCode = 527;  // the link's click, sent to the window itself
  static constexpr int kPanelWidth = 520, kPanelHeight = 340;

  CEventsBoardWnd();
  ~CEventsBoardWnd() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // The day's file of a server time (seconds), read as local time; empty
  // without a time.
  static std::string DailyFileAddress(DWORD serverTime);
  // The heading line: spaces with the three column titles at bytes 2, 16 and 38.
  static std::string ColumnLine();

  CRichTextViewer* m_pViewer = nullptr;
  CInternet* m_pInternet = nullptr;
  std::string m_strLink;
  std::string m_strFetched;  // the address asked for last
};
