// The chat store of the game-wide object: every chat and notice line pushed by
// kind, the channel table (separators, input prefixes, label pictures), the
// talk target and the words above heads; the lines of the
// detachable chat box and the viewed player's pet information.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "data/XmlObj.h"
#include "platform/win32/Types.h"

// One pushed line with what came with it.
struct STalkLine {
  std::string strText;
  int nChannel;        // the line kind
  DWORD dwColor;       // colour word: bits 0-7 index the chat palette
  int nSpeaker;        // speaker id, 0 for none
  intptr_t nValue[6];  // line flags, extra, also-current-tab, -, break-at-newline, no-relay
  int nLength;
  int nStyle;          // the chat box's tag
};

// One stored line of a chat ring: its kind, colour (ARGB), the tick it was
// stored at, the push's flag word (the notice lines of the pet status panel
// carry their duration in seconds there) and its text.
struct tagTalkLine {
  int nKind = 0;
  DWORD dwColor = 0xFFFFFFFF;
  DWORD dwTick = 0;
  intptr_t nFlags = 0;
  std::string strText;
};

// A chat ring: at most its capacity of lines, oldest first; a push beyond it
// drops the oldest.
class CTalkMsg {
 public:
  explicit CTalkMsg(int capacity) : m_nCapacity(capacity) {}
  void PushLine(tagTalkLine line);
  // Line i counted from the oldest; null outside 0 to count - 1.
  const tagTalkLine* GetLine(int i) const;
  int GetCount() const { return static_cast<int>(m_Lines.size()); }
  void Clear() { m_Lines.clear(); }

 private:
  int m_nCapacity;
  std::deque<tagTalkLine> m_Lines;
};

// Words put above a character's head.
struct SHeadTalk {
  int nSpeaker;
  std::string strText;
  DWORD dwColor;
  int nWord1, nWord2;
};

// While set, the text being pushed may use the trusted colour and outline
// codes of the rich text ("#Y", "#D"): only around a push of the program's own
// expansion of a text, never around player chat.
extern int g_nTrustedMarkup;

class CTalkMgr {
 public:
  static const int kMaxLines = 256;       // lines kept, the oldest dropped
  static const int kMaxHeadTalks = 64;
  static const int kTargetSize = 256;     // the talk-target buffer
  static const int kChannelRows = 22;
  static const int kMaxNameOffset = 19;   // a speaker's separator lies at most this far in

  // Empties the store and sets up `channels` channels.
  void Clear(int channels);
  // Appends a line of a kind; text may be null (nothing is stored).
  void PushLineMsg(int kind, const char* text, DWORD color, int speaker = 0, intptr_t flags = 0,
                   intptr_t extra = 0, intptr_t currentTab = 0, intptr_t reserved = 0, intptr_t breakAtNewline = 0,
                   intptr_t noRelay = 0, int length = -1, int style = 0);
  // The ring of a channel or line kind: 10 the notice ring (only the newest
  // line of kind 10, the pet status panel's); the other channels' rings come
  // with the chat windows and read as empty meanwhile. Never null.
  const CTalkMsg* GetTalk(int n) const;
  // Whether a line may go on to the chat box: not kinds 9 and 10, not a
  // kind-0 line whose name is followed by the 0xF9 mark, and only a line of
  // no speaker, of the player (while not on the map) or of a player or a
  // character of kind 0 or 4 on the map.
  bool RelaysToExtra(int kind, const char* text, int speaker);
  // The column count of the chat line rings.
  void InitTalkCols(int columns) { m_nColumns = columns; }
  int TalkCols() const { return m_nColumns; }
  // The chat line that asks the player to wait while the character logs in.
  void PopWait();

  // The speaker's name at the start of a line of a kind, found through the
  // separators of the channel rows of that kind (kind 3 also tries row 7,
  // kind 21 only row 21): the bytes before the first separator that starts a
  // character within the first 19 bytes. The name becomes the talk target;
  // null (target kept) when no row finds one.
  const char* ParseTalkName(const char* text, int kind);
  // false (target kept) for null or a name longer than 255 bytes.
  bool SetTalkTarget(const char* name);
  const char* GetTalkTarget() const { return m_szTalkTarget; }
  // The label picture of a row (0 above row 20); rows 0, 1, 2 and 4 with
  // style 1, 2 or 3 show 2635, 2639 and 2640.
  static int GetChannelTex(int row, int style);
  static const char* GetChannelSeparator(int row);
  static const char* GetChannelPrefix(int row);
  // Words above a character's head (also kept for the chat); 1 when the line
  // may also go to the chat views.
  int AddHeadTalk(int speaker, const char* text, DWORD color, int word1, int word2);

  const std::deque<STalkLine>& Lines() const { return m_Lines; }
  // The transient ring (12): the lines of kinds 16-20 while the system hint
  // takes them (it is emptied right after).
  const std::deque<STalkLine>& TransientLines() const { return m_Transient; }
  const std::deque<SHeadTalk>& HeadTalks() const { return m_HeadTalks; }
  int ChannelCount() const { return m_nChannels; }

 private:
  std::deque<STalkLine> m_Lines;
  std::deque<SHeadTalk> m_HeadTalks;
  std::deque<STalkLine> m_Transient;
  int m_nChannels = 0;
  int m_nColumns = 80;
  char m_szTalkTarget[kTargetSize] = {};
  CTalkMsg m_NoticeRing{1};
  CTalkMsg m_EmptyRing{0};
};

struct tagOtherPetInfo {
  std::string strOwner;
  std::vector<int> pets;
  void Clear() {
    strOwner.clear();
    pets.clear();
  }
};
