// The short exchanges of an arena fight under code 871: the single
// challenger's question, the sliding announcement of a match's contestants,
// the countdown into the arena and the question after a fight. The answers
// go from the destructors.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "pk/ArenaWnds.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/MagicShow.h"
#include "world/SelfHelper.h"

using namespace arena_rows;

namespace {

constexpr int kQuestionButtonY = 150;
constexpr int kAnnounceClosePic = 4;
constexpr int kCardLineGap = 25;
constexpr DWORD kMarkColour = 0xA0FFFFFF;
constexpr int kMarkTick = 40;
constexpr int kChallengeEffectPackBase = 33;
constexpr UINT kEnterWarnCode = 3103;
constexpr intptr_t kEnterWarnType = 4000;

// Drops the answer when there is no game control. Text may be null and then goes with length 0,
// because strlen must not see a null pointer.
void Answer(BYTE kind, BYTE value, const char* text) {
  if (!g_pGameControl) return;
  g_pGameControl->SEND_AnswerChallenge(kind, value, text, text ? static_cast<int>(std::strlen(text)) : 0);
}

}  // namespace

// ---- CSingleChallengeWndS ----------------------------------------------------------

CSingleChallengeWndS::CSingleChallengeWndS() : CSingleArenaWndS(KIND_SINGLE) {
  m_nVisibleRows = 1;
  m_rcCountdown.top = 141;
  m_rcWords = RECT{103, 12, 213, 47};
}

// The list kind (1 or 13), accepted or not, the challenger's name.
CSingleChallengeWndS::~CSingleChallengeWndS() {
  // The challenger is read here and not when the window opened, so the list must still hold record
  // 0 at this point. If it has been cleared, no answer is sent.
  const CArenaBlock::CSingleData* challenger = CPKMgr::m_ChallengeList.GetData(0);
  if (challenger) Answer(CPKMgr::m_ChallengeList.m_byListKind, m_bAccepted, challenger->m_szName);
}

// Fixes the block whatever m_dwKind says, so inherited code that asks for Block() gets the
// challenge list.
CArenaBlock* CSingleChallengeWndS::Block() const { return &CPKMgr::m_ChallengeList; }

void CSingleChallengeWndS::OnCreate() {
  GUARD("CSingleChallengeWndS::OnCreate");
  CreateButton(kAcceptX, kQuestionButtonY, &m_pChallenge, kAcceptPicture, 1, 1, nullptr);
  // Refusing is the close button. The base's countdown clicks that same button, so letting the
  // time run out refuses too.
  SetCloseButton(kRefuseX, kQuestionButtonY, kRefusePicture);
  StartCountdown();
  Update();
  SetNpcWords();
}

void CSingleChallengeWndS::SetNpcWords() {
  // Cleared first, so a missing challenger or a difficulty without a name leaves no words rather
  // than those of an earlier call.
  m_szNpcWords[0] = 0;
  const CArenaBlock::CSingleData* challenger = CPKMgr::m_ChallengeList.GetData(0);
  const char* difficulty = challenger ? CPKMgr::GetDifficultyName(challenger->m_byDifficulty) : nullptr;
  if (!difficulty) return;
  char words[512];
  std::snprintf(words, sizeof words, "%s向你发起了挑战，%s和对方的战斗将是%s的。你想接受这个挑战吗？",
                challenger->m_szName, YouWord(), difficulty);
  SetWords(words);
}

bool CSingleChallengeWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSingleChallengeWndS::Msg");
  if (code == CN_CLICK && m_pChallenge && reinterpret_cast<CControl*>(data) == m_pChallenge) {
    // Only the flag is set here; the destructor sends it. It must therefore be set before the
    // window goes, and any other way of closing leaves it at 0, a refusal.
    m_bAccepted = 1;
    PostWnd(WND_ARENA, 0, 0);
    return true;
  }
  return CSingleArenaWndS::Msg(code, type, data);
}

