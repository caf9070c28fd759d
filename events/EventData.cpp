/*
 * Keeps the fortune pig's record in a fixed buffer and counts the item checks asked for.
 */
#include "events/EventData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/TagClass.h"
#include "gui/Control.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"

BYTE g_bHundredGridRequested = 0;
BYTE PigData::s_Data[PigData::kSize] = {};

namespace {
int g_nPigChecks = 0;
}

void PigData::Update(const BYTE* bytes, int length) {
  if (!bytes || length <= 0) return;
  // A longer record is cut to 75 bytes; a shorter one leaves the old tail in place.
  memcpy(s_Data, bytes, std::min(length, kSize));
}

void PigData::CheckPigItem() { g_nPigChecks++; }

int PigData::Checks() { return g_nPigChecks; }
