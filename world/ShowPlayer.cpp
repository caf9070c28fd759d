#include "world/ShowPlayer.h"

#include <cstring>

void CShowPlayer::SetLooks(const BYTE* looks, int32_t first, int32_t second, int option1, int option2, int option3,
                           int option4) {
  if (looks) {
    std::memcpy(m_byLooks, looks, kLooksSize);
  } else {
    std::memset(m_byLooks, 0, kLooksSize);
  }
  m_nFirst = first;
  m_nSecond = second;
  m_nOptions[0] = option1;
  m_nOptions[1] = option2;
  m_nOptions[2] = option3;
  m_nOptions[3] = option4;
  m_bHasLooks = 1;
}
