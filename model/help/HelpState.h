// Per-login state of the help subsystem: the mission lists, the newbie guides
// and the notice scripts fetched over HTTP.
#pragma once

#include <string>
#include <vector>

#include "model/help/MissionMgr.h"
#include "model/help/NewBieGuide.h"
#include "model/help/ScriptData.h"

// Not 0 while the help assistant's question service is available; its window
// (code 918) acts only then.
extern int g_nHelpAssistantAvailable;
