/*
 * Moves a guide fairy along a queue of way points and draws her with her spark trail and speech
 * bubble. InitFairy queues the entry flight; UpdateSelf then works once per frame, popping a way
 * point on arrival and deriving the acceleration to the next one from it. Once the queue is empty,
 * WaitForCmd turns her to hovering and lets her talk until AddPath queues a new flight. DrawSelf
 * paints what the last update left, and also fades the sparks, so their life depends on draws, not
 * on updates. The bubble's text index and timer are static and survive a change of step.
 */
#include "model/login/Fairy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/Control.h"
#include "engine/game/ServiceLinks.h"
#include "platform/win32/Clock.h"

CFairy* g_pFairy = nullptr;
int CFairy::s_nTextIndex = 0;
DWORD CFairy::s_dwTextChange = 0;

namespace {

// The entry flight by screen width: the start and the way points.
struct SFairyPath {
  int nStartX, nStartY;
  CFairy::SWayPoint points[5];
};
// A leg lasts 2 * distance / (sum of its two speeds) time units: here 2 * 75 / (0 + 5) = 30 and 2
// * 225 / (5 + 10) = 30, and 40 for the legs of the 800 path. Keep these counts whole and even, so
// that a frame lands on the way point at the full rate (one unit per frame) and at the other rate
// (two units).
const SFairyPath kFairyPath1024 = {80, 260, {{80, 260, 0, 0, 1}, {155, 440, 5, 12, 1}, {380, 620, 10, 0, 1}, {605, 440, 5, -12, 1}, {680, 260, 0, 0, 1}}};
const SFairyPath kFairyPath800 = {60, 180, {{60, 180, 0, 0, 1}, {120, 340, 3, 8, 1}, {300, 500, 6, 0, 1}, {480, 340, 3, -8, 1}, {540, 180, 0, 0, 1}}};

constexpr int kSparkPictures = 3;
constexpr int kFirstSparkPicture = 6336;
constexpr float kSparkScale = 0.6f;
constexpr DWORD kSparkFade = 0x06000000;
constexpr DWORD kSparkGone = 0x00FFFFFF;
constexpr int kSparkLift = 40, kSparkLiftMin = 10;  // offsets below the fairy
constexpr int kSparkExitShift = 20;                 // the exit flight's sparks trail behind her
constexpr int kIdleSparkRange = 60;
constexpr int kSparkEvery = 3, kIdleSparkEvery = 20;
constexpr float kArrived = 1.0f;      // a way point within a pixel is reached
constexpr float kSameSpeed = 0.01f;   // no acceleration between equal speeds
constexpr float kTurnWhenWithin = 1.0f;

constexpr int kBubblePicture = 3125;
constexpr DWORD kBubbleColor = 0xA0FFFFFF;
constexpr float kBubbleScaleY = 1.25f;
constexpr int kEdgeMargin = 8;  // wider than the scenery frame's border
constexpr int kTitleX = 16, kTitleY = 8;
constexpr DWORD kTitleColor = 0xFFDC009C;
constexpr DWORD kTextColor = 0xFF000000;
constexpr int kTextX = 12, kTextY = 28, kCharWidth = 6, kLineHeight = 12, kRightMargin = 5;
constexpr int kTextFont = 1;

// A text that starts with "#" and a letter takes the letter's colour.
struct SFairyTextColor {
  char cLetter;
  DWORD dwColor;
};
const SFairyTextColor kFairyTextColors[] = {{'b', 0xFF0000FF}, {'g', 0xFF000080}, {'r', 0xFF000000}};

constexpr int kHotlineText = -1;  // stands for the support hotline sentence

// The texts of the steps: title, then texts 1-3.
const char* const kFairyTexts[CFairy::kStepCount][4] = {
    {"帐号登陆", "填入帐号和密码后，点击“连接”，进行选择奥维克境服务器。", "如果没有帐号，可点击“新帐户”进入。",
     "如果想修改帐号密码，可点击“修改密码”。"},
    {"创建帐号", "所有信息都要填写完整，否则无法完成创建帐户。", "注册成为海卓通行证会员后，一个帐号就能畅玩海卓的多款游戏。", nullptr},
    {"修改密码", "所有信息都要填写完整，否则无法完成修改密码。", "如果想要修改密码，一定要记得原来的帐号名和密码哦！", nullptr},
    {"服务器登陆", "考虑好登陆哪一个服务器，直接点击进入选择奥维克境角色", "每个服务器右边都会有状态灯，表示他的繁忙程度。",
     "绿色：正常通畅\n黄色：较为热闹\n红色：极其拥挤\n蓝色：正在维护"},
    {"角色登陆", "选择一个角色，点击“开始”进入奥维克境冒险旅程！", "如果你是第一次进入奥维克境，点击“创建角色”，就可进入创建界面。",
     "此外，点击相应的“删除角色”、“恢复角色”，就可进入相应的流程，完成后回到这个界面。"},
    {"创建角色", "点击左右的滚动键，可以为角色设计性别、发型、发色", "给你的角色起一个名，点击右侧的“检测”按钮，来确认名字是否重复。",
     "点击左右的滚动键，可以为角色设计性别、发型、发色"},
    {"恢复角色", "角色登陆界面需要有空白角色栏，这样恢复才能成功", "这里只保存最近删除的4个角色", nullptr},
    {"好了，出发", "赶快开始我们的奥维之旅吧", "赶快开始我们的奥维之旅吧", "赶快开始我们的奥维之旅吧"},
    {"登录中", "#r在网络较为拥挤或者服务器压力较大的情况下，请稍加等待，不要马上关闭客户端",
     "#g在网络较为拥挤或者服务器压力较大的情况下，请稍加等待，不要马上关闭客户端",
     "#b在网络较为拥挤或者服务器压力较大的情况下，请稍加等待，不要马上关闭客户端"},
    {"海卓钥珀", "您的帐号已经绑定了海卓钥珀", "请按要求填入对应的动态密码", "一个动态密码只能够使用一次"},
};

int FairyScreenWidth() { return g_pGraphic ? g_pGraphic->GetWidth() : 800; }
bool FairyFullRate() { return g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2; }
// The test on n also keeps the modulo from dividing by zero.
int FairyRandom(int n) { return n > 0 ? platform::Random() % n : 0; }

void DrawInterface(int id, int x, int y, DWORD colour) {
  if (CTexture* tex = GetInterfaceTex(id)) g_pGraphic->DrawTex(x, y, tex, colour);
}

// The acceleration that takes speed v to speed target over the distance;
// none between equal speeds or over no distance.
float FairyAcceleration(float target, float v, int distance) {
  if (std::fabs(target - v) < kSameSpeed || distance == 0) return 0;
  // From v² = v0² + 2as. Going from speed 0 to 5 over 75 pixels gives 25 / 150, about 0.167 per
  // unit. The distance is signed, so flights to the left or upwards work as well.
  return (target * target - v * v) / (2.0f * static_cast<float>(distance));
}

}  // namespace

