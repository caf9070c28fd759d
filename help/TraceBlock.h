// The blocks of the task and activity trace, laid out on a grid of text lines
// 18 pixels high: a block lies at a column x on a first line and covers a
// number of lines, a width and a height. Entries (CTraceTask, CTraceActivity)
// carry an expand button, a title text and, while expanded, their lines; a
// line (CTraceLine) is cut into text pieces (CTraceText) at its tags. One
// block of the whole process is the hovered block, which draws a yellow frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CTraceBlock {
 public:
  static constexpr int kLineHeight = 18;
  // What a click asks of the window.
  enum : uint16_t { CLICK_RELAYOUT = 1, CLICK_CLOSE = 2 };

  CTraceBlock() = default;
  CTraceBlock(const CTraceBlock&) = delete;
  CTraceBlock& operator=(const CTraceBlock&) = delete;
  // A deleted block is never left as the hovered block.
  virtual ~CTraceBlock();

  // Draws the block at the tree origin; lines from firstLine on, lineCount of
  // them, line firstLine just below the origin's top line.
  virtual void Draw(int originX, int originY, int firstLine, int lineCount);
  virtual uint16_t OnClick() { return 0; }
  virtual void OnMouseEnter(CTraceBlock*) {}
  virtual void OnMouseLeave(CTraceBlock*) {}
  virtual void OnPress() {}
  virtual void OnRelease() {}
  // The block under a point of the tree (x < px <= x + width, and the same
  // along the lines), or null.
  virtual CTraceBlock* HitTest(int px, int py);
  // The yellow frame, while this is the hovered block.
  virtual void DrawHover(int originX, int originY, int firstLine);
  virtual void Layout(int x, int line);

  static CTraceBlock* GetHovered();
  // Tells the old block it is left and the new one it is entered; setting
  // the hovered block again does nothing.
  static void SetHovered(CTraceBlock* block);
  bool IsHovered() const { return GetHovered() == this; }

  bool IsOnScreen(int firstLine, int lineCount) const {
    return m_nLine >= firstLine && m_nLine < firstLine + lineCount;
  }
  static int ScreenY(int originY, int line, int firstLine) { return originY + (line - firstLine + 1) * kLineHeight; }

  int m_nX = 0;
  int m_nLine = 0;
  int m_nLines = 1;
  std::string m_strText;
  int m_nWidth = 0;
  int m_nHeight = kLineHeight;
};

// One piece of text: plain, a title, an NPC or monster link or a place.
class CTraceText : public CTraceBlock {
 public:
  static constexpr DWORD kWhite = 0xFFFFFFFF;

  // A piece of a trace line: a plain piece shows as it is in the block's
  // colour, a tag piece as the name its element carries; an empty piece or
  // an unknown tag shows nothing.
  void SetText(const std::string& piece);
  // A text shown as it is (titles).
  void SetPlain(const std::string& text, DWORD color, int kind);

  void Draw(int originX, int originY, int firstLine, int lineCount) override;
  uint16_t OnClick() override;
  void Layout(int x, int line) override;

  DWORD m_dwColor = kWhite;
  int m_nFontSize = 1;
  BYTE m_bLinkStyle = 0;
  int m_nKind = 0;
};

class CTraceExpand : public CTraceBlock {
 public:
  static constexpr int kWidth = 20;
  void Draw(int originX, int originY, int firstLine, int lineCount) override;
  uint16_t OnClick() override;
  void Layout(int x, int line) override;
  BYTE m_bExpanded = 1;
};

class CTraceClose : public CTraceBlock {
 public:
  static constexpr int kWidth = 20;
  void Draw(int originX, int originY, int firstLine, int lineCount) override;
  uint16_t OnClick() override { return CLICK_CLOSE; }
  void Layout(int x, int line) override;
};

// A picture of the interface pack centred in a block.
void DrawTraceButton(const CTraceBlock& block, int picture, int originX, int originY, int firstLine);

class CTraceLine : public CTraceBlock {
 public:
  // Nothing when the line is the stored one; otherwise new pieces.
  void SetText(const std::string& line);
  void Draw(int originX, int originY, int firstLine, int lineCount) override;
  // The piece under the point when it is a name or a place, else the line.
  CTraceBlock* HitTest(int px, int py) override;
  void Layout(int x, int line) override;

  std::vector<std::unique_ptr<CTraceText>> m_Pieces;
};

// An entry: its expand button, its title and, while expanded, its lines.
class CTraceSingle : public CTraceBlock {
 public:
  // Nothing when the body is the stored one; otherwise one line per line
  // feed, the hovered line staying hovered by its index.
  void SetText(const std::string& body);
  const std::string& Title() const { return m_Title.m_strText; }
  bool Expanded() const { return m_Expand.m_bExpanded != 0; }

  void Draw(int originX, int originY, int firstLine, int lineCount) override;
  CTraceBlock* HitTest(int px, int py) override;
  void Layout(int x, int line) override;

  CTraceExpand m_Expand;
  CTraceText m_Title;
  std::vector<std::unique_ptr<CTraceLine>> m_Lines;

 protected:
  static constexpr DWORD kTitleColor = 0xFF00FFFF;
  void SetTitleAndBody(const std::string& title, const std::string& body);
  void DrawRow(int originX, int originY, int firstLine, int lineCount);
};

class CTraceTask : public CTraceSingle {
 public:
  using CTraceSingle::SetText;
  // The title in cyan, then the body.
  void SetText(const std::string& title, const std::string& body);
};

class CTraceActivity : public CTraceSingle {
 public:
  static constexpr int kSecondGap = 20;
  using CTraceSingle::SetText;
  void SetText(const std::string& title, const std::string& second, const std::string& body);

  void Draw(int originX, int originY, int firstLine, int lineCount) override;
  CTraceBlock* HitTest(int px, int py) override;
  void Layout(int x, int line) override;

  CTraceText m_Second;
};
