// The web authentication of an account that needs complete identity
// information: CAuthenNeedFullInfoWnd opens the login server's page in a web
// control, CAuthenRequestWnd waits for the page's verdict (the code between
// the last square brackets of the loaded page's title, acted on 3 s after the
// page completed) or the player's choice, and tells the login screen (2585):
// log in again, ask again, or continue the login.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"
#include "controls/EmbedIE.h"

class CCtrlButtonS;

// The page window's callback: a completed document hands its title to the
// request window (2586 kind 5).
class CNeedFullInfoCallBack : public IWebCallBack {
 public:
  void OnDocComplete(const char* title) override;
  static CNeedFullInfoCallBack& Instance();
};

class CAuthenNeedFullInfoWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 43;

  ~CAuthenNeedFullInfoWnd() override;
  using CCtrlWindowS::Create;
  void OnCreate() override;
  void OnMove() override;
  void OnClickCloseButton() override;

  // The page's address (an empty text keeps the one before).
  void SetUrl(const char* text);
  void OpenPage();
  void ShowMe(bool on);
  // The web control over the window's page rectangle.
  void UpdateWnd();
  // The one page window, none while closed.
  static CAuthenNeedFullInfoWnd* Instance();

  std::string m_strUrl;
  CWebCtrl* m_pWeb = nullptr;
};

class CAuthenRequestWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 42;
  static constexpr DWORD kWaitMs = 180000;   // for a verdict
  static constexpr DWORD kVerdictDelayMs = 3000;

  CAuthenRequestWnd();
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  // A page completed with this title: the code between its last "[" and the
  // last "]" becomes the verdict, acted on 3 s later.
  void OnCallbackDocComplete(const char* title);
  // The verdict: "0" continues the login, "3000" logs in again, any other
  // (or none) asks again.
  void OnCallbackResult();

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  BYTE m_bTimeoutReported = 0;
  DWORD m_dwDeadline = 0;
  DWORD m_dwResultTime = 0;  // 0: no verdict pending
  std::string m_strResult;
};
