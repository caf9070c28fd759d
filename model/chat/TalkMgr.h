// The chat store of the game-wide object: every chat and notice line pushed by
// kind into ten fixed rings (chat/TalkMsg.h), the channel table (separators,
// input prefixes, label pictures), the unread and hidden channel marks, the
// talk target and the words above heads; the lines of the detachable chat box
// go on to the chat box store.
#pragma once

#include "gui/TagClass.h"
#include <cstdint>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "model/chat/TalkMsg.h"
#include "data/XmlObj.h"
#include "platform/win32/Types.h"

// One pushed line with what came with it, as handed to the store.
struct STalkLine {
  std::string strText;
  int nChannel;        // the line kind
  DWORD dwColor;       // colour word: bits 0-7 index the chat palette
  int nSpeaker;        // speaker id, 0 for none
  intptr_t nValue[6];  // line flags, extra, also-current-tab, -, break-at-newline, no-relay
  int nLength;
  int nStyle;          // the chat box's tag
};

// Words put above a character's head.
struct SHeadTalk {
  int nSpeaker;
  std::string strText;
  DWORD dwColor;
  int nWord1, nWord2;
};

// The newest N records of a kind, oldest first. The slots are made once and
// reused: a record pushed over an old one takes its place (its strings keep
// their room), so a full ring records without allocating.
template <typename T, int N>
class CRecentRing {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator(const CRecentRing* ring, int i) : m_pRing(ring), m_nIndex(i) {}
    reference operator*() const { return (*m_pRing)[m_nIndex]; }
    pointer operator->() const { return &(*m_pRing)[m_nIndex]; }
    const_iterator& operator++() {
      ++m_nIndex;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return m_nIndex == o.m_nIndex; }
    bool operator!=(const const_iterator& o) const { return m_nIndex != o.m_nIndex; }

   private:
    const CRecentRing* m_pRing;
    int m_nIndex;
  };

  size_t size() const { return static_cast<size_t>(m_nCount); }
  bool empty() const { return m_nCount == 0; }
  const T& operator[](int i) const { return m_Slots[(m_nHead + i) % N]; }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[m_nCount - 1]; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, m_nCount); }
  void clear() { m_nHead = m_nCount = 0; }
  // The slot of a new newest record, holding whatever it held before.
  T& Push() {
    if (m_nCount < N) return m_Slots[(m_nHead + m_nCount++) % N];
    T& slot = m_Slots[m_nHead];
    m_nHead = (m_nHead + 1) % N;
    return slot;
  }

 private:
  T m_Slots[N];
  int m_nHead = 0, m_nCount = 0;
};

// While set, the text being pushed may use the trusted colour and outline
// codes of the rich text ("#Y", "#D"): only around a push of the program's own
// expansion of a text, never around player chat.
extern int g_nTrustedMarkup;

// The display bit of a line kind: the hidden-channel and unread masks of the
// local player use them (0 for kinds without one).
DWORD GetChannelMaskBit(int kind);

class CTalkMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static const int kMaxLines = 256;       // pushes kept in the push record, the oldest dropped
  static const int kMaxHeadTalks = 64;
  static const int kTargetSize = 256;     // the talk-target buffer
  static const int kChannelRows = 22;
  static const int kMaxNameOffset = 19;   // a speaker's separator lies at most this far in
  static const int kLineBytes = 1024;     // a formatted line (time suffix, system rewrite, channel line)
  static const int kBubbleLineBytes = 64;  // a bubble line of at most 244 pixels, with room to spare
  static const int kScratchDepth = 4;     // pushes made from inside a push that still reuse a work text
  // Kinds of the lines the client pushes itself: the echo of a private line
  // it sent, and an information line.
  static const int kSentChannel = 7;
  static const int kInfoChannel = 12;

  // The ten rings.
  enum ERing {
    RING_GENERAL, RING_GUILD, RING_TEAM, RING_PRIVATE, RING_SYSTEM, RING_NOTICE, RING_SPARE, RING_TRANSIENT,
    RING_INFO, RING_LOUDSPEAKER, RING_COUNT,
  };

  CTalkMgr();

  // Empties rings by n (1-4 that tab's ring, 5 information, 15 loudspeaker,
  // 12 the general ring and rings 1-4; others none), then writes the two
  // settings back.
  void Clear(int n);
  // Pushes a line of a kind: routes it into its rings, raises a head
  // bubble, relays it to the chat box and marks its tab unread. Text may be
  // null (nothing is stored).
  void PushLineMsg(int kind, const char* text, DWORD color, int speaker = 0, intptr_t flags = 0,
                   intptr_t extra = 0, intptr_t currentTab = 0, intptr_t reserved = 0, intptr_t breakAtNewline = 0,
                   intptr_t noRelay = 0, int length = -1, int style = 0);
  // The ring of a tab or kind: 1 guild, 2 team, 3 private, 4 system, 5
  // information, 10 notice, 11 and 12 transient, 15 loudspeaker, every other
  // number general. Never null.
  const CTalkMsg* GetTalk(int n) const { return &m_Rings[RingOf(n)]; }
  CTalkMsg* GetTalk(int n) { return &m_Rings[RingOf(n)]; }
  static int RingOf(int n);
  // Whether a line may go on to the chat box: not kinds 9 and 10, not a
  // kind-0 line whose name is followed by the 0xF9 mark, and only a line of
  // no speaker, of the player (while not on the map) or of a player or a
  // character of kind 0 or 4 on the map.
  bool RelaysToExtra(int kind, const char* text, int speaker);
  // Sizes every ring: general, the tab rings, information and loudspeaker
  // take `columns` bytes a line; the others their fixed widths.
  void InitTalkCols(int columns);
  int TalkCols() const { return m_nColumns; }
  // The chat line that asks the player to wait while the character logs in.
  void PopWait();

  void SetSelBegin(int n, int line, int offset, int x) { GetTalk(n)->SetSelBegin(line, offset, x); }
  void SetSelEnd(int n, int line, int offset, int x) { GetTalk(n)->SetSelEnd(line, offset, x); }
  // The unread mark of a tab (its kind's display bit in the player's mask).
  bool IsUnRead(int tab) const;
  // Kinds above 6 are ignored. Setting marks nothing for a hidden channel or
  // the current tab, and with ChannelAutoSwitch asks the pane to switch
  // (1310 with the kind).
  void SetUnRead(int kind, bool on);
  // The message window's tab (0-4).
  void SetCurTab(int tab) { m_nCurTab = tab; }
  int GetCurTab() const { return m_nCurTab; }
  bool m_bChannelAutoSwitch = false;
  bool m_bAddSysTime = true;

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
  // "name" + the row's separator + " " (when a name is given) + text, or
  // null above row 20. The result lives until the next call.
  const char* MakeChannelLine(int row, const char* name, const char* text);
  // The system and loudspeaker line filter: false drops the line. Removes
  // "#r", cuts a loudspeaker line at 256 bytes and rewrites the text by the
  // loudspeaker type (0 system or GM, 1 small, 2 trade).
  bool FilterAdvPray(int kind, std::string& text, int hornType);
  // Words above a character's head, broken into its three bubble lines; 1
  // when the line may also go to the chat views.
  int AddHeadTalk(int speaker, const char* text, DWORD color, int word1, int word2);
  // The bubble width of a text: 144 pixels (192 for an NPC), widened so that
  // a short last line is spread over the full ones.
  static int BubbleWidth(int pixels, bool npc);
  // Breaks a bubble text into at most three lines of at most `width` pixels.
  static int BreakBubble(const char* text, int width, char lines[3][kBubbleLineBytes]);

  // Every push as handed in, newest last (kMaxLines kept), and every head
  // talk asked for; both emptied by Clear(12).
  using CLineRecord = CRecentRing<STalkLine, kMaxLines>;
  using CHeadTalkRecord = CRecentRing<SHeadTalk, kMaxHeadTalks>;
  const CLineRecord& Lines() const { return m_Lines; }
  const CHeadTalkRecord& HeadTalks() const { return m_HeadTalks; }

 private:
  void WriteSettings();
  DWORD HiddenMask() const;
  std::recursive_mutex m_Lock;
  CTalkMsg m_Rings[RING_COUNT];
  CLineRecord m_Lines;
  CHeadTalkRecord m_HeadTalks;
  // The text of the line being pushed, one for each push made from inside a
  // push, so that their room is reused; m_nPushDepth counts those in progress.
  std::string m_Scratch[kScratchDepth];
  int m_nPushDepth = 0;
  int m_nColumns = 0;
  int m_nCurTab = 0;
  char m_szTalkTarget[kTargetSize] = {};
  char m_szChannelLine[kLineBytes] = {};
};

// The global data's talk manager, or null before the global data exists.
CTalkMgr* GlobalTalkMgr();

// The holder of the viewed pet's owner block {16-byte text, 14-byte text,
// u16 number}, beside a list that nothing fills.
struct tagOtherPetInfo {
  static constexpr int kText1Size = 16, kText2Size = 14, kBlockSize = 32;
  char szOwnerText1[kText1Size + 1] = {};
  char szOwnerText2[kText2Size + 1] = {};
  WORD wOwnerNumber = 0;
  std::vector<int> pets;
  void ClearOwner() {
    szOwnerText1[0] = szOwnerText2[0] = 0;
    wOwnerNumber = 0;
  }
  void Clear() {
    ClearOwner();
    pets.clear();
  }
};
