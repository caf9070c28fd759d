// CCtrlLockButtonS: a skinned two-state button bound to one bit of the local
// player's lock word. It shows the bit every frame and a click asks the
// server to flip it (the look changes only when the server's answer changes
// the word).
#pragma once

#include "gui/CtrlButton.h"

class CCtrlLockButtonS : public CCtrlButtonS {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kStates = 2;

  using CCtrlButtonS::Create;
  virtual bool Create(CControl* parent, int x, int y, int skinType, int bit);
  bool OnClick(int index) override;
  void OnDraw() override;

  bool IsBitSet() const;

  int m_nBit = 0;
};
