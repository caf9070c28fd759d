/*
 * Loads the assistant's local tips and turns requests for a tip into queued messages. Init sorts
 * the tags of the file into small tips, one frequency and one goodbye text. PushAssTip draws on
 * these, or on the important help for a brief-help tip, and appends the result to the queue that
 * the HUD empties from the front. Muting, the elf setting, a missing text, the draw for small tips
 * and a full queue can each stop a tip.
 */
#include "model/help/AssTipMgr.h"

#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/help/ImportHelpMgr.h"
#include "net/NetLog.h"
#include "platform/win32/Clock.h"

namespace {

struct SAssTipTitle {
  int kind;
  const char* title;
};

const SAssTipTitle kAssTipTitles[] = {
    {CAssTipMgr::TIP_MESSAGE, "留言通知"}, {CAssTipMgr::TIP_SYSTEM, "系统通知"},
    {CAssTipMgr::TIP_BRIEF_HELP, "简短帮助"}, {CAssTipMgr::TIP_SMALL, "小贴士"},
    {CAssTipMgr::TIP_GOODBYE, "再见！"},
};

// A random number in [0, n) for n != 0, whatever the sign of n.
int AssTipRandomBelow(int n) { return static_cast<int>(static_cast<unsigned>(platform::Random()) % static_cast<unsigned>(n)); }

// A key of 0x00030002 splits into id 3 and sub-id 2, the reverse of what CLocalTips::Create packs.
WORD AssTipKeyId(DWORD key) { return static_cast<WORD>(key >> 16); }
WORD AssTipKeySubId(DWORD key) { return static_cast<WORD>(key & 0xFFFF); }

}  // namespace

void CAssTipMgr::ClearLocal() {
  m_Tips.clear();
  m_pFrequency.reset();
  m_pGoodBye.reset();
}

void CAssTipMgr::Init(const char* path) {
  GUARD("CAssTipMgr::Init");
  ClearTips();
  ClearLocal();
  std::string text;
  ReadHelpFile(path, text);
  std::string_view script = text;
  while (std::unique_ptr<CHelpScriptor> tag = GetTag(script)) {
    CHelpScriptor* object = tag.get();
    // CGoodByeTip is registered under CLocalTips, so it has to be tested first; otherwise the
    // goodbye text would join the small tips. A later goodbye or frequency tag replaces the
    // earlier one.
    if (object->IsKindOf(&CGoodByeTip::s_TagClass)) {
      m_pGoodBye.reset(static_cast<CGoodByeTip*>(tag.release()));
    } else if (object->IsKindOf(&CLocalTips::s_TagClass)) {
      m_Tips.emplace_back(static_cast<CLocalTips*>(tag.release()));
    } else if (object->IsKindOf(&CLocalFreq::s_TagClass)) {
      m_pFrequency.reset(static_cast<CLocalFreq*>(tag.release()));
    }
  }
}

const char* CAssTipMgr::GetTipTitle(int kind) {
  for (const SAssTipTitle& entry : kAssTipTitles) {
    if (entry.kind == kind) return entry.title;
  }
  return nullptr;
}

bool CAssTipMgr::PushAssTip(int kind, const char* text, DWORD key) {
  GUARD("CAssTipMgr::PushAssTip");
  // The range test guards the array: TIP_GOODBYE is 5, past its four entries, so no mute flag
  // applies to it.
  if (kind >= 0 && kind < kMuteKinds && m_byMute[kind]) return false;
  if (!g_pGameData || !g_pGameData->m_Config.m_bElfOn) return false;
  CImportHelpMgr* help = g_pGlobalData ? &g_pGlobalData->m_ImportHelp : nullptr;
  CAssistTips tip;
  tip.m_nKind = kind;
  switch (kind) {
    case TIP_MESSAGE:
    case TIP_SYSTEM:
      tip.m_strText = text ? text : "";
      break;
    case TIP_BRIEF_HELP: {
      const CImportHelp* entry = help ? help->FindScript(AssTipKeyId(key), AssTipKeySubId(key)) : nullptr;
      if (!entry) return false;
      const CScriptData* page = help->GetHelpScript(AssTipKeyId(key), AssTipKeySubId(key));
      // The title is shown even when the article has no page or the page drawn has no lines; the
      // tip then carries no link.
      tip.m_dwKey = page && !page->m_Lines.empty() ? key : 0;
      tip.m_strText = entry->m_strTitle;
      break;
    }
    case TIP_SMALL: {
      const int numerator = m_pFrequency ? m_pFrequency->m_nNumerator : 1;
      const int denominator = m_pFrequency ? m_pFrequency->m_nDenominator : 3;
      // With no frequency loaded the draw gives 0, 1 or 2 and only 0 is below 1, so one request in
      // three passes. The denominator must not be 0 here, which CLocalFreq::Create sees to.
      if (AssTipRandomBelow(denominator) >= numerator) return false;
      if (m_Tips.empty()) return false;
      const CLocalTips& small = *m_Tips[static_cast<size_t>(AssTipRandomBelow(static_cast<int>(m_Tips.size())))];
      tip.m_dwKey = small.m_dwKey;
      tip.m_strText = small.m_strText;
      break;
    }
    case TIP_GOODBYE:
      if (!m_pGoodBye) return false;
      tip.m_dwKey = m_pGoodBye->m_dwKey;
      tip.m_strText = m_pGoodBye->m_strText;
      break;
    default:
      break;
  }
  // A link that leads to no page is cleared and the tip is still queued, as text alone.
  if (tip.m_dwKey && !(help && help->GetHelpScript(AssTipKeyId(tip.m_dwKey), AssTipKeySubId(tip.m_dwKey)))) tip.m_dwKey = 0;
  if (m_Queue.size() >= kMaxQueued) {
    LogDroppedFrame("assistant tip of kind %d past the %zu waiting", kind, kMaxQueued);
    return false;
  }
  m_Queue.push_back(std::move(tip));
  return true;
}
