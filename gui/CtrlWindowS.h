// CCtrlWindowS: the skinned window most feature windows derive from. Its frame
// picture comes from a frame style number; it has a normal and a switched
// state with a skinned switch and close button, remembers position, frame,
// page and state per window class, closes on Esc (and, when asked, on the
// broadcast code 1311), is dragged by its body, carries attached windows that
// move and take the focus with it, clickable link texts, and a few drawing
// operations that many windows share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/CtrlWindowQ.h"

// The interface picture of frame style n in state s (0 normal, 1 switched).
int GetWindowFrameTexId(int style, int state);

// The per-class values of a window class: its last screen position, frame
// style, flag, page and state.
struct SWindowClassValues {
  int nX = 0, nY = 0;
  int nFrame = 0;
  bool bFlag = false;
  int nPage = 0;
  int nState = 0;
  bool bFlaggedOnce = false;  // the class's one-time flag has been given (see FlagClassOnce)
};

// Every window class's values are kept beside the values it starts with:
// `RegisterWindowClassValues` gives a class its own set, and
// `ResetWindowClassValues` puts every class back at its start (the test
// harness does so between tests, which must not find the places where an
// earlier test closed its windows).
SWindowClassValues& RegisterWindowClassValues(const SWindowClassValues& start);
void ResetWindowClassValues();

// Inside a window class's body: the eleven per-class operations over a value
// set of the class's own, with the given start position and frame style.
#define DECLARE_WINDOW_CLASS_VALUES(x, y, frame)                                  \
 public:                                                                            \
  static SWindowClassValues& ClassValues() {                                        \
    static SWindowClassValues& values = RegisterWindowClassValues({(x), (y), (frame)}); \
    return values;                                                                  \
  }                                                                                 \
  int GetClassX() override { return ClassValues().nX; }                             \
  int GetClassY() override { return ClassValues().nY; }                             \
  void SetClassPos(int px, int py) override { ClassValues().nX = px, ClassValues().nY = py; } \
  int GetClassFrame() override { return ClassValues().nFrame; }                     \
  void SetClassFrame(int f) override { ClassValues().nFrame = f; }                  \
  bool GetClassFlag() override { return ClassValues().bFlag; }                      \
  void SetClassFlag(bool b) override { ClassValues().bFlag = b; }                   \
  int GetClassPage() override { return ClassValues().nPage; }                       \
  void SetClassPage(int p) override { ClassValues().nPage = p; }                    \
  int GetClassState() override { return ClassValues().nState; }                     \
  void SetClassState(int s) override { ClassValues().nState = s; }

// A class whose flag starts set: its first window is placed by the class
// position (1-based, negative from the right or bottom, 0 centred), until a
// window of it closes and keeps its own place. Called by the constructor.
template <class W>
void FlagClassOnce() {
  SWindowClassValues& values = W::ClassValues();
  if (values.bFlaggedOnce) return;
  values.bFlaggedOnce = true;
  values.bFlag = true;
}

class CCtrlButtonS;

class CCtrlWindowS : public CCtrlWindowR {
  DECLARE_TAG_CLASS()

 public:
  struct SLinkCommand {
    UINT nCode = 0;  // 0: the link is not clickable
    intptr_t nType = 0;
    intptr_t nData = 0;
  };

  class CLinkText {
   public:
    void Assign(const char* text, int x, int y, int font, const char* target, const SLinkCommand* command,
                const char* tip);
    void SetPic(int pack, int image);
    void SetColors(DWORD normal, DWORD hover, DWORD pressed);
    void SetFlags(DWORD flags) { m_dwFlags = flags; }
    // Strictly inside the link's rectangle.
    bool Contains(int x, int y) const;

    int m_nKind = 0;  // 0 text, 1 picture
    std::string m_strText;
    std::string m_strTarget;
    std::string m_strTip;
    SLinkCommand m_Command;
    int m_nFont = 0;
    int m_nX = 0, m_nY = 0;
    int m_nWidth = 0, m_nHeight = 0;
    DWORD m_dwNormal = 0, m_dwHover = 0, m_dwPressed = 0;
    DWORD m_dwFlags = 0;  // bit 0 goes to text drawing as option 3
    WORD m_wPack = 0, m_wImage = 0;
  };

