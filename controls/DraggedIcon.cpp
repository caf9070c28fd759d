/*
 * Provides the storage for the shared record, which starts with no icon.
 */
#include "controls/DraggedIcon.h"

SDraggedIconRecord DraggedIconRecord;
