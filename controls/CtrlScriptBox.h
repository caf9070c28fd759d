// CCtrlScriptBox: a scrollable box showing a laid-out help page (CScriptData):
// its texts and pictures line by line, and links that load another page from
// the help folder or over HTTP, run one of three window actions, go back in
// the box's history, or open a web page in the browser.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/ControlContainer.h"

class CCtrlScroll;
class CInternet;
class CScriptData;
struct SScriptLine;

// Where the box's page comes from and where its links load to.
enum : int {
  SCRIPT_BOX_HELP = 0,            // the "Help" setting's page
  SCRIPT_BOX_SECOND_HELP = 1,     // the second help page
  SCRIPT_BOX_LINKED_HELP = 2,     // the important help's linked page
  SCRIPT_BOX_LINKED_NEWBIE = 3,   // the tutorial's linked page
};

class CCtrlScriptBox : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static const int kScrollWidth = 20;
  static const int kHeightLimit = 20479;
  static const int kByteWidth = 6;  // pixels a byte of text takes
  // The largest local page read; a longer file is refused.
  static const int kMaxLocalPage = 159775;

  // A link drawn under the pressed mouse: what a release there follows.
  struct SLinkRecord {
    int nKind = 0;
    std::string strTarget;
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  CCtrlScriptBox();
  ~CCtrlScriptBox() override;
  using CControlContainer::Create;

  // Kinds 0 and 1 show the first or second help page (kind 0 loads it from
  // the "Help" setting first); others show `script`.
  virtual bool Create(CControl* parent, int x, int y, int width, int height, CScriptData* script, int sourceKind);
  // Follows a link; always 1.
  virtual int GetUrl(const SLinkRecord& link);

  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void OnDraw() override;

  // Fetches a page for `kind` (0-3: the first or second help page, the
  // linked help or newbie page), showing the fetch's status there meanwhile.
  void URLGetInternet(const char* url, int kind);
  // "@1", "@2" and "@3@text" run window actions; any other name is a page
  // file of the help folder, loaded into the page of `kind`.
  static void URLGetLocal(const char* name, int kind);
  // The path of a page named by a local link: a plain file name (optionally
  // after "help/") in the help folder; false for anything else.
  static bool LocalPagePath(const char* name, std::string& path);
  // The page that fetches and local links of `kind` fill; null for others.
  static CScriptData* PageOfKind(int kind);

  CScriptData* GetScript() const { return m_pScript; }
  // Shows another page (none: an empty box) from its top, with no way back.
  void SetPage(CScriptData* page) {
    m_pScript = page;
    m_History.clear();
    ShowFromTop();
  }
  int GetScrollPos() const { return m_nScrollPos; }
  const std::vector<CScriptData*>& History() const { return m_History; }
  const std::vector<SLinkRecord>& LinkRecords() const { return m_Links; }
  CCtrlScroll* GetScrollBar() const { return m_pScroll; }

 private:
  // The line's items from x = 0 at `top`; the extra height its pictures need.
  int DrawLine(const SScriptLine& line, int top, int lineHeight);
  void DrawBackground(int lineHeight);
  void AddLinkRecord(int kind, const std::string& target, int left, int top, int right, int bottom);
  // Back to the start of the current page, laid out anew.
  void ShowFromTop();

  DWORD m_dwLinkColor = 0, m_dwPressedColor = 0, m_dwTextColor = 0;
  int m_nSourceKind = 0;
  CScriptData* m_pScript = nullptr;
  int m_nScrollPos = 0;
  int m_nShownLines = 0;
  int m_nDownX = -1, m_nDownY = -1;
  BYTE m_bPressed = 0;
  std::vector<SLinkRecord> m_Links;  // of the current press only
  std::unique_ptr<CInternet> m_pInternet;
  std::vector<CScriptData*> m_History;
  CCtrlScroll* m_pScroll = nullptr;
};