  CCtrlWindowS();
  ~CCtrlWindowS() override;

  bool Create(CControl* parent, int x, int y, int width, int height, DWORD style, DWORD backColor,
              CTexture* backTex) override;
  bool Create(CControl* parent, int x, int y, int firstPic, int pageCount, int page) override;
  bool SetFocus() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void Draw() override;
  bool RemoveControl(CControl** variable) override;
  using CCtrlWindowR::RemoveControl;
  void RemoveBodyChildControl() override;
  void SwitchToPage(int page) override;
  void OnClickSwitchButton() override;
  // The skinned switch button (two states, click sound 9) and close button
  // (one state, click sound 4); both are always drawn.
  void SetSwitchButton(int x, int y, int skinType) override;
  void SetCloseButton(int x, int y, int skinType) override;
  // Opened before any place of its class was stored (the class place still
  // the screen's corner, where the HUD's monitors draw over every window),
  // the window stands in its parent's middle.
  void CentreWhenUnplaced();
  // Whether the player has not placed the window: its class place is still
  // the screen's corner.
  bool IsUnplaced() { return GetClassX() == 0 && GetClassY() == 0; }

  virtual int GetClassX() { return 0; }
  virtual int GetClassY() { return 0; }
  virtual void SetClassPos(int, int) {}
  virtual int GetClassFrame() { return 0; }
  virtual void SetClassFrame(int) {}
  virtual bool GetClassFlag() { return false; }
  virtual void SetClassFlag(bool) {}
  virtual int GetClassPage() { return 0; }
  virtual void SetClassPage(int) {}
  virtual int GetClassState() { return 0; }
  virtual void SetClassState(int) {}
  virtual bool Create(CControl* parent, int page);
  virtual void MoveScreen(int screenX, int screenY);
  // Moves the window as little as needed for all of it to lie on the screen
  // (to its top left corner when it is larger than the screen).
  void KeepInsideScreen();
  virtual void MoveDelta(int dx, int dy);
  virtual void ChangeState(int state);
  virtual void OnDragBorder(int, int) {}

  void ChangeType(int type);
  // The extended frame: bits 0-3 let the top, right, bottom and left edges
  // resize the window, bit 4 adds a horizontal and bit 5 a vertical divider,
  // bit 6 draws the fourteen-piece frame.
  void SetStyleEx(int bit);
  // Distances of the frame from the window's edges: top, right, bottom, left.
  void SetInset(int index, BYTE inset);
  BYTE GetInset(int index) const;
  // Minimum height, maximum width, maximum height, minimum width; 0: no limit.
  void SetSizeLimit(int index, WORD value);
  bool IsSizeAllowed(int width, int height) const;
  // Whether a local point lies in a zone (0-3 the edges, 4 and 5 the dividers).
  bool IsInZone(int x, int y, int zone) const;
  void SetTabHolder(CCtrlWindowS* holder);
  bool AddTabTarget(CCtrlWindowS* window);
  // None empties the list.
  void RemoveTabTarget(CCtrlWindowS* window);
  void AddLinkedText(const char* text, int x, int y, const char* target, const SLinkCommand& command,
                     const char* tip);
  void AddLinkedTextEx(const CLinkText& link) { m_Links.push_back(link); }

  // Shared drawing, at positions relative to the window.
  void DrawBar(int x, int y, int cells, float ratio, int variant);
  void DrawLightingRect(DWORD color, int x, int y, int width, int height);
  void DrawPerLine(const RECT& rect, float ratio, BYTE framed);
  void LineTextOut(int x, int y, const char* text, DWORD color, int option, int lineHeight);

  enum { STATE_S_NORMAL = 0, STATE_S_SWITCHED = 1 };

