/*
 * Plays illustrated stories, each a page of timed pictures described by one row of a table.
 * InitFrames loads the row and must come before OnCreate, which places the window and starts the
 * music by page number. On each Draw, Step first moves the phase or picture on by the clock, then
 * DrawPictures paints from the time since m_dwPictureStart. Page 13 runs on into page 14, the
 * farewell, which has a drawing path of its own. Whatever ends a story goes through Close, which
 * only posts a message.
 */
#include "events/StoryWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicShow.h"
#include "world/SelfHelper.h"
#include "engine/game/RootWindow.h"

namespace {

using Page = CBUOUIntroduceWnd::SPage;
constexpr BYTE O = CBUOUIntroduceWnd::PHASE_OPENING, P = CBUOUIntroduceWnd::PHASE_PICTURES;

// The 32 pages: page, opening, right click, count, first picture, lift, durations.
const Page kStoryPages[CBUOUIntroduceWnd::kPages] = {
    {0, O, 0, 6, 4960, 12, {8000, 18000, 12000, 24000, 21000, 20000}},
    {1, P, 0, 3, 4930, -40, {10000, 8000, 8000}},
    {2, P, 0, 2, 4940, 12, {8000, 8000}},
    {3, O, 0, 6, 4700, 0, {9000, 9000, 8000, 16000, 14000, 14000}},
    {4, P, 0, 1, 0, 0, {6000}},
    {5, P, 0, 1, 4710, 0, {8000}},
    {6, P, 0, 1, 4730, 0, {8000}},
    {7, P, 0, 1, 4720, 0, {8000}},
    {8, P, 0, 4, 4942, -40, {8000, 8000, 8000, 8000}},
    {9, P, 0, 1, 4750, 0, {6000}},
    {10, P, 0, 1, 4751, 12, {8000}},
    {11, P, 0, 1, 4752, 0, {8000}},
    {12, P, 0, 1, 4753, 0, {8000}},
    {13, P, 1, 5, 4756, 0, {10000, 10000, 10000, 10000, 10000}},
    {14, P, 1, 0, 0, 0, {8000}},
    {15, P, 0, 3, 4779, 0, {8000, 8000, 8000}},
    {16, P, 1, 1, 4782, 0, {8000}},
    {17, P, 1, 1, 4783, 0, {8000}},
    {18, O, 0, 3, 4700, 0, {8000, 8000, 8000}},
    {19, P, 0, 3, 4703, 0, {8000, 8000, 8000}},
    {20, P, 0, 4, 4700, 0, {8000, 8000, 7000, 7000}},
    {21, P, 0, 1, 4708, 0, {8000}},
    {22, P, 1, 5, 4784, 0, {8000, 8000, 8000, 8000, 8000}},
    {23, P, 1, 1, 4789, 0, {8000}},
    {24, P, 2, 11, 7400, 0, {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000}},
    {25, P, 0, 1, 7411, 0, {8000}},
    {26, P, 0, 1, 7412, 0, {8000}},
    {27, P, 0, 1, 7413, 0, {8000}},
    {28, P, 0, 1, 7414, 0, {8000}},
    {29, P, 0, 1, 0, 0, {8000}},
    {30, P, 0, 1, 7415, 0, {8000}},
    {31, P, 0, 1, 7416, 0, {8000}},
};
// Has static lifetime, so PageRecord can return a reference to it for a page outside the table.
const Page kEmptyPage{};

constexpr int kBubble = 4959, kTurnFirst = 4820, kTurnSecond = 4800, kDotsFirst = 4840, kDotsSecond = 4860;
// One turn cycle takes 8 * 250 = 2000 ms.
constexpr int kTurnSound = 32, kTurnStepMs = 250, kTurnFrames = 8;
constexpr DWORD kDotMs = 200;
constexpr int kDotCount = 10, kDotsRight = 320;
constexpr DWORD kStoryYellow = 0xFFFFFF00, kStoryWhite = 0xFFFFFFFF;
constexpr float kHintZoom = 1.2f;
constexpr int kFarewellPage = 14, kFarewellWidth = 280;
constexpr int kFarewellEffects[] = {3731, 3732, 3733};
// The first range covers both turn layers and both rows of dots, 4800 to 4869.
constexpr int kFirstPreload = 4800, kLastPreload = 4869, kFirstOpeningPreload = 4930, kLastOpeningPreload = 4989;
constexpr int kPage1Magic = 590, kGuideOperation = 1000;

// Manual slides of page 24: the first line and the second text (none: only the hint).
struct SSlide {
  const char* first;
  const char* second;
};
const SSlide kSlides[] = {
    {"打开布置界面可以摆放家具，鼠标左键点击家具图标选中", "家具。"},
    {"选中家具后移动鼠标，家具会跟随鼠标移动。", nullptr},
    {"选好合适的位置后，点击鼠标左键将家具放下。", nullptr},
    {"若觉得家具摆放的位置不合适，也可以重新摆放。", nullptr},
    {"点击单独重放按钮后再点击已摆放家具即可重新摆放。", nullptr},
    {"选中家具后，可按鼠标右键改变家具的方向，或按下ESC键", "可以取消选择。"},
    {"家具的持久会随时间降低，隔段时间需用家具修补粉修理一次", nullptr},
    {"家具功能需能源支持，可购买能源水晶补充，或每天提取", "有限的太阳能源。"},
    {"夜晚的小屋会变得一片黑暗，需要开灯来照亮小屋。", nullptr},
    {"开灯后小屋就会恢复明亮，否则来访的朋友可能会因黑暗", "碰坏家具。"},
    {"精灵家居图册会告诉你如何制造家具，你应该仔细阅读。", "接下来看看自己的小屋吧~~"},
};

int ScreenWidth() { return g_pGraphic ? g_pGraphic->GetWidth() : 800; }
int ScreenHeight() { return g_pGraphic ? g_pGraphic->GetHeight() : 600; }
// Only a width of exactly 1024 counts as wide; other widths, larger ones too, get the narrow
// layout.
bool Wide() { return ScreenWidth() == 1024; }
// Falls from 255 at start to 0 after kFadeMs and stays there; halfway it is about 128. The
// difference is unsigned, so t must not lie before start.
BYTE Fade(DWORD t, DWORD start) { return static_cast<BYTE>(255 - std::min<DWORD>(t - start, CBUOUIntroduceWnd::kFadeMs) * 255 / CBUOUIntroduceWnd::kFadeMs); }
BYTE FadeIn(DWORD t) { return static_cast<BYTE>(std::min<DWORD>(t, CBUOUIntroduceWnd::kFadeMs) * 255 / CBUOUIntroduceWnd::kFadeMs); }
// Puts the opacity in the top byte over white, so a picture keeps its own colours: 128 gives
// 0x80FFFFFF.
DWORD Alpha(BYTE a) { return static_cast<DWORD>(a) << 24 | 0x00FFFFFF; }

void PlayMapMusicAgain() {
  if (g_pGameMap) g_pGameMap->PlayMapMusic(nullptr);
}

void DrawPicture(int id, int x, int y, DWORD colour) {
  // An id of 0 draws nothing. DrawPictures relies on this for pages without a portrait and for
  // page 29, whose first picture is 0.
  if (!g_pTexManage || !g_pGraphic || id <= 0) return;
  if (CTexture* tex = g_pTexManage->GetTex(0, kInterfacePack, id, 0, 0)) g_pGraphic->DrawTex(x, y, tex, colour);
}

void Text(int x, int y, const char* text) {
  if (g_pFontCache) g_pFontCache->DrawTextA(x, y, text, kStoryWhite, 1, 0, 0, 0);
}
void HintText(int x, int y, const char* text) {
  if (g_pFontCache) g_pFontCache->DrawTextZoom(x, y, text, kStoryYellow, kHintZoom, 0, 0, 0, 1);
}

}  // namespace

