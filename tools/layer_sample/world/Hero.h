// A model class: it may use the game's state and data, never a window.
#pragma once
#include "engine/game/GameData.h"
#include "chat/ChatWnd.h"
