// The digit keys '0'-'9' of the main window: emotes and poses of the own player.
#pragma once

// Sends the key's face action or asks the own player for its pose; key '5'
// refuses an incomplete set with a chat line at most every 2 s.
void DoActionKey(int key);
// Forgets when key '5' last refused (a new game, or a test).
void ResetActionKeys();
