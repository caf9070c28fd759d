// The figure passes' requests handed to the hover tip control, and the hint
// balloon to the house's balloon drawing.
#include "worldview/FigureTips.h"

#include "controls/CtrlTip.h"
#include "controls/HouseDrawing.h"
#include "world/MapArray.h"

namespace {

constexpr DWORD kTileItemsBack = 0x4F000000;

}  // namespace

void CHoverFigureTips::DumpChar(DWORD id) {
  if (m_ppTip && *m_ppTip) (*m_ppTip)->DumpChar(static_cast<int>(id));
}

// The title label sits at the NPC's head point, which the pass has set.
void CHoverFigureTips::DrawNpcTitle(int, int, CSimpleCharacter* npc) {
  if (m_ppTip && *m_ppTip) (*m_ppTip)->DrawNPCInfo_Title(npc);
}

void CHoverFigureTips::DrawBoardLabel(CSimpleCharacter* board) {
  if (m_ppTip && *m_ppTip) (*m_ppTip)->DrawCharLabel(board);
}

void CHoverFigureTips::DrawTipBalloon(int x, int y, const char* text) { ::DrawTipBalloon(x, y, text, false); }

void CHoverFigureTips::ShowTileItems(int x, int y, const tagMapGood* const* items, int count) {
  CCtrlTip* tip = m_ppTip ? *m_ppTip : nullptr;
  if (!tip || !items || count <= 0) return;
  tip->ClearLines();
  for (int i = 0; i < count; i++) {
    if (items[i]) tip->AddText(items[i]->szName, items[i]->dwColour, 1, 0);
  }
  tip->SetBack(kTileItemsBack, nullptr);
  tip->Move(x - tip->m_nWidth / 2, y - tip->m_nHeight / 2);
  // Drawn now, once: the next tile's list takes the same tip.
  tip->Draw();
  tip->SetShow(0);
}

void CHoverFigureTips::HideTileItems() {
  if (m_ppTip && *m_ppTip) (*m_ppTip)->SetShow(0);
}
