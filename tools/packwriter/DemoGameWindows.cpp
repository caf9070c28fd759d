// The game windows' art of the demo's interface pack beyond the game panel:
// the HUD's feature buttons, the pop-up menus' entries, and the frames,
// buttons, slots and icons of the windows a player opens in the demo, all
// drawn with the demo's shared art pieces.
#include "tools/packwriter/DemoGameWindows.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "tools/packwriter/DemoArt.h"
#include "tools/packwriter/DemoGardenArt.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/DemoRestaurantArt.h"

namespace packwriter {

namespace {

using namespace demoart;

// The HUD's feature buttons (drawn at four fifths of their size, in two rows
// from the right): the caption names the feature as the README's steps do,
// with a margin of DEMO_HUD_CAPTION_MARGIN on each side, so a three-character
// caption takes a wider button. The garden's, restaurant's and castle's
// pictures are also the visit buttons of another player's look, which stand
// 40 pixels apart there at full size: those three stay 40 wide, so that they
// do not overlap, and the castle is captioned 城堡 (the look window's tip
// reads 访问城堡; the HUD's tip still names 维岚堡).
// The easy-play button's second state is look 101, which the arena windows'
// buttons also use; the demo keeps the arena's picture there.
void AddHudButtons(PackWriter& pack, const CaptionFont* font) {
  constexpr int kHeight = 30;
  const struct {
    int look;
    const char* caption;
    uint16_t face;
  } buttons[] = {
      {100, "轻松玩", Argb(15, 3, 8, 5)},  {493, "商城", Argb(15, 10, 5, 3)},
      {793, "旅团", Argb(15, 4, 6, 10)},   {842, "花园", Argb(15, 3, 9, 4)},   {972, "餐厅", Argb(15, 10, 6, 3)},
      {1015, "城堡", Argb(15, 6, 5, 9)},   {652, "图册", Argb(15, 8, 6, 4)},   {884, "藏宝格", Argb(15, 9, 7, 2)},
      {4080, "扭蛋", Argb(15, 9, 4, 8)},   {4088, "保保箱", Argb(15, 5, 7, 8)}, {4086, "育儿", Argb(15, 10, 5, 7)},
  };
  for (const auto& b : buttons) {
    const int width = std::max(DEMO_HUD_BUTTON_WIDTH, CaptionFont::Width(b.caption) + 2 * DEMO_HUD_CAPTION_MARGIN);
    AddLookButton(pack, b.look, width, kHeight, b.face, b.caption, font);
  }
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
  AddWindowPicture(pack, first, expanded);
  AddWindowPicture(pack, first + 1, collapsed);
}

// The shortcut bar's frames: an upright strip with a well for each of its
// seven slots (a slot every 46 pixels on the wide screen; every 37 on the
// small one, where the slots are drawn at four fifths). Each well's inside
// holds the largest picture its slot shows: a skill's icon, 40 x 42 from
// (5, 6) on the skill pages (32 x 33 at four fifths), over the quick-use
// item (32 x 32 from (5, 7); 25 x 25 from (7, 8) at four fifths) and the pet
// skill's button (40 x 40 from (5, 7)). The bar draws its second picture
// again over its slots, so that picture is the strip with the wells' insides
// clear: the slots' icons show through whole, framed by the wells' rims.
// Style 40 is also the password token's window; the demo pack draws it for
// the bar, which stands on every wide game screen (the demo account has no
// token), as it draws style 39 for the mini map.
void AddShortcutBarFrames(PackWriter& pack) {
  const struct {
    int style, width, height, step, left, top, wellWidth, wellHeight;
  } bars[] = {{40, 50, 335, 46, 3, 4, 43, 45}, {175, 50, 275, 37, 3, 4, 35, 36}};
  for (const auto& b : bars) {
    ImageFrame strip = BevelPanel(b.width, b.height, kSheet);
    for (int i = 0; i < 7; i++) Lay(strip, SlotArt(b.wellWidth, b.wellHeight), b.left, b.top + b.step * i);
    ImageFrame over = strip;
    for (int i = 0; i < 7; i++) {
      const int top = b.top + b.step * i;
      for (int y = top + 2; y < top + b.wellHeight - 1; y++) {
        for (int x = b.left + 2; x < b.left + b.wellWidth - 1; x++) over.pixels[static_cast<size_t>(y) * b.width + x] = kClear;
      }
    }
    AddWindowPicture(pack, FramePicture(b.style), strip);
    AddWindowPicture(pack, FramePicture(b.style) + 1, over);
  }
}

// The buttons of the windows the demo's road opens, by look: their size and
// caption (empty where the window writes its own).
struct SDemoButton {
  int look, width, height;
  const char* caption;
};
const SDemoButton kWindowButtons[] = {
    // The bag: money, balance, the pack style switch. The money button also
    // stands left of the trade's money edit (35 pixels) and the NPC shop's
    // money box (32).
    {92, 32, 20, "金"}, {379, 64, 20, "余额"}, {608, 56, 20, "新版"}, {609, 56, 20, "经典"},
    // The equipment: the settings and relations buttons (21 pixels apart),
    // the expression's name (between the box's two arrows), the wardrobe
    // (also the look window's).
    {360, 72, 20, "设置"}, {361, 72, 20, "关系"}, {424, 72, 20, "设置"}, {440, 28, 18, ""}, {564, 64, 24, "衣柜"},
    // The guild function window: core and members, the three tabs (two faces
    // each: off and chosen), the learn mode, the pages, the announcement, the
    // cards' upgrade and learn.
    {779, 90, 32, "旅团核心"}, {795, 90, 32, "成员管理"}, {781, 100, 26, "建筑"}, {782, 100, 26, "技能"},
    {783, 100, 26, "能量"}, {784, 100, 26, "建筑"}, {785, 100, 26, "技能"}, {786, 100, 26, "能量"},
    {791, 72, 24, "学习"}, {787, 24, 24, "<"}, {788, 24, 24, ">"}, {780, 64, 22, "修改"},
    {789, 56, 20, "升级"}, {790, 56, 20, "学习"},
    // The garden's function column and operations.
    {845, 40, 40, "天气"}, {814, 40, 40, "排名"}, {815, 40, 40, "仓库"}, {816, 40, 40, "苗圃"}, {817, 40, 40, "道具"},
    {818, 40, 40, "好友"}, {819, 40, 40, "设置"}, {820, 40, 40, "返回"}, {862, 34, 22, "升级"}, {870, 40, 40, "通知"},
    {878, 60, 28, "格子"},
    // The row over 务农 and 采摘: icons, a character each for the water, the
    // hoe, the bug, the fruit and the look at the pickings. The row writes
    // their captions 38 pixels below their tops, in the 10 pixels between
    // the row (40 high) and the button it stands over: the icons end above
    // the captions instead of under them.
    {857, 40, 36, "水"}, {858, 40, 36, "草"}, {859, 40, 36, "虫"}, {860, 40, 36, "果"}, {861, 40, 36, "查"},
    // The restaurant's bar and side buttons (971 also the garden's castle).
    {906, 44, 44, "信息"}, {900, 44, 44, "厨房"}, {901, 44, 44, "厨师"}, {898, 44, 44, "采购"}, {908, 44, 44, "衣橱"},
    {907, 44, 44, "装饰"}, {905, 44, 44, "设置"}, {904, 44, 44, "排行"}, {903, 44, 44, "好友"}, {899, 44, 44, "菜单"},
    {902, 44, 44, "返回"}, {971, 56, 56, "城堡"}, {982, 44, 36, "铁匠"}, {998, 44, 36, "顾客"}, {996, 24, 24, "?"},
    // A guest's choice of the employee who eats: each row's button and the pages.
    {925, 48, 18, "吃饭"}, {927, 24, 20, "<"}, {928, 24, 20, ">"},
    // The guest's order button, right of the order form's 90-second bar.
    {926, 60, 22, "点菜"},
    // The kitchenware purchase's refresh and senior refresh, 101 apart
    // (the bless-time window's second and third choices share the looks).
    {935, 96, 24, "刷新"}, {936, 96, 24, "高级刷新"},
    // The staff sheet's recruit, detail, training and dismiss buttons, in the
    // restaurant's own words (the switched-off new mall's bless, help and
    // charge buttons and the bless-time window's close share the looks).
    {930, 100, 28, "招募"}, {931, 60, 28, "详细信息"}, {932, 60, 28, "进修"}, {933, 60, 28, "解雇"},
    // The kitchen's dish-type tabs (917 + the type; 918 and 921 are also
    // the switched-off new mall's turn and reset buttons): all dishes, then
    // the five dish types of the demo's data, which names none.
    {917, 50, 24, "全部"}, {918, 50, 24, "一类"}, {919, 50, 24, "二类"}, {920, 50, 24, "三类"},
    {921, 50, 24, "四类"}, {922, 50, 24, "五类"},
    // The special-character button beside the edits that take symbols (the
    // shop registration's name among them).
    {208, 20, 20, "符"},
};

// The buttons of the other windows, by look, sized from where their windows
// place them (a row's or a grid's pitch, the window's edge). Looks that one
// window repeats with captions of its own (tabs, grid cells, list rows) and
// check boxes carry no caption.
const SDemoButton kMoreWindowButtons[] = {
    // Close, switch and help marks at a window's corner.
    {577, 16, 16, "x"}, {2, 16, 16, "-"}, {457, 20, 20, "?"},
    // The help button a window hangs at its right edge; also the lower right
    // corner's shortcut switch, as wide as the help button below it, so that
    // the corner ends at the screen's edge.
    {451, 16, 20, "?"},
    // The HUD: the chat line's name and face buttons (the lower right
    // corner's are the HUD art's).
    {343, 24, 20, "名"}, {342, 24, 20, "表"},
    // Check boxes (the character settings' locks, the shop's, the auto fight's).
    {144, 14, 14, ""}, {389, 14, 14, ""}, {506, 14, 14, ""},
    // Steppers.
    {240, 20, 20, "+"}, {241, 20, 20, "-"}, {257, 20, 20, "+"}, {927, 20, 20, "下"},
    // Trade, guild creation and the guild's relations.
    {113, 60, 22, "解锁"}, {168, 32, 22, "公开"}, {169, 32, 22, "审核"}, {170, 32, 22, "邀请"}, {277, 60, 22, "检测"},
    {297, 60, 22, "上页"}, {298, 60, 22, "下页"}, {300, 60, 22, "友好"}, {301, 60, 22, "敌对"},
    // The tutorial, the mini zoom map.
    {198, 80, 24, "上一步"}, {199, 80, 24, "下一步"}, {212, 40, 20, "透明"}, {775, 48, 20, "NPC"}, {697, 48, 20, "回家"},
    // The quest list: kinds, column heads, rows, trace.
    {302, 27, 24, "全"}, {303, 27, 24, "主"}, {304, 27, 24, "支"}, {305, 27, 24, "日"}, {306, 27, 24, "活"},
    {307, 27, 24, "团"}, {308, 27, 24, "其"}, {309, 56, 20, "等级"}, {310, 80, 20, "名称"}, {314, 70, 22, "追踪"},
    {315, 30, 20, ""}, {316, 105, 20, ""}, {317, 40, 20, ""},
    // Pets: forget, query, switch, auto compose, hand over; the pet race.
    {265, 60, 22, "遗忘"}, {363, 60, 22, "查询"}, {422, 60, 22, "切换"}, {480, 46, 22, "合成"}, {328, 64, 22, "交付"},
    {463, 60, 22, "开启"}, {464, 60, 22, "关闭"}, {465, 60, 22, "条件"}, {531, 60, 22, "报名"}, {532, 60, 30, ""},
    {1019, 80, 24, "归还"}, {1020, 64, 24, "确定"},
    // Market, coins, shop and sorting.
    {367, 60, 22, "搜索"}, {368, 60, 22, "购买"}, {369, 34, 22, "前往"}, {384, 64, 24, "购买"},
    // The coupons' faces: near square, so that the chosen one's frame (the
    // 48 x 48 quality frame drawn 1.2 times, centred on the face) rims it;
    // each names its worth in coupons.
    {388, 52, 48, "1点券"}, {385, 52, 48, "5点券"}, {386, 52, 48, "10点券"}, {387, 52, 48, "30点券"},
    {406, 60, 22, "清除"}, {407, 60, 22, "我的"},
    {408, 60, 22, "排行"}, {883, 60, 22, "搜索"}, {547, 60, 22, "聊天"}, {549, 60, 22, "切换"},
    // The face picker's four page tabs (faces, actions, stickers, emotes),
    // love tree, arena, auto fight.
    {413, 40, 22, "表情"}, {414, 40, 22, "动作"}, {415, 40, 22, "贴图"}, {416, 40, 22, "心情"},
    {436, 60, 22, "天灾"}, {437, 60, 22, "下一个"}, {438, 60, 22, "补给"}, {439, 60, 22, "照料"},
    {490, 48, 22, "观战"}, {497, 88, 24, ""}, {502, 70, 22, "默认"},
    // The mall and wardrobe.
    {525, 60, 22, "重置"}, {526, 60, 22, "帮助"}, {546, 60, 22, "商城"}, {527, 46, 22, ""}, {528, 74, 22, ""},
    {563, 56, 22, ""}, {719, 90, 22, "切换"}, {1011, 40, 22, "规则"}, {582, 64, 22, "赠送"},
    // The switched-off new mall's coupon (914), scene (929) and gift (913)
    // buttons share their looks with the restaurant's storage and level-up
    // arrow, which the restaurant's art draws.
    {928, 32, 24, "动"},
    {938, 60, 22, "上页"}, {939, 60, 22, "下页"}, {912, 64, 24, "砍价"},
    // The restaurant's recruit button under each candidate (138 apart, the
    // candidate's name centred 41 right of it); the bless-time window's first
    // choice shares the look.
    {934, 82, 24, "招募"},
    // Bulletins (their confirm and cancel also the restaurant windows'), furniture,
    // count-downs, hot sale.
    {584, 80, 24, "确定"}, {585, 80, 24, "关闭"}, {630, 60, 22, "鉴定"}, {660, 60, 22, "返回"}, {661, 60, 22, "合成"},
    {662, 60, 22, "鉴定"}, {689, 64, 24, "购买"}, {690, 56, 24, "退出"}, {706, 52, 20, ""},
    // The pig and its games, treasures and grids.
    {707, 80, 26, "开始"}, {708, 70, 24, "玩耍"}, {710, 70, 24, "喂食"}, {747, 70, 24, "修理"}, {748, 70, 24, "隐藏"},
    {711, 100, 30, "取消"}, {712, 100, 30, "确定"}, {713, 60, 24, "饼干"}, {714, 60, 24, "蛋糕"}, {741, 90, 24, ""},
    {765, 80, 24, "领取"}, {774, 45, 45, ""}, {796, 120, 30, "开始"}, {797, 120, 30, "帮助"}, {798, 120, 30, "关闭"},
    {799, 90, 26, "确定"}, {800, 90, 26, "取消"}, {801, 48, 48, ""}, {802, 48, 48, ""}, {803, 48, 48, ""},
    {804, 48, 48, ""},
    // The volcano's protection (also the party row's mark of it), relive and
    // altar, the crystals.
    {727, 24, 24, "护"}, {731, 100, 24, "保护"}, {728, 100, 24, "取消"}, {730, 100, 24, "解除"}, {732, 100, 24, "确定"}, {734, 100, 24, "取消"},
    {735, 108, 24, "确定"}, {729, 80, 24, "购买"}, {746, 80, 24, "跳过"}, {744, 60, 24, "开始"}, {749, 60, 24, "开始"},
};

void AddWindowButtons(PackWriter& pack, const CaptionFont* font) {
  for (const SDemoButton& b : kWindowButtons) {
    AddLookButton(pack, b.look, b.width, b.height, kButton, b.caption, font);
  }
  // A look whose picture numbers another picture of the pack already holds
  // keeps that picture.
  for (const SDemoButton& b : kMoreWindowButtons) {
    if (pack.Has(LookPicture(b.look, 0))) continue;
    AddLookButton(pack, b.look, b.width, b.height, kButton, b.caption, font);
  }
}

// The NPC's words (style 19, their close button at 448), which the coupon
// windows opened from them cover.
constexpr int kNpcWordsWidth = 480;

// The frames of the windows (by window style) at the sizes their controls
// are laid out for: a bevelled sheet with a title strip each. A style whose
// pictures the pack has already (under another name: the numbers of frames
// and of other pictures meet) keeps them.
const SDemoFrame kWindowFrames[] = {
    {5, 330, 210},  // CPetPackWndQ
    {6, 330, 210},  // CPetPackWndQ
    {7, 330, 360},  // CPointShopItemWndQ
    {10, 480, 190},  // CNpcWndQ
    {20, 330, 335},  // CFaceWndQ
    {29, 320, 390},  // COtherPetWndQ
    {31, 340, 150},  // CGuildCreateWndQ
    {34, 400, 340},  // CPetRunWnd
    {47, 320, 450},  // CMarketWnd
    {92, 150, 187},  // CTalkNameWndQ
    {104, 310, 310},  // CRecruitLoverWndQ
    {115, 430, 210},  // CYuanBaoSaleWnd
    {116, 310, 300},  // CShopCreateWndQ, CPointShopCreateWndQ
    {120, 320, 460},  // CShopListWndQ, CShopBillWnd (its close button at 299)
    {121, 330, 360},  // CShopItemWndQ
    {122, 330, 420},  // CShopBillWnd
    {124, 360, 300},  // CImageIdentifyWndQ, COrvekSortWndQ (its close button at 333)
    {138, 320, 150},  // CDrifterRecvWnd
    {168, 350, 440},  // CPKSkillStudyNPCWndS
    {174, 260, 90},  // CNpcWndQ2
    {182, 400, 320},  // CSafePackSubmitWnd (first use)
    {183, 280, 170},  // CSafePackInfoWnd
    {191, 790, 590},  // CEmbeddedIEWnd
    {203, 520, 420},  // CCommonListWnd
    {256, 231, 231},  // CConfirmUnprotectionWnd
    {265, 224, 214},  // CBlessTimeWnd
    {269, 292, 440},  // CTreasureBoxRecWnd
    {273, 200, 230},  // CLinkeItemBuyWnd
    {289, 800, 600},  // CGardenWnd
    {317, 300, 460},  // CPointShopListWndQ
    {321, 352, 169},  // CBabyNameWndQ
    {322, 352, 169},  // CBabyNameWndQ
    {323, 352, 169},  // CBabyNameWndQ
    {324, 352, 169},  // CBabyNameWndQ
    {325, 352, 169},  // CBabyNameWndQ
    {450, 260, 160},  // CPigRepairWnd
    {454, 280, 170},  // CCutPriceTradeWnd
    {259, 300, 200},  // CAltarGetRewardWnd
    {19, kNpcWordsWidth, 190},  // CNpcWndQ
    {46, 320, 450},   // CMarketWnd
    {68, 300, 120},   // CCtrlSplitWndQ
    {93, 320, 240},   // CSendEggWndQ
    {180, 190, 180},  // CQueryResourceSendWnd
    {188, 300, 200},  // CPuppetScoreWnd
    {190, 790, 590},  // CEmbeddedIEWnd
    {253, 240, 200},  // CBlessOilWnd
    {255, 200, 120},  // CVolcanoIslandMonWnd
    {308, 510, 370},  // CItemSearchWnd, CPointItemSearchWnd
};

void AddWindowFrames(PackWriter& pack, const CaptionFont* font) {
  for (const SDemoFrame& f : kWindowFrames) {
    if (pack.Has(FramePicture(f.nStyle))) continue;
    AddWindowFrame(pack, f.nStyle, WindowArt(f.nWidth, f.nHeight, nullptr, font));
  }
}

// A window's frame with the wells its controls stand in: slots, edit boxes,
// scroll tracks.
struct SWell {
  int x, y, width, height;
};
ImageFrame WelledFrame(int width, int height, const char* title, const CaptionFont* font,
                       std::initializer_list<SWell> wells) {
  ImageFrame frame = WindowArt(width, height, title, font);
  for (const SWell& w : wells) Lay(frame, SlotArt(w.width, w.height), w.x, w.y);
  return frame;
}

// The equipment (frame style 11, 360 wide as the window's code places its
// close button): a band for the title the window writes at y 18, the wells
// of the slots (at the slots' places less four, the amulets' two below), the
// figure's well between the slot columns, the expression's box, and the
// statistics' column: each row's label right of the slots, its value's well
// where the window writes it (centred on x 324, a row every 20 pixels from
// y 64). Under them the guild skills' strip, captioned, with a well at each
// place the demo's guild skill data gives its eleven buttons. The NPC
// trade's second window has the same style number; the demo pack draws it
// for the equipment, which a newcomer opens first.
ImageFrame EquipmentFrame(const CaptionFont* font) {
  constexpr int kWidth = DEMO_EQUIPMENT_WIDTH, kHeight = DEMO_EQUIPMENT_HEIGHT;
  constexpr int kRowTop = 64, kRowStep = 20, kValueLeft = 294, kValueWidth = 60, kGuildSkills = 11;
  static const int kPlaces[][2] = {{147, 66}, {37, 66},   {37, 114},  {202, 114}, {92, 66}, {37, 162},
                                   {202, 162}, {37, 210}, {202, 210}, {202, 66},  {92, 255}, {146, 255}};
  static const char* const kRows[] = {"等级", "经验", "人气", "善恶", "体力", "法力", "负重",
                                      "魔躲", "攻击", "防御", "魔攻", "魔防", "命中", "闪避"};
  ImageFrame frame = BevelPanel(kWidth, kHeight, kSheet);
  Lay(frame, BevelPanel(kWidth - 20, 24, kTitle), 10, 10);
  for (const auto& p : kPlaces) Lay(frame, SlotArt(40, 40), p[0] - 4, p[1] - 4);
  // The figure's well reaches down to the row under the figure's feet (the
  // window draws the figure from (10, 76); its feet end on row 226), above
  // the turn buttons at y 230.
  Lay(frame, SlotArt(110, 120, Argb(14, 2, 3, 5)), 84, 108);
  Lay(frame, SlotArt(62, 62), 23, 255);
  for (int k = 0; k < 14; k++) {
    const int y = kRowTop + kRowStep * k;
    Lay(frame, SlotArt(kValueWidth, 18), kValueLeft, y - 3);
    if (!font) continue;
    ShadowedLabel(frame, font, kValueLeft - 4 - font->Width(kRows[k]), y - 1, kRows[k]);
  }
  constexpr int kStripTop = DEMO_GUILD_SKILL_TOP - 24;
  Lay(frame, BevelPanel(kWidth - 20, kHeight - kStripTop - 8, Argb(14, 2, 2, 4), kRimDark), 10, kStripTop);
  ShadowedLabel(frame, font, 20, kStripTop + 5, "旅团技能");
  for (int skill = 1; skill <= kGuildSkills; skill++) {
    const SDemoPlace place = DemoGuildSkillPlace(skill);
    Lay(frame, SlotArt(44, 44), place.x - 2, place.y - 2);
    // A light plate where the button writes its level in black.
    Lay(frame, BevelPanel(12, 16, Argb(15, 13, 12, 10)), place.x + 42, place.y + 30);
  }
  return frame;
}

// The naming of a new guild (frame style 57, the guild dialogue's first
// mode): the dialogue places the name's edit at (127, 30), 166 x 14, the
// three choices down from (205, 48) with the check button right of them at
// (240, 48), and its OK and cancel 90 from its right edge, 83 and 55 above
// its bottom. At 320 x 200 the OK stands under the last choice; the frame
// carries the title, the name's label and the edit's well, and left of the
// choices (looks 168-170: open to all, by approval, by invitation) what
// they choose: how players join the guild.
ImageFrame GuildNamingFrame(const CaptionFont* font) {
  constexpr int kWidth = 320, kHeight = 200, kEditX = 127, kEditY = 30, kEditWidth = 166, kEditHeight = 14;
  constexpr int kChoiceX = 205, kChoiceY = 48, kChoiceHeight = 22;
  ImageFrame frame = WindowArt(kWidth, kHeight, "创建旅团", font);
  Lay(frame, SlotArt(kEditWidth + 6, kEditHeight + 6), kEditX - 3, kEditY - 3);
  if (font) {
    const struct {
      const char* text;
      int right, y;
    } labels[] = {{"旅团名称", kEditX - 10, kEditY}, {"入团方式", kChoiceX - 10, kChoiceY + (kChoiceHeight - 12) / 2}};
    for (const auto& l : labels) ShadowedLabel(frame, font, l.right - font->Width(l.text), l.y, l.text);
  }
  return frame;
}

// Another player's look (frame style 21, 320 x 330, as the window's code
// sizes it): a band for the title written at y 12, the wells of the
// equipment's slots, the amulet's and the two further slots (each at its
// place less four), the figure's well between the slot columns and the
// portrait's box.
ImageFrame LookFrame() {
  constexpr int kWidth = 320, kHeight = 330;
  static const int kPlaces[][2] = {{213, 82},  {103, 82},  {103, 130}, {268, 130}, {158, 82},  {103, 178}, {268, 178},
                                   {103, 226}, {268, 226}, {268, 82},  {32, 272},  {207, 275}, {268, 275}};
  ImageFrame frame = BevelPanel(kWidth, kHeight, kSheet);
  Lay(frame, BevelPanel(kWidth - 40, 24, kTitle), 10, 4);
  for (const auto& p : kPlaces) Lay(frame, SlotArt(40, 40), p[0] - 4, p[1] - 4);
  Lay(frame, SlotArt(110, 96, Argb(14, 2, 3, 5)), 150, 126);
  Lay(frame, SlotArt(62, 62), 25, 94);
  return frame;
}

// The bag (frame style 211, 370 x 490): the title at the left of the strip
// (the style switch and the money button stand in its middle), two grids of
// six by four slots (the body's from y 50, the materials' from y 285, a slot
// every 54 x 50 pixels from x 20, the item's icon drawn at the slot's corner
// plus four), the scroll tracks at their right, and the wells the money and
// the balance are written in, right of their buttons.
// The safe pack (frame style 181, 500 x 360): a well under each of its 30
// slots (five a row from (30, 56), a slot every 55 x 50 pixels) on a sunken
// panel, and each row's number at its left, as the window's red lines name
// the rows to rent or to open.
// The window writes its title at y 20, under the common strip: its strip
// reaches down to hold it.
ImageFrame SafePackFrame(const CaptionFont* font) {
  constexpr int kWidth = 500, kHeight = 360, kSide = 40, kColumns = 5, kRows = 6;
  constexpr int kSlotX = 30, kSlotY = 56, kStepX = 55, kStepY = 50, kStripEnd = 40;
  ImageFrame frame = WindowArt(kWidth, kHeight, nullptr, font, false, kSheet, kStripEnd);
  Lay(frame, BevelPanel(kStepX * kColumns + 6, kStepY * kRows + 2, Argb(14, 2, 2, 4), kRimDark), kSlotX - 8,
      kSlotY - 8);
  for (int row = 0; row < kRows; row++) {
    for (int column = 0; column < kColumns; column++) {
      Lay(frame, SlotArt(kSide, kSide), kSlotX + kStepX * column - 4, kSlotY + kStepY * row - 4);
    }
    if (font) font->Draw(frame, 8, kSlotY + kStepY * row + 10, std::to_string(row + 1), kText);
  }
  return frame;
}

ImageFrame BagFrame(const CaptionFont* font) {
  constexpr int kWidth = 370, kHeight = 490, kSide = 40;
  ImageFrame frame = WindowArt(kWidth, kHeight, nullptr, font);
  ShadowedLabel(frame, font, 16, 6, "包裹");
  for (int top : {50, 285}) {
    Lay(frame, BevelPanel(336, 4 * 50 + 6, Argb(14, 2, 2, 4), kRimDark), 14, top - 7);
    // The item frames the slots draw (36 wide from the slot's corner) stand
    // in the middle of their wells.
    for (int i = 0; i < 24; i++) Lay(frame, SlotArt(kSide, kSide), 20 + 54 * (i % 6) - 2, top + 50 * (i / 6) - 2);
    Lay(frame, SlotArt(20, 190, Argb(12, 1, 1, 2)), 340, top);
  }
  // The money's and the balance's boxes, round the values the bag writes
  // at y 24 and 258 (up to x 333): below the title strip, deep enough for
  // the digits.
  Lay(frame, SlotArt(92, 20), 246, 22);
  Lay(frame, SlotArt(92, 20), 246, 254);
  return frame;
}

// The trade with another player (frame style 3, 360 x 280, as the window's
// code sizes it): the title in the strip (the style switch and the close
// button stand at its right end), the wells the two names are written in at
// y 40 (centred on x 80 and 275), the own money's edit (its 金 button stands
// left of it) and the peer's amount (written up to x 305, eight digits with
// their commas from x 245) at y 65 in a box labelled 金 the same way, the
// two sides' three by three slots (a slot
// every 48 pixels from (27, 94) and (204, 94), each well at its slot less
// four) on a sunken tray each, and the time line's track under the
// countdown. Its close button stands at y 13, so the strip reaches down to
// y 32 to hold it.
ImageFrame TradeFrame(const CaptionFont* font) {
  constexpr int kWidth = 360, kHeight = 280, kStep = 48, kSide = 40, kTop = 94, kStripEnd = 32;
  ImageFrame frame = WindowArt(kWidth, kHeight, "交易", font, false, kSheet, kStripEnd);
  for (int left : {27, 204}) {
    Lay(frame, BevelPanel(3 * kStep + 8, 3 * kStep + 4, Argb(14, 2, 2, 4), kRimDark), left - 10, kTop - 8);
    for (int j = 0; j < 9; j++) Lay(frame, SlotArt(kSide, kSide), left + kStep * (j % 3) - 4, kTop + kStep * (j / 3) - 4);
  }
  Lay(frame, SlotArt(124, 18), 18, 37);
  Lay(frame, SlotArt(124, 18), 213, 37);
  Lay(frame, SlotArt(88, 18), 55, 62);
  Lay(frame, SlotArt(68, 18), 241, 62);
  ShadowedLabel(frame, font, 223, 63, "金");
  Lay(frame, SlotArt(154, 9), 18, 263);
  return frame;
}

// The three capsule machines, the ordinary one and the two special ones:
// the selection's button for each, the hall the machine window draws for it
// (by its kind), the colours of its cabinet and of its globe's glass.
struct SCapsuleMachine {
  int look, hall;
  uint16_t cabinet, globe;
  const char* name;
};
const SCapsuleMachine kCapsuleMachines[] = {{4081, 20124, Argb(15, 11, 4, 4), Argb(12, 10, 13, 15), "普通扭蛋机"},
                                            {4082, 20137, Argb(15, 4, 5, 11), Argb(12, 13, 11, 15), "特殊扭蛋机 一"},
                                            {4083, 20138, Argb(15, 3, 9, 5), Argb(12, 14, 14, 10), "特殊扭蛋机 二"}};
// The machines' title strip: deep enough for the title written at y 42 and
// the close buttons at y 44 and 45.
constexpr int kCapsuleStrip = 66;
const uint16_t kCapsuleColours[] = {Argb(15, 14, 3, 3), Argb(15, 3, 9, 14), Argb(15, 14, 12, 2), Argb(15, 4, 12, 4)};

// A glass globe of capsules of radius `radius` centred at (cx, cy) on a clear
// layer of the given size, with a light where it meets the lamp above.
ImageFrame CapsuleGlobe(int width, int height, int cx, int cy, int radius, uint16_t globe) {
  static const int kCapsules[][3] = {{-40, 20, 0}, {-12, 34, 1}, {18, 26, 2}, {44, 12, 3}, {-30, -8, 2},
                                     {0, 6, 3},    {28, -6, 0},  {-6, -30, 1}, {22, -34, 2}, {-44, -24, 3}};
  return Paint(width, height, [&](int x, int y) -> uint16_t {
    if (!InDisc(x, y, cx, cy, radius)) return kClear;
    if (!InDisc(x, y, cx, cy, radius - 3)) return demoart::kRim;
    for (const auto& c : kCapsules) {
      const int px = cx + c[0], py = cy + c[1];
      if (InDisc(x, y, px, py, 11)) return y < py ? kCapsuleColours[c[2]] : Argb(15, 15, 15, 14);
    }
    return InDisc(x, y, cx - 30, cy - 36, 12) ? Argb(15, 15, 15, 15) : globe;
  });
}

// The capsule selection's three machines (looks 4081 to 4083, 230 x 300,
// the ordinary machine and the two special ones): each a cabinet of its own
// colour with its name on a plate, a glass globe of capsules, the handle and
// the outlet, so that a player sees which machine each button chooses. The
// looks' picture numbers are also the baby naming window's frame styles 321
// (its second state) to 325, drawn over here, for the machines stand behind
// a HUD button and that window draws a plain panel of its own.
ImageFrame CapsuleMachineArt(uint16_t cabinet, uint16_t globe, const char* name, const CaptionFont* font) {
  constexpr int kWidth = 230, kHeight = 300, kGlobeX = 115, kGlobeY = 128, kGlobeR = 72;
  ImageFrame frame = BevelPanel(kWidth, kHeight, cabinet);
  ImageFrame plate = BevelPanel(200, 28, demoart::kTitle);
  if (font) font->DrawCentred(plate, name, demoart::kText);
  Lay(frame, plate, 15, 10);
  Lay(frame, CapsuleGlobe(kWidth, kHeight, kGlobeX, kGlobeY, kGlobeR, globe), 0, 0);
  Lay(frame, BevelPanel(150, 86, Darker(cabinet, 0.3f)), 40, 204);
  Lay(frame, Paint(40, 40, [](int x, int y) -> uint16_t {
        if (!InDisc(x, y, 20, 20, 19)) return kClear;
        if (std::abs(x - 20) < 4 || std::abs(y - 20) < 4) return Argb(15, 6, 5, 2);
        return Argb(15, 13, 11, 4);
      }), 95, 212);
  // The outlet under the handle: a hatch of the cabinet's darkest colour
  // with a capsule waiting in it.
  Lay(frame, SlotArt(44, 20, Darker(cabinet, 0.6f)), 93, 260);
  Lay(frame, Paint(16, 12, [&](int x, int y) -> uint16_t {
        if (!InDisc(x, y, 8, 8, 7)) return kClear;
        return y < 8 ? kCapsuleColours[0] : Argb(15, 15, 15, 14);
      }), 107, 264);
  return frame;
}

void AddCapsuleMachines(PackWriter& pack, const CaptionFont* font) {
  for (const SCapsuleMachine& m : kCapsuleMachines) {
    const ImageFrame art = CapsuleMachineArt(m.cabinet, m.globe, m.name, font);
    for (int piece = 0; piece < 3; piece++) {
      ImageFrame face = art;
      for (uint16_t& p : face.pixels) {
        if (p == kClear) continue;
        p = piece == 1 ? Lighter(p, 0.15f) : piece == 2 ? Darker(p, 0.15f) : p;
      }
      pack.Add(LookPicture(m.look, piece), ArtRecord(face));
    }
  }
}

// The capsule machine's hall: its title strip deep enough for the title the
// window writes at y 42 and its close button at (717, 44); the machine, in
// its own colours, whose handle the window draws at (63, 196) and its outlet
// at (148, 390): a cabinet with its globe of capsules above the handle and a
// hatch round the outlet, ending before the start button at (206, 352) and
// the coin plate at (248, 320); the
// notice's well; and a card for each of the ten prize places (32 x 32, two
// rows of five from (322, 232) and (322, 356), 87 apart), from the well round
// its icon down to the plate of its count, which the window centres in a
// 58-pixel column 12 pixels left of the place and 84 below it, captioned with
// what the two numbers count. The machine draws no prize at the tenth place,
// the rare treasure's: the hall marks it with a gold "?" disc.
ImageFrame CapsuleHall(const SCapsuleMachine& machine, const CaptionFont* font) {
  constexpr int kPlaceX = 322, kPlaceStep = 87, kRowTop[] = {232, 356}, kPlace = 32, kPad = 4, kColumns = 5;
  constexpr int kStrip = kCapsuleStrip, kCountLeft = 12, kCountTop = 84, kCountWidth = 58, kCountHeight = 14, kCardPad = 4;
  constexpr int kCaptionTop = 66;
  constexpr int kCabinetX = 24, kCabinetY = 70, kCabinetWidth = 180, kCabinetHeight = 398;
  constexpr int kGlobeX = 135, kGlobeY = 136, kGlobeR = 60, kFrontY = 198, kFrontWidth = 160, kFrontHeight = 256;
  constexpr int kOutletX = 142, kOutletY = 385, kOutletSide = 60;
  ImageFrame hall = WindowArt(800, 600, nullptr, font, false, kSheet, kStrip);
  Lay(hall, BevelPanel(kCabinetWidth, kCabinetHeight, machine.cabinet), kCabinetX, kCabinetY);
  Lay(hall, CapsuleGlobe(2 * kGlobeR + 1, 2 * kGlobeR + 1, kGlobeR, kGlobeR, kGlobeR, machine.globe), kGlobeX - kGlobeR,
      kGlobeY - kGlobeR);
  Lay(hall, BevelPanel(kFrontWidth, kFrontHeight, Darker(machine.cabinet, 0.3f)), kCabinetX + (kCabinetWidth - kFrontWidth) / 2,
      kFrontY);
  Lay(hall, SlotArt(kOutletSide, kOutletSide - 2, Darker(machine.cabinet, 0.6f)), kOutletX, kOutletY);
  Lay(hall, SlotArt(400, 130), 300, 90);
  ImageFrame caption = Paint(kCountWidth, kCountHeight, [](int, int) { return kClear; });
  if (font) font->DrawCentred(caption, "剩余/全部", kText);
  constexpr int kCardWidth = kCountWidth + 2 * kCardPad, kCardHeight = kCountTop + kCountHeight + 2 * kCardPad + kPad + 2;
  for (int row = 0; row < 2; row++) {
    for (int column = 0; column < kColumns; column++) {
      const int x = kPlaceX + kPlaceStep * column, y = kRowTop[row];
      Lay(hall, BevelPanel(kCardWidth, kCardHeight, Darker(kSheet, 0.3f)), x - kCountLeft - kCardPad, y - kPad - kCardPad - 2);
      Lay(hall, SlotArt(kPlace + 2 * kPad, kPlace + 2 * kPad), x - kPad, y - kPad);
      Lay(hall, caption, x - kCountLeft, y + kCaptionTop);
      Lay(hall, SlotArt(kCountWidth, kCountHeight + 2), x - kCountLeft, y + kCountTop - 1);
    }
  }
  ImageFrame rare = Paint(kPlace, kPlace, [](int x, int y) -> uint16_t {
    if (!InDisc(x, y, 16, 16, 15)) return kClear;
    return InDisc(x, y, 16, 16, 13) ? Argb(15, 14, 11, 3) : Argb(15, 9, 6, 1);
  });
  if (font) font->DrawCentred(rare, "?", Argb(15, 6, 2, 1));
  Lay(hall, rare, kPlaceX + kPlaceStep * (kColumns - 1), kRowTop[1]);
  return hall;
}

// The coupon sale's edits (numbers in font 1, 12 high) stand on wells: each
// coupon's price and quantity, 66 wide under its face (a face every 82 pixels
// from x 80, its edits 7 in), and the total's, 118 wide at (82, 177).
void AddCouponSaleWells(ImageFrame& sale) {
  constexpr int kCoupons = 4, kFirstEditX = 87, kEditStep = 82, kEditWidth = 66, kEditHeight = 12, kPad = 2;
  for (int i = 0; i < kCoupons; i++) {
    for (int y : {117, 147}) {
      Lay(sale, SlotArt(kEditWidth + 2 * kPad, kEditHeight + 2 * kPad), kFirstEditX + kEditStep * i - kPad, y - kPad);
    }
  }
  Lay(sale, SlotArt(118 + 2 * kPad, kEditHeight + 2 * kPad), 82 - kPad, 177 - kPad);
}

// The capsule machine's coin plate (picture 20125 at (248, 320)), ending on
// the start button (look 4084 at (206, 352)), which stands left of the second
// row of prizes (from x 322) and above the outlet (y 390). The plate ends
// before x 310, where the first prize's count ("1/10", centred in a 58-pixel
// column from (310, 316)) begins. The look's pictures are also frame styles
// 326 and 327, which no window draws.
void AddCapsuleStart(PackWriter& pack, const CaptionFont* font) {
  constexpr int kPlateWidth = 56, kPlateHeight = 32, kStartWidth = 96, kStartHeight = 34;
  ImageFrame plate = BevelPanel(kPlateWidth, kPlateHeight, Argb(15, 9, 5, 3));
  Lay(plate, SlotArt(40, 8, Argb(15, 1, 1, 1)), (kPlateWidth - 40) / 2, (kPlateHeight - 8) / 2);
  pack.Add(20125, ArtRecord(plate));
  AddLookButton(pack, 4084, kStartWidth, kStartHeight, Argb(15, 4, 9, 4), "开始扭蛋", font);
}

// The mark over an item slot past its pack's capacity (picture 3257, the
// safe pack's rows not rented, the wardrobe's empty shelves): the slot draws
// it at half its alpha, so the disc is opaque and its "满" white with a dark
// outline all round, which still reads at half strength over a dark slot.
void AddFullSlotMark(PackWriter& pack, const CaptionFont* font) {
  constexpr int kSide = 32, kCentre = 16;
  ImageFrame mark = Paint(kSide, kSide, [](int x, int y) -> uint16_t {
    if (!InDisc(x, y, kCentre, kCentre, kCentre - 1)) return kClear;
    return InDisc(x, y, kCentre, kCentre, kCentre - 2) ? Argb(15, 10, 2, 2) : Argb(15, 1, 1, 1);
  });
  if (font) {
    for (int dy = -1; dy <= 1; dy++) {
      for (int dx = -1; dx <= 1; dx++) {
        if (dx || dy) font->DrawCentred(mark, "满", Argb(15, 1, 1, 1), dx, dy);
      }
    }
    font->DrawCentred(mark, "满", Argb(15, 15, 15, 15));
  }
  pack.Add(3257, ArtRecord(mark));
}

// The shelf's back (picture 4301: the wardrobe's twelve shelves, the mall's
// first kind of goods): a light well under the item's picture, which stands
// 15 pixels in from the shelf's corner, 36 pixels square. A wardrobe entry
// the player does not own is drawn darkened to a shadow of its picture, which
// reads on the light well as it could not on the dark shelf.
void AddShelfBack(PackWriter& pack) {
  constexpr int kWidth = 160, kHeight = 110, kWell = 15, kWellSide = 36;
  ImageFrame shelf = BevelPanel(kWidth, kHeight, Argb(14, 4, 4, 7));
  Lay(shelf, SlotArt(kWellSide, kWellSide, Argb(15, 11, 11, 10)), kWell, kWell);
  pack.Add(4301, ArtRecord(shelf));
}

// Pictures that the windows draw by number, not as a style's pair.
void AddNumberedPictures(PackWriter& pack, const CaptionFont* font) {
  const struct {
    int picture, width, height;
  } sheets[] = {
      {365, 500, 360},    // the safe's first use, switched
      {20131, 310, 300},  // the point shop's creation
      {20132, 310, 300},  // its switched state, and the point shop's view
      {20133, 330, 420},  // the point shop's bill
  };
  for (const auto& s : sheets) {
    if (!pack.Has(s.picture)) AddWindowPicture(pack, s.picture, WindowArt(s.width, s.height, nullptr, font));
  }
  // The capsule machines: the hall (800 x 600) of each, with its machine,
  // the notice's well and the prize places' wells, the rare treasure's mark
  // in the last (whose prize the machine never draws); the selection's hall,
  // its strip as deep as the machine's for its close button at (715, 45).
  for (const SCapsuleMachine& m : kCapsuleMachines) AddWindowPicture(pack, m.hall, CapsuleHall(m, font));
  AddWindowPicture(pack, 20139, WindowArt(800, 600, nullptr, font, false, kSheet, kCapsuleStrip));
  // The outlet (20126 at (148, 390)) with a capsule waiting in it, and the
  // capsule just dropped (20129): tilted, its halves parting, a gold burst
  // behind it.
  pack.Add(20126, ArtRecord(Paint(48, 48, [](int x, int y) {
             return InDisc(x, y, 24, 24, 22) ? (InDisc(x, y, 24, 24, 20) ? (y < 24 ? Argb(15, 13, 4, 4) : Argb(15, 14, 14, 13)) : Argb(15, 1, 1, 1)) : kClear;
           })));
  pack.Add(20129, ArtRecord(Paint(48, 48, [](int x, int y) {
             const int dx = x - 24, dy = y - 26;
             if (InDisc(x, y, 24, 26, 17)) {
               if (!InDisc(x, y, 24, 26, 15)) return Argb(15, 1, 1, 1);
               if (std::abs(dx + dy) < 2) return Argb(15, 3, 2, 2);  // the halves' seam, parting
               return dx + dy < 0 ? Argb(15, 14, 4, 4) : Argb(15, 15, 15, 14);
             }
             const bool ray = dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy);
             return ray && InDisc(x, y, 24, 26, 23) ? Argb(15, 15, 13, 4) : kClear;
           })));
  // The handle (at (63, 196)): a gold ring round its grip, upright at rest
  // (20127) and caught as a crank while it turns (20128).
  const auto handle = [](int x, int y, bool turning) -> uint16_t {
    if (InDisc(x, y, 30, 30, 26) && !InDisc(x, y, 30, 30, 20)) return Argb(15, 12, 10, 4);
    const int dx = x - 30, dy = y - 30;
    if (!turning) return std::abs(dx) < 4 && std::abs(dy) < 22 ? Argb(15, 10, 8, 3) : kClear;
    // The crank's hub, its arm an eighth of a turn round with the knob at
    // its end, and the arm's trail where it stood upright.
    if (InDisc(x, y, 30, 30, 5) || InDisc(x, y, 43, 17, 5)) return Argb(15, 15, 12, 4);
    if (std::abs(dx + dy) < 4 && dx >= 0 && dx <= 13) return Argb(15, 14, 11, 4);
    if (std::abs(dx) < 2 && dy < 0 && dy > -19) return Argb(15, 8, 6, 2);
    return kClear;
  };
  pack.Add(20127, ArtRecord(Paint(60, 60, [&](int x, int y) { return handle(x, y, false); })));
  pack.Add(20128, ArtRecord(Paint(60, 60, [&](int x, int y) { return handle(x, y, true); })));
  AddCapsuleMachines(pack, font);
  AddCapsuleStart(pack, font);
  AddFullSlotMark(pack, font);
  AddShelfBack(pack);
}

}  // namespace

