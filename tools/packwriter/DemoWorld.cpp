#include "tools/packwriter/DemoWorld.h"

#include <filesystem>

#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/DemoArtPictures.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

namespace {

// A 24 x 48 figure standing on its tile, a darker head band marking the way
// it faces (one picture for each of the eight directions).
Bytes DemoFigure(uint16_t body, uint16_t mark, int direction) {
  const int markX = direction * 3;
  ImageFrame frame = Paint(24, 48, [=](int x, int y) {
    const bool head = y < 12 && x >= markX && x < markX + 6;
    return head ? mark : body;
  });
  frame.offsetX = 116;
  frame.offsetY = 100;
  return ImageRecord({frame}, ImageOptions{});
}

// The same figure lying on its tile, 48 x 24, its head band at the left end.
Bytes DemoFallenFigure(uint16_t body, uint16_t mark) {
  ImageFrame frame = Paint(48, 24, [=](int x, int y) { return x < 12 && y >= 6 && y < 18 ? mark : body; });
  frame.offsetX = 104;
  frame.offsetY = 124;
  return ImageRecord({frame}, ImageOptions{});
}

struct SDemoTilePicture {
  int index;
  uint16_t rim, inside;
};
// 64 x 32 ground tiles of one colour with a lighter rim: 1 and 2 the
// field's grass, 3 and 4 the town's paving.
const SDemoTilePicture kDemoTiles[] = {
    {1, 0xF6A6, 0xF585}, {2, 0xF6B6, 0xF595}, {3, 0xFBBB, 0xF999}, {4, 0xFCCB, 0xFAA9},
};

struct SDemoFigurePack {
  const char* file;
  int first;  // the picture of direction 0
  uint16_t body, mark;
  bool falls;  // a monster's figure, with the pictures of its fall
};
// Monster look 160, NPC look 1 and the love board's look 101, standing
// (eight directions each); the monster lying as well, once fallen.
const SDemoFigurePack kDemoFigurePacks[] = {
    {"monster2.sgl", 5000, 0xFA44, 0xF400, true},
    {"npc1.sgl", 300, 0xF4AF, 0xF00A, false},
    {"npc2.sgl", 300, 0xFE9B, 0xFA27, false},
};

// The player's body 0 (pack "cloth1"): standing, walking and running rows of
// eight frames for each of the five drawn directions (the other three are
// drawn flipped), as the demo "charinfo.sbl" lays them out. A 24 x 48 figure
// with its feet where players stand; the head band marks the direction and
// the legs swing with the frame.
Bytes DemoPlayerFrame(uint16_t body, int dirIndex, int frame, bool moving) {
  constexpr uint16_t kBand = 0xF222, kLeg = 0xF335;
  const int bandX = dirIndex * 4, stride = moving ? (frame % 4) * 2 : 0;
  ImageFrame picture = Paint(24, 48, [=](int x, int y) -> uint16_t {
    const bool head = y < 12 && x >= bandX && x < bandX + 6;
    const bool gap = y >= 34 && x >= 10 - stride / 2 && x < 14 + stride / 2;
    return head ? kBand : gap ? 0 : y >= 34 ? kLeg : body;
  });
  picture.offsetX = 128 - 12;
  picture.offsetY = 150 - 48;
  return ImageRecord({picture}, ImageOptions{});
}

// Body 0 is the player's own (orange), body 1 another player's (pink); a
// body's pictures start at body x 1200.
PackWriter DemoPlayerPack() {
  constexpr uint16_t kBodyColours[] = {0xFE93, 0xFE8C};
  constexpr int kBodyPictures = 1200;
  PackWriter pack;
  for (int body = 0; body < 2; body++) {
    for (int action = 0; action < DEMO_PLAYER_ACTIONS; action++) {
      for (int dirIndex = 0; dirIndex < 5; dirIndex++) {
        for (int frame = 0; frame < DEMO_PLAYER_FRAMES; frame++) {
          const int picture = body * kBodyPictures + action * DEMO_PLAYER_ROW + dirIndex * DEMO_PLAYER_FRAMES + frame;
          pack.Add(picture, DemoPlayerFrame(kBodyColours[body], dirIndex, frame, action != 0));
        }
      }
    }
  }
  return pack;
}

// Hair 1 (pack "hair1", pictures from 1200): a cap over the top of the head
// with locks down both sides, painted light so that the looks' hair colour
// tints it. The demo's head rows have no per-direction pictures, so one
// picture a frame serves every direction.
PackWriter DemoHairPack() {
  constexpr uint16_t kHair = 0xFFFF, kStrand = 0xFDDD;
  constexpr int kWidth = 28, kHeight = 16, kCap = 6, kLock = 4;
  PackWriter pack;
  for (int frame = 0; frame < DEMO_PLAYER_FRAMES; frame++) {
    ImageFrame picture = Paint(kWidth, kHeight, [=](int x, int y) -> uint16_t {
      const bool cap = y < kCap, lock = x < kLock || x >= kWidth - kLock;
      if (!cap && !lock) return 0;
      return x % 5 == 2 ? kStrand : kHair;
    });
    // Over the body's head: the body stands 48 high with its feet at (128, 150).
    picture.offsetX = 128 - kWidth / 2;
    picture.offsetY = 150 - 48 - 4;
    pack.Add(DEMO_PARTNER_HAIR * 1200 + frame, ImageRecord({picture}, ImageOptions{}));
  }
  return pack;
}

// The neighbour mouse's game figures (pack "monster1", look L from
// (L - 100) x 500): a round leaf sprite, a square stone and a tall blade,
// each 28 x 30 and bobbing a pixel from picture to picture. The demo's
// monster rows step one picture a direction and a frame, so twelve pictures
// cover every direction and frame. They stand with their feet at (128, 90)
// of the canvas: the game places figures by their canvas corner from y -10
// to 160 in a window 250 high, so its three rows stand between its value
// bars (down to y 51) and its bottom.
PackWriter DemoMouseFigurePack() {
  struct SCreature {
    uint16_t body, eye;
    int shape;  // 0 round, 1 square, 2 tall
  };
  constexpr SCreature kCreatures[] = {{0xF5C5, 0xF030, 0}, {0xFA85, 0xF310, 1}, {0xF8AC, 0xF124, 2}};
  constexpr int kWidth = 28, kHeight = 30, kPictures = 12, kFeetY = 90;
  PackWriter pack;
  for (int i = 0; i < 3; i++) {
    const SCreature c = kCreatures[i];
    for (int p = 0; p < kPictures; p++) {
      const int rise = p % 2;
      ImageFrame picture = Paint(kWidth, kHeight, [=](int x, int y) -> uint16_t {
        const int dx = x - kWidth / 2, dy = y + rise - 18;
        bool inside = false;
        if (c.shape == 0) inside = dx * dx + dy * dy <= 11 * 11;
        if (c.shape == 1) inside = dx >= -11 && dx < 11 && dy >= -10 && dy < 11;
        if (c.shape == 2) inside = dx >= -6 && dx < 6 && y + rise >= 4 && y + rise < kHeight - 1;
        if (!inside) return 0;
        const bool eye = y + rise == 12 && (dx == -3 || dx == 3);
        return eye ? c.eye : c.body;
      });
      picture.offsetX = 128 - kWidth / 2;
      picture.offsetY = kFeetY - kHeight;
      pack.Add((DEMO_MOUSE_FIGURES[i] - 100) * 500 + p, ImageRecord({picture}, ImageOptions{}));
    }
  }
  return pack;
}

// The skills' shows: a ring around the caster's feet, widening and fading
// over the frames, in the skill's colour.
PackWriter DemoEffectPack() {
  PackWriter pack;
  constexpr int kWidth = DEMO_SKILL_RING_WIDTH, kHeight = DEMO_SKILL_RING_HEIGHT;
  for (int i = 0; i < DEMO_SKILL_COUNT; i++) {
    for (int frame = 0; frame < DEMO_SKILL_FRAMES; frame++) {
      const double outer = 0.3 + 0.7 * (frame + 1) / DEMO_SKILL_FRAMES, inner = outer - 0.18;
      const uint16_t alpha = static_cast<uint16_t>(15 - frame);
      const uint16_t colour = static_cast<uint16_t>((DEMO_SKILLS[i].colour & 0x0FFF) | alpha << 12);
      ImageFrame picture = Paint(kWidth, kHeight, [=](int x, int y) -> uint16_t {
        const double dx = (x - kWidth / 2 + 0.5) / (kWidth / 2), dy = (y - kHeight / 2 + 0.5) / (kHeight / 2);
        const double d = dx * dx + dy * dy;
        return d <= outer * outer && d >= inner * inner ? colour : 0;
      });
      // Centred on the tile the figure stands on, as the figures' pictures are.
      picture.offsetX = 128 - kWidth / 2;
      picture.offsetY = 148 - kHeight / 2;
      ImageOptions runs;
      runs.encoding = ENCODE_RLE;
      pack.Add(DemoSkillPicture(i) + 1 + frame, ImageRecord({picture}, runs));
    }
  }
  // The hit digits 0-9 and the minus, seven segments in gold with a dark rim.
  constexpr uint8_t kSegments[11] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x40};
  constexpr int kW = DEMO_HIT_DIGIT_WIDTH, kH = DEMO_HIT_DIGIT_HEIGHT, kStroke = 3;
  constexpr uint16_t kGold = 0xFFD2, kRim = 0xF310;
  for (int digit = 0; digit < 11; digit++) {
    // Whether the segment lit for this digit covers the pixel, the segments
    // a-g of the usual order (a top, then clockwise, g the middle).
    const auto lit = [&](int x, int y) {
      const int mid = kH / 2, right = kW - 2 - kStroke, bottom = kH - 1 - kStroke;
      const bool across = x >= 2 && x < kW - 2, upper = y >= 1 && y <= mid, lower = y >= mid && y < kH - 1;
      const bool left = x >= 1 && x < 1 + kStroke, rightEdge = x >= right + 1 && x < right + 1 + kStroke;
      const bool segment[7] = {across && y >= 1 && y < 1 + kStroke, rightEdge && upper,  rightEdge && lower,
                               across && y >= bottom && y < bottom + kStroke, left && lower, left && upper,
                               across && y >= mid - 1 && y < mid - 1 + kStroke};
      for (int s = 0; s < 7; s++) {
        if ((kSegments[digit] >> s & 1) && segment[s]) return true;
      }
      return false;
    };
    ImageFrame picture = Paint(kW, kH, [=](int x, int y) -> uint16_t {
      if (lit(x, y)) return kGold;
      for (int dy = -1; dy <= 1; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
          if (lit(x + dx, y + dy)) return kRim;
        }
      }
      return 0;
    });
    pack.Add(DEMO_HIT_DIGIT_PICTURE + 1 + digit, ImageRecord({picture}, ImageOptions{}));
  }
  return pack;
}

