/*
 * Builds the demo house's data: some functions return records, and WriteDemoHouse puts the files
 * on disk. Element ids tie the parts together: an element describes a shape and its picture, a
 * placed piece names an element and a position, and a bag item carries an element id in ac1.
 * WriteDemoHouse uses the element list and the handbook texts itself, while the placed pieces, the
 * bag and the mini-map picture are only returned to callers. The functions share constants and
 * tables but no changing state, so they can be called in any order.
 */
#include "tools/packwriter/DemoHouse.h"

#include <filesystem>

#include "tools/packwriter/DemoPacks.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

namespace {

// The first five kinds are plain numbers, while floor, carpet and wall are character codes; all of
// them must fit the one-byte kind field.
enum : uint8_t { KIND_CHAIR = 4, KIND_TABLE = 11, KIND_FLOOR_LAMP = 26, KIND_FIREPLACE = 44, KIND_CRYSTAL_BALL = 49, KIND_FLOOR = '#', KIND_CARPET = '$', KIND_WALL = '%' };
enum : uint32_t { FLAG_SURFACE = 0x20, FLAG_OBSTACLE = 0x10000 };
enum : uint16_t { ELEMENT_FLOOR = 101, ELEMENT_WALL = 102 };

// Pictures of pack "doodad" (7) by element.
enum : uint16_t {
  // These numbers serve twice, as the elements' picture field and as the entry keys WriteDemoHouse
  // uses for doodad.sgl. After renumbering, an existing doodad.sgl still holds the old keys,
  // because it is not rewritten.
  PICTURE_FLOOR = 1, PICTURE_WALL = 2, PICTURE_LAMP = 3, PICTURE_TABLE = 4, PICTURE_RUG = 5, PICTURE_CHAIR = 6, PICTURE_SHADOW = 7,
  PICTURE_FIREPLACE = 8, PICTURE_CRYSTAL_BALL = 9,
};
// Shadow pictures are numbered from this base.
constexpr uint16_t kShadowBase = 15536;

// The floor covers cells 13-25 x 40-52: sub-cells 52-103 x 80-105 around
// the default place (80, 92); the wall the 10 sub-cell rows above it.
constexpr int kFloorW = 52, kFloorH = 26, kFloorAnchorX = 28, kFloorAnchorY = 12;
constexpr int kWallH = 10;

// Fills the fields the elements have in common. The anchor starts as the mask's top left sub-cell,
// (0, 0); callers set the mask themselves and replace the anchor where another sub-cell has to
// stand on the placed position.
HouseElementFields ElementOf(const char* name, uint16_t id, uint32_t flags, uint8_t kind, uint8_t layer, uint16_t picture) {
  HouseElementFields e;
  e.name = name;
  e.id = id;
  e.flags = flags;
  e.kind = kind;
  e.layer = layer;
  e.picture = picture;
  e.anchors = {{0, 0}};
  return e;
}

// A piece of furniture's picture: its colour with a darker rim.
Bytes Piece(int w, int h, uint16_t rim, uint16_t inside) { return FramedImageRecord(w, h, rim, inside); }

}  // namespace

