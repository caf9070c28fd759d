/*
 * Draws an NPC's words and answer options and turns clicks on them into commands for that NPC.
 * Neither window keeps the text itself: both fetch the shared exchange state, whose listB holds
 * the words and listC the options, and test it for null. A press stores its position, Draw lays
 * out the links and records rectangles, and the release uses both to find the chosen link.
 * Reaching the end of listB makes OnDraw post the options window, and an answer empties listC
 * before that window closes. Reset arms a time stamp that lets the mail delivery page and answer
 * unaided.
 */
#include "character/NpcWnd.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Stream.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "model/shop/ExchangeState.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// The two NPCs whose talk cannot be closed by the player.
const char* const kUnclosableNpcs[] = {"猎奇旅团团长", "魔法学校校长"};
// AnswerForMail compares the chosen command with these two as whole strings to decide how the mail
// route moves on.
const char kExitCommand[] = "@exit";
const char kExitStageCommand[] = "@exit2";

constexpr int kNpcCloseX = 448, kNpcCloseY = 28, kNpcCloseSkin = 1;  // the frame's corner close button
constexpr int kPageDownX = 430, kPageDownY = 118, kPageDownSkin = 375;
constexpr int kPageUpX = 430, kPageUpY = 88, kPageUpSkin = 374;
constexpr int kCloseGuideStep = 47;
constexpr int kOptionsWideX = 460, kOptionsWideY = 500, kOptionsX = 350, kOptionsY = 350;
constexpr int kMailStatusBit = 9;
constexpr int kMailNpcMask = 3;
constexpr DWORD kMailRouteDelayMs = 1000;

// Returns null for an index outside the list, so callers can pass indexes unchecked. The pointer
// leads into the list itself and is dead once that list is cleared or refilled.
const SDialogueSegment* SegmentAt(const std::vector<SDialogueLine>& lines, int line, int segment) {
  if (line < 0 || line >= static_cast<int>(lines.size())) return nullptr;
  const SDialogueLine& l = lines[static_cast<size_t>(line)];
  return segment >= 0 && segment < static_cast<int>(l.size()) ? &l[static_cast<size_t>(segment)] : nullptr;
}

bool PlayerBusy() { return g_pCharacter && g_pCharacter->HasState(CNpcWndQ::kBusyState); }

// The picture of a picture talk, when the server's file of it has arrived.
void DrawTalkPicture(CControl& wnd, const SExchangeState& state, int x, int y) {
  // Nothing is drawn until the mapped file is filled; the next frame simply tries again. The id
  // packs two numbers: 0x00020005 draws picture 5 (low word) of pack 2 (high word).
  if (!g_pStream || g_pStream->FindMappedFile(state.dwPictureId) != SMappedFile::STATE_FILLED) return;
  wnd.DrawTexById(x, y, static_cast<int>(state.dwPictureId & 0xFFFF), static_cast<int>(state.dwPictureId >> 16),
                  0xFFFFFFFF);
}

// The options close on the next frame: a close asked for while they draw or
// take a click must not delete them under their own feet.
void CloseOptions() { CSelfHelper::PushFrameMsg(WND_NPC2, 0, 0); }

}  // namespace


// Gives 0 for no NPC, no global data, or an NPC that is not on the map now, so the face depends on
// the map at the moment of the call.
int MapNpcFace(DWORD npc) {
  if (!g_pGlobalData || npc == 0) return 0;
  const CSimpleCharacter* who = g_pGlobalData->m_MapArray.FindCharacter(npc);
  return who ? who->GetPattern() : 0;
}

// A nonzero menuWordB wins over the map character's pattern, and the map is not searched then.
int NpcFace(const SExchangeState& state) {
  return state.menuWordB != 0 ? state.menuWordB : MapNpcFace(state.talkTargetId);
}

bool MailDeliveryTalking(const SExchangeState& state) {
  return g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(kMailStatusBit) && g_AutoSendMail.IsActive() &&
         g_AutoSendMail.IsMailNpc(state.menuText.c_str());
}

