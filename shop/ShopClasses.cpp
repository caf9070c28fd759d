// Registrations of the shop windows' classes.
#include "gui/TagClass.h"
#include "shop/ItemSearchWnd.h"
#include "shop/ShopListWnds.h"
#include "shop/ShopViewWnds.h"

// Registers the window classes of the shops, player and point kind, and of the item searches under
// their class names, so the three names in a line (class, base, string) have to be kept in step.
// The registered base need not be the nearest C++ base: CPointShopListWndQ stands under
// CCtrlWindowS here, yet its OnDraw calls that of CShopListWndQ.
REGISTER_TAG_CLASS(CShopCreateWndQ, CCtrlWindowS, "CShopCreateWndQ", 1);
REGISTER_TAG_CLASS(CPointShopCreateWndQ, CCtrlWindowS, "CPointShopCreateWndQ", 1);
REGISTER_TAG_CLASS(CShopListWndQ, CCtrlWindowS, "CShopListWndQ", 1);
REGISTER_TAG_CLASS(CPointShopListWndQ, CCtrlWindowS, "CPointShopListWndQ", 1);
REGISTER_TAG_CLASS(CShopBillWnd, CCtrlWindowS, "CShopBillWnd", 1);
REGISTER_TAG_CLASS(CPointShopBillWnd, CCtrlWindowS, "CPointShopBillWnd", 1);
REGISTER_TAG_CLASS(CShopSaleCFMWnd, CCtrlWindowS, "CShopSaleCFMWnd", 1);
REGISTER_TAG_CLASS(CShopViewWndBase, CCtrlWindowS, "CShopViewWndBase", 1);
REGISTER_TAG_CLASS(CShopItemWndQ, CShopViewWndBase, "CShopItemWndQ", 1);
REGISTER_TAG_CLASS(CPointShopItemWndQ, CCtrlWindowS, "CPointShopItemWndQ", 1);
REGISTER_TAG_CLASS(CShopSaleWndQ, CShopViewWndBase, "CShopSaleWndQ", 1);
REGISTER_TAG_CLASS(CShopOperateWndQ, CCtrlWindowS, "CShopOperateWndQ", 1);
REGISTER_TAG_CLASS(CPointShopOperateWndQ, CCtrlWindowS, "CPointShopOperateWndQ", 1);
REGISTER_TAG_CLASS(CItemSearchWnd, CCtrlWindowSAuto, "CItemSearchWnd", 1);
REGISTER_TAG_CLASS(CPointItemSearchWnd, CCtrlWindowSAuto, "CPointItemSearchWnd", 1);
