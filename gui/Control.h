// CControl: the base of every element of the GUI. It holds the geometry, the
// links into the control tree, caption and tip, background look, hit mask,
// focus, capture and hover state, the fade-in and the newbie-guide fields, and
// turns the input codes into calls of its handler operations.
#pragma once

#include <cstdint>

#include "gui/TagClass.h"
#include "platform/win32/Types.h"

class CTexture;
class CInput;
class CCtrlMainWin;

// Control kinds.
enum : int {
  CTRL_WINDOWQ = 0,
  CTRL_BUTTON = 1,
  CTRL_WINDOWR = 3,
  CTRL_WINDOWS = 4,
  CTRL_TIP = 6,
  CTRL_EDIT = 7,
  CTRL_MULTIEDIT = 8,
  CTRL_CONTROL = 10,
  CTRL_CONTAINER = 11,
  CTRL_WINDOW = 12,
  CTRL_MAINWIN = 13,
  CTRL_GAMEWND = 20,
};

// Style bits; of 0x1, 0x2 and 0x4 the first that is set decides the background.
enum : DWORD {
  CS_NOBACK = 0x1,
  CS_FILLBACK = 0x2,
  CS_TEXBACK = 0x4,
  CS_AUTOSIZE = 0x100,
  CS_OWNOVERLAY = 0x800,
  CS_OWNBACK = 0x1000,
  CS_BUTTON = 0x4000,
};

// Control notifications to a parent's Msg, the control as data.
enum : UINT {
  CN_CLICK = 513,
  CN_CHOICE = 523,
  CN_POPUPMENU = 526,
};

