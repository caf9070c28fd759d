#include "login/UserRegisterWnd.h"

void CUserRegisterWnd::UpdateWnd() {}