// ---- the dialogue ----------------------------------------------------------

void CNpcWndQ::OnCreate() {
  GUARD("CNpcWndQ::OnCreate");
  // Without its frame picture (the demo's pack) the window is a plain panel of its size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 480, 190);
  SetCloseButton(kNpcCloseX, kNpcCloseY, kNpcCloseSkin);
  CreateButton(kPageDownX, kPageDownY, &m_pPageDown, kPageDownSkin, 1, 1, nullptr);
  CreateButton(kPageUpX, kPageUpY, &m_pPageUp, kPageUpSkin, 1, 1, nullptr);
  const SExchangeState* state = GetExchangeState();
  const CSimpleCharacter* npc =
      state && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(state->talkTargetId) : nullptr;
  // An NPC that is not found on the map leaves the close button enabled. The names are matched
  // whole and byte for byte, so the literals above must keep the encoding of the character names.
  if (npc && m_pCloseButton) {
    const char* name = npc->GetInfoText(0);
    for (const char* unclosable : kUnclosableNpcs) {
      if (name && std::strcmp(name, unclosable) == 0) m_pCloseButton->SetEnable(0);
    }
  }
  if (m_pCloseButton) m_pCloseButton->m_nNewbieMaskStep = kCloseGuideStep;
}

bool CNpcWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNpcWndQ::Msg");
  // No upper bound is needed here because OnDraw disables and hides the button on the last page.
  // With 14 lines the first line goes 0, 6, 12, and at 12 the button is gone.
  if (IsClickFrom(code, data, m_pPageDown)) {
    m_nFirstLine += kPageSize;
    return true;
  }
  if (IsClickFrom(code, data, m_pPageUp)) {
    m_nFirstLine = std::max(0, m_nFirstLine - kPageSize);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// The farewell closes the window on the next frame, not under its own click.
void CNpcWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_NPC, 0, 0); }

