#include "social/CtrlFolderR.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlScroll.h"
#include "social/FolderGroupQ.h"
#include "social/NameGroup.h"

REGISTER_TAG_CLASS(CCtrlFolderR, CControlContainer, "CCtrlFolderR", 1);

namespace {

// Colour states of the tree's rows.
constexpr int kFolderColorState = 2, kOnlineColorState = 1, kOfflineColorState = 0;

bool IsPresent(DWORD flags) { return (flags & (NM_ONLINE | NM_GAME_ONLINE)) != 0; }

}  // namespace

bool CCtrlFolderR::Create(CControl* parent, const char* rootName, CControl* host, CCtrlScroll* scroll,
                          CNameGroup* list) {
  GUARD("CCtrlFolderR::Create");
  m_strRoot = rootName ? rootName : "";
  m_pHost = host;
  m_pScroll = scroll;
  m_pList = list;
  const int x = host ? host->m_nX : 0, y = host ? host->m_nY : 0;
  const int width = host ? host->m_nWidth : 0, height = host ? host->m_nHeight : 0;
  if (!CControl::Create(parent, x, y, width, height, CS_NOBACK, 0, nullptr)) return false;
  Refresh();
  return true;
}

void CCtrlFolderR::Refresh() {
  GUARD("CCtrlFolderR::Refresh");
  m_Rows.clear();
  const int groups = m_pList ? m_pList->GetMemberCount() : 0;
  for (int g = 0; g < groups; g++) {
    CNameBase* group = m_pList->GetMember(g);
    if (!group) continue;
    const bool open = std::find(m_OpenFolders.begin(), m_OpenFolders.end(), group->GetName()) != m_OpenFolders.end();
    int present = 0;
    for (const tagNameMember& m : group->Members()) present += IsPresent(m.dwFlags) ? 1 : 0;
    char head[160];
    std::snprintf(head, sizeof head, "%s %s (%d/%d)", open ? "-" : "+", group->GetName().c_str(), present,
                  group->MemberCount());
    m_Rows.push_back({true, g, head, CFolderGroupQ::ParseColor(kFolderColorState)});
    if (!open) continue;
    for (int i = 0; i < group->MemberCount(); i++) {
      const int state = IsPresent(group->GetMemberFlags(i)) ? kOnlineColorState : kOfflineColorState;
      m_Rows.push_back({false, g, group->GetMemberShowName(i), CFolderGroupQ::ParseColor(state)});
    }
  }
  if (m_pScroll) m_pScroll->SetRange(std::max(0, static_cast<int>(m_Rows.size()) - VisibleRows()));
}

int CCtrlFolderR::FirstRow() const {
  if (!m_pScroll) return 0;
  const int last = std::max(0, static_cast<int>(m_Rows.size()) - VisibleRows());
  return std::clamp(m_pScroll->GetPos(), 0, last);
}

bool CCtrlFolderR::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlFolderR::OnLeftButtonUp");
  CControl::OnLeftButtonUp(x, y);
  if (y < 0) return true;
  const size_t index = static_cast<size_t>(FirstRow() + y / kRowHeight);
  if (index >= m_Rows.size() || !m_Rows[index].bFolder || !m_pList) return true;
  CNameBase* group = m_pList->GetMember(m_Rows[index].nGroup);
  if (!group) return true;
  auto open = std::find(m_OpenFolders.begin(), m_OpenFolders.end(), group->GetName());
  if (open != m_OpenFolders.end()) m_OpenFolders.erase(open);
  else m_OpenFolders.push_back(group->GetName());
  Refresh();
  return true;
}

bool CCtrlFolderR::Msg(UINT code, intptr_t param, intptr_t data) {
  // Every entry refreshes: the notice is never taken.
  if (code == CLUB_RELAYED) {
    Refresh();
    return false;
  }
  return CControl::Msg(code, param, data);
}

void CCtrlFolderR::OnDraw() {
  GUARD("CCtrlFolderR::OnDraw");
  const int first = FirstRow();
  const int last = std::min(static_cast<int>(m_Rows.size()), first + VisibleRows());
  for (int r = first; r < last; r++) {
    const SRow& row = m_Rows[static_cast<size_t>(r)];
    TextOut(row.bFolder ? 0 : kIndent, (r - first) * kRowHeight, row.strText.c_str(), row.dwColor, 0, 0, 0, 1);
  }
}
