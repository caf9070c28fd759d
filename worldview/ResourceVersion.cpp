/*
 * Holds one result code for the whole process, 0 until the data check stores another.
 */
#include "worldview/ResourceVersion.h"

namespace {
int g_nResourceVersion = 0;
}

int DetectResourceVersion() { return g_nResourceVersion; }

void SetDetectedResourceVersion(int code) { g_nResourceVersion = code; }
