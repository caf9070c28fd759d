// The picture sets of the demo's interface pack that windows step through
// over time or assemble from pieces: a window's census sees one frame of an
// animation and one digit of a number, so these are checked whole here —
// every member present, and the members that take turns in one place of one
// size.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <cstdlib>

#include "controls/SkillButton.h"
#include "data/Good.h"
#include "data/PackContents.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/Texture.h"
#include "events/PigWnds.h"
#include "garden/GardenPanels.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/SkillWnd.h"
#include "platform/d3d/D3d8.h"
#include "support/app/DemoFolder.h"
#include "support/app/PackSet.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoArt.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/DemoPacks.h"
#include "tools/server/DemoGame.h"
#include "world/MagicDataMgr.h"

namespace {

class DemoPictureSetsTest : public gui_test::GuiFrameTest {
 protected:
  struct SSize {
    int width = 0, height = 0;
    bool operator==(const SSize&) const = default;
  };
  // The picture's size as the renderer loads it; 0 x 0 when the pack lacks it.
  SSize Size(int picture) {
    CTexture* tex = g_pGraphic->NewTexture();
    SSize size;
    if (tex && tex->LoadTex(3, picture, nullptr)) size = {tex->GetImageWidth(), tex->GetImageHeight()};
    g_pGraphic->DeleteTexture(&tex);
    return size;
  }
  // Draws the picture alone at the screen's top left; At reads the screen
  // until the next draw.
  void Drawn(int picture) {
    CTexture* tex = g_pGraphic->NewTexture();
    EXPECT_TRUE(tex && tex->LoadTex(3, picture, nullptr)) << "picture " << picture << " missing";
    Begin(0xFF000000);
    if (tex) g_pGraphic->DrawTex(0, 0, tex, 0xFFFFFFFF);
    End();
    g_pGraphic->DeleteTexture(&tex);
  }
  uint32_t At(int x, int y) { return Pixel(x, y) & 0xFFFFFF; }
};

struct SPictureSet {
  const char* name;
  int first, count;
  bool sameSize;  // the members take turns in one place
};

TEST_F(DemoPictureSetsTest, EveryMemberOfTheSetsTheWindowsReadIsInThePack) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  const SPictureSet sets[] = {
      // Numbers drawn digit by digit from '0'.
      {"game panel's small digits", 3101, 10, true},
      {"clock digits", 4330, 10, true},
      {"restaurant level digits", 8990, 10, true},
      {"countdown digits", 7319, 10, true},
      {"guessing game's digits 1-8", 3901, 8, true},
      // Animations.
      {"ground items' sparkle", 2611, 8, true},
      {"piggy bank's first coin", CPigWnd::kCoinBase[0], 7, true},
      {"piggy bank's second coin", CPigWnd::kCoinBase[1], 7, true},
      {"piggy bank's third coin", CPigWnd::kCoinBase[2], 7, true},
      {"weather button's states", 7964, 3, true},
      {"selection's rainbow arc", 5420, 15, true},
      {"selection's rainbow glow", 5450, 15, true},
      {"wide selection's rainbow arc", 6420, 15, true},
      {"wide selection's rainbow glow", 6450, 15, true},
      // The story window loads these ranges whole on its first pages.
      {"story's page-turn lights and edges", 4800, 40, false},
      {"story's progress dots", 4840, 30, false},
      {"story's opening pictures", 4930, 29, true},
      {"story's portraits and later opening pictures", 4960, 30, false},
      // Boxes and frames put together from pieces.
      {"speech box tiles and tail", 2641, 10, false},
      {"bubble tiles", 4460, 9, true},
      {"bubble tails down and up", 4469, 2, true},
      {"bubble tails left and right", 7388, 2, true},
      {"eight-pixel box pieces", 4501, 9, true},
      {"framed windows' pieces", 2760, 14, false},
      {"help and island windows' frame pieces", 2771, 14, false},
  };
  for (const SPictureSet& set : sets) {
    const SSize first = Size(set.first);
    for (int i = 0; i < set.count; i++) {
      const SSize size = Size(set.first + i);
      EXPECT_GT(size.width, 0) << set.name << ": picture " << set.first + i << " missing";
      if (set.sameSize) EXPECT_EQ(size, first) << set.name << ": picture " << set.first + i << " differs in size";
    }
  }
}

