// The resource version code: 0 when the client's data is current, else a
// number that names the patch the player should install.
#pragma once

int DetectResourceVersion();
// The data check stores what it found; the entry to the game reads it.
void SetDetectedResourceVersion(int code);
