// The shortcut that walks the player to an NPC of the current map by name.
#pragma once

// Routes the player to the NPC of that name on the current map: false for an
// empty name, outside a map, without a list for the map, and for a name the
// list lacks (the player is told so).
bool AutoFindNpcMOnster(const char* name);
