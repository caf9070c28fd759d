// CBlessBulletinWnd: the blessing announcement the server offers the player.
// The offer (the server's header, the two limits it carries and its body) is
// kept until the next one; the window, opened ten frames after the offer,
// takes the target character's name and the text and sends both back with
// the offer's body as three property records (request 2068).
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"
#include "net/GameControl.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;

// The last offer of the server.
struct SBlessBulletinOffer {
  MsgHeader head;
  int nNameLimit = 1;  // kept, not applied to the name field
  int nTextLimit = 1;  // bytes of the text
  std::string strData;
};

class CBlessBulletinWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kMinLimit = 1;
  static constexpr int kMaxLimit = 147;
  static constexpr int kNameBytes = 16;
  static constexpr int kOpenDelayFrames = 10;
  static constexpr intptr_t kFocusType = 7;
  // The panel of a window without a frame picture.
  static constexpr int kPanelWidth = 356, kPanelHeight = 256;
  // A property record's length is 16 bits: a longer body cannot be sent back.
  static constexpr int kMaxOfferData = 0xFFFF;

  // Keeps the offer of a whole server message (header and body); false, with
  // a log line, when the message is shorter than its header or its body is
  // longer than a property record carries (the last offer then stays).
  static bool SetBlessBulletin(const BYTE* message, int length);
  static SBlessBulletinOffer& Offer();
  // A server limit brought into 1-147.
  static int ClampLimit(int limit);

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void OnBtConfirm();
  void OnBtCancel();

  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlEdit* m_pName = nullptr;
  CCtrlMultiEdit* m_pText = nullptr;
};
