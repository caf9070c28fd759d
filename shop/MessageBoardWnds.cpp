/*
 * Drives the windows around a message board, all reading the one SBBSInfo held by the page host.
 * The ring derives its mode from that record when it is created, and a click on an action opens
 * another window, sends a query or asks for confirmation, after which the ring closes. The message
 * window opens with hints; for reading, the board's own texts are sent after the open message. Its
 * OK button checks the owner, the topic and both lengths before it joins title and message into
 * one post. The explanation window shows a fixed text and the current cake count.
 */
#include "shop/MessageBoardWnds.h"

#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "controls/EmbedIE.h"
#include "controls/ShopWndParts.h"
#include "world/SimpleCharacter.h"

REGISTER_TAG_CLASS(CLoveAdWnd, CCtrlWindowS, "CLoveAdWnd", 1);
REGISTER_TAG_CLASS(CMessageBoard, CCtrlWindowS, "CMessageBoard", 1);
REGISTER_TAG_CLASS(CMessageBoardExplainWnd, CCtrlWindowS, "CMessageBoardExplainWnd", 1);

namespace message_board {

constexpr int kPicturePack = 3;
constexpr DWORD kOpaque = 0xFFFFFFFF;

// The ring's buttons by action: picture and tip.
const CFlyOutRing::SKindButton kActionButtons[CLoveAdWnd::ACTION_COUNT] = {
    {566, "", "发言"}, {567, "", "发言"}, {568, "", "放置红豆糕"},
    {569, "", "点评"}, {570, "", "说明"}, {571, "", "销毁"}};

constexpr char kDestroyQuestion[] = "销毁这个公告板，您在这个公告板上的所有内容都会消失，您要继续吗？";

// The message window's layout and texts.
constexpr int kBoardPicture = 444;
constexpr RECT kTitleBox{20, 9, 350, 20}, kMessageBox{20, 40, 350, 40};  // x, y, width, height
constexpr POINT kBoardOk{104, 170}, kBoardCancel{204, 170};
constexpr char kTitleHint[] = "请输入标题";
constexpr char kMessageHint[] = "请说出您想要说的话";
constexpr char kBoardInUse[] = "这个留言板已经被使用了！";
constexpr char kNothingTyped[] = "请至少输入一个字符！";
// A Chinese character takes two bytes in GBK, so the 20 characters named here are the 40 bytes of
// kTitleMax, and the 22 in the next text are the 44 of kMessageMax. Change text and limit
// together.
constexpr char kTitleTooLong[] = "您输入的标题过长，留言不能超过20个中文字。";
constexpr char kMessageTooLong[] = "您输入的留言过长，留言不能超过22个中文字。";

// The explanation window's layout and texts.
constexpr int kExplainPicture = 364;
constexpr RECT kExplainBox{40, 64, 320, 300};
// The explanation box runs from y 64 to 364, so the cake line at y 308 lies inside it. A longer
// explanation could run into that line.
constexpr POINT kExplainOk{164, 368}, kCakeLine{64, 308};
constexpr int kExplainBytes = 2048, kExplainColumns = 54, kExplainLines = 24;
// Used as the format for bCakes, so it has to keep exactly one integer placeholder.
constexpr char kCakeCount[] = "目前该公告板下有“%d”个红豆糕。";
constexpr char kExplanation[] =
    "    爱要大声说出来。你可以在这个面板里写下你的心情，表达你的爱意。可以让全世界的人都知道你有多么爱TA。\r\n"
    "    该公告板可以在游戏商城内买到。使用该道具后，将保留至购买日的零点。每日零点的时候，奥维克境的保洁员阿姨都会将这些板板带走的。"
    "如果公告板没有了，你的寄语也会消失的。\r\n"
    "    不过阿姨们喜欢吃“红豆糕”如果你有“红豆糕”给她们，她们会给你保留的。每次打扫卫生的时候，她们会看牌子下面有没有“红豆糕”的。"
    "如果有的话，她们就不会收走你的牌子了。\r\n"
    "    “红豆糕”可以在游戏商城里买到的。";

// Returns a reference to the page host's record and not a copy, so a later call sees whatever the
// record holds by then.
const SBBSInfo& Board() { return CEmbedIE::GetInstance()->m_BBS; }

// The board's message window: open, then the board object's text 0 as the
// title and text 6 as the message.
void ShowBoardMessage() {
  // The open message goes first because the two that follow carry texts for the window it opens.
  // If the board is not on the map, the window is left open with its hints.
  PostWnd(WND_MESSAGE_BOARD, 1, 0);
  const CSimpleCharacter* board = g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(Board().dwBoardId) : nullptr;
  if (!board) return;
  PostWnd(WND_MESSAGE_BOARD, 3, reinterpret_cast<intptr_t>(board->GetInfoText(0)));
  PostWnd(WND_MESSAGE_BOARD, 4, reinterpret_cast<intptr_t>(board->GetInfoText(6)));
}

void CentreOnScreen(CCtrlWindowS& wnd, int width, int height) {
  wnd.ReSize(width, height);
  // On a screen 800 wide, a window of 380 is placed at x 210. Without a graphic object the size is
  // set but the position stays as it was.
  if (g_pGraphic) wnd.Move((g_pGraphic->GetWidth() - width) / 2, (g_pGraphic->GetHeight() - height) / 2);
}

// The box is not a true rectangle: its right and bottom members hold width and height and are
// passed on as such.
CCtrlMultiEdit* MakeEdit(CCtrlWindowS& wnd, int bytes, int columns, int lines, const RECT& box) {
  auto* edit = new CCtrlMultiEdit(bytes, columns, lines, 1);
  wnd.AddControl(edit, -1);
  edit->Create(&wnd, 0, box.left, box.top, box.right, box.bottom);
  return edit;
}

}  // namespace message_board

