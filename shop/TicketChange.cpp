/*
 * Keeps the list of prize template indices and runs the window that trades a ticket for one of
 * them. Placing a ticket in the goods buffer posts kTicketPut, which sends the ticket's serial
 * with index 0 and empties both list and buffer. ParseData then fills the shared list and posts
 * kListChanged, which refreshes the icons, while kTicketSerial puts a ticket back into the buffer
 * by its serial. Choosing an icon sets m_wPrize, and OK sends it with the remembered serial and
 * closes the window.
 */
#include "shop/TicketChange.h"

#include <cstdio>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTemplateIcon.h"
#include "data/ClientGoodBuf.h"
#include "data/Good.h"
#include "platform/bytes/ByteReader.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "controls/ShopWndParts.h"

REGISTER_TAG_CLASS(CTicketChangeWnd, CCtrlWindowSAuto, "CTicketChangeWnd", 1);

namespace {

constexpr int kTicketBufferPack = 40;
constexpr BYTE kTicketBufferKind = 1;
constexpr int kTicketOkLook = 4, kTicketCloseLook = 404;
constexpr int kTicketWidth = 270, kTicketHeight = 290;
constexpr DWORD kTicketText = 0xFFFFFFFF;  // colour value -1
constexpr int kTicketTextWidth = 160, kTicketTextHeight = 40, kTicketLine = 16;

// Gives the ticket in the buffer's only used slot, or null when there is no slot or its serial is
// 0. The slot count is tested before the slot is read.
const tagGood* BufferedTicket() {
  const tagGood* buffer = g_ClientGoodBufMgr.GetBuf();
  return g_ClientGoodBufMgr.GetSlotCount() > 0 && buffer[0].GetSerial() ? &buffer[0] : nullptr;
}

}  // namespace

// ---- the prize list ------------------------------------------------------------------------

std::vector<WORD>& CTicketChangeMgr::List() {
  // One list for the whole program, made on first use. It does not belong to the window, so prizes
  // parsed before the window exists are still there when OnCreate calls UpdateItem.
  static std::vector<WORD> list;
  return list;
}

void CTicketChangeMgr::Clear() {
  List().clear();
  if (RootWindow()) PostWnd(AUTO_TICKET_CHANGE, CTicketChangeWnd::kListChanged, 0);
}

// Replaces the old list, never adds to it: 5 bytes give two entries. With null data the old list
// stays and nothing is posted.
void CTicketChangeMgr::ParseData(const BYTE* data, int length) {
  if (!data) return;
  List().clear();
  ByteReader r(data, length);
  while (r.Remaining() >= 2) List().push_back(r.U16());  // an odd trailing byte is not read
  PostWnd(AUTO_TICKET_CHANGE, CTicketChangeWnd::kListChanged, 0);
}

WORD CTicketChangeMgr::GetIndex(int position) {
  return position >= 0 && position < GetCount() ? List()[position] : 0;
}

// ---- the window ------------------------------------------------------------------------------

CTicketChangeWnd::~CTicketChangeWnd() {
  GuardedCall("CTicketChangeWnd::~CTicketChangeWnd", __LINE__, [] { g_ClientGoodBufMgr.FreeBuf(); });
}