// The demo pet standing: a round 28 x 22 creature with two ears, breathing
// up and down a pixel over the eight frames.
PackWriter DemoPetPack() {
  constexpr uint16_t kFur = 0xFEB7, kEar = 0xFC84, kEye = 0xF222;
  PackWriter pack;
  for (int frame = 0; frame < 8; frame++) {
    const int rise = frame / 2 % 2;
    ImageFrame picture = Paint(28, 30, [=](int x, int y) -> uint16_t {
      const int dx = x - 14, dy = y - 18 + rise;
      if (dx * dx * 4 + dy * dy * 7 <= 14 * 14 * 4) return (dy == -3 && (dx == -5 || dx == 5)) ? kEye : kFur;
      const bool ear = y + rise < 10 && ((x >= 5 && x < 10) || (x >= 18 && x < 23)) && y + rise >= 4;
      return ear ? kEar : 0;
    });
    picture.offsetX = 128 - 14;
    picture.offsetY = 148 - 30;
    pack.Add(DEMO_PET_FIGURE * 700 + frame, ImageRecord({picture}, ImageOptions{}));
  }
  return pack;
}

bool WriteIfMissing(const std::filesystem::path& path, const PackWriter& pack) {
  return std::filesystem::exists(path) || pack.Write(path.string());
}

}  // namespace

