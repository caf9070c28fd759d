/*
 * Runs the altar's reward stage through two windows that talk to each other only by way of the
 * shared island state and frame messages. A click on a bag stores its number and asks for the
 * clover window, whose buttons hand an option to StartBagOpen. While the state says a bag is
 * opening, the reward window counts down and then sends the bag and the option to the server. Much
 * of this is driven from OnDraw, which also plays effects, advances numbers, and sends requests
 * when a count runs out, so drawing has side effects. Destroying the reward window resets the
 * shared state.
 */
#include "events/AltarReward.h"

#include <cstring>
#include <vector>

#include "controls/CtrlTemplateIcon.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "events/ReviveCountDown.h"
#include "model/events/VolcanoIsland.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kAltarWhite = 0xFFFFFFFF, kAltarYellow = 0xFFFFFF00, kAltarBlack = 0xFF000000, kAltarRowFrame = 0xFF0000FF;
constexpr int kAltarGlyphWidth = 6;  // a byte of the 12-pixel font
constexpr int kAltarTitleCentre = 234, kAltarTitleY = 12;
constexpr int kAltarPromptX = 241, kAltarPromptY = 298, kAltarPromptWidth = 85, kAltarPromptHeight = 80;
constexpr int kAltarFigureX = 155, kAltarFigureY = 115;
constexpr int kAltarChooserCentre = 285, kAltarChooserY = 278;
constexpr int kAltarEffectX = 150, kAltarEffectY = 30;
constexpr int kAltarIconX = 236, kAltarIconY = 64, kAltarIconStep = 37;
constexpr int kAltarRowX = 22, kAltarRowY = 63, kAltarRowStep = 26, kAltarRowWidth = 194, kAltarRowHeight = 23;
constexpr int kAltarChooseX = 260, kAltarChooseStep = 25, kAltarChooseY = 314;
constexpr int kAltarOpenCentreX = 220;
constexpr int kAltarDigitAdvance = 17;
constexpr float kAltarRowScale = 0.6f;
constexpr int kAltarCloverTextX = 31, kAltarCloverFirstY = 29, kAltarCloverSecondY = 111;
constexpr int kAltarCloverTextWidth = 320, kAltarCloverTextHeight = 80, kAltarCloverLineGap = 4;

struct SAltarHeading {
  int x, y;
  const char* text;
};
const SAltarHeading kAltarHeadings[] = {{45, 42, "角色名称"}, {149, 42, "经验值"}, {258, 42, "物品奖励"}, {369, 42, "巫师的袋子"}};

void DrawAltarCentred(int centreX, int y, const char* text, DWORD colour, bool zoomed) {
  if (!g_pFontCache) return;
  // The width is estimated as six pixels a byte, so a text of 8 bytes starts 24 pixels left of the
  // centre. The text must not be null.
  const int x = centreX - kAltarGlyphWidth * static_cast<int>(strlen(text)) / 2;
  if (zoomed) {
    g_pFontCache->DrawTextZoom(x, y, text, colour, 1.0f, 0, 0, 0, 1);
  } else {
    g_pFontCache->DrawTextA(x, y, text, colour, 1, 0, 0, 0);
  }
}

// Without a character this gives an empty text, so callers can compare it without a null test.
const char* AltarOwnName() { return g_pCharacter ? g_pCharacter->GetName() : ""; }

}  // namespace

// ---- reward window --------------------------------------------------------

CAltarGetRewardWnd::CAltarGetRewardWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  ClassValues().bFlag = true;
  // Starts the three seconds during which the rows count their experience up.
  m_dwCreated = GetTickCount();
}

// The island data lives only as long as this window: rows, opened bags and the chosen bag must not
// be needed after it.
CAltarGetRewardWnd::~CAltarGetRewardWnd() { g_VolcanoIslandMgr.Reset(); }

CAltarGetRewardWnd::SRect CAltarGetRewardWnd::BagRect(int i) {
  // Two columns and five rows, counted left to right and then down. Index 5 is the right column of
  // the third row: x 404 to 452, y 173 to 220. Neighbouring rectangles leave a gap, so no point
  // belongs to two bags.
  const int x1 = i % 2 == 0 ? 352 : 404;
  const int y1 = 57 + 58 * (i / 2);
  return {x1, y1, x1 + 48, y1 + 47};
}

