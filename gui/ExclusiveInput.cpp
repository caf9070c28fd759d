#include "gui/ExclusiveInput.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "gui/Control.h"

CExclusiveInput g_ExclusiveInput;

void CExclusiveInput::Reset(int id) {
  m_nGroupId = id;
  m_List.clear();
}

void CExclusiveInput::Add(CControl* control) {
  if (control) m_List.push_back(control);
}

void CExclusiveInput::Remove(CControl* control) {
  if (std::find(m_List.begin(), m_List.end(), control) != m_List.end()) Reset(0);
}

bool CExclusiveInput::Msg(UINT code, intptr_t data, intptr_t extra) {
  GUARD("CExclusiveInput::Msg");
  if (code != INPUT_KEYDOWN && code != INPUT_KEYUP && (code < INPUT_LBUTTONDOWN || code > INPUT_RBUTTONUP)) return false;
  // A member may end the group while it handles the code: the list is read
  // afresh at every step.
  for (size_t i = 0; i < m_List.size(); i++) {
    if (m_List[i]->Msg(code, data, extra)) break;
  }
  return true;
}