using namespace message_board;

// ---- the ring

CLoveAdWnd::CLoveAdWnd() : CFlyOutRing(kInnerRadius, kOuterRadius) { ClassValues().bFlag = true; }

// Ownership is tested first, so the topic has no influence on what a visitor is offered.
int CLoveAdWnd::ModeOf(const SBBSInfo& board) {
  if (!board.bOwner) return MODE_VISITOR;
  return board.dwTopic == 0 ? MODE_EMPTY : MODE_WRITTEN;
}

// The values index kActionButtons. An owner gets either write or read, depending on whether the
// board has a message; cake and destroy are offered to owners alone. An unknown mode falls back to
// the visitor's list.
std::vector<int> CLoveAdWnd::ActionsOf(int mode) {
  switch (mode) {
    case MODE_EMPTY: return {ACTION_WRITE, ACTION_CAKE, ACTION_DESTROY, ACTION_EXPLAIN};
    case MODE_WRITTEN: return {ACTION_READ, ACTION_CAKE, ACTION_DESTROY, ACTION_EXPLAIN};
    default: return {ACTION_REVIEW, ACTION_EXPLAIN};
  }
}

void CLoveAdWnd::PlaceCentre() {
  int x = 0, y = 0;
  // Both coordinates are reset on failure, so nothing the lookup may have written is used. A board
  // found at (300, 200) gives a centre of (316, 200).
  if (!GetPlayerScreenPos(Board().dwBoardId, x, y)) x = y = 0;
  m_Centre = {x + kShiftX, y};
}

void CLoveAdWnd::OnCreate() {
  GUARD("CLoveAdWnd::OnCreate");
  m_nMode = ModeOf(Board());
  // CreateRing is given neither the chosen actions nor the centre as arguments, so both members
  // are filled in before it is called.
  m_Kinds = ActionsOf(m_nMode);
  PlaceCentre();
  CreateRing(*this, kActionButtons, ACTION_COUNT);
}