int CAltarGetRewardWnd::BagAt(int x, int y) {
  for (int i = 0; i < CVolcanoIslandMgr::kBags; i++) {
    const SRect r = BagRect(i);
    // The loop index starts at 0 and bag numbers at 1, which leaves 0 free to mean no bag. The
    // point (410, 180) lies in index 5 and gives bag 6.
    if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) return i + 1;
  }
  return 0;
}

int CAltarGetRewardWnd::RandomUnopenedBag(const CVolcanoIslandMgr& island) {
  std::vector<int> unopened;
  for (int bag = 1; bag <= CVolcanoIslandMgr::kBags; bag++) {
    if (!island.IsBagOpened(bag)) unopened.push_back(bag);
  }
  // An empty list must leave here, because the modulo below would divide by zero.
  if (unopened.empty()) return 0;
  return unopened[static_cast<size_t>(platform::Random()) % unopened.size()];
}

DWORD CAltarGetRewardWnd::CountUp(DWORD shown, DWORD experience) {
  // From 2000 towards 5000 the values run 3111, 4222, 5000, the last step being cut to the
  // remaining 778. If shown is above the experience, the unsigned difference wraps, but the test
  // below discards that result and returns the experience.
  const DWORD next = experience - shown > kCountUpStep ? shown + kCountUpStep : experience;
  return shown < experience ? next : experience;
}

bool CAltarGetRewardWnd::IsChooser() {
  // With no character loaded nobody is the chooser.
  return g_pCharacter && g_VolcanoIslandMgr.m_strChooser == g_pCharacter->GetName();
}

void CAltarGetRewardWnd::OnCreate() {
  GUARD("CAltarGetRewardWnd::OnCreate");
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  m_Figure.SetLooks(island.m_byChooserLooks, island.m_byChooserSex, island.m_byChooserProfession, 0,
                    CShowPlayer::kFacingViewer, 0, 0);
  m_strPrompt = "请点击一个袋子";
  for (int k = 0; k < kIcons; k++) {
    m_pIcons[k] = new CCtrlTemplateIcon;
    AddControl(m_pIcons[k], -1);
    // The template given here is only a starting value: OnDraw hides the icons and shows those
    // whose reward slot has an item, with that item's template.
    m_pIcons[k]->CreateTemplate(this, kAltarIconX, kAltarIconY + kAltarIconStep * k, kIconTemplate, 0.8f);
    m_pIcons[k]->SetEnable(0);
  }
}

bool CAltarGetRewardWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  // Control clicks are consumed here and do not reach the base class; bags are not controls and
  // are picked in OnLeftButtonUp.
  if (code == CN_CLICK) return true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CAltarGetRewardWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CAltarGetRewardWnd::OnLeftButtonUp");
  CCtrlWindowSAuto::OnLeftButtonUp(x, y);  // ends a drag of the window
  // OnDraw grants permission while the player is the chooser, and grants it again on each such
  // frame. It is therefore m_bClicked, which is not cleared again, that limits the window to one
  // pick.
  if (!m_bMayClick || m_bClicked) return true;
  const int bag = BagAt(x, y);
  if (!bag || g_VolcanoIslandMgr.IsBagOpened(bag)) return true;
  // The number has to be stored before the clover window opens, since the opening count reads it
  // when it sends the request.
  g_VolcanoIslandMgr.m_byChosenBag = static_cast<BYTE>(bag);
  CSelfHelper::PushFrameMsg(AUTO_USE_LUCKY, AUTO_TYPE_OPEN, 0);
  m_bMayClick = 0;
  m_bClicked = 1;
  return true;
}

