/*
 * Animates a banner by elapsed time and a score board by frames drawn. The banner notes its
 * creation tick, and OnDraw turns the elapsed share of m_dwDuration into picture offsets, then
 * asks for the window's closing when the time is over. From OnCreate to destruction it also holds
 * a pushed screen-saver setting, which Draw switches around the base drawing. The board gets its
 * values through Msg, SetClientRank derives steps and grades from them, and each OnDraw moves the
 * shown values one step nearer.
 */
#include "events/PuppetWnds.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "engine/game/RootPost.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kPuppetSound = 30;
constexpr int kBannerX = 28, kBannerY = 140, kBannerWidth = 506, kBannerHeight = 129;
constexpr float kBannerScrollShare = 0.4f;
constexpr int kLayerTravel = 1400, kSliderSpeed = 300, kSliderTravel = 120, kLayers = 5;

constexpr int kBoardCloseX = 410, kBoardCloseY = 265, kBoardCloseStyle = 404;
constexpr int kBoardRowY = 28, kBoardRowStep = 37, kBoardTextRight = 263, kBoardGlyph = 17;
constexpr int kBoardDigitBase = 4282, kBoardLetterBase = 4292;
constexpr int kBoardGradeX = 348, kBoardOverallX = 143, kBoardOverallY = 265;

struct SGrade {
  uint32_t dwUpTo;
  const char* text;
  WORD wPicture;
};
// The limits are inclusive and must stay ascending, because GradeOf takes the first that fits: 299
// is a D, 300 a C.
constexpr SGrade kGrades[] = {{299, "D", 4383}, {499, "C", 4384}, {699, "B", 4385},
                              {799, "A", 4386}, {949, "S", 4387}, {1000, "SS", 4388}};
struct STimeScore {
  uint32_t dwBelow;
  uint32_t dwScore;
};
// These limits are exclusive: 1799 seconds score 1000, but 1800 score 949. From 14400 seconds on
// TimeScore gives 0, which still grades as D.
constexpr STimeScore kTimeScores[] = {{1800, 1000}, {2400, 949}, {3000, 849}, {3300, 699}, {3600, 499}, {14400, 299}};

CConfigData* AppliedConfig() { return g_pGameData ? &g_pGameData->m_Config : nullptr; }

// The caller owns the texture and must pass it to DeleteTexture, as the banner's destructor does.
// A picture that fails to load is released here.
CTexture* LoadOwnTexture(int picture) {
  if (!g_pGraphic) return nullptr;
  CTexture* tex = g_pGraphic->NewTexture();
  if (tex && !tex->LoadTex(kInterfacePack, picture, nullptr)) g_pGraphic->DeleteTexture(&tex);
  return tex;
}

}  // namespace

// ---- the banner ----------------------------------------------------------

CPuppetEffectWnd::CPuppetEffectWnd() {
  ClassValues().bFlag = true;
  m_dwCreatedTick = GetTickCount();
  m_pFrameTex = LoadOwnTexture(kFramePicture);
  m_pStripTex = LoadOwnTexture(kStripPicture);
}

CPuppetEffectWnd::~CPuppetEffectWnd() {
  if (g_pGraphic) {
    g_pGraphic->DeleteTexture(&m_pFrameTex);
    g_pGraphic->DeleteTexture(&m_pStripTex);
  }
  // Balances the PushScrSaver made in OnCreate.
  if (CConfigData* config = AppliedConfig()) config->PopScrSaver(false);
}

void CPuppetEffectWnd::OnCreate() {
  GUARD("CPuppetEffectWnd::OnCreate");
  AudioPlayUiSound(kPuppetSound);
  SetEnable(0);
  if (CConfigData* config = AppliedConfig()) config->PushScrSaver(CConfigData::kScrSaverOutside, false);
}

void CPuppetEffectWnd::Draw() {
  CConfigData* config = AppliedConfig();
  // The inside setting applies only during the base drawing; afterwards the outside one, pushed in
  // OnCreate, is put back.
  if (config) config->SetScrSaver(CConfigData::kScrSaverInside);
  CCtrlWindowS::Draw();
  if (config) config->SetScrSaver(CConfigData::kScrSaverOutside);
}

