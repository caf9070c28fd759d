/*
 * Gives every control its place in the window tree, its share of the input, the focus handover and
 * its background. Create links a control to its parent and root and works out its screen position,
 * on which hit tests and drawing rely. Msg offers mouse input to the children before the control's
 * own handlers, and a press must win the focus before it is handled. The root holds the pointers
 * to the focused, hovered and cursor-owning controls, so the destructor has to withdraw a dying
 * control from them.
 */
#include "gui/Control.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/core/EngineSettings.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "gui/ExclusiveInput.h"
#include "gui/FrameMsg.h"
#include "gui/NewbieAim.h"
#include "gui/HoverTipBox.h"

// Create compares ancestors with these two roots to decide whether a control reads g_pInput or
// g_pChatInput.
CCtrlMainWin* g_pMainRoot = nullptr;
CCtrlMainWin* g_pChatRoot = nullptr;

namespace {

std::string g_focusErrLogPath = "../focusErr.log";
// The lines written this run: a complaint repeated frame after frame (a
// window asking for a missing mask as it redraws) is written once.
std::set<std::string> g_focusErrLinesWritten;

// Null and empty text both become null, so a null m_szText or m_szTips means there is none. Longer
// text is cut at MAX_CONTROL_TEXT bytes, and the copy is released with free, not delete.
char* CopyText(const char* text) {
  if (!text || !*text) return nullptr;
  size_t length = strnlen(text, MAX_CONTROL_TEXT);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) ShowFatalError("CControl::SetText", FATAL_OUT_OF_MEMORY);
  std::memcpy(copy, text, length);
  copy[length] = 0;
  return copy;
}

CControl* FirstChildOf(CControl* parent) {
  // The tag is checked before the cast, because a plain CControl has no child list.
  if (!parent || !parent->IsKindOf(&CControlContainer::s_TagClass)) return nullptr;
  return static_cast<CControlContainer*>(parent)->FirstChild();
}

}  // namespace

// A null path brings back the default. The remembered lines are dropped so that a new log gets its
// own copy of each complaint.
void SetFocusErrLogPath(const char* path) {
  g_focusErrLogPath = path ? path : "../focusErr.log";
  g_focusErrLinesWritten.clear();
}

// Lines are compared after formatting, so the same complaint with other numbers is written again.
// Text beyond 511 characters is cut.
void AppendFocusErrLog(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  if (!g_focusErrLinesWritten.insert(line).second) return;
  FILE* file = std::fopen(g_focusErrLogPath.c_str(), "a+");
  if (!file) return;
  std::fputs(line, file);
  std::fclose(file);
}

CControl::CControl() = default;

CControl::~CControl() {
  GuardedCall("CControl::~CControl", __LINE__, [this] {
    if (g_pGraphic) {
      // The style flags tell ownership: without them the textures belong to someone else and must
      // be left alone.
      if (m_dwStyle & CS_OWNOVERLAY) g_pGraphic->DeleteTexture(&m_pOverlayTex);
      if (m_dwStyle & CS_OWNBACK) g_pGraphic->DeleteTexture(&m_pBackTex);
    }
    std::free(m_szText);
    std::free(m_szTips);
    m_szText = m_szTips = nullptr;
    bool root = m_pRoot && m_pRoot != this;
    if (root && m_pRoot->m_pFocus == this && m_pParent) {
      // The parent's SetFocus asks this control's KillFocus, which would refuse while it is modal
      // or a button is held.
      m_bModal = m_bLeftHeld = m_bRightHeld = 0;
      m_pParent->SetFocus();
    }
    delete[] m_pMaskBits;
    m_pMaskBits = nullptr;
    if (root && m_pRoot->m_pCursorOwner == this) m_pRoot->SetCursorType(-2, nullptr);
    g_ExclusiveInput.Remove(this);
    // A deferred message to or about this control would reach a deleted object.
    PurgeFrameMsgs(this);
  });
  if (!m_pRoot || m_pRoot == this) return;
  // Catches the case where there was no parent or the handover failed; the root must not keep a
  // pointer to a deleted control.
  if (m_pRoot->m_pFocus == this) m_pRoot->SetFocusControl(nullptr);
  m_pRoot->OnRemoveControl(this);
}

