// The task and activity trace titles: each heads its trace list with an
// expand button, its title text and a close button, and owns the list's
// entries, which the server's trace message brings in line with its lists
// (entries are known by their names and keep their order). The trace panels
// lay the titles out and draw them; leaving the game empties them.
#pragma once

#include <vector>

#include "help/TaskTrace.h"
#include "help/TraceBlock.h"

class CTraceTitle : public CTraceBlock {
 public:
  static constexpr int kEntryIndent = 25;

  explicit CTraceTitle(const char* title);
  ~CTraceTitle() override;
  CTraceTitle(const CTraceTitle&) = delete;
  CTraceTitle& operator=(const CTraceTitle&) = delete;

  int Kind() const override { return KIND_TITLE; }
  void Layout(int x, int line) override;
  void Draw(int x, int y, int firstLine, int limit) override;
  // The title's parts first, then (expanded) the entries, whose lines scroll.
  CTraceBlock* HitTestAll(int x, int y, int firstLine);
  void ClearChildren();
  // Deletes the entries whose names are not in the list (names equal byte
  // for byte and in length).
  void RemoveMissing(const std::vector<const std::string*>& names);
  // The entry of a name, or null.
  CTraceSingle* Find(const std::string& name) const;

  CTraceExpand m_Expand;
  CTraceText m_Text;
  CTraceClose m_Close;
  std::vector<CTraceSingle*> m_Entries;
};

class CTraceTaskTitle : public CTraceTitle {
 public:
  CTraceTaskTitle();
  void UpdateTrace(const std::vector<STraceTask>& tasks);
};

class CTraceActivityTitle : public CTraceTitle {
 public:
  CTraceActivityTitle();
  void UpdateTrace(const std::vector<STraceActivity>& activities);
};

extern CTraceTaskTitle g_TraceTaskTitle;
extern CTraceActivityTitle g_TraceActivityTitle;
