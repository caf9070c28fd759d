// The festival gift exchange an NPC runs: the sending window, where the player
// writes a message and puts the gift into the goods buffer, and the receiving
// window, which shows the gift and takes an answer. Every text of both comes
// from the server (CGiftMgr); the replies go back as property records with the
// exchange's token.
#pragma once

#include <string>

#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

// The receiving window's item slot: it shows the gift item and is never taken
// or used.
class CRecvIcon : public CCtrlGoodIcon {
  DECLARE_TAG_CLASS()

 public:
  using CCtrlGoodIcon::Create;
  bool Create(CControl* parent, int x, int y, int pack, int slot) override;
  tagGood* GetGood() override;
  bool OnLeftButtonDown(int, int) override { return false; }
  bool OnLeftButtonUp(int, int) override { return false; }
};

// What both gift windows share: the four-line edit with the server's hint, the
// OK button and the reply built from the edit, the window's own records and the
// token.
class CGiftExchangeWnd : public CCtrlWindowSAuto {
 public:
  static constexpr int kWidth = 272, kEditWidth = 236, kEditHeight = 64, kEditLines = 4;
  static constexpr int kEditLineWidth = kEditWidth / 6, kEditLimit = kEditLineWidth * kEditLines;
  static constexpr WORD kTokenType = 16;

  using CCtrlWindowSAuto::Create;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // True when the edit holds text the player typed (not the hint).
  bool IsTyped() const;
  // The reply: the text record when typed, then `records`, then the token.
  // Refused (nothing sent, alert shown) when the text is missing and the
  // server gave an alert for that.
  bool SendReply(WORD textType, const std::string& missingAlert, const std::string& records);
  virtual void OnOk() {}

  DWORD m_dwOpenTick = 0;
  CCtrlMultiEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pOk = nullptr;

 protected:
  void MakeGiftPanel(int height);
  void AddEdit(int x, int y, int textType);
  int Phase() const;
};

class CValentineDaySendWnd : public CGiftExchangeWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kHeight = 272;
  static constexpr WORD kMessageType = 7, kItemType = 6;

  ~CValentineDaySendWnd() override;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  // Refused without a typed message when T4 is set, and without an item when
  // T5 is set; otherwise the message, the items and the token go out and the
  // window closes.
  void OnOk() override;

  CCtrlGoodIcon* m_pSlot = nullptr;
};

class CValentineDayResvWnd : public CGiftExchangeWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kHeight = 366;
  static constexpr WORD kAnswerType = 15;

  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  // Refused without a typed answer when T12 is set; otherwise the answer and
  // the token go out and the window closes.
  void OnOk() override;

  CRecvIcon* m_pIcon = nullptr;
};
