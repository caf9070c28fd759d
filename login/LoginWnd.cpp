/*
 * Runs the login screen as one full-screen container: Draw counts frames, plays the logo, then
 * draws the scenery and the child windows. Msg receives the login codes and hands them to handlers
 * that create, hide or remove children. A child pointer doubles as the record that its window
 * exists, so handlers test it before they create or use the window. While the token, card or
 * authentication windows are up, the account window is hidden but kept, because later steps return
 * to it or send from it. Opening the server groups ends that phase and removes the other windows.
 */
#include "login/LoginWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "login/AuthenWnd.h"
#include "model/login/Fairy.h"
#include "engine/game/LoginTimeStat.h"
#include "login/SafeCardWnd.h"
#include "login/SelectServerWnd.h"
#include "login/SelkoWnd.h"
#include "login/SoftKBQ.h"
#include "login/UserLoginWnd.h"
#include "login/UserRegisterWnd.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"

namespace {

const int kLogo800 = 2601, kLogo1024 = 2602;
const int kLogoFadeCounts = 16;   // the logo fades in over 17 counts and out over the last 17
const int kLogoFadeTurn = 40;     // from here the fade counts from the end
const DWORD kLogoFadeStep = 0x0F000000;
const DWORD kOpaqueWhite = 0xFFFFFFFF;
const int kSoftKeyboardAbove = 170;  // the soft keyboard opens this far above the account window
const DWORD kRegistrationGraceMs = 120000;
const int kConfirmOkStyle = 4, kConfirmCancelStyle = 5;
const intptr_t kAccountNormal = 0, kAccountPicture = 3, kAccountReload = 4;

const char kRegisterConfirm[] =
    "    包括“奥维克境”在内的多款海卓网络游戏均使用海卓通行证进行游戏，点击“确定”按钮登录相关网站进行注册";
const char kPasswordConfirm[] = "    请登录相关网页进行密码的修改点击确定按钮将链接至相关页面";
const char kRegisterAsk[] = "    点击“确定”按钮登录相关网站进行注册";

// The fairy's steps on the login road.
enum : int { FAIRY_ACCOUNT = 0, FAIRY_GROUPS = 3, FAIRY_TOKEN = 9 };

// The child is taken by reference, so the caller's own member is null on return. A null child is
// accepted, which lets handlers remove windows without testing first whether they are open.
template <class T>
void RemoveLoginChild(CLoginWnd& owner, T*& child) {
  if (child) owner.RemoveControl(&child);
  child = nullptr;
}

}  // namespace

void FairyStep(int step) {
  if (g_pFairy) g_pFairy->m_nStep = step;
}

CCtrlButtonS* NewLoginButton(CControlContainer* parent, int x, int y, int style, const char* tip, int clickSound) {
  CCtrlButtonS* button = new CCtrlButtonS;
  parent->AddControl(button, -1);
  button->Create(parent, x, y, style, 1);
  button->SetClickSound(clickSound);
  button->SetTips(tip);
  return button;
}

CLoginWnd::CLoginWnd() {
  if (g_pGraphic) {
    m_pLogo = g_pGraphic->NewTexture();
    // Only a width of exactly 800 takes the small logo; any other width takes the 1024 one. If the
    // load fails, the logo phase still lasts as long, because DrawLogo counts frames whether or
    // not there is a picture.
    if (m_pLogo && !m_pLogo->LoadTex(kInterfacePack, g_pGraphic->GetWidth() == 800 ? kLogo800 : kLogo1024, nullptr)) {
      g_pGraphic->DeleteTexture(&m_pLogo);
    }
  }
}

CLoginWnd::~CLoginWnd() {
  GuardedCall("CLoginWnd::~CLoginWnd", __LINE__, [this] {
    SetClassPos(m_nScreenX, m_nScreenY);
    ReleaseExtra();
    if (m_pLogo && g_pGraphic) g_pGraphic->DeleteTexture(&m_pLogo);
  });
}