void CAltarGetRewardWnd::RunChooseCountdown() {
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  // Any of these being unset means no count is running; a zero m_dwChooseTime marks one that has
  // already run out.
  if (!island.m_dwChooseStamp || !m_dwChooseTime || !island.m_bChooseTimerOn) return;
  // Elapsed time modulo 2^32: a tick wrap does not end the count.
  const DWORD elapsed = GetTickCount() - island.m_dwChooseStamp;
  // Leaving here also keeps the subtraction in ChooseNumber from wrapping below zero.
  if (elapsed > m_dwChooseTime) {
    m_dwChooseTime = 0;
    m_nLastChoose = -1;
    return;
  }
  // With 30000 ms, an elapsed time of 1 gives 30, 29000 gives 2, and 29001 to 30000 give 1.
  const int n = ChooseNumber(m_dwChooseTime, elapsed);
  // The number stays 1 for about a second of frames, so the flag is needed to send the automatic
  // pick once. That pick goes out directly with option 0, without the opening count, and the
  // clover window is told to close.
  if (n == 1 && IsChooser() && !island.m_bAutoPickSent) {
    island.m_bAutoPickSent = 1;
    const int bag = RandomUnopenedBag(island);
    if (g_pGameControl) g_pGameControl->SEND_Rebirth_Drug(kRebirthBagOp, static_cast<BYTE>(bag), 0);
    CSelfHelper::PushFrameMsg(AUTO_USE_LUCKY, AUTO_TYPE_CLOSE, 0);
  }
  const std::string digits = std::to_string(n);
  for (size_t k = 0; k < digits.size(); k++) {
    DrawTexById(kAltarChooseX + kAltarChooseStep * static_cast<int>(k), kAltarChooseY, kChooseDigit + (digits[k] - '0'), kInterfacePack,
                kAltarWhite);
  }
  // Drawing repeats the same number over many frames; remembering the last one plays the sound
  // once per change.
  if (n != m_nLastChoose) {
    m_nLastChoose = n;
    AudioPlayUiSound(kCountSound);
  }
}

void CAltarGetRewardWnd::RunOpeningCountdown() {
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  const DWORD elapsed = GetTickCount() - island.m_dwOpenStamp;
  if (elapsed > kOpenMs) {
    m_nLastOpen = -1;
    // OnDraw calls this only while the flag is set, so clearing it makes the request go out once.
    island.m_bOpening = 0;
    if (g_pGameControl) {
      g_pGameControl->SEND_Rebirth_Drug(kRebirthBagOp, island.m_byChosenBag, static_cast<BYTE>(island.m_nCloverOption));
      // Option 2 is the buying choice of the clover window, and adds a purchase of one clover
      // after the bag request.
      if (island.m_nCloverOption == 2) g_pGameControl->SEND_BuySingleByItemIndex(kCloverTemplate, 0, 1);
    }
    return;
  }
  const int n = DrawFadingCount(*this, kOpenMs - elapsed, kAltarOpenCentreX);
  if (n != m_nLastOpen) {
    m_nLastOpen = n;
    AudioPlayUiSound(kCountSound);
  }
}

void CAltarGetRewardWnd::DrawNumTexScaled(int x, int y, float scaleX, float scaleY, DWORD value) {
  const std::string text = std::to_string(value);
  // The step is cut to whole pixels: 17 * 0.6 gives 10.
  const int step = static_cast<int>(kAltarDigitAdvance * scaleX);
  for (char c : text) {
    // The picture is found from the character code, not the digit's value: '0' is 48, and 4282 +
    // 48 is 4330, the same picture that kChooseDigit names. A picture that is missing still takes
    // up its step.
    CTexture* tex = GetInterfaceTex(kTextDigit + static_cast<unsigned char>(c));
    if (tex && g_pGraphic) g_pGraphic->DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, tex, scaleX, scaleY, kAltarWhite, nullptr);
    x += step;
  }
}