const char* CFairy::StepText(int step, int index) {
  if (step < 0 || step >= kStepCount || index < 0 || index > 3) return "";
  const char* text = kFairyTexts[step][index];
  if (text) return text;
  // Without a hotline number there is no sentence.
  static std::string hotline;
  // The null entries of the table land here. The buffer is static and rebuilt on each such call,
  // so the returned pointer holds only until the next one.
  const std::string number = ServiceHotline();
  hotline = number.empty() ? std::string() : "如有疑问，请拨打客服热线：" + number;
  return hotline.c_str();
}

CFairy::CFairy() {
  m_Path.clear();
  for (SSpark& spark : m_Sparks) spark = SSpark{};
  InitFairy();
}

void CFairy::InitFairy() {
  GUARD("CFairy::InitFairy");
  m_Path.clear();
  m_nSpread = 20;
  m_fVX = m_fVY = m_fAX = m_fAY = 0;
  m_nFrame = 0;
  m_nSparkIndex = 0;
  m_nBase = BASE_FLY;
  m_bTalking = 0;
  m_nStep = 0;
  // Read once here, so a changed frame factor takes effect at the next InitFairy.
  m_bFullRate = FairyFullRate();
  m_nMode = m_nNextMode = MODE_FLY;
  const SFairyPath& path = FairyScreenWidth() == 1024 ? kFairyPath1024 : kFairyPath800;
  // She starts exactly on the first way point. The first update therefore counts as an arrival and
  // sets the acceleration of the first leg; without that she would stand still, as speed and
  // acceleration are 0.
  m_fX = static_cast<float>(path.nStartX);
  m_fY = static_cast<float>(path.nStartY);
  for (const SWayPoint& p : path.points) AddPath(p.nX, p.nY, p.fVX, p.fVY, p.nMode);
  for (SSpark& spark : m_Sparks) {
    spark.nX = static_cast<int16_t>(path.nStartX);
    spark.nY = static_cast<int16_t>(path.nStartY);
  }
}

