/*
 * Creates a shelf panel at its one fixed size and paints the background picture behind its
 * contents.
 */
#include "shop/CtrlGoodShelf.h"

REGISTER_TAG_CLASS(CCtrlGoodShelf, CControlContainer, "CCtrlGoodShelf", 1);

bool CCtrlGoodShelf::CreateShelf(CControl* parent, int x, int y) {
  return CControl::Create(parent, x, y, kWidth, kHeight, CS_NOBACK, 0, nullptr);
}

void CCtrlGoodShelf::OnDraw() { DrawTexById(0, 0, kBackPicture, kBackPack, 0xFFFFFFFF); }
