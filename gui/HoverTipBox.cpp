#include "gui/HoverTipBox.h"

CHoverTipBox g_HoverTipBox;
