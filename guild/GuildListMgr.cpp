#include "guild/GuildListMgr.h"
