/*
 * Push buttons that load pictures for their normal, hovered and pressed faces and turn clicks into
 * CN_CLICK messages to the parent. CCtrlButton draws two layers per face and can toggle;
 * CCtrlButtonR steps through numbered states and can send a further command to the main window;
 * CCtrlButtonS builds on it with skins, guide steps and placed captions. Pictures are loaded
 * before the base Create, because their size becomes the control's size. The buttons own their
 * textures, while m_pBackTex only borrows the face being drawn. Draw picks that face from the held
 * and pointer flags.
 */
#include "gui/CtrlButton.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Audio.h"
#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "gui/NewbieAim.h"
#include "platform/win32/Clock.h"

namespace {

constexpr DWORD kRed = 0xFFFF0000;

// The pointer is cleared even without a renderer, so that no later drawing or second release uses
// it.
void DeleteTex(CTexture*& tex) {
  if (g_pGraphic) g_pGraphic->DeleteTexture(&tex);
  tex = nullptr;
}

// The caption of the state and texture buttons: 6 pixels a byte, centred, or
// left with the appended text after it.
void DrawStateCaption(CControl& c, const char* text, const char* appText, BYTE hovered, BYTE pressed,
                      DWORD color) {
  if (!text) return;
  const int length = static_cast<int>(std::strlen(text));
  const bool lift = hovered && !pressed;
  // Pressed wins over hovered. At height 20 the caption lies at y 4, at 2 when hovered and at 6
  // when pressed.
  const int y = c.m_nHeight / 2 - (pressed ? 4 : hovered ? 8 : 6);
  if (!appText) {
    c.TextOut((c.m_nWidth - 6 * length) / 2 - (lift ? 1 : 0), y, text, color, 0, 0, 0, 1);
    return;
  }
  // A caption of 5 bytes starts at 5 and the appended text at 5 + 30 + 5 = 40; both move one pixel
  // left while the button is hovered but not pressed.
  const int x = lift ? 4 : 5;
  c.TextOut(x, y, text, color, 0, 0, 0, 1);
  c.TextOut(x + 6 * length + 5, y, appText, color, 0, 0, 0, 1);
}

}  // namespace

// Each type owns three consecutive pictures, one per face. Type 10 takes 530 to 532; from type 700
// on the other base applies, so type 700 starts at 10000.
int GetSkinTexId(int type, int piece) { return 3 * type + piece + (type < 700 ? 500 : 7900); }

// ---- CCtrlButton -----------------------------------------------------------

CCtrlButton::CCtrlButton() { m_nKind = CTRL_BUTTON; }

CCtrlButton::~CCtrlButton() {
  GuardedCall("CCtrlButton::~CCtrlButton", __LINE__, [this] { ReleaseButtonTex(); });
}

// texBase is the first of six consecutive pictures, or of twelve for a checkable button. Without a
// parent nothing is loaded or changed.
bool CCtrlButton::Create(CControl* parent, int x, int y, int texBase, BYTE checkable) {
  GUARD("CCtrlButton::Create");
  if (!parent) return false;
  m_bCheckable = checkable;
  m_nTexBase = texBase;
  int width = 0, height = 0;
  LoadButtonTex(width, height);
  return CControl::Create(parent, x, y, width, height, CS_NOBACK | CS_OWNOVERLAY, 0xFFFFFFFF, nullptr);
}

// A missing image takes the first loaded one of the same parity before it.
void CCtrlButton::LoadButtonTex(int& width, int& height) {
  GUARD("CCtrlButton::LoadButtonTex");
  // The six pictures for the on state follow those for off: base 100 loads 100 to 105 when off and
  // 106 to 111 when on.
  const int first = m_nTexBase + (m_bCheckable && m_bOn ? 6 : 0);
  for (int k = 0; k < 6; k++) {
    m_pTex[k] = LoadInterfacePicture(first + k);
    // Even slots hold the lower layer of a face and odd slots the upper one, so a substitute must
    // have the same parity. If picture 4 is missing, slot 0 is tried, then slot 2. One texture can
    // thus sit in several slots, which ReleaseButtonTex must allow for. The slots are overwritten
    // here, so old textures have to be released beforehand.
    for (int j = k % 2; !m_pTex[k] && j < k; j += 2) m_pTex[k] = m_pTex[j];
  }
  width = height = 0;
  // The first loaded picture gives the size; with none loaded it is 0 by 0.
  for (CTexture* tex : m_pTex) {
    if (!tex) continue;
    width = tex->GetImageWidth();
    height = tex->GetImageHeight();
    break;
  }
}

