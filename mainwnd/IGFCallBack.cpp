/*
 * Serves the callbacks through which the framework draws, measures pictures, queries packs, sends
 * packets and reads player data, passing nearly all of them on to the client's global objects. A
 * missing global turns a call into a no-op or a 0, false or empty result. Pictures are named by
 * image and pack number: drawing requests them and skips those still loading, while size, hit test
 * and animation calls load them at once. Visits are deferred through a timer, with the owner's
 * name held in static storage until the code arrives.
 */
#include "mainwnd/IGFCallBack.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/MsgTimer.h"
#include "mainwnd/MainWnd.h"
#include "net/GameNet.h"
#include "platform/win32/Window.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "worldview/GameWnd.h"

namespace {

constexpr int kPortraitWidth = 70, kPortraitHeight = 72;
constexpr float kIgfPortraitZoom = 0.8f;
constexpr int kBagPack = 1, kShortcutPack = 6;

// Loaded at once, or null when the picture does not exist.
CTexture* NowPicture(int image, int pack) { return g_pTexManage ? g_pTexManage->GetTexImm(0, pack, image, 0) : nullptr; }
// Asked for: null while it is still loading.
CTexture* AskedPicture(int image, int pack) { return g_pTexManage ? g_pTexManage->GetTex(0, pack, image, 0, 0) : nullptr; }

// Alignment 1 centres on the coordinate, 2 ends at it, and other values start there. With
// coordinate 100 and size 30 the results are 85, 70 and 100.
int Aligned(int coordinate, int size, int alignment) {
  if (alignment == 1) return coordinate - size / 2;
  if (alignment == 2) return coordinate - size;
  return coordinate;
}

// The owner names of the last visits, kept until the deferred codes arrive.
std::string& VisitedOwner(int which) {
  // Static, because the timer carries only a pointer to the characters, which must outlive the
  // visit call. Restaurant and garden have separate slots, so one kind of visit does not overwrite
  // the other's name.
  static std::string owners[2];
  return owners[which];
}

CGameWnd* WorldView() { return g_pMainWnd ? g_pMainWnd->m_pGameWnd : nullptr; }

}  // namespace

// Repacks the caller's looks block into the layout the figure expects. Short or null input is
// padded with zeros and longer input is cut. Bytes 0 to 8 keep their place, byte 9 of the result
// stays 0, and given bytes 9 to 11 move up by one.
void CIGFDrawCharacter::SetLooks(const BYTE* block, int length) {
  BYTE given[kLooksBytes] = {};
  if (block && length > 0) std::memcpy(given, block, static_cast<size_t>(std::min(length, kLooksBytes)));
  BYTE looks[CDrawCharacter::kLooksBytes] = {};
  std::memcpy(looks, given, 8);
  looks[8] = given[8];  // widened: the high byte stays 0
  looks[10] = given[9];
  looks[11] = given[10];
  looks[12] = given[11];
  m_Figure.SetLooks(looks);
}

void CIGFCallBack::SendToServer(const BYTE* buffer, int length) {
  if (g_pGameNet && buffer && length > 0) g_pGameNet->SendBuf(0, buffer, length, true);
}

// Loads at once so that the first call already gives the real size. A picture that does not exist
// measures 0 by 0, and either output pointer may be null.
void CIGFCallBack::GetTextureSize(int image, int pack, int* width, int* height) {
  CTexture* tex = NowPicture(image, pack);
  if (width) *width = tex ? tex->GetImageWidth() : 0;
  if (height) *height = tex ? tex->GetImageHeight() : 0;
}

// A picture still loading is skipped for this call, so the caller has to keep drawing until it
// appears. Alignment needs the picture's size and therefore comes after the null check.
void CIGFCallBack::DrawTexture(int x, int y, int image, int pack, DWORD colour, int alignX, int alignY) {
  CTexture* tex = AskedPicture(image, pack);
  if (!tex || !g_pGraphic) return;
  g_pGraphic->DrawTex(Aligned(x, tex->GetImageWidth(), alignX), Aligned(y, tex->GetImageHeight(), alignY), tex, colour);
}

