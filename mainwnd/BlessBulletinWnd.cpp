/*
 * Stores an offer from the server and lets the player answer it through a small form.
 * SetBlessBulletin checks the message and fills the one object behind Offer; OnCreate, OnDraw and
 * OnBtConfirm read it later, so the offer has to be stored before the window is created. Clicks
 * arrive in Msg: confirming packs the offer's body, the name and the text into records, sends them
 * and closes the window, while cancelling only closes it.
 */
#include "mainwnd/BlessBulletinWnd.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/FrameMsg.h"
#include "gui/PlainPanel.h"
#include "model/house/PropRecord.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/NetLog.h"

namespace {

constexpr DWORD kBulletinTextColor = 0xFFFFFFFF;
constexpr int kBulletinFont = 1;  // the game font
constexpr int kBulletinTitleX = 174, kBulletinTitleY = 15;
constexpr int kBulletinCloseRight = 35, kBulletinCloseY = 5, kBulletinCloseStyle = 1;
constexpr int kConfirmX = 56, kCancelX = 222, kBulletinButtonY = 218;
constexpr int kConfirmStyle = 584, kCancelStyle = 585;
constexpr RECT kNameRect = {30, 85, 298, 14};  // x, y, width, height
constexpr RECT kTextRect = {26, 140, 300, 48};
// Three lines of 49 make 147, which equals kMaxLimit, the largest text limit an offer can set.
constexpr int kTextLineWidth = 49, kTextLines = 3;
constexpr int kNameBackPicture = 8982;
constexpr int kNameBackX = 26, kNameBackY = 81;
constexpr RECT kTextBackRect = {26, 138, 304, 58};
constexpr int kNameCaptionX = 28, kNameCaptionY = 63;
constexpr int kTextCaptionX = 28, kTextCaptionY = 124;

// The property records of the answer.
enum : WORD { BULLETIN_REC_OFFER = 0, BULLETIN_REC_NAME = 1, BULLETIN_REC_TEXT = 2 };

}  // namespace

// One offer for the whole program, made on the first call. Until a message has been accepted, both
// limits are 1 and the body is empty.
SBlessBulletinOffer& CBlessBulletinWnd::Offer() {
  static SBlessBulletinOffer offer;
  return offer;
}

// Keeps a zero, negative or very large number from the server away from the text field: 0 becomes
// 1 and 500 becomes 147.
int CBlessBulletinWnd::ClampLimit(int limit) { return std::clamp(limit, kMinLimit, kMaxLimit); }

bool CBlessBulletinWnd::SetBlessBulletin(const BYTE* message, int length) {
  MsgHeader head;
  if (!message || !ReadMsgHeader(message, length, head)) {
    LogDroppedFrame("blessing bulletin: offer of %d bytes dropped, shorter than its header", length);
    return false;
  }
  const int dataLength = length - MsgHeader::kSize;
  if (dataLength > kMaxOfferData) {
    LogDroppedFrame("blessing bulletin: offer of %d bytes dropped, its body is longer than %d bytes", length,
                    kMaxOfferData);
    return false;
  }
  // The stored offer is touched only after both length checks have passed, so a dropped message
  // cannot leave it half replaced.
  SBlessBulletinOffer& offer = Offer();
  offer.head = head;
  offer.nNameLimit = ClampLimit(head.param1);
  offer.nTextLimit = ClampLimit(head.param2);
  // The body is copied by length and not as a terminated string, so zero bytes in it are kept and
  // the message buffer need not outlive the call.
  offer.strData.assign(reinterpret_cast<const char*>(message) + MsgHeader::kSize, dataLength);
  return true;
}

bool CBlessBulletinWnd::Create(CControl* parent, int page) {
  GUARD("CBlessBulletinWnd::Create");
  // Without a frame picture the window is a plain panel of its layout's size,
  // its close button at that size's corner.
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    MakePlainPanel(*this, kPanelWidth, kPanelHeight);
    // OnCreate places the button from the window's width, which was not usable without a frame
    // picture. With the panel's size x is 356 - 35 = 321.
    if (m_pCloseButton) m_pCloseButton->Move(m_nWidth - kBulletinCloseRight, kBulletinCloseY);
  }
  return created;
}

