// The server message types and their handlers, in type order.
#include "net/GameControl.h"

using GC = CGameControl;

// Pairs message type numbers with the CGameControl member that receives them. Each type here goes
// to MSG_Ignore, so they all share one handler. The types ascend from 6 to 34177 without
// duplicates; put a new entry in its sorted place.
const CGameControl::SMsgHandler kMsgHandlers[] = {
    {6, &GC::MSG_Ignore},     {7, &GC::MSG_Ignore},     {21, &GC::MSG_Ignore},
    {32, &GC::MSG_Ignore},    {41, &GC::MSG_Ignore},    {70, &GC::MSG_Ignore},
    {212, &GC::MSG_Ignore},   {454, &GC::MSG_Ignore},   {520, &GC::MSG_Ignore},
    {635, &GC::MSG_Ignore},   {636, &GC::MSG_Ignore},   {640, &GC::MSG_Ignore},
    {659, &GC::MSG_Ignore},   {663, &GC::MSG_Ignore},   {666, &GC::MSG_Ignore},
    {736, &GC::MSG_Ignore},   {750, &GC::MSG_Ignore},   {754, &GC::MSG_Ignore},
    {801, &GC::MSG_Ignore},   {896, &GC::MSG_Ignore},   {901, &GC::MSG_Ignore},
    {944, &GC::MSG_Ignore},   {1102, &GC::MSG_Ignore},  {1137, &GC::MSG_Ignore},
    {1431, &GC::MSG_Ignore},  {34177, &GC::MSG_Ignore},
};

// Counted from the array itself, so adding an entry needs no second edit.
const int kMsgHandlerCount = sizeof(kMsgHandlers) / sizeof(kMsgHandlers[0]);
