// The assistant's messages: notices, brief help, small tips and the goodbye
// text, queued for the HUD, which takes them from the front. The small tips,
// their frequency and the goodbye text come from the local-tips file.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "model/help/HelpScriptor.h"

// One queued message; kind 4 is a fresh record no caller passes.
class CAssistTips : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  int m_nKind = 4;
  DWORD m_dwKey = 0;  // important-help id << 16 | sub-id; 0 no link
  std::string m_strText;
};

class CAssTipMgr : public CHelpScriptor {
  DECLARE_TAG_CLASS()

 public:
  enum : int { TIP_MESSAGE = 0, TIP_SYSTEM = 1, TIP_BRIEF_HELP = 2, TIP_SMALL = 3, TIP_GOODBYE = 5 };
  static constexpr int kMuteKinds = 4;
  // The HUD shows one tip at a time, each for seconds: a server that sends
  // notices faster would grow the queue without end, so past this many
  // waiting tips a new one is dropped.
  static constexpr size_t kMaxQueued = 64;

  void Init(const char* path);
  void ClearTips() { m_Queue.clear(); }
  void ClearLocal();
  // False when nothing was queued.
  bool PushAssTip(int kind, const char* text, DWORD key);
  static const char* GetTipTitle(int kind);

  bool HasTip() const { return !m_Queue.empty(); }
  const CAssistTips* FrontTip() const { return m_Queue.empty() ? nullptr : &m_Queue.front(); }
  void PopTip() {
    if (!m_Queue.empty()) m_Queue.pop_front();
  }
  const std::deque<CAssistTips>& Queue() const { return m_Queue; }
  const std::vector<std::unique_ptr<CLocalTips>>& Tips() const { return m_Tips; }
  const CLocalFreq* Frequency() const { return m_pFrequency.get(); }
  const CGoodByeTip* GoodBye() const { return m_pGoodBye.get(); }

  BYTE m_byMute[kMuteKinds] = {};

 private:
  std::deque<CAssistTips> m_Queue;
  std::vector<std::unique_ptr<CLocalTips>> m_Tips;
  std::unique_ptr<CLocalFreq> m_pFrequency;
  std::unique_ptr<CGoodByeTip> m_pGoodBye;
};
