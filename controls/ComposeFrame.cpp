/*
 * Runs the compose panel as a timed state machine that moves on while it is drawn. Msg and the
 * expiry checks go through SwitchState, which stamps the start and length of a phase; OnDraw
 * measures the time since then, draws the count-down or the flash, and enables the slots only when
 * idle. The result tip has a clock of its own and outlives the phases. DoCompose reads the shared
 * compose pack through one extra hidden slot control.
 */
#include "controls/ComposeFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "model/character/PetRequest.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/MagicShow.h"

namespace {

constexpr float kComposeSlotStep = 0.7853975f;  // an eighth of a turn
constexpr float kComposeSlotStart = -1.570795f;  // the top
constexpr int kComposeSlotHalfWidth = 17, kComposeSlotHalfHeight = 22;

// Pet request sub-operations of the compose panel.
constexpr WORD kComposeSend = 5, kComposeCancel = 4;
constexpr WORD kComposeCancelCode = 249;
constexpr int kComposeBufferSize = 1024;

// The three picture runs lie end to end: 2700-2724 for the ring, 2725-2739 for success and
// 2740-2754 for failure, so a longer run would reach into the next.
constexpr int kRingFirstPicture = 2700, kRingPictures = 25;
constexpr int kSuccessFirstPicture = 2725, kFailureFirstPicture = 2740, kFlashPictures = 15;
constexpr int kFlashHalf = 64;  // the flash pictures are drawn about the slot's centre
constexpr DWORD kComposeDigitEffect = 3032;
constexpr int kEffectPackBase = 33;
constexpr int kComposeTipY = 90;
constexpr DWORD kComposeTipOpaque = 5000;

constexpr DWORD kDrawNow = 0x40000000, kAskOnly = 0x80000000;
constexpr int kComposeLoadKind = 2;

// The server's compose results: the text and whether the flash is a success.
struct SComposeResult {
  int code;
  const char* text;
  bool success;
  int colourIndex;  // of the game's palette
};
const SComposeResult kComposeResults[] = {
    {243, "分解失败", false, 224},
    {244, "分解成功", true, 224},
    {245, "合成失败", false, 224},
    {246, "合成成功", true, 251},
};
constexpr int kRefusedColourIndex = 255;
constexpr char kRefusedText[] = "？？？";

struct SComposeTitle {
  int kind, picture;
};
const SComposeTitle kComposeTitles[] = {{10, 4492}, {11, 4493}, {12, 4494}, {13, 4495}, {19, 4496}};

// Without game data the colour is opaque white, which still has the full alpha byte that the fade
// in DrawResTip needs.
DWORD PaletteColour(int index) { return g_pGameData ? g_pGameData->GetColor(index) : 0xFFFFFFFF; }

CTexture* ComposeTex(int pack, int picture, DWORD flags) {
  return g_pTexManage ? g_pTexManage->GetTex(0, pack, picture, flags, kComposeLoadKind) : nullptr;
}

// Draws a picture so that its drawn area is centred on (x, y).
void DrawCentred(CTexture* tex, int x, int y) {
  if (!tex || !g_pGraphic) return;
  g_pGraphic->DrawTex(x - tex->GetWidth() / 2 - tex->GetOffsetX(), y - tex->GetHeight() / 2 - tex->GetOffsetY(), tex,
                      0xFFFFFFFF);
}

}  // namespace

CComposeFrame::CComposeFrame() {
  m_Hsv.SetARGB(m_dwChaserColour);
  m_Hsv.RGBToHSV();
}

void CComposeFrame::OnCreate() {
  m_nCentreX = m_nWidth / 2;
  m_nCentreY = m_nHeight / 2;
  CCtrlGoodIcon::ClearItems(kComposePack, 0);
  for (int i = 0; i < kSlotCount; i++) {
    // Slot 0 sits at the top and the angle grows clockwise, as y runs downward: slot 2 has angle 0
    // and an x offset of 83. The cast below cuts toward zero, so the half shifts negative offsets
    // too: the top slot's -83 becomes -82 with it.
    const float a = static_cast<float>(i) * kComposeSlotStep + kComposeSlotStart;
    const float bias = m_bTruncateRing ? 0.0f : 0.5f;
    const int x = static_cast<int>(std::cos(a) * kRingRadius + bias) + m_nCentreX - kComposeSlotHalfWidth;
    const int y = static_cast<int>(std::sin(a) * kRingRadius + bias) + m_nCentreY - kComposeSlotHalfHeight;
    m_pSlots[i] = new CCtrlGoodIcon;
    AddControl(m_pSlots[i], -1);
    m_pSlots[i]->Create(this, x, y, kComposePack, i);
  }
  // The pack's mode is set here alone; a later SetComposeType changes only the frame's field, so
  // the kind must be known before creation.
  CCtrlGoodIcon::SetPackMode(kComposePack, m_nComposeType);
  m_pWalker = new CCtrlGoodIcon;
  AddControl(m_pWalker, -1);
  m_pWalker->Create(this, 0, 0, kComposePack, 0);
  // The walker is an ordinary slot control, disabled and hidden because DoCompose moves its slot
  // number about.
  m_pWalker->SetEnable(0);
  m_pWalker->SetShow(0);
}

