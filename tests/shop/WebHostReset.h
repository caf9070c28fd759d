// The web page host back to its state at start: no page-id control, no board,
// no request made, no token. Tests share the one host.
#pragma once

#include "controls/EmbedIE.h"

namespace shop_test {

inline void ResetWebHost() {
  CEmbedIE* host = CEmbedIE::GetInstance();
  host->DestroyGUIDPage();
  host->ClearBBSInfo();
  host->m_bRequested = false;
  host->m_nRequestFlag = 0;
  host->m_nTokenResult = 0;
  host->m_strToken.clear();
  host->m_nPageTag = 0;
}

}  // namespace shop_test
