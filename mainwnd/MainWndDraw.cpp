// The root window's frame: the per-frame resets and deferred messages, every
// open window, the picture that follows the pointer, the hover tips, the
// automatic tips and the software cursor; and the HUD windows that depend on
// where the player is.
#include "mainwnd/MainWnd.h"

#include "character/CharEquipWnd.h"
#include "character/OtherPlayerWnds.h"
#include "controls/AutoTip.h"
#include "controls/CtrlTip.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "model/events/EventData.h"
#include "controls/SkillButton.h"
#include "gui/CtrlWindowS.h"
#include "gui/CtrlWindowSAuto.h"
#include "gui/HoverTipBox.h"
#include "gui/NewbieAim.h"
#include "model/house/Doodad.h"
#include "model/house/HouseData.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// Texture kinds are the packs the pictures come from; skill icons are in the
// interface pack.
constexpr int kItemPack = 5;
constexpr int kMoneyPicture = 2121;

constexpr int kSkillIconOffset = 26;     // an own skill's icon hangs up and left of the pointer
constexpr int kPetSkillIconOffset = 20;
constexpr int kCursorHotSpot = 16;       // cursor kinds 2, 3 and 7 are centred on the pointer
constexpr int kCursorKinds = 12;
constexpr int kArmedCursor = 5;          // the pointer carries the skill armed for a targeted cast
constexpr DWORD kCompositeInterval = 10000;  // ms between two recounts of the crafting pack
constexpr int kHoverTipMargin = 10;

// Hold modes of the local player.
enum : int { HOLD_NOTHING = 0, HOLD_ITEM = 1, HOLD_MONEY = 2, HOLD_ITEM_SPLIT = 3 };

constexpr int kNewbieLevel = 15;

CTexture* Picture(int pack, int id) { return g_pTexManage ? g_pTexManage->GetTex(0, pack, id, 0, 0) : nullptr; }

void DrawCentred(CTexture* tex, int x, int y) {
  if (!tex) return;
  g_pGraphic->DrawTex(x - tex->GetImageWidth() / 2, y - tex->GetImageHeight() / 2, tex, 0xFFFFFFFF);
}

// The hover-tip kinds and the builders that fill the tip for them; kind -2,
// and any kind not listed, is the id of a character or ground item of the map.
struct STipBuilder {
  int nKind;
  bool bNeedsObject;
  void (*pfn)(CCtrlTip& tip, void* object, int frame);
};

const STipBuilder kTipBuilders[] = {
    {-14, true, [](CCtrlTip& tip, void* o, int) {
       // The owner is a restaurant goods cell: its good, and its kind (1 garden produce).
       if (static_cast<CControl*>(o)->IsKindOf(&CRestaurantGoodCtrl::s_TagClass)) {
         const auto* cell = static_cast<const CRestaurantGoodCtrl*>(o);
         tip.DumpRestaurantInfo(&cell->m_Good, cell->m_nKind);
       }
     }},
    {-13, true, [](CCtrlTip& tip, void* o, int) { tip.DumpGuildSkill(o); }},
    {-12, false, [](CCtrlTip& tip, void* o, int) { tip.DumpDoodad(static_cast<const CDoodad*>(o)); }},
    {-11, true, [](CCtrlTip& tip, void* o, int) {
       // Only a skinned window offers the tip of the link under the pointer.
       auto* wnd = static_cast<CControl*>(o);
       if (wnd->IsKindOf(&CCtrlWindowS::s_TagClass))
         tip.DumpLinkText(static_cast<CCtrlWindowS*>(wnd)->m_strHoverLinkTip.c_str());
     }},
    {-10, false, [](CCtrlTip& tip, void* o, int) { tip.DumpCtrlAction(reinterpret_cast<intptr_t>(o)); }},
    {-9, false, [](CCtrlTip& tip, void*, int) { tip.DumpValueTips(); }},
    {-8, false, [](CCtrlTip& tip, void* o, int) { tip.DumpGameNameStatus(o); }},
    {-7, false, [](CCtrlTip& tip, void* o, int) { tip.DumpPsvPetSkill(o); }},
    {-6, false, [](CCtrlTip& tip, void*, int) { tip.DumpUidName(); }},
    {-5, true, [](CCtrlTip& tip, void* o, int) { tip.DumpPetSkill(o); }},
    {-4, true, [](CCtrlTip& tip, void* o, int) { tip.DumpSkill(o); }},
    {-3, true, [](CCtrlTip& tip, void* o, int) { tip.DumpInfo(static_cast<const tagGood*>(o)); }},
    {-1, true, [](CCtrlTip& tip, void* o, int frame) {
       tip.DumpControl(static_cast<CControl*>(o)->GetHoverTip(frame));
     }},
};

}  // namespace

