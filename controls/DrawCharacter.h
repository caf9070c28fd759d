// CDrawCharacter: an animated character figure drawn inside a window (a
// player, a baby, a restaurant employee) with the world view's looks drawing.
// It keeps the figure's looks, direction and action in its draw record and
// advances the frame from the action records of the character information:
// looks kinds 0 and 1 cycle, kind 2 runs there and back, other kinds draw
// nothing. Windows embed it by value.
#pragma once

#include "platform/win32/Types.h"
#include "world/FigurePainter.h"

class CDrawCharacter {
 public:
  static constexpr int kLooksBytes = 13;
  // The draw record's values after Reset.
  static constexpr int kResetMode = 1, kResetDirection = 4, kResetSex = 1, kResetPose = 1;
  // Kinds 1 and 2 read the action records from this one on.
  static constexpr int kSecondTable = 110;

  CDrawCharacter() { Reset(); }
  void Reset();
  // The 13-byte looks block.
  void SetLooks(const BYTE* block);
  void SetSex(int sex) { m_Record.nSex = sex; }
  void SetAction(int action) { m_Record.nAction = action; }
  // The pose word of the record (the figure's class).
  void SetLook(int look) { m_Record.nLook = look; }
  void SetDirection(int direction) { m_Record.nDir = direction; }
  int GetDirection() const { return m_Record.nDir; }
  // Set once the looks drawing resolved the figure.
  bool IsLoaded() const { return m_Record.nLoaded != 0; }
  // Whether the last draw found the cursor over an opaque pixel.
  bool IsMouseOver() const { return m_bMouseOver; }
  void Draw(int x, int y);

  // An action record's frame count, frames a cycle and cycle time (in frames
  // of the 25-frame clock); false when the table has no such record.
  static bool ActionRecord(int index, int& frames, int& perCycle, int& cycleTime);

  int m_nFrame = 0;
  int m_nTicks = 0;
  int m_nMode = kResetMode;
  DWORD m_dwFlags = 0;
  SLooksRecord m_Record;
  bool m_bMouseOver = false;
};
