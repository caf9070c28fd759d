/*
 * Shows a fixed help page: creation sizes and centres the window, and drawing puts a title and the
 * text of HelpText on its panel.
 */
#include "restaurant/RestaurantIllusmationWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"


namespace {
constexpr int kHelpWidth = 450, kHelpHeight = 200;  // without its picture
constexpr DWORD kHelpWhite = 0xFFFFFFFF;
}  // namespace

const char* CRestaurantIllusmationWnd::HelpText() {
  return "1.强化可以提高厨具的基本属性。\n\n"
         "2.强化有一定概率失败，如果升级失败，强化等级直接回到0。\n\n"
         "3.在厨具强化过程中使用神秘石可以不消耗资金，并起到保护作用：厨具强化等级不高于5级时，强化失败等级不变；"
         "强化等级高于5级时，强化失败等级仅减1。\n"
         "4.厨师穿戴+7以上的厨具可以提高升级效率，穿戴一套+11、+13、+15的厨具可以获得特殊光效。";
}

void CRestaurantIllusmationWnd::OnCreate() {
  GUARD("CRestaurantIllusmationWnd::OnCreate");
  SetPageTex(8521, 0);
  // The fallback size has to come before centring and before the close button, which is placed
  // from the width: 450 - 36 puts it at x 414.
  if (!m_pBackTex) ReSize(kHelpWidth, kHelpHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 36, 4, 1);
}

void CRestaurantIllusmationWnd::OnDraw() {
  GUARD("CRestaurantIllusmationWnd::OnDraw");
  if (!g_pGraphic) return;
  DrawPlainPanel();
  TextOut(175, 14, "强化说明", kHelpWhite, 0, 0, 1, 1);
  if (g_pFontCache) {
    g_pFontCache->DrawScrollText(m_nScreenX + 26, m_nScreenY + 68, HelpText(), kHelpWhite, 400, 100, 0, 16, 2, 0);
  }
}
