/*
 * Swaps the global creation hook for a static function that logs each request and, while allowed,
 * builds a show, finding the live recorder through one file-level pointer.
 */
#include "support/app/ShowRecorder.h"

namespace test {

namespace {
ShowRecorder* g_recorder = nullptr;
}

ShowRecorder::ShowRecorder() : m_pSaved(g_pfnCreateMagic) {
  g_recorder = this;
  g_pfnCreateMagic = Create;
}

ShowRecorder::~ShowRecorder() {
  g_pfnCreateMagic = m_pSaved;
  g_recorder = nullptr;
}

std::string ShowRecorder::Joined() const {
  std::string out;
  for (const std::string& call : calls) out += (out.empty() ? "" : ",") + call;
  return out;
}

magic_show_t* ShowRecorder::Create(CMagicShowControl& control, WORD key, DWORD kind, DWORD owner, DWORD target) {
  ShowRecorder& self = *g_recorder;
  self.calls.push_back(std::to_string(key) + "/" + std::to_string(kind) + " " + std::to_string(owner) + ">" +
                       std::to_string(target));
  // The request is already logged here, so refused ones appear in `calls` too.
  if (!self.create) return nullptr;
  // State and switch shows start at the first loop node.
  const magic_des_t* des = control.GetMagicDes(key);
  // A missing description or a root without a child leaves the stage null, and the show is still
  // started with it.
  des_node_t* first = des && des->pRoot ? des->pRoot->pChild : nullptr;
  if (first && (kind & SHOW_STATE)) first = FindMagicDesNode(NODE_LOOP, first);
  magic_show_t* node = StartShow(control, key, kind, owner, target, first);
  if (!node) return nullptr;
  self.shows.push_back(node);
  return node;
}

}  // namespace test