void CFairy::AddPath(int x, int y, float vx, float vy, int mode) {
  // Under constant acceleration a leg takes 2 * distance / (v0 + v1), and both axes must take the
  // same time, which fixes vy. For (80,260) at rest to (155,440) with vx 5 this is 180 * 5 / 75 -
  // 0 = 12. The given vy stays when the queue is empty or x does not change, which would divide by
  // zero.
  if (!m_Path.empty() && x != m_Path.back().nX) {
    const SWayPoint& last = m_Path.back();
    vy = static_cast<float>(y - last.nY) * (last.fVX + vx) / static_cast<float>(x - last.nX) - last.fVY;
  }
  m_bTalking = 0;
  m_Path.push_back({x, y, vx, vy, mode});
}

void CFairy::TurnStep(bool forward) {
  // The three animations lie one after another in the picture numbers, so base + frame tells both
  // the animation and the place in it.
  const int picture = m_nBase + m_nFrame;
  if (forward) {
    // The running animation plays to its last picture before the next one starts: 6359 leads to
    // 6360, 6379 to 6380. A turn thus starts with a delay of up to 19 frames.
    if (picture == BASE_TURN - 1) {
      m_nBase = BASE_TURN, m_nMode = MODE_TURN, m_nFrame = 0;
    } else if (picture == BASE_HOVER - 1) {
      m_nBase = BASE_HOVER, m_nMode = MODE_HOVER, m_nFrame = 0;
    } else {
      m_nFrame = (m_nFrame + 1) % ANIM_FRAMES;
    }
    return;
  }
  if (picture == BASE_HOVER) {
    m_nBase = BASE_TURN, m_nMode = MODE_TURN, m_nFrame = ANIM_FRAMES - 1;
  } else if (picture == BASE_TURN) {
    m_nBase = BASE_FLY, m_nMode = MODE_FLY, m_nFrame = ANIM_FRAMES - 1;
  } else {
    // Going back, the turn runs in reverse (adding 19 modulo 20 is one step back), while hovering
    // still runs forward until it comes round to picture 6380, the only one from which the turn
    // can be entered.
    m_nFrame = (m_nFrame + (m_nMode == MODE_TURN ? ANIM_FRAMES - 1 : 1)) % ANIM_FRAMES;
  }
}

void CFairy::MoveStep() {
  // A call covers one time unit at the full rate and two at the other, so the speed gains twice
  // the acceleration there.
  const float k = m_bFullRate ? 1.0f : 2.0f;
  m_fVX += m_fAX * k;
  m_fVY += m_fAY * k;
  m_nFrame = (m_nFrame + 1) % ANIM_FRAMES;
}

