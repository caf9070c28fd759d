/*
 * Draws lists of queued texture records and plays sequences of effects, both through the texture
 * manager and the renderer. A record whose picture is not there yet is skipped for the frame while
 * its run of pictures is requested. The player walks its sequence with an index and a frame
 * counter: each Draw first moves on from a finished effect, then draws, starts the sound and
 * counts. Both paths set blend mode 0 after drawing, so later draws do not inherit theirs.
 */
#include "world/TexShow.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "world/Character.h"

namespace {

const DWORD kDrawNow = 0x40000000;  // wanted for this frame
const DWORD kRequest = 0x80000000;  // only asked for
const int kLoadKind = 2;
const int kEffectPackBase = 33;     // an effect's pack byte counts from here
const int kNumberKind = 11;
const DWORD kNoColour = 0xFFFFFFFF;

const effect_des_t* EffectDes(int id) { return g_pCharacter ? g_pCharacter->m_MagicShow.GetEffectDes(id) : nullptr; }

void DrawRecord(const tex_show_t& r) {
  CTexture* picture = g_pTexManage ? g_pTexManage->GetTex2(0, static_cast<DWORD>(r.nImage), kDrawNow, kLoadKind) : nullptr;
  if (!picture) {
    if (!g_pTexManage) return;
    // The wide counter lets the loop end even when nLastId is the largest 32-bit value.
    for (int64_t id = r.nFirstId; id <= r.nLastId; ++id) {
      g_pTexManage->GetTex2(0, static_cast<DWORD>(id), kRequest, kLoadKind);
    }
    return;
  }
  g_pGraphic->SetBlendMode(r.nBlend);
  const float s = r.fScale;
  switch (r.nKind) {
    case 1:
      g_pGraphic->DrawTexturePart(r.nX, r.nY, picture, r.nWidth, r.nHeight, kNoColour);
      return;
    case 2:
      g_pGraphic->DrawTextureZoom(r.nX, r.nY, picture, s, s, r.dwColour, nullptr);
      return;
    case 3: {
      // Grows or shrinks about the picture's centre.
      const int x = r.nX + static_cast<int>((1 - s) * 0.5f * picture->GetImageWidth());
      // At scale 0.5 a picture 100 pixels wide and high moves 25 pixels right and down; at scale 2
      // it moves 50 left and up.
      const int y = r.nY + static_cast<int>((1 - s) * 0.5f * picture->GetImageHeight());
      g_pGraphic->DrawTextureZoom(x, y, picture, s, s, r.dwColour, nullptr);
      return;
    }
    default: {
      // Flipped pictures turn about their canvas: 512 or 256 pixels wide.
      int x = r.nX;
      if (s < 0) {
        const int offsetX = picture->GetOffsetX();
        x += picture->GetWidth() + offsetX >= 512 ? 1024 - 2 * offsetX : 256 - 2 * offsetX;
      }
      g_pGraphic->DrawTextureZoom(x, r.nY, picture, s, std::fabs(s), r.dwColour, nullptr);
      return;
    }
  }
}

}  // namespace

void DrawTexShow(const tex_show_t* first) {
  GUARD("DrawTexShow");
  if (!g_pGraphic) return;
  for (const tex_show_t* r = first; r; r = r->pNext) {
    if (r->nKind >= 0 && r->nKind < 10) {
      DrawRecord(*r);
    } else if (r->nKind == kNumberKind && g_pFontCache) {
      // Here nImage is the number to show, not a picture key; the longest int, -2147483648, takes
      // 12 bytes with its zero.
      char text[16];
      std::snprintf(text, sizeof(text), "%d", r->nImage);
      g_pFontCache->DrawTextA(r->nX, r->nY, text, kNoColour, 1, 0, 0, 0);
    }
  }
  g_pGraphic->SetBlendMode(0);
}

