#include "tools/packwriter/DemoPacks.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoArt.h"
#include "tools/packwriter/DemoArtPictures.h"

namespace packwriter {

namespace {

constexpr int kCursorSide = 32;
constexpr uint16_t kInk = Argb(15, 1, 1, 1);

// An arrow pointer with its tip at the top left: a white body in a black
// outline, `body` tinting it by kind.
ImageFrame ArrowCursor(uint16_t body) {
  return Paint(kCursorSide, kCursorSide, [=](int x, int y) {
    // The head: a right triangle 16 high; the tail: a slanted bar below it.
    const bool head = y < 17 && x <= y * 2 / 3;
    const bool tail = y >= 11 && y < 24 && x >= (y - 11) / 2 + 3 && x <= (y - 11) / 2 + 6;
    if (!head && !tail) return kClear;
    const bool edge = (head && (x == 0 || x == y * 2 / 3 || y == 16)) ||
                      (tail && (x == (y - 11) / 2 + 3 || x == (y - 11) / 2 + 6 || y == 23));
    return edge ? kInk : body;
  });
}

// A hand with a raised finger (open), or a fist (closed): what the pointer
// turns into over an item or a link.
ImageFrame HandCursor(bool closed) {
  const uint16_t skin = Argb(15, 15, 13, 10);
  return Paint(kCursorSide, kCursorSide, [=](int x, int y) {
    const bool finger = !closed && x >= 8 && x < 13 && y < 14;
    const bool palm = x >= 5 && x < 22 && y >= (closed ? 10 : 12) && y < 26;
    if (!finger && !palm) return kClear;
    const bool edge = (finger && (x == 8 || x == 12 || y == 0)) || (palm && (x == 5 || x == 21 || y == 25)) ||
                      (palm && y == (closed ? 10 : 12) && !(x >= 8 && x < 13 && !closed));
    const bool knuckle = palm && (x == 12 || x == 16) && y < 17;
    return edge || knuckle ? kInk : skin;
  });
}

// A small sword, pointing up to the left: the attack pointer.
ImageFrame SwordCursor() {
  const uint16_t blade = Argb(15, 13, 14, 15), hilt = Argb(15, 9, 6, 2);
  return Paint(kCursorSide, kCursorSide, [=](int x, int y) {
    const int d = x - y;
    if (x + y >= 28 && x + y <= 32 && std::abs(d) <= 6) return hilt;  // the guard
    if (x + y > 32 && x + y < 42 && std::abs(d) <= 1) return hilt;    // the grip
    if (x + y < 28 && std::abs(d) <= 1) return std::abs(d) == 1 ? kInk : blade;
    return kClear;
  });
}

// A round face: a disc of the colour with two eyes and a mouth whose
// curve and width change with the face's number. An icon in a text takes 16
// pixels of its line (the picker's cells are 20 wide): the face keeps to 16
// columns and to the top 13 rows, so that in a list of 12-pixel lines it
// stays clear of the line under it. Coordinates are doubled so that the disc
// stands centred on pixel edges.
ImageFrame FacePicture(int face) {
  constexpr int kSide = 16, kCentreX2 = 15, kCentreY2 = 13, kRadius2 = 13, kRim2 = 11;
  const uint16_t colours[] = {Argb(15, 15, 13, 3), Argb(15, 15, 10, 6), Argb(15, 10, 13, 15), Argb(15, 13, 10, 15),
                              Argb(15, 10, 15, 9)};
  const uint16_t colour = colours[face % 5];
  const int smile = face % 3 - 1, mouth2 = 3 + 2 * (face % 3);
  return Paint(kSide, kSide, [=](int x, int y) {
    const int dx2 = 2 * x + 1 - kCentreX2, dy2 = 2 * y + 1 - kCentreY2;
    const int d = dx2 * dx2 + dy2 * dy2;
    if (d > kRadius2 * kRadius2) return kClear;
    if (d > kRim2 * kRim2) return kInk;
    if ((x == 5 || x == 10) && (y == 4 || y == 5)) return kInk;
    const int curve = smile * (dx2 * dx2) / (mouth2 * mouth2 + 1);
    if (std::abs(dx2) <= mouth2 && y == 9 - curve) return kInk;
    return colour;
  });
}

// A level block: a bevelled tile in a colour running with the level.
ImageFrame LevelBlock(int level) {
  return BevelPanel(16, 16, Argb(15, 4 + level % 8, 6, 15 - level % 8), Argb(15, 12, 10, 5));
}

// The pictures windows draw from the item pack by number: the clover, the
// pig's food and toys, the relive card, the lucky charms, the chefs' roast
// the restaurant's settings show; and the looks the demo servers give the
// rich man's card and the restaurant's cards.
const int kWindowItemPictures[] = {2072, 2076, 2103, 2159, 2164, 2280, 2311, 2353, 2366, 2372, 2396};
// The looks of the demo servers' own items: the bag's first items, the
// exchange ticket, the house's card and key, prizes and capsules.
const int kServerItemLooks[] = {1, 2, 3, 4, 5, 6, 7, 8, 120, 500, 501};

// The demo servers' own items, by the looks from kFirstServerItemLooks on.
constexpr int kFirstServerItemLooks = 1101;
// The house's furniture is among them: a placed piece's item copy shows
// its doodad's appear picture, a piece in the bag its item looks.
const char* const kServerItemNames[] = {"回复药水", "魔法药水", "铁矿石",   "木材",     "旅行者外衣", "短剑",
                                        "银戒指",   "魔核",     "藏宝格凭证", "挖宝凭证", "竹蜻蜓",
                                        "木地板",   "白墙",     "落地灯",   "方桌",     "地毯",       "单人椅",
                                        "魔法壁炉", "水晶球",   "木桌",
                                        // the bag's enhancing goods, the garden's tool cards, the pig's amulet;
                                        "星光披风", "金刚锥", "红宝石", "外套染色剂", "祝福油", "丰收卡", "幻影助收卡",
                                        "化肥卡", "富贵猪护身符",
                                        // the notary's prize ticket
                                        "兑奖券",
                                        // the herb a monster drops, the shop's, the market's and the pet's goods
                                        "止血草", "回神露", "铁剑", "面包粉", "白萝卜",
                                        // Ann's coat and weapon in her look
                                        "旅者外衣", "细剑",
                                        // the restaurant's kitchenware offers (kKitchenwareCount, last)
                                        "铁锅", "菜刀", "蒸笼", "砧板", "汤勺"};
constexpr size_t kKitchenwareCount = 5;

// The wardrobe's outfits, from kFirstOutfitLooks on: each drawn as what it
// is (a top, a dress, a hat, a hair ornament) in a colour of its own, so
// that a shelf of them reads as clothes and a piece not owned shows its
// outline as a shadow.
enum class EOutfit { kTop, kDress, kHat, kClip };
constexpr int kFirstOutfitLooks = 1201;
const struct {
  const char* name;
  EOutfit shape;
  uint16_t colour;
} kOutfits[] = {
    {"水手服", EOutfit::kTop, Argb(15, 3, 6, 13)},     {"晚礼服", EOutfit::kDress, Argb(15, 9, 3, 11)},
    {"皇家礼服", EOutfit::kDress, Argb(15, 13, 10, 2)}, {"旅行衬衫", EOutfit::kTop, Argb(15, 11, 9, 6)},
    {"格子衬衫", EOutfit::kTop, Argb(15, 12, 4, 3)},    {"针织毛衣", EOutfit::kTop, Argb(15, 13, 12, 10)},
    {"骑士外套", EOutfit::kTop, Argb(15, 5, 6, 8)},     {"丝绸长裙", EOutfit::kDress, Argb(15, 14, 8, 11)},
    {"学院制服", EOutfit::kTop, Argb(15, 3, 4, 9)},     {"渔夫背心", EOutfit::kTop, Argb(15, 4, 10, 6)},
    {"节日礼服", EOutfit::kDress, Argb(15, 13, 3, 4)},  {"花边衬衫", EOutfit::kTop, Argb(15, 14, 14, 14)},
    {"草帽", EOutfit::kHat, Argb(15, 14, 12, 5)},       {"礼帽", EOutfit::kHat, Argb(15, 3, 3, 4)},
    {"毛线帽", EOutfit::kHat, Argb(15, 12, 5, 6)},      {"贝雷帽", EOutfit::kHat, Argb(15, 9, 3, 4)},
    {"星星发卡", EOutfit::kClip, Argb(15, 15, 13, 3)},  {"月亮发卡", EOutfit::kClip, Argb(15, 11, 12, 15)},
    {"蝴蝶结", EOutfit::kClip, Argb(15, 14, 6, 10)},    {"珍珠发卡", EOutfit::kClip, Argb(15, 14, 14, 13)},
};

// Whether (x, y) of a 32-pixel icon lies on the outfit's shape.
bool OnOutfit(EOutfit shape, int x, int y) {
  switch (shape) {
    case EOutfit::kTop: {
      // The body down to the hem, sleeves out from sloping shoulders, a V at
      // the neck.
      const bool neck = y < 10 && std::abs(2 * x - 31) < 2 * (10 - y);
      const bool body = x >= 9 && x <= 22 && y >= 6 && y <= 28;
      const int out = x < 9 ? 8 - x : x - 23;
      const bool sleeve = (x >= 3 && x <= 8) || (x >= 23 && x <= 28);
      return ((body) || (sleeve && y >= 6 + out / 2 && y <= 15)) && !neck;
    }
    case EOutfit::kDress: {
      // A bodice with straps, a skirt widening to the hem.
      const bool straps = y >= 3 && y < 7 && (x == 11 || x == 12 || x == 19 || x == 20);
      const bool bodice = y >= 7 && y < 15 && x >= 11 && x <= 20;
      const int half = 5 + (y - 15) * 7 / 14;
      const bool skirt = y >= 15 && y <= 29 && std::abs(2 * x - 31) <= 2 * half;
      return straps || bodice || skirt;
    }
    case EOutfit::kHat: {
      // A crown rounded at its top on a wide brim.
      const int dx = std::abs(2 * x - 31);
      const bool crown = y >= 8 && y <= 20 && dx <= 18 - (y < 11 ? 3 * (11 - y) : 0);
      const bool brim = y >= 20 && y <= 24 && dx <= 27 - (y == 24 ? 4 : 0);
      return crown || brim;
    }
    case EOutfit::kClip: {
      // A bar across with a round ornament in its middle.
      const int dx = x - 16, dy = y - 16;
      const bool bar = std::abs(y - 16 + (x - 16) / 4) <= 1 && x >= 3 && x <= 28;
      return bar || dx * dx + dy * dy <= 49;
    }
  }
  return false;
}

ImageFrame OutfitIconArt(EOutfit shape, uint16_t colour) {
  constexpr int kSide = 32;
  return Paint(kSide, kSide, [=](int x, int y) {
    if (!OnOutfit(shape, x, y)) return kClear;
    // A dark rim where the shape ends, a lighter band along its top.
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      if (!OnOutfit(shape, x + dx, y + dy)) return Darker(colour, 0.55f);
    }
    if (!OnOutfit(shape, x, y - 2)) return Lighter(colour, 0.35f);
    if (shape == EOutfit::kHat && y >= 17 && y <= 19) return Darker(colour, 0.35f);
    return Mix(colour, Darker(colour, 0.25f), static_cast<float>(y) / kSide);
  });
}

uint16_t IconColour(int n) {
  const uint16_t colours[] = {Argb(15, 12, 4, 3), Argb(15, 3, 10, 4), Argb(15, 3, 6, 13), Argb(15, 13, 11, 2),
                              Argb(15, 9, 4, 12), Argb(15, 3, 11, 11), Argb(15, 12, 7, 3)};
  return colours[n % 7];
}

}  // namespace

