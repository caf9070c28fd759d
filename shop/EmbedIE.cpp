#include "shop/EmbedIE.h"

#include <memory>

#include "gui/Control.h"
#include "platform/win32/Shell.h"

bool CWebCtrl::Navigate(const char* address, int) {
  if (!address || !platform::OpenWebPage(address)) return false;
  m_strAddress = address;
  return true;
}

CEmbedIE* CEmbedIE::GetInstance() {
  static std::unique_ptr<CEmbedIE> host;
  if (!host) host = std::make_unique<CEmbedIE>();
  return host.get();
}

CWebCtrl* CEmbedIE::CreateWeb() {
  m_nWebCount++;
  return new CWebCtrl;
}

void CEmbedIE::DestroyWeb(CWebCtrl*& web) {
  if (!web) return;
  delete web;
  web = nullptr;
  m_nWebCount--;
}

void MoveWebToWindow(CWebCtrl* web, const CControl* wnd, const RECT& rect) {
  if (!web || !wnd) return;
  web->MoveTo(RECT{wnd->m_nScreenX + rect.left, wnd->m_nScreenY + rect.top, wnd->m_nScreenX + rect.right,
                   wnd->m_nScreenY + rect.bottom});
}
