// The login road's state on the main thread: whether a login request waits
// for its answer, the automatic login with the command-line values, when the
// connection to the login server was started, the wrong verification answers
// of this run, a server-group choice that waits for the hand-over, the staff
// account flag and the numeric account the login server sent.
#pragma once

#include "platform/win32/Types.h"

struct SLoginState {
  bool bLoginSent = false;          // a login request was sent and not answered
  bool bAutoLoginEnabled = true;    // cleared by a refusal of a sent request
  bool bConnectStarted = false;     // the login connection was started (cleared by a new account window)
  DWORD dwConnectTick = 0;          // when it was started
  int nCodeErrorCount = 0;          // wrong verification answers in this run
  bool bGroupSelectPending = false; // a group was chosen; the hand-over has not come
  bool bStaffAccountLogin = false;  // the submitted account is a staff account
  int nNumericAccount = 0;          // shown by the help assistant
};

extern SLoginState g_LoginState;

// Starts the connection to the login server and notes when.
void StartLoginConnection();

// On a development network the servers name addresses the client cannot
// reach: while the character server kept from the last hand-over is the
// network's development address (game.ini "DevServerIP"; none by default),
// that address and its port replace the ones a server names. True when they did.
bool KeepDevelopmentServer(char* address, int size, int& port);
