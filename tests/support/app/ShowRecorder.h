// Stands in for the world view's creation of magic shows: each request is
// recorded as "key/kind owner>target", and a show is built the way the world
// view starts one (a record shared by one node at the description's first
// stage, or at its first loop node for a state show), so the caller can fill it. Installed for the object's lifetime.
#pragma once

#include <string>
#include <vector>

#include "world/MagicShow.h"

namespace test {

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