const CBUOUIntroduceWnd::SPage& CBUOUIntroduceWnd::PageRecord(int page) {
  // The table is indexed by position, so its rows must stay in page order; the number at the start
  // of a row is not searched.
  return page >= 0 && page < kPages ? kStoryPages[page] : kEmptyPage;
}

CBUOUIntroduceWnd::CBUOUIntroduceWnd() { ClassValues().bFlag = true; }

CBUOUIntroduceWnd::~CBUOUIntroduceWnd() {
  PlayMapMusicAgain();
  // Pairs with the push in OnCreate.
  if (g_pGameData) g_pGameData->m_Config.PopScrSaver(false);
  m_Farewell.Clear();
}

void CBUOUIntroduceWnd::InitFrames(int page) {
  GUARD("CBUOUIntroduceWnd::InitFrames");
  m_Record = PageRecord(page);
  // An unknown page leaves the page number and phase as they were, though the record is already
  // the empty one.
  if (page < 0 || page >= kPages) return;
  m_nPage = page;
  m_wPhase = m_Record.byOpening;
  if (page == kFarewellPage) {
    // The effects are only queued here; DrawPetByeBye plays them.
    for (int effect : kFarewellEffects) m_Farewell.Push(effect);
  }
}

void CBUOUIntroduceWnd::SetMode(intptr_t mode) {
  if (mode == 0 || mode == 1) m_nMode = static_cast<int>(mode);
}