void CCtrlButton::ReleaseButtonTex() {
  // Borrowed duplicates are cleared first, so that each texture is deleted once. If slots 0, 2 and
  // 4 share one, slots 2 and 4 become null and slot 0 frees it.
  for (int k = 0; k < 6; k++) {
    for (int j = 0; j < k; j++) {
      if (m_pTex[k] && m_pTex[k] == m_pTex[j]) m_pTex[k] = nullptr;
    }
  }
  for (CTexture*& tex : m_pTex) DeleteTex(tex);
}

void CCtrlButton::Reload() {
  ReleaseButtonTex();
  int width = 0, height = 0;
  LoadButtonTex(width, height);
  ReSize(width, height);
}

void CCtrlButton::ReloadTex(int texBase) {
  if (texBase == m_nTexBase) return;
  ReleaseButtonTex();
  m_nTexBase = texBase;
  int width = 0, height = 0;
  LoadButtonTex(width, height);
  ReSize(width, height);
}

void CCtrlButton::SetState(BYTE on) {
  // The flags are compared as truth values, so going from 1 to 2 is no change and loads nothing.
  // The parent gets no message from this path, unlike from OnClick.
  if (!m_bCheckable || (m_bOn != 0) == (on != 0)) return;
  m_bOn = on;
  Reload();
}

bool CCtrlButton::OnClick(int) {
  GUARD("CCtrlButton::OnClick");
  if (!m_pParent) return false;
  if (m_bCheckable) {
    // The toggle and the reload come before the message, so that the parent finds the new state.
    // The parent may delete the button while handling it, so no member is used afterwards.
    m_bOn = !m_bOn;
    Reload();
  }
  m_pParent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
  return true;
}

void CCtrlButton::Draw() {
  GUARD("CCtrlButton::Draw");
  if (!m_pRootInput || !g_pGraphic || !g_pMainRoot) return;
  const int mx = m_pRootInput->GetCursorX(), my = m_pRootInput->GetCursorY();
  // The pointer flag is checked against the cursor in every drawing, so a button the cursor has
  // left does not stay hovered. The minus 1 makes up for the open left and top edges of
  // PointInRect.
  if (m_bPointerInside && !PointInRect(mx, my, m_nScreenX - 1, m_nScreenY - 1, m_nWidth, m_nHeight))
    m_bPointerInside = 0;
  if (m_bPointerInside && m_szTips && m_pRoot) m_pRoot->SetCursorType(-1, this);
  const int face = m_bLeftHeld ? 2 : m_bPointerInside ? 1 : 0;
  const int tint = g_EngineSettings.ControlColor(1);
  // Only the lower layer takes the configured tint, where -1 stands for none; the upper layer
  // keeps its own colours. Face 2 uses slots 4 and 5.
  DrawTex(0, 0, m_pTex[2 * face], tint == -1 ? 0xFFFFFFFF : static_cast<DWORD>(tint));
  DrawTex(0, 0, m_pTex[2 * face + 1], 0xFFFFFFFF);
  DrawStateCaption(*this, m_szText, nullptr, m_bPointerInside, m_bLeftHeld, kRed);
}

// ---- CCtrlButtonR ----------------------------------------------------------

CCtrlButtonR::CCtrlButtonR() { m_nKind = CTRL_WINDOWR; }

CCtrlButtonR::~CCtrlButtonR() {
  GuardedCall("CCtrlButtonR::~CCtrlButtonR", __LINE__, [this] {
    CCtrlButtonR::RelaseseTex();
    std::free(m_szAppText);
    m_szAppText = nullptr;
  });
}

int CCtrlButtonR::ControlColor() const { return g_EngineSettings.ControlColor(m_nKind); }

