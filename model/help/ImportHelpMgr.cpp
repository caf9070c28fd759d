/*
 * Keeps the help articles and newcomer pages read from a tag file, and a queue of help notices.
 * Init empties everything and files each tag by its registered class, joining entries that share
 * id and sub-id. Lookups find an entry by its key and return one of its pages at random.
 * AddImportHelp and PopImportHelp share the queue and m_Current, the notice taken last, which is
 * refused while it stays current.
 */
#include "model/help/ImportHelpMgr.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "platform/win32/Clock.h"

namespace {

// Appends the pages of from to the entry with the same key, or adds from.
template <class T>
void MergeHelpByKey(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> from, bool* added) {
  for (auto& entry : list) {
    if (entry->m_wId == from->m_wId && entry->m_wSubId == from->m_wSubId) {
      // The pages move by pointer, so their addresses stay valid. The title of the entry filed
      // first is kept; the rest of from is freed.
      for (auto& page : from->m_Pages) entry->m_Pages.push_back(std::move(page));
      if (added) *added = false;
      return;
    }
  }
  list.push_back(std::move(from));
  if (added) *added = true;
}

}  // namespace

void CImportHelpMgr::ClearImpHelp() {
  m_Entries.clear();
  m_NewBies.clear();
  m_pTester.reset();
  m_Notices.clear();
  m_nNewBieCount = 0;
  m_Current = {};
}

void CImportHelpMgr::Init(const char* path) {
  GUARD("CImportHelpMgr::Init");
  ClearImpHelp();
  std::string text;
  ReadHelpFile(path, text);
  std::string_view script = text;
  while (std::unique_ptr<CHelpScriptor> tag = GetTag(script)) {
    CHelpScriptor* object = tag.get();
    // CScripterTester is registered under CImportHelp, so it must be tested before the article
    // branch, which would otherwise take it.
    if (object->IsKindOf(&CScripterTester::s_TagClass)) {
      m_pTester.reset(static_cast<CScripterTester*>(tag.release()));
    } else if (object->IsKindOf(&CNewBieHelp::s_TagClass)) {
      std::unique_ptr<CNewBieHelp> newbie(static_cast<CNewBieHelp*>(tag.release()));
      const WORD id = newbie->m_wId;
      // Looked up before the merge, after which the id is always present. The count is of distinct
      // ids: (5, 0), (5, 2) and (6, 0) make 2.
      const bool idSeen = std::any_of(m_NewBies.begin(), m_NewBies.end(),
                                      [id](const std::unique_ptr<CNewBieHelp>& e) { return e->m_wId == id; });
      bool added = false;
      MergeHelpByKey(m_NewBies, std::move(newbie), &added);
      if (added && !idSeen) m_nNewBieCount++;
    } else if (object->IsKindOf(&CImportHelp::s_TagClass) && !object->IsKindOf(&CLocalFreq::s_TagClass)) {
      // The registry gives CLocalFreq the parent CImportHelp, but it is no article.
      MergeHelpByKey(m_Entries, std::unique_ptr<CImportHelp>(static_cast<CImportHelp*>(tag.release())), nullptr);
    }
  }
}

CImportHelp* CImportHelpMgr::FindScript(WORD id, WORD subId) const {
  for (const auto& entry : m_Entries) {
    if (entry->m_wId == id && entry->m_wSubId == subId) return entry.get();
  }
  return nullptr;
}

CScriptData* CImportHelpMgr::RandomPage(const CImportHelp& entry) {
  if (entry.m_Pages.empty()) return nullptr;
  // The unsigned cast keeps a negative random number from giving a wild index, and the test above
  // keeps the modulo from dividing by zero.
  const size_t pick = static_cast<size_t>(static_cast<unsigned>(platform::Random())) % entry.m_Pages.size();
  return entry.m_Pages[pick].get();
}

CScriptData* CImportHelpMgr::GetHelpScript(WORD id, WORD subId) const {
  const CImportHelp* entry = FindScript(id, subId);
  return entry ? RandomPage(*entry) : nullptr;
}

CScriptData* CImportHelpMgr::GetNewBieHelp(int id) const {
  const int map = g_pGameData ? g_pGameData->GetCurMapNo() : 0;
  for (const auto& entry : m_NewBies) {
    // The first fit in file order wins: with (5, 0) ahead of (5, 3), map 3 gets a page of (5, 0).
    if (entry->m_wId == id && (entry->m_wSubId == 0 || entry->m_wSubId == map)) return RandomPage(*entry);
  }
  return nullptr;
}

bool CImportHelpMgr::AddImportHelp(int id, int subId, int kind) {
  const SImportHelpNotice notice{static_cast<WORD>(id), static_cast<WORD>(subId), static_cast<WORD>(kind)};
  if (notice == m_Current) return false;
  // A full queue gives up its last notice, but only to one that is queued;
  // the new notice is compared with the queue as it stands after that.
  const bool full = m_Notices.size() >= kMaxNotices;
  const size_t kept = full ? m_Notices.size() - 1 : m_Notices.size();
  // Kind 1 joins at the back and kind 2 at the front, and each is compared only with the neighbour
  // it would get. The same notice elsewhere in the queue does not stop it. Testing kept first also
  // stops kept - 1 from wrapping.
  if (notice.wKind == 1) {
    if (kept > 0 && m_Notices[kept - 1] == notice) return false;
  } else if (notice.wKind == 2) {
    if (kept > 0 && m_Notices.front() == notice) return false;
  } else {
    // Leaves before the pop below, so a notice of another kind does not cost a full queue its last
    // entry.
    return false;
  }
  if (full) m_Notices.pop_back();
  if (notice.wKind == 1) {
    m_Notices.push_back(notice);
  } else {
    m_Notices.push_front(notice);
  }
  return true;
}

SImportHelpNotice CImportHelpMgr::PopImportHelp() {
  if (m_Notices.empty()) {
    // Popping an empty queue forgets the current notice, so it can be queued again: after A is
    // popped, adding A fails until one more pop finds the queue empty or another notice takes its
    // place.
    m_Current = {};
    return m_Current;
  }
  m_Current = m_Notices.front();
  m_Notices.pop_front();
  return m_Current;
}
