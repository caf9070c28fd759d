// The social panel's folder tree over the headless renderer: the friend
// window with ten friend groups of fifty members each, every group open, so
// that each frame lays out 500 lines and draws those inside the view.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGameRoot.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "social/ClubFriendItems.h"
#include "social/ClubWnds.h"
#include "model/social/NameGroup.h"

namespace {

void WriteSocialFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look : {250, 251, 252, 255}) {
    for (int piece = 0; piece < 3; piece++) pack.Add(GetSkinTexId(look, piece), packwriter::SolidImageRecord(150, 16, 0xFFFF));
  }
  pack.Write(dir.File("data/interface.sgl"));
}

void BM_FolderTreeFrame(benchmark::State& state) {
  BenchGameRoot game(WriteSocialFolder);
  constexpr int kGroups = 10, kMembers = 50;
  CNameGroup& friends = game.Global().m_NameGroup[0];
  for (int g = 0; g < kGroups; g++) {
    CNameBase& group = *friends.AddTeam();
    group.SetName(("group" + std::to_string(g)).c_str());
    group.m_bShowRoleName = true;
    for (int m = 0; m < kMembers; m++) {
      const std::string name = "friend" + std::to_string(g) + "_" + std::to_string(m);
      group.AddMemberName("", name.c_str(), 0, 0, m % 3 ? NM_ONLINE : 0, NAME_ORDER_A);
    }
  }
  game.Root().Msg(WND_CLUB_FRIEND, 2, 0);
  auto* wnd = dynamic_cast<CClubWndBase*>(game.Root().m_pClubFriend);
  CCtrlFolderR* root = wnd && wnd->m_pItem ? wnd->m_pItem->m_pFolder : nullptr;
  if (root) {
    for (CControl* c = root->m_pFirstChild; c; c = c->m_pNext) {
      if (auto* page = dynamic_cast<CCtrlFolderR*>(c)) page->SetOpen(true);
    }
  }
  game.MeasureFrames(state, root != nullptr, "the friend window did not open");
  state.SetItemsProcessed(state.iterations() * kGroups * kMembers);
}
BENCHMARK(BM_FolderTreeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