bool CCtrlButtonR::Create(CControl* parent, int x, int y, int texBase, int maxState) {
  GUARD("CCtrlButtonR::Create");
  if (!parent) return false;
  m_nTexBase = texBase;
  m_nMaxState = maxState;
  m_nState = 0;
  m_nVariant = 0;
  // A texture base of 0 means a button without pictures, which takes the default size.
  int width = m_nDefaultWidth, height = m_nDefaultHeight;
  if (texBase) {
    const int color = ControlColor();
    // Settings 1 to 3 choose variants 0 to 2; any other value leaves variant 0.
    if (color >= 1 && color <= 3) m_nVariant = color - 1;
    LoadTex();
    width = m_nWidth;
    height = m_nHeight;
  }
  return CControl::Create(parent, x, y, width, height, CS_TEXBACK | CS_BUTTON, 0xFFFFFFFF, nullptr);
}

bool CCtrlButtonR::LoadTex() {
  GUARD("CCtrlButtonR::LoadTex");
  if (!m_nTexBase) return false;
  int width = 0, height = 0;
  for (int i = 0; i < 3; i++) {
    if (!m_pFace[i] && g_pGraphic) m_pFace[i] = g_pGraphic->NewTexture();
    if (!m_pFace[i]) continue;
    // The pictures are grouped by state, then by variant, then by face. With base 1000, a stride
    // of 3, state 1 and variant 2, the faces are 1015 to 1017.
    m_pFace[i]->LoadTex(kInterfacePack, m_nTexBase + 3 * (m_nState * m_nVariantStride + m_nVariant) + i, nullptr);
    // The control takes the largest width and the largest height among the faces, which may come
    // from different pictures.
    if (m_pFace[i]->GetImageWidth() > width) width = m_pFace[i]->GetImageWidth();
    if (m_pFace[i]->GetImageHeight() > height) height = m_pFace[i]->GetImageHeight();
  }
  ReSize(width, height);
  return true;
}

void CCtrlButtonR::RelaseseTex() {
  for (CTexture*& tex : m_pFace) DeleteTex(tex);
  // m_pBackTex may point at one of the faces just deleted, so it must be cleared with them.
  m_pBackTex = nullptr;
}

void CCtrlButtonR::SetState(int state) {
  GUARD("CCtrlButtonR::SetState");
  if (state == m_nState) return;
  // Values outside the range go to its nearest end: with a maximum of 2, -1 becomes 0 and 5
  // becomes 2.
  m_nState = state < 0 ? 0 : state > m_nMaxState ? m_nMaxState : state;
  RelaseseTex();
  LoadTex();
}

bool CCtrlButtonR::SetStateMsg(int index, int code, intptr_t type, intptr_t data, BYTE flag) {
  // There is one command for each click index from 0 to 2. CN_CLICK is refused as a command code;
  // a false result leaves the old record in place.
  if (index < 0 || index > 2 || code == static_cast<int>(CN_CLICK)) return false;
  m_StateMsg[index] = SStateMsg{code, type, data, flag};
  return true;
}

void CCtrlButtonR::SetClickSound(int id) {
  if (id >= 0 && id <= 32) m_nClickSound = id;
}

void CCtrlButtonR::SetAppText(const char* text) {
  // The old text is freed before the new one is copied, so the button's own appended text must not
  // be passed in. Null just removes the text.
  std::free(m_szAppText);
  m_szAppText = nullptr;
  if (!text) return;
  size_t length = strnlen(text, MAX_CONTROL_TEXT);
  m_szAppText = static_cast<char*>(std::malloc(length + 1));
  if (!m_szAppText) ShowFatalError("CCtrlButtonR::SetAppText", FATAL_OUT_OF_MEMORY);
  std::memcpy(m_szAppText, text, length);
  m_szAppText[length] = 0;
}

bool CCtrlButtonR::OnRightButtonUp(int x, int y) {
  bool result = CControl::OnRightButtonUp(x, y);
  // The click may lead the parent to delete this button, so the base result is kept in a local and
  // no member is read afterwards.
  if (m_bRightClick) OnClick(1);
  return result;
}

