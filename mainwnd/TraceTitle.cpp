/*
 * Keeps a task list and an activity list in step with the data given to UpdateTrace, and places
 * each under a one-line title. An update drops the entries whose names are gone, rewrites the text
 * of those that stay and appends new ones at the end. Layout sets the positions and sizes,
 * counting vertically in lines, while Draw and HitTestAll apply the scrolling through firstLine.
 * The entries are owned raw pointers, so whatever takes one out of m_Entries must also delete it.
 */
#include "mainwnd/TraceTitle.h"

#include <algorithm>

CTraceTaskTitle g_TraceTaskTitle;
CTraceActivityTitle g_TraceActivityTitle;

namespace {

constexpr DWORD kTraceTitleColor = 0xFFFFFF00;
constexpr int kTraceTitleKind = 2;
constexpr int kTraceTitleSetting = 1;

}  // namespace

CTraceTitle::CTraceTitle(const char* title) : m_Text(title, kTraceTitleColor, kTraceTitleKind, kTraceTitleSetting) {}

CTraceTitle::~CTraceTitle() { ClearChildren(); }

void CTraceTitle::ClearChildren() {
  for (CTraceSingle* entry : m_Entries) delete entry;
  m_Entries.clear();
}

void CTraceTitle::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_Expand.Layout(x, line);
  // Each part starts where the one before it ends, so the three parts must be laid out from left
  // to right.
  m_Text.Layout(x + m_Expand.m_nWidth, line);
  m_Close.Layout(m_Text.m_nX + m_Text.m_nWidth, line);
  m_nWidth = m_Expand.m_nWidth + m_Text.m_nWidth + m_Close.m_nWidth;
  m_nHeight = kLineHeight;
  m_nLineCount = 1;
  if (!m_Expand.m_bExpanded) return;
  for (CTraceSingle* entry : m_Entries) {
    entry->Layout(x + kEntryIndent, line + m_nLineCount);
    m_nWidth = std::max(m_nWidth, entry->m_nWidth + kEntryIndent);
    m_nHeight += entry->m_nHeight;
    m_nLineCount += entry->m_nLineCount;
  }
}

void CTraceTitle::Draw(int x, int y, int firstLine, int limit) {
  DrawHover(x, y, firstLine);
  // The title line does not scroll.
  for (CTraceBlock* part : {static_cast<CTraceBlock*>(&m_Expand), static_cast<CTraceBlock*>(&m_Text),
                            static_cast<CTraceBlock*>(&m_Close)}) {
    part->Draw(x, y, 1, limit);
  }
  if (!m_Expand.m_bExpanded) return;
  for (CTraceSingle* entry : m_Entries) entry->Draw(x, y, firstLine, limit);
}

CTraceBlock* CTraceTitle::HitTestAll(int x, int y, int firstLine) {
  for (CTraceBlock* part : {static_cast<CTraceBlock*>(&m_Expand), static_cast<CTraceBlock*>(&m_Text),
                            static_cast<CTraceBlock*>(&m_Close)}) {
    if (CTraceBlock* hit = part->HitTest(x, y)) return hit;
  }
  if (!m_Expand.m_bExpanded) return nullptr;
  // firstLine counts from 1: a value of 3 shifts the point down by two line heights, 1 by none.
  // The title parts were tested above with the plain y, so they win over an entry scrolled to the
  // same place.
  const int scrolled = y + kLineHeight * (firstLine - 1);
  for (CTraceSingle* entry : m_Entries) {
    if (CTraceBlock* hit = entry->HitTest(x, scrolled)) return hit;
  }
  return nullptr;
}

CTraceSingle* CTraceTitle::Find(const std::string& name) const {
  for (CTraceSingle* entry : m_Entries) {
    if (entry->Name() == name) return entry;
  }
  return nullptr;
}

void CTraceTitle::RemoveMissing(const std::vector<const std::string*>& names) {
  // The predicate deletes as it tests. That works because remove_if applies it exactly once to
  // each entry, and erase then drops the leftover pointers without following them.
  auto missing = [&](CTraceSingle* entry) {
    for (const std::string* name : names) {
      if (*name == entry->Name()) return false;
    }
    delete entry;
    return true;
  };
  m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), missing), m_Entries.end());
}

CTraceTaskTitle::CTraceTaskTitle() : CTraceTitle("任务追踪") {}

void CTraceTaskTitle::UpdateTrace(const std::vector<STraceTask>& tasks) {
  std::vector<const std::string*> names;
  // These pointers refer to strings inside tasks, so t has to stay a reference; the address of a
  // copy would dangle after each turn.
  for (const STraceTask& t : tasks) names.push_back(&t.strName);
  RemoveMissing(names);
  for (const STraceTask& t : tasks) {
    // A name that occurs twice in tasks finds the entry appended a moment earlier, so it yields
    // one entry with the later detail.
    if (CTraceSingle* entry = Find(t.strName)) {
      entry->SetText(t.strDetail.c_str());
      continue;
    }
    auto* task = new CTraceTask;
    task->SetText(t.strName.c_str(), t.strDetail.c_str());
    m_Entries.push_back(task);
  }
}

CTraceActivityTitle::CTraceActivityTitle() : CTraceTitle("活动追踪") {}

void CTraceActivityTitle::UpdateTrace(const std::vector<STraceActivity>& activities) {
  std::vector<const std::string*> names;
  for (const STraceActivity& a : activities) names.push_back(&a.strName);
  RemoveMissing(names);
  for (const STraceActivity& a : activities) {
    if (CTraceSingle* entry = Find(a.strName)) {
      // Only strText[1] is refreshed for a known activity; strText[0] is passed once, when the
      // entry is created below.
      entry->SetText(a.strText[1].c_str());
      continue;
    }
    auto* activity = new CTraceActivity;
    activity->SetText(a.strName.c_str(), a.strText[0].c_str(), a.strText[1].c_str());
    m_Entries.push_back(activity);
  }
}
