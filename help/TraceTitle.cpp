/*
 * Keeps the two trace trees, tasks and activities, in line with the server's lists and lays out,
 * draws and hit-tests them. UpdateTrace matches entries by title, so a surviving entry keeps its
 * block and its expanded state; it does no layout, so Layout must follow before drawing or
 * hit-testing. The title row stays in place while the entries scroll below it, which Draw and
 * HitTestAll have to treat alike.
 */
#include "help/TraceTitle.h"

#include <algorithm>

#include "help/TraceMarkup.h"

CTraceTaskTitle g_TraceTaskTitle;
CTraceActivityTitle g_TraceActivityTitle;

// Stores the text without measuring it, so the global titles can be built at program start; widths
// come with Layout.
CTraceTitle::CTraceTitle(const char* title) { m_Text.SetPlain(title, kTitleColor, TRACE_TEXT_TITLE); }

void CTraceTitle::ClearChildren() { m_Entries.clear(); }

void CTraceTitle::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_Expand.Layout(x, line);
  m_Text.Layout(x + m_Expand.m_nWidth, line);
  m_Close.Layout(m_Text.m_nX + m_Text.m_nWidth, line);
  m_nWidth = m_Expand.m_nWidth + m_Text.m_nWidth + m_Close.m_nWidth;
  m_nHeight = kLineHeight;
  m_nLines = 1;
  if (!m_Expand.m_bExpanded) return;
  for (const auto& entry : m_Entries) {
    entry->Layout(x + kEntryIndent, line + m_nLines);
    m_nWidth = std::max(m_nWidth, entry->m_nWidth + kEntryIndent);
    m_nHeight += entry->m_nHeight;
    m_nLines += entry->m_nLines;
  }
}

void CTraceTitle::Draw(int originX, int originY, int firstLine, int lineCount) {
  // The row does not scroll: it is drawn as if its own line came first.
  const int rowFirst = m_nLine + 1;
  DrawHover(originX, originY, rowFirst);
  m_Expand.Draw(originX, originY, rowFirst, 1);
  m_Text.Draw(originX, originY, rowFirst, 1);
  m_Close.Draw(originX, originY, rowFirst, 1);
  if (!m_Expand.m_bExpanded) return;
  for (const auto& entry : m_Entries) entry->Draw(originX, originY, firstLine, lineCount);
}

CTraceBlock* CTraceTitle::HitTestAll(int px, int py, int firstLine) {
  const int rowTop = m_nLine * kLineHeight;
  for (CTraceBlock* part : {static_cast<CTraceBlock*>(&m_Expand), static_cast<CTraceBlock*>(&m_Text),
                            static_cast<CTraceBlock*>(&m_Close)}) {
    if (CTraceBlock* hit = part->HitTest(px, py)) return hit;
  }
  // Points level with the row stop here; otherwise entries scrolled up behind it would answer.
  if (!m_Expand.m_bExpanded || py <= rowTop + kLineHeight) return nullptr;
  const int scrolled = py + kLineHeight * (firstLine - m_nLine - 1);
  for (const auto& entry : m_Entries) {
    if (CTraceBlock* hit = entry->HitTest(px, scrolled)) return hit;
  }
  return nullptr;
}

CTraceSingle* CTraceTitle::Find(const std::string& title) const {
  for (const auto& entry : m_Entries) {
    if (entry->Title() == title) return entry.get();
  }
  return nullptr;
}

// The pointers refer to the caller's strings and are used during this call only. An empty list
// removes every entry; the rest keep their order.
void CTraceTitle::RemoveMissing(const std::vector<const std::string*>& titles) {
  auto missing = [&](const std::unique_ptr<CTraceSingle>& entry) {
    return std::none_of(titles.begin(), titles.end(), [&](const std::string* t) { return *t == entry->Title(); });
  };
  m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), missing), m_Entries.end());
}

CTraceTaskTitle::CTraceTaskTitle() : CTraceTitle("任务追踪") {}

// Kept entries hold their places and new ones go to the end, so the order can differ from the
// message: A, B updated with C, B shows B, C. Tasks with equal titles share one entry, which ends
// with the last body. The casts rely on this list holding CTraceTask entries.
void CTraceTaskTitle::UpdateTrace(const std::vector<STraceTask>& tasks) {
  std::vector<const std::string*> titles;
  for (const STraceTask& t : tasks) titles.push_back(&t.strTitle);
  RemoveMissing(titles);
  for (const STraceTask& t : tasks) {
    auto* task = static_cast<CTraceTask*>(Find(t.strTitle));
    if (!task) {
      m_Entries.push_back(std::make_unique<CTraceTask>());
      task = static_cast<CTraceTask*>(m_Entries.back().get());
    }
    task->SetText(t.strTitle, t.strBody);
  }
}

CTraceActivityTitle::CTraceActivityTitle() : CTraceTitle("活动追踪") {}

// Works as the task update does, with CTraceActivity entries; the second text is no part of the
// match, so a change in it updates the entry in place.
void CTraceActivityTitle::UpdateTrace(const std::vector<STraceActivity>& activities) {
  std::vector<const std::string*> titles;
  for (const STraceActivity& a : activities) titles.push_back(&a.strTitle);
  RemoveMissing(titles);
  for (const STraceActivity& a : activities) {
    auto* activity = static_cast<CTraceActivity*>(Find(a.strTitle));
    if (!activity) {
      m_Entries.push_back(std::make_unique<CTraceActivity>());
      activity = static_cast<CTraceActivity*>(m_Entries.back().get());
    }
    activity->SetText(a.strTitle, a.strSecond, a.strBody);
  }
}
