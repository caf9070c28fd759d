// The activity bulletins the game server announces: a first-in, first-out
// queue of them and the list of the bulletin windows that show them, one at a
// time, stacked upward from the lower right corner of the screen.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "gui/TagClass.h"
#include "platform/win32/Types.h"

class CControl;
class CActivityBulletinWndQ;

// One bulletin, copied by value.
class CActivityBulletin : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  CActivityBulletin() = default;
  CActivityBulletin(const CActivityBulletin& other) = default;
  CActivityBulletin& operator=(const CActivityBulletin& other) = default;

  // A copy of the text; none empties the words.
  void SetWords(const char* words) { m_strWords = words ? words : ""; }
  // The words as a NUL-terminated text; empty words give an empty text.
  const char* GetWords() const { return m_strWords.c_str(); }
  void Clear() { m_strWords.clear(); }
  // The window kind that shows it: 3 with an animation, else 2 with a
  // picture, else 1 (plain text).
  int Kind() const { return m_wCartoon != 0 ? 3 : m_wPicture != 0 ? 2 : 1; }

  std::string m_strWords;
  DWORD m_dwColor = 0;  // ARGB, from the palette when pushed
  WORD m_wPicture = 0;  // 0: none
  WORD m_wCartoon = 0;  // effect number; 0: none
};

class CActivityBulletinMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kBottomMargin = 60;
  static constexpr DWORD kGlideMs = 1000;

  CActivityBulletinMgr();

  // Queues a bulletin (the colour index's low byte picks the palette entry)
  // and announces it when nothing is shown or pending.
  void PushActivity(const char* text, int colourIndex, int picture, int cartoon);
  // With a bulletin waiting and no window open nor announced, defers code 866
  // with the front bulletin's kind to the next frame.
  void CheckAndPop();
  // The front bulletin, taken; the default bulletin when none waits.
  CActivityBulletin PopActivity();
  // A new window of the kind (1 text, 2 picture, 3 cartoon) holding the front
  // bulletin, kept in the window list; none for another kind. The main window
  // adds, creates and owns it.
  CControl* CreateWnd(int kind);
  // Forgets a window (the main window deletes it) and announces the next bulletin.
  void RemoveWnd(const CControl* wnd);
  // Lets the open windows glide into a stack from the lower right corner.
  void ArrangeWndPos();
  // Drops the queue, then has the main window delete every bulletin window.
  void Clear();

  // The program-wide bulletin shown when the queue was emptied after an announcement.
  static const CActivityBulletin& DefaultBulletin();

  // Bulletins are shown one at a time, each for seconds: a server that
  // announces faster than that would grow the queue without end, so past
  // this many waiting bulletins a new one is dropped.
  static constexpr size_t kMaxWaiting = 64;

  std::list<CActivityBulletin> m_Queue;
  std::vector<CControl*> m_Windows;  // the open bulletin windows, oldest first; not owned
};
