// CUserLoginWnd: the window in which the player types the account and the
// password and submits them; in its second mode it also shows the
// verification picture the login server sent, with a field for the answer
// and a refresh button. Its child CUserLoginWndPlus holds the register,
// change-password and quit buttons. The saved account lives in
// "../data/tempid.bak" in the program's own scrambled form.
#pragma once

#include <cstddef>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class IDirect3DTexture8;

class CUserLoginWndPlus : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 351, kHeight = 80;

  CUserLoginWndPlus();
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  CCtrlButtonS* m_pRegister = nullptr;
  CCtrlButtonS* m_pChangePassword = nullptr;
  CCtrlButtonS* m_pQuit = nullptr;
};

class CUserLoginWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kNormalFrame)

 public:
  enum : int { MODE_NORMAL = 0, MODE_PICTURE = 1 };
  static constexpr int kNormalFrame = 15, kPictureFrame = 281;
  static constexpr int kWidth = 351, kHeight = 500;
  static constexpr int kMinLength = 3, kMaxLength = 20;  // of the account and the password
  static constexpr int kMaxAnswer = 10;                   // of the verification answer
  static constexpr int kRefreshes = 5;                    // new pictures a run may ask for
  static constexpr int kSavedSize = 22;                   // bytes of the saved-account file

  explicit CUserLoginWnd(int mode = MODE_NORMAL);
  ~CUserLoginWnd() override;
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnClickCloseButton() override;

  // The normal submission; false (with the reason shown or the field
  // focused) when the account or password is refused.
  bool SendUserPwd();
  // The submission with the passcode of the "GM" setting: the digest covers
  // "password/passcode". The passcode's text is cleared afterwards.
  bool SendUserPwd(char* passcode);
  bool SaveID();
  // The saved account into out (empty when there is none or it is damaged).
  void LoadID(char* out, size_t size);
  // The account the registration page reported; the password comes next.
  void SetAccountText(const char* text);
  // (Re)loads the verification picture from the game data.
  void LoadCodePicture();
  // Qxgm001 to Qxgm100, the letters in either case.
  static bool IsStaffAccount(const char* account);

  int GetMode() const { return m_nMode; }
  bool IsPictureLoaded() const { return m_bPictureLoaded; }
  bool IsSoftKeyboardWanted() const { return m_bSoftKeyboard; }

  CCtrlEdit* m_pAccount = nullptr;
  CCtrlEdit* m_pPassword = nullptr;
  CCtrlEdit* m_pCode = nullptr;  // picture mode only
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pSave = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pSoftKeyboard = nullptr;
  CCtrlButtonS* m_pRefresh = nullptr;  // picture mode only
  CUserLoginWndPlus* m_pPlus = nullptr;

 private:
  // Enter, or the OK button: the passcode box with "GM" on, else the submission.
  void Submit(bool fromButton);
  // The register, change-password and help buttons.
  void SetSideButtons(bool enable);
  void FocusEdit(CCtrlEdit* edit);
  bool IsOwnEdit(const CControl* control) const;
  void OnSoftKey(intptr_t kind, intptr_t character);
  void ReleasePicture();

  int m_nMode;
  CControl* m_pCurrentEdit = nullptr;  // the control that last had the focus
  IDirect3DTexture8* m_pPicture = nullptr;
  bool m_bPictureLoaded = false;
  DWORD m_dwFadeColor = 0x03FFFFFF;
  bool m_bSoftKeyboard = false;
};

// The mode of the account window made last (read by the soft keyboard).
extern int g_nUserLoginMode;
// The refresh clicks of this run (never reset).
extern int g_nCodeRefreshClicks;

// The saved-account file: the complement of the length, the account's bytes
// in reverse order, each complemented, then zeros; false for an account of
// more than 21 bytes.
bool ScrambleAccount(const char* account, unsigned char out[CUserLoginWnd::kSavedSize]);
// The account of a saved-account file; false when it is damaged.
bool UnscrambleAccount(const unsigned char* bytes, size_t length, char* out, size_t size);

// The tip of the soft keyboard and of the button that asks for it.
extern const char kSoftKeyboardTip[];

// The quit buttons of the login windows end the program.
void QuitFromLogin();