void PreloadEffect(int effectId) {
  const effect_des_t* e = EffectDes(effectId);
  if (!e || !g_pTexManage) return;
  for (int i = 0; i < e->wImageCount; ++i) {
    g_pTexManage->GetTex(0, e->byPack + kEffectPackBase, e->wBase + i + 1, kRequest, kLoadKind);
  }
}

int CMagicEffectPlayer::Push(int effectId) {
  // After a stopped sequence has run out, the index equals the old length, so the next Draw plays
  // the effect added here.
  m_Sequence.push_back(effectId);
  PreloadEffect(effectId);
  return static_cast<int>(m_Sequence.size());
}

void CMagicEffectPlayer::Rewind() { m_nIndex = m_nCounter = m_nSavedCounter = 0; }

void CMagicEffectPlayer::Clear() {
  m_Sequence.clear();
  m_nIndex = m_nCounter = m_nSavedCounter = 0;
  m_nMode = MODE_STOP;
}

bool CMagicEffectPlayer::Draw(int x, int y) {
  GUARD("CMagicEffectPlayer::Draw");
  if (!IsValidIndex(m_nIndex)) return false;
  const int speed = SpeedFactor();
  const int heldSound = m_nSound;
  const effect_des_t* e = EffectDes(m_Sequence[m_nIndex]);
  // With a duration of 10 and a factor of 1, counters 0 to 9 are drawn and the call that finds 10
  // moves on.
  if (e && m_nCounter >= e->wDuration * speed) {
    ++m_nIndex;
    m_nCounter = 0;
    m_nSound = -1;
  }
  if (m_nIndex >= static_cast<int>(m_Sequence.size())) {
    if (m_nMode == MODE_REPEAT) {
      m_nIndex = m_nCounter = 0;
      m_nSound = -1;
    } else if (m_nMode == MODE_HOLD) {
      // The last picture stays, and so does its sound: it plays once.
      m_nIndex = static_cast<int>(m_Sequence.size()) - 1;
      // The counter went to 0 above, so the last drawn one is put back; the next call finds the
      // effect finished and returns here.
      m_nCounter = m_nSavedCounter;
      m_nSound = heldSound;
    }
  }
  if (!IsValidIndex(m_nIndex)) return false;
  e = EffectDes(m_Sequence[m_nIndex]);
  if (!e) return false;
  // An effect without pictures or without a duration has nothing to draw.
  const int cycle = e->wDuration * speed;
  if (cycle > 0 && e->wImageCount > 0 && g_pTexManage && g_pGraphic) {
    // Spreads the pictures evenly over the cycle: 5 pictures in a cycle of 20 give step 35 / 20 =
    // 1 at counter 7, so image wBase + 2. The product is taken in 64 bits so that a large counter
    // does not overflow.
    const WORD step = static_cast<WORD>(static_cast<int64_t>(m_nCounter) * e->wImageCount / cycle);
    const int image = e->wBase + 1 + step % e->wImageCount;
    if (CTexture* picture = g_pTexManage->GetTexImm(0, e->byPack + kEffectPackBase, image, kLoadKind)) {
      g_pGraphic->SetBlendMode(e->byBlend);
      g_pGraphic->DrawTextureNL(x + e->nOffsetX, y + e->nOffsetY, picture, kNoColour);
      g_pGraphic->SetBlendMode(0);
    }
  }
  // The sound sits at the player.
  if (m_nSound == -1 && g_pAudio && g_pCharacter && g_pCharacter->m_nX && g_pCharacter->m_nY) {
    const int px = g_pCharacter->m_nX, py = g_pCharacter->m_nY;
    // -1 marks a sound still to start; storing the result keeps later frames from starting it
    // again, unless the call itself hands back -1.
    m_nSound = AudioPlayEffectSound(e->wId, px, px, py, py, 1);
  }
  m_nSavedCounter = m_nCounter;
  if (!m_nEndFlag) ++m_nCounter;
  return true;
}
