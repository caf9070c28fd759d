/*
 * Builds and draws the volcano island's small windows: a text in a rectangle, with an optional
 * picture attached at the left or top. A constructor chooses size, text rectangle, side picture
 * and script number, ProcessParameter may then set the position, and the base OnCreate turns these
 * into text and place, so both must come before it. From then on m_strText is the shared state:
 * name messages and the altar's refresh rewrite it, and OnDraw prints what it holds. Windows with
 * a limited life check it while drawing and close through a pushed message. The purchase window
 * also sends the order for its item.
 */
#include "events/VolcanoWnds.h"

#include <string>

#include "controls/CtrlTemplateIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "model/events/VolcanoIsland.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootWindow.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kVolcanoBlack = 0xFF000000, kVolcanoBlue = 0xFF0000FF;
constexpr int kVolcanoFont = 1;
constexpr int kVolcanoBytePixels = 6;
constexpr int kVolcanoLineGap = 4;
constexpr int kAltarPicture = 7708;
constexpr int kAltarPictureX = 10, kAltarPictureY = 10;
constexpr int kCommonMsgX = 266, kCommonMsgY = 52;

int VolcanoScreenWidth() { return g_pGraphic ? g_pGraphic->GetWidth() : 0; }
int VolcanoScreenHeight() { return g_pGraphic ? g_pGraphic->GetHeight() : 0; }

// The search resumes behind the inserted value, so a value that contains the tag itself is not
// replaced again and the loop ends. The tag must not be empty, since an empty key matches at every
// position.
void ReplaceAll(std::string& text, const char* tag, const std::string& value) {
  const std::string key = tag;
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
}

// A fixed sale: the item, its script slot, its position, whether it has the
// side picture.
struct SAutoSaleRow {
  int nItem;
  int nScript;
  int nX, nY;
  bool bSidePicture;
};
// A position of 0, 0 is not the screen's corner: the base OnCreate centres an axis whose value is
// 0.
const SAutoSaleRow kAutoSaleRows[] = {
    {3121, 11, 445, 50, true}, {3120, 12, 150, 10, true}, {2855, 13, 0, 0, false},
    {3690, 14, 0, 0, false},   {3486, 15, 0, 0, false},
};
// Used for an item without a row of its own: centred, no side picture, and the text of the custom
// slot.
const SAutoSaleRow kAutoSaleOther = {0, CXmlVolcanoMgr::kCustomSlot, 0, 0, false};

}  // namespace

// ---- the base -----------------------------------------------------------

CVolcanoScriptBassWnd::CVolcanoScriptBassWnd() {
  // These are defaults for all the windows here; a derived constructor runs later and may override
  // them, as CAutoSaleWnd does with AUTO_REOPEN.
  m_nFirstPiecePic = kFirstFramePicture;
  SetStyleEx(STYLEEX_FRAME);
  m_dwAutoFlags &= ~AUTO_REOPEN;
}

CVolcanoScriptBassWnd::~CVolcanoScriptBassWnd() {
  // The side picture belongs to this window, which loaded it in OnCreate and gives it back here.
  // Without g_pGraphic there is nothing left to release it through.
  if (g_pGraphic && m_pSidePicture) g_pGraphic->DeleteTexture(&m_pSidePicture);
}

void CVolcanoScriptBassWnd::ProcessParameter(intptr_t data) {
  // Zero means that no position was given, so the one set by the constructor stays. Otherwise
  // 0x0034010A, for example, gives x 266 and y 52.
  if (!data) return;
  const auto word = static_cast<uint32_t>(data);
  m_nPosX = static_cast<int>(word & 0xFFFF);
  m_nPosY = static_cast<int>(word >> 16);
}

intptr_t CVolcanoScriptBassWnd::PosWord() const {
  // The inverse of ProcessParameter, so another window can be opened at the same place. It packs
  // the requested position, not the shifted and clamped one, so the receiving window can apply its
  // own side picture's shift. If both coordinates are 0 the word is 0, which the receiver takes as
  // no position.
  return static_cast<intptr_t>((static_cast<uint32_t>(m_nPosY) & 0xFFFF) << 16 | (static_cast<uint32_t>(m_nPosX) & 0xFFFF));
}

