// The single-item services: CQueryResourceSendWnd, one item slot and by mode a
// text box, asks the server for an item's crafting methods, repairs, clears a
// curse, renames, sends a congratulation gift, confirms an item-mall purchase
// or gift, or binds and unbinds equipment (modes 0-9, each on its own window
// code); CQueryResourceRecvWnd shows the crafting methods the server returns;
// CSendItemWnd sends up to three items to named players through an NPC.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/Good.h"
#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;
class CChoiceEdit;
class CRichTextViewer;
class CTextContext;

class CQueryResourceSendWnd : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 180)

 public:
  enum {
    MODE_QUERY, MODE_REPAIR, MODE_CURSE, MODE_RENAME, MODE_GIFT, MODE_MALL_BUY, MODE_MALL_GIFT, MODE_QUICK_BUY,
    MODE_BIND, MODE_UNBIND, MODE_COUNT
  };
  static constexpr int kPack = 24;
  static constexpr UINT kRenameReply = 3115;
  static constexpr int kHalfPriceTemplate = 6124;

  // The mode, which sets the frame: 98 the query, 203 the mall, 180 others.
  void TakeHandArgument(intptr_t mode) override;
  void SetToolValue(DWORD value) { m_dwToolValue = value; }
  void SetTitleText(const char* text) { m_strTitle = text ? text : ""; }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  void OnOK();
  void OnEx();
  void OnQuickBuy();
  void CheckGiftAndSend();
  // The item in the slot goes back to its pack; the mall modes empty the slot.
  void ReturnItem();
  // The window code of a mode.
  static UINT CodeOfMode(int mode);
  // The mall modes' price, coupon and free-ticket state of the slot's item.
  void ComputePrice();
  // The coupons the player can spend: the count plus the coupon items of the
  // main pack.
  static int CouponsAvailable();
  tagGood* Item();

  int m_nMode = MODE_QUERY;
  DWORD m_dwToolValue = 0;
  DWORD m_dwCreated = 0;
  std::string m_strTitle;
  int m_nPrice = 0;
  std::string m_strCoupon;  // the name of the coupon the price used
  BYTE m_bCoupon = 0;
  BYTE m_bFreeTicket = 0;
  BYTE m_bSent = 0;
  CCtrlGoodIcon* m_pSlot = nullptr;
  CCtrlEdit* m_pName = nullptr;
  CCtrlEdit* m_pMessage = nullptr;
  CCtrlMultiEdit* m_pWords = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlButtonS* m_pEx = nullptr;
};

// One crafting method: 0-1 the skill {name, level}, 2-15 seven materials
// {name, count}, 16-17 an extra cost {name, points}, 18-27 five products.
struct tagComposeMethod {
  static constexpr int kFields = 28;
  static constexpr int kMaterials = 7, kProducts = 5;
  std::array<std::string, kFields> strField;
  // Reads one method from `bytes`; the bytes it took (up to and including
  // its end byte 15), or 0 when none ends within the bytes.
  int GetMethod(const BYTE* bytes, int length);
  bool HasExtra() const { return !strField[16].empty(); }
};
// All methods of a body; a method without its end byte ends the reading.
std::vector<tagComposeMethod> AnalyseComposeMethod(const BYTE* bytes, int length);

class CQueryResourceRecvWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPicturePack = 5;

  ~CQueryResourceRecvWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // Takes a query answer (the whole message); a picture 0 changes nothing.
  void TakeAnswer(const BYTE* message, int length);
  void SetViewer();
  // The markup of the methods, lines separated by "#r ".
  static std::string MethodsText(const std::vector<tagComposeMethod>& methods);

  std::vector<tagComposeMethod> m_Methods;
  int m_nPicture = 0;
  CRichTextViewer* m_pViewer = nullptr;
  CTextContext* m_pDoc = nullptr;
  CCtrlButtonS* m_pQuery = nullptr;
};

class CSendItemWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kSlots = 3, kPack = 25;

  ~CSendItemWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // "id\0name" of each slot with an item and a recipient, joined by NUL.
  std::string BuildPairs();

  DWORD m_dwNpc = 0;
  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  CChoiceEdit* m_pNames[kSlots] = {};
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};
