// CShowPlayer: a standing, animated figure with given looks, drawn in a
// window (the preview windows, the ranking list, the shop's clothes icons)
// through the world view's figure drawing. Each draw counts towards the next
// frame of its action row; the death row stops on its last frame.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"
#include "world/Looks.h"

class CShowPlayer {
 public:
  static constexpr int kLooksSize = 13;
  static constexpr int kDeathRow = 6;
  static constexpr int kFacingViewer = 4;

  // The looks (kLooksSize bytes, null clears them), the figure's sex and
  // profession, the action row, the facing, the drawing options and the flag.
  // The frame starts again from 0.
  void SetLooks(const BYTE* looks, int sex, int profession, int action, int direction, int options, int flag);
  // The ranking window's figure, which has no place on it yet: nothing drawn.
  void Draw() {}
  // Counts one draw and draws the figure with its canvas corner at (x, y).
  void Draw(int x, int y);
  // Counts one draw: the frame advances once the count reaches the action
  // row's duration (twice as long at 50 frames a second) over its frame count.
  void Advance();

  bool HasLooks() const { return m_bHasLooks != 0; }

  BYTE m_byLooks[kLooksSize] = {};
  int m_nSex = 0, m_nProfession = 0;
  int m_nAction = 0;
  int m_nDir = kFacingViewer;
  int m_nOptions = 0, m_nFlag = 0;
  float m_fScale = 1.0f;
  DWORD m_dwColour = 0xFFFFFFFF;
  int m_nFrame = 0;
  int m_nCount = 0;
  BYTE m_bLastFrame = 0;  // the frame shown is the row's last
  BYTE m_bHasLooks = 0;
  tagLooksFrame m_LastFrame;
};
