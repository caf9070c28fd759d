// The important-help articles keyed by (id, sub-id) and the newcomer pages
// keyed by number and map, read from the important-help file; the queue of at
// most three notices the server announced; and the two single pages that the
// links of the important-help window and of the tutorial open.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "model/help/HelpScriptor.h"

struct SImportHelpNotice {
  WORD wId = 0;
  WORD wSubId = 0;
  WORD wKind = 0;  // 1 appended at the back, 2 put at the front
  bool operator==(const SImportHelpNotice&) const = default;
};

// What the important-help window keeps that the restaurant window sets aside
// while the restaurant shows, and gives back after.
struct SImportHelpAside {
  BYTE m_Flags[3] = {1, 1, 1};
};

class CImportHelpMgr : public CHelpScriptor {
  DECLARE_TAG_CLASS()

 public:
  static constexpr size_t kMaxNotices = 3;
  static constexpr int kLinkedPageWidth = 175;

  // Empties the manager, then reads and parses the file; a missing file leaves
  // it empty.
  void Init(const char* path);
  void ClearImpHelp();

  CImportHelp* FindScript(WORD id, WORD subId) const;
  // One page of the entry, picked at random; null without entry or page.
  CScriptData* GetHelpScript(WORD id, WORD subId) const;
  // One page of the first newcomer entry of that number whose map is 0 or the
  // current one.
  CScriptData* GetNewBieHelp(int id) const;
  int GetNewBieCount() const { return m_nNewBieCount; }

  // Queues a notice; false when refused.
  bool AddImportHelp(int id, int subId, int kind);
  // The front notice, which becomes the current one; all zero when none waits.
  SImportHelpNotice PopImportHelp();
  // The kind of the front notice, 0 when none waits.
  int GetTopHelp() const { return m_Notices.empty() ? 0 : m_Notices.front().wKind; }
  const std::deque<SImportHelpNotice>& Notices() const { return m_Notices; }
  const SImportHelpNotice& CurrentNotice() const { return m_Current; }
  void ClearCurrentNotice() { m_Current = {}; }

  void SetLinkedHelp(const char* text) { SetLinkedPage(m_LinkedHelp, text); }
  void SetLinkedNewBie(const char* text) { SetLinkedPage(m_LinkedNewBie, text); }
  CScriptData& LinkedHelpPage() { return m_LinkedHelp; }
  CScriptData& LinkedNewBiePage() { return m_LinkedNewBie; }
  const std::string& GetLinkedHelp() const { return m_LinkedHelp.GetScript(); }

  const std::vector<std::unique_ptr<CImportHelp>>& Entries() const { return m_Entries; }
  const std::vector<std::unique_ptr<CNewBieHelp>>& NewBieEntries() const { return m_NewBies; }
  const CScripterTester* TestEntry() const { return m_pTester.get(); }

 private:
  static void SetLinkedPage(CScriptData& page, const char* text) {
    page.m_nWidth = kLinkedPageWidth;
    page.SetScript(text);
  }
  static CScriptData* RandomPage(const CImportHelp& entry);

  std::vector<std::unique_ptr<CImportHelp>> m_Entries;
  std::deque<SImportHelpNotice> m_Notices;
  CScriptData m_LinkedHelp;
  std::unique_ptr<CScripterTester> m_pTester;
  std::vector<std::unique_ptr<CNewBieHelp>> m_NewBies;
  CScriptData m_LinkedNewBie;
  int m_nNewBieCount = 0;
  SImportHelpNotice m_Current;
};
