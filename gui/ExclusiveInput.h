// CExclusiveInput: while a group is active, its controls see key and button
// codes before the control tree, which then does not see them at all.
#pragma once

#include <vector>

#include "platform/win32/Types.h"

class CControl;

class CExclusiveInput {
 public:
  // Starts group `id` (0 ends the group) with an empty list.
  void Reset(int id);
  void Add(CControl* control);
  // Ends the group when the control is listed (a member is going away).
  void Remove(CControl* control);
  // Keys (257, 258) and left and right buttons (262-266) go to the members in
  // order until one takes them, and are swallowed in any case; other codes
  // return false.
  bool Msg(UINT code, intptr_t data, intptr_t extra);
  int GetId() const { return m_nGroupId; }

  int m_nGroupId = 0;
  std::vector<CControl*> m_List;
};

extern CExclusiveInput g_ExclusiveInput;