void CFairy::UpdateSelf() {
  GUARD("CFairy::UpdateSelf");
  if (m_Path.empty()) {
    WaitForCmd();
    return;
  }
  const SWayPoint& p = m_Path.front();
  // The modes must match too: a way point with another mode stays at the front until the turn
  // animation is finished. Accelerations are set only on arrival, so a flight begun from rest
  // needs a first way point where she already is.
  if (std::fabs(m_fX - static_cast<float>(p.nX)) < kArrived && std::fabs(m_fY - static_cast<float>(p.nY)) < kArrived &&
      m_nMode == m_nNextMode) {
    // Taking over the exact speed and place stops rounding errors from adding up over the legs.
    m_fVX = p.fVX;
    m_fVY = p.fVY;
    m_fX = static_cast<float>(p.nX);
    m_fY = static_cast<float>(p.nY);
    m_Path.pop_front();
    if (m_Path.empty()) {
      m_fAX = m_fAY = 0;
    } else {
      const SWayPoint& n = m_Path.front();
      m_fAX = FairyAcceleration(n.fVX, m_fVX, n.nX - static_cast<int>(m_fX));
      m_fAY = FairyAcceleration(n.fVY, m_fVY, n.nY - static_cast<int>(m_fY));
      m_nNextMode = n.nMode;
    }
  }
  // The speed before the step is kept for the mean taken below.
  const float vx = m_fVX, vy = m_fVY;
  if (m_nMode == MODE_FLY && m_nNextMode == MODE_FLY) {
    MoveStep();
  } else if (m_nMode == MODE_FLY && m_nNextMode == MODE_HOVER) {
    // The turn waits until her speed is close to that of the way point. TurnStep leaves the speed
    // alone, so she goes on drifting at what is left of it.
    const bool matched = !m_Path.empty() && std::fabs(m_fVX - m_Path.front().fVX) < kTurnWhenWithin &&
                         std::fabs(m_fVY - m_Path.front().fVY) < kTurnWhenWithin;
    if (matched) TurnStep(true);
    else MoveStep();
  } else if ((m_nMode == MODE_TURN || m_nMode == MODE_HOVER) && m_nNextMode == MODE_FLY) {
    TurnStep(false);
  } else if (m_nMode == MODE_TURN && m_nNextMode == MODE_HOVER) {
    TurnStep(true);
  } else if (m_nMode == MODE_HOVER && m_nNextMode == MODE_HOVER) {
    MoveStep();
  }
  // Old plus new speed, halved, is the exact distance of one unit under constant acceleration;
  // undivided it is the distance of two units. Both rates thus fly the same curve.
  const float d = m_bFullRate ? 2.0f : 1.0f;
  m_fX += (vx + m_fVX) / d;
  m_fY += (vy + m_fVY) / d;
  // With a spark every third call and 12 slots used in a ring, a slot is overwritten after 36
  // calls in flight.
  if (m_nCalls++ % kSparkEvery != 0) return;
  m_nSparkIndex = static_cast<int16_t>((m_nSparkIndex + 1) % kSparkCount);
  BornFairySpark(m_Sparks[m_nSparkIndex], static_cast<int16_t>(m_fX), static_cast<int16_t>(m_fY), m_nSpread);
}

void BornFairySpark(CFairy::SSpark& s, int16_t x, int16_t y, int spread) {
  s.nX = x;
  s.nY = y;
  s.dwColor = CFairy::kSparkColor;
  s.nPic1 = static_cast<int16_t>(FairyRandom(kSparkPictures));
  // A spread of 0 matches neither branch and would leave the offsets of the slot's previous spark.
  if (spread > 0) {
    s.nOffX1 = FairyRandom(spread);
    s.nOffY1 = FairyRandom(kSparkLift) + kSparkLiftMin;
    s.nPic2 = static_cast<int16_t>(FairyRandom(kSparkPictures));
    s.nOffX2 = FairyRandom(spread);
    s.nOffY2 = FairyRandom(kSparkLift) + kSparkLiftMin;
  } else if (spread < 0) {
    // For a spread of -20 the offset is 20 - (0..19), so 1 to 20. Both sub-sparks share picture
    // and place and are drawn on top of each other.
    s.nOffX1 = kSparkExitShift - FairyRandom(-spread);
    s.nOffY1 = FairyRandom(kSparkLift) + kSparkLiftMin;
    s.nPic2 = s.nPic1;
    s.nOffX2 = s.nOffX1;
    s.nOffY2 = s.nOffY1;
  }
}