bool CControl::Create(CControl* parent, int x, int y, int width, int height, DWORD style, DWORD backColor,
                      CTexture* backTex) {
  GUARD("CControl::Create");
  m_pParent = parent;
  // The outermost root among the ancestors wins.
  for (CControl* up = parent; up; up = up->m_pParent) {
    if (!up->IsKindOf(&CCtrlMainWin::s_TagClass)) continue;
    m_pRoot = static_cast<CCtrlMainWin*>(up);
    if (up == g_pMainRoot) m_pRootInput = g_pInput;
    else if (up == g_pChatRoot) m_pRootInput = g_pChatInput;
  }
  // Set before SetBack, which reads CS_OWNBACK, and before moving and sizing, so that handlers
  // called from there see the final style.
  m_dwStyle = style;
  if (!Move(x, y) || !ReSize(width, height)) return false;
  SetBack(backColor, backTex);
  if (m_byFadeStep) {
    // A fade step set before Create turns the given alpha into the goal and starts from
    // transparent: 0xC0102030 becomes target 0xC0 and colour 0x00102030.
    m_byFadeTarget = static_cast<BYTE>(m_dwBackColor >> 24);
    m_dwBackColor &= 0x00FFFFFF;
  }
  // KillFocus compares depths to find out whether one control lies inside another.
  m_nDepth = parent ? parent->m_nDepth + 1 : 0;
  m_wDesignWidth = static_cast<WORD>(width);
  m_wDesignHeight = static_cast<WORD>(height);
  // Comes last, so that an override can add children to a control whose root, position and size
  // are ready.
  OnCreate();
  return true;
}

void CControl::SetBack(DWORD color, CTexture* tex) {
  GUARD("CControl::SetBack");
  m_dwBackColor = color;
  // Setting the same texture again must stop here, or an owned texture would be deleted while
  // still in use.
  if (tex == m_pBackTex) return;
  if ((m_dwStyle & CS_OWNBACK) && g_pGraphic) g_pGraphic->DeleteTexture(&m_pBackTex);
  m_pBackTex = tex;
}

void CControl::SetFrame(int width, DWORD color) {
  m_nFrameWidth = width;
  m_dwFrameColor = color;
  if (m_dwStyle & CS_AUTOSIZE) OnAutoSize();
}

void CControl::SetFont(int font, int height) {
  m_nFont = font;
  // A negative height asks for the font's own size; zero is kept as given.
  m_nFontHeight = height < 0 ? CFontCacheD3D::GetFontSize(font) : height;
  if (m_dwStyle & CS_AUTOSIZE) OnAutoSize();
}

void CControl::SetText(const char* text) {
  GUARD("CControl::SetText");
  std::free(m_szText);
  m_szText = CopyText(text);
  if (m_dwStyle & CS_AUTOSIZE) OnAutoSize();
}

void CControl::SetTips(const char* text) {
  GUARD("CControl::SetTips");
  std::free(m_szTips);
  m_szTips = CopyText(text);
}

// The delay is counted in frames from m_nHoverStart, which RouteMouse sets on entry: with a start
// of 100 and a delay of 30 the tip appears from frame 130.
const char* CControl::GetHoverTip(int frame) const {
  if (!m_szTips || frame - m_nHoverStart < m_nTipDelay) return nullptr;
  return m_szTips;
}

void CControl::SetShow(BYTE show) {
  m_bVisible = show;
  OnSetShow(show);
}

void CControl::SetEnable(BYTE enable) {
  m_bEnabled = enable;
  OnSetEnable(enable);
}

bool CControl::IsHoverWnd() { return m_pRoot && m_pRoot->m_pHover == this; }

bool CControl::Move(int x, int y) {
  m_nX = x;
  m_nY = y;
  OnMove();
  return true;
}

bool CControl::ReSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
  // The new size also becomes the design size, the base from which SetScale computes.
  m_wDesignWidth = static_cast<WORD>(width);
  m_wDesignHeight = static_cast<WORD>(height);
  OnReSize();
  return true;
}

// Takes the parent's screen position as it is now, so a parent must be placed before its children.
void CControl::OnMove() {
  m_nScreenX = m_pParent ? m_pParent->m_nScreenX + m_nX : m_nX;
  m_nScreenY = m_pParent ? m_pParent->m_nScreenY + m_nY : m_nY;
}

