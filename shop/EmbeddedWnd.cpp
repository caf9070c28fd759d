#include "shop/EmbeddedWnd.h"

// Web pages open in the player's browser, so there is nothing to re-place yet.
void CEmbeddedIEWnd::UpdateWnd() {}
void CIEShoppingMallWnd::UpdateWnd() {}
void CIEBBSWnd::UpdateWnd() {}
