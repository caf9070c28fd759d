// The working state of one item tooltip build, shared by the item tooltip and
// the built-in class descriptions.
#pragma once

#include <string>

#include "data/Good.h"
#include "platform/win32/Types.h"

class CCtrlTip;
struct tagGood;

// Where a class description continues the tooltip.
enum EItemTipNext {
  TIP_NEXT_STATS,         // the stat block and all after it
  TIP_NEXT_REQUIREMENTS,  // the level requirement and all after it
  TIP_NEXT_PROFESSION,    // the profession line and all after it
  TIP_NEXT_SEX,           // the sex line and all after it
  TIP_NEXT_TAIL,          // binding, expiry, trade and price lines
  TIP_NEXT_END,           // nothing more, not even the default look
};

// The local player's values the requirements compare with.
struct STipPlayer {
  int level = 0;
  int profession = 0;  // 0-based
  int sex = 0;         // 0-based
  int arenaJob = 0;
  bool reborn = false;
  bool bindingInfo = false;
};

struct SItemTip {
  SItemTip(CCtrlTip& tip, const tagGood& item);

  // A centred line, not outlined; an empty text adds nothing.
  void Line(const std::string& text, DWORD color) const;
  void Line(const char* text, DWORD color) const;
  std::string Text(int offset, int field) const;  // a text field of the image
  int Byte(int offset) const;
  int Word(int offset) const;
  // Two 16-bit fields as one 32-bit value, the first the high word.
  DWORD Pair(int high, int low) const;

  CCtrlTip& tip;
  const tagGood& item;
  STipPlayer player;
  bool usable = true;
  int nameLines = 0;
  DWORD nameFlags = 0;
  bool gift = false;
  DWORD normal, warning, hint, expiry, raised;
};

constexpr DWORD kTipTimed = 0xFF12C812;
constexpr DWORD kTipGreen = 0xFF00FF00;
constexpr DWORD kTipYellow = 0xFFFFFF00;
constexpr DWORD kTipRed = 0xFFFF0000;

// The class's built-in description after its tip template (templateResult 1:
// the template added lines; -1: the class has none), and where it continues.
EItemTipNext DumpItemDescription(SItemTip& tip, int templateResult);
// The line of a leaf book by its exact name.
void DumpLeafBook(SItemTip& tip);
// A formatted text of at most 255 bytes.
std::string TipFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "%4d年%02d月%02d日\n%02d时..." lines of a time in seconds since 1970.
std::string FormatTipDate(const char* format, DWORD seconds, const char* label = nullptr);
