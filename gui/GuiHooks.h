// What the controls ask of the game above them. The game fills these when it
// starts (InstallGameHooks in mainwnd/); until then each does nothing or
// answers "none", so the control framework also runs on its own.
#pragma once

#include "platform/win32/Types.h"

#include <string>

class CControl;
class CMenuManager;
struct tagGood;

// A newbie guide's current step as the guide aims read it.
struct SGuideStepRef {
  int nCurStep = 0;           // the guide's current step number; 0 while idle
  WORD* pStep = nullptr;      // the record of that step: its number...
  DWORD* pFlags = nullptr;    // ...its flags (bit 0: done; bit 1: panel below the target)...
  const char* pszText = nullptr;  // ...and its tip text; all null when the guide holds no such step
};

// What the chat-line builder learns of the game about the speaker at the start
// of a line.
struct SChatSpeaker {
  const char* pszName = nullptr;  // the speaker's name; none when the line names nobody
  bool bSelf = false;             // the name is the local player's own: never a link
  DWORD dwStatusFlags = 0;        // the speaker's name-status flags
  bool bStatusMark = false;       // a status mark follows the name
  int nStatusTex = 0;             // its picture in the interface pack
  bool bDatingListed = false;     // the speaker is in the dating-centre list
  bool bIMMember = false;         // the speaker is an instant-messaging member
  bool bTimeStamp = false;        // the chat display setting: private lines end with the time
};

struct SGuiHooks {
  // The window that carries the name-status menu (none when no menu is up),
  // and the call a button-up on it makes (0 after the left, 1 after the right button).
  void* (*pfnNameStatusWnd)();
  void (*pfnCallNameStatusMenu)(int flag);
  // Whether a window class has a help entry.
  bool (*pfnHasWindowHelp)(const char* className);
  // The serial of an item record (0: an empty slot), and the copy of a record
  // as the main window's focus item.
  DWORD (*pfnItemSerial)(const tagGood* item);
  void (*pfnSetFocusItem)(const tagGood* item);
  // The current step of guide 0-3 (basic, house, garden, restaurant), and the
  // move to the next step after the garden or restaurant guide's step is done.
  SGuideStepRef (*pfnGuideStep)(int guide);
  void (*pfnGuideNextStep)(int guide);
  // The pop-up menu description the root's menu is built from; none while the
  // game data does not exist.
  CMenuManager* pMenuManager;
  // The game panel's control that keeps the drop-down choice list open while
  // it holds the focus; none while there is no game panel.
  CControl* (*pfnChoiceKeepOpenCtrl)();

  // Rich text. The speaker of a chat line of a kind (the speaker key: two
  // values naming the speaker to the messenger, or none), and the picture of
  // the channel label of a line kind and mark kind (0: none).
  SChatSpeaker (*pfnChatSpeaker)(const char* text, int kind, const int* speakerKey);
  int (*pfnChannelTex)(int kind, int markKind);
  // Whether the text being pushed may use the trusted colour and outline codes.
  bool (*pfnTrustedMarkup)();
  // The bytes of an item link's wire text (empty when it does not decode), the
  // palette index of the name colour of an item image, and the opening of the
  // item-properties window for an item image.
  std::string (*pfnDecodeLink)(const char* text, int count);
  int (*pfnItemNameColor)(const BYTE* image);
  void (*pfnOpenLinkedItem)(const BYTE* image);
  // Walks the player to the NPC of that name on the current map.
  bool (*pfnRouteToNpc)(const char* name);
  // A click on a speaker's name: 2 (left) makes it the talk target, 3 (right)
  // opens the player menu over the viewer; menuFlag is the line's name-menu flag.
  void (*pfnNameClick)(int op, const char* name, const int* speakerKey, int menuFlag, CControl* viewer);
  // The speaker-status menu: mode 0 after a left, 1 after a right click.
  bool (*pfnNameStatusMenu)(int mode, const char* name, const int* speakerKey, DWORD flags, CControl* viewer);
};

extern SGuiHooks g_GuiHooks;

// Puts back the defaults (tests).
void ResetGuiHooks();