void CAltarGetRewardWnd::OnDraw() {
  GUARD("CAltarGetRewardWnd::OnDraw");
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  DrawAltarCentred(m_nScreenX + kAltarTitleCentre, m_nScreenY + kAltarTitleY, "祭坛奖励", GetColor(), true);
  for (const SAltarHeading& h : kAltarHeadings) TextOut(h.x, h.y, h.text, kAltarWhite, 0, 0, 0, 1);

  // The name alone decides the view: others read whom they are waiting for, while the chooser gets
  // the prompt, the countdown and the right to click.
  if (island.m_strChooser != AltarOwnName()) {
    m_strWaiting = "等待" + island.m_strChooser + "选择袋子……";
    if (g_pFontCache) {
      g_pFontCache->DrawScrollText(m_nScreenX + kAltarPromptX, m_nScreenY + kAltarPromptY, m_strWaiting.c_str(), kAltarWhite, kAltarPromptWidth,
                                   kAltarPromptHeight, 0, 0, 0, 0);
    }
  } else {
    TextOut(kAltarPromptX, kAltarPromptY, m_strPrompt.c_str(), kAltarWhite, 0, 0, 0, 1);
    RunChooseCountdown();
    m_bMayClick = 1;
  }

  // Hiding all icons first lets the slot loop below show just those that hold an item in this
  // frame.
  for (CCtrlTemplateIcon* icon : m_pIcons) {
    if (icon) icon->SetShow(0);
  }
  m_Figure.m_nSex = island.m_byChooserSex;
  m_Figure.m_nProfession = island.m_byChooserProfession;
  m_Figure.Draw(m_nScreenX + kAltarFigureX, m_nScreenY + kAltarFigureY);
  if (!island.m_strChooser.empty()) {
    DrawAltarCentred(m_nScreenX + kAltarChooserCentre, m_nScreenY + kAltarChooserY, island.m_strChooser.c_str(), kAltarYellow, false);
  }

  // A new reward is taken up once, by clearing the flag at the end of this block. The chooser's
  // name is saved because the shared one may change while the effect plays. An item in the first
  // slot starts two effects drawn at the same place; otherwise the plain one plays alone.
  if (island.m_bNewReward) {
    m_strSavedChooser = island.m_strChooser;
    m_bRewardEffect = 1;
    m_EffectA.Clear();
    m_EffectB.Clear();
    if (island.m_Slots[0].wItem) {
      m_EffectA.Push(kEffectWithItem);
      m_EffectB.Push(kEffectWithItemB);
    } else {
      m_EffectA.Push(kEffectPlain);
    }
    island.m_bNewReward = 0;
  }
  for (int k = 0; k < kIcons; k++) {
    const SVolcanoRewardSlot& slot = island.m_Slots[k];
    CCtrlTemplateIcon* icon = m_pIcons[k];
    if (!slot.wItem || !icon) continue;
    icon->SetShow(1);
    icon->SetTemplate(slot.wItem);
    DrawTexById(icon->m_nX + 48, icon->m_nY + 7, kCountMark, kInterfacePack, kAltarWhite);
    const std::string count = std::to_string(slot.wCount);
    // Digits start 77 pixels right of the icon and advance by 17, so a count of 12 puts them at 77
    // and 94.
    for (size_t c = 0; c < count.size(); c++) {
      DrawTexById(icon->m_nX + 77 + kAltarDigitAdvance * static_cast<int>(c), icon->m_nY + 7,
                  kTextDigit + static_cast<unsigned char>(count[c]), kInterfacePack, kAltarWhite);
    }
  }

  const bool playing = m_EffectA.Draw(m_nScreenX + kAltarEffectX, m_nScreenY + kAltarEffectY);
  m_EffectB.Draw(m_nScreenX + kAltarEffectX, m_nScreenY + kAltarEffectY);
  // m_bRewardEffect makes the end of the effect count once. The window is told to close only if
  // the newest row, the last in the list, belongs to the chooser saved when the effect began.
  if (!playing && m_bRewardEffect) {
    m_bRewardEffect = 0;
    if (!island.m_Rows.empty() && island.m_Rows.back().strName == m_strSavedChooser) {
      CSelfHelper::PushFrameMsg(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_CLOSE, 0);
    }
  }

  const bool counting = GetTickCount() - m_dwCreated < kCountUpMs;
  const int rows = static_cast<int>(island.m_Rows.size()) < kRows ? static_cast<int>(island.m_Rows.size()) : kRows;
  for (int k = 0; k < rows; k++) {
    // A reference, because the count-up below writes the shown value back into the shared row.
    SVolcanoRewardRow& row = island.m_Rows[k];
    // A nameless row is skipped but keeps its place, as y depends on the index.
    if (row.strName.empty()) continue;
    const int x = kAltarRowX, y = kAltarRowY + kAltarRowStep * k;
    if (row.strName == island.m_strChooser && g_pGraphic) {
      g_pGraphic->DrawRect(kAltarRowFrame, m_nScreenX + x, m_nScreenY + y, m_nScreenX + x + kAltarRowWidth, m_nScreenY + y + kAltarRowHeight, 1);
    }
    TextOut(x + 8, y + 3, row.strName.c_str(), kAltarBlack, 0, 0, 0, 1);
    if (counting) {
      // The current value is drawn before it advances, by up to 1111 a frame. After three seconds
      // the full experience is drawn, however far the count had come.
      DrawNumTexScaled(x + 120, y + 4, kAltarRowScale, kAltarRowScale, row.dwShown);
      row.dwShown = CountUp(row.dwShown, row.dwExp);
    } else {
      DrawNumTexScaled(x + 120, y + 4, kAltarRowScale, kAltarRowScale, row.dwExp);
    }
  }

  for (int i = 0; i < CVolcanoIslandMgr::kBags; i++) {
    const SRect r = BagRect(i);
    DrawTexById(r.x1 + 5, r.y1 + 4, kBagPicture, kBagPack, kAltarWhite);
  }
  // Opened bags are painted over the closed pictures, so this loop must follow the one above.
  // Numbers outside 1 to 10 are skipped because BagRect would place them off the grid.
  for (BYTE bag : island.m_OpenedBags) {
    if (bag < 1 || bag > CVolcanoIslandMgr::kBags) continue;
    const SRect r = BagRect(bag - 1);
    DrawTexById(r.x1 + 5, r.y1 + 4, kOpenedBagPicture, kInterfacePack, kAltarWhite);
  }

  // Drawn last so that the count lies on top of the rest of the window's picture.
  if (island.m_bOpening) RunOpeningCountdown();
}

