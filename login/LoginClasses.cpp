// Registrations of the login screen's classes.
#include "login/LoginIgaWnd.h"
#include "login/LoginStandIns.h"
#include "login/LoginWnd.h"
#include "login/SelectServerWnd.h"
#include "login/SoftKBQ.h"
#include "login/UserLoginWnd.h"
#include "login/UserRegisterWnd.h"

REGISTER_TAG_CLASS(CLoginWnd, CCtrlWindowS, "CLoginWnd", 1);
REGISTER_TAG_CLASS(CUserLoginWnd, CCtrlWindowS, "CUserLoginWnd", 1);
REGISTER_TAG_CLASS(CUserLoginWndPlus, CCtrlWindowS, "CUserLoginWndPlus", 1);
REGISTER_TAG_CLASS(CSelectServerWnd, CCtrlWindowS, "CSelectServerWnd", 1);
REGISTER_TAG_CLASS(CLoginStandIn, CCtrlWindowS, "CLoginStandIn", 1);
REGISTER_TAG_CLASS(CSoftKBQ, CCtrlWindowS, "CSoftKBQ", 1);
REGISTER_TAG_CLASS(CSelkoWnd, CLoginStandIn, "CSelkoWnd", 1);
REGISTER_TAG_CLASS(CSafeCardWnd, CLoginStandIn, "CSafeCardWnd", 1);
REGISTER_TAG_CLASS(CAuthenRequestWnd, CLoginStandIn, "CAuthenRequestWnd", 1);
REGISTER_TAG_CLASS(CAuthenNeedFullInfoWnd, CLoginStandIn, "CAuthenNeedFullInfoWnd", 1);
REGISTER_TAG_CLASS(CUserRegisterWnd, CCtrlWindowS, "CUserRegisterWnd", 1);
REGISTER_TAG_CLASS(CLoginIgaWnd, CCtrlWindowS, "CLoginIgaWnd", 1);