void CBUOUIntroduceWnd::OnCreate() {
  GUARD("CBUOUIntroduceWnd::OnCreate");
  m_wPicture = 0;
  // Step announces only the later pictures, so the first one is announced here.
  OnChangeFrame(0);
  m_wStep = 1;
  m_dwOpenTick = m_dwPictureStart = GetTickCount();
  // Pages 0 to 8, 14 and 18 stand right of the centre, by 75 pixels or by 105 on a wide screen.
  // The pages that draw a portrait, 0 to 8 and 18, are all among them.
  const bool centred = (m_nPage >= 9 && m_nPage <= 13) || (m_nPage >= 15 && m_nPage <= 17) || m_nPage >= 19;
  int x = (ScreenWidth() - m_nWidth) / 2;
  if (!centred) x += 75 + (Wide() ? 30 : 0);
  Move(x, m_nY);
  if (g_pTexManage) {
    // The returned textures aren't needed yet; fetching them now spares the first page turn and
    // the dots a load in the middle of the animation.
    for (int id = kFirstPreload; id <= kLastPreload; ++id) g_pTexManage->GetTex(0, kInterfacePack, id, 0, 0);
    if (m_nPage <= 2) {
      for (int id = kFirstOpeningPreload; id <= kLastOpeningPreload; ++id) g_pTexManage->GetTex(0, kInterfacePack, id, 0, 0);
    }
  }
  if (g_pGameData) g_pGameData->m_Config.PushScrSaver(CConfigData::kScrSaverOutside, false);
  // At its opening place the HUD's buttons would stand over it on a small
  // screen: until the player has placed it, it moves the least way clear.
  if (GetClassFlag()) MoveClearOfHud(*this, EHudMove::kAnyWay);
}

void CBUOUIntroduceWnd::OnChangeFrame(int picture) {
  // Both flags are reset before the audio check, because the waiting and the page turn need them
  // without sound too.
  m_bWaitForClick = true;
  m_bTurnSoundPlayed = false;
  if (!g_pAudio) return;
  if (m_nPage == 0 && picture == 0) {
    AudioPlayMusicFile("buoudiary.ogg");
    AudioMusicForMap("buoudiary.ogg");
  } else if (m_nPage == 0 && picture >= 1 && picture <= 5) {
    // Picture 3, for example, plays diaryvoice_03.ogg.
    char voice[32];
    snprintf(voice, sizeof voice, "diaryvoice_0%d.ogg", picture);
    g_pAudio->PlayMusicTrack(1, voice, 500);
  } else if (m_nPage == 0) {
    // Reached with picture 6: Step also calls this with the number just past the last picture,
    // which ends the story's music before the closing phase.
    PlayMapMusicAgain();
  } else if (m_nPage == 13 && picture == 0) {
    AudioPlayMusicFile("cwez.ogg");
    AudioMusicForMap("cwez.ogg");
  }
}

