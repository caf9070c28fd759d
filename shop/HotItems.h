// Hot items: the mall items the server announces (654) in two lists of item
// template indices, their prices written into the templates' records, the
// side panels of seven template slots beside the pack (4389), the equipment
// (4390) and another player's window (4391), and the confirmation (4395)
// that buys one, or uses a matching voucher of the bag instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/CtrlWindowSAuto.h"
#include "platform/win32/Types.h"

class CCtrlButtonS;
class CCtrlTemplateIcon;
struct tagGood;

class CHotItemMgr {
 public:
  static constexpr int kLists = 2;
  static constexpr int kEntrySize = 11;

  // Replaces a list (0 or 1; others are ignored) by the whole 11-byte entries
  // of body: u16 template index, u8 money kind, u32 price, u32 voucher kind.
  // The attributes go into the template's record when it has one.
  static void ParseIndex(int list, const BYTE* body, int length);
  // 0 for a position outside the list.
  static WORD GetIndex(int list, int position);
  static int GetCount(int list);
  static void ClearAll();

 private:
  static std::vector<WORD>& List(int list);
};

// The hot-sale panels hang beside the window they are attached to (the
// pack, the equipment, the other player's window): class x -1 puts them
// against its right edge, at its top.
class CHotSaleItemWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 0)

 public:
  static constexpr int kSlots = 7;
  static constexpr int kSlotX = 7, kSlotY = 43, kSlotStep = 46;

  CHotSaleItemWnd();
  ~CHotSaleItemWnd() override;
  void OnCreate() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void UpdatePage();
  void SelectIcon(CCtrlTemplateIcon* icon);
  void PlaceConfirm(const CControl& icon);

  std::string m_strTitles[2];
  CCtrlButtonS* m_pMore = nullptr;
  CCtrlTemplateIcon* m_pIcons[kSlots] = {};
  int m_nList = 0;
  int m_nPage = 0;
  int m_nPages = 0;
  WORD m_wSelected = 0;
};

class CHotSaleItemEqpWnd : public CHotSaleItemWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 0)
};

class CHotSaleItemOtherWnd : public CHotSaleItemWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 0)

 public:
  CHotSaleItemOtherWnd();
};

class CHotSaleConfirmWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  // A voucher of the bag: item class 172, its kind in the shape word (high
  // byte first), its value in the word at 48.
  static constexpr WORD kVoucherClass = 172;
  static constexpr int kVoucherValueOffset = 48;

  void ProcessParameter(intptr_t data) override { m_wItem = static_cast<WORD>(data); }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Sends the purchase of the template (with the voucher flag of the last
  // drawing) and closes; nothing for template 0.
  void OnOk();

  // The price of one purchase of a template record: stack (or 1) × price,
  // less the value of the first matching voucher of the bag, never below 0.
  // voucher receives that voucher (null for none).
  static int64_t PayPrice(const tagGood& item, const tagGood*& voucher);

  WORD m_wItem = 0;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlTemplateIcon* m_pIcon = nullptr;
  BYTE m_bVoucher = 0;
};
