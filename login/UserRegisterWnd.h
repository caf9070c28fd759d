// CUserRegisterWnd: the account-registration page of the login screen. The
// page opens in the player's browser (its address the "OrvekRegist" setting,
// through the safe opener); the window stands for it on the login screen for
// at most eight minutes, two after the page handed back a new account, and
// closes through the login container (code 2581 type 2).
//
// CRegPageCallBack is the page's callback: a key "OrvekRegID" (any case)
// hands its value, the new account, to the login container (2581 type 1).
// An outside browser gives no value back, so only a host that can watch the
// page calls it.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CRegPageCallBack {
 public:
  static constexpr const char* kWatchedKey = "OrvekRegID";

  void OnDocComplete() {}
  // True when the key was the watched one and its value went on.
  bool OnKeyValue(const char* key, const char* value);

  static CRegPageCallBack& Instance();
};

class CUserRegisterWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr DWORD kLifeMs = 480000;
  static constexpr int kCloseX = 626, kCloseY = 3, kCloseStyle = 455;
  // The page's rectangle in the window: (7, 20) to (646, 485).
  static constexpr int kPageLeft = 7, kPageTop = 20, kPageRight = 646, kPageBottom = 485;
  static constexpr int kPanelWidth = kPageRight + kPageLeft, kPanelHeight = kPageBottom + kPageLeft;

  CUserRegisterWnd();
  ~CUserRegisterWnd() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnMove() override;
  void Draw() override;
  void OnClickCloseButton() override;

  // The one registration window while it exists.
  static CUserRegisterWnd* Current();
  // Keeps the page over the window after the main window moved; the page of
  // an outside browser has no place to keep.
  static void UpdateWnd();
  // The page's address: the "OrvekRegist" setting, the default page when it
  // has 5 bytes or fewer.
  static std::string RegPageAddress();
  void OpenRegPage();
  void ShowMe(bool show);
  // The window closes `ms` from now.
  void SetLifeTime(DWORD ms);
  void CloseWeb();
  // Whether the life time has run out at this tick.
  bool Expired() const;

  DWORD m_dwLifeTime = kLifeMs;
  DWORD m_dwStartTick = 0;
  bool m_bPageOpen = false;  // the page was handed to the browser
  bool m_bClosing = false;   // the close was asked for, once
};