void CMainWnd::Draw() {
  GUARD("CMainWnd::Draw");
  UpdateHudVisibility();
  if (g_bPetPackRequest) {
    g_bPetPackRequest = 0;
    Msg(WND_PET_SUB, 0, 0);
  }
  // The tip kind is found anew by this frame's windows.
  m_nCursorType = 0;
  if (CSelfHelper* helper = GetSelfHelper()) {
    helper->ClearUid();
    helper->ResetHoverTarget();
  }
  CSelfHelper::ExecuteFrameMsg();
  CCtrlMainWin::Draw();
  if (g_pCharacter) g_pCharacter->m_dwFrameTick = GetTickCount();
  // The guide targets are found anew in the next frame.
  SetNewbieArrowHidden(0);
  SetHomeGuideArrowHidden(0);
  SetGardenGuideArrowHidden(0);
  SetRestaurantGuideArrowHidden(0);
  AudioFrameUpdate();
  CHouseScene::DrawHeldDoodad();
  if (g_pGraphic) DrawHeldPicture();
  DrawHoverTip();
  g_HoverTipBox.Draw(kHoverTipMargin, kHoverTipMargin);
  CIGFMgr::GetSingleton()->Render();
  g_AutoTip.Draw();
  if (g_pGraphic) DrawSoftCursor();
  UpdateCompositePack();
}

// The skill being cast, the held item or the held money, under the pointer.
void CMainWnd::DrawHeldPicture() {
  const int mx = g_pInput ? g_pInput->GetCursorX() : m_nPointerX;
  const int my = g_pInput ? g_pInput->GetCursorY() : m_nPointerY;
  const int hold = g_pCharacter ? g_pCharacter->m_nHoldMode : HOLD_NOTHING;
  if (hold == HOLD_ITEM || hold == HOLD_ITEM_SPLIT) {
    DrawCentred(Picture(kItemPack, g_pCharacter->m_HandItem.GetLooks()), mx, my);
    return;
  }
  if (hold == HOLD_MONEY) {
    DrawCentred(Picture(kItemPack, kMoneyPicture), mx, my);
    return;
  }
  if (hold != HOLD_NOTHING || !CMagicDataMgr::GetCastSkill() || !CMagicDataMgr::CanCastAt(mx, my)) return;
  SCastInfo cast;
  CMagicDataMgr::GetCastInfo(cast);
  if (cast.nKind == CAST_OWN_SKILL) {
    CTexture* icon = Picture(kInterfacePack, CCtrlSkillButton::GetMagicTexIndex(cast.nSkill));
    if (icon) g_pGraphic->DrawTex(mx - kSkillIconOffset, my - kSkillIconOffset, icon, 0xFFFFFFFF);
  } else if (cast.nKind == CAST_PET_SKILL) {
    CTexture* icon = Picture(kInterfacePack, CCtrlPetSkillBt::GetTexIndexStart(cast.nSkill) + 1);
    if (icon) g_pGraphic->DrawTex(mx - kPetSkillIconOffset, my - kPetSkillIconOffset, icon, 0xFFFFFFFF);
  }
}

void CMainWnd::DrawHoverTip() {
  const int kind = m_nCursorType;
  if (!kind || !m_pHoverTip || m_nMouseOutside) return;
  CCtrlTip& tip = *m_pHoverTip;
  void* object = m_pCursorOwner;
  const int frame = g_pGraphic ? g_pGraphic->GetFrameCount() : 0;
  const STipBuilder* builder = nullptr;
  for (const STipBuilder& b : kTipBuilders) {
    if (b.nKind == kind) builder = &b;
  }
  if (builder) {
    if (object || !builder->bNeedsObject) builder->pfn(tip, object, frame);
  } else {
    tip.DumpChar(kind);
    if (!tip.IsShow()) tip.DumpDropGood(kind);
  }
  if (tip.IsShow()) tip.Draw();
  DrawComparisonTip();
}

// The equipment window, or else the other player's window, may name an item
// to compare with: its tip is drawn beside the hover tip.
void CMainWnd::DrawComparisonTip() {
  CCtrlTip& tip = *m_pHoverTip;
  const tagGood* compare = nullptr;
  CCtrlWindowSAuto* equip = FindAutoWnd(AUTO_CHAR_EQUIP);
  if (equip && equip->IsKindOf(&CCharEquipWndS::s_TagClass)) compare = static_cast<CCharEquipWndS*>(equip)->m_pCompareGood;
  CCtrlWindowSAuto* other = FindAutoWnd(AUTO_OTHER_PLAYER);
  if ((!compare || !compare->GetSerial()) && other && other->IsKindOf(&COtherPlayerWndQ::s_TagClass))
    compare = static_cast<COtherPlayerWndQ*>(other)->m_pCompareGood;
  if (!compare || !compare->GetSerial() || !tip.IsShow()) return;
  const int oldX = tip.m_nX, oldY = tip.m_nY;
  tip.Move(oldX + tip.m_nWidth - 5, oldY + 5);
  tip.DumpInfo(compare);
  const int screenWidth = g_pGraphic ? g_pGraphic->GetWidth() : m_nWidth;
  if (tip.m_nScreenX + tip.m_nWidth >= screenWidth) tip.Move(oldX - tip.m_nWidth + 5, tip.m_nY);
  // It stays where it was placed for this draw.
  tip.m_bFollowMouse = 0;
  if (tip.IsShow()) tip.Draw();
  tip.m_bFollowMouse = 1;
}