bool CCtrlButtonR::OnClick(int index) {
  GUARD("CCtrlButtonR::OnClick");
  if (!m_pParent) return false;
  // Only index 0 moves the state on, wrapping after the last: with a maximum of 2 it runs 0, 1, 2,
  // 0. Other clicks leave it alone.
  if (index == 0) SetState(m_nState + 1 > m_nMaxState ? 0 : m_nState + 1);
  AudioPlayUiSound(m_nClickSound);
  // The parent may close the window and delete this button: the command
  // record is read first.
  SStateMsg command;
  if (index >= 0 && index <= 2) command = m_StateMsg[index];
  m_pParent->Msg(CN_CLICK, index, reinterpret_cast<intptr_t>(this));
  // Code 0 means that no command is set. Only the local copy and the global root are used here, as
  // the button may be gone.
  if (command.nCode && g_pMainRoot) g_pMainRoot->Msg(command.nCode, command.nType, command.nData);
  return true;
}

// On each axis the button passes when exactly one holds: it starts before the
// clip control, or it ends before the clip control's end.
bool CCtrlButtonR::PassClip() {
  if (!m_pClipCtrl) return true;
  const CControl& clip = *m_pClipCtrl;
  // With a clip control from 100 to 200 and a button 20 wide, x 150 passes, since only the second
  // test holds. At 90 both hold and at 190 neither does, so the button is hidden.
  const bool passX = (m_nScreenX < clip.m_nScreenX) != (m_nScreenX + m_nWidth < clip.m_nScreenX + clip.m_nWidth);
  const bool passY =
      (m_nScreenY < clip.m_nScreenY) != (m_nScreenY + m_nHeight < clip.m_nScreenY + clip.m_nHeight);
  // Hiding also disables the button, so it takes no input while out of view. The qualified call
  // goes past CCtrlButtonS::SetEnable, which would reload the pictures.
  CControl::SetEnable(passX && passY);
  return passX && passY;
}

bool CCtrlButtonR::CanDraw() const { return m_pRootInput && g_pGraphic && m_pRoot; }

bool CCtrlButtonR::MouseOver() const {
  if (!m_pRootInput) return false;
  return PointInRect(m_pRootInput->GetCursorX(), m_pRootInput->GetCursorY(), m_nScreenX - 1, m_nScreenY - 1,
                     m_nWidth, m_nHeight);
}

void CCtrlButtonR::Draw() {
  GUARD("CCtrlButtonR::Draw");
  const int color = ControlColor();
  // m_nVariant + 1 is the setting the loaded pictures belong to. A changed setting is thus noticed
  // at the next drawing, and the pictures are swapped then.
  if (m_nTexBase && color >= 1 && color <= 3 && color != m_nVariant + 1) {
    m_nVariant = color - 1;
    RelaseseTex();
    LoadTex();
  }
  if (!PassClip()) return;
  if (!m_pRootInput || !g_pGraphic || !g_pMainRoot) return;
  if (m_bPointerInside && !MouseOver()) m_bPointerInside = 0;
  if (m_bPointerInside && m_szTips && m_pRoot) m_pRoot->SetCursorType(-1, this);
  // The face has to be chosen before CControl::Draw, which draws the background from m_pBackTex
  // under CS_TEXBACK.
  m_pBackTex = m_bLeftHeld ? m_pFace[2] : m_bPointerInside ? m_pFace[1] : m_pFace[0];
  CControl::Draw();
  DrawStateCaption(*this, m_szText, m_szAppText, m_bPointerInside, m_bLeftHeld, GetColor());
}

// ---- CCtrlButtonS ----------------------------------------------------------

CCtrlButtonS::CCtrlButtonS() {
  m_nKind = CTRL_WINDOWS;
  m_bFocusToParent = 1;
}

CCtrlButtonS::~CCtrlButtonS() {
  // Only this class's own pictures are freed here; the base destructor runs next and frees its
  // faces and the appended text.
  GuardedCall("CCtrlButtonS::~CCtrlButtonS", __LINE__, [this] { CCtrlButtonS::RelaseseTex(); });
}

bool CCtrlButtonS::Create(CControl* parent, int x, int y, int skinType, int stateCount) {
  GUARD("CCtrlButtonS::Create");
  if (!parent) return false;
  m_nSkinType = skinType;
  m_nMaxState = stateCount - 1;
  m_nState = 0;
  // The loading must come before the base Create below, which needs the size and the picture's
  // offset. With an offset of (3, 2), a button asked for at (50, 60) is placed at (53, 62).
  LoadTex();
  SetColorIndex(255);
  // The three caption colours are read once here; DrawCaption uses these copies and does not ask
  // for the colour index again.
  m_dwNormalColor = GetColor();
  m_dwHoverColor = g_EngineSettings.InterfaceColor(2);
  m_dwPressedColor = g_EngineSettings.InterfaceColor(0);
  return CControl::Create(parent, x + m_nBackOffsetX, y + m_nBackOffsetY, m_nWidth, m_nHeight, CS_TEXBACK | CS_BUTTON,
                          0xFFFFFFFF, nullptr);
}

