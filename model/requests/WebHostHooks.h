// What the board and mall requests reset on the web host, the control that
// shows the game's web pages and sits above the model: the host's file sets
// these as the program starts; each is none in a program without the host.
#pragma once

struct SWebHostHooks {
  void (*pfnClearBoard)() = nullptr;      // the board's parameters on the page
  void (*pfnClearGuidState)() = nullptr;  // the result of the last page-id fetch
};
extern SWebHostHooks g_WebHostHooks;