void CBlessBulletinWnd::OnCreate() {
  GUARD("CBlessBulletinWnd::OnCreate");
  SetAutoTitle("祝福公告");
  SetTitlePos(kBulletinTitleX, kBulletinTitleY);
  SetCloseButton(m_nWidth - kBulletinCloseRight, kBulletinCloseY, kBulletinCloseStyle);

  m_pConfirm = new CCtrlButtonS;
  AddControl(m_pConfirm, -1);
  m_pConfirm->Create(this, kConfirmX, kBulletinButtonY, kConfirmStyle, 1);
  m_pCancel = new CCtrlButtonS;
  AddControl(m_pCancel, -1);
  m_pCancel->Create(this, kCancelX, kBulletinButtonY, kCancelStyle, 1);

  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, kBulletinFont, -1, kBulletinTextColor, CS_NOBACK, kNameRect.left, kNameRect.top, kNameRect.right,
                  kNameRect.bottom);
  m_pName->SetMaxLength(kNameBytes);

  // The text limit of the offer is handed over at construction, which is why the offer must
  // already be stored here.
  m_pText = new CCtrlMultiEdit(Offer().nTextLimit, kTextLineWidth, kTextLines, 1);
  AddControl(m_pText, -1);
  m_pText->Create(this, 0, kTextRect.left, kTextRect.top, kTextRect.right, kTextRect.bottom);
  m_pText->m_dwTextColor = kBulletinTextColor;
  m_pText->SetEnable(1);
  m_pText->SetText("");

  m_pName->SetFocus();
  // The window is raised after it is made; the name takes the focus back then.
  QueueFrameMsg(AUTO_BLESS_BULLETIN, kFocusType, 0, nullptr, 1);
}

void CBlessBulletinWnd::OnDraw() {
  GUARD("CBlessBulletinWnd::OnDraw");
  TextOut(kNameCaptionX, kNameCaptionY, "请输入公告对象的角色名：", kBulletinTextColor, 0, 0, 0, kBulletinFont);
  DrawTexById(kNameBackX, kNameBackY, kNameBackPicture, kInterfacePack, 0xFFFFFFFF);
  char caption[96];
  // The limit counts bytes and the caption counts Chinese characters of two bytes each, so a limit
  // of 147 is shown as 73.
  std::snprintf(caption, sizeof caption, "请输入公告内容：（最多%d个中文字符）", Offer().nTextLimit / 2);
  TextOut(kTextCaptionX, kTextCaptionY, caption, kBulletinTextColor, 0, 0, 0, kBulletinFont);
  DrawInputBackground(kTextBackRect.left, kTextBackRect.top, kTextBackRect.right, kTextBackRect.bottom);
}

bool CBlessBulletinWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CBlessBulletinWnd::Msg");
  // The pointer is tested before the comparison, because a missing button would otherwise match a
  // click whose data is 0.
  if (code == CN_CLICK && m_pConfirm && data == reinterpret_cast<intptr_t>(m_pConfirm)) {
    OnBtConfirm();
    return true;
  }
  if (code == CN_CLICK && m_pCancel && data == reinterpret_cast<intptr_t>(m_pCancel)) {
    OnBtCancel();
    return true;
  }
  // The message OnCreate queued for the next frames. By then OpenAutoWnd has given the focus to
  // the window itself, and this returns it to the name field.
  if (code == AUTO_BLESS_BULLETIN && type == kFocusType) {
    if (m_pName) m_pName->SetFocus();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CBlessBulletinWnd::OnBtCancel() { OnClickCloseButton(); }

void CBlessBulletinWnd::OnBtConfirm() {
  GUARD("CBlessBulletinWnd::OnBtConfirm");
  // Without the connection object or one of the fields nothing can be sent, so the window just
  // closes.
  if (!g_pGameControl || !m_pName || !m_pText) {
    OnClickCloseButton();
    return;
  }
  const std::string name = m_pName->GetText();
  const std::string text = m_pText->GetText();
  // An empty name or text brings up an alert and leaves the window open, so the player can
  // complete the entry and confirm again.
  if (name.empty()) {
    CMsgBoxMgr::PopSimpleAlert("请输入公告对象名称！", 0, 0, 0, 0);
    return;
  }
  if (text.empty()) {
    CMsgBoxMgr::PopSimpleAlert("请输入公告内容！", 0, 0, 0, 0);
    return;
  }
  const SBlessBulletinOffer& offer = Offer();
  std::string body;
  // The offer's body goes back unchanged as the first record. Its length fits the record's 16 bits
  // because SetBlessBulletin refuses bodies longer than kMaxOfferData.
  AppendPropRecord(body, BULLETIN_REC_OFFER, static_cast<int>(offer.strData.size()), offer.strData.data());
  AppendPropRecord(body, BULLETIN_REC_NAME, static_cast<int>(name.size()), name.data());
  AppendPropRecord(body, BULLETIN_REC_TEXT, static_cast<int>(text.size()), text.data());
  g_pGameControl->SEND_BlessBulletin(offer.head, reinterpret_cast<const BYTE*>(body.data()),
                                     static_cast<int>(body.size()));
  // Closing is the last step, after the answer has been handed over; nothing of the window is used
  // after it.
  OnClickCloseButton();
}