DWORD CBUOUIntroduceWnd::GetImageEnd(int picture) const {
  // The index has to be inside both the page's count and the array. Picture 1 of page 0 gives
  // 18000 ms; anything outside gets the default.
  return picture >= 0 && picture < m_Record.byCount && picture < kMaxPictures ? m_Record.wDuration[picture]
                                                                              : kDefaultPictureMs;
}

int CBUOUIntroduceWnd::PictureOf(int k) const {
  const int profession = g_pCharacter ? g_pCharacter->GetProfession() : 0;
  const int level = g_pCharacter ? g_pCharacter->GetLevel() : 0;
  // Profession 2 at level 5 gives 4700 + 3 + 5 = 4708.
  if (m_nPage == 6) return 4700 + 3 * (profession - 1) + level;
  // Page 3's sixth picture: one below level 9, another from level 9 for
  // professions 2 and 4; the others from level 9 keep the page's own.
  if (m_nPage == 3 && k == 5 && level < 9) return 4707;
  if (m_nPage == 3 && k == 5 && (profession == 2 || profession == 4)) return 4706;
  // The page's own five pictures end at 4760 and the variants follow in pairs: two bosses give
  // 4761 and 4762 for pictures 2 and 3, three bosses 4763 and 4764.
  if (m_nPage == 13 && (k == 2 || k == 3) && m_nBossCount > 1) return m_Record.wFirstPicture + k + (m_nBossCount - 2) * 2 + 3;
  // Without a character the result is 4790 as well.
  if (m_nPage == 23 && k == 0) return g_pCharacter && g_pCharacter->InfoByte(5) == 1 ? 4789 : 4790;
  return m_Record.wFirstPicture + k;
}

void CBUOUIntroduceWnd::ManualLines(int slide, int mode, const char*& first, std::string& second) {
  const SSlide& s = kSlides[std::clamp(slide, 0, static_cast<int>(std::size(kSlides)) - 1)];
  first = s.first;
  // The last slide's hint comes before the mode. Elsewhere ESC is mentioned only in mode 1, the
  // mode in which OnKeyDown accepts it.
  const char* hint = slide == 10 ? "（右键结束）" : mode == 1 ? "（右键点击进入下一页或按ESC结束）" : "（右键点击进入下一页）";
  second = std::string(s.second ? s.second : "") + hint;
}

// The root closes the window on the next frame: a close asked for while the
// window draws or steps must not delete it under its own feet.
void CBUOUIntroduceWnd::Close() {
  // The timer, a right click and ESC can each ask for the close; the flag lets one message
  // through.
  if (m_bClosing) return;
  m_bClosing = true;
  CSelfHelper::PushFrameMsg(WND_STORY, 0, 0);
}

