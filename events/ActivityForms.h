// The activity sign-up forms an NPC's message box opens (window code 834):
// the egg claim form and five activity forms on one base, each sent to the
// game server as the answer to the NPC's box. The player types account or
// contact details and, on most activity forms, puts one item into the first
// slot (pack 22, the put-aside pack).
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;
class CTexture;

class CActivityWndQ : public CCtrlWindowS {
 public:
  static constexpr int kFirstKind = 2, kLastKind = 6;
  static constexpr int kSlots = 5;
  static constexpr int kPutAsidePack = 22;
  static constexpr int kSlotCover = 3257;

  // The form of an activity kind 2-6 (none for another kind), neither added nor created.
  static CActivityWndQ* CreateActivityWnd(int kind);

  ~CActivityWndQ() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Closes the form (834 with its kind).
  void OnCancel();
  virtual bool CheckBlank();
  virtual void OnOK();
  // Fills the choice list of a choice field when it takes the focus.
  virtual void FillChoices(CCtrlEdit*) {}
  // The request body: "kind + 12", the five slots' serials, the edit texts.
  std::string BuildRequest();

  int m_nKind = 0;
  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pCancelButton = nullptr;
  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  std::vector<CCtrlEdit*> m_Edits;
  std::string m_strRequest;
  CTexture* m_pSlotCover = nullptr;
  int32_t m_nNpcRecog = 0;

 protected:
  CActivityWndQ() = default;
  void CreateButtons();
  // A text field (or a choice field) at (x, y) of the given width, kept in the list.
  CCtrlEdit* AddEdit(int x, int y, int width, bool choice);
  // The five slots' serial texts, each followed by a NUL.
  std::string SlotSerials();
};

class CActivityZumoWndQ final : public CActivityWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 111)

 public:
  CActivityZumoWndQ();
  void OnCreate() override;
  void FillChoices(CCtrlEdit* edit) override;
};

class CActivitySkelWndQ final : public CActivityWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 112)

 public:
  CActivitySkelWndQ();
  void OnCreate() override;
};

class CActivityNerraWndQ final : public CActivityWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 113)

 public:
  CActivityNerraWndQ();
  void OnCreate() override;
  void FillChoices(CCtrlEdit* edit) override;
};

class CActivityRillWndQ final : public CActivityWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 114)

 public:
  CActivityRillWndQ();
  void OnCreate() override;
  // The zones; the game rooms only for a zone named exactly.
  void FillChoices(CCtrlEdit* edit) override;
};

class CActivityKiltorWndQ final : public CActivityWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 154)

 public:
  CActivityKiltorWndQ();
  // The buttons and fields only: this form has no item slots.
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool CheckBlank() override;
  void OnOK() override;

  CCtrlMultiEdit* m_pNote = nullptr;
};

class CSendEggWndQ final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 93)

 public:
  static constexpr int kFields = 4;

  CSendEggWndQ();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnCancel();
  bool CheckBlank();
  void OnOK();

  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pCancelButton = nullptr;
  CCtrlEdit* m_pFields[kFields] = {};
  CCtrlMultiEdit* m_pNote = nullptr;
  std::string m_strRequest;
};
