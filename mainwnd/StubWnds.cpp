// The stand-ins of the hand-managed windows, one class a window, each registered under the window's own class name.
#include "mainwnd/StubWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "guild/GuildCoreWnds.h"
#include "guild/GuildCreateWnd.h"
#include "guild/GuildFunWnd.h"
#include "guild/GuildListWnds.h"
#include "guild/GuildRankWnds.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"

CTagClass CStubHandWnd::s_TagClass("CStubHandWnd", &CCtrlWindowS::s_TagClass, sizeof(CStubHandWnd),
                                   &NewTagObject<CStubHandWnd>, "CStubHandWnd", 1);

namespace {

constexpr DWORD kBackColor = 0xE0202838;
constexpr DWORD kFrameColor = 0xFF8090B0;
constexpr DWORD kNameColor = 0xFFFFFFFF;
constexpr int kCloseSkin = 4;
constexpr int kCascadeSteps = 16;  // stand-ins open in a cascade by code

}  // namespace

void MakePlainPanel(CCtrlWindowS& wnd, int width, int height) {
  wnd.ReSize(width, height);
  wnd.m_dwStyle = (wnd.m_dwStyle & ~(CS_NOBACK | CS_TEXBACK)) | CS_FILLBACK;
  wnd.SetBack(kBackColor, nullptr);
  wnd.SetFrame(1, kFrameColor);
}

void MakeStubPanel(CCtrlWindowS& wnd, int slot, bool closeButton) {
  MakePlainPanel(wnd, kStubWidth, kStubHeight);
  if (wnd.m_nX == 0 && wnd.m_nY == 0 && !wnd.GetClassFlag()) {
    const int step = slot % kCascadeSteps;
    wnd.Move(24 + step * 20, 24 + step * 16);
  }
  if (closeButton) wnd.SetCloseButton(kStubWidth - 12, 4, kCloseSkin);
}

void DrawStubName(CCtrlWindowS& wnd) { wnd.TextOut(6, 6, wnd.GetDTIName(), kNameColor, 0, 0, 0, 1); }

REGISTER_TAG_CLASS(CGuildFunWnd, CCtrlWindowSAuto, "CGuildFunWnd", 1);
REGISTER_TAG_CLASS(CGuildMCrystalWnd, CCtrlWindowSAuto, "CGuildMCrystalWnd", 1);
REGISTER_TAG_CLASS(CGuildSetMCNum, CCtrlWindowSAuto, "CGuildSetMCNum", 1);
REGISTER_TAG_CLASS(CCoreRankWnd, CCtrlWindowSAuto, "CCoreRankWnd", 1);
REGISTER_TAG_CLASS(CAssnRankWnd, CCtrlWindowSAuto, "CAssnRankWnd", 1);
REGISTER_TAG_CLASS(CGuildInputWnd, CCtrlWindowSAuto, "CGuildInputWnd", 1);

// ---- hand-managed stand-ins ----------------------------------------------------------

CStubHandWnd::CStubHandWnd() {
  static int made = 0;
  m_nSerial = ++made;
}

bool CStubHandWnd::Create(CControl* parent, int flag) {
  GUARD("CStubHandWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    MakeStubPanel(*this, static_cast<int>(m_nWndCode - RANGE_HAND_MANAGED.nFirst), m_bClosable);
  }
  return created;
}

void CStubHandWnd::Draw() {
  GUARD("CStubHandWnd::Draw");
  CCtrlWindowS::Draw();
  DrawStubName(*this);
}

bool CStubHandWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (RANGE_HAND_MANAGED.Has(code)) {
    m_nCodesTaken++;
    m_nLastType = type;
    m_nLastData = data;
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CStubHandWnd::OnClickCloseButton() {
  if (m_bClosable) PostWnd(m_nWndCode, m_nCloseType, 0);
}

void CStubHandWnd::Note(const char* name, intptr_t a, intptr_t b) {
  m_Calls.push_back(std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
}

void NoteStubCall(CControl* wnd, const char* name, intptr_t a, intptr_t b) {
  if (wnd && wnd->IsKindOf(&CStubHandWnd::s_TagClass)) static_cast<CStubHandWnd*>(wnd)->Note(name, a, b);
}

// A hand-managed stand-in under the class name of its window; `tag` is the
// name the root asks for (the class name, unless a class of that name exists
// already without being a window yet).
#define STUB_HAND_WND_TAG(cls, tag)         \
  class cls final : public CStubHandWnd {   \
    DECLARE_TAG_CLASS()                     \
    DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)    \
  };                                        \
  REGISTER_TAG_CLASS(cls, CStubHandWnd, tag, 1)
#define STUB_HAND_WND(cls) STUB_HAND_WND_TAG(cls, #cls)

// The screens and the game's windows.
// The windows of the code table.
REGISTER_TAG_CLASS(CGuildCreateWndQ, CCtrlWindowS, "CGuildCreateWndQ", 1);
REGISTER_TAG_CLASS(CGuildEditWndS, CCtrlWindowS, "CGuildEditWndS", 1);

// The windows of the codes with rules of their own.