void CPuppetEffectWnd::OnDraw() {
  GUARD("CPuppetEffectWnd::OnDraw");
  // Unsigned subtraction stays right when the tick counter wraps: created at 0xFFFFFFF0 and drawn
  // at 0x10 gives 32 ms.
  const DWORD t = GetTickCount() - m_dwCreatedTick;
  // At least 1, so that the share below never divides by zero.
  const DWORD d = std::max<DWORD>(m_dwDuration, 1);
  if (t > d) {
    // Drawing may go on until the window is gone, so the flag limits the request to one message.
    if (!m_bCloseAsked) CSelfHelper::PushFrameMsg(WND_PUPPET_EFFECT, 0, 0);
    m_bCloseAsked = true;
    return;
  }
  if (!g_pGraphic) return;
  const float share = static_cast<float>(t) / static_cast<float>(d);
  if (m_nPhase == 0) {
    if (m_pFrameTex && m_pStripTex) {
      // The scroll ends at 40% of the duration and then rests. At a share of 0.2, s is 0.5, and a
      // strip 1506 wide is cut from left = 500.
      const float s = std::min(share, kBannerScrollShare) / kBannerScrollShare;
      const int w = m_pStripTex->GetImageWidth(), h = m_pStripTex->GetImageHeight();
      const int left = static_cast<int>(s * static_cast<float>(w - kBannerWidth));
      const RECT source{left, 0, left + kBannerWidth, h};
      // Centres the strip on the banner's height: one 169 high starts (169 - 129) / 2 = 20 pixels
      // higher.
      g_pGraphic->DrawTextureZoom(m_nScreenX + kBannerX, m_nScreenY + kBannerY - (h - kBannerHeight) / 2, m_pStripTex,
                                  1.0f, 1.0f, 0xFFFFFFFF, &source);
    }
  } else if (g_pTexManage) {
    // The cut-out moves from 1400 down to 0, so the layers appear to slide right. Halfway it spans
    // 700 to 1206.
    const float m = kLayerTravel * share;
    const RECT source{static_cast<int>(kLayerTravel - m), 0, static_cast<int>(kLayerTravel + kBannerWidth - m),
                      kBannerHeight};
    for (int i = 0; i < kLayers; ++i) {
      if (CTexture* layer = g_pTexManage->GetTex(0, kInterfacePack, kFirstLayer + i, 0, 0)) {
        g_pGraphic->DrawTextureZoom(m_nScreenX + kBannerX, m_nScreenY + kBannerY, layer, 1.0f, 1.0f, 0xFFFFFFFF, &source);
      }
    }
    if (CTexture* slider = g_pTexManage->GetTex(0, kInterfacePack, kSlider, 0, 0)) {
      // The slider reaches its limit of 120 pixels at a share of 0.4 and stays there.
      const int dx = static_cast<int>(std::min(kSliderSpeed * share, static_cast<float>(kSliderTravel)));
      g_pGraphic->DrawTex(m_nScreenX + kBannerX + dx, m_nScreenY + kBannerY, slider, 0xFFFFFFFF);
    }
  }
  // Drawn last, so that the frame lies over the moving pictures.
  if (m_pFrameTex) DrawTex(0, 0, m_pFrameTex, 0xFFFFFFFF);
}

void CPuppetEffectWnd::OnClickCloseButton() { PostWnd(WND_PUPPET_EFFECT, 0, 0); }

// ---- the score board ----------------------------------------------------------

CPuppetScoreWnd::CPuppetScoreWnd() {
  ClassValues().bFlag = true;
  m_dwCreatedTick = GetTickCount();
}

void CPuppetScoreWnd::OnCreate() { SetCloseButton(kBoardCloseX, kBoardCloseY, kBoardCloseStyle); }