// Every item in the packs the demo game server sends on entry has an icon in
// the demo's item pack (an item without one shows only its count in the bag;
// looks 0 is no picture at all, whatever the pack holds there).
TEST(DemoItemIcons, EveryItemOfTheEntrysPacksHasItsIcon) {
  test::Packs().clear();
  for (int pack = 0; pack < 64; pack++) test::Packs()[pack].resize(64);
  const std::string body = demogame::PackContents();
  const SPackListingResult placed =
      PlacePackContents(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), test::LookupPack);
  EXPECT_GT(placed.nPlaced, 0);
  const packwriter::PackWriter icons = packwriter::DemoItemsPack(nullptr);
  int items = 0;
  for (const auto& [pack, slots] : test::Packs()) {
    for (const tagGood& item : slots) {
      if (!item.GetSerial() || item.IsPet()) continue;
      items++;
      char name[32] = {};
      item.GetName(name, sizeof name);
      EXPECT_TRUE(item.GetLooks() != 0 && icons.Has(item.GetLooks()))
          << "pack " << pack << ": " << name << " looks " << item.GetLooks();
    }
  }
  EXPECT_GT(items, 0);
  test::Packs().clear();
}

// The item templates' names, which the bag, the shops and the tips show:
// each its own, no longer than an item's name field holds, and without the
// digits a counter would leave stuck to it.
TEST(DemoItemNames, EachTemplateHasItsOwnNameWithoutDigits) {
  std::set<std::string> seen;
  for (int index = 1; index <= packwriter::kDemoItemTemplates; index++) {
    const std::string name = packwriter::DemoItemName(index);
    EXPECT_TRUE(seen.insert(name).second) << index << ": " << name << " twice";
    EXPECT_LT(name.size(), static_cast<size_t>(GOOD_NAME_SIZE)) << index << ": " << name;
    EXPECT_EQ(name.find_first_of("0123456789"), std::string::npos) << index << ": " << name;
  }
}

// The mass quiz draws its state's banner after the question and its
// answers, in the place of the waiting picture above them: each banner ends
// above the question's board, which reaches below the last answer.
TEST_F(DemoPictureSetsTest, TheMassQuizsBannersLeaveItsQuestionReadable) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  constexpr int kBannerY = 67, kBoardY = 208, kLastAnswerBottom = 396;
  for (int banner : {5472, 5473, 5474}) {
    const SSize size = Size(banner);
    EXPECT_GT(size.width, 0) << "banner " << banner << " missing";
    EXPECT_LE(kBannerY + size.height, kBoardY) << "banner " << banner << " is " << size.width << "x" << size.height;
  }
  EXPECT_GE(kBoardY + Size(5475).height, kLastAnswerBottom);
}

// The capsule machine draws its coin plate (picture 20125 at (248, 320))
// before the prizes' counts: the plate ends left of the first count's
// column (58 pixels from (310, 316)) and above the start button (206, 352).
TEST_F(DemoPictureSetsTest, TheCapsuleMachinesCoinPlateLeavesTheFirstCountFree) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  constexpr int kPlateX = 248, kPlateY = 320, kCountX = 310, kCountY = 316, kTextHeight = 12, kStartY = 352;
  const SSize plate = Size(20125);
  ASSERT_GT(plate.width, 0) << "the coin plate is missing";
  const bool overCount = kPlateX + plate.width > kCountX && kPlateY < kCountY + kTextHeight;
  EXPECT_FALSE(overCount) << "the plate, " << plate.width << "x" << plate.height << ", lies over the first count";
  EXPECT_LE(kPlateY + plate.height, kStartY);
}

