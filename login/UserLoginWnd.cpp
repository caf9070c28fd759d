/*
 * Runs the account screen: it collects the account and password, in picture mode also the answer
 * to a picture, and submits them for the login. Tables place the controls for both modes. The OK
 * button and Enter lead through Submit, which opens the connection when needed, to SendUserPwd;
 * with the GM setting on, Submit asks for a passcode instead. Msg also handles the codes that
 * follow an answer to the login. Draw does what repeats by frame: the fade, the soft keyboard's
 * state, the request for focus and the automatic login. g_LoginState records whether connection
 * and login were started.
 */
#include "login/UserLoginWnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/AppState.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "login/LoginState.h"
#include "login/LoginWnd.h"
#include "engine/core/MD5.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/d3d/D3dx8.h"
#include "platform/win32/Clock.h"
#include "platform/win32/FileName.h"
#include "platform/win32/Window.h"

int g_nUserLoginMode = CUserLoginWnd::MODE_NORMAL;
const char kSoftKeyboardTip[] = "填写密码的时候，使用\n软键盘输入会更安全";
int g_nCodeRefreshClicks = 0;

namespace {

const char kSavedAccountFile[] = "data/tempid.bak";  // under the base path
const char kTooLongText[] = "很遗憾，该游戏账号与密码无法超过二十位！";
const char kSavedText[] = "保存成功!";
const char kPasscodePrompt[] = "请输入Passcode：";
const int kEditFont = 1;
const DWORD kEditStyle = 2049;
const int kFadeStepPlus = 4;
// Adds 6 to the alpha byte and leaves the colour bytes alone. Draw stops at 0xFFFFFFFF, so the
// starting alpha has to lie a multiple of 6 below 255: from 3, for example, 42 steps reach it
// exactly.
const DWORD kFadeStep = 0x06000000;
const int kDecorPicture = 6339;
const DWORD kButtonsGraceMs = 500;  // after the connection starts, the side buttons stay usable
const intptr_t kSoftKeyChar = 0, kSoftKeyDelete = 1, kSoftKeyEnter = 2;
const int kSoftKeyLimit = 21;       // a soft key appends while the text is shorter

// A control of the account window in either mode: its place in mode 0 and
// mode 1 (x -1: not in that mode), its look and its tip.
struct SButtonPlace {
  CCtrlButtonS* CUserLoginWnd::*pMember;
  int x0, y0, x1, y1;
  int nStyle;
  const char* szTip;
};
const SButtonPlace kButtons[] = {
    {&CUserLoginWnd::m_pOk, 239, 26, 239, 66, 71, "点击这里就可以进入下一步"},
    {&CUserLoginWnd::m_pSave, 20, 93, 20, 216, 70, "点击该按钮，自动保存帐号。"},
    {&CUserLoginWnd::m_pHelp, 129, 93, 129, 216, 74, "可以登陆奥维克境客服论坛\n寻求在线帮助或电话咨询"},
    {&CUserLoginWnd::m_pSoftKeyboard, 238, 93, 238, 216, 273, kSoftKeyboardTip},
    {&CUserLoginWnd::m_pRefresh, -1, -1, 200, 185, 792, "每次登录只可以刷新五次"},
};

struct SEditPlace {
  CCtrlEdit* CUserLoginWnd::*pMember;
  int x0, y0, x1, y1;
  int nWidth, nHeight;
  int nLimit;
  bool bPassword;
};
// The code field has x -1 in mode 0 and is made in picture mode only, like the refresh button
// above; code that uses either has to allow for its absence.
const SEditPlace kEdits[] = {
    {&CUserLoginWnd::m_pAccount, 96, 31, 99, 58, 132, 16, CUserLoginWnd::kMaxLength, false},
    {&CUserLoginWnd::m_pPassword, 96, 64, 99, 91, 132, 16, CUserLoginWnd::kMaxLength, true},
    {&CUserLoginWnd::m_pCode, -1, -1, 99, 124, 137, 15, CUserLoginWnd::kMaxAnswer, false},
};

struct SPlusButton {
  CCtrlButtonS* CUserLoginWndPlus::*pMember;
  int x, y, nStyle;
  const char* szTip;
};
const SPlusButton kPlusButtons[] = {
    {&CUserLoginWndPlus::m_pRegister, 18, 35, 73, "如果想申请一个新的帐号，请\n点击这里"},
    {&CUserLoginWndPlus::m_pChangePassword, 113, 35, 75, "点击修改帐号\n的密码。"},
    {&CUserLoginWndPlus::m_pQuit, 226, 35, 72, "退出游戏"},
};

const int kPlusY[2] = {154, 268};
const int kDecorY[2] = {147, 261};  // the second picture lies 7 lower

bool LoginButtonEnabled(CCtrlButtonS* button) { return button && button->IsEnable(); }

void EnableLoginButton(CCtrlButtonS* button, bool enable) {
  if (button) button->SetEnable(enable);
}

bool HasSpace(const char* text) { return std::strchr(text, ' ') != nullptr; }

// The length rule of both submissions: a field shorter than 3 bytes is
// refused silently, one longer than 20 with the alert.
bool LengthsAccepted(const char* account, const char* password) {
  // The short test comes first: a 2-byte account with a 25-byte password is refused without the
  // alert. Lengths are in bytes, so a two-byte character counts twice.
  const size_t accountLength = std::strlen(account), passwordLength = std::strlen(password);
  if (accountLength < CUserLoginWnd::kMinLength || passwordLength < CUserLoginWnd::kMinLength) return false;
  if (accountLength > CUserLoginWnd::kMaxLength || passwordLength > CUserLoginWnd::kMaxLength) {
    CMsgBoxMgr::PopSimpleAlert(kTooLongText, 0, 0, 0, 0);
    return false;
  }
  return true;
}

bool GmPasscodeOn() { return g_pGameData && g_pGameData->m_Config.m_bGM; }

void SavedAccountPath(char* out, size_t size) { std::snprintf(out, size, "%s%s", g_szBasePath, kSavedAccountFile); }

}  // namespace

