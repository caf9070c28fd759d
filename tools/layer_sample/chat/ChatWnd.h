// A feature's window: it may use the model and the game controls, never the
// window of another feature.
#pragma once
#include "world/Hero.h"
#include "controls/CtrlGoodIcon.h"
#include "house/HouseWnd.h"
