#include "world/Character.h"

CCharacter* g_pCharacter = nullptr;
