// CSoftKBQ: the on-screen keyboard of the login screen: 42 keys (enter, back,
// caps, shift, the underscore, the full stop, ten digits and 26 letters). A
// key posts code 2566 through the main window, which the login container
// hands to its windows: the account and password-token windows act on their
// current field.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;

class CSoftKBQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kKeyCount = 42;
  static constexpr int kFirstKeyLook = 28;  // key k has the button look 28 + k
  enum : int {
    KEY_ENTER = 0,
    KEY_BACK = 1,
    KEY_CAPS = 2,
    KEY_SHIFT = 3,
    KEY_UNDERSCORE = 4,
    KEY_DOT = 5,
    KEY_FIRST_DIGIT = 6,    // 6-15: 0-9
    KEY_FIRST_LETTER = 16,  // 16-41: a-z
  };
  // The 2566 type words: a character (in the data word), back, enter.
  enum : intptr_t { SOFT_KEY_CHAR = 0, SOFT_KEY_BACK = 1, SOFT_KEY_ENTER = 2 };

  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // The character of key k, 0 for a key without one. Letters are lower case
  // while caps and shift agree, else upper case; a letter ends the shift.
  BYTE KeyToChar(int key);
  // The key a button is, or -1.
  int KeyOf(const CControl* button) const;

  CCtrlButtonS* m_pKeys[kKeyCount] = {};
  BYTE m_bCaps = 0;
  BYTE m_bShift = 0;
};
