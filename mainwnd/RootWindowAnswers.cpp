// The main window's answers to what the game's state and its features ask of
// it (engine/game/RootWindow.h). Each reads the main window of the moment, so
// a main window made or replaced later (a test's own root) answers at once.
#include "engine/game/RootWindow.h"

#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "worldview/GameWnd.h"

namespace {

class CMainWndAnswers final : public IRootWindow {
 public:
  CCtrlMainWin& Frame() override { return *g_pMainWnd; }
  CCtrlWindowSAuto* FindAutoWnd(int code) override { return g_pMainWnd->FindAutoWnd(code); }

  CGameWnd* GameWnd() override { return g_pMainWnd->m_pGameWnd; }
  SWorldViewState* WorldView() override { return g_pMainWnd->m_pGameWnd; }
  CControl* GamePanelWnd() override { return g_pMainWnd->m_pGamePanel; }
  CControl* SplitWnd() override { return g_pMainWnd->m_pSplitWnd; }
  CControl* ImportHelpWnd() override { return g_pMainWnd->m_pImportHelp; }
  CControl* NameListQWnd() override { return g_pMainWnd->m_pNameListQ; }
  CControl* NpcWnd2() override { return g_pMainWnd->m_pNpcWnd2; }

  DWORD CurrentTarget() override { return g_pMainWnd->m_dwCurTarget; }
  int TradeState() override { return g_pMainWnd->GetTradeState(); }
  void SetTradeState(int value) override { g_pMainWnd->SetTradeState(value); }
  void SetTradeClosed(DWORD tick) override { g_pMainWnd->m_dwTradeClosed = tick; }
  SDropSource DropGoodFrom() override { return g_pMainWnd->GetDropGoodFrom(); }
  void SetDropGoodFrom(const SDropSource& from) override { g_pMainWnd->SetDropGoodFrom(from); }
  RECT HelpTargetRect(int kind) override { return g_pMainWnd->GetHelpTargetRect(kind); }
  std::vector<RECT> HudRects() override {
    std::vector<RECT> rects;
    // The mini map as it stands expanded: on a map without a picture it
    // shows only its strip, but the next map opens it again.
    if (CControl* map = g_pMainWnd->m_pMiniMap; map && map->IsShow() && map->IsKindOf(&CCtrlWindowS::s_TagClass)) {
      CTexture* expanded = static_cast<CCtrlWindowS*>(map)->m_pStateTex[0];
      const int width = expanded ? expanded->GetImageWidth() + expanded->GetOffsetX() : map->m_nWidth;
      const int height = expanded ? expanded->GetImageHeight() + expanded->GetOffsetY() : map->m_nHeight;
      if (width > 0 && height > 0) {
        rects.push_back(RECT{map->m_nScreenX, map->m_nScreenY, map->m_nScreenX + width, map->m_nScreenY + height});
      }
    }
    // The feature buttons where the next frame shows them: a player record
    // hides the block until then, and a window opened at that moment must
    // still keep clear of it.
    CMonitorWndQ* monitor = Monitor();
    if (monitor && monitor->IsShow()) {
      for (int slot = 0; slot < CMonitorWndQ::kButtonSlots; slot++) {
        const CCtrlButtonS* c = monitor->m_pButtons[slot];
        if (!c || !CMonitorWndQ::ButtonShownEachFrame(slot) || c->m_nWidth <= 0 || c->m_nHeight <= 0) continue;
        rects.push_back(ScreenRectOf(*c));
      }
    }
    return rects;
  }

  void DrawMonitorHints() override {
    if (CMonitorWndQ* monitor = Monitor()) {
      monitor->DrawDynaHint();
      monitor->DrawTimeCount();
    }
  }
  void SetGardenState(int state) override {
    if (CMonitorWndQ* monitor = Monitor()) monitor->SetGardenState(state);
  }
  void UpdateFeatureHints() override {
    if (CMonitorWndQ* monitor = Monitor()) {
      monitor->UpdateRestaurantState();
      monitor->UpdateVeltrimState();
    }
  }

  magic_show_t* CreateMagic(WORD key, DWORD kind, DWORD owner, DWORD target) override {
    CGameWnd* view = g_pMainWnd->m_pGameWnd;
    return view ? view->CreateMagic(key, kind, owner, target) : nullptr;
  }
  bool FireMagic(const tagKnownSkill* skill) override {
    CGameWnd* view = g_pMainWnd->m_pGameWnd;
    return view && view->FireMagic(skill);
  }
  bool MouseTile(int& x, int& y) override {
    CGameWnd* view = g_pMainWnd->m_pGameWnd;
    if (!view) return false;
    view->GetMouseTile(x, y);
    return true;
  }
  bool IsTradeWndOpen() override { return g_pMainWnd->m_pTradeWnd != nullptr; }
  bool IsNpcWndOpen() override { return g_pMainWnd->m_pNpcWnd != nullptr; }

 private:
  static CMonitorWndQ* Monitor() {
    CControl* wnd = g_pMainWnd->m_pMonitorWnd;
    return wnd && wnd->IsKindOf(&CMonitorWndQ::s_TagClass) ? static_cast<CMonitorWndQ*>(wnd) : nullptr;
  }
};

CMainWndAnswers s_Answers;

}  // namespace

IRootWindow* MainWndAnswers() { return g_pMainWnd ? &s_Answers : nullptr; }