CCtrlGoodIcon* CComposeFrame::GetItemSlot(int index) const {
  return index >= 0 && index < kSlotCount ? m_pSlots[index] : nullptr;
}

void CComposeFrame::Clear() {
  // The items go back before the server is told, and the request is sent even when the pack was
  // empty. State and tip stay as they are.
  CCtrlGoodIcon::ReturnItems(kComposePack, 0);
  if (g_pGameControl && g_pCharacter) {
    g_pGameControl->SEND_PetSkill(static_cast<int32_t>(g_pCharacter->GetId()), kComposeCancel, kComposeCancelCode, 0,
                                  0);
  }
}

void CComposeFrame::DoCompose() {
  if (!m_pWalker) return;
  const int reserved = m_pWalker->GetCurNum();
  if (reserved <= 0) return;
  std::vector<BYTE> buffer(kComposeBufferSize, 0);
  ByteWriter w(buffer.data(), kComposeBufferSize);
  // This count is provisional and moves the writer past the first word; the number of serials
  // really written replaces it below.
  w.U32(static_cast<DWORD>(reserved));
  int serials = 0;
  // The count word leaves room for 255 serials; a larger count can only name
  // slots beyond the pack, which hold no records.
  const int walked = std::min(reserved, kComposeBufferSize / 4 - 1);
  for (int i = 0; i < walked; i++) {
    m_pWalker->m_nSlot = i;
    const tagGood* good = m_pWalker->GetGood();
    // GetGood is null beyond the capacity and for an item that a guide step hides, so such slots
    // are left out as well.
    if (!good || !good->GetSerial()) continue;
    w.U32(good->GetSerial());
    serials++;
  }
  // Reset before the early return, so that the walker ends at slot 0 on both ways out.
  m_pWalker->m_nSlot = 0;
  if (serials == 0) return;
  ByteWriter count(buffer.data(), 4);
  count.U32(static_cast<DWORD>(serials));
  // Three serials make 4 + 4 * 3 = 16 bytes. The buffer must be in place before SEND_PetSkill,
  // which is handed only this length.
  const int length = 4 + 4 * serials;
  PetRequestBuffer() = std::move(buffer);
  if (g_pGameControl && g_pCharacter) {
    g_pGameControl->SEND_PetSkill(static_cast<int32_t>(g_pCharacter->GetId()), kComposeSend,
                                  static_cast<WORD>(m_nComposeType), length, m_wComposeParam);
  }
}

void CComposeFrame::SetResTip(const char* text, DWORD colour) {
  // A null text becomes an empty one. The clock restarts with each call, so a new text gets its
  // full time.
  m_strTip = text ? text : "";
  m_dwTipColour = colour;
  m_dwTipStart = GetTickCount();
  m_bTipShown = true;
}

bool CComposeFrame::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == PET_COMPOSE_COUNTDOWN) {
    // The clamp keeps the milliseconds within a DWORD: 65535 seconds are 65,535,000 ms.
    SwitchState(kCountDown, static_cast<int>(std::clamp<intptr_t>(type, 0, 0xFFFF)));
  } else if (code == PET_COMPOSE_RESULT) {
    const auto* result = std::find_if(std::begin(kComposeResults), std::end(kComposeResults),
                                      [type](const SComposeResult& r) { return r.code == type; });
    if (result == std::end(kComposeResults)) {
      // An unknown result ends the count-down without a flash and leaves an earlier tip alone.
      SwitchState(kIdle);
    } else {
      SwitchState(result->success ? kSuccessFlash : kFailureFlash);
      SetResTip(result->text, PaletteColour(result->colourIndex));
    }
  } else if (code == PET_COMPOSE_REFUSED) {
    SetResTip(kRefusedText, PaletteColour(kRefusedColourIndex));
  }
  return CControlContainer::Msg(code, type, data);
}

