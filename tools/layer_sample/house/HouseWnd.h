// A feature's window that still includes the root, as tools/layers.allow lets it.
#pragma once
#include "mainwnd/MainWnd.h"
