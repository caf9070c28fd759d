// The house data the engine loads and resets: furniture help and contents,
// the house elements, the house scene and the house managers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/Good.h"
#include "data/XmlObj.h"
#include "engine/game/KeptBytes.h"
#include "model/house/DoodadAppear.h"
#include "model/house/FurUpgrade.h"
#include "model/house/HomeDetail.h"
#include "model/house/HomeHelp.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseSearch.h"
#include "model/house/HouseScene.h"
#include "model/house/TransportData.h"
#include "platform/win32/Types.h"

struct tagGood;

// Reads "HERes.sbl" once and sets up the default floor and wall; later calls
// do nothing. False when it is missing.
bool LoadHouseElements(const char* path);
bool HouseElementsLoaded();
// Removes the doodads of the house scene and the held piece.
void ClearHouseScene();


// The text the house code collects from the bodies of house operation 33:
// false (nothing appended) when the body would not fit with what is
// collected beside a terminator in the shared text buffer. Taking it empties it.
bool AppendHouseText(const BYTE* body, int length);
std::string TakeHouseText();
// The text collected so far, for the help assistant to draw.
const std::string& HouseText();
