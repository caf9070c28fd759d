// The club windows: the main club window, a stack of entries of which one is
// open at a time (help assistant, friends, guild, partner), and four small
// windows that each show one entry, open: friends, partner, group and guild.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlClubItem;

class CMMClubWndS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kSlots = 6, kAllSlots = 6, kGuildSlot = 3;
  static constexpr int kItemX = 15, kFirstItemY = 55;
  static constexpr int kWidth = 218, kHeight = 490;

  CMMClubWndS();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  void UpdateItem(int slot);
  void OpenItem(int slot);
  void ArrangeItems();
  // The slot of an entry, or -1.
  int SlotOf(intptr_t control) const;

  CCtrlClubItem* m_pItems[kSlots] = {};
};

class CClubWndBase : public CCtrlWindowS {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kItemX = 16, kItemY = 60;
  static constexpr int kWidth = 222, kHeight = 396;

  // By default the friends entry, closed with the friends window's code.
  explicit CClubWndBase(int kind = 2, UINT closeCode = 807);
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  void UpdateItem();
  void OpenItem();
  void ArrangeItem();

  CCtrlClubItem* m_pItem = nullptr;
  int m_nKind;
  UINT m_nCloseCode;
};

class CClubWndS_Friend : public CClubWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CClubWndS_Friend();
};

class CClubWndS_Lover : public CClubWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CClubWndS_Lover();
};

class CClubWndS_Group : public CClubWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CClubWndS_Group();
};

class CClubWndS_Guild : public CClubWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CClubWndS_Guild();
};
