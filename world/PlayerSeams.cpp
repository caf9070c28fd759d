#include "world/PlayerSeams.h"

namespace {

IPlayerSeams g_DefaultSeams;
IPlayerSeams* g_pSeams = &g_DefaultSeams;

}  // namespace

IPlayerSeams& PlayerSeams() { return *g_pSeams; }

void SetPlayerSeams(IPlayerSeams* seams) { g_pSeams = seams ? seams : &g_DefaultSeams; }