bool CLoginWnd::Create(CControl* parent, int) {
  GUARD("CLoginWnd::Create");
  return CControl::Create(parent, 0, 0, g_pGraphic ? g_pGraphic->GetWidth() : 0,
                          g_pGraphic ? g_pGraphic->GetHeight() : 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
}

void CLoginWnd::OnCreate() {
  GUARD("CLoginWnd::OnCreate");
  InitExtra();
  if (g_pGraphic) ReSize(g_pGraphic->GetWidth(), g_pGraphic->GetHeight());
  // The first account window opens through the same code that a later message would use, so both
  // follow the rule that a second normal window is not created.
  Msg(LOGIN_ACCOUNT_WND, kAccountNormal, 0);
  g_LoginTimeStat.OnStep(CLoginTimeStat::STEP_CONTAINER);
}

// Fits children with a default constructor that need nothing set before Create. Windows that take
// a constructor argument, or a URL before Create, are built by hand in their handlers.
template <class T>
T* CLoginWnd::NewChild(bool first) {
  T* child = new T;
  AddControl(child, first ? 0 : -1);
  child->Create(this, 0);
  return child;
}

void CLoginWnd::ShowAccountWindow(bool show) {
  if (!m_pUserLogin) return;
  m_pUserLogin->SetShow(show);
  m_pUserLogin->SetEnable(show);
}

// ---- the codes ----------------------------------------------------------

bool CLoginWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CLoginWnd::Msg");
  // What type and data hold depends on the code: a plain number in one case, a pointer cast to
  // intptr_t in another. A sender must match the casts below, as nothing here can check them.
  switch (code) {
    case LOGIN_ACCOUNT_WND:
      OnAccountWindow(type);
      return true;
    case LOGIN_REGISTERED:
      CMsgBoxMgr::PopSimpleComfirm(kRegisterConfirm, LOGIN_REGISTER_PAGE, 0, 0, 0, kConfirmOkStyle,
                                   kConfirmCancelStyle);
      return true;
    case LOGIN_CHANGE_PASSWORD:
      CMsgBoxMgr::PopSimpleComfirm(kPasswordConfirm, LOGIN_PASSWORD_PAGE, 0, 0, 0, kConfirmOkStyle,
                                   kConfirmCancelStyle);
      return true;
    case LOGIN_SERVER_GROUPS:
      OnServerGroups(reinterpret_cast<const char*>(type));
      return true;
    case LOGIN_SOFT_KEYBOARD:
      OnSoftKeyboard(type);
      return true;
    case LOGIN_TOKEN:
      OnToken(static_cast<int>(type), reinterpret_cast<const BYTE*>(data));
      return true;
    case LOGIN_CARD_NUMBER:
      if (g_pGameControl) g_pGameControl->SEND_PasswordReserve(reinterpret_cast<const char*>(type));
      return true;
    case LOGIN_CHALLENGE_ANSWER:
      FairyStep(FAIRY_TOKEN);
      if (g_pGameControl) g_pGameControl->SEND_PasswordProtection(reinterpret_cast<const char*>(type));
      return true;
    case LOGIN_REGISTER_PAGE:
    case LOGIN_PASSWORD_PAGE:
      return true;
    case LOGIN_REGISTRATION:
      OnRegistration(type, reinterpret_cast<const char*>(data));
      return true;
    case LOGIN_SAFE_CARD:
      OnSafeCard(static_cast<int>(type), reinterpret_cast<const BYTE*>(data));
      return true;
    case LOGIN_SAFE_CARD_RESULT: {
      // Here type is the length and data the bytes, as with the card coordinates. An empty report
      // means there is nothing to tell the user, so no box appears.
      const std::string report = CSafeCardWnd::ParseSecurity(reinterpret_cast<const BYTE*>(data), static_cast<int>(type));
      if (!report.empty()) CMsgBoxMgr::PopSimpleAlert(report.c_str(), 0, 0, 0, 0);
      return true;
    }
    case LOGIN_AUTHEN:
      OnAuthen(type, reinterpret_cast<const char*>(data));
      return true;
    default:
      return CCtrlWindowS::Msg(code, type, data);
  }
}

void CLoginWnd::OnAccountWindow(intptr_t mode) {
  if (mode == kAccountNormal) {
    // A repeated request keeps the existing window and whatever the user has typed in it, and does
    // not restart the scenery.
    if (m_pUserLogin) return;
    Scenery().bFirstFrame = true;
    m_pUserLogin = new CUserLoginWnd(CUserLoginWnd::MODE_NORMAL);
    AddControl(m_pUserLogin, -1);
    m_pUserLogin->Create(this, 0);
    FairyStep(FAIRY_ACCOUNT);
  } else if (mode == kAccountPicture) {
    // The mode is fixed in the constructor, so switching to picture mode means replacing the
    // window. The picture is loaded only after Create.
    RemoveLoginChild(*this, m_pUserLogin);
    m_pUserLogin = new CUserLoginWnd(CUserLoginWnd::MODE_PICTURE);
    AddControl(m_pUserLogin, -1);
    m_pUserLogin->Create(this, 0);
    m_pUserLogin->LoadCodePicture();
  } else if (mode == kAccountReload && m_pUserLogin) {
    m_pUserLogin->LoadCodePicture();
  }
}

