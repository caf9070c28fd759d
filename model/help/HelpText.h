// The help texts loaded at start: the NPC talk table, the important help and
// the assistant's local tips. A missing file leaves its manager empty.
#pragma once

#include "model/help/AssTipMgr.h"
#include "model/help/ImportHelpMgr.h"
#include "model/help/NpcTalk.h"