// Masks and pictures are sized together at 16 pixels a sub-cell: the 4 x 2 table has a 64 x 32
// picture and the 6 x 3 rug one of 96 x 48. Change one with the other.
std::vector<HouseElementFields> DemoHouseElements() {
  std::vector<HouseElementFields> e;
  HouseElementFields floor = ElementOf("木地板", ELEMENT_FLOOR, 0, KIND_FLOOR, 0, PICTURE_FLOOR);
  floor.maskRows = SolidMask(kFloorW, kFloorH);
  floor.anchors = {{kFloorAnchorX, kFloorAnchorY}};
  e.push_back(floor);
  HouseElementFields wall = ElementOf("白墙", ELEMENT_WALL, 0, KIND_WALL, 0, PICTURE_WALL);
  wall.maskRows = SolidMask(kFloorW, kWallH, 4);
  // Floor and wall are placed at the same spot, so the anchor alone lifts the wall: 12 + 10 = 22,
  // and from y 92 it covers rows 70 to 79, ending right above the floor's first row, 80.
  wall.anchors = {{kFloorAnchorX, kFloorAnchorY + kWallH}};
  e.push_back(wall);
  // The lamp stands on its foot cell; its picture rises two sub-cells above it.
  HouseElementFields lamp = ElementOf("落地灯", DEMO_ELEMENT_LAMP, FLAG_OBSTACLE, KIND_FLOOR_LAMP, 2, PICTURE_LAMP);
  // Only the third row is set, and the anchor (0, 2) puts that row on the placed position. A lamp
  // at y 94 therefore spans rows 92 to 94, which matches its 48 pixel high picture.
  lamp.maskRows = {{0}, {0}, {1}};
  lamp.anchors = {{0, 2}};
  e.push_back(lamp);
  HouseElementFields table = ElementOf("方桌", DEMO_ELEMENT_TABLE, FLAG_OBSTACLE | 0x2, KIND_TABLE, 2, PICTURE_TABLE);
  table.maskRows = SolidMask(4, 2);
  // The element stores the number with the base added, 15536 + 7 = 15543, while the pack keeps the
  // picture under plain 7.
  table.shadow = kShadowBase + PICTURE_SHADOW;
  e.push_back(table);
  HouseElementFields rug = ElementOf("地毯", DEMO_ELEMENT_RUG, FLAG_SURFACE, KIND_CARPET, 0, PICTURE_RUG);
  rug.maskRows = SolidMask(6, 3);
  e.push_back(rug);
  HouseElementFields chair = ElementOf("单人椅", DEMO_ELEMENT_CHAIR, FLAG_OBSTACLE | 0x2, KIND_CHAIR, 2, PICTURE_CHAIR);
  // As with the lamp, the anchor selects the lower row, the only one set in the mask; the upper
  // row is covered by the picture alone.
  chair.maskRows = {{0, 0}, {1, 1}};
  chair.anchors = {{0, 1}};
  e.push_back(chair);
  // The magic fireplace and the crystal ball, whose ring menus travel.
  HouseElementFields hearth = ElementOf("魔法壁炉", DEMO_ELEMENT_FIREPLACE, FLAG_OBSTACLE | 0x2, KIND_FIREPLACE, 2, PICTURE_FIREPLACE);
  hearth.maskRows = SolidMask(4, 2);
  e.push_back(hearth);
  HouseElementFields ball = ElementOf("水晶球", DEMO_ELEMENT_CRYSTAL_BALL, FLAG_OBSTACLE | 0x2, KIND_CRYSTAL_BALL, 2,
                                      PICTURE_CRYSTAL_BALL);
  ball.maskRows = {{0}};
  e.push_back(ball);
  return e;
}

std::vector<DoodadRecordFields> DemoHouseDoodads() {
  // The name is more than a label: it is also the key for the item picture, so renaming a piece
  // can change its appearPicture.
  auto piece = [](uint32_t id, const char* name, uint16_t element, int sx, int sy) {
    DoodadRecordFields d;
    d.id = id;
    d.name = name;
    d.elementId = element;
    d.sx = sx, d.sy = sy;
    // The item picture of the piece: its flight into the house and its
    // slot in the house windows' lists.
    d.appearPicture = static_cast<uint16_t>(DemoServerItemLooks(name));
    return d;
  };
  // The lamp stands left of the rug, in the view a player has from the
  // entry: in the floor's top left corner it stood under the player's
  // monitor, its light hidden.
  return {
      piece(7001, "木地板", ELEMENT_FLOOR, 80, 92), piece(7002, "白墙", ELEMENT_WALL, 80, 92),
      piece(DEMO_LAMP_ID, "落地灯", DEMO_ELEMENT_LAMP, 66, 94), piece(7004, "地毯", DEMO_ELEMENT_RUG, 70, 90),
      piece(7005, "方桌", DEMO_ELEMENT_TABLE, 86, 86), piece(7006, "单人椅", DEMO_ELEMENT_CHAIR, 92, 88),
      piece(DEMO_FIREPLACE_ID, "魔法壁炉", DEMO_ELEMENT_FIREPLACE, 84, 96),
      piece(DEMO_CRYSTAL_BALL_ID, "水晶球", DEMO_ELEMENT_CRYSTAL_BALL, 98, 84),
  };
}

namespace {

struct SDemoFurniture {
  const char* name;
  uint16_t element;
  uint16_t upgrade;
};
// The order matters: entry i becomes serial 9601 + i and bag slot 10 + i, and entry 0 is the
// fallback for unknown serials. The names are also used to look up the item pictures.
const SDemoFurniture kDemoFurniture[] = {
    {"单人椅", DEMO_ELEMENT_CHAIR, 150}, {"木桌", DEMO_ELEMENT_TABLE, 150}, {"落地灯", DEMO_ELEMENT_LAMP, 50}};

}  // namespace

// Serial 9602 gives index 1, the table. A serial below 9601 wraps round in the unsigned
// subtraction to a huge index, so the single upper bound check catches it too and the chair is
// returned. The name is written only when a pointer is given.
uint16_t DemoFurnitureElement(uint32_t serial, std::string* name) {
  const uint32_t i = serial - DEMO_FURNITURE_SERIAL;
  const SDemoFurniture& piece = i < std::size(kDemoFurniture) ? kDemoFurniture[i] : kDemoFurniture[0];
  if (name) *name = piece.name;
  return piece.element;
}

