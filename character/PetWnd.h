// The pet window (797) and its neighbours: CPetWndQ shows the current pet's
// name, vigour, level, intimacy, attribute caps, skills (a grid and a bottom
// row) or passive skills, and its per-pet item slots; CPetApendWndQ beside it
// shows a reborn pet's talents and their bonuses; COrvekBabyWndQ (933) shows
// the couple's baby. All follow the current pet as the pet window base does.
#pragma once

#include "character/PetMiscWnd.h"
#include "controls/DrawCharacter.h"
#include "world/FigurePainter.h"

class CCtrlButtonS;
class CSimpleCharacter;
class CCtrlGoodIcon;
class CCtrlPetSkillBt;
class CCtrlPsvPetSkillBt;
class CCtrlLockButtonS;

// A talent's bonus: trunc(level x (coefficient + tenths x 0.1)).
int PetTalentBonus(int level, int coefficient, int tenths);
// The four talent coefficients of the 16-bit word: bits 13-15, 8-12, 5-7 and
// 2-4, each read unsigned.
void PetTalentCoefficients(WORD word, int out[4]);
// The baby's zodiac sign of byte 8 (鼠 for 12 and above).
const char* BabyZodiac(int value);
// The scene picture of a pet: 6000 + the shape code of its scene item (the
// pack 31 item, or the held one, whose serial the pet names at offset 60);
// 6001 without one or with code 0.
int PetScenePicture(const tagGood& pet);

// How the pet window draws a pet's figure, from the pet record and the state
// bits of the pet's own entry on the map (0 when it has none): drawn only when
// the looks word at 76 names a figure (65,536 and above); action 18 while the
// entry keeps a stall (0x20000), else 0; shapes 0x34 (0.7, 50 pixels lower),
// 0x35 and 0x3D (0.6) and 0x60 (0.8) drawn smaller; the glow of effect 3531
// over a figure of kind 9 whose entry has state 0x400000.
struct SPetFigure {
  bool bDraw = false;
  int nAction = 0;
  float fScale = 1.0f;
  int nDrop = 0;
  bool bEffect = false;
};
SPetFigure PetWindowFigure(const tagGood& pet, DWORD entryState);
// The current pet's own entry on the map (a pet, by the pet's serial); null
// when it is not in view.
const CSimpleCharacter* CurrentPetMapEntry();

// A pet's animated figure in a window: the looks block of the pet record
// (offset 76), its frames timed by the pet rows of the action frame table
// (slower at half speed); a change of action starts the frames again.
class CPetFigureDrawer {
 public:
  static constexpr int kDirection = 3;  // turned three-quarters to the viewer

  // Draws the pet's figure with its canvas corner at screen (x, y).
  void Draw(const tagGood& pet, int x, int y, int action, float scale);

  SLooksRecord m_Looks;
  int m_nCounter = 0;
  int m_nAction = 0;
};

// An active skill of a pet and its place in the pet window.
struct SPetSkillPlace {
  WORD wSkill;
  int nX, nY;
};
// The record's active skills in slot order: without bit 9 in the two-column
// grid, with it in the bottom row. Returns how many (at most 12).
int PlacePetSkills(const tagGood& pet, SPetSkillPlace out[12]);

class CPetWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 5)

 public:
  enum { MODE_USE = 0, MODE_QUERY = 1, MODE_FORGET = 2, MODE_PASSIVE = 3 };
  static constexpr int kSkills = 12, kPassives = 12;

  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;
  // Lays the skill or passive buttons out for the page mode.
  void Update();
  // The tooltip area at a point of the window (-1 for none) and its text.
  static int TipAt(int x, int y);
  static const char* TipText(int index);
  // Draws the glow (effect 3531) over the figure drawn last, for the pet's
  // map entry that keeps it.
  virtual void DrawPetEffect(const CSimpleCharacter* entry);

  static constexpr int kFigureX = -13, kFigureY = 87;  // the figure's canvas corner
  static constexpr int kPetEffect = 3531;

  int m_nMode = MODE_USE;
  CCtrlGoodIcon* m_pPets[2] = {};
  CCtrlGoodIcon* m_pDeco[2] = {};  // pack 5
  CCtrlGoodIcon* m_pBack[2] = {};  // pack 31
  CCtrlPetSkillBt* m_pSkills[kSkills] = {};
  CCtrlPsvPetSkillBt* m_pPassives[kPassives] = {};
  CCtrlButtonS* m_pQuery = nullptr;
  CCtrlButtonS* m_pForget = nullptr;
  CCtrlButtonS* m_pSwitch = nullptr;
  CCtrlLockButtonS* m_pLock = nullptr;
  CCtrlButtonS* m_pAutoCompose = nullptr;
  int m_nTipIndex = -1;
  // The slot of each per-pet pair that shows the pet's item; -1 for none.
  int m_nDecoMatch = -1, m_nBackMatch = -1;
  // The figure, and where it was drawn last (its canvas corner on screen).
  CPetFigureDrawer m_Figure;
  POINT m_FigureAt = {};

 private:
  // Draws the figure of the pet (and its glow) as the map shows the pet.
  void DrawFigure(const tagGood& pet);
  // Shows exactly the slot of the pair that holds the pet's item, or the
  // first empty one; returns the matching slot.
  int ShowPetSlot(CCtrlGoodIcon* const* pair, int pack, DWORD serial);
};

class CPetApendWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 6)

 public:
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  // The four bonuses of the current pet's talents (0 without a pet).
  static void Bonuses(const tagGood& pet, int out[4]);
  // The tooltip area at a point of the panel (0-3 the bonuses, 4-7 the
  // talent levels, -1 for none) and its text.
  static int TipAt(int x, int y);
  static const char* TipText(int index);

  int m_nTipIndex = -1;
};

class COrvekBabyWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 7)

 public:
  static constexpr int kSlots = 14;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // The baby's figure looks from its record: the kind byte at 79, the four
  // looks words at 44-50 and the bytes at 80-82 (the glow byte stays 0).
  static void BabyLooks(const BYTE* record, BYTE out[CDrawCharacter::kLooksBytes]);

  int m_nDirection = 4;
  CDrawCharacter m_Figure;
  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pRight = nullptr;
  CCtrlButtonS* m_pReturn = nullptr;
};