// The capsule machines' halls (one a kind) show the machine the window
// draws its handle (63, 196) and outlet (148, 390) on: beside the handle's
// row the machine's cabinet, not the hall's sheet, which shows right of the
// machine on the same row.
TEST_F(DemoPictureSetsTest, TheCapsuleHallsShowTheirMachine) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  // The machine ends left of the start button's column (the button at
  // (206, 352)), so the button stands beside it, not across its edge.
  constexpr int kRow = 300, kMachineX = 100, kSheetX = 270, kStartX = 208;
  for (int hall : {20124, 20137, 20138}) {
    EXPECT_EQ(Size(hall), (SSize{800, 600})) << "hall " << hall;
    Drawn(hall);
    EXPECT_NE(At(kMachineX, kRow), At(kSheetX, kRow)) << "hall " << hall << " shows no machine";
    EXPECT_EQ(At(kStartX, kRow), At(kSheetX, kRow)) << "hall " << hall << ": the machine reaches the start button";
  }
}

// A window whose code sets its close button low in its frame has a title
// strip deep enough to hold it: the strip's golden lower line runs below the
// button (the coupon sale's at (379, 13), the capsule selection's at
// (715, 45)).
TEST_F(DemoPictureSetsTest, TitleStripsHoldTheCloseButtonsSetLowInThem) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  const struct {
    int picture, closeY, closeLook;
  } frames[] = {{packwriter::FramePicture(109), 13, 1}, {20139, 45, 455}};
  constexpr uint32_t kLine = 0xCCAA55;  // the strip's lower line, the rim's gold
  constexpr int kColumn = 10;
  for (const auto& f : frames) {
    Drawn(f.picture);
    int line = -1;
    for (int y = 4; y < 100 && line < 0; y++) {
      if (At(kColumn, y) == kLine) line = y;
    }
    const int closeBottom = f.closeY + Size(GetSkinTexId(f.closeLook, 0)).height;
    EXPECT_GE(line, closeBottom) << "picture " << f.picture << ": the strip ends at y " << line;
  }
}

// The prize exchange's wells (frame style 232) sit centred on the square
// an item slot draws its item in, 36 pixels from the slot's place (the first
// prize's at (28, 27), the ticket's at (28, 206)): as much of the well shows
// left of the item as right of it.
TEST_F(DemoPictureSetsTest, ThePrizeExchangesWellsAreCentredOnTheirItems) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  constexpr int kItemSide = 36, kPlaceX = 28, kSheetX = 12;
  Drawn(packwriter::FramePicture(232));
  for (int placeY : {27, 206}) {
    const int row = placeY + kItemSide / 2;
    const uint32_t sheet = At(kSheetX, row);
    int left = -1, right = -1;
    for (int x = kSheetX; x < kPlaceX + kItemSide + 12; x++) {
      if (At(x, row) == sheet) continue;
      if (left < 0) left = x;
      right = x;
    }
    EXPECT_EQ(kPlaceX - left, right + 1 - (kPlaceX + kItemSide)) << "the well at y " << placeY << " spans x " << left
                                                                  << " to " << right;
  }
}

// The garden's row over 务农 and 采摘 writes each button's caption a fixed
// distance below the button's top: the icons end above their captions and
// fit the row's pitch.
TEST_F(DemoPictureSetsTest, TheGardenRowsIconsEndAboveTheirCaptions) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  for (int look = CGardenSubOperWnd::BTN_WATER; look <= CGardenSubOperWnd::BTN_STEAL_STATUS; look++) {
    const SSize icon = Size(GetSkinTexId(look, 0));
    EXPECT_GT(icon.width, 0) << "look " << look << " missing";
    EXPECT_LE(icon.height, CGardenSubOperWnd::kCaptionTop) << "look " << look << " runs into its caption";
    EXPECT_LE(icon.width, CGardenSubOperWnd::kStep - 10) << "look " << look;
  }
}

// The frame pieces meet: the corners are as wide as the edges beside them
// are thick, so that a framed window's edges run flush into its corners.
TEST_F(DemoPictureSetsTest, FramePiecesMeetAtTheCorners) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  for (int first : {2760, 2771}) {
    const SSize top = Size(first + 0), right = Size(first + 2), bottom = Size(first + 4), left = Size(first + 6);
    for (int corner : {1, 3, 5, 7}) {
      const SSize c = Size(first + corner);
      EXPECT_EQ(c.height, top.height) << "set " << first << " corner " << corner;
      EXPECT_EQ(c.height, bottom.height) << "set " << first << " corner " << corner;
      EXPECT_EQ(c.width, left.width) << "set " << first << " corner " << corner;
      EXPECT_EQ(c.width, right.width) << "set " << first << " corner " << corner;
    }
  }
}

