// The guild list (831) and the application window (4452). The list shows the
// server's guilds ten at a time from a cache that each arriving page fills; a
// player without a guild applies to join the selected guild with a reason
// typed into the application window, and a head asks for a friendly or a
// hostile relation with it.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

class CGuildEditWndS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPageRows = 10;
  static constexpr int kListX = 35, kListY = 63, kRowHeight = 26, kClickWidth = 265;
  static constexpr int kPanelWidth = 440, kPanelHeight = 380;

  // A row of the cache; level -1: its page has not arrived.
  struct SRow {
    std::string guildName;
    std::string headName;
    DWORD memberCount = 0;
    DWORD memberLimit = 0;
    int level = -1;
  };

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnClickCloseButton() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  // Builds the cache for the total of the first page that arrives.
  void InitGuildVector();
  // Copies the page that arrived into the cache.
  void AddGuildVecData();

  std::vector<SRow> m_Rows;
  WORD m_wArrivals = 0;
  WORD m_wPages = 0;
  int m_nPage = 0;
  int m_nShownRows = 0;
  int m_nSelected = -1;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pJoin = nullptr;
  CCtrlButtonS* m_pFriendly = nullptr;
  CCtrlButtonS* m_pHostile = nullptr;

 private:
  void Turn(int step);
  void OnAction(CCtrlButtonS* button);
};

class CGuildInputWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPanelWidth = 195, kPanelHeight = 225;

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  std::string m_strHeadName;
  CCtrlMultiEdit* m_pReason = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