void CFairy::NewSpark(int16_t x, int16_t y) {
  m_nSparkIndex = static_cast<int16_t>((m_nSparkIndex + 1) % kSparkCount);
  SSpark& s = m_Sparks[m_nSparkIndex];
  s.nX = x;
  s.nY = y;
  s.dwColor = kSparkColor;
  s.nPic1 = static_cast<int16_t>(FairyRandom(kSparkPictures));
  s.nOffX1 = FairyRandom(kIdleSparkRange);
  s.nOffY1 = FairyRandom(kIdleSparkRange);
  s.nPic2 = static_cast<int16_t>(FairyRandom(kSparkPictures));
  s.nOffX2 = FairyRandom(kIdleSparkRange);
  s.nOffY2 = FairyRandom(kIdleSparkRange);
}

void CFairy::WaitForCmd() {
  // Talking starts only once the turn is complete; until then each call advances the turn by one
  // picture.
  if (m_nMode == MODE_HOVER) {
    m_bTalking = 1;
    m_nBase = BASE_HOVER;
    m_nFrame = (m_nFrame + 1) % ANIM_FRAMES;
  } else {
    TurnStep(true);
  }
  if (m_nCalls++ % kIdleSparkEvery == 0) NewSpark(static_cast<int16_t>(m_fX), static_cast<int16_t>(m_fY));
}

void CFairy::DrawSelf() {
  GUARD("CFairy::DrawSelf");
  if (!g_pGraphic) return;
  // The order of drawing is the stacking order: fairy, sparks, bubble.
  DrawInterface(m_nBase + m_nFrame, static_cast<int>(m_fX), static_cast<int>(m_fY), 0xFFFFFFFF);
  DrawSpark();
  if (m_bTalking) FairyTalk(static_cast<int>(m_fX) + 75, static_cast<int>(m_fY) - 55);
}

void DrawFairySparks(CFairy::SSpark* sparks, int count, int ox, int oy, CTexture* (*picture)(int image)) {
  // The caller must make sure that g_pGraphic exists. The mode is left at alpha blending, whatever
  // it was before.
  g_pGraphic->SetBlendMode(CGraphic::BLEND_GLOW);
  for (int i = 0; i < count; i++) {
    CFairy::SSpark& s = sparks[i];
    // Alpha sits in the top byte and drops by 6 a draw, from 0xEE to 0x04 in 39 draws; the next
    // one sets it to 0. The comparison keeps the unsigned subtraction from wrapping round to an
    // opaque colour.
    s.dwColor = s.dwColor > kSparkFade ? s.dwColor - kSparkFade : kSparkGone;
    if (CTexture* tex = picture(kFirstSparkPicture + s.nPic1)) {
      g_pGraphic->DrawTextureZoom(s.nX + s.nOffX1 + ox, s.nY + s.nOffY1 + oy, tex, kSparkScale, kSparkScale, s.dwColor,
                                  nullptr);
    }
    if (CTexture* tex = picture(kFirstSparkPicture + s.nPic2)) {
      g_pGraphic->DrawTextureZoom(s.nX + s.nOffX2 + ox, s.nY + s.nOffY2 + oy, tex, kSparkScale, kSparkScale, s.dwColor,
                                  nullptr);
    }
  }
  g_pGraphic->SetBlendMode(CGraphic::BLEND_ALPHA);
}