void CMainWnd::DrawSoftCursor() {
  const bool skip = m_bSkipPointerOnce != 0;
  m_bSkipPointerOnce = 0;
  if (skip || !g_pGraphic->IsSelfCursor() || m_nMouseOutside) return;
  if (g_nCursorKind < 1 || g_nCursorKind > kCursorKinds) g_nCursorKind = 1;
  if (CIGFMgr::GetSingleton()->IsVeltrimOpen()) g_nCursorKind = 1;
  const int mx = g_pInput ? g_pInput->GetCursorX() : m_nPointerX;
  const int my = g_pInput ? g_pInput->GetCursorY() : m_nPointerY;
  DrawCursorPicture(0, mx, my);
}

void DrawCursorPicture(int texSet, int mx, int my) {
  if (g_nCursorKind < 1 || g_nCursorKind > kCursorKinds) g_nCursorKind = 1;
  const DWORD armed = g_pCharacter ? g_pCharacter->m_MagicData.m_dwArmedSkill : 0;
  if (g_nCursorKind == kArmedCursor && armed) {
    const int index = CCtrlSkillButton::GetMagicTexIndex(static_cast<int>(armed));
    CTexture* icon = texSet == 0 ? Picture(kInterfacePack, index)
                                 : (g_pTexManage ? g_pTexManage->GetTexImm(texSet, kInterfacePack, index, 0) : nullptr);
    if (!icon) return;
    // Centred on the main window's pointer; up and left of the side window's.
    if (texSet == 0) {
      g_pGraphic->DrawTex(mx - icon->GetImageWidth() / 2 - icon->GetOffsetX(),
                          my - icon->GetImageHeight() / 2 - icon->GetOffsetY(), icon, 0xFFFFFFFF);
    } else {
      g_pGraphic->DrawTex(mx - kSkillIconOffset, my - kSkillIconOffset, icon, 0xFFFFFFFF);
    }
    return;
  }
  // Loaded at once: a picture that is only not loaded yet must not count as missing.
  CTexture* cursor = g_pTexManage ? g_pTexManage->GetTexImm(texSet, kCursorPack, g_nCursorKind, 0) : nullptr;
  if (!cursor) {
    g_pGraphic->SetSelfCursor(0);
    return;
  }
  const bool centred = g_nCursorKind == 2 || g_nCursorKind == 3 || g_nCursorKind == 7;
  const int offset = centred ? kCursorHotSpot : 0;
  g_pGraphic->DrawTex(mx - offset, my - offset, cursor, 0xFFFFFFFF);
}

// While automatic crafting runs, the packs are recounted and the recipes
// tried at most every 10 s.
void CMainWnd::UpdateCompositePack() {
  if (!g_pCharacter || !(g_pCharacter->m_ACMethodMgr.m_dwRunState & CACMethodMgr::RUN_CRAFT)) return;
  const DWORD now = GetTickCount();
  if (now - m_dwLastComposite <= kCompositeInterval) return;
  g_pCharacter->m_ACMethodMgr.PackageUpdate();
  m_dwLastComposite = now;
}

// The pig monitor (A), the volcano island monitor (C), the pet monitor (B),
// the mini map (D) and the volcano wizard (E), by where the player is; the
// mini map not while the enlarged map is open.
void CMainWnd::UpdateHudVisibility() {
  bool a = true, b = true, c = true, d = true, e = false;
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  if (island.IsProp5On() || island.IsProp6On()) {
    b = false;
    if (island.m_byHideMonitor) c = false;
    if (island.IsProp6On() && island.m_byWizardMana) {
      e = true;
      d = false;
    }
  } else {
    c = false;
    if (g_pCharacter && g_pCharacter->GetLevel() < kNewbieLevel && g_pCharacter->m_wNewbie == 0) a = false;
  }
  // The enlarged map replaces the mini map while it is open.
  if (m_pZoomMap) d = false;
  const struct {
    CControl* wnd;
    bool on;
  } windows[] = {{FindAutoWnd(AUTO_PIG_MONITOR), a},
                 {FindAutoWnd(AUTO_VOLCANO_ISLAND_MON), c},
                 {m_pPetMonitor, b},
                 {m_pMiniMap, d},
                 {FindAutoWnd(AUTO_VOLCANO_WIZARD), e}};
  for (const auto& w : windows) {
    if (!w.wnd) continue;
    w.wnd->SetEnable(w.on);
    w.wnd->SetShow(w.on);
  }
}