void CVolcanoScriptBassWnd::OnCreate() {
  GUARD("CVolcanoScriptBassWnd::OnCreate");
  // A script number left at -1, as in the common message window, loads nothing here; that window
  // gets its text from a message.
  if (m_nScript >= 0 && m_nScript < CXmlVolcanoMgr::kScripts) {
    m_strText = g_XmlVolcanoMgr.GetScript(m_nScript);
  } else if (m_nScript > CXmlVolcanoMgr::kCustomSlot) {
    m_strText = g_XmlVolcanoMgr.GetCustomText();
  }
  ReSize(m_nWndWidth, m_nWndHeight);
  SetCloseButton(m_nWndWidth - 23, 9, kCloseLook);

  int shiftX = 0, shiftY = 0;
  if (m_nSideKind == SIDE_LEFT || m_nSideKind == SIDE_TOP) {
    m_pSidePicture = LoadInterfacePicture(m_nSideKind == SIDE_LEFT ? kLeftPicture : kTopPicture);
    m_nSideWidth = m_pSidePicture ? m_pSidePicture->GetImageWidth() : 0;
    m_nSideHeight = m_pSidePicture ? m_pSidePicture->GetImageHeight() : 0;
    if (m_nSideKind == SIDE_LEFT) {
      // The window is shifted by these offsets and Draw subtracts them again, so the picture takes
      // the requested position and the window stands beside it. With a left picture 60 pixels wide
      // the window moves 59 to the right, sharing one column with the picture, and 100 up.
      m_nSideDx = m_nSideWidth - 1;
      m_nSideDy = -100;
    } else {
      // With a top picture 80 pixels high the window moves 79 down, sharing one row with it, and
      // 30 to the left.
      m_nSideDx = -30;
      m_nSideDy = m_nSideHeight - 1;
    }
    shiftX = m_nSideDx;
    shiftY = m_nSideDy;
  }
  // Each axis is centred on its own when its value is 0: a 232 wide window on an 800 wide screen
  // starts at x 284, before the side picture's shift.
  int x = m_nPosX ? m_nPosX : (VolcanoScreenWidth() - m_nWndWidth) / 2;
  int y = m_nPosY ? m_nPosY : (VolcanoScreenHeight() - m_nWndHeight) / 2;
  x += shiftX;
  y += shiftY;
  // The side picture keeps its offsets: it moves with the window when the
  // window is pulled back onto the screen.
  if (y < kScreenMargin) y = kScreenMargin;
  // This check comes last, so for a window too tall for both margins the bottom one wins. On a 600
  // high screen the lower edge may reach 580.
  if (y + m_nWndHeight > VolcanoScreenHeight() - kScreenMargin) y = VolcanoScreenHeight() - kScreenMargin - m_nWndHeight;
  // Pulled up to the margin on an 800 x 600 screen, a tall window (the
  // protection's details) reaches beside the HUD's buttons, its close over
  // them: it goes down below them.
  KeepClearOfHud(x, y, m_nWndWidth, m_nWndHeight, false);
  Move(x, y);
  SetBack(kBackColour, nullptr);
}

void CVolcanoScriptBassWnd::OnDraw() {
  if (m_strText.empty() || !g_pFontCache) return;
  g_pFontCache->DrawScrollText(m_nScreenX + m_rcText.x, m_nScreenY + m_rcText.y, m_strText.c_str(), kVolcanoBlack,
                               m_rcText.w, m_rcText.h, 0, 0, kVolcanoLineGap, 0);
}

void CVolcanoScriptBassWnd::Draw() {
  if (!IsShow()) return;
  CCtrlWindowSAuto::Draw();
  // Drawn after the window itself, so the picture lies on top where the two overlap.
  if (m_pSidePicture && g_pGraphic) {
    g_pGraphic->DrawTex(m_nScreenX - m_nSideDx, m_nScreenY - m_nSideDy, m_pSidePicture, 0xFFFFFFFF);
  }
}

// The change is made in m_strText itself and the tag is gone afterwards. To put in a new value the
// script has to be fetched again first, as UpdateAltarText does.
void CVolcanoScriptBassWnd::ReplaceTag(const char* tag, const std::string& value) { ReplaceAll(m_strText, tag, value); }