void AddGameWindowsArt(PackWriter& pack, const CaptionFont* font) {
  AddHudButtons(pack, font);
  AddPopupMenu(pack);
  AddMiniMapFrame(pack);
  AddWindowButtons(pack, font);
  AddWindowFrames(pack, font);
  AddWindowFrame(pack, 211, BagFrame(font));
  AddWindowFrame(pack, 11, EquipmentFrame(font));
  AddWindowFrame(pack, 21, LookFrame());
  AddWindowFrame(pack, 57, GuildNamingFrame(font));
  AddWindowFrame(pack, 3, TradeFrame(font));
  // The coupon purchase and sale open at the screen's top left, over the
  // notary's words, which stay open there (the exchange answers the NPC
  // whose talk it is): as wide as the words, so that they hide them whole
  // and the words' × (at 448) does not stand beside them as theirs.
  // The coupon purchase (style 108, 400 high): the track its scroll bar's
  // thumb (14 x 24 at (402, 40), 310 long) runs in, so that the bar reads as
  // one and its thumb not as a button of its own.
  // The first row of coupons (from y 65) writes the coupons' prices under
  // their faces, 54 pixels down: the frame labels them at the row's left,
  // as the head of the grid's further rows.
  ImageFrame purchase = WelledFrame(kNpcWordsWidth, 400, nullptr, font, {{400, 38, 18, 314}});
  constexpr int kPriceY = 65 + 54;
  ShadowedLabel(purchase, font, 14, kPriceY, "价格");
  AddWindowFrame(pack, 108, purchase);
  // The coupon sale (style 109, 400 high): the window writes no title of
  // its own, so the frame carries it, in a strip deep enough for the close
  // button the window sets at (379, 13) (16 high), above the coupons' faces
  // (from y 85); the four coupons' price and quantity rows (their edits
  // centred under the faces, at y 117 and 147) and the total's edit (at
  // (82, 177)) are labelled at the left.
  constexpr int kSaleStrip = 34;
  ImageFrame sale = WindowArt(kNpcWordsWidth, 400, "出售点券", font, false, kSheet, kSaleStrip);
  AddCouponSaleWells(sale);
  for (const auto& [y, label] : {std::pair{117, "单价"}, std::pair{147, "数量"}, std::pair{179, "总价"}}) {
    ShadowedLabel(sale, font, 24, y, label);
  }
  AddWindowFrame(pack, 109, sale);
  // The garden's plant strip (style 306), captioned with what its cells
  // show, in a frame no wider than its three plant cells (50 x 50, a row
  // every 61 pixels from (9, 37)) need, so that the strip, 11 pixels from the
  // garden's left and 220 above its bottom, ends left of the garden's bottom
  // buttons. Each cell's seed icon is its own well, the level written under
  // it: the strip lays no wells of its own, which framed each seed twice.
  AddWindowFrame(pack, 306, WindowArt(68, 220, "植物等级", font));
  AddGardenWindowsArt(pack, font);
  AddShortcutBarFrames(pack);
  // The prize exchange (style 232, 270 x 290; the point shop's list shares
  // the style): the twelve prizes' wells, four a row from (28, 27), a prize
  // every 59 x 56 pixels; the ticket's well at (28, 206), set in a golden
  // slot frame so that it reads as the place the ticket goes while it is
  // empty, and the box its lines are written in beside it. Each well is
  // centred on the 36-pixel square an item slot draws its item and frame in
  // from its place.
  constexpr int kItemSide = 36, kWellSide = 40, kWellIn = (kWellSide - kItemSide) / 2;
  ImageFrame exchange = WindowArt(270, 290, nullptr, font);
  for (int i = 0; i < 12; i++) {
    Lay(exchange, SlotArt(kWellSide, kWellSide), 28 + 59 * (i % 4) - kWellIn, 27 + 56 * (i / 4) - kWellIn);
  }
  Lay(exchange, BevelPanel(kWellSide + 8, kWellSide + 8, kRimDark), 28 - kWellIn - 4, 206 - kWellIn - 4);
  Lay(exchange, SlotArt(kWellSide, kWellSide, Argb(15, 3, 2, 1)), 28 - kWellIn, 206 - kWellIn);
  Lay(exchange, SlotArt(170, 46), 82, 203);
  AddWindowFrame(pack, 232, exchange);
  AddWindowFrame(pack, 181, SafePackFrame(font));
  AddNumberedPictures(pack, font);
  AddRestaurantWindowsArt(pack, font);
}

}  // namespace packwriter