void CIGFCallBack::DrawTextureZoom(int x, int y, int image, int pack, float scaleX, float scaleY, DWORD colour) {
  CTexture* tex = AskedPicture(image, pack);
  if (tex && g_pGraphic) g_pGraphic->DrawTextureZoom(x, y, tex, scaleX, scaleY, colour, nullptr);
}

bool CIGFCallBack::HitTest(int x, int y, int image, int pack) {
  CTexture* tex = NowPicture(image, pack);
  // Only the result 2 counts as a hit; other results are a miss.
  return tex && tex->IsPointInTex(x, y) == 2;
}

void CIGFCallBack::DrawText(int x, int y, const char* text, DWORD colour, int align, int, int wordA, int wordB,
                            int fontMode, int wordC) {
  if (!text || !g_pFontCache) return;
  // Measured only when centring or right-aligning needs it, in the same font mode as the drawing
  // so that the width matches.
  const int width = align == 1 || align == 2 ? STRLEN(text, fontMode) : 0;
  g_pFontCache->DrawTextA(Aligned(x, width, align), y, text, colour, fontMode, static_cast<BYTE>(wordA),
                          static_cast<DWORD>(wordB), static_cast<BYTE>(wordC));
}

void CIGFCallBack::DrawRect(DWORD colour, int x, int y, int width, int height) {
  // The callee takes corners, not sizes: x 10 with width 5 gives a right edge of 14.
  if (g_pGraphic) g_pGraphic->DrawRect(colour, x, y, x + width - 1, y + height - 1, 1);
}

void CIGFCallBack::FillRect(DWORD colour, int x, int y, int width, int height) {
  if (g_pGraphic) g_pGraphic->FillRect(colour, x, y, x + width - 1, y + height - 1);
}

int CIGFCallBack::GetScreenWidth() { return g_pGraphic ? g_pGraphic->GetWidth() : 0; }
int CIGFCallBack::GetScreenHeight() { return g_pGraphic ? g_pGraphic->GetHeight() : 0; }
const char* CIGFCallBack::GetPlayerName() { return g_pGameData ? g_pGameData->GetCharName() : ""; }

// Gives null when memory runs out, so the caller must check, and must return the figure through
// DeleteDrawCharacter.
IIGFDrawCharacter* CIGFCallBack::CreateDrawCharacter() { return new (std::nothrow) CIGFDrawCharacter; }
void CIGFCallBack::DeleteDrawCharacter(IIGFDrawCharacter* figure) { delete figure; }

void CIGFCallBack::VisitRestaurant(const char* owner) {
  VisitedOwner(0) = owner ? owner : "";
  CMsgTimer::AddTimer(kVisitDelayFrames, BC_VISIT_RESTAURANT, 0, reinterpret_cast<intptr_t>(VisitedOwner(0).c_str()), 1);
}

void CIGFCallBack::VisitGarden(const char* owner) {
  VisitedOwner(1) = owner ? owner : "";
  CMsgTimer::AddTimer(kVisitDelayFrames, BC_VISIT_GARDEN, 0, reinterpret_cast<intptr_t>(VisitedOwner(1).c_str()), 1);
}

void CIGFCallBack::StartTextureAnimation(int image, int pack, int msPerFrame, int repeats) {
  CTexture* tex = NowPicture(image, pack);
  // A texture that is already animating is left alone, so repeated calls do not restart it.
  if (tex && !tex->IsAutoAnimate()) tex->StartAnimation(msPerFrame, repeats);
}

void CIGFCallBack::StopTextureAnimation(int image, int pack) {
  if (CTexture* tex = NowPicture(image, pack)) tex->StopAnimation();
}

void CIGFCallBack::UpdateTextureAnimation(int image, int pack) {
  if (CTexture* tex = NowPicture(image, pack)) tex->AnimationUpdate();
}