void CSingleChallengeWndS::OnClickCloseButton() { PostWnd(WND_ARENA, 0, 0); }

// ---- CMatchChallengeWnds ----------------------------------------------------------

CMatchChallengeWnds::CMatchChallengeWnds() : CSingleArenaWndS(KIND_SINGLE) {
  m_bFixed = 1;
  m_dwCountdownLength = 15000;
  m_rcCountdown = RECT{24, 185, 135, 5};
  m_nVisibleRows = 2;
}

CMatchChallengeWnds::~CMatchChallengeWnds() {
  // When a CArenaEnterWnds goes, its own destructor answers first and then this one runs.
  // m_bNoAnswer keeps this one silent there, or the server would get two answers.
  if (!m_bNoAnswer) Answer(5, 1, nullptr);
}

void CMatchChallengeWnds::OnCreate() {
  GUARD("CMatchChallengeWnds::OnCreate");
  StartCountdown();
  // Doubled to hold both halves, since Slide settles the right one at half the window's width. The
  // resize comes before the close button because the button is placed from the new width and
  // height.
  ReSize(m_nWidth * 2, m_nHeight);
  if (CControl* parent = GetParent()) {
    const bool narrow = g_pGraphic && g_pGraphic->GetWidth() == 800;
    Move(0, m_nY - (narrow ? 70 : 110));
    (void)parent;
  }
  SetCloseButton(m_nWidth - 100, m_nHeight - 40, kAnnounceClosePic);
}

// Works from its arguments alone. With a parent 1024 wide, halves of 300 and a window of 600, c is
// 212. At t = 150 nX is 106 and nRightX is 1024 - 300 - 212 = 512, which puts the right half at
// 618 in the parent. At t = 300 the halves meet at 512.
CMatchChallengeWnds::SSlide CMatchChallengeWnds::Slide(int t, int parentWidth, int leftWidth, int rightWidth,
                                                       int windowWidth, int windowY) {
  const int c = parentWidth / 2 - leftWidth;
  SSlide s{};
  if (t < kSlideEnd) {
    s.nX = c * t / kSlideEnd;
    s.nRightX = parentWidth - rightWidth - 2 * s.nX;
  } else if (t < kBounceEnd) {
    const int u = t - kSlideEnd;
    // Two bounces of 50 ms, each a triangle that starts and ends at 0. The first peaks at u = 25
    // with 25 * 16 / 25 = 16 pixels, the second at u = 75 with 25 * 8 / 25 = 8.
    const int g = (25 - std::abs(u % 50 - 25)) * (16 >> (u / 50)) / 25;
    s.nX = c - g;
    s.nRightX = parentWidth + g - rightWidth - 2 * (c - g);
    s.bMarks = u > 50;
    // The marks drop into place during the second bounce. With windowY 200 the lift is 100 at u =
    // 75 and reaches 0 as the bounce ends. In the first bounce the value is set but bMarks is
    // still false.
    s.nMarksLift = windowY * (100 - u) / 50;
  } else {
    s.nX = c;
    s.nRightX = windowWidth / 2;
    s.bMarks = true;
  }
  return s;
}

void CMatchChallengeWnds::DrawMarks(int lift) {
  const int y = m_nScreenY - lift;
  const int screenWidth = g_pGraphic ? g_pGraphic->GetWidth() : 0;
  if (g_pCharacter && g_pGraphic && g_pTexManage) {
    for (int id : kMarkEffects) {
      const effect_des_t* effect = g_pCharacter->m_MagicShow.GetEffectDes(id);
      // A duration of 0 must be skipped, as the step below is taken modulo it.
      if (!effect || !effect->wDuration) continue;
      const int step = static_cast<int>(GetTickCount() / kMarkTick % effect->wDuration);
      // Spreads the images over the duration, one step every 40 ms. With wBase 100, 5 images and a
      // duration of 10, step 0 gives frame 101 and step 9 gives 100 + 36 / 10 + 1 = 104.
      const int frame = effect->wBase + step * (effect->wImageCount - 1) / effect->wDuration + 1;
      CTexture* tex = g_pTexManage->GetTex(0, effect->byPack + kChallengeEffectPackBase, frame, 0, 2);
      if (!tex) continue;
      g_pGraphic->SetBlendMode(effect->byBlend);
      g_pGraphic->DrawTextureNL((screenWidth - tex->GetImageWidth()) / 2, y, tex, kMarkColour);
      // Set again after each effect, so its blend does not carry over to the marks picture or
      // later drawing.
      g_pGraphic->SetBlendMode(21);
    }
  }
  if (CTexture* marks = GetInterfaceTex(kMarksPicture); marks && g_pGraphic) {
    g_pGraphic->DrawTextureNL((screenWidth - marks->GetImageWidth()) / 2, y, marks, 0xFFFFFFFF);
  }
}