bool CVolcanoScriptBassWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CVolcanoScriptBassWnd::Msg");
  // The name must arrive after OnCreate, which loads the script and would overwrite a text already
  // filled in. A null name is consumed without changing anything.
  if (static_cast<int>(code) == m_nWndCode && type == TYPE_TARGET_NAME) {
    if (const char* name = reinterpret_cast<const char*>(data)) {
      m_strTargetName = name;
      ReplaceTag("[TargetName]", m_strTargetName);
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// The drawing code calls this and goes on using the window's members, so the window must still
// exist when this returns; the close is therefore pushed as a message.
void CVolcanoScriptBassWnd::CloseSelf() { CSelfHelper::PushFrameMsg(m_nWndCode, AUTO_TYPE_CLOSE, 0); }

// ---- gem and soul ball ------------------------------------------------------

CSoleBallWnd::CSoleBallWnd() {
  SetSize(232, 167);
  SetTextRect(14, 50, 203, 96);
  SetSidePicture(SIDE_TOP);
  m_nScript = 0;
}

DWORD CSoleBallWnd::Experience() const { return g_VolcanoIslandMgr.m_dwGemExp; }

// Shared with the public soul ball window, which only overrides Experience, so the number is read
// afresh at each drawing.
void CSoleBallWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  if (!g_pFontCache) return;
  static const char kStored[] = "已存储经验值：";
  const int x = m_nScreenX + 38, y = m_nScreenY + 23;
  g_pFontCache->DrawTextA(x, y, kStored, kVolcanoBlack, kVolcanoFont, 0, 0, 0);
  const std::string value = std::to_string(Experience());
  // The number starts right behind the label: its offset is the label's length in bytes, without
  // the final zero, times 6 pixels. It therefore depends on the encoding of the label as well as
  // on the font.
  g_pFontCache->DrawTextA(x + kVolcanoBytePixels * static_cast<int>(sizeof kStored - 1), y, value.c_str(), kVolcanoBlue,
                          kVolcanoFont, 0, 0, 0);
}

CPubSoulBallExpWnd::CPubSoulBallExpWnd() {
  SetTextRect(14, 40, 203, 110);
  m_nScript = 6;
}

DWORD CPubSoulBallExpWnd::Experience() const { return g_VolcanoIslandMgr.m_dwBallExp; }

// ---- altar ---------------------------------------------------------------

CAltarBasicWnd::CAltarBasicWnd() {
  SetSize(232, 165);
  SetTextRect(125, 22, 100, 135);
  SetSidePicture(SIDE_TOP);
  m_nScript = 1;
}

void CAltarBasicWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  DrawTexById(kAltarPictureX, kAltarPictureY, kAltarPicture, kInterfacePack, 0xFFFFFFFF);
}

CPubSoulBallCloseWnd::CPubSoulBallCloseWnd() {
  SetSize(232, 165);
  SetTextRect(120, 30, 90, 100);
  SetSidePicture(SIDE_TOP);
  m_nScript = 2;
}

// The base constructor has already set script 2; size, picture, refresh and closing at 0 minutes
// are inherited unchanged.
CPubSoulBallOpenWnd::CPubSoulBallOpenWnd() { m_nScript = 3; }

DWORD CPubSoulBallCloseWnd::UpdateAltarText() {
  // Rounds up, so 61 seconds show as 2 minutes and 1 second as 1. The result is 0 only when no
  // time remains, which is what OnDraw closes on.
  const DWORD minutes = (g_VolcanoIslandMgr.GetRemainSec(0) + 59) / 60;
  const char* script = g_XmlVolcanoMgr.GetScript(m_nScript);
  // Starts from the raw script each time because the previous call has used up the tag. A
  // std::string must not be assigned a null pointer, hence the fallback.
  m_strText = script ? script : "";
  ReplaceTag("[AltarTIME]", std::to_string(minutes));
  return minutes;
}

void CPubSoulBallCloseWnd::OnCreate() {
  CVolcanoScriptBassWnd::OnCreate();
  // Must follow the base OnCreate, which loads the script with the tag still in it. The returned
  // minutes are ignored here; a window opened at 0 closes at its first refresh.
  UpdateAltarText();
  m_dwUpdateTick = GetTickCount();
}

void CPubSoulBallCloseWnd::OnDraw() {
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when GetTickCount wraps around to 0.
  if (now - m_dwUpdateTick > kRefreshMs) {
    if (UpdateAltarText() == 0) CloseSelf();
    m_dwUpdateTick = now;
  }
  CVolcanoScriptBassWnd::OnDraw();
  DrawTexById(kAltarPictureX, kAltarPictureY, kAltarPicture, kInterfacePack, 0xFFFFFFFF);
}

// ---- common message -----------------------------------------------------

