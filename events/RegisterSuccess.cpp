/*
 * Puts together a notice from fixed sentence pieces and two stored strings, the account and the
 * phone. SetContent supplies the strings, Create takes the window's size from a picture or falls
 * back to a plain panel, and Draw lays the pieces out afresh on each call, so changed strings show
 * with the next drawing. A click on OK passes through Msg to OnClickOKButton, which posts a
 * message for the window's code and leaves the closing to its receiver.
 */
#include "events/RegisterSuccess.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"

namespace {

constexpr DWORD kRegisterWhite = 0xFFFFFFFF, kRegisterRed = 0xFFFF0000;
constexpr int kRegisterTextFont = 1;
// The layout counts bytes of the account, not characters: an account of 8 bytes takes 8 * 6 = 48
// pixels.
constexpr int kRegisterPixelsPerByte = 6;  // half the 12-pixel font
constexpr int kRegisterPanelWidth = 380, kRegisterPanelHeight = 140;

struct SRegisterText {
  int nX, nY;
  // Works as a factor of 0 or 1. With 1 the piece moves right by the account's width, so after an
  // 8-byte account the phone is drawn at x 170 + 48 = 218.
  int nPerByte;  // pixels added per byte of the account
  int nPart;     // 0 a fixed text, 1 the account, 2 the phone
  const char* text;
  DWORD dwColour;
};
const SRegisterText kRegisterTexts[] = {
    {50, 34, 0, 0, "    恭喜您，您已经成功的注册了《奥维克境》帐号", kRegisterWhite},
    {50, 48, 0, 1, nullptr, kRegisterRed},
    {50, 48, 1, 0, "，并申请将您的手机：", kRegisterWhite},
    {170, 48, 1, 2, nullptr, kRegisterRed},
    {50, 62, 0, 0, "与您的帐号进行绑定。您的手机将会免费收到确认短", kRegisterWhite},
    {50, 76, 0, 0, "信，请按照短信的提示信息发送短信完成绑定。 ", kRegisterWhite},
};

}  // namespace

CRegisterSuccess::CRegisterSuccess() : CCtrlMsgBoxQ(1, WND_REGISTER_SUCCESS, 0, 0) {}

CRegisterSuccess::~CRegisterSuccess() {
  if (g_pGraphic && m_pBackground) g_pGraphic->DeleteTexture(&m_pBackground);
}

void CRegisterSuccess::SetContent(const char* account, const char* phone) {
  // A std::string must not be assigned a null pointer, so null becomes an empty text here.
  m_strAccount = account ? account : "";
  m_strPhone = phone ? phone : "";
}

bool CRegisterSuccess::Create(CControl* parent, int x, int y) {
  GUARD("CRegisterSuccess::Create");
  if (g_pGraphic && !m_pBackground) {
    m_pBackground = g_pGraphic->NewTexture();
    if (m_pBackground && !m_pBackground->LoadTex(kInterfacePack, kPicture, nullptr)) g_pGraphic->DeleteTexture(&m_pBackground);
  }
  // Without a texture both sizes are 0, which selects the plain panel below.
  const int width = m_pBackground ? m_pBackground->GetImageWidth() : 0;
  const int height = m_pBackground ? m_pBackground->GetImageHeight() : 0;
  // The window draws its picture itself (the frame drawing would replace a
  // background with its state pictures).
  if (width > 0 && height > 0) return CControl::Create(parent, x, y, width, height, CS_NOBACK, 0xFFFFFFFF, nullptr);
  const bool created = CControl::Create(parent, x, y, kRegisterPanelWidth, kRegisterPanelHeight, CS_NOBACK, 0xFFFFFFFF, nullptr);
  MakePlainPanel(*this, kRegisterPanelWidth, kRegisterPanelHeight);
  return created;
}

void CRegisterSuccess::OnCreate() { CCtrlMsgBoxQ::OnCreate(); }

bool CRegisterSuccess::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRegisterSuccess::Msg");
  // The button pointer is tested first, so a click whose data is 0 can't match a button that was
  // never made.
  if (code == CN_CLICK && m_pOkButton && reinterpret_cast<const CControl*>(data) == m_pOkButton) {
    OnClickOKButton();
    return true;
  }
  return CCtrlMsgBoxQ::Msg(code, type, data);
}

void CRegisterSuccess::Draw() {
  GUARD("CRegisterSuccess::Draw");
  if (!IsShow()) return;
  // The picture goes first, then the base window's own drawing, and the text last so that it stays
  // on top.
  if (m_pBackground) DrawTex(0, 0, m_pBackground, 0xFFFFFFFF);
  CCtrlWindowS::Draw();
  if (!g_pFontCache) return;
  const int accountBytes = static_cast<int>(m_strAccount.size());
  for (const SRegisterText& line : kRegisterTexts) {
    // The table's text is null for parts 1 and 2, so those have to come from the stored strings.
    const char* text = line.nPart == 1 ? m_strAccount.c_str() : line.nPart == 2 ? m_strPhone.c_str() : line.text;
    g_pFontCache->DrawTextA(m_nScreenX + line.nX + line.nPerByte * kRegisterPixelsPerByte * accountBytes, m_nScreenY + line.nY,
                            text, line.dwColour, kRegisterTextFont, 0, 0, 0);
  }
}

void CRegisterSuccess::OnClickOKButton() { PostWnd(WND_REGISTER_SUCCESS, m_nCloseSubtype, 0); }
