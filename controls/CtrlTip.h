// CCtrlTip: the tooltip control. Its text builders fill it line by line; the
// lines are kept in order with their colour, style and flag. Drawing and the
// builders of the other object kinds come with the tooltip code.
#pragma once

#include <string>
#include <vector>

#include "gui/Control.h"

class CCtrlTip : public CControl {
 public:
  // The root's hover tip uses kind 1, the chat side window's tip kind 0.
  explicit CCtrlTip(int kind = 1) : m_nTipKind(kind) {}

  // Appends one line; colour 0 is the tip's default colour. A null or empty
  // text adds nothing.
  virtual void AddText(const char* text, DWORD colour = 0, int style = 0, int flag = 0);

  struct SLine {
    std::string strText;
    DWORD dwColor = 0;
    int nStyle = 0;
    int nFlag = 0;
  };
  std::vector<SLine> m_Lines;
  int m_nTipKind;
};
