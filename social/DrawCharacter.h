// CDrawCharacter: a character figure drawn inside a window from a looks
// block, a sex, a second looks value, a direction and an action, with the
// world view's looks drawing; each draw also finds whether the cursor is over
// an opaque pixel of the figure.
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
  // The second looks value (the figure's class), drawn as its profession.
  void SetLook(int look) { m_Record.nLook = look; }
  void SetDirection(int direction) { m_nDirection = direction; }
  int GetDirection() const { return m_nDirection; }
  // Whether a looks block was given to draw.
  bool IsLoaded() const { return m_bLooks; }
  // Whether the last draw found the cursor over an opaque pixel.
  bool IsMouseOver() const { return m_bMouseOver; }
  void Draw(int x, int y);

  SLooksRecord m_Record;
  bool m_bLooks = false;
  int m_nDirection = 0;
  bool m_bMouseOver = false;
};