bool CNpcWndQ::OnLeftButtonDown(int x, int y) {
  GUARD("CNpcWndQ::OnLeftButtonDown");
  // The release needs all of these: the press point to find the link, and the window position and
  // time to tell a picture click from a drag or a long hold.
  m_nPressX = x;
  m_nPressY = y;
  m_nPressWndX = m_nScreenX;
  m_nPressWndY = m_nScreenY;
  m_dwPressTime = GetTickCount();
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CNpcWndQ::OnRightButtonDown(int x, int y) {
  m_bRightHeld = 1;
  return CCtrlWindowS::OnRightButtonDown(x, y);
}

bool CNpcWndQ::OnRightButtonUp(int x, int y) {
  m_bRightHeld = 0;
  return CCtrlWindowS::OnRightButtonUp(x, y);
}

// The talk mode splits the work: mode 0 looks for a link in the words, any other mode reports a
// point in the picture.
bool CNpcWndQ::OnLeftButtonUp(int x, int y) {
  GUARD("CNpcWndQ::OnLeftButtonUp");
  SExchangeState* state = GetExchangeState();
  if (state && state->nTalkMode == 0) {
    // Cleared before the command goes out, since DrawText passes this flag on to the line drawing
    // together with the press point.
    m_bLeftHeld = 0;
    SNpcLinkRect laidOut;
    if (const SNpcLinkRect* link = ChosenNpcLink(m_LinkRects, state->listB, m_nFirstLine, kPageSize, kTextX, kTextY, 0,
                                                 POINT{m_nPressX, m_nPressY}, x, y, laidOut)) {
      AudioPlayUiSound(kClickSound);
      const SDialogueSegment* segment = SegmentAt(state->listB, link->nLine, link->nSegment);
      // When the send reports false the release ends here and the base class does not see it.
      if (segment && !SendNpcCommand(state->talkTargetId, segment->strCommand)) return true;
    }
  } else if (state) {
    // A click, not a drag of the window: moved by at most 5 pixels along x or
    // along y (either one is enough; to be confirmed against the servers).
    const DWORD held = GetTickCount() - m_dwPressTime;
    const bool still = std::abs(m_nScreenX - m_nPressWndX) <= kPictureMaxMove ||
                       std::abs(m_nScreenY - m_nPressWndY) <= kPictureMaxMove;
    // The margin is taken off so the point is relative to the picture: a release at (130, 80)
    // sends (100, 50). Testing for more than 30 keeps both differences at 1 or above, so the cast
    // to WORD cannot wrap a negative number.
    if (held < kPictureClickMs && x > kPictureMargin && y > kPictureMargin && still && g_pGameControl) {
      g_pGameControl->SEND_Exchange_Menu_Click(static_cast<int32_t>(state->talkTargetId), state->dwPictureId,
                                               static_cast<WORD>(x - kPictureMargin),
                                               static_cast<WORD>(y - kPictureMargin));
    }
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CNpcWndQ::OnDraw() {
  GUARD("CNpcWndQ::OnDraw");
  const SExchangeState* state = GetExchangeState();
  if (!state) return;
  const int lines = static_cast<int>(state->listB.size());
  const bool more = m_nFirstLine + kPageSize < lines;
  if (m_pPageDown) {
    m_pPageDown->SetEnable(more ? 1 : 0);
    m_pPageDown->SetShow(more ? 1 : 0);
  }
  // The options appear once the end of the words is on screen.
  if (!more && !state->listC.empty() && RootWindow() && !RootWindow()->NpcWnd2()) PostWnd(WND_NPC2, 1, 0);
  if (m_pPageUp) {
    m_pPageUp->SetEnable(m_nFirstLine > 0 ? 1 : 0);
    m_pPageUp->SetShow(m_nFirstLine > 0 ? 1 : 0);
  }
}

void CNpcWndQ::Draw() {
  GUARD("CNpcWndQ::Draw");
  CCtrlWindowS::Draw();
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  DrawTexById(kPortraitX, kPortraitY, kPortraitBase + NpcFace(*state), kInterfacePack, 0xFFFFFFFF);
  if (state->nTalkMode != 0) {
    DrawTalkPicture(*this, *state, kTextX, kTextY);
    return;
  }
  // Rebuilt every frame so that the rectangles match the page on screen; ones kept from another
  // page would lead a click to the wrong words.
  m_LinkRects.clear();
  if (m_dwMailStamp != 0 && GetTickCount() - m_dwMailStamp >= kMailDelayMs && !PlayerBusy()) {
    m_dwMailStamp = 0;
    m_nFirstLine = std::max(0, static_cast<int>(state->listB.size()) - kPageSize);
  }
  DrawText(*state);
}

void CNpcWndQ::DrawText(const SExchangeState& state) {
  DrawNpcMenuLines(*this, state.listB, m_nFirstLine, kPageSize, kTextX, kTextY, m_bLeftHeld != 0, m_nPressX, m_nPressY,
                   NpcTextColour(TEXT_PLAIN), m_LinkRects);
}


namespace {

const SDialogueSegment* MenuEntry(int group, int entry) {
  const SExchangeState* state = GetExchangeState();
  return state ? SegmentAt(state->listB, group, entry) : nullptr;
}

}  // namespace

// The groups are the lines of listB, the dialogue's words, and not the options in listC.
int CNpcWndQ::GetMenuEntryCount(int group) {
  const SExchangeState* state = GetExchangeState();
  if (!state || group < 0 || group >= static_cast<int>(state->listB.size())) return 0;
  return static_cast<int>(state->listB[static_cast<size_t>(group)].size());
}

bool CNpcWndQ::IsMenuLink(int group, int entry) {
  const SDialogueSegment* segment = MenuEntry(group, entry);
  return segment && !segment->strCommand.empty();
}

// The returned text belongs to the talk state, so a caller that keeps it past a change of the talk
// must copy it.
const char* CNpcWndQ::GetMenuLabel(int group, int entry) {
  const SDialogueSegment* segment = MenuEntry(group, entry);
  return segment ? segment->strText.c_str() : "";
}

// Returns the command behind the entry; the visible words come from GetMenuLabel.
const char* CNpcWndQ::GetMenuText(int group, int entry) {
  const SDialogueSegment* segment = MenuEntry(group, entry);
  return segment ? segment->strCommand.c_str() : "";
}

// Both buttons are switched on whatever the new talk's length; the next OnDraw sets them by the
// line count. The stamp is always rewritten, so a wait left from the previous talk cannot fire in
// this one.
void CNpcWndQ::Reset() {
  GUARD("CNpcWndQ::Reset");
  for (CCtrlButtonS* button : {m_pPageDown, m_pPageUp}) {
    if (!button) continue;
    button->SetEnable(1);
    button->SetShow(1);
  }
  m_nFirstLine = 0;
  const SExchangeState* state = GetExchangeState();
  m_dwMailStamp = state && MailDeliveryTalking(*state) ? GetTickCount() : 0;
}

// ---- the options ----------------------------------------------------------

void CNpcWndQ2::OnCreate() {
  GUARD("CNpcWndQ2::OnCreate");
  // Without its frame picture (the demo's pack) the window is a plain panel of its size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 260, 90);
  // Just a width of exactly 1024 selects the wide position; any other width, or no graphic object,
  // gives (350, 350).
  const bool wide = g_pGraphic && g_pGraphic->GetWidth() == kWideScreen;
  const int x = wide ? kOptionsWideX : kOptionsX, y = wide ? kOptionsWideY : kOptionsY;
  SetClassPos(x, y);  // the creation places the window at its class position after this
  MoveScreen(x, y);
}

bool CNpcWndQ2::OnLeftButtonDown(int x, int y) {
  m_nPressX = x;
  m_nPressY = y;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CNpcWndQ2::OnMouseMove(int x, int y) {
  m_nHoverX = x;
  m_nHoverY = y;
  return CCtrlWindowS::OnMouseMove(x, y);
}

void CNpcWndQ2::Draw() {
  GUARD("CNpcWndQ2::Draw");
  CCtrlWindowS::Draw();
  SExchangeState* state = GetExchangeState();
  if (!state) return;
  if (state->nTalkMode != 0) {
    DrawTalkPicture(*this, *state, kTextX, kTextY);
    return;
  }
  // The answer empties listC, so the frame ends here without laying out options. The one second
  // runs from this window's own Reset, apart from the dialogue's stamp.
  if (m_dwMailStamp != 0 && GetTickCount() - m_dwMailStamp >= CNpcWndQ::kMailDelayMs && !PlayerBusy()) {
    m_dwMailStamp = 0;
    AnswerForMail(*state);
    return;
  }
  m_OptionRects.clear();
  for (size_t line = 0; line < state->listC.size(); ++line) {
    const int y = kTextY + CNpcWndQ::kLineHeight * static_cast<int>(line);
    int x = kTextX;
    const SDialogueLine& segments = state->listC[line];
    for (size_t s = 0; s < segments.size(); ++s) {
      const SDialogueSegment& segment = segments[s];
      const int width = NpcTextWidth(segment.strText);
      // The edges are excluded on all sides: an option at x 35 and 40 wide takes 36 to 74. A point
      // on the border between two lines therefore belongs to neither.
      const auto inside = [&](int px, int py) { return x < px && px < x + width && y < py && py < y + CNpcWndQ::kLineHeight; };
      if (segment.strCommand.empty()) {
        TextOut(x, y, segment.strText.c_str(), NpcTextColour(TEXT_PLAIN), 0, 0, 0, 1);
      } else {
        const bool pressed = m_bLeftHeld && inside(m_nPressX, m_nPressY);
        const bool hovered = !pressed && inside(m_nHoverX, m_nHoverY);
        const int kind = pressed ? TEXT_PRESSED : hovered ? TEXT_HOVER : TEXT_LINK;
        TextOut(x, y, segment.strText.c_str(), NpcTextColour(kind), pressed || hovered ? 1 : 0, 0, 0, 1);
        // Unlike the dialogue's list, this one gets just the option under the press, with the
        // command it had when drawn.
        if (pressed) {
          m_OptionRects.push_back({y, y + CNpcWndQ::kLineHeight, x, x + width, static_cast<int>(line),
                                   static_cast<int>(s), segment.strCommand});
        }
      }
      // OnLeftButtonUp passes the same gap to ChosenNpcLink; the two must agree or clicks drift
      // from the drawn words. A 40 wide segment at 35 puts the next at 83.
      x += width + kSegmentGap;
    }
  }
}

bool CNpcWndQ2::OnLeftButtonUp(int x, int y) {
  GUARD("CNpcWndQ2::OnLeftButtonUp");
  SExchangeState* state = GetExchangeState();
  if (state && state->nTalkMode == 0) {
    std::vector<SNpcLinkRect> rects;
    // Takes the rectangles out of the member, so a later release cannot reuse them before Draw has
    // recorded new ones.
    rects.swap(m_OptionRects);
    SNpcLinkRect laidOut;
    if (const SNpcLinkRect* option =
            ChosenNpcLink(rects, state->listC, 0, static_cast<int>(state->listC.size()), kTextX, kTextY, kSegmentGap,
                          POINT{m_nPressX, m_nPressY}, x, y, laidOut)) {
      AudioPlayUiSound(CNpcWndQ::kClickSound);
      if (const SDialogueSegment* segment = SegmentAt(state->listC, option->nLine, option->nSegment)) {
        // A copy, so the text does not depend on listC, which is emptied below.
        const std::string command = segment->strCommand;
        if (!SendNpcCommand(state->talkTargetId, command)) return true;
        // Must be emptied as well as closed: the dialogue's OnDraw would otherwise find options
        // with no window and post it again.
        state->listC.clear();
        CloseOptions();
      }
    }
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CNpcWndQ2::Reset() {
  const SExchangeState* state = GetExchangeState();
  m_dwMailStamp = state && MailDeliveryTalking(*state) ? GetTickCount() : 0;
}

void CNpcWndQ2::AnswerForMail(SExchangeState& state) {
  GUARD("CNpcWndQ2::AnswerForMail");
  std::string command;
  for (const SDialogueLine& line : state.listC) {
    for (const SDialogueSegment& segment : line) {
      // Keeps the first option that has a command, in reading order; plain words are passed over.
      if (!segment.strCommand.empty() && command.empty()) command = segment.strCommand;
    }
  }
  // With no usable command the options stay open for the player. Draw has already cleared the
  // stamp, so there is no second try until Reset.
  if (command.empty() || command.size() >= static_cast<size_t>(CNpcWndQ::kMaxCommand)) return;
  const char* title = state.menuText.c_str();
  // Route bookkeeping only, done before the send. The command goes out below whether or not the
  // title matches a mail NPC.
  if (g_AutoSendMail.IsActive() && g_AutoSendMail.FindMailNpc(title, kMailNpcMask)) {
    if (command == kExitCommand && g_AutoSendMail.IsMailNpcName(title)) {
      g_AutoSendMail.ClearRoute(true);
      // Sets the delay to one second just when one is already running; it does not start one.
      if (g_AutoSendMail.IsDelaying()) g_AutoSendMail.SetDelay(kMailRouteDelayMs);
    } else if (command == kExitStageCommand) {
      g_AutoSendMail.m_bSecondStage = 1;
    }
  }
  SendNpcCommand(state.talkTargetId, command);
  state.listC.clear();
  CloseOptions();
}
