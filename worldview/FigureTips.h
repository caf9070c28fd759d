// What the figure passes ask of the hover tip and of the house's balloon: the
// label of a character drawn at once, the title of an NPC, the framed label of
// a notice board, the balloon of a hint, and the list of the items on a tile. The world view calls them
// through its pointer m_pFigureTips; its own implementation hands them to its
// hover tip control, and tests put a recording one in its place.
#pragma once

#include "platform/win32/Types.h"

class CCtrlTip;
class CSimpleCharacter;
struct tagMapGood;

class IFigureTips {
 public:
  virtual ~IFigureTips() = default;
  // The label of character `id` (the own player's too), drawn this frame.
  virtual void DumpChar(DWORD id) = 0;
  // The title of an NPC at its screen point.
  virtual void DrawNpcTitle(int x, int y, CSimpleCharacter* npc) = 0;
  // The framed label of a hovered notice board beside its head point.
  virtual void DrawBoardLabel(CSimpleCharacter* board) = 0;
  // A hint balloon centred on its text at (x, y).
  virtual void DrawTipBalloon(int x, int y, const char* text) = 0;
  // The names of the items of one tile in their colours, centred at (x, y)
  // over a dark back; `count` items from `items`.
  virtual void ShowTileItems(int x, int y, const tagMapGood* const* items, int count) = 0;
  // The tile's list goes away (the mouse is over one of its items).
  virtual void HideTileItems() = 0;
};

// The program's: through the hover tip control `tip` (none: nothing happens).
class CHoverFigureTips : public IFigureTips {
 public:
  explicit CHoverFigureTips(CCtrlTip** tip) : m_ppTip(tip) {}
  void DumpChar(DWORD id) override;
  void DrawNpcTitle(int x, int y, CSimpleCharacter* npc) override;
  void DrawBoardLabel(CSimpleCharacter* board) override;
  void DrawTipBalloon(int x, int y, const char* text) override;
  void ShowTileItems(int x, int y, const tagMapGood* const* items, int count) override;
  void HideTileItems() override;

 private:
  CCtrlTip** m_ppTip;
};
