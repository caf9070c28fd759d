// CCtrlFolderR: the folder tree of a club entry. Under a root entry it lists
// the named groups of one social list, each group a folder that opens onto
// its members; a click on a folder opens or closes it. The tree is read again
// from the list whenever the social lists are refreshed (club code 3616), and
// the entry's scroll bar moves it by rows.
#pragma once

#include <string>
#include <vector>

#include "gui/ControlContainer.h"

class CCtrlScroll;
class CNameGroup;

class CCtrlFolderR : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kRowHeight = 16, kIndent = 12;

  // One shown row: a folder (a group) or a member under an open folder.
  struct SRow {
    bool bFolder = false;
    int nGroup = 0;
    std::string strText;
    DWORD dwColor = 0;
  };

  using CControl::Create;
  // Placed like the host control; the rows come from the list (may be null).
  bool Create(CControl* parent, const char* rootName, CControl* host, CCtrlScroll* scroll, CNameGroup* list);
  // Reads the groups again; the open folders stay open by name.
  void Refresh();
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void OnDraw() override;

  int VisibleRows() const { return m_nHeight / kRowHeight; }
  int FirstRow() const;

  std::string m_strRoot;
  CControl* m_pHost = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CNameGroup* m_pList = nullptr;
  std::vector<std::string> m_OpenFolders;
  std::vector<SRow> m_Rows;
};