bool CCtrlButtonS::LoadTex() {
  GUARD("CCtrlButtonS::LoadTex");
  if (m_nSkinType < 1) {
    ReSize(m_nDefaultWidth, m_nDefaultHeight);
    return true;
  }
  // Each further state takes the next skin type's pictures.
  const int type = m_nSkinType + (m_bCheckBox ? 0 : m_nState);
  for (int i = 0; i < 3; i++) {
    if (!m_pTex[i] && g_pGraphic) m_pTex[i] = g_pGraphic->NewTexture();
    if (!m_pTex[i]) continue;
    if (m_bFollowScheme) m_pTex[i]->LoadTexEx(kInterfacePack, GetSkinTexId(type, i), 1);
    else m_pTex[i]->LoadTex(kInterfacePack, GetSkinTexId(type, i), nullptr);
  }
  // Without a first face the size and offsets stay as they were, and the result is still true.
  if (!m_pTex[0]) return true;
  ReSize(m_pTex[0]->GetImageWidth(), m_pTex[0]->GetImageHeight());
  m_nBackOffsetX = m_pTex[0]->GetOffsetX();
  m_nBackOffsetY = m_pTex[0]->GetOffsetY();
  return true;
}

void CCtrlButtonS::RelaseseTex() {
  for (CTexture*& tex : m_pTex) DeleteTex(tex);
  m_pBackTex = nullptr;
}

void CCtrlButtonS::ChangeType(int type) {
  if (type == m_nSkinType) return;
  m_nSkinType = type;
  LoadTex();
}

void CCtrlButtonS::SetState(int state) {
  if (!m_bCheckBox) {
    CCtrlButtonR::SetState(state);
    return;
  }
  // The pictures of a check box do not depend on the state, so nothing is reloaded.
  m_nState = state < 0 ? 0 : state > m_nMaxState ? m_nMaxState : state;
}

void CCtrlButtonS::SetEnable(BYTE enable) {
  GUARD("CCtrlButtonS::SetEnable");
  if ((m_bEnabled != 0) == (enable != 0)) return;
  CControl::SetEnable(enable);
  // ToGray changes the loaded pictures themselves, so enabling needs a fresh load to bring the
  // colours back. A disabled check box keeps its colours.
  RelaseseTex();
  LoadTex();
  if (enable || m_bCheckBox) return;
  for (CTexture* tex : m_pTex) {
    if (tex) tex->ToGray();
  }
}

bool CCtrlButtonS::AnalyseNewbieAim() { return AimedAtOpenStep(*this, GUIDE_BASIC); }
bool CCtrlButtonS::AnalyseHomeGuideNewbieAim() { return AimedAtOpenStep(*this, GUIDE_HOUSE); }
bool CCtrlButtonS::AnalyseGardenGuideNewbieAim() { return AimedAtOpenStep(*this, GUIDE_GARDEN); }
bool CCtrlButtonS::AnalyseRestaurantGuideNewbieAim() { return AimedAtOpenStep(*this, GUIDE_RESTAURANT); }

// A click on the control a guide points at completes that guide's step; the
// garden and restaurant guides then go on to their next step.
bool CCtrlButtonS::OnClick(int index) {
  GUARD("CCtrlButtonS::OnClick");
  // The guide step is completed first, because the base click may end with the parent deleting
  // this button.
  CompleteAimedGuideStep(*this);
  return CCtrlButtonR::OnClick(index);
}

void CCtrlButtonS::Draw() {
  GUARD("CCtrlButtonS::Draw");
  // PassClip comes first because it also updates the enabled flag, which the choice of the face
  // reads.
  if (!PassClip() || !CanDraw()) return;
  // Leaving the button also drops the held flag, so the pressed face does not stay while the
  // pointer is elsewhere.
  if (m_bPointerInside && !MouseOver()) m_bPointerInside = m_bLeftHeld = 0;
  // The pressed face wins, also for a check box whose state is not 0. Hovering or the highlight
  // flag counts only while the button is enabled.
  const int face = (m_bLeftHeld || (m_bCheckBox && m_nState)) ? 2
                   : ((m_bPointerInside || m_bHighlight) && IsEnable()) ? 1
                                                                         : 0;
  m_nCurFace = face;
  m_pBackTex = m_pTex[face];
  CControl::Draw();
  DrawPulse();
  DrawCaption(face);
}

