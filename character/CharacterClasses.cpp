// Registrations of the character windows' classes.
#include "character/CharEquipWnd.h"

REGISTER_TAG_CLASS(CCharEquipWndS, CStubAutoWnd, "CCharEquipWndS", 1);
REGISTER_TAG_CLASS(COtherPlayerWndQ, CStubAutoWnd, "COtherPlayerWndQ", 1);
