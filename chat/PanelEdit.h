// CPanelEdit: the chat input line of the game panel, a one-line edit that
// also carries one item link inside the chat text: the item shows as its name
// in brackets and travels as a link when the line is sent. It keeps the last
// 50 lines sent (Shift+Up and Shift+Down bring them back), types faces with
// single keys while the face picker is open, and opens the partner list on a
// "/" typed into an empty line.
#pragma once

#include <array>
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
  bool OnChar(intptr_t param) override;
  bool OnEntry() override;
  bool OnUp() override;
  bool OnDown() override;
  bool OnEscape() override;
  // Every window hears the line's text after a key (the emote preview).
  bool OnKeyUp(int high, intptr_t param) override;
  // The chat bar's code 2054: faces typed with 0-9 and letters while set.
  void SetFaceInputMode(bool on) { m_bFaceInput = on; }
  // The face code a key types (0 -> 1, 1-9 -> 2-10, letters -> 11-36), 0 for
  // any other key.
  static int FaceCodeOfKey(BYTE key);
  void ClearHistory();
  int HistoryCount() const { return m_nHistoryCount; }

  static constexpr int kHistorySlots = 50;

  // The value code 2054 gives the line, kept for the chat input.
  intptr_t m_nStoredValue = 0;
  DWORD m_dwBackColor = 0;

 private:
  tagGood m_Item;
  std::string m_strItemText;  // the visible name of the link
  bool m_bHasItem = false;
  std::array<std::string, kHistorySlots> m_History;
  int m_nHistoryCount = 0, m_nHistoryWrite = 0, m_nHistoryBrowse = 0;
  bool m_bFaceInput = false;
  bool m_bHalfChar = false;  // the lead byte of a two-byte character was typed
  void ShowHistory(int slot);
};