// The buffer is set up, with its notification, before the icon that shows it is created and before
// a ticket is put in. The OK button must exist before UpdateTicketId, which decides whether it
// shows.
void CTicketChangeWnd::OnCreate() {
  GUARD("CTicketChangeWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kTicketWidth, kTicketHeight);
  CentreWhenUnplaced();
  g_ClientGoodBufMgr.InitBuf(1, kTicketBufferKind);
  g_ClientGoodBufMgr.SetNotify(AUTO_TICKET_CHANGE, kTicketPut, 0);
  m_pTicket = new CCtrlGoodIcon;
  AddControl(m_pTicket, -1);
  m_pTicket->Create(this, 28, 206, kTicketBufferPack, 0);
  m_pTicket->SetTips("放入兑换券");
  m_pOk = AddLookButton(this, 50, 257, kTicketOkLook, nullptr);
  g_ClientGoodBufMgr.PutGood(m_dwTicket, false);
  UpdateTicketId(false);
  SetCloseButton(170, 257, kTicketCloseLook);
  for (int i = 0; i < kPrizes; i++) {
    m_pPrizes[i] = new CCtrlTemplateIcon;
    AddControl(m_pPrizes[i], -1);
    // Prizes fill four columns row by row: prize 6 is column 2 of row 1, so x is 28 + 118 = 146
    // and y is 27 + 56 = 83.
    m_pPrizes[i]->Create(this, 28 + 59 * (i % kColumns), 27 + 56 * (i / kColumns), CCtrlTemplateIcon::kTemplatePack, i);
    m_pPrizes[i]->SetOptions(CCtrlTemplateIcon::kOptionFrame);
  }
  UpdateItem();
}

// With an empty buffer the last serial is kept, because the request path frees the buffer while
// OnOk still needs that serial. The OK button therefore follows the remembered serial, not the
// buffer.
void CTicketChangeWnd::UpdateTicketId(bool request) {
  if (const tagGood* ticket = BufferedTicket()) m_dwTicket = ticket->GetSerial();
  if (m_pOk) {
    m_pOk->SetShow(m_dwTicket != 0);
    m_pOk->SetEnable(m_dwTicket != 0);
  }
  if (!request) return;
  if (m_dwTicket && g_pGameControl) g_pGameControl->SEND_TicketChange(static_cast<int32_t>(m_dwTicket), 0);
  // Clear also posts kListChanged, so the old prizes and the old choice disappear while the new
  // list is awaited.
  CTicketChangeMgr::Clear();
  g_ClientGoodBufMgr.FreeBuf();
}

// Shows one icon for each list entry and hides the rest; entries past the twelfth are not shown.
// The selection marks and m_wPrize are reset together, so a choice from the old list cannot be
// sent for the new one.
void CTicketChangeWnd::UpdateItem() {
  for (int i = 0; i < kPrizes; i++) {
    CCtrlTemplateIcon* icon = m_pPrizes[i];
    if (!icon) continue;
    const WORD index = CTicketChangeMgr::GetIndex(i);
    if (index) icon->SetTemplate(index);
    icon->SetShow(index != 0);
    icon->SetEnable(index != 0);
    icon->SetSelected(0);
  }
  m_wPrize = 0;
}

CCtrlTemplateIcon* CTicketChangeWnd::SelectedPrize() const {
  for (CCtrlTemplateIcon* icon : m_pPrizes) {
    if (icon && icon->m_bSelected) return icon;
  }
  return nullptr;
}

void CTicketChangeWnd::OnOk() {
  // Index 0 is what UpdateTicketId sends to ask for the prize list, so an exchange must not go out
  // without a chosen prize.
  if (!m_wPrize) {
    CMsgBoxMgr::PopSimpleAlert("请先选择你要兑换的物品", 0, 0, 0, 0);
    return;
  }
  if (g_pGameControl) g_pGameControl->SEND_TicketChange(static_cast<int32_t>(m_dwTicket), m_wPrize);
  OnClickCloseButton();
}

bool CTicketChangeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTicketChangeWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    OnOk();
    return true;
  }
  // Acts as a radio choice: each icon is set to whether it sent the message, which leaves at most
  // one selected. m_wPrize ends as that icon's template, or 0 if none matched.
  if (code == 519) {
    m_wPrize = 0;
    for (CCtrlTemplateIcon* icon : m_pPrizes) {
      if (!icon) continue;
      const bool chosen = shopwnd::From(data, icon);
      icon->SetSelected(chosen);
      if (chosen) m_wPrize = static_cast<WORD>(icon->GetTemplate());
    }
    return true;
  }
  if (code == AUTO_TICKET_CHANGE && type == kTicketPut) {
    UpdateTicketId(true);
    return true;
  }
  if (code == AUTO_TICKET_CHANGE && type == kListChanged) {
    UpdateItem();
    return true;
  }
  if (code == AUTO_TICKET_CHANGE && type == kTicketSerial) {
    // The slot is freed before the new ticket goes in. Passing false only refreshes the serial and
    // the button; true would send the request again and empty the prize list.
    m_dwTicket = static_cast<DWORD>(data);
    g_ClientGoodBufMgr.FreeBuf();
    g_ClientGoodBufMgr.PutGood(m_dwTicket, false);
    UpdateTicketId(false);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CTicketChangeWnd::OnDraw() {
  GUARD("CTicketChangeWnd::OnDraw");
  const tagGood* ticket = BufferedTicket();
  const CCtrlTemplateIcon* prize = SelectedPrize();
  const tagGood* prizeRecord = prize ? const_cast<CCtrlTemplateIcon*>(prize)->GetGood() : nullptr;
  char text[160];
  // The hint follows the steps: put in a ticket, choose a prize, then a sentence naming both.
  if (!ticket) {
    std::snprintf(text, sizeof text, "请放入您要兑换的兑奖券");
  } else if (prizeRecord) {
    char ticketName[GOOD_NAME_SIZE], prizeName[GOOD_NAME_SIZE];
    ticket->GetName(ticketName, sizeof ticketName);
    prizeRecord->GetName(prizeName, sizeof prizeName);
    std::snprintf(text, sizeof text, "您选择了：用%s兑换一个%s", ticketName, prizeName);
  } else {
    std::snprintf(text, sizeof text, "请选择一件您喜爱的奖品");
  }
  std::vector<std::string> lines;
  ParseStringToMultiLine(text, kTicketTextWidth, 1, lines);
  // Lines are 16 high and must start above 40, so offsets 0, 16 and 32 are drawn and a fourth line
  // is dropped.
  for (size_t i = 0; i < lines.size() && static_cast<int>(i) * kTicketLine < kTicketTextHeight; i++) {
    TextOut(87, 208 + kTicketLine * static_cast<int>(i), lines[i].c_str(), kTicketText, 0, 0, 0, 1);
  }
}