void CLoginWnd::OnServerGroups(const char* numericAccount) {
  // Once the server window exists, a repeated message is ignored, including its account.
  if (m_pSelectServer) return;
  CMsgBoxMgr::ClearAllExistMsgBox();
  if (m_pRegister) m_pRegister->CloseWeb();
  RemoveLoginChild(*this, m_pUserLogin);
  RemoveLoginChild(*this, m_pSoftKB);
  RemoveLoginChild(*this, m_pSelko);
  RemoveLoginChild(*this, m_pRegister);
  RemoveLoginChild(*this, m_pSafeCard);
  RemoveAuthenWindows();
  m_pSelectServer = NewChild<CSelectServerWnd>(false);
  // The account text is read only here, after the login windows were removed, so the pointer must
  // still be valid at this point.
  m_pSelectServer->SetNumericAccount(numericAccount);
  FairyStep(FAIRY_GROUPS);
}

void CLoginWnd::OnSoftKeyboard(intptr_t show) {
  // The sense is reversed from the parameter's name: 0 opens the keyboard and any other value
  // hides it.
  if (show != 0) {
    if (m_pSoftKB) m_pSoftKB->SetShow(0);
    return;
  }
  if (!m_pSoftKB) {
    // Hiding keeps the window, so it is placed only on its first opening and does not follow the
    // account window later. With the account window at y 300 it lands at y 130.
    m_pSoftKB = NewChild<CSoftKBQ>(true);
    if (m_pUserLogin) {
      m_pSoftKB->Move(m_pUserLogin->m_nX, m_pUserLogin->m_nY - kSoftKeyboardAbove);
    } else {
      m_pSoftKB->Move(0, 0);
    }
    m_pSoftKB->SetTips(kSoftKeyboardTip);
  }
  m_pSoftKB->SetShow(1);
}

void CLoginWnd::OnToken(int count, const BYTE* positions) {
  // The code works as a toggle: while the token window is open, any token message closes it,
  // whatever its arguments, and brings the account window back.
  if (m_pSelko) {
    RemoveLoginChild(*this, m_pSelko);
    ShowAccountWindow(true);
    FairyStep(FAIRY_ACCOUNT);
    return;
  }
  // Only a zero count together with null positions is refused.
  if (!count && !positions) return;
  m_pSelko = new CSelkoWnd(0);
  AddControl(m_pSelko, -1);
  g_nSelkoDigitCount = count;
  m_pSelko->Create(this, 0);
  m_pSelko->SetDigitalPos(positions, count);
  ShowAccountWindow(false);
  FairyStep(FAIRY_TOKEN);
}

CUserRegisterWnd* CLoginWnd::OpenRegisterWnd() {
  if (!m_pRegister) m_pRegister = NewChild<CUserRegisterWnd>(true);
  return m_pRegister;
}

void CLoginWnd::OnRegistration(intptr_t kind, const char* account) {
  switch (kind) {
    case 0:
      CMsgBoxMgr::PopSimpleComfirm(kRegisterAsk, LOGIN_REGISTER_PAGE, 0, 0, 0, kConfirmOkStyle, kConfirmCancelStyle);
      return;
    case 1:
      // The page's window gets a lifetime of 120000 ms, two minutes, instead of being removed at
      // once, while the new account name already goes into the account window.
      if (m_pRegister) m_pRegister->SetLifeTime(kRegistrationGraceMs);
      if (m_pUserLogin) m_pUserLogin->SetAccountText(account);
      return;
    case 2:
      if (m_pRegister) m_pRegister->CloseWeb();
      RemoveLoginChild(*this, m_pRegister);
      ShowAccountWindow(true);
      // Focus is given after ShowAccountWindow, when the window is visible and enabled again.
      if (m_pUserLogin) m_pUserLogin->SetFocus();
      FairyStep(FAIRY_ACCOUNT);
      return;
    default:
      return;
  }
}

void CLoginWnd::OnSafeCard(int count, const BYTE* coordinates) {
  // A toggle like OnToken: a second message closes the card window.
  if (m_pSafeCard) {
    RemoveLoginChild(*this, m_pSafeCard);
    ShowAccountWindow(true);
    return;
  }
  m_pSafeCard = NewChild<CSafeCardWnd>(false);
  m_pSafeCard->ParseCoordinate(coordinates, count);
  ShowAccountWindow(false);
}