void CComposeFrame::SwitchState(int state, int seconds) {
  // The glow colour is kept in the slots, which go on drawing it until it is zeroed, so leaving
  // the count-down has to clear it.
  if (m_nState == kCountDown && state != kCountDown) ClearGlow();
  m_nState = state;
  m_dwPhaseStart = GetTickCount();
  if (state == kCountDown) {
    m_dwPhaseLength = static_cast<DWORD>(seconds) * 1000;
    // The first draw a few milliseconds later already counts as a new second: of 5 seconds, 4984
    // ms left give 4, and the chaser changes colour.
    m_nShownSecond = seconds;
  } else if (state == kSuccessFlash || state == kFailureFlash) {
    m_dwPhaseLength = kFlashLength;
  } else {
    m_dwPhaseLength = 0;
  }
}

float CComposeFrame::CountDownProgress() {
  if (m_nState != kCountDown) return -1.0f;
  // Unsigned subtraction stays right when the tick count wraps. A length of 0 leaves by the test
  // below, which keeps the division from a zero divisor.
  const DWORD elapsed = GetTickCount() - m_dwPhaseStart;
  if (elapsed >= m_dwPhaseLength) {
    SwitchState(kIdle);
    return -1.0f;
  }
  return static_cast<float>(elapsed) / static_cast<float>(m_dwPhaseLength);
}

void CComposeFrame::ClearGlow() {
  for (CCtrlGoodIcon* slot : m_pSlots) {
    if (slot) slot->m_dwGlowColour = 0;
  }
}

int CComposeFrame::FlashPicture(int state, DWORD elapsed) {
  if ((state != kSuccessFlash && state != kFailureFlash) || elapsed >= kFlashLength) return -1;
  // After 500 ms a failure stands at 0.25 * 15 = 3.75, picture 3, and a success at twice that,
  // picture 7. From 1000 ms on a success reaches 15 or more and gives -1.
  float t = static_cast<float>(elapsed) / static_cast<float>(kFlashLength);
  if (state == kSuccessFlash) t *= 2.0f;
  const int index = static_cast<int>(t * kFlashPictures);
  return index >= 0 && index < kFlashPictures ? index : -1;
}

// The step climbs as f falls: 0.5 gives 4. Step 8, at f = 0, lights the same slots as step 0,
// since the caller takes the slot number modulo 8.
int CComposeFrame::ChaserStep(float f) { return std::clamp(static_cast<int>((1.0f - f) * 8.0f), 0, 8); }

int CComposeFrame::TipAlpha(DWORD elapsed) {
  if (elapsed >= kTipDuration) return 0;
  if (elapsed < kComposeTipOpaque) return 255;
  // At 7500 ms the share is 2500 / 5000 = 0.5 and the alpha 128.
  const float share = static_cast<float>(kTipDuration - elapsed) / static_cast<float>(kTipDuration - kComposeTipOpaque);
  return static_cast<int>(std::lround(share * 255.0f));
}

int CComposeFrame::TitlePicture(int kind) {
  for (const SComposeTitle& t : kComposeTitles) {
    if (t.kind == kind) return t.picture;
  }
  return 0;
}

void CComposeFrame::OnDraw() {
  const DWORD now = GetTickCount();
  if (m_nState == kCountDown) {
    DrawCountDown(now);
  } else if (m_nState == kSuccessFlash || m_nState == kFailureFlash) {
    DrawFlash(now);
  }
  // This follows the phase drawing, which may just have gone idle, so the slots open in the same
  // frame.
  for (CCtrlGoodIcon* slot : m_pSlots) {
    if (slot) slot->SetEnable(m_nState == kIdle ? 1 : 0);
  }
  DrawResTip(now);
}

void CComposeFrame::DrawCountDown(DWORD now) {
  const DWORD elapsed = now - m_dwPhaseStart;
  if (elapsed >= m_dwPhaseLength) {
    SwitchState(kIdle);
    return;
  }
  const DWORD left = m_dwPhaseLength - elapsed;
  const int second = static_cast<int>(left / 1000);
  if (second != m_nShownSecond) {
    m_nShownSecond = second;
    // left cannot be 0 here, as an expired phase has returned. The turn is a random share of the
    // colour circle: 1246 of 4984 ms gives 90 degrees.
    const DWORD turn = static_cast<DWORD>(platform::Random()) % left;
    m_Hsv.AddHue(static_cast<float>(turn) * 360.0f / static_cast<float>(left));
    m_Hsv.HSVToRGB();
    m_dwChaserColour = m_Hsv.GetARGB();
  }
  // The part of the current second still to run: 3250 ms left give second 3 and f = 0.25.
  const float f = static_cast<float>(left - 1000u * static_cast<DWORD>(second)) / 1000.0f;
  const int k = ChaserStep(f);
  ClearGlow();
  const DWORD rgb = m_dwChaserColour & 0x00FFFFFF;
  // The leading slot glows opaque and the one behind it at about half: k = 4 lights slot 3 fully
  // and slot 2 faintly.
  if (m_pSlots[(k + 7) % kSlotCount]) m_pSlots[(k + 7) % kSlotCount]->m_dwGlowColour = 0xFF000000 | rgb;
  if (m_pSlots[(k + 6) % kSlotCount]) m_pSlots[(k + 6) % kSlotCount]->m_dwGlowColour = 0x7F000000 | rgb;

  const int ring = kRingFirstPicture + std::clamp(static_cast<int>(f * kRingPictures), 0, kRingPictures - 1);
  DrawCentred(ComposeTex(kInterfacePack, ring, kDrawNow), m_nScreenX + m_nCentreX, m_nScreenY + m_nCentreY);
  ComposeTex(kInterfacePack, ring + 1, kAskOnly);
  DrawDigits(second, f);
}