PackWriter DemoCursorPack() {
  PackWriter pack;
  pack.Add(1, ArtRecord(ArrowCursor(Argb(15, 15, 15, 15))));
  pack.Add(2, ArtRecord(ArrowCursor(Argb(15, 12, 15, 12))));  // running
  pack.Add(3, ArtRecord(ArrowCursor(Argb(15, 15, 14, 9))));   // walking
  pack.Add(4, ArtRecord(SwordCursor()));
  pack.Add(5, ArtRecord(ArrowCursor(Argb(15, 12, 13, 15))));
  pack.Add(6, ArtRecord(ArrowCursor(Argb(15, 15, 11, 11))));
  pack.Add(7, ArtRecord(HandCursor(false)));
  pack.Add(8, ArtRecord(HandCursor(true)));
  for (int face = 1; face <= 156; face++) pack.Add(100 + face, ArtRecord(FacePicture(face)));
  for (int level = 1; level <= 23; level++) pack.Add(300 + level, ArtRecord(LevelBlock(level)));
  return pack;
}

PackWriter DemoItemsPack(const CaptionFont* font) {
  constexpr int kSide = 32;
  PackWriter pack;
  for (int index = 1; index <= kDemoItemTemplates; index++) {
    const int looks = DemoItemLooks(index);
    pack.Add(looks, ArtRecord(ItemIconArt(kSide, IconColour(index), DemoItemKind(index), font)));
  }
  for (int looks : kServerItemLooks) {
    if (!pack.Has(looks)) pack.Add(looks, ArtRecord(ItemIconArt(kSide, IconColour(looks), "", font)));
  }
  for (int picture : kWindowItemPictures) pack.Add(picture, ArtRecord(ItemIconArt(kSide, IconColour(picture), "", font)));
  // Looks 0: a plain gem, for the demo servers' items that name no looks of
  // their own (cards, gems handed out by the event scripts).
  pack.Add(0, ArtRecord(ItemIconArt(kSide, Argb(15, 8, 8, 10), "", font)));
  for (const char* name : kServerItemNames) {
    const int looks = DemoServerItemLooks(name);
    pack.Add(looks, ArtRecord(ItemIconArt(kSide, IconColour(looks), name, font)));
  }
  for (const auto& outfit : kOutfits) pack.Add(DemoOutfitLooks(outfit.name), ArtRecord(OutfitIconArt(outfit.shape, outfit.colour)));
  return pack;
}

// The looks number of the entry named `name` in a table whose entries take
// the numbers from `first` on, or 0 when none is.
template <typename Entry, size_t N, typename NameOf>
int LooksByName(const char* name, const Entry (&table)[N], int first, NameOf nameOf) {
  for (size_t i = 0; i < N; i++) {
    if (name && std::string(name) == nameOf(table[i])) return first + static_cast<int>(i);
  }
  return 0;
}

int DemoOutfitLooks(const char* name) {
  return LooksByName(name, kOutfits, kFirstOutfitLooks, [](const auto& outfit) { return outfit.name; });
}

int DemoServerItemLooks(const char* name) {
  return LooksByName(name, kServerItemNames, kFirstServerItemLooks, [](const char* item) { return item; });
}

std::span<const char* const> DemoKitchenwareNames() {
  return std::span<const char* const>(kServerItemNames).last(kKitchenwareCount);
}

PackWriter DemoOthersPack(const CaptionFont* font) {
  PackWriter pack;
  AddOthersPicturesArt(pack, font);
  return pack;
}

PackWriter DemoGardenPack(const CaptionFont* font) {
  PackWriter pack;
  AddGardenPicturesArt(pack, font);
  return pack;
}

}  // namespace packwriter
