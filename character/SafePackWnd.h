// The safe pack (保保箱): the server's storage of up to 30 slots, the first row
// of five free and the others rented row by row. CSafePackWnd (887) is the
// grid with the rent state of its rows, counting the rent down while it is
// drawn and reporting the layout when it closes; CSafePackSubmitWnd (888) the
// introduction and option list; CSafePackInfoWnd (889) the form binding the
// player's personal data. Every request is message 290.
#pragma once

#include <cstdint>
#include <string>

#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;

// The remaining rent of row k (slots 5k to 5k + 4), 0 when expired: the six
// counters the server sends with the safe pack's contents.
int32_t& SafePackRowCounter(int row);

class CSafePackWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 181)

 public:
  static constexpr int kSlots = 30, kRows = 6, kRowSlots = 5;
  static constexpr int kPack = 30;
  static constexpr int kCountdownDraws = 1000;
  static constexpr DWORD kWarningColour = 0xFFFF0000;

  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // Operation 1: {u32 item id, u16 slot} for each slot holding an item.
  void SendPackInfo();
  // Empty slots of expired rows are locked, of rented rows unlocked; a slot
  // holding an item keeps its state.
  void FrushSafe();
  // The red lines: the rows to renew, then what the capacity leaves closed.
  static std::string RenewLine(int capacity);
  static const char* CapacityLine(int capacity);

  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  int m_nDraws = 0;
};

class CSafePackSubmitWnd : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 182)

 public:
  enum { KIND_FIRST_USE = 1, KIND_CHANGE = 2 };
  enum { OPTION_BIND, OPTION_OPEN, OPTION_WHY, OPTION_WARDROBE, OPTION_LEAVE, OPTION_UNBIND_PHONE };
  static constexpr UINT kOptionCode = 527;
  static constexpr UINT kConfirmCode = 3110;

  // The kind, which sets the frame: 182 first use, 44 a change.
  void TakeHandArgument(intptr_t kind) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnKeyDown(int high, intptr_t param) override;
  void OnClickCloseButton() override;
  static const char* OptionText(int option);

  int m_nKind = KIND_FIRST_USE;
  BYTE m_bAsked = 0;  // the phone unbinding's confirmation is open
};

class CSafePackInfoWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 183)

 public:
  enum { FIELD_NAME, FIELD_MOBILE, FIELD_MAIL, FIELD_COUNT };
  static constexpr UINT kConfirmCode = 3110;
  static constexpr int kMobileDigits = 11;

  ~CSafePackInfoWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // Whether a field's text may be sent: the name wholly of double-byte
  // characters, the mobile number 11 digits beginning 13 and 4-9, any mail.
  static bool CheckText(int field, const char* text);
  bool CheckText(int field);
  // Empties the three edits, so that the data lingers nowhere.
  void WipeFields();

  CCtrlEdit* m_pEdits[FIELD_COUNT] = {};
  CCtrlButtonS* m_pOk = nullptr;
  BYTE m_bAsked = 0;  // the data's confirmation is open
};