// ---- the saved account ----------------------------------------------------------

bool ScrambleAccount(const char* account, unsigned char out[CUserLoginWnd::kSavedSize]) {
  // Stores the complement of the length, then the complemented characters from last to first, then
  // zeros up to kSavedSize: "abc" becomes FC 9C 9D 9E. UnscrambleAccount reads this layout, so the
  // two must change together. A null account counts as empty; one that is too long returns false
  // and leaves out untouched.
  const size_t length = account ? std::strlen(account) : 0;
  if (length > CUserLoginWnd::kSavedSize - 1) return false;
  std::memset(out, 0, CUserLoginWnd::kSavedSize);
  out[0] = static_cast<unsigned char>(~length);
  for (size_t i = 0; i < length; i++) out[1 + i] = static_cast<unsigned char>(~account[length - 1 - i]);
  return true;
}

bool UnscrambleAccount(const unsigned char* bytes, size_t length, char* out, size_t size) {
  if (size == 0) return false;
  out[0] = '\0';
  if (!bytes || length < 1) return false;
  // The count comes from the file, so it is checked against the format, the bytes read and the
  // caller's buffer before anything is copied. A refused file leaves out as an empty string. For a
  // first byte of FC the count is 3, and bytes 3, 2 and 1 give the characters in order.
  const size_t count = static_cast<unsigned char>(~bytes[0]);
  if (count > CUserLoginWnd::kSavedSize - 1 || count + 1 > length || count + 1 > size) return false;
  for (size_t i = 0; i < count; i++) out[i] = static_cast<char>(~bytes[count - i]);
  out[count] = '\0';
  return true;
}

