// The task-guide finder (code 4446): the guides of a map from the NPC list
// data with their jobs and tiles, a map choice, a search by name, and a walk
// to the chosen guide when it stands on the player's own map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/ListGrid.h"
#include "data/NpcListMgr.h"
#include "gui/CtrlWindowSAuto.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;

class CNpcListWnd final : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 370, kHeight = 420;
  static constexpr int kVisibleRows = 10;
  enum { EMPTY_NO_GUIDES = 0, EMPTY_NOT_FOUND = 1 };

  struct SMapEntry {
    uint16_t wId;
    std::string strName;
  };

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;

  void InitList();
  void InitNpcMap();
  // The maps of the NPC data; closes the window when the player's map is not
  // among them.
  void InitMap();
  // The guides of the shown map.
  void GetNpc();
  void OnSetMap(int index);
  void OnPopMap();
  // Keeps the guides whose name holds the typed text (spaces removed).
  void OnSearch();
  // Walks to the selected guide on the own map.
  void OnFindSoon();
  // The selected row keeps pointing at the same guide.
  void ScrollMove(int position);

  std::vector<SMapEntry> m_Maps;
  std::vector<CNpcNode> m_Npcs;
  uint16_t m_wShownMap = 0, m_wOwnMap = 0;
  int m_nEmptyState = EMPTY_NO_GUIDES;
  int m_nTopRow = 0;
  int m_nSelectedRow = -1, m_nSelectedColumn = -1;
  int m_nHoverRow = -1, m_nHoverColumn = -1;
  CListGrid m_Grid;

  CChoiceEdit* m_pMapChoice = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  CCtrlEdit* m_pName = nullptr;
  CCtrlButtonS* m_pSearch = nullptr;
  CCtrlButtonS* m_pWalk = nullptr;
  CCtrlScroll* m_pScroll = nullptr;

 private:
  void ResetRows();
  int ShownRows() const;
};
