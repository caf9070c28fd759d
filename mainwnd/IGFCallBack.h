// CIGFCallBack: the program's callback object for the in-game community
// framework; one object, built on first use and destroyed at exit.
#pragma once

#include "platform/modules/Modules.h"

class CIGFCallBack : public IIGFCallBack {};

inline CIGFCallBack* GetIGFCallBack() {
  static CIGFCallBack callback;
  return &callback;
}
