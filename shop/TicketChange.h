// The prize-ticket exchange: the player drops a prize ticket into the window
// (4381), the client asks which prizes it buys (1442 with index 0), the
// server's list (1443) shows as up to 12 prize icons, and the chosen prize
// is asked for (1442 with its template index). The ticket waits in the goods
// buffer (pack 40) while the window is open.
#pragma once

#include <vector>

#include "gui/CtrlWindowSAuto.h"
#include "platform/win32/Types.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlTemplateIcon;

class CTicketChangeMgr {
 public:
  // Empties the list, then posts 4381 type 7 (the list changed).
  static void Clear();
  // Nothing without data; else the list becomes every whole u16 of it.
  static void ParseData(const BYTE* data, int length);
  static int GetCount() { return static_cast<int>(List().size()); }
  // 0 for a position outside the list.
  static WORD GetIndex(int position);

 private:
  static std::vector<WORD>& List();
};

class CTicketChangeWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 232)

 public:
  static constexpr int kPrizes = 12, kColumns = 4;
  // Codes of the window's own window code (4381).
  static constexpr intptr_t kTicketPut = 6, kListChanged = 7, kTicketSerial = 8;

  // An opening request of type 1 leaves an open window open (the prize
  // list's answer reaches it by its own types).
  CTicketChangeWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }
  ~CTicketChangeWnd() override;
  DECLARE_HELP_FLAG(false)
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  // Takes the buffered ticket's serial; with request, asks for its prizes,
  // empties the list and gives the ticket back until the answer.
  void UpdateTicketId(bool request);
  void UpdateItem();
  void OnOk();
  CCtrlTemplateIcon* SelectedPrize() const;

  DWORD m_dwTicket = 0;
  WORD m_wPrize = 0;
  CCtrlGoodIcon* m_pTicket = nullptr;
  CCtrlTemplateIcon* m_pPrizes[kPrizes] = {};
  CCtrlButtonS* m_pOk = nullptr;
};
