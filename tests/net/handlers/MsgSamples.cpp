/*
 * Builds a fixed list of sample server messages, pairing message types with the encoded bytes of a
 * plausible message of that type. Small helpers turn numbers into low-byte-first strings, and the
 * sample bodies are pieced together from these, from text and from records made by the script and
 * pack writers. The list is created on the first call and shared by later callers as a constant.
 * Bodies hold binary data, so string lengths, zero bytes and escape boundaries matter throughout.
 * Changing a width or a count shifts the fields behind it.
 */
#include "net/handlers/MsgSamples.h"

#include "engine/core/Compress.h"
#include "tools/server/CharScript.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"

namespace test {

namespace {

using gamescript::Message;

// The count is widened to size_t, so a negative one would turn into a huge length and make the
// string constructor throw.
std::string Bytes(int count, char fill) { return std::string(static_cast<size_t>(count), fill); }
// Low byte first: 500 is 0x01F4 and gives F4 01. The braces build the string from two characters,
// so zero bytes are kept, and bits above the sixteenth are dropped.
std::string U16(int v) { return std::string{char(v), char(v >> 8)}; }
// The low half goes first, so 0x1C760001 becomes 01 00 76 1C.
std::string U32(uint32_t v) { return U16(static_cast<int>(v & 0xFFFF)) + U16(static_cast<int>(v >> 16)); }

// A 156-byte item image: kind 0, the id, a name.
std::string ItemImage(uint32_t id) { return U32(0) + U32(id) + U32(10) + "gem" + Bytes(141, 0); }

// A monster's 221-byte record: its id, and the kind byte 1 at 198.
std::string MonsterRecord(uint32_t id) {
  // The 4 id bytes and 194 zeros put the kind byte at offset 198; the 22 zeros behind it complete
  // 221. A change to one run must be balanced in another or the kind byte moves.
  std::string r = U32(id) + Bytes(194, 0) + "\x01" + Bytes(22, 0);
  return r;
}

// A small picture as the login server sends it: zlib-compressed.
std::string ZlibPicture() {
  // The picture is 62 bytes long, so the 128-byte buffer below also has room for data that does
  // not shrink.
  const std::string picture = "BM" + Bytes(60, 7);
  unsigned char packed[128];
  // Starts as the capacity of the buffer; the returned string is cut to the value it holds after
  // the compression call.
  unsigned long length = sizeof packed;
  CompressBuffer(packed, length, reinterpret_cast<const unsigned char*>(picture.data()), picture.size(), 3);
  return std::string(reinterpret_cast<const char*>(packed), length);
}

}  // namespace

// Same byte order as U16, but outside the unnamed namespace, so other test sources can use it to
// build bodies of their own.
std::string Le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }
// The length word counts the payload without the four bytes before it: type 1 with "detail" gives
// 01 00 06 00 and six letters, ten bytes in all. A payload above 65535 bytes would wrap the
// length.
std::string PropRecord(uint16_t type, const std::string& bytes) {
  return Le16(type) + Le16(static_cast<uint16_t>(bytes.size())) + bytes;
}

