// Stands in for the world view's creation of magic shows: each request is
// recorded as "key/kind owner>target", and a show is built the way the world
// view starts one (a record shared by one node at the description's first
// stage, or at its first loop node for a state show), so the caller can fill it. Installed for the object's lifetime.
#pragma once

#include <string>
#include <vector>

#include "world/MagicShow.h"

namespace test {

// A show started the way the world view starts one: a record (key, kind,
// owner, target, one reference) and its node at the stage; null when a pool fails.
inline magic_show_t* StartShow(CMagicShowControl& control, WORD key, DWORD kind, DWORD owner, DWORD target,
                               des_node_t* stage) {
  magic_ref_count_t* record = NewMagicShow();
  magic_show_t* node = record ? control.NewShowNode() : nullptr;
  if (!node) {
    DeleteMagicShow(record);
    return nullptr;
  }
  record->dwKind = kind;
  record->wKey = key;
  record->wKindLow = static_cast<WORD>(kind);
  record->dwOwner = owner;
  record->dwTarget = target;
  record->wRefCount = 1;
  node->pNode = stage;
  node->pRecord = record;
  node->fOffsetX = 32;
  node->fOffsetY = 16;
  return node;
}

class ShowRecorder {
 public:
  ShowRecorder();
  ~ShowRecorder();
  ShowRecorder(const ShowRecorder&) = delete;
  ShowRecorder& operator=(const ShowRecorder&) = delete;

  // "350/0 7>7" ...
  std::vector<std::string> calls;
  std::string Joined() const;
  // The shows made, oldest first.
  std::vector<magic_show_t*> shows;
  // False: answer null, as when no world view creates shows.
  bool create = true;

 private:
  static magic_show_t* Create(CMagicShowControl& control, WORD key, DWORD kind, DWORD owner, DWORD target);
  CreateMagicHook m_pSaved;
};

}  // namespace test