// While a guide points here (or the blink flag is set) the pressed face is
// drawn again, additively, pulsing with the clock.
void CCtrlButtonS::DrawPulse() {
  if (!m_pTex[2] || !(AnalyseNewbieAim() || m_bBlink)) return;
  // The alpha climbs from 0 to 159 within 500 milliseconds and then drops back to 0; 250
  // milliseconds into a cycle it is 80.
  const DWORD alpha = GetTickCount() % 500 * 160 / 500;
  const DWORD color = (alpha << 24) | 0x00FFFFFF;
  // The blend mode belongs to the renderer, not to this button, so it is set back to 0 at the end
  // for whatever is drawn next.
  g_pGraphic->SetBlendMode(3);
  if (m_fScale == 1.0f) {
    // Create added the picture's offset to the control's position, so it is taken off again here.
    DrawTex(-m_nBackOffsetX, -m_nBackOffsetY, m_pTex[2], color);
  } else {
    g_pGraphic->SetBlendMode(20);
    // With scale 0.5, a face offset of 10 and a back offset of 4, the picture is drawn at the
    // screen x plus 5 minus 4.
    const int x = m_nScreenX + static_cast<int>((1 - m_fScale) * m_pTex[2]->GetOffsetX()) - m_nBackOffsetX;
    const int y = m_nScreenY + static_cast<int>((1 - m_fScale) * m_pTex[2]->GetOffsetY()) - m_nBackOffsetY;
    g_pGraphic->DrawTextureZoom(x, y, m_pTex[2], m_fScale, m_fScale, color, nullptr);
    g_pGraphic->SetBlendMode(21);
  }
  g_pGraphic->SetBlendMode(0);
}

void CCtrlButtonS::DrawCaption(int face) {
  const DWORD color = face == 2 ? m_dwPressedColor : (face == 1 && IsEnable()) ? m_dwHoverColor : m_dwNormalColor;
  if (m_szText) {
    const int width = STRLEN(m_szText, 1);
    // A text 30 wide on a button of 80 starts at x 25, at 24 when hovered and at 26 when pressed;
    // y shifts by one pixel in the same way.
    int x = (m_nWidth - width) / 2, y = m_nHeight / 2 - 6;
    if (face == 1 && IsEnable()) x--, y--;
    else if (face == 2) x++, y++;
    // One nonzero offset is enough to replace both coordinates, and the hover and press shifts are
    // lost with them. With m_bAbsCaption, x counts from the left edge and y from the middle:
    // height 40 and offset 5 give 19. Otherwise x counts from the centred position and y from the
    // top, less the back offset.
    if (m_nCaptionOffsetY || m_nCaptionOffsetX) {
      x = m_bAbsCaption ? m_nCaptionOffsetX : (m_nWidth - width) / 2 + m_nCaptionOffsetX;
      y = m_bAbsCaption ? m_nHeight / 2 + m_nCaptionOffsetY - 6 : m_nCaptionOffsetY - m_nBackOffsetY;
    }
    if (m_bAbsCaption && g_pFontCache) {
      // This call bypasses TextOut, so the screen position has to be added here.
      g_pFontCache->DrawScrollText(m_nScreenX + x, m_nScreenY + y, m_szText, color, g_pGraphic->GetWidth(),
                                   g_pGraphic->GetHeight(), 0, 16, 4, 0);
    } else {
      TextOut(x, y, m_szText, color, 0, 0, 1, 1);
    }
  }
  if (m_szAppText) {
    // The appended text is centred on its own, whatever the caption's width, and does not shift
    // with the face.
    const int x = (m_nWidth - STRLEN(m_szAppText, 1)) / 2 + m_nAppOffsetX;
    TextOut(x, m_nHeight / 2 + m_nAppOffsetY - 6, m_szAppText, color, 0, 0, 1, 1);
  }
}
