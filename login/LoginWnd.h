// CLoginWnd: the full-screen window of the login screen. It plays the opening
// logo, draws the login scenery behind its children, creates and removes the
// login windows (account entry, soft keyboard, password token, security card,
// web authentication, registration page, server groups) and turns the login
// codes 2561-2586 into their actions. The scenery is shared with the
// character selection, which scrolls it over to its second half.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CAuthenNeedFullInfoWnd;
class CAuthenRequestWnd;
class CSafeCardWnd;
class CSelectServerWnd;
class CSelkoWnd;
class CSoftKBQ;
class CTexture;
class CUserLoginWnd;
class CUserRegisterWnd;

// The scenery's state, one for the process (the login screen and the
// character selection share it).
struct SLoginScenery {
  int nBase = 5000;          // first picture: 5000 at 800 pixels wide, else 6000
  int nRate = 2;             // frame counts a frame: 1 with "Smooth" 2, else 2
  int nBandRate = 0;         // band frames a step, taken once a process (0: not yet)
  bool bFirstFrame = false;  // the next frame starts the scroll again
  float fPos = 0, fSpeed = 0;  // the scroll from the login half to the selection half
  bool bFairyPath = false;
  int nBand = 0, nBandDir = 1, nBandSub = 0;  // the band's frame (0-34), direction and sub-counter
  float fChildX = 239, fChildY = 80;         // the floating picture of the selection half
};

class CLoginWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  // The logo plays for this many counts; the counter runs twice as slowly
  // with "Smooth" set to 2.
  static constexpr int kLogoCounts = 120;

  CLoginWnd();
  ~CLoginWnd() override;
  using CCtrlWindowS::Create;
  // Covers the screen.
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  // The container swallows the keys and clicks no child took.
  bool OnKeyDown(int, intptr_t) override { return true; }
  bool OnLeftButtonDown(int, int) override { return true; }
  bool OnRightButtonDown(int, int) override { return true; }
  bool OnMiddleButtonDown(int, int) override { return true; }

  // The login scenery, shared with the character selection.
  static SLoginScenery& Scenery();
  static void InitExtra();
  static void ReleaseExtra();
  // Draws the scenery; `still` keeps the login half. True once the scroll
  // reached the selection half.
  static bool DrawExtra(CControl* wnd, bool still, float alpha, float speed);
  static bool DrawEffect(int base, int position);
  static void DrawPanorama(CControl* wnd, int first, int position);
  static void DrawBand(CControl* wnd, int position, bool stillFrame);
  static void DrawChild(CControl* wnd);

  CUserLoginWnd* GetUserLoginWnd() const { return m_pUserLogin; }
  CSelectServerWnd* GetSelectServerWnd() const { return m_pSelectServer; }
  CSoftKBQ* GetSoftKeyboard() const { return m_pSoftKB; }
  CSelkoWnd* GetSelkoWnd() const { return m_pSelko; }
  CSafeCardWnd* GetSafeCardWnd() const { return m_pSafeCard; }
  CAuthenRequestWnd* GetAuthenRequestWnd() const { return m_pAuthenRequest; }
  CAuthenNeedFullInfoWnd* GetFullInfoWnd() const { return m_pFullInfo; }
  int GetLogoIndex() const { return m_nLogoIndex; }

 // The registration page's window, kept by the container, which answers its
  // codes (2581); the account window stays.
  CUserRegisterWnd* OpenRegisterWnd();
  CUserRegisterWnd* GetRegisterWnd() const { return m_pRegister; }

 private:
  // True while the logo plays (nothing else is drawn then).
  bool DrawLogo();
  void OnAccountWindow(intptr_t mode);
  void OnServerGroups(const char* numericAccount);
  void OnSoftKeyboard(intptr_t show);
  void OnToken(int count, const BYTE* positions);
  void OnRegistration(intptr_t kind, const char* account);
  void OnSafeCard(int count, const BYTE* coordinates);
  void OnAuthen(intptr_t kind, const char* text);
  void On_AUTHEN_REQUEST_OPEN(const char* text);
  void RemoveAuthenWindows();
  // Shows and enables the account window, or hides and disables it.
  void ShowAccountWindow(bool show);
  template <class T>
  T* NewChild(bool first);

  CSelectServerWnd* m_pSelectServer = nullptr;
  CSoftKBQ* m_pSoftKB = nullptr;
  CSelkoWnd* m_pSelko = nullptr;
  CSafeCardWnd* m_pSafeCard = nullptr;
  int m_nFrameCounter = 0;
  CUserRegisterWnd* m_pRegister = nullptr;
  CUserLoginWnd* m_pUserLogin = nullptr;
  CAuthenNeedFullInfoWnd* m_pFullInfo = nullptr;
  CAuthenRequestWnd* m_pAuthenRequest = nullptr;
  std::string m_strAuthenText;
  CTexture* m_pLogo = nullptr;
  int m_nLogoIndex = 0;
  bool m_bFocusRequested = false;
};

// Sets the current step of the guide fairy of the login screens, when it exists.
void FairyStep(int step);

class CCtrlButtonS;
class CControlContainer;
// A button of the login screens: skinned, with its click sound and tip.
CCtrlButtonS* NewLoginButton(CControlContainer* parent, int x, int y, int style, const char* tip, int clickSound = 1);