// The seconds in the digit pictures of the count-down effect, shrinking from
// three times their size and fading within each second.
void CComposeFrame::DrawDigits(int second, float f) {
  const effect_des_t* e = g_pCharacter ? g_pCharacter->m_MagicShow.GetEffectDes(kComposeDigitEffect) : nullptr;
  if (!e || !g_pGraphic) return;
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", second);
  const float zoom = 3.0f * f;
  const int step = static_cast<int>(20.0f * zoom);
  // At f = 0.5 the zoom is 1.5 and a digit takes 30 pixels, so a number of two digits starts 30
  // left of the centre.
  int x = m_nScreenX + m_nCentreX - length * step / 2;
  const int y = m_nScreenY + m_nCentreY - static_cast<int>(30.0f * f);
  const DWORD alpha = static_cast<DWORD>(std::lround(f * 255.0f));
  g_pGraphic->SetBlendMode(e->byBlend);
  g_pGraphic->SetBlendMode(20);
  for (int i = 0; i < length; i++) {
    // The character '0' is 48, so the digits 0-9 take the pictures wBase + 1 to wBase + 10.
    const int picture = e->wBase + static_cast<unsigned char>(text[i]) - 47;
    if (CTexture* digit = ComposeTex(e->byPack + kEffectPackBase, picture, kDrawNow)) {
      g_pGraphic->DrawTextureZoom(x, y, digit, zoom, zoom, alpha << 24 | 0x00FFFFFF, nullptr);
    }
    x += step;
  }
  g_pGraphic->SetBlendMode(21);
  g_pGraphic->SetBlendMode(0);
}

void CComposeFrame::DrawFlash(DWORD now) {
  const DWORD elapsed = now - m_dwPhaseStart;
  if (elapsed >= m_dwPhaseLength) {
    SwitchState(kIdle);
    return;
  }
  const int index = FlashPicture(m_nState, elapsed);
  // In the second half of a success there is no picture, yet the state lasts the whole 2000 ms and
  // the slots stay disabled until then.
  if (index < 0 || !g_pGraphic) return;
  const int first = m_nState == kSuccessFlash ? kSuccessFirstPicture : kFailureFirstPicture;
  CTexture* tex = ComposeTex(kInterfacePack, first + index, kDrawNow);
  ComposeTex(kInterfacePack, first + index + 1, kAskOnly);
  if (!tex) return;
  g_pGraphic->SetBlendMode(4);
  for (CCtrlGoodIcon* slot : m_pSlots) {
    if (!slot || slot->NoRefGood()) continue;
    g_pGraphic->DrawTex(slot->m_nScreenX + slot->m_nWidth / 2 - kFlashHalf,
                        slot->m_nScreenY + slot->m_nHeight / 2 - kFlashHalf, tex, 0xFFFFFFFF);
  }
  g_pGraphic->SetBlendMode(0);
}

void CComposeFrame::DrawResTip(DWORD now) {
  if (!m_bTipShown) return;
  const DWORD elapsed = now - m_dwTipStart;
  if (elapsed >= kTipDuration) {
    m_bTipShown = false;
    return;
  }
  const DWORD alpha = static_cast<DWORD>(TipAlpha(elapsed));
  // The mask is a bitwise AND, so the alpha follows TipAlpha exactly only when the tip colour's
  // own alpha is 0xFF.
  TextOutAlign(0, kComposeTipY, m_nWidth, m_strTip.c_str(), 1, m_dwTipColour & (alpha << 24 | 0x00FFFFFF), 0, 0, 0,
               1);
}

void CComposeFrame::Draw() {
  CControlContainer::Draw();
  if (m_nState != kCountDown) return;
  // Drawn after the container, so the title lies over its content; a kind without an entry, such
  // as 18, gives 0 and no title.
  if (const int title = TitlePicture(m_nComposeType)) DrawTexById(0, -25, title, kInterfacePack, 0xFFFFFFFF);
}
