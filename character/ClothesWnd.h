// CClothesWnd (904): the wardrobe. Up to eight main menus at a time (scrolled
// by eight) with their sub-menus, twelve shelves a page showing the entries of
// the selected list with their take-out, try-on, wear and mall buttons, the
// try-on figure with its turn and reset buttons, and a view of the wearable
// items of the bag, nine a page, each with its put-in button.
#pragma once

#include "model/character/ClothesMgr.h"
#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"
#include "controls/CtrlGoodShelf.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;

class CClothesWnd : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kShelves = 12, kMenusShown = 8, kBagSlots = 9;
  // The panel's size: the screen's, as far as the shelves (to x 766) and
  // the close button (to 756) reach.
  static constexpr int kWidth = 800, kHeight = 600;
  static constexpr int kBagRefreshDraws = 25;

  // The item slot of a shelf: its record is the catalogue's entry.
  class CClothesIcon : public CCtrlGoodIcon {
   public:
    tagGood* GetGood() override;
    int32_t m_nSerial = 0;
  };

  // One shelf: the entry's slot, its name and its buttons.
  class CCtrlClothesShelf : public CCtrlGoodShelf {
   public:
    void Create(CControl* parent, int x, int y, int kind);
    // Shows entry `index` of the list of (main, sub); -1 or beyond: none.
    void SetIndex(int index) override;
    void OnDraw() override;
    bool Msg(UINT code, intptr_t type, intptr_t data) override;
    const CClothesMgr::SItem* Entry() const;

    int m_nMain = 0, m_nSub = 0;
    CClothesIcon* m_pClothes = nullptr;
    CCtrlButtonS* m_pTakeOut = nullptr;
    CCtrlButtonS* m_pTryOn = nullptr;
    CCtrlButtonS* m_pWear = nullptr;
    CCtrlButtonS* m_pMall = nullptr;
  };

  CClothesWnd();
  ~CClothesWnd() override;
  // The owner id: 0 the player's own catalogue.
  void TakeHandArgument(intptr_t ownerId) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  void Update();
  void SetClothesShelfIndex();
  void RefreshBagView();
  static int GetPackType();
  // Whether the player may act on the catalogue: the own one, and in a house
  // wardrobe only while the house allows it.
  static bool Allowed();
  // The entries the shelves page through: the selected sub-menu's, or the
  // main menu's own when it has no sub-menus; null for none.
  const std::vector<CClothesMgr::SEntry>* ShownList() const;
  static bool IsWearable(const tagGood& good);

  int m_nMain = 0, m_nSub = 0, m_nPage = 0, m_nOffset = 0;
  int m_nBagPage = 0, m_nWearable = 0;
  int m_nDraws = 0;
  std::string m_strTitle;
  CCtrlRadioGroup* m_pMenus = nullptr;
  CCtrlRadioGroup* m_pSubMenus = nullptr;
  CCtrlClothesShelf* m_pShelves[kShelves] = {};
  CCtrlGoodIcon* m_pBag[kBagSlots] = {};
  CCtrlButtonS* m_pPutIn[kBagSlots] = {};
  CCtrlButtonS* m_pPrevPage = nullptr;
  CCtrlButtonS* m_pNextPage = nullptr;
  CCtrlButtonS* m_pPrevBag = nullptr;
  CCtrlButtonS* m_pNextBag = nullptr;
  CCtrlButtonS* m_pMenusBack = nullptr;
  CCtrlButtonS* m_pMenusOn = nullptr;
  CCtrlButtonS* m_pReset = nullptr;
  CCtrlButtonS* m_pTurnRight = nullptr;
  CCtrlButtonS* m_pTurnLeft = nullptr;
  CCtrlEdit* m_pName = nullptr;
};
