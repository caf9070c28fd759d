// The registration success notice (window code 805): congratulates the player
// on the new account and names the phone number that will confirm its
// binding by text message. OK closes it.
#pragma once

#include <string>

#include "controls/CtrlMsgBoxQ.h"

class CRegisterSuccess : public CCtrlMsgBoxQ {
 public:
  static constexpr int kPicture = 4;

  CRegisterSuccess();
  ~CRegisterSuccess() override;
  // Copies of both texts; none counts as empty.
  void SetContent(const char* account, const char* phone);
  // Made with its background picture's size (a plain panel while the
  // picture is missing).
  bool Create(CControl* parent, int x, int y) override;
  bool Create(CControl* parent, int) override { return Create(parent, 0, 0); }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnClickOKButton() override;

  std::string m_strAccount;
  std::string m_strPhone;
  int m_nCloseSubtype = 0;
  CTexture* m_pBackground = nullptr;
};
