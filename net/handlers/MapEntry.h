// Entering a map, shared by the map-entry and teleport messages of the player.
#pragma once

// Empties what the map held: the characters and ground items in view, the
// nearby objects and the per-map simple data.
void ClearMapView();
// The player on the map of that name at (x, y): the game data's map name,
// the map grid and the player's tile; its two move counts are cleared. False,
// changing nothing, for a name that is no map number.
bool PlacePlayerOnMap(const char* name, int x, int y);
// The player's current action becomes standing at its tile; with `next` the
// pending own action is dropped too.
void ResetPlayerAction(bool next);