void CBUOUIntroduceWnd::Step(DWORD now) {
  if (m_bClosing) return;
  DWORD t = now - m_dwPictureStart;
  // While waiting, the start moves along with the clock, so the picture's duration can't run out.
  // Once a right click clears the flag, time goes on from kFadeMs.
  if (m_Record.byRightClick == RIGHT_HOLDS && m_bWaitForClick && t > kFadeMs) {
    m_dwPictureStart = now - kFadeMs;  // held fully shown until a right click
    t = kFadeMs;
  }
  if (m_wPhase == PHASE_OPENING) {
    if (t >= kOpeningMs) {
      m_wPhase = PHASE_PICTURES;
      // The first picture's time begins only now, after the opening.
      m_dwPictureStart = now;
      m_bSkipHint = m_bWaitForClick = true;
    }
    return;
  }
  if (m_wPhase == PHASE_CLOSING) {
    m_bSkipHint = false;
    if (t >= kOpeningMs) Close();
    return;
  }
  // A call moves on by one picture at most, and the next one starts at now, so a late frame
  // doesn't shorten it.
  if (t <= GetImageEnd(m_wPicture)) return;
  m_wPicture = static_cast<WORD>(m_wPicture + m_wStep);
  OnChangeFrame(m_wPicture);
  m_dwPictureStart = now;
  if (m_wPicture < m_Record.byCount) return;
  if (m_nPage == 0) {
    // Only page 0 has a closing phase; the others end or move on directly.
    m_wPhase = PHASE_CLOSING;
  } else if (m_nPage == 1) {
    if (g_pCharacter) g_pCharacter->m_MagicShow.CreateMagic(kPage1Magic, 0, g_pCharacter->GetId(), g_pCharacter->GetId());
    Close();
  } else if (m_nPage == 13) {
    // Draw has already chosen its path for this frame, so the farewell starts with the next one.
    InitFrames(kFarewellPage);
  } else {
    Close();
  }
}

void CBUOUIntroduceWnd::Draw() {
  GUARD("CBUOUIntroduceWnd::Draw");
  CConfigData* config = g_pGameData ? &g_pGameData->m_Config : nullptr;
  if (config) config->SetScrSaver(CConfigData::kScrSaverInside);
  const DWORD now = GetTickCount();
  const int W = ScreenWidth();
  if (m_nPage == kFarewellPage) {
    DrawPetByeBye(W);
  } else {
    // Step may move m_dwPictureStart, so the elapsed time is taken after it. Both use the same
    // now, which keeps the unsigned difference from wrapping.
    Step(now);
    DrawPictures(now - m_dwPictureStart);
  }
  if (config) config->SetScrSaver(CConfigData::kScrSaverOutside);
}

void CBUOUIntroduceWnd::DrawPetByeBye(int W) {
  // Close sets m_bClosing, so the report goes out once even if the window is drawn again before
  // the root removes it.
  if (!m_Farewell.Draw((W - kFarewellWidth) / 2, Wide() ? 128 : 64) && !m_bClosing) {
    // The farewell has run out: the story is reported as finished.
    if (g_pGameControl) g_pGameControl->SEND_Pet_ByeBye(1);
    PlayMapMusicAgain();
    SetShow(0);
    Close();
  }
}

void CBUOUIntroduceWnd::DrawBubble(int x, int y, const char* first, int firstX, const char* second, int secondX,
                                    int secondY) {
  DrawPicture(kBubble, x, y, kStoryWhite);
  Text(firstX, y + 15, first);
  Text(secondX, secondY, second);
}