// Scales from the design size, so factors do not pile up: a width of 101 becomes 50 at 0.5 and 101
// again at 1.0. It calls OnReSize directly because ReSize would overwrite the design size.
void CControl::SetScale(float factor) {
  m_fScale = factor;
  m_nWidth = static_cast<int>(m_wDesignWidth * factor);
  m_nHeight = static_cast<int>(m_wDesignHeight * factor);
  OnReSize();
}

// The guide masks override the flag without changing it, so the control's own state returns once
// masking ends.
bool CControl::IsEnable() { return m_bEnabled && !IsNewbieMasking() && !IsHomeGuideMasking(); }
bool CControl::IsShow() { return m_bVisible && !IsNewbieMasking() && !IsHomeGuideMasking(); }

// Without smooth motion fades are shortened: a step of 20 becomes 40, and one with bit 0x80 set
// becomes 255, which RunFade finishes in a single frame.
void CControl::SetFadeStep(int step) {
  bool full = g_EngineSettings.SmoothMotion();
  if (step & 0x80) m_byFadeStep = full ? static_cast<BYTE>(step) : 255;
  else m_byFadeStep = static_cast<BYTE>(full ? step : step * 2);
}

DWORD CControl::GetColor() { return g_EngineSettings.Color(m_byColorIndex); }

// ---- input -------------------------------------------------------------

CControl* CControl::DispatchToChildren(UINT, intptr_t, intptr_t) { return nullptr; }

bool CControl::OnKeyDown(int, intptr_t) { return false; }
bool CControl::OnKeyUp(int, intptr_t) { return false; }
bool CControl::OnChar(intptr_t) { return false; }
bool CControl::OnMouseMove(int, int) { return false; }
bool CControl::OnWheel(int16_t) { return false; }

bool CControl::OnMouseEnter(int, int) {
  if (m_pParent) m_pParent->OnMouseEnterChild(this);
  return true;
}

bool CControl::OnMouseOut(int, int, CControl* newHover) {
  g_HoverTipBox.Reset();
  if (m_pParent) m_pParent->OnMouseLeaveChild(this, newHover);
  return true;
}

bool CControl::OnLeftButtonDown(int, int) {
  m_bLeftHeld = 1;
  return true;
}

bool CControl::OnLeftButtonUp(int, int) {
  // A release without a press on this control is taken but makes no click.
  if (!m_bLeftHeld) return true;
  // Cleared before OnClick, since a handler that moves the focus would be refused by KillFocus
  // while the button counts as held.
  m_bLeftHeld = 0;
  return OnClick(0);
}

bool CControl::OnRightButtonDown(int, int) {
  m_bRightHeld = 1;
  return true;
}

bool CControl::OnRightButtonUp(int, int) {
  m_bRightHeld = 0;
  return true;
}

bool CControl::OnClick(int) { return true; }

bool CControl::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CControl::Msg");
  // A disabled or hidden control refuses here, before its children are offered anything.
  if (!IsEnable() || !IsShow()) return false;
  switch (code) {
    case INPUT_KEYDOWN:
      if ((param & 0xFF) == 9) return MoveFocusByTab();
      // The handler gets the upper 16 bits, so 0x001C000D passes 0x1C. The unsigned cast keeps a
      // set top bit from spreading in the shift.
      return OnKeyDown(static_cast<int>(static_cast<uint32_t>(param) >> 16), param);
    case INPUT_KEYUP: return OnKeyUp(static_cast<int>(static_cast<uint32_t>(param) >> 16), param);
    case INPUT_CHAR: return OnChar(param);
    // The signed 16-bit cast restores the direction: 0xFF88 becomes -120.
    case INPUT_WHEEL: return OnWheel(static_cast<int16_t>(param & 0xFFFF));
    case INPUT_RESERVED: return OnInput270();
    // Taken without effect here; CChoiceEdit handles it before calling this method.
    case CN_CHOICE: return true;
    default: break;
  }
  if (code >= INPUT_MOUSEMOVE && code <= INPUT_MBUTTONUP) return RouteMouse(code, param, data);
  return DispatchToChildren(code, param, data) != nullptr;
}