void CLoveAdWnd::OnDraw() {
  GUARD("CLoveAdWnd::OnDraw");
  // The centre is a screen point, so the window is held at the origin, where its own coordinates
  // match the screen's. Taking the centre again at every draw lets the ring follow the board while
  // the view moves.
  Move(0, 0);
  PlaceCentre();
  FlyOut(false);
  CCtrlWindowS::OnDraw();
}

void CLoveAdWnd::Close() { PostWnd(WND_LOVE_AD, 0, 0); }

// The position does not matter: a press that reaches the ring window itself, with either button,
// closes it.
bool CLoveAdWnd::OnLeftButtonDown(int, int) {
  Close();
  return true;
}

bool CLoveAdWnd::OnRightButtonDown(int, int) {
  Close();
  return true;
}

bool CLoveAdWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CLoveAdWnd::Msg");
  const int32_t board = static_cast<int32_t>(Board().dwBoardId);
  // A requery asks the server about the board again and returns before the Close below, so the
  // ring stays open.
  if (code == WND_LOVE_AD && type == kRequeryType) {
    if (g_pGameControl) g_pGameControl->SEND_Query_BBS(board, QUERY_AGAIN);
    return true;
  }
  if (code != CN_CLICK) return CCtrlWindowS::Msg(code, type, data);
  switch (KindOf(data)) {
    case ACTION_WRITE: PostWnd(WND_MESSAGE_BOARD, 1, 0); break;
    // Reading one's own board and reviewing another's use the same window. What differs is decided
    // there, where OnCreate locks the edits for anyone but the owner.
    case ACTION_READ:
    case ACTION_REVIEW: ShowBoardMessage(); break;
    case ACTION_CAKE:
      if (g_pGameControl) g_pGameControl->SEND_Query_BBS(board, QUERY_CAKE);
      break;
    case ACTION_EXPLAIN: PostWnd(WND_MESSAGE_BOARD_EXPLAIN, 1, 0); break;
    case ACTION_DESTROY:
      // Nothing is sent from here. The question carries MB_QUERY_BBS as its identifier, and the
      // ring closes without waiting for the answer.
      CMsgBoxMgr::PopSimpleComfirm(kDestroyQuestion, MB_QUERY_BBS, 0, 0, 0, shopwnd::kOkLook, shopwnd::kCancelLook);
      break;
    default: break;
  }
  // Any click on a child closes the ring; nothing of it is touched after.
  Close();
  return true;
}

// ---- the message window

CMessageBoard::CMessageBoard() { ClassValues().bFlag = true; }

void CMessageBoard::OnCreate() {
  GUARD("CMessageBoard::OnCreate");
  CentreOnScreen(*this, kWidth, kHeight);
  CreateButton(kBoardOk.x, kBoardOk.y, &m_pOk, shopwnd::kOkLook, 1, 1, nullptr);
  CreateButton(kBoardCancel.x, kBoardCancel.y, &m_pCancel, shopwnd::kCancelLook, 1, 1, nullptr);
  m_pTitle = MakeEdit(*this, kTitleMax, kTitleMax, 1, kTitleBox);
  m_pTitle->SetInitText(kTitleHint);
  m_pMessage = MakeEdit(*this, kMessageMax, kMessageMax, 3, kMessageBox);
  m_pMessage->SetInitText(kMessageHint);
  // A visitor can read but not type. The owner of a board that already has a message can still
  // type, but OnOk refuses the post.
  if (!Board().bOwner) {
    m_pTitle->SetEditable(0);
    m_pMessage->SetEditable(0);
  }
}

void CMessageBoard::Draw() {
  GUARD("CMessageBoard::Draw");
  // The background picture goes down first, so that whatever the base class draws lies on top of
  // it.
  if (IsShow()) DrawTexById(0, 0, kBoardPicture, kPicturePack, kOpaque);
  CCtrlWindowS::Draw();
}

// Clearing m_nInitText also matters to TypedText, which would otherwise take the text for a hint
// and return nothing. A null text leaves the edit unchanged.
void CMessageBoard::SetTitle(const char* text) {
  if (!m_pTitle || !text) return;
  m_pTitle->m_nInitText = 0;  // a text of the board's, not the hint
  m_pTitle->SetText(text);
}