  int m_nWindowType = 0;
  BYTE m_bFollowScheme = 1;
  CTexture* m_pStateTex[2] = {};
  std::vector<CCtrlWindowS*> m_TabTargets;
  CCtrlWindowS* m_pTabHolder = nullptr;
  // The holder closed before this window, or this window closes while
  // attached: its class position is still a distance from the holder, not a
  // place on the screen.
  BYTE m_bHolderClosed = 0;
  // Its screen place is its own to keep: neither attached nor left by a holder.
  bool KeepsOwnPlace() const { return !m_pTabHolder && !m_bHolderClosed; }
  int m_nCreatedWidth = 0, m_nCreatedHeight = 0;
  BYTE m_bSecondCopies = 0;
  CTexture* m_pCopyTex[2] = {};
  BYTE m_bLighting = 0;
  DWORD m_dwStyleEx = 0;
  DWORD m_dwDragZones = 0;
  std::vector<CLinkText> m_Links;
  std::string m_strClickedLink;
  std::string m_strHoverLinkTip;
  BYTE m_bUseClassPage = 1;
  BYTE m_bUseClassState = 1;
  BYTE m_bSharedFrame = 0;
  BYTE m_bAbsolutePos = 1;
  int m_nPageSound = 5;
  BYTE m_bRebuildOnPage = 1;
  BYTE m_bCloseOnEsc = 1;
  BYTE m_bCloseOn1311 = 0;
  BYTE m_bSwitchToggles = 0;

  // The extended frame.
  enum { STYLEEX_FRAME = 6, FRAME_PIECES = 14 };
  enum { ZONE_TOP, ZONE_RIGHT, ZONE_BOTTOM, ZONE_LEFT, ZONE_HDIVIDER, ZONE_VDIVIDER, ZONE_COUNT };
  CTexture* m_pFramePieces[FRAME_PIECES] = {};
  int m_nFirstPiecePic = 2760;
  WORD m_wTopBand = 0, m_wRightColumn = 0, m_wBottomRow = 0, m_wLeftColumn = 0;
  BYTE m_byInsets[4] = {};
  int16_t m_sDragY = 0, m_sDragWidth = 0, m_sDragHeight = 0, m_sDragX = 0;
  int m_nDragPointerX = 0, m_nDragPointerY = 0;
  WORD m_wEdgeGrabV = 0;  // extra thickness of the top and bottom edge zones
  WORD m_wEdgeGrabH = 0;  // ... and of the left and right ones
  WORD m_wDividerY = 0, m_wDividerX = 0;
  WORD m_wDividerGaps[4] = {};  // top, right, bottom, left
  float m_fDividerRatios[2] = {};
  WORD m_wSizeLimits[4] = {};

 protected:
  // The frame style in use: the class frame, plus the page unless shared.
  int FrameStyle(int base) const;
  // (Re)loads both state pictures (and their copies) for a frame style.
  void LoadStatePictures(int style);
  void ReleaseStatePictures();
  CTexture* CurrentStatePicture() const;
  // Size of the current state's picture, with or without its frame offsets.
  void StatePictureSize(int& width, int& height, bool withOffsets) const;
  // A placement code on one axis of the screen.
  static int PlaceOnAxis(int code, int screen, int size);
  void DrawLinks();
  void NewFrameButton(CControl*& slot, int x, int y, int skinType, int clickSound, int states);
  bool IsTopWindow() const;
  void Line(DWORD color, int left, int top, int right, int bottom);
  // The extended frame's part of the mouse handlers and of drawing.
  void StartBorderDrag(int x, int y);
  // The pointer at (px, py) on the screen.
  bool DragBorder(int px, int py);
  void EndBorderDrag();
  void DrawFramePieces();
  // The inner edges of the frame from its corner pieces and the insets.
  void UpdateFrameBands();
  void ClampDividers(bool horizontal, bool vertical);
  bool PointerInActiveZone() const;
  void ReleaseFramePieces();
};

// The grab half-thickness of horizontal and vertical dividers, and the number
// of windows with the fourteen-piece frame.
extern BYTE g_byHDividerGrab;
extern BYTE g_byVDividerGrab;
extern int g_nFramedWindowCount;