// ---- lucky clover window -------------------------------------------------

CUseLuckyWnd::CUseLuckyWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  ClassValues().bFlag = true;
}

int CUseLuckyWnd::UseOption(int look) {
  if (look == kUseLook) return 1;
  if (look == kBuyLook) return 2;
  return -1;
}

void CUseLuckyWnd::OnCreate() {
  GUARD("CUseLuckyWnd::OnCreate");
  m_strFirst =
      "     在打开袋子时使用“幸运草”，将会有意想不到的惊喜哦！强烈建议您使用幸运草打开袋子。请选择是否使用幸运草开打袋子。";
  m_strSecond.clear();
  m_dwCreated = GetTickCount();
  CSelfHelper* self = GetSelfHelper();
  // Whether the pack holds a clover settles the look, and UseOption later turns that look into the
  // option. Without one, the shop note is added and the buy button is created disabled and hidden,
  // which leaves the skip button to answer with.
  if (self && self->FindPackGoodByLooks(kCloverLooks)) {
    m_nUseLook = kUseLook;
    m_pUse = AddLookButton(this, 50, 200, kUseLook, nullptr);
  } else {
    m_strSecond = "             （幸运草在商城购买）";
    m_nUseLook = kBuyLook;
    m_pUse = AddLookButton(this, 27, 200, kBuyLook, nullptr);
    if (m_pUse) {
      m_pUse->SetEnable(0);
      m_pUse->SetShow(0);
    }
  }
  m_pSkip = AddLookButton(this, 195, 200, kSkipLook, nullptr);
}

bool CUseLuckyWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CUseLuckyWnd::Msg");
  if (code == CN_CLICK && m_pUse && data == reinterpret_cast<intptr_t>(m_pUse)) {
    const int option = UseOption(m_nUseLook);
    // A look that UseOption does not know gives -1 and starts no opening, though the window still
    // closes.
    if (option >= 0) g_VolcanoIslandMgr.StartBagOpen(option);
    OnClickCloseButton();
    return true;
  }
  if (code == CN_CLICK && m_pSkip && data == reinterpret_cast<intptr_t>(m_pSkip)) {
    g_VolcanoIslandMgr.StartBagOpen(0);
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CUseLuckyWnd::OnDraw() {
  // Focus is taken again on each frame of the first 600 ms. This stands before the font test, so
  // it works even when no text can be drawn.
  if (GetTickCount() - m_dwCreated < kFocusMs) SetFocus();
  if (!g_pFontCache) return;
  const DWORD colour = GetColor();
  // The mask keeps the window colour's alpha and drops the rest, giving black that follows the
  // window's transparency: 0x80FFFFFF becomes 0x80000000. The second text also keeps the red byte
  // and becomes 0x80FF0000.
  g_pFontCache->DrawScrollText(m_nScreenX + kAltarCloverTextX, m_nScreenY + kAltarCloverFirstY, m_strFirst.c_str(),
                               colour & 0xFF000000, kAltarCloverTextWidth, kAltarCloverTextHeight, 0, 0, kAltarCloverLineGap, 0);
  if (!m_strSecond.empty()) {
    g_pFontCache->DrawScrollText(m_nScreenX + kAltarCloverTextX, m_nScreenY + kAltarCloverSecondY, m_strSecond.c_str(),
                                 colour & 0xFFFF0000, kAltarCloverTextWidth, kAltarCloverTextHeight, 0, 0, kAltarCloverLineGap, 0);
  }
}