void CMessageBoard::SetContent(const char* text) {
  if (!m_pMessage || !text) return;
  m_pMessage->m_nInitText = 0;
  m_pMessage->SetText(text);
}

std::string CMessageBoard::TypedText(CCtrlMultiEdit* edit) {
  // Keeps the hint from being posted as if the player had written it.
  if (!edit || edit->m_nInitText) return {};
  return edit->GetText();
}

// Title and message are both required, and the title is judged first, so one alert appears even if
// both are wrong. The limits are inclusive: a title of 40 bytes passes and one of 41 is refused.
// The result points to a constant text and must not be freed.
const char* CMessageBoard::CheckPost(const std::string& title, const std::string& message) {
  if (title.empty()) return kNothingTyped;
  if (title.size() > kTitleMax) return kTitleTooLong;
  if (message.empty()) return kNothingTyped;
  if (message.size() > kMessageMax) return kMessageTooLong;
  return nullptr;
}

void CMessageBoard::OnOk() {
  GUARD("CMessageBoard::OnOk");
  const SBBSInfo& board = Board();
  if (!board.bOwner) {
    PostWnd(WND_MESSAGE_BOARD, 0, 0);
    return;
  }
  // A topic other than 0 means the board already carries a message. Like a refusal by CheckPost,
  // this leaves the window open with the typed text in it.
  if (board.dwTopic) {
    CMsgBoxMgr::PopSimpleAlert(kBoardInUse, 0, 0, 0, 0);
    return;
  }
  const std::string title = TypedText(m_pTitle), message = TypedText(m_pMessage);
  if (const char* refusal = CheckPost(title, message)) {
    CMsgBoxMgr::PopSimpleAlert(refusal, 0, 0, 0, 0);
    return;
  }
  // The separator byte marks where the title ends. The longest post is 40 + 1 + 44 = 85 bytes.
  const std::string post = title + kSeparator + message;
  if (g_pGameControl) g_pGameControl->SEND_BBS_Post(static_cast<int32_t>(board.dwBoardId), board.dwTopic, post.c_str());
  PostWnd(WND_MESSAGE_BOARD, 0, 0);
}

bool CMessageBoard::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMessageBoard::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    OnOk();
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pCancel)) {
    PostWnd(WND_MESSAGE_BOARD, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- the explanation

CMessageBoardExplainWnd::CMessageBoardExplainWnd() { ClassValues().bFlag = true; }

void CMessageBoardExplainWnd::OnCreate() {
  GUARD("CMessageBoardExplainWnd::OnCreate");
  CentreOnScreen(*this, kWidth, kHeight);
  m_pText = MakeEdit(*this, kExplainBytes, kExplainColumns, kExplainLines, kExplainBox);
  m_pText->SetText(kExplanation);
  // Locked for everyone, the owner included, since this text is only there to be read.
  m_pText->SetEditable(0);
  CreateButton(kExplainOk.x, kExplainOk.y, &m_pOk, shopwnd::kOkLook, 1, 1, nullptr);
}

void CMessageBoardExplainWnd::Draw() {
  GUARD("CMessageBoardExplainWnd::Draw");
  // A hidden window skips the base class as well, unlike CMessageBoard::Draw, which leaves out
  // just its picture.
  if (!IsShow()) return;
  DrawTexById(0, 0, kExplainPicture, kPicturePack, kOpaque);
  char line[96];
  // The count is read at every draw, so the line follows the record while the window is open.
  snprintf(line, sizeof line, kCakeCount, Board().bCakes);
  TextOut(kCakeLine.x, kCakeLine.y, line, kOpaque, 0, 0, 0, 1);
  CCtrlWindowS::Draw();
}

bool CMessageBoardExplainWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMessageBoardExplainWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    PostWnd(WND_MESSAGE_BOARD_EXPLAIN, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}