bool CControl::RouteMouse(UINT code, intptr_t param, intptr_t data) {
  const int x = ParamX(param) - m_nScreenX;
  const int y = ParamY(param) - m_nScreenY;
  const bool inside = x >= 0 && x < m_nWidth && y >= 0 && y < m_nHeight;
  if (code == INPUT_MOUSEMOVE) {
    BYTE wasInside = m_bPointerInside;
    m_bPointerInside = inside && IsInMask(x, y);
    // A control whose left button is held goes on receiving moves outside its area, which lets a
    // drag continue.
    if (!m_bPointerInside && !m_bLeftHeld) return false;
    if (DispatchToChildren(code, param, data)) return true;
    // The tip delay starts on entry, and only if no child has taken the move.
    if (m_bPointerInside && !wasInside) m_nHoverStart = g_pGraphic ? g_pGraphic->GetFrameCount() : 0;
    bool taken = OnMouseMove(x, y);
    // A control becomes the hovered one by returning true from OnMouseMove; the base version
    // returns false.
    if (taken && m_pRoot) m_pRoot->SetHoverWnd(this, x, y);
    return taken;
  }
  if (code == INPUT_LBUTTONUP) {
    if (!inside && !m_bLeftHeld) return false;
    // The control that took the press gets the release at once, before its children and even
    // outside its area, so the held flag cannot stay set.
    if (m_bLeftHeld) return OnLeftButtonUp(x, y);
    if (!IsInMask(x, y)) return false;
  } else if (code == INPUT_RBUTTONUP) {
    if (!inside && !m_bRightHeld) return false;
    // A held right button skips the area test too, but unlike the left one its release is still
    // offered to the children first.
    if (!m_bRightHeld && !IsInMask(x, y)) return false;
  } else if (!inside || !IsInMask(x, y)) {
    return false;
  }
  if (DispatchToChildren(code, param, data)) return true;
  // If the present holder refuses to let go, the event is not handled here.
  if (!m_bFocused && !SetFocus()) return false;
  switch (code) {
    case INPUT_LBUTTONDOWN: return OnLeftButtonDown(x, y);
    case INPUT_LBUTTONUP: return OnLeftButtonUp(x, y);
    case INPUT_LBUTTONDBLCLK: return OnLeftButtonDClick(x, y);
    case INPUT_RBUTTONDOWN: return OnRightButtonDown(x, y);
    case INPUT_RBUTTONUP: return OnRightButtonUp(x, y);
    case INPUT_RBUTTONDBLCLK: return OnRightButtonDClick(x, y);
    case INPUT_MBUTTONDOWN: return OnMiddleButtonDown(x, y);
    default: return OnMiddleButtonUp(x, y);
  }
}

// Tab gives the focus to the next edit among the siblings, wrapping at the end.
bool CControl::MoveFocusByTab() {
  CControl* first = FirstChildOf(m_pParent);
  CControl* start = m_pNext ? m_pNext : first;
  for (CControl* c = start; c && c != this;) {
    // Edits that pass the focus on to their parent are skipped, because SetFocus on them would not
    // stay with the edit.
    if ((c->m_nKind == CTRL_EDIT || c->m_nKind == CTRL_MULTIEDIT) && !c->m_bFocusToParent) {
      c->SetFocus();
      return true;
    }
    c = c->m_pNext ? c->m_pNext : first;
    if (c == start) break;  // this control is not in its parent's list
  }
  // Tab counts as handled even when no other edit was found.
  return true;
}

// The present holder must agree first; if it refuses or throws, the focus stays where it is.
// Calling this on the control that already holds the focus runs OnSetFocus again.
bool CControl::SetFocus() {
  GUARD("CControl::SetFocus");
  if (!m_pRoot) return false;
  if (m_bFocusToParent) return m_pParent ? m_pParent->SetFocus() : false;
  CControl* holder = m_pRoot->m_pFocus;
  if (holder && holder != this) {
    bool agreed = false;
    try {
      agreed = holder->KillFocus(this);
    } catch (...) {
      DebugPrint("%s(%d):pFocusNow:0x%p,g_pControl:0x%p\n", __FILE__, __LINE__, static_cast<void*>(holder),
                 static_cast<void*>(g_pMainRoot));
      return false;
    }
    if (!agreed) return false;
  }
  // The root and the flag are updated before OnSetFocus, because that handler may itself move the
  // focus, as happens when a choice edit opens its list.
  m_pRoot->SetFocusControl(this);
  m_bFocused = 1;
  OnSetFocus();
  return true;
}

