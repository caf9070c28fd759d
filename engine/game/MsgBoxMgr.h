// The message-box service: features queue requests; the main window turns each
// into a box (window code 878) and the box sends the answer back to the asker
// as the window code, type and data the asker chose.
#pragma once

#include "gui/TagClass.h"
#include <cstdint>
#include <string>

#include "platform/win32/Types.h"

// Flags of a request.
enum : uint32_t {
  MSGBOX_TIMED = 0x01,      // a bar shows the time left; at the end the box answers Cancel
  MSGBOX_INPUT = 0x02,      // an edit
  MSGBOX_CHECK = 0x04,      // a check box with the check caption
  MSGBOX_MAX_INPUT = 0x08,  // the edit takes at most the edit limit
  MSGBOX_DIGITS = 0x10,     // the edit takes digits only
  MSGBOX_CANCEL = 0x20,     // a Cancel button beside OK
  MSGBOX_SERVER = 0x40,     // the answer goes to the server (client message 2014)
  MSGBOX_GUIDE = 0x80,      // a newbie-guide box (878 type 3); OK advances the guide
  MSGBOX_PORTRAIT = 0x100,  // a guide box draws the guide's portrait
  MSGBOX_MASKED = 0x200,    // the edit shows asterisks and its text is cleared once answered (a secret)
};

struct tagMsgBoxInfo {
  intptr_t nOkCode = 0, nOkType = 0, nOkData = 0;              // sent on OK; code 0 sends nothing
  intptr_t nCancelCode = 0, nCancelType = 0, nCancelData = 0;  // sent on Cancel
  uint32_t dwFlags = 0;
  uint32_t dwTimeOut = 0;    // ms, with MSGBOX_TIMED
  uint32_t dwStartTick = 0;  // set when queued
  uint32_t nMaxInput = 0;    // with MSGBOX_MAX_INPUT
  std::string strText, strCheckText, strExtra;  // text, check caption, suffix of a server reply
  uint8_t bChecked = 0;      // initial check state
  uint16_t wValue1 = 0;      // guide boxes: the portrait (picture 7500 + portrait)
  uint16_t wValue2 = 0;      // guide boxes: the picture kind (nonzero hides the text)
  int nOkStyle = 4;          // button looks
  int nCancelStyle = 5;
};

class CMsgBoxMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  // OK only; a guide box when `guide` is set.
  static void PopSimpleAlert(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, int guide);
  // OK and Cancel, without a Cancel reply; the button looks as given.
  static void PopSimpleComfirm(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, int guide,
                               int okStyle, int cancelStyle);
  static void PopCheckedBox(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData,
                            const char* checkText, intptr_t cancelCode, intptr_t cancelType, intptr_t cancelData);
  // An edit limit of 0 leaves the length open; a masked edit is for a secret.
  static void PopEditBox(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, bool digitsOnly,
                         uint32_t maxInput, intptr_t cancelCode, intptr_t cancelType, intptr_t cancelData,
                         bool masked = false);
  // A two-choice box: Cancel only with a cancel code, timed only with a duration.
  static int PopItemBox(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, intptr_t cancelCode,
                        intptr_t cancelType, intptr_t cancelData, uint32_t duration, int okStyle, int cancelStyle);

  // Queues a copy stamped with the current tick and tells the main window to
  // open a box for it (878, type 3 for a guide box, else 1): one box a request.
  static void PushMsg(const tagMsgBoxInfo& info);
  // The oldest request; false when none waits.
  static bool PopMsg(tagMsgBoxInfo& out);
  // Empties the queue, closes every open box and forgets them.
  static void Clear();
  static int QueuedCount();

  // The open boxes, newest first, each once: a box enters the list when it
  // is made and leaves it when it is destroyed.
  static void AddMsgBoxTrack(void* box);
  static void RemoveMsgBoxTrack(void* box);
  static int TrackedCount();
  // The newest box but one (a box being made finds the one before it), or none.
  static void* GetTrackedBox();
  // Sends 878 (type 0, the box) to the main window for every open box, which
  // deletes it, then forgets them.
  static void ClearAllExistMsgBox();

  // The box that was answered last (its reply handler reads it) and whether
  // its check box was ticked when it was answered; a box that is destroyed
  // forgets itself here.
  static void SetLastAnswered(void* box, bool checked = false);
  static void* GetLastAnswered();
  // Whether the box answered last, while it is still there, was answered
  // with its check box ticked.
  static bool IsLastAnsweredChecked();
};
