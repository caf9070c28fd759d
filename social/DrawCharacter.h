// CDrawCharacter: a character figure drawn inside a window from a looks
// block, a sex and an action, with the world view's looks drawing.
#pragma once

#include "platform/win32/Types.h"
#include "worldview/GameWnd.h"

class CDrawCharacter {
 public:
  static constexpr int kLooksBytes = 13;

  // The unpacked 13-byte looks block.
  void SetLooks(const BYTE* block);
  void SetSex(int sex) { m_Record.nSex = sex; }
  void SetAction(int action) { m_Record.nAction = action; }
  // Whether a looks block was given to draw.
  bool IsLoaded() const { return m_bLooks; }
  void Draw(int x, int y);

  SLooksRecord m_Record;
  bool m_bLooks = false;
};