bool CUserLoginWnd::SaveID() {
  GUARD("CUserLoginWnd::SaveID");
  unsigned char bytes[kSavedSize];
  // Scrambling comes before the file is opened, because "wb" empties it: an account that is too
  // long leaves the earlier save in place.
  if (!m_pAccount || !ScrambleAccount(m_pAccount->GetText(), bytes)) return false;
  char path[300];
  SavedAccountPath(path, sizeof path);
  FILE* file = platform::OpenFile(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
  std::fclose(file);
  if (written) CMsgBoxMgr::PopSimpleAlert(kSavedText, 0, 0, 0, 0);
  return written;
}

void CUserLoginWnd::LoadID(char* out, size_t size) {
  GUARD("CUserLoginWnd::LoadID");
  // Emptied before the file is opened, so that a missing file gives an empty account.
  if (size) out[0] = '\0';
  char path[300];
  SavedAccountPath(path, sizeof path);
  FILE* file = platform::OpenFile(path, "rb");
  if (!file) return;
  unsigned char bytes[kSavedSize];
  const size_t read = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  UnscrambleAccount(bytes, read, out, size);
}

// ---- the plus window ----------------------------------------------------------

CUserLoginWndPlus::CUserLoginWndPlus() { SetFadeStep(kFadeStepPlus); }

// Without a frame picture of its own the plus window is a strip of the
// account window's width that holds its three buttons.
bool CUserLoginWndPlus::Create(CControl* parent, int flag) {
  GUARD("CUserLoginWndPlus::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(kWidth, kHeight);
  return created;
}

void CUserLoginWndPlus::OnCreate() {
  GUARD("CUserLoginWndPlus::OnCreate");
  for (const SPlusButton& b : kPlusButtons) this->*b.pMember = NewLoginButton(this, b.x, b.y, b.nStyle, b.szTip);
}

bool CUserLoginWndPlus::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CUserLoginWndPlus::Msg");
  if (code != CN_CLICK) return CCtrlWindowS::Msg(code, type, data);
  const CControl* clicked = reinterpret_cast<const CControl*>(data);
  if (clicked == m_pQuit) {
    OnClickCloseButton();
  } else if (clicked == m_pRegister && LoginButtonEnabled(m_pRegister)) {
    PostWnd(LOGIN_REGISTRATION, 0);
  } else if (clicked == m_pChangePassword && LoginButtonEnabled(m_pChangePassword)) {
    // Opens the connection unless an earlier step already did; in picture mode none is opened
    // here.
    if (!g_LoginState.bConnectStarted && g_nUserLoginMode == CUserLoginWnd::MODE_NORMAL) StartLoginConnection();
    PostWnd(LOGIN_SOFT_KEYBOARD, 1);
    PostWnd(LOGIN_CHANGE_PASSWORD);
  }
  return true;
}

void CUserLoginWndPlus::OnClickCloseButton() { QuitFromLogin(); }

// Posts the message instead of sending it, so the click handler that called this can return before
// the window procedure gets WM_DESTROY.
void QuitFromLogin() { PostMessage(g_App.hWnd, WM_DESTROY, 0, 0); }

// ---- the account window ----------------------------------------------------------

CUserLoginWnd::CUserLoginWnd(int mode) : m_nMode(mode) {
  // The resets stand before StartLoginConnection below, so that they cannot wipe out the state of
  // a connection opened there.
  g_LoginState.bConnectStarted = false;
  g_LoginState.dwConnectTick = 0;
  g_nUserLoginMode = mode;
  m_nFrameBase = GetStyleTexId(33);
  SetClassFrame(mode == MODE_PICTURE ? kPictureFrame : kNormalFrame);
  if (mode == MODE_NORMAL && g_CommandLine.bGiven) StartLoginConnection();
}

CUserLoginWnd::~CUserLoginWnd() {
  GuardedCall("CUserLoginWnd::~CUserLoginWnd", __LINE__, [this] {
    SetClassPos(m_nScreenX, m_nScreenY);
    // While bLoginSent is set, Draw holds back the automatic login; clearing it lets the next
    // window send one.
    g_LoginState.bLoginSent = false;
    if (m_pPassword) m_pPassword->WipeText();
    ReleasePicture();
  });
}

void CUserLoginWnd::OnCreate() {
  GUARD("CUserLoginWnd::OnCreate");
  const int screenW = g_pGraphic ? g_pGraphic->GetWidth() : 0;
  const int screenH = g_pGraphic ? g_pGraphic->GetHeight() : 0;
  Move((screenW - m_nWidth) / 2, (screenH - m_nHeight) / 2);
  ReSize(kWidth, kHeight);
  const int m = m_nMode == MODE_PICTURE ? 1 : 0;
  m_pPlus = new CUserLoginWndPlus;
  AddControl(m_pPlus, -1);
  m_pPlus->Create(this, 0);
  m_pPlus->Move(0, kPlusY[m]);
  for (const SButtonPlace& b : kButtons) {
    const int x = m ? b.x1 : b.x0, y = m ? b.y1 : b.y0;
    if (x >= 0) this->*b.pMember = NewLoginButton(this, x, y, b.nStyle, b.szTip);
  }
  for (const SEditPlace& e : kEdits) {
    const int x = m ? e.x1 : e.x0, y = m ? e.y1 : e.y0;
    if (x < 0) continue;
    CCtrlEdit* edit = new CCtrlEdit;
    AddControl(edit, -1);
    edit->Create(this, kEditFont, -1, 0xFFFFFFFF, kEditStyle, x, y, e.nWidth, e.nHeight);
    edit->SetMaxLength(e.nLimit);
    if (e.bPassword) edit->SetPassword(1);
    this->*e.pMember = edit;
  }
  if (m_nMode == MODE_NORMAL) {
    if (g_CommandLine.bGiven && g_CommandLine.szUser[0]) {
      m_pAccount->SetText(g_CommandLine.szUser);
    } else {
      char saved[kSavedSize];
      LoadID(saved, sizeof saved);
      m_pAccount->SetText(saved);
    }
  }
  // Picture mode fills in no saved account, so the focus starts in the account field there. In
  // normal mode a known account sends it on to the password.
  if (m_pAccount->GetLength() == 0) {
    FocusEdit(m_pAccount);
  } else if (m_nMode == MODE_NORMAL) {
    FocusEdit(m_pPassword);
  }
}

void CUserLoginWnd::OnClickCloseButton() { QuitFromLogin(); }

bool CUserLoginWnd::IsStaffAccount(const char* account) {
  // Seven characters: qxgm in either case, then a number from 1 to 100. "QXGM007" and "qxgm100"
  // pass, "qxgm000" and "qxgm101" do not.
  if (!account || std::strlen(account) != 7) return false;
  static const char kPrefix[] = "qxgm";
  for (int i = 0; i < 4; i++) {
    char c = account[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kPrefix[i]) return false;
  }
  const int number = std::atoi(account + 4);
  return number >= 1 && number <= 100;
}

// Focus and m_pCurrentEdit change together here, because soft keys go to m_pCurrentEdit.
void CUserLoginWnd::FocusEdit(CCtrlEdit* edit) {
  if (!edit) return;
  edit->SetFocus();
  m_pCurrentEdit = edit;
}

bool CUserLoginWnd::IsOwnEdit(const CControl* control) const {
  return control && (control == m_pAccount || control == m_pPassword || control == m_pCode);
}

void CUserLoginWnd::SetSideButtons(bool enable) {
  EnableLoginButton(m_pHelp, enable);
  if (m_pPlus) {
    EnableLoginButton(m_pPlus->m_pRegister, enable);
    EnableLoginButton(m_pPlus->m_pChangePassword, enable);
  }
}

bool CUserLoginWnd::SendUserPwd() {
  GUARD("CUserLoginWnd::SendUserPwd");
  if (!m_pAccount || !m_pPassword) return false;
  const char* account = m_pAccount->GetText();
  const char* password = m_pPassword->GetText();
  if (!LengthsAccepted(account, password)) return false;
  // Spaces are refused before any login state changes, so the player can correct the field and
  // submit again. The account's text is selected for overtyping, while the password field just
  // gets the focus.
  if (HasSpace(account)) {
    m_pAccount->SetFocus();
    m_pAccount->OnSelectAll();
    return false;
  }
  if (HasSpace(password)) {
    m_pPassword->SetFocus();
    return false;
  }
  // Past the grace time the side buttons go off until LOGIN_ANSWERED switches them on again. With
  // dwConnectTick still 0, the difference is the full tick count.
  if (GetTickCount() - g_LoginState.dwConnectTick > kButtonsGraceMs) {
    SetSideButtons(false);
  }
  g_LoginState.bLoginSent = true;
  FairyStep(8);
  g_LoginState.bStaffAccountLogin = IsStaffAccount(account);
  // The verification answer rides along as a third field in picture mode.
  const char* answer = m_nMode == MODE_PICTURE && m_pCode ? m_pCode->GetText() : nullptr;
  if (g_pGameControl) g_pGameControl->SEND_Login_UserPwd(account, password, answer);
  return true;
}

bool CUserLoginWnd::SendUserPwd(char* passcode) {
  GUARD("CUserLoginWnd::SendUserPwd");
  // The destructor wipes the caller's passcode on each way out, also after a refused length. The
  // passcode must therefore lie in writable, null-terminated memory.
  struct SWipe {
    char* text;
    ~SWipe() {
      if (text) WipeSecret(text, std::strlen(text));
    }
  } wipePasscode{passcode};
  if (!m_pAccount || !m_pPassword) return false;
  const char* account = m_pAccount->GetText();
  const char* password = m_pPassword->GetText();
  if (!LengthsAccepted(account, password)) return false;
  SetSideButtons(false);
  char combined[2 * kMaxLength + 2 + 64];
  // The passcode travels inside the password field: "secret" and "1234" go out as "secret/1234".
  // With a null or empty passcode the password goes alone.
  if (passcode && *passcode) {
    std::snprintf(combined, sizeof combined, "%s/%s", password, passcode);
  } else {
    std::snprintf(combined, sizeof combined, "%s", password);
  }
  if (g_pGameControl) g_pGameControl->SEND_Login_UserPwd(account, combined);
  WipeSecret(combined, sizeof combined);
  return true;
}

// The login server is first reached here, when the player asks for the login
// (or by the change-password button, or at once with command-line values),
// never while the fields are typed: a refused connection's alert would come up
// mid-typing, take the rest of the password and be answered by its Enter.
void CUserLoginWnd::Submit(bool fromButton) {
  // In this case nothing is sent yet: the box asks for the passcode, and the SendUserPwd that
  // takes one joins it to the password. The connection is opened here for the button, not for
  // Enter.
  if (GmPasscodeOn()) {
    if (fromButton && !g_LoginState.bConnectStarted && m_nMode == MODE_NORMAL) StartLoginConnection();
    CMsgBoxMgr::PopEditBox(kPasscodePrompt, MB_PASSCODE, 0, 0, false, 0, 0, 0, 0, true);
    return;
  }
  if (!g_LoginState.bConnectStarted && m_nMode == MODE_NORMAL) StartLoginConnection();
  SendUserPwd();
}

void CUserLoginWnd::SetAccountText(const char* text) {
  if (!m_pAccount) return;
  m_pAccount->SetText(text);
  FocusEdit(m_pPassword);
}

void CUserLoginWnd::OnSoftKey(intptr_t kind, intptr_t character) {
  // m_pCurrentEdit can hold whatever control had the focus last, so the cast below needs this
  // test.
  if (!IsOwnEdit(m_pCurrentEdit)) return;
  CCtrlEdit* edit = static_cast<CCtrlEdit*>(m_pCurrentEdit);
  if (kind == kSoftKeyChar) {
    if (edit->GetLength() < kSoftKeyLimit) edit->InsertChar(static_cast<BYTE>(character));
  } else if (kind == kSoftKeyDelete) {
    // The text may be the password, so this copy is wiped after use; pop_back has by then put the
    // terminator over the removed byte.
    std::string text = edit->GetText();
    if (!text.empty()) {
      text.pop_back();
      edit->SetText(text.c_str());
      WipeSecret(text.data(), text.size());
    }
  } else if (kind == kSoftKeyEnter) {
    Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(edit));
  }
}