void CFairy::DrawSpark() { DrawFairySparks(m_Sparks, kSparkCount, 0, 0, GetInterfaceTex); }

void CFairy::FairyTalk(int x, int y) {
  GUARD("CFairy::FairyTalk");
  if (m_nStep < 0 || m_nStep >= kStepCount || !g_pGraphic) return;
  CTexture* bubble = GetInterfaceTex(kBubblePicture);
  if (!bubble) return;
  const int width = bubble->GetImageWidth();
  // The bubble stays inside the screen wherever the fairy hovers (she
  // hovers near its right edge on an 800-pixel screen), clear of the border
  // the scenery's frame draws over the screen's outer pixels.
  const int height = static_cast<int>(static_cast<float>(bubble->GetImageHeight()) * kBubbleScaleY);
  // The inner max keeps the upper bound from falling below the lower one when the bubble is wider
  // than the screen, which std::clamp does not allow.
  x = std::clamp(x, kEdgeMargin, std::max(kEdgeMargin, g_pGraphic->GetWidth() - kEdgeMargin - width));
  y = std::clamp(y, kEdgeMargin, std::max(kEdgeMargin, g_pGraphic->GetHeight() - kEdgeMargin - height));
  g_pGraphic->DrawTextureZoom(x, y, bubble, 1.0f, kBubbleScaleY, kBubbleColor, nullptr);
  // The text index moves every 5 seconds to the step's next non-empty text.
  const DWORD now = GetTickCount();
  const DWORD since = now - s_dwTextChange;
  // When the tick counter has wrapped, now lies below the stored time and the text changes at
  // once.
  if (since > kTextChangeMs || now < s_dwTextChange) {
    // Runs 1, 2, 3, 1; the initial 0 leads to 1.
    const int next = s_nTextIndex % 3 + 1;
    if (*StepText(m_nStep, next)) s_nTextIndex = next;
    s_dwTextChange = now;
  }
  // A copy, since dots may be appended below.
  std::string title = StepText(m_nStep, 0);
  const char* text = StepText(m_nStep, s_nTextIndex);
  DWORD colour = kTextColor;
  // The two marker bytes are skipped even when the letter has no colour in the table; the text is
  // then in the default colour.
  if (text[0] == '#' && text[1]) {
    for (const SFairyTextColor& c : kFairyTextColors) {
      if (c.cLetter == text[1]) colour = c.dwColor;
    }
    text += 2;
    // One dot for each half second the text has been up: 2300 ms give 4 dots, and the row starts
    // again when the text changes.
    title.append((now - s_dwTextChange) / kDotMs, '.');
  }
  if (!g_pFontCache) return;
  g_pFontCache->DrawTextA(x + kTitleX, y + kTitleY, title.c_str(), kTitleColor, kTextFont, 0, 0, 0);
  // Character by character, wrapped before a character that would pass the
  // bubble's right margin; columns are counted in bytes.
  int column = 0, line = 0;
  for (const char* p = text; *p;) {
    if (*p == '\n') {
      column = 0, line++, p++;
      continue;
    }
    // A byte above 128 is taken together with the next one as a single character. A lone one at
    // the end counts as one byte, so p cannot step over the terminator.
    const int bytes = static_cast<unsigned char>(*p) > 128 && p[1] ? 2 : 1;
    // In a bubble 200 pixels wide, a two-byte character still fits at column 28 (12 + 168 = 180,
    // limit 183) but wraps at column 30 (192).
    if (x + width - kCharWidth * bytes - kRightMargin < x + kTextX + kCharWidth * column) column = 0, line++;
    const std::string character(p, static_cast<size_t>(bytes));
    g_pFontCache->DrawTextA(x + kTextX + kCharWidth * column, y + kTextY + kLineHeight * line, character.c_str(),
                            colour, kTextFont, 0, 0, 0);
    column += bytes;
    p += bytes;
  }
}
