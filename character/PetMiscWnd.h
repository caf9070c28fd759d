// The pet skill windows' base: the window that serves one skill of the
// current pet, the trade goods list the server fills, the factory that turns
// a skill into its window and the digits-only edit of the price boxes.
#pragma once

#include <cstdint>

#include "data/Good.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlWindowS.h"
#include "model/character/PetRequest.h"
#include "platform/win32/Types.h"

class CCtrlButtonS;

class CPetMiscWndQ : public CCtrlWindowS {
 public:
  static constexpr int kBodySize = 1024;
  static constexpr int kTradeKind = 4;
  static constexpr int kPackSkill = 1;
  static constexpr UINT kConfirmReply = 3140;

  // At most seven characters, digits only: any other character is swallowed.
  // Losing the focus tells the parent window (OnInputUpdata).
  class CInputEdit : public CCtrlEdit {
   public:
    static constexpr int kMaxDigits = 7;
    CInputEdit() { SetMaxLength(kMaxDigits); }
    bool OnChar(intptr_t param) override;
    void OnKillFocus() override;
  };

  CPetMiscWndQ();
  ~CPetMiscWndQ() override;

  virtual void OnInputUpdata(CInputEdit*) {}
  virtual void OnPetChange() {}
  virtual void AfterPetChange() {}
  // Writes the request body into the shared body; its length, 0 = nothing.
  virtual int OnOk() { return 0; }
  virtual bool CheckZhuangshi() { return false; }

  void OnSetFocus() override;
  // 513 from OK (asking first when CheckZhuangshi holds) and 3140, the
  // confirmation's reply, send the skill; then close-after-OK closes.
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Follows the current pet, then draws.
  void Draw() override;
  void OnClickCloseButton() override;

  void SetOKButton(int x, int y, int style);
  // Clears the body, runs OnOk, sends operation 5 with the window's kind
  // when there is a body.
  void SendSkill();

  // The window of a skill (mask or kind, see PetMiscMaskToType); null for a
  // kind without one. The pet pack (kind 1) is not made here.
  static CCtrlWindowS* CreatePetMiscWnd(CControl* mainWnd, intptr_t mask, intptr_t value);
  // The lowest of bits 5-29 set gives its bit number + 1; without one the
  // mask itself.
  static int PetMiscMaskToType(intptr_t mask);
  // For the trade skill only: the body's whole 156-byte item images become
  // the goods list of pack 18 (a trailing part of an image is not read).
  static void InitPetData(int code, const BYTE* body, int length);
  // The newest window of the family; null when none is open.
  static CPetMiscWndQ* Current() { return s_pCurrent; }

  int32_t m_nOwnerId = 0;
  int m_nPetSlot = -1;
  int m_nKind = 0;
  CCtrlButtonS* m_pOk = nullptr;
  BYTE m_bCloseAfterOk = 1;
  int m_nValue = 0;

 protected:
  // The slot (0, 1) of the highest pet out in pack 3; -1 for none.
  static int FindOutPetSlot();
  void TrackCurrentPet();
  void SendAndClose();

 private:
  // Makes this the newest window of the family.
  void MakeCurrent();
  static inline CPetMiscWndQ* s_pCurrent = nullptr;
};
