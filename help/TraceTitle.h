// The task and activity trace titles: each heads its trace list with an
// expand button, its title text and a close button, and owns the list's
// entries, which the server's trace message brings in line with its lists
// (entries are known by their titles and keep their order). The trace windows
// lay the titles out and draw them; leaving the game empties them.
#pragma once

#include <memory>
#include <vector>

#include "help/TaskTrace.h"
#include "help/TraceBlock.h"

class CTraceTitle : public CTraceBlock {
 public:
  static constexpr int kEntryIndent = 25;
  static constexpr DWORD kTitleColor = 0xFFFFFF00;

  explicit CTraceTitle(const char* title);

  // The row on the block's line, the entries (while expanded) below it.
  void Layout(int x, int line) override;
  // The row at the top whatever the first line; the entries from firstLine.
  void Draw(int originX, int originY, int firstLine, int lineCount) override;
  // The block under a point of the window (y from the row's top): the row's
  // parts on the row, the entries scrolled to firstLine below it.
  CTraceBlock* HitTestAll(int px, int py, int firstLine);
  void ClearChildren();
  // Deletes the entries whose titles are not in the list (equal byte for
  // byte and in length).
  void RemoveMissing(const std::vector<const std::string*>& titles);
  // The entry of a title, or null.
  CTraceSingle* Find(const std::string& title) const;

  CTraceExpand m_Expand;
  CTraceText m_Text;
  CTraceClose m_Close;
  std::vector<std::unique_ptr<CTraceSingle>> m_Entries;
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