void CLoginWnd::RemoveAuthenWindows() {
  RemoveLoginChild(*this, m_pFullInfo);
  RemoveLoginChild(*this, m_pAuthenRequest);
}

void CLoginWnd::On_AUTHEN_REQUEST_OPEN(const char* text) {
  if (m_pFullInfo || m_pAuthenRequest) return;
  ShowAccountWindow(false);
  // The text is kept as a member because AUTHEN_REREQUEST opens the page again without receiving
  // it. Null becomes an empty string, since std::string must not be assigned a null pointer.
  m_strAuthenText = text ? text : "";
  m_pAuthenRequest = NewChild<CAuthenRequestWnd>(true);
  m_pFullInfo = new CAuthenNeedFullInfoWnd;
  AddControl(m_pFullInfo, 0);
  m_pFullInfo->SetUrl(m_strAuthenText.c_str());
  m_pFullInfo->Create(this, 0);
}

void CLoginWnd::OnAuthen(intptr_t kind, const char* text) {
  switch (kind) {
    case AUTHEN_OPEN:
      On_AUTHEN_REQUEST_OPEN(text);
      return;
    case AUTHEN_CLOSE_PAGE:
      // Only the page goes; the request window stays, so AUTHEN_OPEN is still ignored and
      // AUTHEN_REREQUEST is the way to get the page back.
      RemoveLoginChild(*this, m_pFullInfo);
      return;
    case AUTHEN_REREQUEST:
      RemoveLoginChild(*this, m_pFullInfo);
      m_pFullInfo = new CAuthenNeedFullInfoWnd;
      AddControl(m_pFullInfo, 0);
      m_pFullInfo->SetUrl(m_strAuthenText.c_str());
      m_pFullInfo->Create(this, 0);
      return;
    case AUTHEN_RELOGIN:
      RemoveAuthenWindows();
      ShowAccountWindow(true);
      return;
    case AUTHEN_SUCCESS:
      RemoveAuthenWindows();
      // The account window is still hidden at this point and sends the login again from what it
      // holds.
      if (m_pUserLogin) m_pUserLogin->SendUserPwd();
      return;
    default:
      return;
  }
}

// ---- drawing ----------------------------------------------------------

bool CLoginWnd::DrawLogo() {
  SetEnable(0);
  if (m_nLogoIndex >= 1) {
    SetEnable(1);
    // The flag limits the focus request to one post and also tells Draw to stop filling the screen
    // white.
    if (!m_bFocusRequested) {
      m_bFocusRequested = true;
      PostWnd(LOGIN_FOCUS_REQUEST);
    }
    return false;
  }
  if (m_nFrameCounter >= kLogoCounts) {
    // This frame still reports the logo as playing, so it stays plain white; the scenery first
    // appears on the next one.
    m_nLogoIndex = 1;
    m_nFrameCounter = 0;
    return true;
  }
  // The distance to the nearer end sets the alpha. At count 0, n is 16 and 17 steps of 0x0F take
  // away all 255, so the logo is invisible; at 16, n is 0 and alpha is 240; from 17 to 103 it is
  // opaque. At 118, m is 2, n is 14 and alpha is 30. The subtraction touches only the top byte, so
  // the colour stays white.
  const int m = m_nFrameCounter <= kLogoFadeTurn ? m_nFrameCounter : kLogoCounts - m_nFrameCounter;
  const int n = kLogoFadeCounts - m;
  const DWORD colour = n < 0 ? kOpaqueWhite : kOpaqueWhite - static_cast<DWORD>(n + 1) * kLogoFadeStep;
  if (m_pLogo) DrawTex(0, 0, m_pLogo, colour);
  return true;
}

void CLoginWnd::Draw() {
  GUARD("CLoginWnd::Draw");
  // Skipped frames do not count, so the fade loses no steps to them. At a rate of 2 the 120 counts
  // take 60 drawn frames, at 1 they take 120.
  if (g_pGraphic && !g_pGraphic->IsSkipDraw()) m_nFrameCounter += Scenery().nRate;
  if (!m_bFocusRequested && g_pGraphic) {
    g_pGraphic->FillRect(kOpaqueWhite, 0, 0, g_pGraphic->GetWidth(), g_pGraphic->GetHeight());
  }
  if (DrawLogo()) return;
  SetEnable(1);
  DrawExtra(this, true, 1.0f, 1.0f);
  CCtrlWindowS::Draw();
}
