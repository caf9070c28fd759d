#include "worldview/GameWnd.h"

#include "mainwnd/MainWnd.h"
#include "mainwnd/MonitorWnd.h"

void CGameWnd::Draw() {
  CControl* monitor = g_pMainWnd ? g_pMainWnd->m_pMonitorWnd : nullptr;
  if (!monitor || !monitor->IsKindOf(&CMonitorWndQ::s_TagClass)) return;
  static_cast<CMonitorWndQ*>(monitor)->DrawDynaHint();
  static_cast<CMonitorWndQ*>(monitor)->DrawTimeCount();
}

namespace {
int g_nLastActionKey = -1;
}  // namespace

void DoActionKey(int digit) { g_nLastActionKey = digit; }

int LastActionKey() { return g_nLastActionKey; }
