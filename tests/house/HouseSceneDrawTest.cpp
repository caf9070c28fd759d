// Picking a placed piece under the pointer with the real renderer: where the
// boxes of several pieces hold the point and their pictures are opaque
// there, the piece whose box covers the fewest sub-cells is taken, the first
// in the list on a tie.
#include <gtest/gtest.h>

#include <memory>

#include "house/HouseGoldenFixture.h"
#include "model/house/HouseSceneData.h"
#include "tools/packwriter/HouseWriter.h"

namespace house_golden {
namespace {

class HouseScenePickTest : public HouseGoldenBase {};

// A piece of w x h solid sub-cells drawn with the demo floor's large picture,
// so that its picture is opaque all over the point the test picks at.
packwriter::HouseElementFields Block(uint16_t id, int w, int h) {
  packwriter::HouseElementFields e;
  e.name = "block" + std::to_string(id);
  e.id = id;
  e.kind = 4;
  e.picture = 1;
  e.maskRows = packwriter::SolidMask(w, h);
  e.anchors = {{0, 0}};
  return e;
}

TEST_F(HouseScenePickTest, TheSmallestBoxUnderThePointerIsPicked) {
  struct Piece {
    int w, h, sx, sy;
  };
  struct Case {
    Piece first, second;
    DWORD picked;  // 1 the first piece, 2 the second
  };
  // Each pair holds sub-cell (10, 16) in both boxes.
  const Case cases[] = {
      {{1, 8, 10, 10}, {3, 3, 10, 15}, 1},  // 8 sub-cells against 9
      {{3, 3, 10, 15}, {1, 8, 10, 10}, 2},
      {{1, 6, 10, 12}, {2, 3, 10, 15}, 1},  // 6 against 6: the first
      {{2, 3, 10, 15}, {1, 6, 10, 12}, 1},
  };
  CHouseScene::SetHouseView(0, 0, 0, 0, kWidth, kHeight);
  const int x = 10 * 16 + 4, y = 16 * 16 + 4;
  for (const Case& c : cases) {
    const std::vector<uint8_t> file =
        packwriter::HouseElementFile({{Block(301, c.first.w, c.first.h), Block(302, c.second.w, c.second.h)}});
    ASSERT_GT(g_HElementMgr.LoadBytes(file.data(), static_cast<int>(file.size())), 0);
    CHouseScene::Reset();
    DWORD id = 1;
    for (const Piece* p : {&c.first, &c.second}) {
      packwriter::DoodadRecordFields d;
      d.id = id;
      d.elementId = static_cast<uint16_t>(300 + id);
      d.sx = p->sx, d.sy = p->sy;
      const std::string record = packwriter::DoodadRecordBytes(d);
      CHouseScene::AddDoodad(id++, reinterpret_cast<const BYTE*>(record.data()), static_cast<int>(record.size()));
    }
    // The first look asks for the pictures; the second finds them loaded.
    CHouseScene::PickDoodadAt(10, 16, x, y, false);
    while (g_pTexManage->RunLoaderOnce()) {
    }
    const CDoodad* picked = CHouseScene::PickDoodadAt(10, 16, x, y, true);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->GetId(), c.picked) << c.first.w << "x" << c.first.h << " / " << c.second.w << "x" << c.second.h;
    EXPECT_EQ(CHouseScene::GetPickedId(), c.picked);
  }
  CHouseScene::Reset();
}

}  // namespace
}  // namespace house_golden