bool CControl::KillFocus(CControl* newHolder) {
  GUARD("CControl::KillFocus");
  // An edit may take the focus while a button is held; nothing else may.
  if ((m_bLeftHeld || m_bRightHeld) && newHolder && newHolder->m_nKind != CTRL_EDIT) return false;
  // Climbs from the new holder to this control's depth. From depth 5 to depth 3 that is two
  // parents up; arriving at this control means the new holder lies inside it.
  CControl* up = newHolder;
  while (up && up->m_nDepth > m_nDepth) up = up->m_pParent;
  if (up != this) {
    // When the focus leaves this branch, a modal control yields only to another modal one, and the
    // ancestors are asked in turn up to the one that also contains the new holder.
    if (m_bModal && !(newHolder && newHolder->m_bModal)) return false;
    if (m_pParent && !m_pParent->KillFocus(newHolder)) return false;
  }
  // Cleared only after the ancestors have agreed, so a refusal leaves this control focused.
  m_bFocused = 0;
  OnKillFocus();
  return true;
}

bool CControl::HitTest(int screenX, int screenY) {
  int x = screenX - m_nScreenX, y = screenY - m_nScreenY;
  return x >= 0 && x < m_nWidth && y >= 0 && y < m_nHeight && IsInMask(x, y);
}

bool CControl::IsInMask(int x, int y) {
  // The texture's own test takes precedence over a loaded mask; with neither, the whole rectangle
  // counts.
  if (m_dwAlphaHitTest && m_pBackTex) return m_pBackTex->IsPointInTex(x, y) == 2;
  if (!m_pMaskBits) return true;
  return MaskBit(m_pMaskBits, m_nMaskWidth, m_nMaskHeight, x, y);
}

bool MaskBit(const BYTE* bits, int width, int height, int x, int y) {
  if (!bits || x < 0 || x >= width || y < 0 || y >= height) return false;
  // Rows follow each other without padding, highest bit first. With width 10, point (3, 1) is bit
  // 13: byte 1, mask 0x04.
  const int bit = y * width + x;
  return (bits[bit >> 3] & (0x80 >> (bit & 7))) != 0;
}

// The sign of read tells the failures apart: -1 when nothing could be read, otherwise the byte
// count, with a null result if that was too short. The caller owns the returned array and frees it
// with delete[].
BYTE* ReadMaskEntry(int pack, int index, int width, int height, int& read) {
  read = -1;
  if (width < 1 || height < 1 || !g_pStream) return nullptr;
  SStreamHandle* entry = g_pStream->Open(static_cast<WORD>(pack), static_cast<WORD>(index));
  if (!entry) return nullptr;
  const int size = MaskBytes(width, height);
  BYTE* bits = new (std::nothrow) BYTE[size]();
  if (!bits) {
    g_pStream->Close(entry);
    ShowFatalError("ReadMaskEntry", FATAL_OUT_OF_MEMORY);
    return nullptr;
  }
  read = static_cast<int>(g_pStream->Read(bits, 1, size, entry));
  g_pStream->Close(entry);
  // An entry one byte short is accepted; the buffer was zeroed, so the points of the lacking byte
  // count as outside.
  if (read >= size - 1) return bits;
  delete[] bits;
  return nullptr;
}

// Rounds up to whole bytes: 10 by 3 is 30 bits and takes 4. The product is formed in 64 bits so
// that it cannot overflow an int.
int MaskBytes(int width, int height) { return static_cast<int>((static_cast<int64_t>(width) * height + 7) / 8); }

bool CControl::SetMask(int maskIndex, int width, int height) {
  GUARD("CControl::SetMask");
  if (width < 1 || height < 1) {
    AppendFocusErrLog("InSizeErr: w=%d, h=%d\n", width, height);
    return false;
  }
  int read = 0;
  BYTE* bits = ReadMaskEntry(kMaskPack, maskIndex, width, height, read);
  // A missing entry leaves the present mask in force, whereas one that is too short removes it and
  // makes the whole rectangle respond.
  if (read < 0) {
    AppendFocusErrLog("MaskIndexErr: wMask=%d\n", static_cast<WORD>(maskIndex));
    return false;
  }
  delete[] m_pMaskBits;
  m_pMaskBits = nullptr;
  m_nMaskWidth = m_nMaskHeight = 0;
  if (!bits) {
    AppendFocusErrLog("LenErr: i=%d, len=%d\n", read, MaskBytes(width, height));
    return false;
  }
  m_pMaskBits = bits;
  m_nMaskWidth = width;
  m_nMaskHeight = height;
  return true;
}