bool CUserLoginWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CUserLoginWnd::Msg");
  switch (code) {
    case CN_CLICK: {
      const CControl* clicked = reinterpret_cast<const CControl*>(data);
      if (clicked == m_pOk) {
        if (LoginButtonEnabled(m_pOk)) Submit(true);
      } else if (clicked == m_pSoftKeyboard) {
        // Changes just the flag; Draw posts the resulting state on each frame.
        m_bSoftKeyboard = !m_bSoftKeyboard;
      } else if (clicked == m_pSave) {
        SaveID();
      } else if (clicked == m_pRefresh && m_pRefresh) {
        // The count is global and the constructor does not reset it, so a new window goes on
        // counting. With a limit of 5, clicks 1 to 5 ask for a new picture and the sixth takes the
        // button away.
        if (++g_nCodeRefreshClicks <= kRefreshes) {
          if (g_pGameControl) g_pGameControl->SEND_Query_CodeGen();
        } else {
          m_pRefresh->SetEnable(0);
          m_pRefresh->SetShow(0);
        }
      }
      return true;
    }
    case CN_EDIT_ENTER:
      if (m_pAccount && m_pAccount->IsFocused()) {
        FocusEdit(m_pPassword);
      } else if (LoginButtonEnabled(m_pOk)) {
        Submit(false);
      }
      return true;
    case CN_EDIT_ESCAPE:
      if (IsOwnEdit(reinterpret_cast<CControl*>(data))) reinterpret_cast<CCtrlEdit*>(data)->ClearText();
      return true;
    case LOGIN_SOFT_KEY:
      OnSoftKey(type, data);
      return true;
    case LOGIN_FOCUS_REQUEST:
      // Draw posts this code also while the code field has the focus; acting on it in picture mode
      // would pull the player out of that field.
      if (m_nMode != MODE_NORMAL) break;
      FocusEdit(IsOwnEdit(m_pCurrentEdit) ? static_cast<CCtrlEdit*>(m_pCurrentEdit) : m_pAccount);
      return true;
    case LOGIN_ANSWERED:
      EnableLoginButton(m_pOk, true);
      SetSideButtons(true);
      FairyStep(0);
      return true;
    case LOGIN_WRONG_PASSWORD:
      // A wrong password keeps the account and empties the password alone; an unknown account,
      // below, empties both and starts again at the account field.
      if (m_pPassword) m_pPassword->WipeText();
      FocusEdit(m_pPassword);
      return true;
    case LOGIN_NO_ACCOUNT:
      if (m_pPassword) m_pPassword->WipeText();
      if (m_pAccount) m_pAccount->ClearText();
      FocusEdit(m_pAccount);
      return true;
    default:
      break;
  }
  // Codes not handled above update the last focused control. Soft key codes return earlier, so a
  // soft key still finds the field it is meant for.
  if (RootWindow()) m_pCurrentEdit = RootFrame()->GetFocusControl();
  return CCtrlWindowS::Msg(code, type, data);
}