void CMatchChallengeWnds::DrawCards(int rightX) {
  const CMatchArena& list = CPKMgr::m_ChallengeList;
  for (int side = 0; side < 2; side++) {
    const CMatchArena::CMatchData* rec = list.GetMatchData(static_cast<unsigned>(side));
    if (!rec) continue;
    // The left card stands still in the window while the right one follows rightX, so each card
    // travels with its half. A side without a record stays blank.
    const int boxX = side == 0 ? 37 : rightX + 54;
    CSelfHelper::DrawPortait(this, boxX, 5, 84, 85, rec->m_wLook, rec->m_wLookKind, rec->m_byLookVariant, 1.0f);
    const int centre = (side == 0 ? 23 : rightX + 24) + 65;
    const DWORD colour = StyleColour();
    arena_rows::Centred(*this, centre, 97, rec->m_szName, colour);
    arena_rows::Centred(*this, centre, 97 + kCardLineGap, rec->m_szSubTitle, colour);
    char line[64];
    const char* job = CPKMgr::GetJobName(rec->m_byJob);
    // GetJobName returns null for a job out of range, and null must not reach %s.
    std::snprintf(line, sizeof line, "%s   等级:%2d", job ? job : "", rec->m_byLevel);
    arena_rows::Centred(*this, centre, 97 + 2 * kCardLineGap, line, colour);
  }
}

void CMatchChallengeWnds::OnDraw() {
  GUARD("CMatchChallengeWnds::OnDraw");
  CControl* parent = GetParent();
  CTexture* left = m_pStateTex[0];
  CTexture* right = m_pStateTex[1];
  if (!left || !right || !parent) return;
  // The slide runs on the countdown's clock, so OnCreate has to start the countdown before the
  // first draw.
  const int t = static_cast<int>(GetTickCount() - m_dwCountdownStart);
  const SSlide s = Slide(t, parent->m_nWidth, left->GetImageWidth(), right->GetImageWidth(), m_nWidth, m_nY);
  // The window itself moves with the left half, and the right half is drawn relative to it. That
  // is why Slide gives nRightX relative to nX.
  if (s.nX != m_nX) Move(s.nX, m_nY);
  m_nRightX = s.nRightX;
  DrawTex(s.nRightX, 0, right, 0xFFFFFFFF);
  // The close button stays hidden and disabled until the halves settle at 400 ms, so it cannot be
  // clicked while they move.
  const BYTE settled = t >= kBounceEnd ? 1 : 0;
  if (m_pCloseButton) {
    m_pCloseButton->SetShow(settled);
    m_pCloseButton->SetEnable(settled);
  }
  if (s.bMarks) DrawMarks(t >= kBounceEnd ? 0 : s.nMarksLift);
  DrawCards(s.nRightX);
}

// Enter closes the window just as the close button does, and the destructor then answers.
bool CMatchChallengeWnds::OnKeyDown(int high, intptr_t param) {
  if (param == '\r') {
    PostWnd(WND_ARENA, 0, 0);
    return true;
  }
  return CSingleArenaWndS::OnKeyDown(high, param);
}

