// CPanelEdit: the chat input line of the game panel, a one-line edit that
// also carries one item link inside the chat text: the item shows as its name
// in brackets, moves and deletes as one character, and travels as a link
// when the line is sent, found again in its pack at that moment. It keeps the last
// 50 lines sent (Shift+Up and Shift+Down bring them back), types faces with
// single keys while the face picker is open, and opens the partner list on a
// "/" typed into an empty line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/Good.h"
#include "gui/CtrlEdit.h"

class CPanelEdit : public CCtrlEdit {
  DECLARE_TAG_CLASS()

 public:
  CPanelEdit();
  ~CPanelEdit() override;

  // The text to send: each item run encoded ("#I", the item's compressed
  // image, "#i", the visible name, "#t"); an item no longer in its pack sends
  // only its name and "#t"; a line typed starting with "#I" goes as "#I".
  // Its length to `length`.
  std::string TranslateToTaggedText(int* length) const;
  // Inserts the link of an item of a pack at the caret; a second link is
  // refused with an alert. False when refused.
  bool PushItem(const tagGood* item, int pack);
  bool HasItem() const;
  void ClearText() override;
  void SetText(const char* text) override;
  bool InsertChar(BYTE byte) override;
  bool InsertStr(const char* text) override;
  int DelStr(bool backward) override;
  bool OnLeft() override;
  bool OnRight() override;
  int GetPosCursor(int x, int y, int& caretX) override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool SetFocus() override;
  void OnSetFocus() override;
  // The focus leaving the panel (a click on the world, another window)
  // leaves the line inactive; within the panel it stays active.
  bool KillFocus(CControl* newHolder) override;
  // Idles out after 30 s with the focus; while active it draws as the
  // focused line even when a button of the panel took the focus.
  void Draw() override;
  // Gives up the keys: the parent takes the focus.
  void Deactivate();
  // From the focus until Enter, Deactivate or 30 s of idling.
  bool IsActive() override { return m_bActive; }
  // The item-run mark of each text byte (0 plain text, n the n-th link).
  const std::string& RunMap() const { return m_RunMap; }
  static constexpr DWORD kIdleMs = 30000;
  bool OnChar(intptr_t param) override;
  bool OnEntry() override;
  bool OnUp() override;
  bool OnDown() override;
  bool OnEscape() override;
  // Ctrl+C copies the selection of the first chat box that has one, else
  // the line's own.
  bool OnCopy() override;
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
  struct SLinkedItem {
    DWORD dwSerial;
    BYTE byNameColor;
    int nPack;
  };
  std::string m_RunMap;
  std::vector<SLinkedItem> m_Links;
  char m_byMark = 0;  // given to bytes inserted now
  DWORD m_dwLastInput = 0;
  // The run [from, to) of marked bytes around a byte, or an empty range.
  void RunAround(int at, int& from, int& to) const;
  std::array<std::string, kHistorySlots> m_History;
  int m_nHistoryCount = 0, m_nHistoryWrite = 0, m_nHistoryBrowse = 0;
  bool m_bFaceInput = false;
  bool m_bHalfChar = false;  // the lead byte of a two-byte character was typed
  bool m_bActive = false;
  void ShowHistory(int slot);
};
