/*
 * Animates a figure by counting draw calls. Each Draw adds a tick, works out from the action
 * record how many ticks a frame lasts, moves the frame on when they have passed and hands m_Record
 * to CFigurePainter. The setters only change that record, so they take effect at the next Draw.
 */
#include "controls/DrawCharacter.h"

#include <algorithm>
#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"

namespace {

enum { kFramesField = 2, kPerCycleField = 3, kCycleTimeField = 4 };

}  // namespace

void CDrawCharacter::Reset() {
  // The whole record is replaced first; the values set below would otherwise be lost.
  m_Record = SLooksRecord{};
  m_nFrame = 0;
  m_nTicks = 0;
  m_nMode = kResetMode;
  m_dwFlags = 0;
  m_Record.dwColor = 0xFFFFFFFF;
  m_Record.nDir = kResetDirection;
  m_Record.nSex = kResetSex;
  m_Record.nLook = kResetPose;
  m_Record.fScale = 1.0f;
  m_bMouseOver = false;
}

void CDrawCharacter::SetLooks(const BYTE* block) {
  // Byte 0 of the block is the looks kind that Draw tests. Null keeps the old looks.
  if (block) std::memcpy(m_Record.byAppearance, block, kLooksBytes);
}

bool CDrawCharacter::ActionRecord(int index, int& frames, int& perCycle, int& cycleTime) {
  constexpr int kRecords = CHARINFO_ANIM_RECORDS * CHARINFO_ANIM_ENTRIES;
  if (!g_pGlobalData || index < 0 || index >= kRecords) return false;
  const int32_t* record = g_pGlobalData->m_CharInfo1[index / CHARINFO_ANIM_ENTRIES][index % CHARINFO_ANIM_ENTRIES];
  frames = record[kFramesField];
  perCycle = record[kPerCycleField];
  cycleTime = record[kCycleTimeField];
  return true;
}

void CDrawCharacter::Draw(int x, int y) {
  GUARD("CDrawCharacter::Draw");
  m_nTicks++;
  m_bMouseOver = false;
  const int kind = m_Record.byAppearance[0];
  if (kind > 2) return;
  // Half-speed mode draws half as many frames: the figure keeps its pace.
  const int factor = g_EngineSettings.SmoothMotion() ? 2 : 1;
  const int index = (kind == 0 ? 0 : kSecondTable) + m_Record.nAction;
  int frames = 0, perCycle = 0, cycleTime = 0;
  // If the lookup fails the zeros stay, which holds the figure on frame 0.
  ActionRecord(index, frames, perCycle, cycleTime);
  // A record without frames a cycle advances on every call.
  const int threshold = perCycle > 0 ? cycleTime * factor / perCycle : 0;
  if (kind < 2) {
    if (m_nTicks >= threshold) {
      m_nFrame++;
      m_nTicks = 0;
      if (m_nFrame >= frames) m_nFrame = 0;
    }
    m_Record.nFrame = m_nFrame;
  } else if (m_nTicks >= threshold) {
    m_nFrame++;
    m_nTicks = 0;
    if (m_nFrame >= perCycle) {
      m_nFrame = 0;
      m_Record.nFrame = 0;
    } else if (m_nFrame >= frames) {
      // On the way back: the frames of the cycle counted down from its end.
      m_Record.nFrame = std::clamp(perCycle - 1 - m_nFrame, 0, std::max(frames - 1, 0));
    } else {
      m_Record.nFrame = m_nFrame;
    }
  }
  // Cleared first so that a hit from the previous draw cannot carry over.
  m_Record.nHitResult = 0;
  CFigurePainter::DrawLooks(x, y, m_Record, 0);
  m_bMouseOver = m_Record.nHitResult == 2;
}
