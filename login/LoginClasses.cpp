// Registrations of the classes of the login screen and the character selection.
#include "login/AuthenWnd.h"
#include "login/CreateCharWnd.h"
#include "login/LoginIgaWnd.h"
#include "login/LoginWnd.h"
#include "login/RecoverCharWnd.h"
#include "login/SafeCardWnd.h"
#include "login/SelectCharWnd.h"
#include "login/SelkoWnd.h"
#include "login/SelectServerWnd.h"
#include "login/SoftKBQ.h"
#include "login/UserLoginWnd.h"
#include "login/UserRegisterWnd.h"

// An entry names the class, its C++ base, its name as text and a number, and goes with the
// DECLARE_TAG_CLASS line in the class body. A new window class with that line gets its entry here
// and its header in the includes above, since the macro takes the class itself.
REGISTER_TAG_CLASS(CLoginWnd, CCtrlWindowS, "CLoginWnd", 1);
REGISTER_TAG_CLASS(CUserLoginWnd, CCtrlWindowS, "CUserLoginWnd", 1);
REGISTER_TAG_CLASS(CUserLoginWndPlus, CCtrlWindowS, "CUserLoginWndPlus", 1);
REGISTER_TAG_CLASS(CSelectServerWnd, CCtrlWindowS, "CSelectServerWnd", 1);
REGISTER_TAG_CLASS(CSoftKBQ, CCtrlWindowS, "CSoftKBQ", 1);
REGISTER_TAG_CLASS(CSelkoWnd, CCtrlWindowS, "CSelkoWnd", 1);
REGISTER_TAG_CLASS(CSafeCardWnd, CCtrlWindowS, "CSafeCardWnd", 1);
REGISTER_TAG_CLASS(CAuthenRequestWnd, CCtrlWindowS, "CAuthenRequestWnd", 1);
REGISTER_TAG_CLASS(CAuthenNeedFullInfoWnd, CCtrlWindowS, "CAuthenNeedFullInfoWnd", 1);
REGISTER_TAG_CLASS(CSelectCharWndQ, CCtrlWindowS, "CSelectCharWndQ", 1);
REGISTER_TAG_CLASS(CCharWndQ, CCtrlWindowS, "CCharWndQ", 1);
REGISTER_TAG_CLASS(CCharPanelQ, CCtrlWindowS, "CCharPanelQ", 1);
REGISTER_TAG_CLASS(CCharPanelQPlus, CCtrlWindowS, "CCharPanelQPlus", 1);
// The second argument is the C++ base class, not the parent window: this one opens as a child of
// the character selection and still names CCtrlWindowS.
REGISTER_TAG_CLASS(CCreateCharWndQ, CCtrlWindowS, "CCreateCharWndQ", 1);
REGISTER_TAG_CLASS(CRecoverCharWnd, CCtrlWindowS, "CRecoverCharWnd", 1);
REGISTER_TAG_CLASS(CUserRegisterWnd, CCtrlWindowS, "CUserRegisterWnd", 1);
REGISTER_TAG_CLASS(CLoginIgaWnd, CCtrlWindowS, "CLoginIgaWnd", 1);
