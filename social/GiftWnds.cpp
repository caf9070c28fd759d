/*
 * Runs the two windows of a gift exchange on the texts, the item and the token held by CGiftMgr,
 * which must be filled before a window is created because titles and hints are read in OnCreate. A
 * click on OK arrives in the shared Msg, passes to the window's OnOk and ends in SendReply, which
 * joins property records into one byte string, sends it and closes the window. The sending window
 * also sets up the client goods buffer when it is created, turns its contents into item records
 * and frees it when destroyed.
 */
#include "social/GiftWnds.h"

#include "data/ClientGoodBuf.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "model/house/PropRecord.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "social/ServerLists.h"

REGISTER_TAG_CLASS(CRecvIcon, CCtrlGoodIcon, "CRecvIcon", 1);
REGISTER_TAG_CLASS(CValentineDaySendWnd, CCtrlWindowSAuto, "CValentineDaySendWnd", 1);
REGISTER_TAG_CLASS(CValentineDayResvWnd, CCtrlWindowSAuto, "CValentineDayResvWnd", 1);

namespace {

enum GiftText { T1 = 1, T2, T3, T4, T5, T8 = 8, T9, T10, T11, T12, T14 = 14 };

constexpr int kGiftGoodsPack = 40;
constexpr int kGiftPicture = 7373;
constexpr int kGiftCloseSkin = 1, kGiftOkSkin = 4;
constexpr int kGiftNameKind = 6;
constexpr int kGiftPhaseMs = 128, kGiftLineGap = 16, kGiftLineSpacing = 4;
constexpr DWORD kGiftBlack = 0xFF000000, kGiftWhite = 0xFFFFFFFF;

const std::string& GiftText(int type) { return CGiftMgr::Instance().GetText(type); }

// A server text wrapped in a box, moving with the window's phase.
void DrawGiftBox(const CControl& wnd, int x, int y, int width, int height, const std::string& text, DWORD colour,
                 int phase) {
  if (text.empty() || !g_pFontCache) return;
  g_pFontCache->DrawScrollText(wnd.m_nScreenX + x, wnd.m_nScreenY + y, text.c_str(), colour, width, height, phase,
                               kGiftLineGap, kGiftLineSpacing, 0);
}

}  // namespace

// ---- the gift slot ----

bool CRecvIcon::Create(CControl* parent, int x, int y, int pack, int slot) {
  m_bInert = 1;  // shown only: never picked up, used or dropped on
  return CCtrlGoodIcon::Create(parent, x, y, pack, slot);
}

// Whatever pack and slot Create was given, the item comes from the manager, which keeps ownership;
// null when it holds none.
tagGood* CRecvIcon::GetGood() { return CGiftMgr::Instance().m_pItem.get(); }

// ---- what both windows share ----

void CGiftExchangeWnd::MakeGiftPanel(int height) {
  // A fallback for a window that has no size after the base Create, so this has to be called after
  // it.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, height);
  m_dwOpenTick = GetTickCount();
}

void CGiftExchangeWnd::AddEdit(int x, int y, int textType) {
  // An edit 236 wide at 6 pixels a character gives 39 per line, and four lines give a limit of
  // 156.
  m_pEdit = new CCtrlMultiEdit(kEditLimit, kEditLineWidth, kEditLines, 1);
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 0, x, y, kEditWidth, kEditHeight);
  m_pEdit->m_dwTextColor = kGiftBlack;
  m_pEdit->SetInitText(GiftText(textType).c_str());
}

// One step per 128 ms, so 1000 ms after opening the phase is 7. The unsigned subtraction stays
// right when the tick count wraps.
int CGiftExchangeWnd::Phase() const { return static_cast<int>((GetTickCount() - m_dwOpenTick) / kGiftPhaseMs); }

bool CGiftExchangeWnd::IsTyped() const {
  // Text that starts with a zero byte counts as empty, which the size test alone would miss.
  return m_pEdit && !m_pEdit->m_strText.empty() && m_pEdit->m_strText[0] != 0 && !m_pEdit->m_nInitText;
}

bool CGiftExchangeWnd::SendReply(WORD textType, const std::string& missingAlert, const std::string& records) {
  GUARD("CGiftExchangeWnd::SendReply");
  std::string body;
  if (IsTyped()) {
    // An untyped text with no alert set falls through both branches, and the reply goes out
    // without a text record.
    AppendPropRecord(body, textType, m_pEdit->GetLength(), m_pEdit->m_strText.data());
  } else if (!missingAlert.empty()) {
    CMsgBoxMgr::PopSimpleAlert(missingAlert.c_str(), 0, 0, 0, 0);
    return false;
  }
  body += records;
  const WORD token = CGiftMgr::Instance().m_wToken;
  // Low byte first, whatever the machine's own order: token 0x1234 is sent as 34 12.
  const BYTE tokenBytes[2] = {static_cast<BYTE>(token), static_cast<BYTE>(token >> 8)};
  AppendPropRecord(body, kTokenType, sizeof tokenBytes, tokenBytes);
  // The size is passed along because the records are binary and can contain zero bytes.
  if (g_pGameControl) g_pGameControl->SEND_NpcUniData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  // Kept last, as closing may destroy the window; no member is used after it.
  OnClickCloseButton();
  return true;
}

bool CGiftExchangeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGiftExchangeWnd::Msg");
  // Without the m_pOk test, a click carrying data 0 would match while the button does not exist
  // yet.
  if (code == CN_CLICK && m_pOk && data == reinterpret_cast<intptr_t>(m_pOk)) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// ---- sending ----