// ---- drawing -------------------------------------------------------------

void CControl::Draw() {
  GUARD("CControl::Draw");
  int px = m_pRoot ? m_pRoot->m_nPointerX : 0;
  int py = m_pRoot ? m_pRoot->m_nPointerY : 0;
  // Worked out anew each frame, since the control may have moved under a resting pointer.
  m_bPointerInside = HitTest(px, py);
  if (m_bPointerInside && m_szTips && m_pRoot && m_pRoot->m_nMouseOutside == 0 && IsHoverWnd())
    m_pRoot->SetCursorType(-1, this);
  // Runs before the background is drawn, so the new alpha already shows in this frame.
  RunFade();
  DrawBackground();
  OnDraw();
  RecordGuideAims();
}

void CControl::RunFade() {
  if (!m_byFadeStep) return;
  int alpha = static_cast<int>(m_dwBackColor >> 24);
  // Alpha 0 marks the first step; the enabled state is saved here and given back when the fade
  // ends.
  if (alpha == 0 && m_bDisableWhileFading) {
    m_bSavedEnabled = IsEnable();
    SetEnable(0);
  }
  // With step 0x40 and target 0xC0 the alpha goes 0x40, 0x80, 0xC0. The last step is set to the
  // target instead of added, so it cannot overshoot, and a zero step ends the fade.
  if (alpha + m_byFadeStep < m_byFadeTarget) {
    alpha += m_byFadeStep;
  } else {
    alpha = m_byFadeTarget;
    m_byFadeStep = 0;
    if (m_bDisableWhileFading) SetEnable(m_bSavedEnabled);
  }
  m_dwBackColor = (m_dwBackColor & 0x00FFFFFF) | (static_cast<DWORD>(alpha) << 24);
}

void CControl::DrawBackground() {
  CGraphic* g = g_pGraphic;
  if (!g || (m_dwStyle & CS_NOBACK)) return;
  const int left = m_nScreenX, top = m_nScreenY;
  // The drawing calls take inclusive corners, hence the minus one.
  const int right = left + m_nWidth - 1, bottom = top + m_nHeight - 1;
  // A fill wins when both CS_FILLBACK and CS_TEXBACK are set.
  if (m_dwStyle & CS_FILLBACK) {
    if (m_nFrameWidth) g->DrawFrameRect(m_dwFrameColor, m_dwBackColor, left, top, right, bottom, m_nFrameWidth);
    else g->FillRect(m_dwBackColor, left, top, right, bottom);
    return;
  }
  if (!(m_dwStyle & CS_TEXBACK)) return;
  if (m_nFrameWidth) {
    // With a frame the texture is drawn inside it at its natural size; m_fScale is not applied.
    g->DrawRect(m_dwFrameColor, left, top, right, bottom, 1);
    if (m_pBackTex)
      g->DrawTextureNL(left + m_nFrameWidth - m_nBackOffsetX, top + m_nFrameWidth - m_nBackOffsetY, m_pBackTex,
                       m_dwBackColor);
    return;
  }
  if (!m_pBackTex) return;
  if (m_fScale == 1.0f) {
    DrawTex(-m_nBackOffsetX, -m_nBackOffsetY, m_pBackTex, m_dwBackColor);
    return;
  }
  g->SetBlendMode(20);
  // Shifts the picture by the part of the texture's offset that the scale removes: at 0.5 an
  // offset of 40 moves it by 20.
  int x = left + static_cast<int>((1 - m_fScale) * m_pBackTex->GetOffsetX()) - m_nBackOffsetX;
  int y = top + static_cast<int>((1 - m_fScale) * m_pBackTex->GetOffsetY()) - m_nBackOffsetY;
  g->DrawTextureZoom(x, y, m_pBackTex, m_fScale, m_fScale, m_dwBackColor, nullptr);
  // Later drawing expects mode 21 again; the mode in force before is not saved.
  g->SetBlendMode(21);
}
