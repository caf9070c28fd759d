// Whether the arena counts the player in: its lists and requests count only
// while the player's arena status bit is set.
#pragma once

bool IsArenaOpen();