std::vector<ItemImage> DemoFurnitureItems() {
  std::vector<ItemImage> items;
  for (size_t i = 0; i < std::size(kDemoFurniture); ++i) {
    ItemImage item;
    item.serial = DEMO_FURNITURE_SERIAL + static_cast<uint32_t>(i);
    item.name = kDemoFurniture[i].name;
    item.stdMode = 209;  // furniture
    item.looks = static_cast<uint16_t>(DemoServerItemLooks(kDemoFurniture[i].name));
    // The element travels in ac1 and the upgrade word in ac2; the element has to be one
    // DemoHouseElements defines for the item to match a piece of the house.
    item.ac1 = kDemoFurniture[i].element;
    item.ac2 = kDemoFurniture[i].upgrade;
    item.dura = item.duraMax = 3000;
    items.push_back(item);
  }
  return items;
}

Bytes DemoFurnitureBag() {
  std::vector<PackEntry> entries;
  const std::vector<ItemImage> items = DemoFurnitureItems();
  for (size_t i = 0; i < items.size(); ++i) {
    // Slots follow the item order, so the three items take 10, 11 and 12, in step with their
    // serials.
    entries.push_back({static_cast<uint8_t>(DEMO_FURNITURE_SLOT + i), ItemImageBytes(items[i])});
  }
  return PackBlock(1, entries);
}

// The series id written here must equal the one in DemoHandbookContents, since it links the
// furniture to its descriptive text; both take it from DEMO_SERIES_GARDEN.
std::string DemoHandbookCatalogue() {
  return "<furniture><series Name=\"田园\" SeriesId=\"" + std::to_string(DEMO_SERIES_GARDEN) + "\">"
         "<furniture Name=\"田园椅\" Description=\"松木做的椅子\"><grade Name=\"普通\" GradeButtonIndex=\"1\" "
         "ItemIndex=\"" + std::to_string(DEMO_CARD_CHAIR) + "\" ItemTex=\"15\"/></furniture>"
         "<furniture Name=\"田园桌\" Description=\"松木做的桌子\"><grade Name=\"普通\" GradeButtonIndex=\"1\" "
         "ItemIndex=\"" + std::to_string(DEMO_CARD_TABLE) + "\" ItemTex=\"13\"/></furniture></series></furniture>";
}

std::string DemoHandbookContents() {
  return "<content Name=\"精灵家居图册\"><seriesfolder Name=\"田园风格\"><series SeriesId=\"" +
         std::to_string(DEMO_SERIES_GARDEN) + "\" Name=\"田园\">阳光下的松木家具，朴素而温暖。</series></seriesfolder>"
         "<help Name=\"如何获得卡片\">精灵书签鉴定后成为家具卡片。</help>"
         "<card>把未鉴定的精灵书签放入格子，点击鉴定。</card>"
         "<compose>放入卡片和材料即可制造家具。</compose>"
         "<solar_power>阳光每小时为小屋补充少量能源。</solar_power>"
         "<crystal_power>能源水晶可以立即为小屋补充能源。</crystal_power>"
         "<popularity_today Name=\"今日人气\" SurName=\"点\">今天来访带来的人气。</popularity_today>"
         "<popularity_accu Name=\"累计人气\" SurName=\"点\">所有来访带来的人气。</popularity_accu>"
         "<popularity_rank Name=\"人气排名\" SurName=\"名\">在所有小屋中的名次。</popularity_rank>"
         "<candy_available Name=\"可用糖果\" SurName=\"颗\">可以送给来访者的糖果。</candy_available>"
         "<candy_award Name=\"每人糖果\" SurName=\"颗\">每位来访者得到的糖果。</candy_award>"
         "<candy_today Name=\"今日送出\" SurName=\"颗\">今天送出的糖果。</candy_today>"
         "</content>";
}

Bytes DemoHouseMapPicture() {
  // Four pixels a tile, opaque: the house's wooden floor in a checker of its
  // tiles inside a darker wall along the map's edge.
  constexpr int kScale = 4;
  const int w = DEMO_HOUSE_WIDTH * kScale, h = DEMO_HOUSE_HEIGHT * kScale;
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int tx = x / kScale, ty = y / kScale;
      // The integer division maps four pixels to one tile: x 159 gives tile 39, the last column,
      // which is wall. Inside, tile (1, 1) has an even sum and gets 0xFB85, its neighbour (2, 1)
      // gets 0xFC96.
      const bool wall = tx == 0 || ty == 0 || tx == DEMO_HOUSE_WIDTH - 1 || ty == DEMO_HOUSE_HEIGHT - 1;
      pixels[static_cast<size_t>(y) * w + x] = wall ? 0xF532 : (tx + ty) % 2 ? 0xFC96 : 0xFB85;
    }
  }
  return MapPictureRecord(static_cast<uint16_t>(w), static_cast<uint16_t>(h), pixels);
}

