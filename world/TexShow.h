// Drawing the texture layers that magic shows queue (tex_show_t lists), and
// CMagicEffectPlayer: a small player that windows use to show a sequence of
// effects of the magic catalogue at a point of their own.
#pragma once

#include <vector>

#include "world/Action.h"

// Draws the list in order, then sets blend mode 0. A picture not loaded yet
// draws nothing and asks for its effect's whole run of pictures.
void DrawTexShow(const tex_show_t* first);
// Asks for every picture of the effect.
void PreloadEffect(int effectId);

class CMagicEffectPlayer {
 public:
  enum { MODE_STOP = 0, MODE_REPEAT = 1, MODE_HOLD = 2 };

  // Appends the effect and asks for its pictures; the new length.
  int Push(int effectId);
  void SetPlayMode(int mode) { m_nMode = mode & 0xFF; }
  void ToggleEndFlag() { m_nEndFlag = m_nEndFlag ? 0 : 1; }
  int ClearEndFlag() { return m_nEndFlag = 0; }
  void Rewind();
  void Clear();
  bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_Sequence.size()); }
  // Draws the current picture at (x, y) and steps one frame: each effect lasts
  // its duration (twice as many calls at 50 frames a second). False once the
  // sequence has run out (mode 0) or is empty.
  bool Draw(int x, int y);

  int GetIndex() const { return m_nIndex; }
  int GetCounter() const { return m_nCounter; }

 private:
  std::vector<int> m_Sequence;
  int m_nIndex = 0;
  int m_nCounter = 0;
  int m_nSavedCounter = 0;
  int m_nSound = -1;  // the sound of the current effect, -1 none
  int m_nMode = MODE_STOP;
  int m_nEndFlag = 0;  // while set the counter stands still
};
