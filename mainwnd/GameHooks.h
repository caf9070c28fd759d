// Connects the control framework to the game: fills g_GuiHooks with the
// game's name-status menu, window help, item records, focus item and guides.
// Start-up calls it once; tests of the game's windows call it too.
#pragma once

void InstallGameHooks();