// Each file is checked on its own and written only if absent, so changed art or texts show up only
// after the old file is removed. The results are joined with &=, which does not short-circuit: one
// failed write makes the result false, but the later files are still attempted.
bool WriteDemoHouse(const std::string& dataDir) {
  namespace fs = std::filesystem;
  const fs::path data = dataDir;
  bool ok = true;
  const fs::path elements = data / "HERes.sbl";
  if (!fs::exists(elements)) ok &= WriteFileBytes(elements.string(), HouseElementFile({DemoHouseElements()}));
  if (!fs::exists(data / "doodad.sgl")) {
    PackWriter pictures;
    pictures.Add(PICTURE_FLOOR, Piece(kFloorW * 16, kFloorH * 16, 0xFA74, 0xFC96));
    pictures.Add(PICTURE_WALL, Piece(kFloorW * 16, kWallH * 16, 0xFBBA, 0xFEED));
    pictures.Add(PICTURE_LAMP, Piece(16, 48, 0xF630, 0xF985));
    pictures.Add(PICTURE_TABLE, Piece(64, 32, 0xF520, 0xF852));
    pictures.Add(PICTURE_RUG, Piece(96, 48, 0xF822, 0xFB55));
    pictures.Add(PICTURE_CHAIR, Piece(32, 32, 0xF530, 0xF963));
    // Rim and inside are the same translucent black, so no border shows. The 72 x 40 size is the
    // table's 64 x 32 with four pixels more on each side, which the offsets 4, 4 match.
    pictures.Add(PICTURE_SHADOW, FramedImageRecord(72, 40, 0x6000, 0x6000, 4, 4));
    pictures.Add(PICTURE_FIREPLACE, Piece(64, 48, 0xF411, 0xFA42));
    pictures.Add(PICTURE_CRYSTAL_BALL, Piece(24, 24, 0xF55A, 0xF9CF));
    ok &= pictures.Write((data / "doodad.sgl").string());
  }
  if (!fs::exists(data / "doodad1.sgl")) {
    // The lamp's state 1 (lighting up): frames of a growing glow, at
    // element x 200 + frame on the 256 x 256 canvas of the state pictures.
    PackWriter frames;
    for (int f = 0; f < DEMO_LAMP_FRAMES; f++) {
      // Red and green rise together from 0xF880 at frame 0 to 0xFFF0 at frame 7. Eight frames are
      // the limit of this formula: at f = 8 the value 16 no longer fits its four bits and spills
      // into the next channel.
      const uint16_t glow = static_cast<uint16_t>(0xF000 | (0x8 + f) << 8 | (0x8 + f) << 4);
      frames.Add(DEMO_ELEMENT_LAMP * 200 + f, FramedImageRecord(16, 48, 0xF630, glow, 128, 128 - 32));
    }
    ok &= frames.Write((data / "doodad1.sgl").string());
  }
  const fs::path map = data / "map" / (std::to_string(DEMO_HOUSE_MAP) + ".nmp");
  if (!fs::exists(map)) {
    MapGrid grid(DEMO_HOUSE_WIDTH, DEMO_HOUSE_HEIGHT);
    for (int y = 0; y < grid.height; ++y) {
      // Tiles alternate between 1 and 2 in a checker, so no cell is left at 0.
      for (int x = 0; x < grid.width; ++x) grid.At(x, y).tile = static_cast<uint16_t>(1 + (x + y) % 2);
    }
    ok &= WriteFileBytes(map.string(), MapFileV3(grid));
  }
  // Creating a directory that already exists is not an error, so this can run on each call; the
  // handbook files below need it in place.
  fs::create_directories(data / "help");
  const struct {
    const char* name;
    std::string text;
  } handbook[] = {{"furniture.xml", DemoHandbookCatalogue()}, {"furniturecontent.xml", DemoHandbookContents()}};
  for (const auto& file : handbook) {
    const fs::path path = data / "help" / file.name;
    if (!fs::exists(path)) ok &= WriteFileBytes(path.string(), Bytes(file.text.begin(), file.text.end()));
  }
  return ok;
}

}  // namespace packwriter
