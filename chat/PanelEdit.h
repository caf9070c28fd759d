// CPanelEdit: the chat input line of the game panel, a one-line edit that
// also carries one item link inside the chat text: the item shows as its name
// in brackets and travels as a link when the line is sent.
#pragma once

#include <string>

#include "data/Good.h"
#include "gui/CtrlEdit.h"

class CPanelEdit : public CCtrlEdit {
 public:
  CPanelEdit();

  // The text to send: the line with its item link encoded ("#I", the item's
  // compressed image, "#i", the visible name, "#t"); its length to `length`.
  std::string TranslateToTaggedText(int* length) const;
  // Inserts the link of an item at the caret; a second link is refused with
  // a chat line. False when refused.
  bool PushItem(const tagGood* item, int kind);
  bool HasItem() const { return m_bHasItem; }
  void ClearText() override;

  // The value code 2054 gives the line, kept for the chat input.
  intptr_t m_nStoredValue = 0;
  DWORD m_dwBackColor = 0;

 private:
  tagGood m_Item;
  std::string m_strItemText;  // the visible name of the link
  bool m_bHasItem = false;
};
