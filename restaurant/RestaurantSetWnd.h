// CRestaurantSetWnd ("餐厅设置"): the own restaurant's settings. The base
// page sets the leave words and the reward per washed dish; the stamina page
// refills a chef's stamina from the restaurant's chef food reserve and uses
// or buys "厨师烤肉", the item that fills the reserve.
#pragma once

#include <string>
#include <vector>

#include "data/Good.h"
#include "restaurant/RestaurantContainer.h"
#include "model/restaurant/RestaurantEmployee.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CChoiceEdit;

class CRestaurantSetWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  enum { PAGE_BASE = 0, PAGE_VIGOR = 1 };
  static constexpr int kLeaveWordsChars = 40, kLeaveWordsShown = 39;
  static constexpr WORD kMeatIndex = 8056, kMeatIndexB = 8059;

  CRestaurantSetWnd() { m_nPageCount = 2; }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  void CleanData();
  void InitBase();
  void InitVigor();
  void OnConfirm();
  void OnCancel() { OnCloseButton(); }
  void OnDragDown();
  void OnPopReward();
  void OnPopChef();
  void OnSetReward(int index);
  void OnSetChef(int index);
  void OnBtRecruit();
  void OnRecruitResult(intptr_t result);
  void OnBtUse();
  void OnBtBuy();
  void UpdateGood();

  // The body of the save request: the reward (type 2) and the words (type 1).
  static std::string SettingsBody(int32_t reward, const std::string& words);
  // The words as the field shows them: at most 39 bytes, whole characters.
  static std::string ShownLeaveWords(const std::string& words);
  static bool IsChefMeat(const tagGood& good);
  static std::string ChefLine(const CRestaurantEmployee& chef);

  int32_t GetReward() const { return m_nReward; }
  int GetItemCount() const { return m_nItemCount; }
  int GetChefSelection() const { return m_nChef; }
  const std::vector<CRestaurantEmployee>& Chefs() const { return m_Chefs; }
  const tagGood& ReserveItem() const { return m_Item; }
  CCtrlRadioGroup* PageGroup() const { return m_pPages; }
  CCtrlButtonS* ConfirmButton() const { return m_pConfirm; }
  CCtrlButtonS* CancelButton() const { return m_pCancel; }
  CCtrlButtonS* DropButton() const { return m_pDrop; }
  CCtrlButtonS* UseButton() const { return m_pUse; }
  CCtrlButtonS* BuyButton() const { return m_pBuy; }
  CCtrlButtonS* RefillButton() const { return m_pRefill; }
  CCtrlEdit* WordsField() const { return m_pWords; }
  CChoiceEdit* RewardField() const { return m_pRewardField; }
  CChoiceEdit* ChefField() const { return m_pChefField; }

 private:
  void ReadChefs();
  void ShowSelectedChef();

  CCtrlRadioGroup* m_pPages = nullptr;
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pRefill = nullptr;
  CCtrlEdit* m_pWords = nullptr;
  CChoiceEdit* m_pRewardField = nullptr;
  CChoiceEdit* m_pChefField = nullptr;
  tagGood m_Item;
  int32_t m_nReward = 0;
  int m_nItemCount = 0;
  int m_nChef = -1;
  std::string m_strWords;
  std::vector<CRestaurantEmployee> m_Chefs;
};
