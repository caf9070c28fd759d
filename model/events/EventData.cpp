#include "model/events/EventData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/TagClass.h"
#include "gui/Control.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"