CValentineDaySendWnd::~CValentineDaySendWnd() { g_ClientGoodBufMgr.FreeBuf(); }

bool CValentineDaySendWnd::Create(CControl* parent, int page) {
  GUARD("CValentineDaySendWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  MakeGiftPanel(kHeight);
  return created;
}

void CValentineDaySendWnd::OnCreate() {
  GUARD("CValentineDaySendWnd::OnCreate");
  SetCloseButton(249, 6, kGiftCloseSkin);
  SetAutoTitle(GiftText(T1).c_str());
  SetTitlePos(128, 15);
  AddEdit(23, 165, T2);
  // The buffer is set up before the slot control that shows the gift is made.
  g_ClientGoodBufMgr.InitBuf(1, 0);
  m_pSlot = new CCtrlGoodIcon;
  AddControl(m_pSlot, -1);
  m_pSlot->Create(this, 171, 100, kGiftGoodsPack, 0);
  CreateButton(101, 243, &m_pOk, kGiftOkSkin, 1, 1, nullptr);
}

void CValentineDaySendWnd::OnDraw() {
  GUARD("CValentineDaySendWnd::OnDraw");
  DrawTexById(16, 46, kGiftPicture, kInterfacePack, kGiftWhite);
  DrawGiftBox(*this, 134, 46, 138, 50, GiftText(T3), kGiftWhite, Phase());
}

void CValentineDaySendWnd::OnOk() {
  GUARD("CValentineDaySendWnd::OnOk");
  // The message is checked before the items, as the alerts come in that order.
  if (!IsTyped() && !GiftText(T4).empty()) {
    CMsgBoxMgr::PopSimpleAlert(GiftText(T4).c_str(), 0, 0, 0, 0);
    return;
  }
  std::string items;
  if (g_ClientGoodBufMgr.GetGoodCount() > 0) {
    const tagGood* buffer = g_ClientGoodBufMgr.GetBuf();
    for (int i = 0; i < g_ClientGoodBufMgr.GetSlotCount(); i++) {
      const DWORD serial = buffer[i].GetSerial();
      // A zero serial marks an empty slot, which adds no record. Each remaining item gets its own
      // record, its serial low byte first: 0x01020304 goes as 04 03 02 01.
      if (!serial) continue;
      const BYTE bytes[4] = {static_cast<BYTE>(serial), static_cast<BYTE>(serial >> 8), static_cast<BYTE>(serial >> 16),
                             static_cast<BYTE>(serial >> 24)};
      AppendPropRecord(items, kItemType, sizeof bytes, bytes);
    }
  } else if (!GiftText(T5).empty()) {
    CMsgBoxMgr::PopSimpleAlert(GiftText(T5).c_str(), 0, 0, 0, 0);
    return;
  }
  // By now the message is typed or T4 is empty, so this call cannot refuse.
  SendReply(kMessageType, GiftText(T4), items);
}

// ---- receiving ----

bool CValentineDayResvWnd::Create(CControl* parent, int page) {
  GUARD("CValentineDayResvWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  MakeGiftPanel(kHeight);
  return created;
}

void CValentineDayResvWnd::OnCreate() {
  GUARD("CValentineDayResvWnd::OnCreate");
  SetCloseButton(247, 5, kGiftCloseSkin);
  SetAutoTitle(GiftText(T8).c_str());
  SetTitlePos(128, 15);
  m_pIcon = new CRecvIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 168, 179, kGiftGoodsPack, 0);
  AddEdit(23, 258, T11);
  CreateButton(101, 336, &m_pOk, kGiftOkSkin, 1, 1, nullptr);
}

void CValentineDayResvWnd::OnDraw() {
  GUARD("CValentineDayResvWnd::OnDraw");
  DrawTexById(11, 140, kGiftPicture, kInterfacePack, kGiftWhite);
  const std::string& sender = GiftText(T14);
  // Without a sender's name the whole sentence is left out, not just the name.
  if (!sender.empty()) {
    static const char kReceived[] = "您收到了 ";
    BYTE style[6];
    CTextColor::GetTextStyle(style, kGiftNameKind);
    // The style bytes serve twice: byte 2 picks the palette colour here and byte 0 goes to TextOut
    // with the name.
    const DWORD nameColour = g_pGameData ? g_pGameData->GetColor(style[2]) : kGiftWhite;
    TextOut(124, 136, kReceived, kGiftWhite, 0, 0, 0, 1);
    // The name starts where the first phrase ends, so that phrase is measured in font 1, the font
    // it is drawn with.
    TextOut(124 + STRLEN(kReceived, 1), 136, sender.c_str(), nameColour, 0, 0, style[0], 1);
    TextOut(124, 156, "的礼品！", kGiftWhite, 0, 0, 0, 1);
  }
  TextOut(20, 38, GiftText(T9).c_str(), kGiftWhite, 0, 0, 0, 1);
  DrawGiftBox(*this, 24, 62, 235, 64, GiftText(T10), kGiftBlack, Phase());
}

void CValentineDayResvWnd::OnOk() {
  GUARD("CValentineDayResvWnd::OnOk");
  // There are no records of its own to add: the reply is the answer, if typed, and the token. When
  // refused, the window stays open for another try.
  SendReply(kAnswerType, GiftText(T12), {});
}
