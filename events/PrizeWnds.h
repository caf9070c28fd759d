// Two item-driven windows: the prize mail form (window codes 883 and 834
// type 1), in which a prize winner puts the prize voucher and types a postal
// address, and the teleport list (905), which offers the destinations the
// server sent for a teleport item and sends the chosen one back.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;

class CMailInfoWndQ final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 92)

 public:
  static constexpr int kPrizePack = 22;
  static constexpr int kMaxBody = 1000;
  static constexpr UINT kConfirmCode = 3107;

  CMailInfoWndQ();
  ~CMailInfoWndQ() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Takes the item of a slot into the prize slot (out of its pack while it
  // lies here); an item already there goes back first.
  void SetAppendItem(CCtrlGoodIcon* source);
  // The message of the last failing check; empty when the form may be sent.
  std::string CheckBlank();
  // Alerts the failing check's message, or asks for confirmation.
  void OnOK();
  void OnCancel();
  // The body: the prize's serial, the fields each ended by NUL, the address.
  std::string BuildRequest();
  // Sends a body of at most 1,000 bytes and closes; a longer one is refused
  // and the form stays open with its contents.
  void SendForm();

  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pCancelButton = nullptr;
  CCtrlEdit* m_pName = nullptr;
  CCtrlEdit* m_pPhone1 = nullptr;
  CCtrlEdit* m_pPhone2 = nullptr;
  CCtrlEdit* m_pEmail = nullptr;
  CCtrlEdit* m_pPostcode = nullptr;
  CCtrlMultiEdit* m_pAddress = nullptr;
  CCtrlGoodIcon* m_pPrizeSlot = nullptr;
  std::string m_strRequest;
};

class CJumpItemWnd final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 44)

 public:
  static constexpr int kRecordSize = 20;
  static constexpr int kPageSize = 9;

  struct SDestination {
    int32_t nNumber = 0;
    std::string strName;  // at most 15 bytes
  };

  CJumpItemWnd();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // One destination for each whole 20-byte record; the first page.
  void AssignData(const BYTE* buffer, int length);
  void UpdatePage();
  void SetItemId(int32_t recog) { m_nItemRecog = recog; }

  std::vector<SDestination> m_Destinations;
  int m_nPage = 0;
  int32_t m_nItemRecog = 0;
  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pPageUp = nullptr;
  CCtrlButtonS* m_pPageDown = nullptr;
  CCtrlButtonS* m_pChoices[kPageSize] = {};
};