CCommonVolcanoMsgWnd::CCommonVolcanoMsgWnd() {
  SetSize(232, 80);
  SetTextRect(12, 15, 204, 46);
  SetSidePicture(SIDE_TOP);
  m_dwCreated = VolcanoFrameTick();
}

void CCommonVolcanoMsgWnd::ProcessParameter(intptr_t) { SetPos(kCommonMsgX, kCommonMsgY); }

bool CCommonVolcanoMsgWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == AUTO_COMMON_VOLCANO_MSG && type == TYPE_TEXT) {
    // The text is copied, so the sender's buffer is not needed afterwards. A null pointer keeps
    // the present text.
    if (data) m_strText = reinterpret_cast<const char*>(data);
    return true;
  }
  if (code == AUTO_COMMON_VOLCANO_MSG && type == TYPE_LIFE) {
    // The life arrives in seconds and is multiplied in 64 bits, then capped: 5 gives 5000 ms,
    // while 4294968 would exceed 32 bits and becomes 0xFFFFFFFF. A later message changes the
    // length, but the time still runs from construction.
    const uint64_t life = static_cast<uint64_t>(static_cast<uint32_t>(data)) * 1000;
    m_dwLife = life > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(life);
    return true;
  }
  return CVolcanoScriptBassWnd::Msg(code, type, data);
}

void CCommonVolcanoMsgWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  if (m_dwLife && VolcanoFrameTick() - m_dwCreated >= m_dwLife) CloseSelf();
}

// ---- quick purchase -----------------------------------------------------

CAutoSaleWnd::CAutoSaleWnd() {
  SetSize(232, 200);
  SetTextRect(12, 11, 188, 64);
  // The base constructor has cleared this flag; a new request here must reopen the window with its
  // own item.
  m_dwAutoFlags |= AUTO_REOPEN;
}

void CAutoSaleWnd::ProcessParameter(intptr_t data) {
  const auto* request = reinterpret_cast<const PopNoticeData*>(data);
  if (!request) return;
  m_wItem = static_cast<WORD>(request->nKind);
  const std::string text = request->strText.substr(0, kMaxText);
  // Counted in bytes: a text of 4 or fewer is treated as none, and the item's row then supplies
  // script and position. The side picture comes from the row in both cases.
  const bool ownText = text.size() > 4;
  // The text waits in the shared manager until OnCreate copies it into m_strText.
  if (ownText) g_XmlVolcanoMgr.SetCustomText(text.c_str());
  const SAutoSaleRow* row = &kAutoSaleOther;
  for (const SAutoSaleRow& r : kAutoSaleRows) {
    if (r.nItem == m_wItem) row = &r;
  }
  m_nSideKind = row->bSidePicture ? SIDE_TOP : SIDE_NONE;
  m_nButtonLook = kBuyLook;
  if (ownText) {
    // Every template in use is above 16, so the slot names the custom text.
    m_nScript = m_wItem;
    SetPos(request->nX, request->nY);
  } else {
    m_nScript = row->nScript;
    SetPos(row->nX, row->nY);
  }
}

void CAutoSaleWnd::OnCreate() {
  GUARD("CAutoSaleWnd::OnCreate");
  CVolcanoScriptBassWnd::OnCreate();
  m_pBuy = AddLookButton(this, 16, 160, m_nButtonLook, nullptr);
  // Centring needs the button's own width, known only once it exists, so the x of 16 above is
  // provisional.
  if (m_pBuy) m_pBuy->Move((m_nWidth - m_pBuy->m_nWidth) / 2, 160);
  m_pIcon = new CCtrlTemplateIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->CreateTemplate(this, kIconX, kIconY, m_wItem);
}

void CAutoSaleWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  if (m_pIcon) DrawTexById(m_pIcon->m_nX - 3, m_pIcon->m_nY - 3, kIconFrame, kInterfacePack, 0xFFFFFFFF);
}

bool CAutoSaleWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CAutoSaleWnd::Msg");
  if (code == CN_CLICK && m_pBuy && data == reinterpret_cast<intptr_t>(m_pBuy)) {
    // Clicking buys one piece and then takes the same way out as the close button.
    if (g_pGameControl) g_pGameControl->SEND_BuySingleByItemIndex(m_wItem, 0, 1);
    OnClickCloseButton();
    return true;
  }
  return CVolcanoScriptBassWnd::Msg(code, type, data);
}
