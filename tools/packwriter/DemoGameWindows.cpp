// The game windows' art of the demo's interface pack beyond the game panel:
// the HUD's feature buttons, the pop-up menus' entries, and the frames,
// buttons, slots and icons of the windows a player opens in the demo, all
// drawn with the demo's shared art pieces.
#include "tools/packwriter/DemoGameWindows.h"

#include "tools/packwriter/DemoArt.h"
#include "tools/packwriter/DemoInterface.h"

namespace packwriter {

namespace {

using namespace demoart;

// The HUD's feature buttons (drawn at four fifths of their size, in two rows
// from the right): the caption names the feature as the README's steps do.
// The easy-play button's second state is look 101, which the arena windows'
// buttons also use; the demo keeps the arena's picture there.
void AddHudButtons(PackWriter& pack, const CaptionFont* font) {
  constexpr int kWidth = 60, kHeight = 30;
  const struct {
    int look;
    const char* caption;
    uint16_t face;
  } buttons[] = {
      {100, "轻松玩", Argb(15, 3, 8, 5)},  {493, "商城", Argb(15, 10, 5, 3)},
      {793, "旅团", Argb(15, 4, 6, 10)},   {842, "花园", Argb(15, 3, 9, 4)},   {972, "餐厅", Argb(15, 10, 6, 3)},
      {1015, "维岚堡", Argb(15, 6, 5, 9)}, {652, "图册", Argb(15, 8, 6, 4)},   {884, "藏宝格", Argb(15, 9, 7, 2)},
      {4080, "扭蛋", Argb(15, 9, 4, 8)},   {4088, "保保箱", Argb(15, 5, 7, 8)}, {4086, "育儿", Argb(15, 10, 5, 7)},
  };
  for (const auto& b : buttons) AddLookButton(pack, b.look, kWidth, kHeight, b.face, b.caption, font);
}

// The pop-up menus' entries: a bar each, captioned by the menu.
void AddPopupMenu(PackWriter& pack) {
  constexpr int kMenuLook = 197, kWidth = 96, kHeight = 20;
  AddLookButton(pack, kMenuLook, kWidth, kHeight, Argb(15, 3, 4, 7), "", nullptr);
}

// The mini map's frame in its two states: expanded, a golden rim around the
// map picture's area (left clear for the picture) over the strip where the
// map's name and the player's tile stand; collapsed, the strip alone.
void AddMiniMapFrame(PackWriter& pack) {
  constexpr int kW = DEMO_MINI_MAP_WIDTH;
  constexpr int kLeft = DEMO_MINI_MAP_PICTURE_LEFT, kTop = DEMO_MINI_MAP_PICTURE_TOP;
  constexpr int kRight = DEMO_MINI_MAP_PICTURE_RIGHT, kBottom = DEMO_MINI_MAP_PICTURE_BOTTOM;
  ImageFrame expanded = BevelPanel(kW, DEMO_MINI_MAP_HEIGHT, Argb(14, 2, 3, 5));
  for (int y = kTop - 2; y < kBottom + 2; y++) {
    for (int x = kLeft - 2; x < kRight + 2; x++) {
      const bool inside = x >= kLeft && x < kRight && y >= kTop && y < kBottom;
      expanded.pixels[static_cast<size_t>(y) * kW + x] = inside ? kClear : kRimDark;
    }
  }
  // The strip's well for the name and the tile.
  for (int y = 119; y < 138; y++) {
    for (int x = 5; x < kW - 5; x++) expanded.pixels[static_cast<size_t>(y) * kW + x] = y == 119 ? kRimDark : kSlot;
  }
  const ImageFrame collapsed = BevelPanel(kW, DEMO_MINI_MAP_STRIP_HEIGHT, Argb(14, 2, 3, 5));
  const int first = 2 * DEMO_MINI_MAP_FRAME;
  pack.Add(first, ArtRecord(expanded));
  pack.Add(first + 1, ArtRecord(collapsed));
}

// The buttons of the windows the demo's road opens, by look: their size and
// caption (empty where the window writes its own).
struct SDemoButton {
  int look, width, height;
  const char* caption;
};
const SDemoButton kWindowButtons[] = {
    // The bag: money, balance, the pack style switch.
    {92, 64, 20, "金币"}, {379, 64, 20, "余额"}, {608, 56, 20, "新版"}, {609, 56, 20, "经典"},
    // The equipment: the settings and relations buttons, the expression's
    // name, the wardrobe (also the look window's).
    {360, 72, 22, "设置"}, {361, 72, 22, "关系"}, {424, 72, 22, "设置"}, {440, 96, 18, ""}, {564, 64, 24, "衣柜"},
    // The guild function window: core and members, the three tabs (two faces
    // each: off and chosen), the learn mode, the pages, the announcement, the
    // cards' upgrade and learn.
    {779, 90, 32, "旅团核心"}, {795, 90, 32, "成员管理"}, {781, 100, 26, "建筑"}, {782, 100, 26, "技能"},
    {783, 100, 26, "能量"}, {784, 100, 26, "建筑"}, {785, 100, 26, "技能"}, {786, 100, 26, "能量"},
    {791, 72, 24, "学习"}, {787, 24, 24, "<"}, {788, 24, 24, ">"}, {780, 64, 22, "修改"},
    {789, 56, 20, "升级"}, {790, 56, 20, "学习"},
    // The garden's function column and operations.
    {845, 40, 40, "天气"}, {814, 40, 40, "排名"}, {815, 40, 40, "仓库"}, {816, 40, 40, "苗圃"}, {817, 40, 40, "道具"},
    {818, 40, 40, "好友"}, {819, 40, 40, "设置"}, {820, 40, 40, "返回"}, {805, 60, 60, "动态"}, {806, 60, 60, "属性"},
    {807, 60, 60, "犁地"}, {808, 60, 60, "播种"}, {809, 60, 60, "务农"}, {810, 60, 60, "收获"}, {811, 60, 60, "采摘"},
    {812, 60, 60, "任务"}, {813, 60, 60, "研究"}, {862, 64, 22, "升级"}, {870, 40, 40, "通知"}, {878, 60, 28, "格子"},
    // The restaurant's bar and side buttons (971 also the garden's castle).
    {906, 44, 44, "信息"}, {900, 44, 44, "厨房"}, {901, 44, 44, "厨师"}, {898, 44, 44, "采购"}, {908, 44, 44, "衣橱"},
    {907, 44, 44, "装饰"}, {905, 44, 44, "设置"}, {904, 44, 44, "排行"}, {903, 44, 44, "好友"}, {899, 44, 44, "菜单"},
    {902, 44, 44, "返回"}, {971, 56, 56, "城堡"}, {982, 44, 36, "铁匠"}, {998, 44, 36, "顾客"}, {996, 24, 24, "x"},
    // The special-character button beside the edits that take symbols (the
    // shop registration's name among them).
    {208, 20, 20, "符"},
};

void AddWindowButtons(PackWriter& pack, const CaptionFont* font) {
  for (const SDemoButton& b : kWindowButtons) {
    AddLookButton(pack, b.look, b.width, b.height, kButton, b.caption, font);
  }
}

// The frames of the windows (by window style) at the sizes their controls
// are laid out for: a bevelled sheet with a title strip each. A style whose
// pictures the pack has already (under another name: the numbers of frames
// and of other pictures meet) keeps them.
const SDemoFrame kWindowFrames[] = {
    {5, 330, 210},  // CPetPackWndQ
    {6, 330, 210},  // CPetPackWndQ
    {7, 330, 360},  // CPointShopItemWndQ
    {10, 480, 190},  // CNpcWndQ
    {11, 100, 96},  // CCharSettingWndS
    {20, 330, 335},  // CFaceWndQ
    {21, 58, 420},  // CHotSaleItemOtherWnd
    {29, 320, 390},  // COtherPetWndQ
    {31, 340, 150},  // CGuildCreateWndQ
    {34, 400, 340},  // CPetRunWnd
    {47, 320, 450},  // CMarketWnd
    {57, 320, 330},  // COPetSaleWndS
    {92, 150, 187},  // CTalkNameWndQ
    {104, 310, 310},  // CRecruitLoverWndQ
    {109, 436, 400},  // CYuanBaoBuyWnd
    {115, 430, 210},  // CYuanBaoSaleWnd
    {116, 310, 300},  // CShopCreateWndQ, CPointShopCreateWndQ
    {120, 300, 460},  // CShopListWndQ
    {121, 330, 360},  // CShopItemWndQ
    {122, 330, 420},  // CShopBillWnd
    {124, 210, 300},  // CImageIdentifyWndQ
    {138, 320, 150},  // CDrifterRecvWnd
    {168, 350, 440},  // CPKSkillStudyNPCWndS
    {174, 260, 90},  // CNpcWndQ2
    {181, 190, 180},  // CQueryResourceSendWnd
    {182, 500, 360},  // CSafePackWnd
    {183, 404, 428},  // CSafePackSubmitWnd
    {191, 790, 590},  // CEmbeddedIEWnd
    {203, 520, 420},  // CCommonListWnd
    {256, 231, 231},  // CConfirmUnprotectionWnd
    {265, 224, 214},  // CBlessTimeWnd
    {269, 292, 440},  // CTreasureBoxRecWnd
    {273, 200, 230},  // CLinkeItemBuyWnd
    {289, 800, 600},  // CGardenWnd
    {306, 195, 225},  // CGuildInputWnd
    {317, 300, 460},  // CPointShopListWndQ
    {321, 352, 169},  // CBabyNameWndQ
    {322, 352, 169},  // CBabyNameWndQ
    {323, 352, 169},  // CBabyNameWndQ
    {324, 352, 169},  // CBabyNameWndQ
    {325, 352, 169},  // CBabyNameWndQ
    {326, 300, 320},  // CTeamMemberWnd
    {327, 300, 320},  // CTeamMemberWnd
    {450, 260, 160},  // CPigRepairWnd
    {454, 280, 170},  // CCutPriceTradeWnd
};

void AddWindowFrames(PackWriter& pack, const CaptionFont* font) {
  for (const SDemoFrame& f : kWindowFrames) {
    if (pack.Has(FramePicture(f.nStyle))) continue;
    AddWindowFrame(pack, f.nStyle, WindowArt(f.nWidth, f.nHeight, nullptr, font));
  }
}

}  // namespace

void AddGameWindowsArt(PackWriter& pack, const CaptionFont* font) {
  AddHudButtons(pack, font);
  AddPopupMenu(pack);
  AddMiniMapFrame(pack);
  AddWindowButtons(pack, font);
  AddWindowFrames(pack, font);
}

}  // namespace packwriter