void CIGFCallBack::SetTextureFrame(int image, int pack, int flag, int frame) {
  CTexture* tex = NowPicture(image, pack);
  if (!tex || tex->GetFrameCount() < 2) return;
  // Wraps in both directions: with 4 frames, 9 becomes 1 and -1 becomes 3. The check above also
  // keeps the divisor from being 0.
  tex->SetFrame(flag, ((frame % tex->GetFrameCount()) + tex->GetFrameCount()) % tex->GetFrameCount());
}

void CIGFCallBack::DrawSector(int x, int y, int radius, float angle, DWORD colour) {
  if (g_pGraphic) g_pGraphic->DrawSector(x, y, radius, angle, colour);
}

void CIGFCallBack::DrawOwnPortrait(int x, int y) {
  if (!g_pCharacter || !g_pMainWnd) return;
  CSelfHelper::DrawPortait(g_pMainWnd, x, y, kPortraitWidth, kPortraitHeight, g_pCharacter->GetLooks2(), 0,
                           g_pCharacter->GetSex(), kIgfPortraitZoom);
}

void CIGFCallBack::DrawPortrait(int x, int y, WORD, WORD look1, BYTE sex) {
  if (g_pMainWnd) {
    // The look is reread as signed 16 bits, so 0xFFFF is passed as -1.
    CSelfHelper::DrawPortait(g_pMainWnd, x, y, kPortraitWidth, kPortraitHeight, static_cast<int16_t>(look1), 0, sex,
                             kIgfPortraitZoom);
  }
}

// The first bag item of the look, then every one among the shortcut slots,
// summed in 16 bits as the framework reads it.
int CIGFCallBack::CountItemsByLook(int look) {
  WORD total = 0;
  int slots = 0;
  if (const tagGood* bag = CCtrlGoodIcon::FindPack(kBagPack, slots)) {
    for (int i = 0; i < slots; i++) {
      if (!bag[i].GetSerial() || bag[i].IsPet() || bag[i].GetLooks() != look) continue;
      total = static_cast<WORD>(total + bag[i].GetAmount());
      // Ends the bag scan at the first match, unlike the shortcut loop. Bag stacks of 5 and 7 with
      // shortcut stacks of 2 and 3 give 10.
      break;
    }
  }
  if (const tagGood* shortcuts = CCtrlGoodIcon::FindPack(kShortcutPack, slots)) {
    for (int i = 0; i < slots; i++) {
      if (shortcuts[i].GetSerial() && !shortcuts[i].IsPet() && shortcuts[i].GetLooks() == look) {
        total = static_cast<WORD>(total + shortcuts[i].GetAmount());
      }
    }
  }
  return total;
}

int CIGFCallBack::GetPlayerLevel() { return g_pCharacter ? g_pCharacter->GetLevel() : 0; }

// Hiding saves the view's hide-others flag and clears it; showing puts it back. Calls must
// alternate, hide first, because each hide overwrites the saved value.
void CIGFCallBack::ShowWorld(bool show) {
  static BYTE s_bSavedHide = 0;
  CGameWnd* view = WorldView();
  if (!view) return;
  if (!show) {
    s_bSavedHide = view->m_bHideOthers;
    view->m_bHideOthers = 0;
  } else {
    view->m_bHideOthers = s_bSavedHide;
  }
  view->m_bDrawScene = view->m_bDrawCharacters = show ? 1 : 0;
}

void CIGFCallBack::FeedMouseMove(LPARAM position) {
  // Injects the position as an ordinary mouse move message, with the packed coordinates unchanged.
  if (g_pInput) g_pInput->WndMessage(WM_MOUSEMOVE, 0, position);
}

bool CIGFCallBack::PackHasItemClass(int pack, int itemClass) { return CCtrlGoodIcon::PackHasItemClass(pack, itemClass); }

bool CIGFCallBack::PackHasItemClassShape(int pack, int itemClass, int shape) {
  return CCtrlGoodIcon::PackHasItemClassShape(pack, itemClass, shape);
}

bool CIGFCallBack::PackHasItemInList(int pack, const WORD* indices, int count) {
  return CCtrlGoodIcon::PackHasItemInList(pack, indices, count);
}

bool CIGFCallBack::PackHasItemId(int pack, int index) { return CCtrlGoodIcon::PackHasItemId(pack, index); }