// The pictures of one frame of the login scenery's scroll between its halves
// (three panorama tiles, a band frame, the effects of both halves and the
// frame over them) fit together in the pooled textures of a device with the
// game's texture memory, class by class; else each frame of the scroll puts
// them into the device again.
TEST_F(DemoPictureSetsTest, TheSceneryScrollsPicturesFitTheDevicesPooledTextures) {
  platform::D3dAdapter().textureMemory = platform::D3dAdapterConfig{}.textureMemory;
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  int tiles[TEXCLASS_COUNT] = {};
  for (int offset : {310, 311, 312, 100, 335, 400, 401, 402, 403, 404, 405, 410, 411}) {
    CTexture* tex = g_pGraphic->NewTexture();
    ASSERT_TRUE(tex && tex->LoadTex(3, 5000 + offset, nullptr)) << offset;
    const TexFrame* frame = tex->GetCurFrameData();
    ASSERT_NE(frame, nullptr) << offset;
    for (int i = 0; i < frame->nTilesAcross * frame->nTilesDown; i++) {
      if (frame->pTiles[i].nClass >= 0) tiles[frame->pTiles[i].nClass]++;
    }
    g_pGraphic->DeleteTexture(&tex);
  }
  for (int cls = 0; cls < TEXCLASS_COUNT; cls++) EXPECT_LE(tiles[cls], renderer->GetClassPool(cls).nCount) << "class " << cls;
}

}  // namespace

// A skill button takes its icon's size and draws the badges of its count
// and of its key at fixed places from its corner. In every skill tree each
// icon carries both badges on its edges (the count's over its lower right
// corner, the key's from its lower edge down), the two badges stand side by
// side, and no two buttons of a tree stand over each other.
TEST_F(DemoPictureSetsTest, EverySkillTreesIconsCarryTheirBadgesSideBySide) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  using Button = CCtrlSkillButton;
  const SSize badge = Size(Button::kBadgePicture);
  ASSERT_GT(badge.width, 0);
  EXPECT_LE(Button::kKeyBadgeX + badge.width, Button::kCountBadgeX) << "the key's badge covers the count's";
  const CMagicDataMgr magic;
  for (int profession : {0, 1, 2}) {
    struct SPlaced {
      int skill, x, y;
      SSize icon;
    };
    std::vector<SPlaced> tree;
    for (int i = 0; i < CSkillWndS::TreeSize(profession); i++) {
      SPlaced p;
      CSkillWndS::TreeSlot(profession, i, p.skill, p.x, p.y);
      const SMagicRecord* record = magic.GetMagic(p.skill);
      ASSERT_NE(record, nullptr) << p.skill;
      p.icon = Size(static_cast<int>(record->dwIcon));
      for (int piece = 1; piece < 3; piece++) {
        EXPECT_EQ(Size(static_cast<int>(record->dwIcon) + piece), p.icon) << "skill " << p.skill << " piece " << piece;
      }
      const std::string who = "profession " + std::to_string(profession) + ", skill " + std::to_string(p.skill);
      EXPECT_GT(p.icon.width, Button::kCountBadgeX) << who << ": the count's badge lies right of the icon";
      EXPECT_GT(p.icon.height, Button::kCountBadgeY) << who << ": the count's badge lies under the icon";
      EXPECT_GE(p.icon.height, Button::kKeyBadgeY) << who << ": the key's badge stands away from the icon";
      tree.push_back(p);
    }
    // Each button is centred on its point.
    for (size_t i = 0; i < tree.size(); i++) {
      for (size_t j = i + 1; j < tree.size(); j++) {
        const SPlaced& a = tree[i];
        const SPlaced& b = tree[j];
        const bool apart = 2 * std::abs(a.x - b.x) >= a.icon.width + b.icon.width ||
                           2 * std::abs(a.y - b.y) >= a.icon.height + b.icon.height;
        EXPECT_TRUE(apart) << "profession " << profession << ": skills " << a.skill << " and " << b.skill << " overlap";
      }
    }
  }
}