bool WriteDemoWorld(const std::string& dataDir) {
  namespace fs = std::filesystem;
  const fs::path data = dataDir;
  bool ok = true;
  const fs::path map = data / "map" / (std::to_string(DEMO_MAP_NUMBER) + ".nmp");
  if (!fs::exists(map)) ok &= WriteFileBytes(map.string(), MapFileV3(DemoMap()));
  PackWriter smallMaps;
  smallMaps.Add(DEMO_MAP_NUMBER, DemoMapPicture());
  smallMaps.Add(DEMO_HOUSE_MAP, DemoHouseMapPicture());
  ok &= WriteIfMissing(data / "mmap.sgl", smallMaps);
  PackWriter tiles;
  for (const SDemoTilePicture& t : kDemoTiles) tiles.Add(t.index, FramedImageRecord(64, 32, t.rim, t.inside));
  ok &= WriteIfMissing(data / "tiles.sgl", tiles);
  for (const SDemoFigurePack& f : kDemoFigurePacks) {
    PackWriter pack;
    for (int direction = 0; direction < 8; direction++) pack.Add(f.first + direction, DemoFigure(f.body, f.mark, direction));
    for (int i = 0; f.falls && i < DEMO_MONSTER_FALL_PICTURES; i++) {
      pack.Add(f.first + DEMO_MONSTER_FALL_FIRST + i, DemoFallenFigure(f.body, f.mark));
    }
    ok &= WriteIfMissing(data / f.file, pack);
  }
  ok &= WriteIfMissing(data / "cloth1.sgl", DemoPlayerPack());
  ok &= WriteIfMissing(data / "hair1.sgl", DemoHairPack());
  ok &= WriteIfMissing(data / "monster1.sgl", DemoMouseFigurePack());
  ok &= WriteIfMissing(data / "pet1.sgl", DemoPetPack());
  // The masks go with the interface pack's frames: written every time.
  ok &= DemoMaskPack().Write((data / "mask.sgl").string());
  ok &= WriteIfMissing(data / "effect.sgl", DemoEffectPack());
  // The bulletin's cartoon and the pig's pictures follow the interface art.
  PackWriter magic2 = DemoBulletinCartoonPack();
  AddPigPicturesArt(magic2);
  ok &= magic2.Write((data / "magic2.sgl").string());
  const fs::path magic = data / "magicfile.mag";
  if (!fs::exists(magic)) ok &= WriteFileBytes(magic.string(), MagicFileBytes(DemoWorldMagicFile()));
  return ok;
}

}  // namespace packwriter
