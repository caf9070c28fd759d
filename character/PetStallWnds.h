// The pet stall views (code 784): COPetSaleWndS is a buyer at another
// player's pet stall (goods of pack 19 picked into pack 13 and bought with
// one request); COtherPetSaleWndQ shows the player's own running stall (view
// 2, pack 19) or a short list to accept or decline (view 3, pack 20). The
// stall's title and value come with the server's message, through the shared
// text buffer.
#pragma once

#include <string>

#include "character/PetJobWnds.h"
#include "engine/game/HandArgument.h"

class COPetSaleWndS : public CPetTradeWndQ, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 29)

 public:
  static constexpr int kStallPack = 19, kTitleMax = 19;
  static constexpr WORD kBuyCode = 252;

  ~COPetSaleWndS() override;
  // The owner id (784's data).
  void TakeHandArgument(intptr_t owner) override { m_nStallOwner = static_cast<int32_t>(owner); }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // The purchase body: {serial, count} for every pick with a serial and a
  // source pack; 8 x n bytes.
  int OnOk() override;

  int32_t m_nStallOwner = 0;
  std::string m_strTitle;
  DWORD m_dwStallValue = 0;
  int64_t m_nLastTotal = 0;
  std::string m_strLastLoad;
};

class COtherPetSaleWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 28)

 public:
  static constexpr int kSlots = 4;
  static constexpr WORD kCloseOwn = 250, kAccept = 254, kDecline = 255;

  COtherPetSaleWndQ() = default;
  ~COtherPetSaleWndQ() override;
  void SetView(int view, int32_t owner);
  bool Create(CControl* parent, int page) override;
  using CPetMiscWndQ::Create;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  int Pack() const { return m_nView == 3 ? 20 : 19; }

  int m_nView = 2;
  int32_t m_nStallOwner = 0;
  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  CCtrlScroll* m_pScroll = nullptr;
  int m_nLastPos = -1;
  std::string m_strTitle;
  BYTE m_bConfirmed = 0;
};

// The body of the last pet-skill message as the hub stored it in the shared
// text buffer (its length word, then the bytes); empty when none fits.
std::string StoredPetSkillBody();