void CBUOUIntroduceWnd::DrawPictures(DWORD t) {
  const int W = ScreenWidth();
  // At 800 x 600 the bubble stands at 194, 498; at 1024 x 768 it stands at 306, 606.
  const int bubbleX = (W - 412) / 2, bubbleY = ScreenHeight() - 102 - (Wide() ? 60 : 0);
  const int portraitX = (W - 192) / 2 - 75;
  const int h = Wide() ? 112 : 0, lowY = Wide() ? 0 : -84;
  const bool guidePage = m_nPage == 3 || m_nPage == 18;
  const int liftY = m_nScreenY - m_Record.nLift;
  if (m_wPhase == PHASE_OPENING) {
    const int portrait = m_nPage == 0 ? 4971 : 4602;
    const int endX = guidePage ? h - 112 : h;
    int x = portraitX;
    // The portrait slides from the middle to its side place between 6 and 8 seconds. On page 0 at
    // width 800 it goes from 229 to 0 and is at 115 after 7000 ms. The cast to int matters: the
    // distance is negative and would wrap in unsigned arithmetic.
    if (t > 6000) x = portraitX + (endX - portraitX) * static_cast<int>(std::min<DWORD>(t - 6000, 2000)) / 2000;
    DrawPicture(portrait, x, m_nPage == 0 ? liftY : lowY, Alpha(FadeIn(t)));
    if (t < 6000) {
      if (m_nPage == 0) {
        DrawBubble(bubbleX, bubbleY, "我是艾美，公主的魔法导师，辛苦各位了，本次任务", bubbleX + 65,
                   "就是找回我们可爱的小公主，事情的起因还是要从这说起。。。", bubbleX + 39, bubbleY + 36);
      } else {
        DrawBubble(bubbleX, bubbleY, "您好，欢迎来到奥维克境。", bubbleX + 113,
                   "现在我来做向导，为您介绍一下这个美丽的奥维世界。", bubbleX + 63, bubbleY + 36);
      }
    }
    return;
  }
  if (m_wPhase == PHASE_CLOSING) {
    // The opening's slide in reverse: back to the middle in 2 seconds, where the speech appears,
    // with the fade starting at 6 seconds.
    const int x = h + (portraitX - h) * static_cast<int>(std::min<DWORD>(t, 2000)) / 2000;
    DrawPicture(4971, x, liftY, Alpha(t > 6000 ? Fade(t, 6000) : 255));
    if (t > 2000) {
      DrawBubble(bubbleX, bubbleY, "现在，各位已经来到布偶军团所占的落落群岛，", bubbleX + 77,
                 "公主的安全全靠各位了，事不宜迟，行动吧~~", bubbleX + 77, bubbleY + 36);
    }
    return;
  }
  const int k = m_wPicture;
  const DWORD fadeStart = GetImageFadeStart(k);
  // Fades in, stays full until fadeStart, then fades out.
  const BYTE alpha = t <= kFadeMs ? FadeIn(t) : t <= fadeStart ? 255 : Fade(t, fadeStart);
  int turn = -1;
  // The last picture has no turn, as nothing follows it.
  if (t > fadeStart && k + 1 < m_Record.byCount) {
    // The frame changes every 250 ms and starts over after eight: 1100 ms into the fade with a
    // step of 1 it is frame 4.
    turn = static_cast<int>((t - fadeStart) / kTurnStepMs * m_wStep) % kTurnFrames;
    if (!m_bTurnSoundPlayed) AudioPlayUiSound(kTurnSound);
    m_bTurnSoundPlayed = true;
  }
  const int profession = g_pCharacter ? g_pCharacter->GetProfession() : 0;
  int portrait = 0;
  switch (m_nPage) {
    // Pictures 0 and 1 share portrait 4971; 2 to 5 go on with 4972 to 4975.
    case 0: portrait = k == 0 ? 4971 : 4970 + k; break;
    case 1: portrait = 4981 + k; break;
    case 2: portrait = 4971; break;
    case 3: case 18: portrait = 4602; break;
    case 4: portrait = 4603; break;
    case 5: portrait = 4600; break;
    case 6: portrait = 4603 + profession; break;
    case 7: portrait = 4601; break;
    case 8: portrait = 4981; break;
    default: break;
  }
  // Page 1's guide stays through its pictures: in with the first, out with the last.
  BYTE portraitAlpha = alpha;
  if (m_nPage == 1) {
    const bool first = k == 0 && t <= kFadeMs, last = k + 1 >= m_Record.byCount && t > fadeStart;
    portraitAlpha = first || last ? alpha : 255;
  }
  const bool low = (m_nPage >= 3 && m_nPage <= 7) || m_nPage == 18;
  // These are the places where the opening's slide ends, so the portrait doesn't jump when the
  // pictures begin.
  const int portraitAtX = low ? h - 112 : h, portraitAtY = low ? lowY : liftY;
  if (m_nPage == 4) {
    DrawPicture(portrait, portraitAtX, portraitAtY, Alpha(alpha));
    DrawPicture(kBubble, bubbleX + 10, bubbleY + 10, kStoryWhite);
    Text(bubbleX + 25, bubbleY + 25, "您可以尝试到太极平原西部—仙桃林（268,491）附近打小树精和矿工鼠");
    Text(bubbleX + 25, bubbleY + 46, "也可以尝试到太极平原东部—蘑菇林（416,216）附近打钉耙猪");
  } else {
    CCtrlWindowS::Draw();
    DrawPicture(PictureOf(k), m_nScreenX, m_nScreenY, Alpha(alpha));
    if (turn >= 0) DrawPicture(kTurnFirst + turn, m_nScreenX, m_nScreenY, Alpha(alpha));
    DrawPicture(portrait, portraitAtX, portraitAtY, Alpha(portraitAlpha));
    if (turn >= 0 && g_pGraphic) {
      // The second turn layer lies over the portrait in another blend mode. Mode 0 must be set
      // again, or whatever is drawn next would use mode 2.
      g_pGraphic->SetBlendMode(2);
      DrawPicture(kTurnSecond + turn, m_nScreenX, m_nScreenY, kStoryWhite);
      g_pGraphic->SetBlendMode(0);
    }
  }
  const bool dotted = k == 0 && !(m_nPage >= 9 && m_nPage <= 12) && !(m_nPage >= 25 && m_nPage <= 27);
  if (dotted) {
    // Counted from the first picture's start, after the opening where the page has one.
    m_wDots = static_cast<WORD>(std::min<DWORD>(t / kDotMs, kDotCount));
    // At 900 ms the frame is 4, so pictures 4844 and 4864 are drawn; from 2000 ms on the dots are
    // gone.
    if (m_wDots < kDotCount) {
      DrawPicture(kDotsFirst + m_wDots, m_nScreenX, m_nScreenY, kStoryWhite);
      DrawPicture(kDotsSecond + m_wDots, m_nScreenX + kDotsRight, m_nScreenY, kStoryWhite);
    }
  }
  if (m_bSkipHint) {
    DrawPicture(kBubble, bubbleX + h / 6 + 84, bubbleY + 16, kStoryWhite);
    HintText(bubbleX + h / 6 + 186, bubbleY + 40, "按鼠标右键可以直接跳过动画哦！");
  } else if (m_nPage == 24) {
    const char* first = nullptr;
    std::string second;
    ManualLines(k, m_nMode, first, second);
    DrawPicture(kBubble, bubbleX + h / 6, bubbleY + 16, kStoryWhite);
    HintText(bubbleX + h / 6 + 18, bubbleY + 28, first);
    HintText(bubbleX + h / 6 + 18, bubbleY + 46, second.c_str());
  }
}