// The lambda runs once, on the first call, and the reference stays valid until the program's
// static objects are destroyed. A type is not a unique key: 201 has two entries, so a lookup by
// type must allow for more than one match.
const std::vector<SMsgSample>& MsgSamples() {
  static const std::vector<SMsgSample> samples = [] {
    std::vector<SMsgSample> s;
    // Types the client ignores: a bare header.
    for (uint16_t type : {6, 7, 21, 32, 41, 70, 212, 454, 520, 635, 636, 640, 659, 663, 666, 736, 750, 754, 801,
                          896, 901, 944, 1102, 1137, 1431, 34177})
      s.push_back({type, Message(type, 1, 2, 3, 4)});
    // The game connection and entry.
    s.push_back({528, Message(528, 0, 1, 1)});
    s.push_back({543, Message(543)});
    s.push_back({658, Message(658, 0, 12, 3, 0, "welcome")});
    // The closing zero is added as a character, because a plain literal passed as text would end
    // before it.
    s.push_back({891, Message(891, 0, 0, 0, 0, std::string("rest a while") + '\0')});
    s.push_back({899, Message(899, 0, 0, 0, 0, "capsule")});
    s.push_back({1158, Message(1158, 0, 0, 0, 0, "https://example.org/page")});
    s.push_back({2826, Message(2826, 0, 0x5678, 0x1234, 9)});
    // The player's state.
    s.push_back({44, Message(44, 5000, 100, 0)});
    s.push_back({45, Message(45, 0, 21, 3, 4, Bytes(10, 1))});
    s.push_back({51, Message(51, 7, 30, 40, 0, std::string("1") + '\0')});
    s.push_back({52, Message(52, 0, 0, 0, 0, Bytes(390, 2))});
    s.push_back({210, Message(210, 0, 0, 0, 0, Bytes(14, 3))});
    s.push_back({211, Message(211, 0, 0, 0, 0, Bytes(40, 4))});
    s.push_back({1136, Message(1136, 0, 0, 0, 0, "town")});
    s.push_back({1280, Message(1280, 0, 9, 0, 0, std::string("hero") + '\0')});
    s.push_back({1441, Message(1441, 0, 0, 0, 0, Bytes(24, 5))});
    s.push_back({34904, Message(34904, 0, 3)});
    // Monsters and characters in view.
    s.push_back({10, Message(10, 501, 5, 6, 0, MonsterRecord(501))});
    // The mode, 1, sits in the high byte of the word. The body is one 12-byte entry: the id of a
    // character, its tile 7, 8 and four zero bytes.
    s.push_back({11, Message(11, 501, 1 << 8, 7, 8, U32(501) + U16(7) + U16(8) + Bytes(4, 0))});
    s.push_back({30, Message(30, 501)});
    // The shift binds before the |, giving 0x0201: stage 1 in the low byte, action code 2 in the
    // high one. The body holds the source id 9, a magic id with 7286 in its high half and 1 in its
    // low half, then a target entry for id 7.
    s.push_back({417, Message(417, 501, 1 | 2 << 8, 5, 6, U32(9) + U32(0x1C760001) + U32(7) + Bytes(12, 1))});
    // A record patch: the byte count 2, the offset 170 and the two bytes to write there. Message
    // 689 below takes the same form.
    s.push_back({433, Message(433, 501, 0, 0, 0, U16(2) + U16(170) + U16(50))});
    // Show 374 is a number show, played as 502 with the 9 as its number.
    s.push_back({434, Message(434, 501, 374, 9)});
    s.push_back({689, Message(689, 501, 0, 0, 0, U16(2) + U16(170) + U16(50))});
    // After the 167 leading bytes comes slot 5 with a 156-byte item image, 4 + 4 + 148. An image
    // that is cut short would not be taken into the slot.
    s.push_back({751, Message(751, 0, 0, 0, 0, Bytes(167, 'p') + "\x05" + U32(0) + U32(77) + Bytes(148, 0))});
    s.push_back({804, Message(804, 501, 17, 1, 2)});
    // The pair 1, 2 must match the one in the 804 sample, since a continuous show ends by its key
    // pair.
    s.push_back({805, Message(805, 501, 0, 1, 2)});
    // The final 1 throws the character in: it starts eight tiles back on both axes but not below
    // 1, here at 1, 12, and flies to 5, 20.
    s.push_back({808, Message(808, 502, 5, 20, 1, MonsterRecord(502))});
    // Mode 3 posts two windows, where the other modes post one or none.
    s.push_back({809, Message(809, 501, 3, 7)});
    s.push_back({816, Message(816, 501, 5, 6, 1)});
    s.push_back({916, Message(916, 0, 501, 0, 0, U32(501) + U16(30) + U16(0))});
    s.push_back({3021, Message(3021, 501, 1, 2, 0x0503)});
    // Ground items, packs and item services.
    s.push_back({200, Message(200, 0, 1, 0, 0, ItemImage(88))});
    s.push_back({201, Message(201, 0, 0, 0, 0, "\x01\x01\x03" + ItemImage(89))});
    s.push_back({202, Message(202, 88)});
    s.push_back({203, Message(203, 0, 0, 0, 0, ItemImage(88))});
    s.push_back({291, Message(291, 5, 66)});
    s.push_back({416, Message(416, 0, 1 | 2 << 8, 1, 2, U32(9) + U32(0x1C760001) + U32(9) + Bytes(12, 1))});
    s.push_back({418, Message(418, 0, 3, 10, 10)});
    s.push_back({600, Message(600, 88)});
    s.push_back({601, Message(601, 88, 1 | 1 << 8, 0, 1)});
    // The sum starts with a std::string, so each '\0' is appended as a character. Grouped on its
    // own, '\0' + "gem" would be pointer arithmetic and lose the zero.
    s.push_back({610, Message(610, 33, 5, 6, 1, U16(7) + U16(8) + U16(99) + '\0' + "gem" + '\0' + '\0' + "\x01\x05")});
    s.push_back({611, Message(611, 33)});
    s.push_back({642, Message(642, 1400, 1, 3000, 0)});
    s.push_back({841, Message(841, 0, 10, 0, 0, U16(1) + U16(2) + "ab")});
    s.push_back({945, Message(945, 88, 3, 0, 0, U16(2) + U16(60) + U16(500))});
    s.push_back({947, Message(947, 88, 0, 0, 0x0100)});
    s.push_back({1201, Message(1201)});
    // Maps, teleports and weather.
    s.push_back({46, Message(46, -1, 72, 1 | 9 << 8, 3, U32(0xFF8080FF))});
    s.push_back({54, Message(54, 0, 0, 0, 0, "town")});
    s.push_back({633, Message(633)});
    s.push_back({634, Message(634, 0, 10, 11, 0, "1")});
    s.push_back({708, Message(708, 2)});
    s.push_back({710, Message(710, 0, 3)});
    s.push_back({711, Message(711)});
    s.push_back({802, Message(802, 0, 0, 0, 0, "1/2/3")});
    s.push_back({807, Message(807, 503, 9, 9, 0, MonsterRecord(503))});
    s.push_back({1154, Message(1154, 12, 0, 0, 0, "town/15/20")});
    // Server boxes, notices and the treasure.
    s.push_back({657, Message(657, 0, 0, 0, 0, "empty")});
    s.push_back({849, Message(849, 0, 7, 0, 0, "notice")});
    s.push_back({865, Message(865, 0, 0, 3, 0, "island")});
    s.push_back({1107, Message(1107, 9, 2)});
    // The low half of 0x00024E84 is 20100, the same number as the next argument, with 2 in the
    // high half. The literal is split because the e of "extra" is a hex digit and would be read
    // into the \x0c escape.
    s.push_back({2810, Message(2810, 0x00024E84, 20100, 1, 0x0503, "ask\x0c" "extra")});
    s.push_back({2813, Message(2813, 0, 0, 0, 0, "rest a while")});
    // Chat, notices, help and the task trace.
    s.push_back({38, Message(38, 0, 0, 0, 0, "Ann/20240131/x/hello")});
    s.push_back({39, Message(39, 0, 0, 0, 0, "Ann/are you there")});
    s.push_back({40, Message(40, 77, 5, 0x0500, 3, Le16(9) + "Bob: hi")});
    s.push_back({100, Message(100, 0x04, 31, 0, 1, "notice")});
    s.push_back({103, Message(103, 0, 95, 0x0100, 0, "Ann: psst")});
    s.push_back({104, Message(104, 0, 128, 0x0400, 0, "Ann: guild news")});
    s.push_back({187, Message(187, 900, 40, 50, 1)});
    s.push_back({400, Message(400, 0, 7, 8, 12, "quest")});
    s.push_back({870, Message(870, 0, 0, 0, 0, PropRecord(0, "task") + PropRecord(1, "detail") + PropRecord(2, "event") + PropRecord(4, "b"))});
    s.push_back({885, Message(885, 0, 0, 0, 0,
                              Le32(100) + Le16(1) + '\1' + Le32(0xFFFF0000) + Le16(2) + '\0' + "tip" + '\0')});
    s.push_back({1537, Message(1537, 0, 3, 4, 2)});
    // The split before "12" keeps its digits out of the \x0b escape; the y after the first one is
    // no hex digit and needs none.
    s.push_back({12690, Message(12690, 0, 0, 0, 0, "x\x0by\x0b" "12")});
    s.push_back({24660, Message(24660, 0, 0, 0, 0, "a help tip")});
    // The login server.
    s.push_back({465, Message(465, 0, 0, 0, 0, std::string("10086\0acct", 10))});
    s.push_back({466, Message(466, 3, 1, 2, 0, "127.0.0.1/7100/55")});
    s.push_back({467, Message(467)});
    s.push_back({468, Message(468)});
    s.push_back({469, Message(469, 1)});
    s.push_back({470, Message(470, 0, 0, 0, 0, "east/50/w1/95")});
    s.push_back({472, Message(472, 0, 0, 0, 0, std::string("10087\0acct", 10))});
    s.push_back({508, Message(508, 1 << 8, 0, 0, 0, "4821")});
    s.push_back({527, Message(527)});
    // Two bytes in one value: 255 in the low byte and 7 in the high one, 0x07FF together.
    s.push_back({721, Message(721, 255 | 7 << 8)});
    s.push_back({722, Message(722)});
    s.push_back({723, Message(723, 1)});
    s.push_back({724, Message(724, 255 | 5 << 8)});
    s.push_back({725, Message(725, 3, 0, 0, 0, ZlibPicture())});
    s.push_back({728, Message(728, 2)});
    s.push_back({729, Message(729, 0, 0, 0, 0, "https://example.org/authen")});
    s.push_back({2808, Message(2808)});
    // The character server.
    const std::string picture = "BM" + Bytes(30, 6);
    // The second word repeats the picture's size, 2 + 30 = 32, and is taken from the string so
    // that the two cannot drift apart.
    s.push_back({107, Message(107, 0, static_cast<uint16_t>(picture.size()), 0, 0, picture)});
    s.push_back({131, Message(131, 0, 9)});
    s.push_back({519, Message(519, 0, static_cast<uint16_t>(picture.size()), 0, 0, picture)});
    s.push_back({521, Message(521)});
    s.push_back({522, Message(522, 2)});
    s.push_back({525, Message(525, 0, 0, 0, 0, "127.0.0.1/7200")});
    s.push_back({532, Message(532)});
    s.push_back({533, Message(533)});
    s.push_back({534, charscript::DeletedMessage({{"gone", 1, 30, 1, "today"}, {"left", 0, 12, 0, "yesterday"}})});
    charscript::SCharacter hero;
    hero.name = "hero";
    hero.look = 1;
    hero.level = 35;
    hero.looks = Bytes(12, 2);
    hero.sex = 1;
    hero.looksByte = 3;
    hero.profession = 2;
    hero.lastPlayed = true;
    // The same character goes in twice, so a reader has to step over one whole entry to find the
    // next.
    s.push_back({544, charscript::ListMessage({hero, hero})});
    s.push_back({65501, Message(65501)});
    s.push_back({65533, Message(65533)});
    // Items and pets.
    packwriter::ItemImage ore;
    ore.serial = 70;
    ore.name = "ore";
    ore.amount = 3;
    const packwriter::Bytes block = packwriter::PackBlock(7, {{0, packwriter::ItemImageBytes(ore)}});
    // Another body for type 201, this time made by the pack writer instead of by hand. Copying by
    // iterators keeps the zero bytes inside the block.
    s.push_back({201, Message(201, 0, 0, 0, 0, std::string(block.begin(), block.end()))});
    s.push_back({3604, Message(3604, 0, 10, 0, 0, Bytes(12, 6))});
    // Guilds.
    s.push_back({714, Message(714, 0, 0, 1, 2, "Wolves/Ann/12/Owls/Bo/3/")});
    s.push_back({717, Message(717, 0, 0, 0, 0, "amy\rred")});
    // Unlike \x, the escapes \r and \f take no digits after them, so "\fall" is a form feed
    // followed by "all".
    s.push_back({753, Message(753, 0, 0, 0, 0, std::string("Wolves\rAnn\r1\r3\rhi\fall\rred\fblue\rb\rc") + '\0')});
    s.push_back({756, Message(756, 0, 0, 0, 0, "red\ramy\fbo")});
    // These share a body-less sample with a negative first value; 764 and 767 from the same range
    // carry text and have their own entries.
    for (uint16_t type : {758, 759, 760, 761, 762, 763, 768, 769, 770, 771}) s.push_back({type, Message(type, -2)});
    s.push_back({764, Message(764, 3, 0, 0, 0, "red\rpink")});
    s.push_back({767, Message(767, 0, 0, 0, 0, "war")});
    // The literal is split because \0 followed by digits would be read as one octal escape, "\012"
    // being a line feed. The length counts the closing zeros: 7 + 4 + 3 + 3 + 2 = 19.
    s.push_back({883, Message(883, 0, 205, 0, 0, std::string("Wolves\0Ann\0" "12\0" "50\0" "3\0", 19))});
    // Arenas: element streams of {length, tag, extra, payload}, ended by tag 0.
    const std::string players = std::string("\x02\x02\0AB\x01\x01\0\x1E", 9) + std::string(3, '\0');
    s.push_back({278, Message(278, 0, 0x0301, 7, 30, players)});
    // Two complete streams back to back, so the first end tag closes one list and not the whole
    // body.
    s.push_back({280, Message(280, 0, 0x0002, 7, 30, players + players)});
    s.push_back({1122, Message(1122, 4, 0, 0, 0, "bets")});
    // Events and mini-games.
    s.push_back({256, Message(256, 0, 1, 0, 0, "grid")});
    s.push_back({276, Message(276, 0, 1, 2, 3, std::string("feast") + '\0')});
    s.push_back({401, Message(401, 0, 7, 0, 0, "quiz")});
    // Six binary bytes and eight digits make 14. The split stops \0 from taking the digits 1 and 2
    // as an octal escape.
    s.push_back({837, Message(837, 0, 1, 0, 0, std::string("\0\x1A\0\x08\x1E\0" "12345678", 14))});
    s.push_back({873, Message(873, 5)});
    s.push_back({875, Message(875, 0, 0, 0, 0, Bytes(65, 'e'))});
    s.push_back({876, Message(876, 0, 0, 0, 0, Le16(2) + Le16(10) + "xy")});
    s.push_back({909, Message(909, 0, 0, 1, 0, Bytes(177, 'b'))});
    s.push_back({910, Message(910, 0, 0, 0, 0, Le16(2) + Le16(8) + "zz")});
    s.push_back({911, Message(911, 42, 0, 1, 0, "baby")});
    s.push_back({913, Message(913, 5, 0x0700, 8, 9)});
    s.push_back({1430, Message(1430, 0, 10, 20, 2)});
    s.push_back({1443, Message(1443, 77, 0, 0, 0, "goods")});
    s.push_back({1714, Message(1714, 0, 0, 0, 0, Bytes(75, 'p'))});
    s.push_back({1799, Message(1799, 0, 4, 0, 0, "prize")});
    s.push_back({2068, Message(2068, 0, 0, 0, 0, "bless")});
    // The house.
    s.push_back({1426, Message(1426, 7, 0, 0, 0, "chair")});
    s.push_back({1427, Message(1427, 7)});
    s.push_back({1428, Message(1428, 0, 46, 0, 0, Le32(1) + "--hearth")});
    s.push_back({1457, Message(1457, 7, 0, 0, 0, "fields")});
    // Guides, boards, events and messenger relays.
    s.push_back({654, Message(654, 0, 3, 0, 0, "idx")});
    s.push_back({835, Message(835, 0, 4)});
    s.push_back({839, Message(839, 0, 9)});
    s.push_back({857, Message(857, 0, 4, 77, 0, "team")});
    s.push_back({867, Message(867, 1, 0x0201, 0x0403, 0x0001)});
    s.push_back({1109, Message(1109, 1, 0, 1, 8, "bless")});
    s.push_back({1409, Message(1409, 52, 0x0200, 9, 0, "")});
    s.push_back({1413, Message(1413, 0, 0, 0, 0, Bytes(76, 'w'))});
    s.push_back({1744, Message(1744, 0, 1, 0, 0, PropRecord(5, "a"))});
    // The name is padded with 13 zeros to a 16-byte field, so the word 1 starts at offset 16.
    s.push_back({2570, Message(2570, 0, 0, 0, 0, std::string("amy") + Bytes(13, 0) + Le16(1) + "data")});
    s.push_back({2811, Message(2811, 0, 5, 0, 0, std::string("level 50") + '\0')});
    s.push_back({2814, Message(2814, 0, 3, 5, 6, "look here")});
    s.push_back({2827, Message(2827)});
    // Other services.
    s.push_back({264, Message(264, 1)});
    s.push_back({871, Message(871, 0, 0, 0, 0, "community")});
    s.push_back({884, Message(884, 1, 501, 0, 0, "plot")});
    s.push_back({886, Message(886, 1, 3, 0, 0, "menu")});
    s.push_back({887, Message(887, 5000, 1)});
    s.push_back({902, Message(902, 0, 0, 0, 0, "https://example.org/lock")});
    s.push_back({1152, Message(1152, 7, 8, 0, 1, "token")});
    s.push_back({1434, Message(1434, 0, 3, 0, 0, "abc")});
    s.push_back({1716, Message(1716, 0, 0, 0, 0, "found")});
    s.push_back({1718, Message(1718, 0, 0, 0, 0, "found")});
    // Pets, boards, rankings, resource queries and votes.
    s.push_back({172, Message(172, 0, 0, 0, 0, "by the lake")});
    s.push_back({173, Message(173, 77, 5, 1, 0, "for sale")});
    // Two records of five fields, with a slash after the last field too; the second record starts
    // at "Bo".
    s.push_back({518, Message(518, 0, 0, 0, 0, "Ann/1/900/LOOKS1233/4/Bo/0/5/LOOKS1231/2/")});
    s.push_back({1092, Message(1092, 0, 0, 0, 0, "recipes")});
    // The eighth byte is zero, so the length of 12 must be given or the data would be cut there.
    s.push_back({1111, Message(1111, 0, 6, 0, 0, std::string("\x78\x9c\x2b\xcb\x2f\x49\x05\x00\x04\x76\x01\xbf", 12))});
    s.push_back({1113, Message(1113, 0, 0, 0, 0, "one")});
    s.push_back({3603, Message(3603, 0, 7, 3, 0, Bytes(156, 1))});
    // 32 bytes more than the 156 of an item image, which is the size of the 3603 body above.
    s.push_back({26712, Message(26712, 0, 0, 0, 0, Bytes(156 + 32, 2))});
    return s;
  }();
  return samples;
}

}  // namespace test
