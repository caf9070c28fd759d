// The read-only windows of what belongs to somebody else: COtherPlayerWndQ
// (4392), another player's worn equipment, figure, portrait and texts with the
// wardrobe and visit buttons; COtherPetWndQ (783), another player's pet laid
// out as the own pet window with its owner's texts; CItemPropWnd (906), one
// item's tooltip in a small window of its own (a chat item link).
#pragma once

#include "character/PetMiscWnd.h"
#include "gui/CtrlWindowSAuto.h"
#include "engine/game/HandArgument.h"
#include "world/FigurePainter.h"

struct tagGood;
class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlPetSkillBt;
class CCtrlPsvPetSkillBt;
class CCtrlTip;

// Advances a window's figure by the world's action table row: one frame every
// (duration, doubled at half speed) / divisor draws, wrapping at its frames.
void StepLooksFrame(int row, int& counter, int& frame);

class COtherPlayerWndQ : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 21)

 public:
  static constexpr int kEquipSlots = 19, kFurtherSlots = 2;
  static constexpr int kEquipPack = 15, kFurtherPack = 17;

  COtherPlayerWndQ();
  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnAfterCreate() override;
  void DoBeforeClose() override;

  void DoVisitGarden();
  void DoVisitRestaurant();
  void DoVisitVeltrim();
  void DrawPlayer(int x, int y);

  // The item the hover tip is compared with (none, or an item of id 0).
  const tagGood* m_pCompareGood = nullptr;
  CCtrlGoodIcon* m_pSlots[kEquipSlots] = {};
  CCtrlGoodIcon* m_pFurther[kFurtherSlots] = {};
  POINT m_Places[kEquipSlots] = {};
  CCtrlButtonS* m_pWardrobe = nullptr;
  CCtrlButtonS* m_pGarden = nullptr;
  CCtrlButtonS* m_pVeltrim = nullptr;
  CCtrlButtonS* m_pRestaurant = nullptr;
  int m_nFrameCounter = 0;
  DWORD m_dwNameStatus = 0;  // the status bits of the player of that name on the map
  SLooksRecord m_Looks;

 private:
  // Closes through the main window on the next frame, as a click handler
  // must not delete its own window.
  void CloseLater();
};

class COtherPetWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kSkills = 12, kPassives = 12;
  enum { VIEW_SKILLS = 0, VIEW_PASSIVES = 1 };

  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  void Update();

  int m_nView = VIEW_SKILLS;
  CCtrlPetSkillBt* m_pSkills[kSkills] = {};
  CCtrlPsvPetSkillBt* m_pPassives[kPassives] = {};
  CCtrlButtonS* m_pSwitch = nullptr;
  int m_nFrameCounter = 0;
  SLooksRecord m_Looks;
};

class CItemPropWnd : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CItemPropWnd();
  ~CItemPropWnd() override;
  // The item record to show (copied); null leaves the copy cleared.
  void TakeHandArgument(intptr_t arg) override;
  void OnCreate() override;
  void OnClickCloseButton() override;

  tagGood* m_pGood = nullptr;
  CCtrlTip* m_pTip = nullptr;
};
