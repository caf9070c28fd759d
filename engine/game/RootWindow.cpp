#include "engine/game/RootWindow.h"

SWebWindowOpenFlags WebWindowOpenFlags;