bool CMatchChallengeWnds::OnChar(intptr_t param) {
  if (param == '\r') return true;  // taken by the key
  return CSingleArenaWndS::OnChar(param);
}

void CMatchChallengeWnds::OnClickCloseButton() { PostWnd(WND_ARENA, 0, 0); }

// ---- CArenaEnterWnds ----------------------------------------------------------

CArenaEnterWnds::CArenaEnterWnds() {
  // Replaces the 15000 ms that the base constructor has just set.
  m_dwCountdownLength = kEnterLength;
  m_bNoAnswer = 1;
  if (g_pCharacter) {
    g_pCharacter->m_nActionKind = 0;
    // The same 5500 ms as the countdown, though the countdown itself only starts in OnCreate.
    g_pCharacter->m_dwActionDeadline = GetTickCount() + kEnterLength;
  }
}

CArenaEnterWnds::~CArenaEnterWnds() { Answer(8, 1, OwnName()); }

void CArenaEnterWnds::OnDraw() {
  GUARD("CArenaEnterWnds::OnDraw");
  CMatchChallengeWnds::OnDraw();
  // Has to follow the base's OnDraw, which shows the button again on each frame once the halves
  // have settled. This countdown cannot be closed by hand.
  if (m_pCloseButton) {
    m_pCloseButton->SetShow(0);
    m_pCloseButton->SetEnable(0);
  }
  // Signed, so a frame after the end gives a negative value and no warning. The warning is posted
  // on the first frame with 2501 to 5500 ms gone, and m_bWarned keeps it to one.
  const int remaining = static_cast<int>(kEnterLength) - static_cast<int>(GetTickCount() - m_dwCountdownStart);
  if (remaining >= 0 && remaining < static_cast<int>(kWarnBefore) && !m_bWarned) {
    m_bWarned = 1;
    PostWnd(kEnterWarnCode, kEnterWarnType, 0);
  }
}

// ---- CArenaLeaveWnds ----------------------------------------------------------

CArenaLeaveWnds::~CArenaLeaveWnds() { CPKMgr::m_Comment.Clear(); }

WORD CArenaLeaveWnds::GetNpcFaceId() { return CPKMgr::m_Comment.m_wNpcFace; }

void CArenaLeaveWnds::OnCreate() {
  GUARD("CArenaLeaveWnds::OnCreate");
  CreateButton(120, 150, &m_pRestart, 4, 1, 1, nullptr);
  // Centred after creation because the button's own width is needed: 80 wide in a window of 300
  // gives x = 110.
  if (m_pRestart) m_pRestart->Move((m_nWidth - m_pRestart->m_nWidth) / 2, 103);
}

void CArenaLeaveWnds::OnDraw() {
  GUARD("CArenaLeaveWnds::OnDraw");
  if (g_pFontCache) {
    g_pFontCache->DrawScrollText(m_nScreenX + 35, m_nScreenY + 28, "您想重新开始别的挑战吗？", 0xFFFFFFFF, 300, 64, 0,
                                 16, 4, 0);
  }
}

bool CArenaLeaveWnds::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CArenaLeaveWnds::Msg");
  if (code == CN_CLICK && m_pRestart && reinterpret_cast<CControl*>(data) == m_pRestart) {
    const CPromptMsg& comment = CPKMgr::m_Comment;
    const char* name = OwnName();
    if (g_pGameControl) {
      // Sent at once and not from the destructor, so closing the window without this button asks
      // for nothing.
      g_pGameControl->SEND_QueryArena(10, comment.m_byStatus, comment.m_wNpcFace, name,
                                      static_cast<int>(std::strlen(name)));
    }
    PostWnd(WND_ARENA, 0, 0);
    return true;
  }
  // Goes straight to CPKBaseWndS and passes over the message handling of CSingleArenaWndS.
  return CPKBaseWndS::Msg(code, type, data);
}

void CArenaLeaveWnds::OnClickCloseButton() { PostWnd(WND_ARENA, 0, 0); }
