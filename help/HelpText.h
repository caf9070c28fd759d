// The help texts loaded at start: the NPC talk table, the important help and
// the assistant's local tips. A missing file leaves its manager empty.
#pragma once

#include "help/AssTipMgr.h"
#include "help/ImportHelpMgr.h"
#include "help/NpcTalk.h"