void CUserLoginWnd::Draw() {
  GUARD("CUserLoginWnd::Draw");
  const int m = m_nMode == MODE_PICTURE ? 1 : 0;
  // These pictures are drawn before the base class draws, so the window's own drawing covers them
  // where they overlap.
  if (CTexture* decor = GetInterfaceTex(kDecorPicture)) {
    DrawTex(58, kDecorY[m], decor, m_dwFadeColor);
    DrawTex(270, kDecorY[m] + 7, decor, m_dwFadeColor);
  }
  if (m_dwFadeColor < 0xFFFFFFFF) m_dwFadeColor += kFadeStep;
  CCtrlWindowS::Draw();
  const CControl* focused = RootFrame() ? RootFrame()->GetFocusControl() : nullptr;
  if (focused != m_pAccount && focused != m_pPassword) PostWnd(LOGIN_FOCUS_REQUEST);
  PostWnd(LOGIN_SOFT_KEYBOARD, m_bSoftKeyboard ? 0 : 1);
  // SendUserPwd sets bLoginSent once it accepts the values, which keeps the next frame from
  // sending them again.
  if (g_LoginState.bAutoLoginEnabled && !g_LoginState.bLoginSent && g_CommandLine.bGiven && g_CommandLine.szUser[0] &&
      g_CommandLine.szPassword[0] && m_pAccount && m_pPassword) {
    m_pAccount->SetText(g_CommandLine.szUser);
    m_pPassword->SetText(g_CommandLine.szPassword);
    SendUserPwd();
  }
  if (m_nMode == MODE_PICTURE && m_bPictureLoaded && g_pGraphic) {
    // DrawRawTexture gets screen coordinates, unlike DrawTex above, hence the window's position is
    // added.
    g_pGraphic->DrawRawTexture(m_nScreenX + 64, m_nScreenY + 160, 100, 50, m_pPicture);
  }
}

void CUserLoginWnd::ReleasePicture() {
  if (m_pPicture) m_pPicture->Release();
  // With the pointer null, a second call does nothing, as when the destructor runs after
  // LoadCodePicture found no picture.
  m_pPicture = nullptr;
  m_bPictureLoaded = false;
}

void CUserLoginWnd::LoadCodePicture() {
  GUARD("CUserLoginWnd::LoadCodePicture");
  // The old picture goes first, so after each early return below there is none and Draw skips it.
  // The size has to lie from 1 to CODE_IMAGE_SIZE.
  ReleasePicture();
  if (!g_pGameData || !g_pGraphic || !g_pGraphic->GetDevice()) return;
  const int size = g_pGameData->GetCodeImageSize();
  if (size <= 0 || size > CODE_IMAGE_SIZE) return;
  m_bPictureLoaded = D3DXCreateTextureFromFileInMemory(g_pGraphic->GetDevice(), g_pGameData->GetCodeImage(),
                                                       static_cast<UINT>(size), &m_pPicture) == D3D_OK &&
                     m_pPicture;
}
