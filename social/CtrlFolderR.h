// CCtrlFolderR: the folder tree of the social panel. A folder has a two-state
// header button that opens and closes it, a list of text lines that it draws
// itself (its pages say which) and child folders laid out below the lines.
// The top folder of a tree, the root, has no header: it owns the scrolling
// and the tree's one current pick, the selected line. Layout and drawing are
// one pass every frame: a folder's extent is what its header, its lines and
// its open children took in the last Draw.
#pragma once

#include <string>

#include "gui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlFolderR;
class CCtrlScroll;

// The pick kinds of the pages.
enum : int {
  FOLDER_PICK_GUILD_MEMBER = 0,
  FOLDER_PICK_FRIENDLY_GUILD = 1,
  FOLDER_PICK_HOSTILE_GUILD = 2,
  FOLDER_PICK_FRIEND = 4,
  FOLDER_PICK_PARTY = 5,
  FOLDER_PICK_HANDS_FREE = 6,
  FOLDER_PICK_APPLICANT = 7,
};

// The tree's current pick: the folder that owns the picked line (null:
// nothing picked), the line, the page's kind, two values (the friend pages'
// messenger pair) and the line's name.
struct tagFolderPick {
  CCtrlFolderR* pFolder = nullptr;
  int nIndex = 0;
  int nKind = -1;
  DWORD dwValue[2] = {};
  std::string strName;
};

// What DrawFolder laid out: the lines' top offset, the height drawn, the
// widest line and the height of all lines.
struct tagFolderExtent {
  int nTop = 0, nDrawn = 0, nWidth = 0, nHeight = 0;
};

class CCtrlFolderR : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  enum { kLineHeight = 16, kIMLineHeight = 18, kIndent = 4, kClickRecords = 3 };
  // The colours of the folder class: lines present, the pick, lines absent.
  enum EColour { COLOUR_NORMAL = 0, COLOUR_PICKED = 1, COLOUR_DIM = 2, kColours = 5 };

  struct SClickMsg {
    UINT nCode = 0;
    intptr_t nType = 0, nData = 0;
  };

  CCtrlFolderR();

  void SetPos(int x, int y);
  // Style 0 makes a root under any control; any other style is the skin of
  // the header button of a folder under a parent folder.
  using CControlContainer::Create;
  virtual bool Create(CControl* parent, const char* text, int style);
  virtual tagFolderExtent DrawFolder() { return {}; }
  virtual void OnOpenFolder() {}
  virtual void OnCloseFolder();
  virtual void InitRBFunc() {}

  void Draw() override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;

  void SetView(CControl* view);
  bool SetScroll(CCtrlScroll* scroll);
  void SetOpen(bool open);
  void DisableSwitchSound();
  void EnableSwitchSound();
  // Opens the folder without its click sound.
  void OpenSilently();
  tagFolderPick GetCurPick() const;
  void SetCurPick(CCtrlFolderR* folder, int index, int kind, const char* name = nullptr,
                  const DWORD* values = nullptr);
  void ClearCurPick() { SetCurPick(nullptr, -1, -1); }
  void SetClickMsg(int record, UINT code, intptr_t type, intptr_t data);

  // Laid out open: a root, a folder without header, or an open header.
  bool IsOpen() const;
  CCtrlFolderR* Root() const { return m_pRootFolder; }
  CCtrlButtonS* Header() const { return m_pHeader; }
  // The pick is this folder's line `index` of that kind.
  bool IsPicked(int index, int kind) const;
  static DWORD Colour(int which);

  CCtrlFolderR* m_pRootFolder = nullptr;
  CCtrlButtonS* m_pHeader = nullptr;
  CControl* m_pView = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  int m_nIndent = kIndent;
  int m_nBaseX = 0, m_nBaseY = 0;
  int m_nExtent = 0;
  int m_nScrollOffset = 0;
  int m_nMargin = 0;
  int m_nLineHeight = kLineHeight;
  tagFolderPick m_Pick;
  UINT m_nMenuCode = 0;
  int m_nSavedSound = 0;
  BYTE m_bNoHeader = 0;
  int m_ClickRect[4] = {};  // left, top, right, bottom
  SClickMsg m_ClickMsg[kClickRecords];

 protected:
  // The view's screen top and bottom; without a view nothing is cut.
  int ViewTop() const;
  int ViewBottom() const;

 private:
  void Scroll();
  static DWORD s_Colours[kColours];
  static bool s_bColoursFixed;
};

// One pass over the line list of a folder: lines start under the header and
// are L pixels apart; a line is drawn only when its text lies strictly inside
// the view, and every line is counted. Pages pick a line with a held button
// (inside the folder's width) or by hovering alone.
class CFolderLineList {
 public:
  enum EPick { PICK_NONE, PICK_HELD, PICK_HOVER };

  CFolderLineList(CCtrlFolderR& folder, int kind, EPick pick);
  // Lays out the next line; draws it when inside the view and makes it the
  // pick when the pointer asks for it. Returns whether it was drawn.
  bool Add(const char* text, DWORD colour, int width, const DWORD* values = nullptr);
  // Of the last line added: its text's top and whether it was picked by this pass.
  int Top() const { return m_nTop; }
  bool PickedNow() const { return m_bPickedNow; }
  int Index() const { return m_nCount - 1; }
  tagFolderExtent Result() const;

 private:
  CCtrlFolderR& m_Folder;
  int m_nKind;
  EPick m_ePick;
  int m_nStart, m_nFont;
  int m_nCount = 0, m_nDrawn = 0, m_nWidth = 0, m_nTop = 0;
  bool m_bPickedNow = false;
};
