// CExtraMsgMgr: the lines of the detachable chat box. Nine rich-text
// documents, one per box channel (0 all lines, 1 system, 2 game information,
// 3 private, 4 team, 5 guild, 6 system, GM and loudspeaker lines, 7 coloured
// announcements, 8 line kind 14), the public-channel mask that keeps a
// channel's lines out of box 0, the show mask (bit 0: the time of private
// lines) and the two background counters of the chat side window. The chat
// line store relays its lines here through PushMsg.
#pragma once

#include "gui/TagClass.h"
#include <cstdint>
#include <memory>

#include "platform/win32/Types.h"

class CRichParagraph;
class CTextContext;

// A window that shows the game-information box's lines too (the hundred-grid
// window while it is open): PushMsg hands it each such line.
class IInformationSink {
 public:
  virtual void PushNotice(int kind, const char* text, DWORD colour, intptr_t flags, const int* extra, int style,
                          int tag) = 0;

 protected:
  ~IInformationSink() = default;
};
// The open sink; none while no such window is open.
extern IInformationSink* g_pInformationSink;

class CExtraMsgMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static const int kBoxes = 9;
  static const int kBackgroundCount = 4;
  enum { BACKGROUND_TILE = 0, BACKGROUND_SINGLE = 1 };

  // The documents exist only when the player's status bit 6 is set now; the
  // three settings are read from the config file.
  CExtraMsgMgr();
  ~CExtraMsgMgr();
  CExtraMsgMgr(const CExtraMsgMgr&) = delete;
  CExtraMsgMgr& operator=(const CExtraMsgMgr&) = delete;

  // Empties every document, clears the public-channel mask and writes the
  // background counters.
  void Clear();
  // Routes a line of a kind into its box (and box 0, 6 or 7 as the kind
  // says); the text as the last box stored it, or null when no box took it.
  const char* PushMsg(int kind, const char* text, DWORD color, intptr_t flags, const int* extra, int style, int tag);
  // The boxes whose new lines mark their tabs (1, 3, 4, 5 and 8).
  static bool IsExtraType(int box);
  void SetTypeShow(int bit, bool on);
  bool IsTypeShow(int bit) const { return bit >= 0 && bit < 32 && ((m_dwShowMask >> bit) & 1); }
  // A set bit keeps the box's lines out of box 0.
  void SetPublicExcluded(int box, bool excluded);
  bool IsPublicExcluded(int box) const { return box >= 0 && box < 32 && ((m_dwPublicMask >> box) & 1); }
  // The document of a box; null outside 0-8 or without documents.
  CTextContext* GetDoc(int box) const;
  void ClearBox(int box);
  // Steps a background counter (BACKGROUND_TILE or BACKGROUND_SINGLE) modulo its count.
  void StepBackground(int which);
  int GetBackground(int which) const { return which == BACKGROUND_SINGLE ? m_wBackground[1] : m_wBackground[0]; }

  DWORD m_dwPublicMask = 0;
  DWORD m_dwShowMask = 1;
  WORD m_wBackground[2] = {};
  WORD m_wBackgroundCount[2] = {kBackgroundCount, kBackgroundCount};
  // Set by the messenger and the private-line sender around their pushes.
  int m_nMessengerLine = 0;
  int m_nMessengerWord = 0;

 private:
  // Pushes into one box; the paragraph it stored, or null. `same`: a
  // paragraph another box stored of the same line with the same looks, which
  // is copied where the boxes build lines alike instead of building it again.
  CRichParagraph* PushInto(int box, int kind, const char* text, DWORD color, intptr_t flags, const int* extra,
                           int style, int tag, CRichParagraph* same = nullptr);
  void WriteBackgrounds() const;

  std::unique_ptr<CTextContext> m_pDocs[kBoxes];
  // What the config file held at construction, so that only changes are written.
  DWORD m_dwShowMaskRead = 1;
  WORD m_wBackgroundRead[2] = {};
};
