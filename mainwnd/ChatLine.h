// What the game panel makes of a typed chat line: the channel prefix it gets,
// where it goes (chat, a private line, the messenger, a local command or
// nowhere) and the text that is sent. A pure function of the line and the
// player's state, so that every rule can be tried on its own.
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CEmoteMgr;

enum EChatRoute {
  CHAT_NOTHING,    // nothing is sent (an empty line, or a refused advertisement)
  CHAT_SEND,       // a chat line to the server
  CHAT_PRIVATE,    // a private line ("/") to the server
  CHAT_MESSENGER,  // a private line ("$") through the messenger
  CHAT_WINDOW,     // a local command: a private message to the main window
  CHAT_BUG_REPORT, // the local test command: a report to the feedback form
};

struct SChatLineIn {
  std::string strTagged;        // the line with its item link encoded
  std::string strPlain;         // the line as shown
  int nChannel = 12;            // the panel's current channel
  std::string strPrivateName;   // the last private partner
  bool bMessengerTarget = false;  // the last partner has messenger ids
  BYTE byRank = 0;
  int nLevel = 0;
  int nCash = 0;
  DWORD dwStatus = 0;           // the player's status word
  const CEmoteMgr* pEmotes = nullptr;
  std::string strSelfName;      // the player's name, the speaker of an emote
  std::string strRecentName;    // the newest recent private partner, an emote's target
};

struct SChatLineOut {
  EChatRoute route = CHAT_NOTHING;
  std::string strText;       // what is sent
  UINT nWindowMessage = 0;   // CHAT_WINDOW: the message
  const char* pszAlert = nullptr;  // a refusal to show
  bool bAdvertTime = false;  // an advertisement goes out: its time is kept
  bool bMessengerIds = false;  // the partner's messenger ids go to the messenger
};

SChatLineOut BuildChatLine(const SChatLineIn& in);

// The report text of the local test command.
extern const char kTestReportText[];
