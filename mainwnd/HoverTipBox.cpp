/*
 * Holds the one global instance of the hover tip box.
 */
#include "mainwnd/HoverTipBox.h"

CHoverTipBox g_HoverTipBox;
