// The blocks of the task and activity trace: a block lies at a column x on
// a first line and takes a number of lines (18 pixels each), a width and a
// height. The trace titles and the trace panels lay them out, draw them and
// find the block under the mouse. CTraceText is one line of text,
// CTraceExpand and CTraceClose the title's two buttons, CTraceSingle an entry
// with a name and a text, CTraceTask a task's entry and CTraceActivity an
// activity's (with a first text of its own).
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CTraceBlock {
 public:
  static constexpr int kLineHeight = 18;
  enum : int { KIND_BLOCK, KIND_TEXT, KIND_EXPAND, KIND_CLOSE, KIND_TASK, KIND_ACTIVITY, KIND_TITLE };

  virtual ~CTraceBlock() = default;
  // Draws the block's lines from the first visible line on, its line 1 at y;
  // at most `limit` lines (0: no limit).
  virtual void Draw(int x, int y, int firstLine, int limit);
  virtual int Kind() const { return KIND_BLOCK; }
  // The block when the point (relative to the column origin and the first
  // line's top) lies in it.
  virtual CTraceBlock* HitTest(int x, int y);
  // A yellow frame around the block when the mouse is on it.
  virtual void DrawHover(int x, int y, int firstLine);
  virtual void Layout(int x, int line);

  // Whether a line (1-based) is drawn with this first visible line and limit.
  static bool LineShown(int line, int firstLine, int limit);

  int m_nX = 0;
  int m_nLine = 1;
  int m_nLineCount = 1;
  int m_nWidth = 0;
  int m_nHeight = kLineHeight;
  BYTE m_bHover = 0;
};

class CTraceText : public CTraceBlock {
 public:
  CTraceText() = default;
  CTraceText(const char* text, DWORD color, int textKind, int setting);
  int Kind() const override { return KIND_TEXT; }
  void Draw(int x, int y, int firstLine, int limit) override;
  void Layout(int x, int line) override;

  std::string m_strText;
  DWORD m_dwColor = 0xFFFFFFFF;
  int m_nTextKind = 0;
  int m_nSetting = 0;
};

class CTraceExpand : public CTraceBlock {
 public:
  static constexpr int kSize = 16;
  int Kind() const override { return KIND_EXPAND; }
  void Layout(int x, int line) override;
  BYTE m_bExpanded = 1;
};

class CTraceClose : public CTraceBlock {
 public:
  static constexpr int kSize = 16;
  int Kind() const override { return KIND_CLOSE; }
  void Layout(int x, int line) override;
};

class CTraceSingle : public CTraceText {
 public:
  void SetText(const char* text) { m_strText = text ? text : ""; }
  const std::string& Name() const { return m_strName; }

  std::string m_strName;
};

class CTraceTask : public CTraceSingle {
 public:
  int Kind() const override { return KIND_TASK; }
  using CTraceSingle::SetText;
  void SetText(const char* name, const char* text);
};

class CTraceActivity : public CTraceSingle {
 public:
  int Kind() const override { return KIND_ACTIVITY; }
  using CTraceSingle::SetText;
  void SetText(const char* name, const char* first, const char* second);

  std::string m_strFirst;  // the first text; the second is the entry's text
};