// Mouse codes pack the screen x in the low and the y in the high 16 bits.
inline int ParamX(intptr_t param) { return static_cast<int16_t>(param & 0xFFFF); }
inline int ParamY(intptr_t param) { return static_cast<int16_t>((param >> 16) & 0xFFFF); }
inline intptr_t PackXY(int x, int y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

// The pack of the GUI's pictures, "interface".
constexpr int kInterfacePack = 3;
// The pack of the window shapes ("mask").
constexpr int kMaskPack = 2;

// A mask entry of a pack: width x height bits, row after row, the most
// significant bit of each byte first. The bytes in a zeroed buffer of
// MaskBytes(width, height) (delete[] it), kept when at most one byte is
// missing; otherwise null. `read` is the number of bytes read, -1 when the
// entry does not open or the size is empty.
BYTE* ReadMaskEntry(int pack, int index, int width, int height, int& read);
int MaskBytes(int width, int height);
// The bit of (x, y) in such a mask; false outside it.
bool MaskBit(const BYTE* bits, int width, int height, int x, int y);

// The longest caption or tip kept; longer texts keep their first bytes.
constexpr int MAX_CONTROL_TEXT = 65535;

// The two roots and their input objects; the main window's and the chat side
// window's constructors register themselves here.
extern CCtrlMainWin* g_pMainRoot;
extern CCtrlMainWin* g_pChatRoot;

class CControl : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  CControl();
  ~CControl() override;
  using CCtrlBaseTag::Create;

  virtual CControl* DispatchToChildren(UINT code, intptr_t param, intptr_t data);
  virtual bool IsInMask(int x, int y);
  virtual bool Create(CControl* parent, int x, int y, int width, int height, DWORD style, DWORD backColor,
                      CTexture* backTex);
  virtual void SetBack(DWORD color, CTexture* tex);
  virtual CTexture* GetBack() { return m_pBackTex; }
  virtual void SetFrame(int width, DWORD color);
  virtual void SetText(const char* text);
  virtual const char* GetText() { return m_szText; }
  virtual void SetShow(BYTE show);
  virtual void OnSetShow(BYTE) {}
  virtual void SetEnable(BYTE enable);
  virtual void OnSetEnable(BYTE) {}
  virtual bool IsHoverWnd();
  virtual bool Move(int x, int y);
  virtual bool ReSize(int width, int height);
  virtual void OnMove();
  virtual void OnReSize() {}
  virtual void OnCreate() {}
  virtual void OnReserved() {}
  virtual bool SetFocus();
  virtual bool KillFocus(CControl* newHolder);
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  virtual bool OnKeyDown(int high, intptr_t param);
  virtual bool OnKeyUp(int high, intptr_t param);
  virtual bool OnChar(intptr_t param);
  virtual bool OnMouseMove(int x, int y);
  virtual bool OnMouseEnter(int x, int y);
  virtual bool OnMouseOut(int x, int y, CControl* newHover);
  virtual bool OnMouseEnterChild(CControl*) { return true; }
  virtual bool OnMouseLeaveChild(CControl*, CControl*) { return true; }
  virtual bool OnWheel(int16_t value);
  virtual bool OnInput270() { return false; }
  virtual bool OnLeftButtonDown(int x, int y);
  virtual bool OnLeftButtonUp(int x, int y);
  virtual bool OnLeftButtonDClick(int, int) { return true; }
  virtual bool OnRightButtonDown(int x, int y);
  virtual bool OnRightButtonUp(int x, int y);
  virtual bool OnRightButtonDClick(int, int) { return true; }
  virtual bool OnMiddleButtonDown(int, int) { return true; }
  virtual bool OnMiddleButtonUp(int, int) { return true; }
  virtual bool OnClick(int index);
  virtual void OnAutoSize() {}
  virtual bool Msg(UINT code, intptr_t param, intptr_t data);
  virtual void OnDraw() {}
  virtual void Draw();
  virtual void DrawTop() { OnDrawTop(); }
  virtual void OnDrawTop() {}
  virtual void SetColorIndex(BYTE index) { m_byColorIndex = index; }
  virtual DWORD GetColor();
  virtual void DrawArrowTips(const char* text, DWORD flags, int x, int y);
  virtual bool AnalyseNewbieAim();
  virtual void GetNewbieTipPos(int& x, int& y);
  virtual bool AnalyseHomeGuideNewbieAim();
  virtual bool AnalyseReservedGuideAim() { return false; }
  virtual bool AnalyseGardenGuideNewbieAim();
  virtual bool AnalyseRestaurantGuideNewbieAim();

  // Look, text and geometry.
  void SetFont(int font, int height);
  void SetTips(const char* text);
  const char* GetTips() const { return m_szTips; }
  const char* GetHoverTip(int frame) const;
  void SetScale(float factor);
  bool SetMask(int maskIndex, int width, int height);
  bool HitTest(int screenX, int screenY);
  bool IsEnable();
  bool IsShow();
  void SetFadeStep(int step);
  void GetGardenNewbieTipPos(int& x, int& y);
  bool IsNewbieMasking() const;
  bool IsHomeGuideMasking() const;

  // Drawing, at positions relative to the control's screen position.
  void DrawTex(int x, int y, CTexture* tex, DWORD color);
  void DrawTexById(int x, int y, int image, int pack, DWORD color);
  void DrawTexZoom(int x, int y, float factorX, float factorY, int image, int pack, DWORD color);
  void TextOut(int x, int y, const char* text, DWORD color, int opt1, int opt2, int opt3, int opt4);
  void TextOutAlign(int x, int y, int width, const char* text, int align, DWORD color, int opt1, int opt2,
                    int opt3, int opt4);
  void TextOutPair(int x, int y, int width, const char* first, int align, DWORD firstColor, const char* second,
                   DWORD secondColor, int opt1, int opt2, int opt3, int opt4);
  void DrawRowBar(int x, int y, int width, int kind);
  void DrawInputBackground(int x, int y, int width, int height);
  void DrawNewBieLine(int x, int y, const char* text, int line, int lineHeight);
  static bool PointInRect(int x, int y, int left, int top, int width, int height);

  CControl* GetParent() const { return m_pParent; }
  CCtrlMainWin* GetRoot() const { return m_pRoot; }
  bool IsFocused() const { return m_bFocused != 0; }

  int m_nKind = CTRL_CONTROL;
  int m_nX = 0, m_nY = 0;
  int m_nScreenX = 0, m_nScreenY = 0;
  int m_nWidth = 0, m_nHeight = 0;
  BYTE m_bFocused = 0;
  BYTE m_bFocusToParent = 0;
  BYTE m_bModal = 0;
  BYTE m_bFixed = 0;
  BYTE m_bBottomPinned = 0;
  DWORD m_dwStyle = CS_NOBACK;
  int m_nDepth = 0;
  BYTE m_bLeftHeld = 0, m_bRightHeld = 0;
  BYTE m_bVisible = 1;
  BYTE m_bEnabled = 1;
  BYTE m_bPointerInside = 0;
  int m_nHoverStart = -1;
  char* m_szTips = nullptr;
  int m_nFrameWidth = 0;
  DWORD m_dwFrameColor = 0xFFFFFFFF;
  int m_nFont = 1;
  int m_nFontHeight = -1;
  DWORD m_dwTextColor = 0xFFFFFFFF;
  char* m_szText = nullptr;
  CTexture* m_pOverlayTex = nullptr;
  DWORD m_dwBackColor = 0xFFFFFFFF;
  CTexture* m_pBackTex = nullptr;
  CControl* m_pParent = nullptr;
  CControl* m_pNext = nullptr;
  CControl* m_pPrev = nullptr;
  CCtrlMainWin* m_pRoot = nullptr;
  CInput* m_pRootInput = nullptr;
  BYTE* m_pMaskBits = nullptr;
  int m_nMaskWidth = 0, m_nMaskHeight = 0;
  int m_nTipDelay = 12;
  BYTE m_byColorIndex = 255;
  BYTE m_byFadeStep = 0;
  BYTE m_byFadeTarget = 255;
  BYTE m_bSavedEnabled = 1;
  BYTE m_bDisableWhileFading = 0;
  int m_nBackOffsetX = 0, m_nBackOffsetY = 0;
  WORD m_wDesignWidth = 0, m_wDesignHeight = 0;
  float m_fScale = 1.0f;
  DWORD m_dwAlphaHitTest = 0;
  int m_nNewbieAimStep = 0;
  int m_nNewbieMaskStep = 0;
  DWORD m_dwNewbieTipFlags = 0;
  int m_nHomeGuideAimStep = 0;
  int m_nHomeGuideMaskStep = 0;
  int m_nGardenGuideAimStep = 0;
  int m_nRestaurantGuideAimStep = 0;

 protected:
  bool RouteMouse(UINT code, intptr_t param, intptr_t data);
  bool MoveFocusByTab();
  void RunFade();
  void DrawBackground();
  void RecordGuideAims();
  bool IsHit(int x, int y) { return x >= 0 && x < m_nWidth && y >= 0 && y < m_nHeight && IsInMask(x, y); }
};

// The screen area a control covers (left, top, right, bottom exclusive).
inline RECT ScreenRectOf(const CControl& c) {
  return RECT{c.m_nScreenX, c.m_nScreenY, c.m_nScreenX + c.m_nWidth, c.m_nScreenY + c.m_nHeight};
}

// Picture `image` of the interface pack (3), through the texture manager;
// null while it is not loaded yet.
CTexture* GetInterfaceTex(int image);
// A new texture of the renderer holding picture `image` of the interface pack;
// null when it does not load.
CTexture* LoadInterfacePicture(int image);

// Appends one line to "../focusErr.log" (the mask loader's complaints), once
// a run: a line already written is not written again. Setting the path
// starts the count afresh.
void AppendFocusErrLog(const char* format, ...);
void SetFocusErrLogPath(const char* path);