bool CBUOUIntroduceWnd::OnRightButtonDown(int x, int y) {
  // Page 1 and mode 1 swallow the press here, so the base window never sees it.
  if (m_nPage == 1 || m_nMode == 1) return true;
  return CCtrlWindowS::OnRightButtonDown(x, y);
}

bool CBUOUIntroduceWnd::OnLeftButtonDown(int x, int y) {
  if (m_nPage == 1 || m_nMode == 1) return true;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CBUOUIntroduceWnd::OnRightButtonUp(int, int) {
  GUARD("CBUOUIntroduceWnd::OnRightButtonUp");
  if (m_Record.byRightClick == RIGHT_IGNORED) return true;
  if (m_nPage == 20 && g_pGameControl) g_pGameControl->SEND_Guide_Oper(kGuideOperation);
  // On a holding page the click only lets time run on and leaves the change to Step. OnChangeFrame
  // sets the flag again, so each picture waits for its own click.
  if (m_Record.byRightClick == RIGHT_HOLDS) m_bWaitForClick = false;
  else Close();
  return true;
}

bool CBUOUIntroduceWnd::OnKeyDown(int, intptr_t param) {
  // 27 is the ESC key. It is handled only on page 24 in mode 1; otherwise the key is reported as
  // not handled.
  if (param == 27 && m_nPage == 24 && m_nMode == 1) {
    Close();
    return true;
  }
  return false;
}