bool CPuppetScoreWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPuppetScoreWnd::Msg");
  // The message carries no length, so the sender must point data at 28 readable bytes.
  if (code == WND_PUPPET_SCORE && type == 3 && data) {
    // The seven values of the board's 28 bytes.
    ByteReader values(reinterpret_cast<const BYTE*>(data), kRows * 4);
    for (uint32_t& target : m_dwTarget) target = values.U32();
    std::fill(std::begin(m_dwCurrent), std::end(m_dwCurrent), 0u);
    SetClientRank();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

uint32_t CPuppetScoreWnd::TimeScore(uint32_t seconds) {
  for (const STimeScore& row : kTimeScores) {
    if (seconds < row.dwBelow) return row.dwScore;
  }
  return 0;
}

// A score above 1000 has no grade: picture 0 makes OnDraw leave it out.
const char* CPuppetScoreWnd::GradeOf(uint32_t score, WORD& picture) {
  for (const SGrade& grade : kGrades) {
    if (score <= grade.dwUpTo) {
      picture = grade.wPicture;
      return grade.text;
    }
  }
  picture = 0;
  return nullptr;
}

void CPuppetScoreWnd::SetClientRank() {
  const bool smooth = g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2;
  for (int i = 0; i < kRows; ++i) {
    // A target of 1000 gives a step of 70 and is reached on the 15th draw; halved to 35, on the
    // 29th. The added 50 keeps the step above zero for small targets.
    m_dwStep[i] = m_dwTarget[i] / 50 + 50;
    if (smooth) m_dwStep[i] /= 2;
    m_dwCurrent[i] = 0;
    // Seconds are turned into a score for grading only; the row still shows the time itself.
    const uint32_t score = i == kTimeRow ? TimeScore(m_dwTarget[i]) : m_dwTarget[i];
    m_pGradeText[i] = GradeOf(score, m_wGradeImage[i]);
  }
}

// 3725 seconds become "01 02 05". Rows above 2 other than the time row have no text and show just
// their grade.
std::string CPuppetScoreWnd::RowText(int row, uint32_t value) {
  if (row <= 2) return std::to_string(value);
  if (row != kTimeRow) return std::string();
  char text[32];
  snprintf(text, sizeof text, "%02d %02d %02d", static_cast<int>(value / 3600), static_cast<int>(value / 60 % 60),
           static_cast<int>(value % 60));
  return text;
}

void CPuppetScoreWnd::OnDraw() {
  GUARD("CPuppetScoreWnd::OnDraw");
  for (int i = 0; i < kRows; ++i) {
    const int y = kBoardRowY + kBoardRowStep * i;
    // The cap stops the last step from overshooting the target.
    m_dwCurrent[i] = std::min(m_dwCurrent[i] + m_dwStep[i], m_dwTarget[i]);
    const std::string text = RowText(i, m_dwCurrent[i]);
    // Right-aligned from the last character, one picture a character.
    int x = kBoardTextRight;
    // A space draws nothing but still moves x by 17, which leaves the gaps in the time.
    for (auto c = text.rbegin(); c != text.rend(); ++c, x -= kBoardGlyph) {
      int picture = 0;
      // The base is added to the character code, not the digit's value: '0' is 48 and gives
      // picture 4330.
      if (*c >= '0' && *c <= '9') picture = kBoardDigitBase + *c;
      else if (*c >= 'A' && *c <= 'Z') picture = kBoardLetterBase + *c;
      if (picture) DrawTexById(x, y, picture, kInterfacePack, 0xFFFFFFFF);
    }
    // The grade is held back until its row has finished counting.
    if (!IsFinished(i) || !m_wGradeImage[i]) continue;
    if (i == kOverallRow) DrawTexById(kBoardOverallX, kBoardOverallY, m_wGradeImage[i], kInterfacePack, 0xFFFFFFFF);
    else DrawTexById(kBoardGradeX, y + 2, m_wGradeImage[i], kInterfacePack, 0xFFFFFFFF);
  }
}

void CPuppetScoreWnd::OnClickCloseButton() { PostWnd(WND_PUPPET_SCORE, 1, 0); }
