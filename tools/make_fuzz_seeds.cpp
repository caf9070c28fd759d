// make_fuzz_seeds DIR: writes the seed corpus of every fuzz target into
// DIR/<target>/ (the committed one is fuzz/corpus/) with the writers of the
// game's formats, the scripted server's message writer and the device's
// encoders. Seeds are small, valid inputs that reach deep into each parser;
// crash inputs kept as seeds are added beside them by hand.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Compress.h"
#include "net/GameControl.h"
#include "net/WireCodec.h"
#include "net/handlers/MsgTable.h"
#include "platform/d3d/Bmp.h"
#include "support/platform/JpegFixture.h"
#include "tools/packwriter/AutoPickWriter.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/ClothesWriter.h"
#include "tools/packwriter/ComposeMethodWriter.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/GuildWriter.h"
#include "tools/packwriter/HelpFileWriter.h"
#include "tools/packwriter/GardenWriter.h"
#include "tools/packwriter/IgaWriter.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/LoverWriter.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/SocialListWriter.h"
#include "tools/packwriter/MapJumpWriter.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/packwriter/MessengerRecords.h"
#include "tools/packwriter/NulFields.h"
#include "tools/packwriter/PackWriter.h"
#include "tools/packwriter/PatrolWriter.h"
#include "tools/packwriter/PetWriter.h"
#include "tools/packwriter/PkBoardWriter.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/packwriter/MallWriter.h"
#include "tools/packwriter/ShopWriter.h"
#include "tools/packwriter/TempIdWriter.h"
#include "tools/server/DemoItems.h"
#include "tools/server/EventScript.h"
#include "tools/server/DemoSocial.h"
#include "net/handlers/MsgSamples.h"
#include "tools/packwriter/DdsWriter.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/YuanBaoWriter.h"
#include "tools/server/CharScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/MissionScript.h"
#include "tools/server/ItemLink.h"
#include "tools/server/LoginScript.h"
#include "tools/server/NpcScript.h"
#include "tools/server/SessionScript.h"

namespace {

using packwriter::Bytes;

std::string g_Root;

void Seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  std::filesystem::create_directories(g_Root + "/" + target);
  packwriter::WriteFileBytes(g_Root + "/" + target + "/" + name, bytes);
}
void Seed(const std::string& target, const std::string& name, const std::string& text) {
  Seed(target, name, Bytes(text.begin(), text.end()));
}

std::string U16(int v) { return std::string{char(v), char(v >> 8)}; }

// Messages as the targets read a run of them: each a u16 length, then its bytes.
std::string Runs(const std::vector<std::string>& messages) {
  std::string out;
  for (const std::string& m : messages) out += U16(static_cast<int>(m.size())) + m;
  return out;
}

// A run of messages for the message sequence: after each, the player
// answers the newest box with its OK (a length of 0x8000).
std::string RunsAnswered(const std::vector<std::string>& messages) {
  std::string out;
  for (const std::string& m : messages) out += Runs({m}) + U16(0x8000);
  return out;
}

// What a scripted server's steps send, in order.
std::vector<std::string> Sends(const std::vector<SServerStep>& steps) {
  std::vector<std::string> sent;
  for (const SServerStep& step : steps) {
    if (step.kind == SServerStep::kSend) sent.push_back(step.bytes);
  }
  return sent;
}

Bytes Cat(const std::string& head, const Bytes& tail) {
  Bytes out(head.begin(), head.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// Every handler of the program's table, at its shortest length and longer,
// as framed payloads (mode 1); and a raw stream with noise (mode 0).
// The pet skill message by each code the client knows (0-23, 243-253) with
// a body of one item image and a stall title, then the fee list (3604) and
// a pet's extension (875).
std::vector<std::string> PetSkillCodes() {
  using gamescript::Message;
  std::string body(156, '\0');
  body[4] = 9;
  body += "stall";
  std::vector<std::string> out;
  for (int code = 0; code <= 23; ++code) out.push_back(Message(3603, 5, 2, static_cast<uint16_t>(code), 1, body));
  for (int code = 243; code <= 253; ++code) out.push_back(Message(3603, 5, 3, static_cast<uint16_t>(code), 4, body.substr(150)));
  out.push_back(Message(3604, 0, 4, 0, 0, std::string("\x0a\0\0\0\x14\0\0\0", 8)));
  out.push_back(Message(3604, 0, 22, 1, 0, std::string(3, '\x01')));
  out.push_back(Message(875, 0, 0, 0, 0, std::string(65, '\x03')));
  return out;
}

void HubSeeds() {
  for (int f = 0; f < kMsgFamilyCount; ++f) {
    const CGameControl::SMsgTable& table = *kMsgFamilies[f];
    for (int i = 0; i < table.nCount; ++i) {
      const CGameControl::SMsgHandler& row = table.pRows[i];
      std::vector<std::string> payloads;
      for (int extra : {0, 24}) {
        int body = std::max(row.nMinLength - MsgHeader::kSize, 0) + extra;
        std::string bytes;
        for (int b = 0; b < body; ++b) bytes += static_cast<char>(b * 7 + 1);
        payloads.push_back(gamescript::Message(row.wType, 1, 1, 2, 3, bytes));
      }
      Seed("hub", "type" + std::to_string(row.wType), "\x01" + Runs(payloads));
    }
  }
  // The valid samples of each type, framed; a type's second sample and on
  // take a suffix (sample201, sample201_2).
  std::map<int, int> samplesOfType;
  for (const test::SMsgSample& s : test::MsgSamples()) {
    const int n = ++samplesOfType[s.type];
    const std::string name = "sample" + std::to_string(s.type) + (n > 1 ? "_" + std::to_string(n) : "");
    Seed("hub", name, "\x01" + Runs({s.payload}));
  }
  // Every valid sample in runs of 31 for the message sequence, each
  // answered: the boxes and windows the samples open meet the later ones.
  const std::vector<test::SMsgSample>& samples = test::MsgSamples();
  for (size_t first = 0; first < samples.size(); first += 31) {
    std::vector<std::string> run;
    for (size_t i = first; i < std::min(samples.size(), first + 31); i++) run.push_back(samples[i].payload);
    Seed("msg_sequence", "samples" + std::to_string(first / 31 + 1), RunsAnswered(run));
  }
  // Families whose sub-operations choose what the body is: several messages
  // of one family in a stream.
  using gamescript::Message;
  using test::Le16;
  using test::Le32;
  using test::PropRecord;
  const std::string house = PropRecord(0, Le32(42)) + PropRecord(2, "Ann");
  const std::string players = std::string("\x02\x02\x00" "AB" "\x00\x00\x00", 8);
  std::vector<std::pair<std::string, std::vector<std::string>>> families = {
      {"family_house", {Message(1428, 0, 7, 0, 0, house), Message(1428, 0, 3, 0, 0, house),
                        Message(1428, 0, 22, 0, 0, Le32(5) + "\x01wish"), Message(1428, 0, 33, 0, 0, "text"),
                        Message(1428, 0, 36, 0, 0, "list"), Message(1428, 0, 38, 0, 0, "\x01point"),
                        Message(1428, 0, 40, 0, 0, "maps"), Message(1428, 0, 44, 0, 0, PropRecord(0, "Bo") + PropRecord(1, Le16(3))),
                        Message(1428, 0, 56, 0, 0, Le16(9))}},
      {"family_treasure", {Message(837, 0, 1, 0, 0, std::string("\x00\x1A\x00", 3)), Message(837, 0, 53, 0, 2, players),
                           Message(837, 0, 54, 0, 2, Le16(3) + Le16(9)), Message(837, 0, 200, 0, 2, Le16(2) + "ab--cd"),
                           Message(837, 0, 6), Message(837, 0, 11)}},
      {"family_arena", {Message(278, 0, 0x0001, 7, 30, players), Message(278, 0, 0x0008, 7, 30, players),
                        Message(278, 0, 0x0209, 7, 30, "comment"), Message(278, 0, 0x000A),
                        Message(278, 0, 0x000B, 7, 30, players + players + players + players),
                        Message(280, 0, 0x0002, 7, 30, players + players)}},
      {"family_pet", {Message(3603, 0, 7, 19), Message(3603, 0, 7, 248, 9), Message(3603, 5, 0, 251),
                      Message(3603, 5, 0, 253), Message(3603, 0, 0, 30, 0, "x")}},
      {"family_pet_codes", PetSkillCodes()},
      // A trade that opens the trade window and its pack, changes hands and
      // states, ends in failure and success; and the grid pop of the packs,
      // without text, with text, and with a text that has no end.
      {"family_trade", {Message(673, 0, 0, 0, 0, "Ann"), Message(682, 0, 0, 0, 0, std::string(156, '\x05')),
                        Message(684, 500, 1500, 0, 0), Message(686, 70, 0, 0, 2), Message(912, 1, 0, 0, 2),
                        Message(912, 0, 0, 0, 1), Message(675), Message(683, 0, 0, 0, 0, std::string(156, '\x05')),
                        Message(676), Message(677), Message(681), Message(673, 0, 0, 0, 0, "Bo"), Message(687),
                        Message(1799, 0, 4), Message(1799, 0, 4, 0, 0, "abcprize"),
                        Message(1799, 0, 4, 0, 0, std::string(600, 'p'))}},
      // The friend lists, the relations and their notices, a group move and
      // edit, a name card, a removal; the demo's friends and party; a room
      // list, a room, a room update without a room and an empty one.
      {"family_social", {Message(449, 0, 1, 0, 0, "Pals/2/bo/ann/Work/1/cy"), Message(450, 0, 1, 0, 0, "Pals/dee"),
                         Message(453, 1, 1, 0, 0, "ann"), Message(453, 0, 9, 0, 0, "bo"),
                         Message(458, 0, 0, 0, 0, "dee/Pals/Work"), Message(455, 0, 0, 3, 0, "Work/Job"),
                         Message(459, 0, 0, 0, 0, std::string("\x00hero\x00\x0F" "free\x00\x03" "cut", 16)),
                         Message(451, 0, 0, 0, 0, "Bob"), Message(460, 0, 0, 0, 0, "ann/bo"),
                         Message(461, 0, 0, 0, 0, "cy"), demogame::DemoRoomList(), demogame::DemoRoom("Me"),
                         Message(1044, 0, 0, 0, 0, PropRecord(4, Le16(5))), Message(1044)}},
  };
  for (const std::string& message : demogame::SocialEntry("Me")) families.back().second.push_back(message);
  {
    // The wardrobe's menus, entries and opening, a patch of one entry, the
    // safe pack with its row counters, and a crafting-method answer.
    packwriter::ComposeMethod method;
    method.skill = {"forge", "3"};
    method.materials = {{"ore", "2"}};
    method.products = {{"sword", "1"}};
    std::vector<std::string> items = demogame::DemoWardrobe(1000);
    items.push_back(packwriter::ClothesPatchMsg(8102, {{4, {0x99, 0x1F, 0, 0}}}));
    items.push_back(demogame::DemoSafePackSize());
    items.push_back(demogame::DemoSafePack());
    items.push_back(packwriter::QueryResourceMsg(17, packwriter::ComposeMethodBytes({method, method})));
    items.push_back(packwriter::QueryResourceMsg(0, "x"));
    families.push_back({"family_items", items});
  }
  // Ann's look, one with further entries of slots 20, 19 and 25 and a
  // cut last entry, another player's pet with its owner block, and the
  // crystal results of sub-operations 1-3 and an unknown one.
  const std::string entry = std::string(156, '\x07');
  families.push_back({"family_player_look",
                      {demogame::DemoAnnLook(),
                       Message(751, 0, 0, 0, 0, std::string(167, 'a') + "\x14" + entry + "\x13" + entry + "\x19" + entry + "\x02" +
                                                    entry.substr(9)),
                       Message(26712, 0, 0, 0, 0, std::string(156, '\x01') + "Ann" + std::string(29, '\0')),
                       Message(26712, 0, 0, 0, 0, std::string(156, '\x01') + "A"),
                       Message(867, 0x0C0A, 0, 0x0201, 1), Message(867, 0x0C0A, 0, 0x0201, 2),
                       Message(867, 0x0C0A, 0, 0x0201, 3), Message(867, 0, 0, 0, 9)}});
  // The same runs feed the message sequence with frames between the messages.
  for (const auto& [name, messages] : families) {
    Seed("hub", name, "\x01" + Runs(messages));
    Seed("msg_sequence", name, RunsAnswered(messages));
  }
  // What the scripted server's world sends, in one stream: a monster appears,
  // walks, attacks, is answered, vanishes; the weather; a teleport.
  const std::vector<std::string> world = Sends(gamescript::World(gamescript::DemoWorldScript()));
  Seed("hub", "world_stream", "\x01" + Runs(world));
  Seed("msg_sequence", "world", RunsAnswered(world));
  // What the scripted server's NPC and trade script sends, in one stream.
  const std::vector<std::string> npc = Sends(gamescript::NpcTrade(gamescript::DemoNpcTradeScript()));
  Seed("hub", "npc_stream", "\x01" + Runs(npc));
  Seed("msg_sequence", "npc_trade", RunsAnswered(npc));
  std::string payload = gamescript::Message(0x34, 7, 1, 2, 3, std::string(40, 'x'));
  Seed("hub", "raw_stream", "\x08*#" + EncodeMsg(payload.data(), static_cast<int>(payload.size())) + "!**#abc!#");
}

// NPC dialogue texts: links, wraps, escapes, the extra part, broken links.
void DialogueSeeds() {
  Seed("dialogue_text", "links", "Elder/Hello\\Buy something<Buy/buy> and <Sell/@sell>\\\n<Leave/@exit>");
  Seed("dialogue_text", "wrap", "Smith/" + std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(50, 'c'));
  Seed("dialogue_text", "escapes", "\tB0A1\tD6D0/\t09414x\t0");
  Seed("dialogue_text", "extra", "Name/Line$$Extra<Go/go>\\more");
  Seed("dialogue_text", "broken", "Name/text>then<open");
  Seed("dialogue_text", "gbk_cut", "N/" + std::string(19, 'x') + "\xD6\xD0\xCE\xC4\xD6\xD0<\xCE\xC4\xCE\xC4" + std::string(19, 'y') + "\xB0\xA1\xB0\xA1/c>");
}

// The treasure games' data: byte 0 chooses the reader (0 the element stream,
// 1 the capsule counts, 2 the capsule texts, 3 the ranking records).
void TreasureSeeds() {
  packwriter::ItemImage item;
  item.serial = 7;
  item.stdMode = 5;
  item.looks = 500;
  const Bytes image = packwriter::ItemImageBytes(item);
  const std::string prize = packwriter::Element(25, std::string(image.begin(), image.end()));
  const std::string exp = packwriter::Element(30, gamescript::Le32(300) + gamescript::Le32(500));
  const std::string wheel = packwriter::Element(50, gamescript::Le32(1) + gamescript::Le32(20));
  Seed("treasure_stream", "prizes", "\x00" + prize + packwriter::Element(26, "") + prize + exp + wheel);
  Seed("treasure_stream", "short_prize", "\x00" + packwriter::Element(27, std::string(100, 'p')) + exp);
  Seed("treasure_stream", "counts", "\x01" + U16(3) + U16(10) + U16(0) + U16(5) + "xy");
  Seed("treasure_stream", "texts", "\x02" + U16(5) + "title" + std::string(2, '\0') + "a;b;c;d");
  Seed("treasure_stream", "texts_cut", "\x02" + U16(90) + "short");
  std::string name = "opener";
  name.resize(32, '\0');
  Seed("treasure_stream", "ranking", "\x03" + packwriter::Element(29, name + gamescript::Le32(12) + "\x1E" + std::string(1, '\0') + U16(2)) +
                                           packwriter::Element(29, std::string(39, 'n')) + packwriter::Element(29, std::string(40, 'm')));
}

// The quizzes' messages: byte 0 even the mass quiz's 401, odd the picture
// quiz's 1302, then the whole message.
void QuizSeeds() {
  Seed("quiz_messages", "question", "\x00" + gamescript::Message(401, 0, 1, 3, 20, std::string("Q\0A\0B\0C\0D", 9)));
  Seed("quiz_messages", "question_open", "\x00" + gamescript::Message(401, 0, 1, 3, 20, "no terminator"));
  std::string ranking;
  for (const char* n : {"alpha", "beta", "gamma"}) {
    std::string entry = n;
    entry.resize(16, '\0');
    ranking += entry + gamescript::Le32(90);
  }
  Seed("quiz_messages", "standing", "\x00" + gamescript::Message(401, 0, 2, 55, 4, ranking));
  Seed("quiz_messages", "items", "\x00" + gamescript::Message(401, 0, 4, 1, 0, U16(1) + U16(0) + U16(3)));
  std::string body = gamescript::Le32(10) + "Find three";
  body.resize(132, '\0');
  body += packwriter::DdsDxt1(16, 16, 0xF800, 0x001F);
  const std::string picture = gamescript::Le32(static_cast<uint32_t>(body.size())) + U16(1302) + U16(1) + U16(0) + U16(0) + body;
  Seed("quiz_messages", "picture", "\x01" + picture);
  Seed("quiz_messages", "picture_long_body", "\x01" + gamescript::Le32(5000) + picture.substr(4));
  Seed("quiz_messages", "wrong_bare", "\x01" + gamescript::Le32(0) + U16(1302) + U16(2) + U16(3) + U16(0));
}

// Element streams: byte 0 chooses the reader (0 the plain walk, 1-6 the
// PK manager's readers, 9 the single list, 7 the treasure box), then the
// stream.
void StreamBlockSeeds() {
  const std::string player("\x02\x02\x00" "AB" "\x01\x01\x00\x1E" "\x01\x07\x00\x02" "\x00\x00\x00", 16);
  const std::string prize = std::string("\x9C\x19\x00", 3) + std::string(156, '\0');
  const std::string wheel("\x08\x32\x00\x01\x00\x00\x00\x03\x00\x00\x00", 11);
  Seed("stream_block", "two_lists", "\x00" + player + player);
  Seed("stream_block", "score", "\x05" + player + player + player + player);
  Seed("stream_block", "challengers", std::string("\x03") + player + player);
  Seed("stream_block", "treasure_box", "\x07" + prize + std::string("\x00\x1A\x00", 3) + wheel);
  Seed("stream_block", "cut", "\x00" + player.substr(0, 5));
  // Three players with money and difficulty, read and sorted by every column.
  Seed("stream_block", "singles", "\x09" + packwriter::ArenaPlayer("Ann", 30, 2, 4, 50000) +
                                      packwriter::ArenaPlayer("Bo", 12, 1, 0, 700) +
                                      packwriter::ArenaPlayer("Cy", 250, 4, 2, 90000) + packwriter::ElementEnd());
}

// Board messages: byte 0 the sub-operation less 128 (modulo 6), then the
// body; several messages split at FF FE.
void PkBoardSeeds() {
  const std::string levels = std::string(1, '\x02') + packwriter::BoardInfo("sub", "main", {{5, "a"}, {6, "b"}});
  const std::string groups =
      std::string(1, '\x00') + packwriter::BoardGroup("Ann", 1, 5, {{"Ann", 1, 80}, {"Bo", 0, 0}}, "Cy") +
      packwriter::BoardGroup("Cy", 2, 6, {{"Cy", 1, 100}}, "Ann") + packwriter::PropRecord(7, "\x3C\x00");
  const std::string sep("\xFF\xFE");
  Seed("pk_board", "board", levels + sep + groups + sep + "\x04" "Ann" + sep + "\x03" "live line");
  Seed("pk_board", "update", groups + sep + std::string(1, '\x01') + packwriter::PropRecord(0, "Ann") +
                                 packwriter::PropRecord(2, std::string("\x06\x00\x00\x00", 4)));
  Seed("pk_board", "unterminated", std::string(1, '\x02') + packwriter::PropRecord(2, std::string("\x05\0\0\0ab", 6)));
}

// Byte 0: bit 0 angle tags, bits 1-5 the line kind, bit 6 trusted, bit 7 font 2;
// byte 1: the width; then the line.
void MarkupSeeds() {
  uint8_t image[156] = {};
  image[4] = 9;
  const std::string link = itemlink::Link(image, sizeof image, "ring");
  Seed("markup", "angle", std::string("\x01\x50") + "x<C12 red <U1 under>> <X5 t> <I301> \xD6\xD0<K1 blink>");
  Seed("markup", "talk", std::string("\x00\x60") + "Bob: #Rhi#n #12#34 a#rb #u#bu ## end#");
  Seed("markup", "links", std::string("\x18\x80") + "Ann: " + link + " #pGuard#ngo#t #j\x03" "123#ibuy#t");
  Seed("markup", "trusted", std::string("\x40\x30") + "#Y#DName#n \xFF\x01 icons \xD6\xD0\xCE\xC4");
  Seed("markup", "dead_link", std::string("\x0E\x08") + "a#I\x04" "abcd#idead#t \xD6\xD0\xCE\xC4 x#I\x50");
  // The script box's link targets: the page kind, then the target.
  Seed("script_links", "page", std::string("\x02") + "page.txt");
  Seed("script_links", "help_page", std::string("\x00") + "help/page.txt");
  Seed("script_links", "up", std::string("\x03") + "help/../secret.txt");
  Seed("script_links", "action", std::string("\x01") + "@3@\xB0\xEF\xD6\xFA text");
  Seed("script_links", "web", std::string("\x02") + "https://www.example/help?a=1");
}

void RichXmlSeeds() {
  Seed("xml_data", "rich_styles",
       "<Help>plain <Style Color=\"4\" ULine=\"On\">red <Style Back=\"7\" Font=\"2\" Blink=\"1\">deep</Style>"
       "</Style><Image Id=\"301\"/><Other>x</Other> \xD6\xD0\xCE\xC4 tail</Help>");
  Seed("xml_data", "rich_nested", "<a><Style><Style><Style Color=\"-1\" ULine=\"off\">x</Style></Style></Style></a>");
}

void PropListSeeds() {
  Seed("proplist", "three_records", U16(1) + U16(4) + "abcd" + U16(2) + U16(0) + U16(3) + U16(2) + "xy");
  Seed("proplist", "cut_record", U16(9) + U16(10) + "short");
}

void ImageSeeds() {
  std::vector<uint16_t> pixels(300 * 20);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 37 | 0xF000);
  packwriter::ImageFrame wide{300, 20, -3, 4, pixels};
  packwriter::ImageFrame small{8, 8, 0, 0, std::vector<uint16_t>(pixels.begin(), pixels.begin() + 64)};
  struct Kind {
    const char* name;
    packwriter::ImageEncoding encoding;
    bool alpha;
  };
  const Kind kinds[] = {{"plain", packwriter::ENCODE_PLAIN, false}, {"runs", packwriter::ENCODE_RLE, true},
                        {"blocks", packwriter::ENCODE_BLOCK, false}, {"block_runs", packwriter::ENCODE_BLOCK_RLE, true}};
  for (const Kind& k : kinds) {
    packwriter::ImageOptions options;
    options.encoding = k.encoding;
    options.alpha = k.alpha;
    options.interval = 5;
    bool blocks = k.encoding == packwriter::ENCODE_BLOCK || k.encoding == packwriter::ENCODE_BLOCK_RLE;
    std::vector<packwriter::ImageFrame> frames{small};
    if (!blocks) frames.push_back(wide);
    // The direct textures read the same records.
    for (const char* target : {"image_record", "direct_texture"}) Seed(target, k.name, packwriter::ImageRecord(frames, options));
  }
  packwriter::ImageOptions a1;
  a1.format = 0x01;
  Seed("direct_texture", "a1_plain", packwriter::ImageRecord({small, wide}, a1));
}

void PackSeeds() {
  packwriter::PackWriter pack;
  pack.Add(0, packwriter::SolidImageRecord(4, 4, 0xF0F0));
  pack.Add(2, Bytes(700, 'p'));
  pack.Add(5, Bytes{1, 2, 3});
  Seed("pack", "three_entries", pack.Build());
}

void FontSeeds() {
  packwriter::BitmapFontWriter font(12);
  font.SetAsciiInk('A', 2, 3);
  std::vector<uint16_t> face(packwriter::kFacePixels, 0xFFFF);
  Seed("font", "face_and_text",
       Cat(std::string(1, '\0') + "Ab 中文#005x\xA1" + '\0', packwriter::FaceFontFile({face, face})));
  Seed("font", "ascii12", Cat(std::string(1, '\x01') + "0123 ABC 中" + '\0', font.AsciiFile()));
}

void ImageFileSeeds() {
  std::vector<uint32_t> argb(6 * 5);
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0x80000000u | static_cast<uint32_t>(i * 0x010203);
  Seed("bmp", "alpha32", platform::d3d::EncodeBmp(argb.data(), 6, 5, 6, true));
  Seed("bmp", "rgb24", platform::d3d::EncodeBmp(argb.data(), 6, 5, 6, false));

  // Uncompressed 32-bit and run-length 24-bit TGA, top row first.
  Bytes tga{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28};
  for (int i = 0; i < 4; ++i) tga.insert(tga.end(), {uint8_t(i * 60), 20, 30, 255});
  Seed("tga", "plain32", tga);
  Bytes rle{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0x20, 0x82, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  Seed("tga", "runs24", rle);

  const uint8_t blocks[32] = {0x00, 0xF8, 0x1F, 0x00, 0x1B, 0xE4, 0x1B, 0xE4, 0xFF, 0x00, 0x49, 0x92,
                              0x24, 0x49, 0x92, 0x24, 0x00, 0xF8, 0x1F, 0x00, 0x1B, 0xE4, 0x1B, 0xE4};
  Seed("dds", "dxt1", platform::d3d::EncodeDds(D3DFMT_DXT1, blocks, 16, 8, 4));
  Seed("dds", "dxt5", platform::d3d::EncodeDds(D3DFMT_DXT5, blocks, 16, 4, 4));
  Seed("dds", "argb", platform::d3d::EncodeDds(D3DFMT_A8R8G8B8, reinterpret_cast<const uint8_t*>(argb.data()), 24, 6, 5));

  std::vector<uint8_t> rgb(8 * 8 * 3), grey(8 * 8);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 5);
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>(i * 3);
  Seed("jpeg", "rgb", MakeJpeg(8, 8, 3, rgb));
  Seed("jpeg", "grey", MakeJpeg(8, 8, 1, grey));
}

void ZlibSeeds() {
  std::string text = "item link 物品 [0001] item link 物品 [0002] item link";
  Seed("zlib", "text", std::string(1, '\x02') + text);
  Bytes packed(512);
  unsigned long length = packed.size();
  CompressBuffer(packed.data(), length, reinterpret_cast<const unsigned char*>(text.data()), text.size(), 3);
  packed.resize(length);
  Seed("zlib", "deflated", packed);
}

void TextSeeds() {
  Seed("ini", "config",
       "; settings\r\n[Config]\r\nWireMask = 0x5A\r\nName=\"hero \"\r\n\r\n[Other]\r\nKey=1\r\nbare line\r\n[Config]\r\nx=2\r\n");
  Seed("command_line", "every_key",
       "-ip:127.0.0.1 -port:7000 -servername:s1 -user:hero -password: SECRET -areaname:东区 -imenable:1 -follow:0");
  Seed("charinfo", "demo", packwriter::CharInfoFile(packwriter::DemoCharInfo()));
  // Text lines: a width byte, then characters, an icon, line breaks and a
  // lead byte before a byte that cannot follow one.
  Seed("text_lines", "mixed", std::string("\x20" "abc\xD6\xD0\n\xFF\x05" "def\r\nxyz\xB0\x30"));
  // Typed bytes and keys (below 16) into an edit field.
  Seed("edit_typing", "keys", std::string("ab\xD6\xD0\x05\x05\x00\x0B\x0B\x0Bx\x08\x0A"));
}

std::string U32(uint32_t v) { return U16(static_cast<int>(v & 0xFFFF)) + U16(static_cast<int>(v >> 16)); }

void WorldSeeds() {
  packwriter::MapGrid grid(6, 5);
  for (int y = 0; y < grid.height; ++y)
    for (int x = 0; x < grid.width; ++x) grid.At(x, y).tile = static_cast<uint16_t>(x * 3 + y);
  grid.At(1, 1) = {10002, 9, 0x01040506, 0x02, 7, 0x10, 3};
  grid.At(4, 2) = {0, 4, 0x02110000, 0, 0, 0, 0};
  grid.BlockBorder(1);
  Seed("map_cells", "version1", packwriter::MapFileV1(grid, 4));
  Seed("map_cells", "version3", packwriter::MapFileV3(grid));
  // Version-3 cells with skipped bytes: 0x40 then a byte with bit 7, 0xC0, 0x80.
  Bytes quirks = packwriter::MapFileV3(packwriter::MapGrid(3, 3));
  quirks.resize(16);
  for (const Bytes& cell : {Bytes{0x40, 0x80, 0xFF}, Bytes{0xC0, 0x00}, Bytes{0x80, 0x01}, Bytes{0x42, 0x34, 0x12}})
    quirks.insert(quirks.end(), cell.begin(), cell.end());
  Seed("map_cells", "skipped_bytes", quirks);
  Seed("map_cells", "cells_only", Bytes{0x01, 0x01, 1, 0, 2, 0, 3, 0, 0, 0, 2, 5, 6, 7});

  std::vector<uint16_t> pixels(12 * 10);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 91);
  Seed("map_picture", "small_map", packwriter::MapPictureRecord(12, 10, pixels));

  Seed("magic_file", "demo", packwriter::MagicFileBytes(packwriter::DemoMagicFile()));
  packwriter::MagicFile trees;
  trees.magics.push_back({5, 0x1000001, "tree", 3, 4, 2, 0, 9,
                          {{1, 0x20, {{2, 0x100, {{3, 0x40, {}}}}, {4, 0x2000, {}}}}, {5, 0x80, {}}}});
  trees.effects.push_back({1, 10, 4, 8, -3, 5, 7, 2, 21, 3});
  Seed("magic_file", "trees", packwriter::MagicFileBytes(trees));

  const std::vector<packwriter::JumpMap> jumpMaps = {{1, "town", 1, 0}, {2, "field", -2, 0}, {3, "cave", 3, 1}};
  Seed("map_jumps", "three_maps",
       packwriter::MapJumpFile(jumpMaps, {{1, 10, 10, 2, 5, 5}, {1, 15, 12, 2, 6, 6}, {2, 40, 40, 3, 1, 1},
                                          {3, 2, 2, 1, 11, 11}, {9, 1, 1, 1, 1, 1}}));
  Seed("map_jumps", "sections_and_long_line",
       packwriter::ComplementBytes("[OTHER]\n1 ,x 1 ,0\n[MAPLOAD\n[MAPLOAD] tail\n1 ,a 1 ,0\n2 ,b 2 ,0\n;c\n" +
                                   std::string(300, '7') + "\n[JUMPPOINT]\n1 1,1 -> 2 2,2"));

  Seed("patrol_file", "three_points",
       packwriter::PatrolText({{"a", 16, 12, 10, 10, 0, "town", "-"},
                               {"b", 16, 12, 40, 10, 0, "\xB3\xA4\xC0\xD6\xB3\xC7\xB3\xA4\xC0\xD6\xB3\xC7\xB3\xA4\xC0\xD6", "-"},
                               {"c", 0, 12, 40, 40, 0, "-", "guard"}}) +
           "\n;x\nshort\t1\n" + std::string(300, 'z') + "\t1\t1\t1\t1\t1\ta\tb\n");

  // {u16 length, u16 position, bytes}: a name, the state bits, an option byte, the dead flag.
  Seed("option_list", "name_state_dead",
       U16(4) + U16(16) + "wolf" + U16(4) + U16(8) + U32(0x201000) + U16(1) + U16(219) + "\x05" + U16(1) + U16(6) + "\x01");

  // The local player's record: the level, the profession, the marble value,
  // a cool-down, the state bits and an option byte; then one past the record.
  Seed("player_options", "level_marbles_state",
       U16(1) + U16(6) + "\x29" + U16(1) + U16(15) + "\x01" + U16(2) + U16(300) + std::string(2, '\0') +
           U16(4) + U16(306) + U32(30) + U16(4) + U16(8) + U32(0x1000) + U16(1) + U16(388) + "\x07" + U16(2) +
           U16(389) + "xx");
  // The baby's record: its grade, its name, then an entry past the record.
  // Two destinations (the second with a 16-byte name) and the start of a third.
  {
    auto destination = [](int number, const std::string& name) {
      std::string record = U16(number) + U16(number >> 16) + name.substr(0, 16);
      return record + std::string(20 - record.size(), '\0');
    };
    Seed("jump_destinations", "two_and_a_half",
         destination(3, "harbour") + destination(0x10007, std::string(16, 'x')) + "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x10");
  }
  // A notice of a plain line, a link line and a piece that starts with its "<".
  Seed("notice_links", "lines", std::string("rest well**see <http://example.org/a>x*<plain"));
  Seed("baby_options", "grade_name", U16(1) + U16(9) + "\x02" + U16(4) + U16(111) + "baby" + U16(2) + U16(176) + "xy");
  // Two 40-byte skill entries: a skill of the player bound to key 3 and a pet skill.
  auto skill = [](int id, int level, int key, int owner) {
    std::string e(40, '\0');
    e[0] = static_cast<char>(id);
    e[2] = static_cast<char>(level);
    e[3] = static_cast<char>(key);
    e.replace(4, 4, "name");
    e[20] = 10;   // mana
    e[22] = 0x20; // cool-down 800 ms
    e[23] = 0x03;
    e[30] = static_cast<char>(owner);
    return e;
  };
  Seed("skill_list", "player_and_pet", skill(2, 3, 3, 1) + skill(64, 1, 10, 1) + skill(5, 2, 0, 2));

  // The hit type, then {u32 id, u32 state, kind, flags, u16 damage, u16 value, u16 value2} entries.
  auto entry = [](uint32_t id, uint32_t state, int kind, int flags, int damage) {
    return U32(id) + U32(state) + std::string{char(kind), char(flags)} + U16(damage) + U16(40) + U16(0x0300);
  };
  Seed("target_entries", "hits", std::string(1, '\0') + entry(1, 0, 1, 2, 30) + entry(3, 0, 4, 3, 12) + entry(2, 0x600000, 2, 1, 0) +
                                     entry(0, 5, 0x0C, 0, 0));
  Seed("target_entries", "monsters_only", "\x65" + entry(3, 0, 0, 0, 0) + entry(4, 0, 0, 2, 9));
}

// The data files' XML, item images with tip templates, record patches, pack
// listings and the row and column text of server replies.
void DataSeeds() {
  using packwriter::XmlElement;
  XmlElement tips("tips");
  XmlElement& rule = tips.Add(XmlElement("StdMode"));
  rule.Attr("StdModeId", 10).Attr("Use", 1).Attr("Vender", 1).Text("[DURA] [DC]-[DC2]\r\n&rtn;&nbsp;&#x41;");
  rule.Add(XmlElement("Shape")).Attr("ShapeId", 2).Attr("TipsFlag", 16).Text("[EX] [DCTIME]");
  Seed("xml_data", "tips", packwriter::XmlDocumentText(tips));
  XmlElement templates("items");
  templates.Add(XmlElement("item")).Attr("Name", "剑").Attr("Index", 5).Attr("StdMode", 5).Attr("Dura", 70000).Text("描述");
  templates.Add(XmlElement("ITEM")).Attr("Index", 5).Attr("Obtain", "商城");
  Seed("xml_data", "templates", packwriter::XmlDocumentText(templates));
  XmlElement area("AreaConfig");
  area.Add(XmlElement("OnlineAward")).Attr("content", "再过%s领取第%d份");
  Seed("xml_data", "area", packwriter::XmlDocumentText(area));
  Seed("xml_data", "text_rules",
       "<r a='x\"y' b=c&amp;d a = \"z\">  one\r\n  two &#x4<!-- &amp; --><![CDATA[ raw ]]><item Name=\"i\"/>&#x41Z</r>");

  packwriter::ItemImage item;
  item.serial = 7;
  item.dura = 1249;
  item.duraMax = 1250;
  item.dc1 = 0x3B9A;
  item.dc2 = 0xCA00;
  item.extra = "额外";
  const Bytes image = packwriter::ItemImageBytes(item);
  Seed("tip_template", "every_tag",
       Cat(std::string(image.begin(), image.end()),
           Bytes{'[', 'D', 'U', 'R', 'A', ']', '\n', '[', 'L', 'O', 'N', 'G', 'D', 'C', ']', '[', 'E', 'X', ']',
                 '[', 'D', 'C', 'T', 'I', 'M', 'E', ']', '[', 'D', 'C', 'H', 'O', 'U', 'R', ']'}));
  Seed("tip_template", "image_only", image);

  Seed("good_patch", "image_and_extension", packwriter::PatchList({{68, {5, 0}}, {156, {1, 2, 3}}, {0, {}}}));
  Seed("good_patch", "past_the_record", packwriter::PatchList({{39, {4}}, {220, {1, 2}}}));
  {
    // The wardrobe: a split byte, the menus, the entries, then a patch of
    // entry 8102's serial (re-filed) or of its durability.
    using packwriter::ClothesEntry;
    const std::string menus = packwriter::ClothesMenuBody({{1, "coats", {{11, "long"}, {12, "short"}}}, {2, "hats", {}}});
    auto entry = [](uint32_t mainId, uint32_t subId, uint16_t order, uint32_t serial, bool placeholder) {
      ClothesEntry e;
      e.mainId = mainId;
      e.subId = subId;
      e.order = order;
      e.item.serial = serial;
      e.item.name = "coat";
      e.item.stdMode = 28;
      e.placeholder = placeholder;
      return e;
    };
    const std::string entries = packwriter::ClothesEntryBody(
        {entry(1, 11, 2, 8101, false), entry(1, 11, 1, 8102, false), entry(1, 12, 1, 8103, true), entry(2, 0, 1, 8104, false),
         entry(9, 0, 1, 8105, false)});
    for (const auto& [name, patch] :
         std::vector<std::pair<std::string, Bytes>>{{"serial_patch", packwriter::PatchList({{4, {0x99, 0x1F, 0, 0}}})},
                                                     {"dura_patch", packwriter::PatchList({{60, {7, 0}}})}}) {
      const std::string body = menus + entries + entries + gamescript::Le32(8102) + std::string(patch.begin(), patch.end());
      const int split = static_cast<int>(menus.size() * 255 / (body.size()));
      Seed("clothes", name, std::string(1, static_cast<char>(split + 1)) + body);
    }
  }
  {
    const std::string both = packwriter::ComposeMethodBytes(packwriter::SampleComposeMethods());
    Seed("compose_methods", "two_methods", both);
    Seed("compose_methods", "cut_method", both.substr(0, both.size() - 3));
  }

  packwriter::PetImage pet;
  pet.serial = 600;
  pet.linkedItem = 7;
  Bytes listing = packwriter::PackBlock(3, {{1, packwriter::PetImageBytes(pet)}});
  for (const Bytes& block : {packwriter::PackBlock(5, {{0, image}}), packwriter::PackBlock(1, {{3, image}, {60, image}}),
                             packwriter::PackBlock(11, {{0, image}}), packwriter::PackBlock(4, {{18, image}})}) {
    listing.insert(listing.end(), block.begin(), block.end());
  }
  Seed("pack_contents", "blocks", listing);

  Seed("recv_data_list", "rows", std::string("\f\rA\fB\rC\r\rD\fE"));
}

// The skill, crafting and periphery families in one document, the crafting
// settings file, the arena cost table and the after-image table.
void TableSeeds() {
  using packwriter::XmlElement;
  XmlElement root("data");
  XmlElement& magic = root.Add(XmlElement("magic"));
  magic.Attr("Id", 3).Attr("Name", "火球").Attr("Passive", 1).Attr("Natrue", 2).Text("描述");
  magic.Add(XmlElement("level")).Attr("Need", 10).Attr("Lvl", 30).Attr("Money", 5).Attr("attack", 4).Text("一级");
  magic.Add(XmlElement("Level")).Attr("Need", 20);
  root.Add(XmlElement("magic")).Attr("Id", 3).Attr("Name", "again");
  for (int id : {1, 10, 10, 16}) root.Add(XmlElement("petskill")).Attr("Id", id).Add(XmlElement("level")).Attr("Fee", 5);
  root.Add(XmlElement("passivepetskill")).Attr("Id", 4).Attr("HiddenId", 9).Text("被动");
  root.Add(XmlElement("passivepetitem")).Attr("Id", 4).Attr("HiddenId", 11);
  root.children.push_back(packwriter::RecipeElement("烹饪", "汤", 1, {"鱼汤", 2}, {{"鱼", 3}, {"锅", 1, true}}));
  root.children.push_back(packwriter::RecipeElement("炼金", "药", 1, {"金丹", 1}, {{"金", 1}}));
  root.Add(XmlElement("equation")).Attr("SkillName", "木匠").Add(XmlElement("source")).Attr("iNum", 0).Text("木");
  root.Add(XmlElement("Tip")).Attr("ItemName", "鱼汤").Text("好喝");
  Seed("xml_tables", "skills_and_recipes", packwriter::XmlDocumentText(root));

  XmlElement periphery("data");
  periphery.Text("愿望");
  periphery.Add(XmlElement("WND")).Attr("Name", "CNpcListWnd").Attr("Width", 150).Text("帮助&rtn;第二行");
  for (int i = 0; i < 3; i++) {
    XmlElement& wish = periphery.Add(XmlElement("wish"));
    wish.Attr("WishId", 7 - i % 2).Attr("Open", i % 2).Attr("Name", "愿望").Add(XmlElement("LVL")).Attr("Dura", 90);
  }
  XmlElement& map = periphery.Add(XmlElement("map"));
  map.Attr("Index", 65541).Attr("Name", "小镇");
  map.Add(XmlElement("npc")).Attr("Name", "商人").Attr("X", 3);
  map.Add(XmlElement("monster")).Attr("Name", "狼");
  XmlElement& type = periphery.Add(XmlElement("type"));
  type.Attr("name", "帽子");
  type.Add(XmlElement("stdmode")).Text("15");
  type.Add(XmlElement("item")).Text("防御");
  Seed("xml_tables", "periphery", packwriter::XmlDocumentText(periphery));

  Seed("craft_settings", "two_records",
       packwriter::CraftSettingsFile({{"烹饪", "汤", "鱼汤", "鱼", "3"}, {"打造", "剑", "铁剑", "铁", "10"}}));
  Seed("craft_settings", "unknown_group_and_product",
       packwriter::CraftSettingsFile({{"烹饪", "汤", "肉汤", "肉", "1"}, {"烹饪", "面", "拉面", "面", "2"}}));
  Bytes cut = packwriter::CraftSettingsFile({{"烹饪", "汤", "菜汤", "菜", "1"}});
  cut[8] = 3;  // three records announced, one there
  Seed("craft_settings", "fewer_records_than_counted", cut);

  std::vector<packwriter::SkillCost> costs;
  for (int row = 0; row < 72; row++) costs.push_back({row * 3, row * 100});
  Seed("skill_costs", "seventy_two_rows", packwriter::SkillCostTable(costs));
  Seed("skill_costs", "long_line", "0 5 6" + std::string(1030, ' ') + "1 7 8\n2 9\r\nx 1 2\n");

  Seed("after_images", "three_records",
       packwriter::AfterImageTable({{7, 3, 5, {0xFF0000u, 1, 2, 3, 4, 5, 6}}, {7, 1, 1, {}}, {-2, 2, 4, {}}}));
  Seed("after_images", "short_row", "a\tb\tc\td\te\tf\tg\th\ti\tj\n1 2 3\n4 5 6 7 8 9 10 11 12 13\n");
}

}  // namespace

// Login replies: a type index (into the target's list), the header's first
// field and first parameter, then the body; and verification pictures.
void LoginSeeds() {
  struct SReply {
    const char* name;
    int typeIndex;  // 465 466 470 472 508 721 723 724 725 728 729 469 467
    int recog, param1;
    std::string body;
  };
  const SReply replies[] = {
      {"accepted", 0, 0, 0, std::string("10086\0Hero", 10)},
      {"hand_over", 1, 3, 2, "127.0.0.1/7100/4000000000"},
      {"loads", 2, 0, 0, "east/50/w1/95/ghost/3/north/x"},
      {"token", 4, 0 << 8, 0, "136"},
      {"challenge", 4, 1 << 8, 0, "48213"},
      {"card", 4, 2 << 8, 0, "A1B2C3"},
      {"security_card", 4, 2 << 8, 0, "\2B12|H3|A1"},
      {"card_result", 4, 3 << 8, 0, std::string("\x05\0\x1e\0\x07\0", 6)},
      {"refused", 5, 255 | 7 << 8, 0, ""},
      {"authen", 10, 0, 0, "https://example.org/authen"},
  };
  for (const SReply& r : replies) {
    std::string seed(1, static_cast<char>(r.typeIndex));
    seed += U16(r.recog) + U16(r.param1) + r.body;
    Seed("login_replies", r.name, seed);
  }
  const Bytes bmp = packwriter::DemoCodePicture(24, 12);
  const std::string packed = loginscript::PackedPicture(std::string(bmp.begin(), bmp.end()));
  for (char kind : {'\0', '\2'}) Seed("code_picture", std::string("kind") + static_cast<char>('1' + kind), std::string(1, kind) + packed);
}

// The periphery windows: the advertisement file and the blessing offer (its
// header's first field and three parameters, then its body, a last byte the
// length of the text typed).
void PeripherySeeds() {
  Seed("iga_picture", "picture", packwriter::IgaPacket(packwriter::DemoIgaPicture(16, 12)));
  Seed("iga_picture", "not_a_picture", packwriter::IgaPacket(Bytes(64, 'x')));
  Seed("iga_picture", "raw_bmp", packwriter::DemoIgaPicture(8, 8));
  Seed("bless_offer", "offer", U32(31) + U16(16) + U16(100) + U16(2) + "offer-7\x05");
  Seed("bless_offer", "bare", U32(1) + U16(0) + U16(0) + U16(0));
  Seed("bless_offer", "big_limits", U32(1) + U16(0xFFFF) + U16(200) + U16(0) + std::string("\0\0\x05\0abc\0\xFF\xC8", 10));
}

// Character server replies: a type index (into the target's list, the top
// bit opening the restore window instead of the creation window), the
// header's first field and first parameter, then the body; and page titles.
void CharacterSeeds() {
  charscript::SCharacter hero;
  hero.name = "hero";
  hero.level = 31;
  hero.profession = 1;
  hero.lastPlayed = true;
  charscript::SCharacter second = hero;
  second.name = "中文名字";
  second.lastPlayed = false;
  const std::string list = charscript::ListMessage({hero, second});
  const std::string deleted = charscript::DeletedMessage({{"hero", 1, 40, 1, "今日删除"}, {"old", 0, 3, 0, ""}});
  const Bytes bmp = packwriter::DemoCodePicture(24, 12);
  const std::string picture(bmp.begin(), bmp.end());
  struct SCharReply {
    const char* name;
    int typeIndex;  // 544 534 525 519 107 521 522 131 532 533
    int recog, param1;
    std::string body;
  };
  const SCharReply replies[] = {
      {"list", 0, 0, 1 | 2 << 8, list.substr(12)},
      {"deleted", 0x81, 0, 0, deleted.substr(12)},
      {"game_server", 2, 0, 0, "127.0.0.1/7200"},
      {"picture", 3, 0, static_cast<int>(picture.size()), picture},
      {"wrong_code", 4, 0, static_cast<int>(picture.size()), picture},
      {"created", 5, 0, 0, ""},
      {"refused", 6, 2, 0, ""},
      {"mode", 7, 0, 9, ""},
  };
  for (const SCharReply& r : replies) {
    std::string seed(1, static_cast<char>(r.typeIndex));
    seed += U16(r.recog) + U16(r.recog >> 16) + U16(r.param1) + r.body;
    Seed("char_replies", r.name, seed);
  }
  Seed("authen_title", "success", std::string("认证结果[0]"));
  Seed("authen_title", "two_codes", std::string("a[3000]b[0]"));
  Seed("authen_title", "reversed", std::string("]x["));
}

// Settings files of automatic pick-up: differences, thresholds and flags.
void ItemConfigSeeds() {
  using packwriter::ItemConfigFile;
  Seed("item_config", "changes", ItemConfigFile({{"金创药", 1}, {"魔法药", 3}, {"体力:", 700}, {"魔力:", 60}, {"Flags", 0x14FFF}}));
  Seed("item_config", "whole_group", ItemConfigFile({{"全部药品", 1}, {"活力:", 20}, {"Flags", 2}}));
  Seed("item_config", "flags_only", ItemConfigFile({{"Flags", 1}}));
  Seed("item_config", "long_key", ItemConfigFile({{std::string(256, 'k'), 1}, {"Flags", 3}}));
}

// The guild message: runs of u16-length messages (every list and change), and
// the guild texts: a chooser byte and the body of 753, 714 or 883/205.
void GuildSeeds() {
  using namespace packwriter;
  const std::string load = Runs({GuildMessage(200, 0, 0, GuildInfoBody(DemoGuildInfo("hero"))),
                                GuildMessage(201, 0, 0, GuildGroupsBody(DemoGuildGroups("hero")))});
  Seed("guild_message", "load", load);
  Seed("guild_message", "other_lists", Runs({GuildMessage(211, 0, 0, GuildOtherBody(DemoGuildOther()))}));
  Seed("guild_message", "proposers",
       Runs({GuildMessage(202, 0, 0, GuildProp(10, "amy") + GuildProp(11, GuildProposerRecord(1, 9, "hi")) + GuildProp(10, "amy")),
            GuildMessage(309, 1, 0, GuildProp(10, "bo") + GuildProp(11, "\x01")), GuildMessage(309, 0, 0, "bo")}));
  Seed("guild_message", "changes",
       load + Runs({GuildMessage(301, 0, 0, GuildProp(7, "fay") + GuildProp(8, GuildMemberRecord({}))),
                   GuildMessage(302, 0, 0, "nobody"), GuildMessage(303, 0, 0, "bows"),
                   GuildMessage(305, 0, 0, GuildJoin({"bows", "arrows"})), GuildMessage(306, 0, 0, GuildJoin({"阿木", "arrows"})),
                   GuildMessage(304, 0, 0, "arrows"), GuildMessage(312, 0, 0, GuildJoin({"小雨", ""})),
                   GuildMessage(310, 0, 0, GuildJoin({"阿木", "副团长"})), GuildMessage(311, 0, 0, "阿木"),
                   GuildMessage(313, 0, 0, GuildJoin({"林晓", "42"})), GuildMessage(314, 0, 70, "苏青"),
                   GuildMessage(315, 1, 2, "hero"), GuildMessage(316, 0, 0, GuildProp(5, "new") + GuildProp(20, GuildU16(0x0101))),
                   GuildMessage(307, 0, 0, "tenet"), GuildMessage(317, 0, 0, "hero"), GuildMessage(324, 9, 9, "hero")}));
  Seed("guild_message", "words_and_events",
       Runs({GuildMessage(319, 0, 0, GuildLeaveWordRecord("ann", "hi", 1714608000, 1)),
            GuildMessage(322, 0, 0, GuildEventRecord("won", 1714608000, 0)), GuildMessage(321, 0, 0, "Owls"),
            GuildMessage(321, 1, 1, "Owls"), GuildMessage(212, 0, 0, GuildU16(0x0305)), GuildMessage(210, 4, 2),
            GuildMessage(213, 3), GuildMessage(205, 0, 1, GuildListPageBody({{"Owls", "ann", "3", "50", "2"}})),
            GuildMessage(203)}));
  const std::vector<GuildListEntry> entries = {{"Owls", "ann", "12", "50", "3"}, {"Bats", "bo", "1x", "2", "1"}};
  Seed("guild_texts", "board", std::string(1, 0) + GuildBoardText({"晨星旅团", "hero", "1", "-1", "a\fb", "red\fblue", "x", "y"}));
  Seed("guild_texts", "list", std::string(1, 1) + GuildListText(entries));
  Seed("guild_texts", "list_page", std::string(1, 2) + GuildListPageBody(entries));
  Seed("xml_data", "guildcard", XmlDocumentText(GuildCardDocument(DemoGuildCards())));
}

// Restaurant messages as runs of {u16 length, message}: a whole own
// restaurant, then every family of sub-types; and a small data file.
// Shop records: a reader byte (data kinds 0-6, operation results 7-15,
// market records 16-19, item search results 20 and 21) and the body.
void ShopSeeds() {
  using namespace packwriter;
  ShopRecord shop;
  shop.shopId = 7;
  shop.name = "Wares";
  shop.notice = "open all day";
  shop.status = 1;
  Seed("shop_records", "terms", "\x00" + ShopTermsBytes({1, 2, 3, 4, 1.5f, 1204329600}));
  Seed("shop_records", "managed", "\x02" + ShopRecordBytes(shop));
  Seed("shop_records", "bill", "\x03" + SaleLogBytes("2008-03-05", {{"cloth", 2, 3000}, {"ore", 1, 500}}));
  Seed("shop_records", "list", "\x04" + ShopListEntryBytes({7, "Ann", "Wares", "2008-03-01", "hi", 2, 900}) +
                                   ShopListEntryBytes({8, "Bo", "Ore", "2008-03-02", "", 1, 0}).substr(0, 90));
  Seed("shop_records", "rename", "\x0D" + std::string("Renamed\0", 8));
  Seed("shop_records", "funds", "\x09" + std::string("\x07\0\0\0\x08\0\0\0", 8));
  Seed("shop_records", "market", "\x10" + MarketRecordBytes(5, "stall") + MarketRecordBytes(6, "pier").substr(0, 160));
  const std::string searchHead = std::string(6, '\0') + U16(3) + std::string(4, '\0');
  Seed("shop_records", "search", "\x14" + searchHead + SearchResultBytes(60, "shop", "ore", 250, 7) +
                                     SearchResultBytes(61, "stall", "cloth", 90, 2).substr(0, 30));
  Seed("shop_records", "point_search", "\x15" + searchHead + SearchResultBytes(62, "points", "gem", 5, 1));
}

// The mall: a selector byte (even the goods list with its featured count,
// odd a ranking block) and the body.
void MallSeeds() {
  using namespace packwriter;
  const std::vector<MallTypeGroup> groups = {{1, {{11, "hats"}, {12, "coats"}}}, {2, {{21, "pets"}}}};
  std::vector<MallFeatured> featured;
  for (int i = 0; i < 6; i++) featured.push_back({{static_cast<uint32_t>(100 + i), 50, "gift", 1, 1}, (5 - i) << 16 | 1 << 8 | 1});
  Seed("mall_catalogue", "catalogue", std::string{'\0', '\x06'} + MallCatalogueBody(groups, featured));
  Seed("mall_catalogue", "types_only", std::string{'\0', '\0'} + MallTypesBody(groups));
  Seed("mall_catalogue", "ranking", std::string{'\x01', '\0'} + std::string(12, '\0') +
                                        MallRankingBody({{"ann", 3}, {"bo", 70}, {std::string(24, 'c'), 9}}));
  // The new mall: a selector byte (even the recommended outfits, odd a
  // cut-price menu with the count its header claims) and the body.
  MallCommend outfit;
  outfit.name = "spring";
  outfit.number = 3;
  outfit.looks = "looks678";
  Seed("new_mall_lists", "outfits", std::string{'\0', '\0', '\0'} + MallCommendBody({outfit, outfit}) + "tail");
  Seed("new_mall_lists", "cut_price", std::string{'\x01', '\x03', '\0'} +
                                          MallCutPriceBody({{7, 30, "gem", 1, 20}, {8, 5, "coat", 2, 1}}));
}

void RestaurantSeeds() {
  using namespace packwriter;
  const RestaurantScene scene = SampleRestaurant("Ann", "Diner", 3, 3, 3);
  Seed("restaurant_msg", "own_scene", Runs(RestaurantSceneMessages(scene, true)));
  Seed("restaurant_msg", "visited_scene", Runs(RestaurantSceneMessages(scene, false)));
  std::vector<std::string> others;
  for (uint16_t op : {0, 1, 2, 3}) others.push_back(RestaurantMsg(10, 0, op, op == 2 ? 13 : 0));
  others.push_back(RestaurantMsg(31, 0, 0, 17, RestaurantFriendBytes("Bo", true) + RestaurantFriendBytes("Cy", false)));
  others.push_back(RestaurantMsg(1000, 0, 56, 0, ChampionRecordBytes("Bo", "Li", "Wok", 9, 3)));
  others.push_back(RestaurantMsg(33, 0, 278, 0, std::string(278, 'c')));
  others.push_back(RestaurantMsg(34, 0, 0, 0, RestaurantCompressed(PropList({{0, RestaurantRankRowBytes(0, "Bo", 5, "Wok")},
                                                                            {3, RestaurantRankRowBytes(2, "Cy", 1, "")}}))));
  others.push_back(RestaurantMsg(35, 0, 0, 0, PropList({{1, std::string(28, '\2')}})));
  others.push_back(RestaurantMsg(11, 0, 0, 0, std::string("rec\0ord", 7)));
  others.push_back(RestaurantMsg(60, 3, 0, 0, PropList({{0, "\1" + std::string(156, '\0')}})));
  others.push_back(RestaurantMsg(51, 0, 4));
  others.push_back(RestaurantMsg(59, 0, 1, 2));
  Seed("restaurant_msg", "families", Runs(others));
  std::vector<std::string> menu = RestaurantSceneMessages(scene, true);
  for (uint16_t op : {2, 4, 6, 8, 10, 11, 12}) menu.push_back(RestaurantMsg(4, 101, op, 1));
  for (uint16_t op : {1, 2, 3, 4}) menu.push_back(RestaurantMsg(5, 0, op, 102, RestaurantStockBytes({{102, 3}, {7, 1}})));
  for (uint16_t op : {1, 3, 4, 5}) menu.push_back(RestaurantMsg(8, 101, op, 2));
  menu.push_back(RestaurantMsg(57, 0, 1, 0, PropList({{0, U32Bytes(101)}, {1, std::string(1, '\3')}, {2, std::string(156, '\1')}})));
  for (uint16_t sub : {13, 55, 56, 58}) menu.push_back(RestaurantMsg(sub, 0, 8));
  Seed("restaurant_msg", "changes", Runs(menu));

  XmlElement data = RestaurantDataXml();
  std::vector<XmlElement> kept;
  for (const XmlElement& e : data.children) {
    if (e.name != "dish" || kept.size() < 3) kept.push_back(e);
  }
  data.children = kept;
  Seed("restaurant_data", "sample", XmlDocumentText(data));
}

// The garden: its data file, and a message of every sub-type the model reads
// (the rankings with both inflations, the honey-cell lists).
void GardenSeeds() {
  using namespace packwriter;
  Seed("xml_data", "garden", XmlDocumentText(GardenDataDocument(DemoGardenPlants())));
  GardenInfo info;
  info.level = 2;
  info.wealth = 500;
  Seed("garden_msg", "501_data", GardenDataMsg(0, "hero", info, {GardenLandBytes(1, 2, 3, 1), GardenLandBytes(12, 0, 1, 2)},
                                               {GardenCropBytes(101, 1, 28800, "Ann")}, {{101, 3}, {103, 1}, {201, 2}}));
  Seed("garden_msg", "502_info", GardenMsg(502, 0, 2, 0, GardenItem(7, GardenInfoBytes(info)) +
                                                             GardenItem(12, GardenLandBytes(2, 0, 0, 1)) +
                                                             GardenItem(13, GardenCropBytes(102, 2, 5, "")) +
                                                             GardenItem(15, "text") + GardenItem(21, GardenLe16(2))));
  Seed("garden_msg", "503_wealth", GardenMsg(503, 77));
  Seed("garden_msg", "504_shop", GardenMsg(504, 0, 0, 0, GardenLe16(101) + GardenLe16(102)));
  Seed("garden_msg", "505_seeds", GardenCountedMsg(505, 4, {GardenLe16(101) + GardenLe16(3), GardenLe16(102) + GardenLe16(1)}));
  Seed("garden_msg", "506_fruits", GardenCountedMsg(506, 10, {GardenItemBytes(101, 30, 5), GardenItemBytes(102, 2, 8)}));
  Seed("garden_msg", "507_reap", GardenMsg(507, 0, 6, 0, GardenItem(12, GardenLandBytes(1, 2, 0, 1))));
  Seed("garden_msg", "508_steal", GardenMsg(508, 0, 1, 5, "\x01\x01"));
  Seed("garden_msg", "509_count", GardenMsg(509, 0, 101, 12, GardenLe16(0)));
  Seed("garden_msg", "511_words", GardenMsg(511, 0, 0, 0, GardenItem(14, GardenLe32(7)) + GardenItem(15, "hi")));
  Seed("garden_msg", "512_friends", GardenCountedMsg(512, 17, {GardenText("Ann", 16) + "\x02", GardenText("Bo", 16) + "\x01"}));
  Seed("garden_msg", "513_cards", GardenCountedMsg(513, 10, {GardenItemBytes(1, 2, 3)}));
  Seed("garden_msg", "515_records", GardenMsg(515, 0, 0, 0, std::string("one\0two", 7)));
  std::string row(73, 'a'), plant(84, '\0');
  plant.replace(18, 4, "Rose");
  Seed("garden_msg", "516_ranks", GardenRankMsg(GardenItem(16, row) + GardenItem(17, std::string(75, 'b')) +
                                                GardenItem(23, GardenDeflate(plant + plant))));
  Seed("garden_msg", "519_present", GardenMsg(519, 0, 0, 0, std::string("Ann\0Bo\0", 7)));
  Seed("garden_msg", "520_card", GardenMsg(520, 0, 0, 0, GardenItem(11, "hero") + GardenItem(7, GardenInfoBytes(info))));
  const GardenPeriod periods[4] = {{3, 5, 2, -4}, {1, 0, 3, 20}, {2, 1, 1, 1}, {6, 2, 2, 2}};
  Seed("garden_msg", "521_weather", GardenWeatherMsg(1700006400, periods));
  Seed("garden_msg", "525_own", GardenMsg(525, 0, 0, 0, GardenList(5, 17, {GardenLandBytes(1, 0, 0, 1)}) +
                                                            GardenItem(7, GardenInfoBytes(info))));
  Seed("garden_msg", "527_lvlup", GardenMsg(527, 0, 0, 0, GardenLe16(101) + std::string(1, '\0') + GardenLe16(4) + "1234"));
  Seed("garden_msg", "528_tasks", GardenMsg(528, 0, 0, 0, GardenItem(25, GardenLe16(2) + GardenLe16(50) + GardenLe16(0) +
                                                                          std::string("Water\0", 6))));
  Seed("garden_msg", "529_steal_level", GardenMsg(529, 0, 1));
  Seed("garden_msg", "530_backgrounds", GardenMsg(530, 0, 1, 0, std::string("\x04\x00", 2) + GardenLe32(86400)));
  Seed("garden_msg", "531_hint", GardenMsg(531, 0, 2));
  Seed("garden_msg", "534_cells", GardenCellMsg(534, {GardenHoneyBytes(3, 1), GardenHoneyBytes(12, 0, 30, 7),
                                                      GardenHoneyBytes(0xFFFF, 2)}, std::string("\x01", 1) + "board"));
  Seed("garden_msg", "533_cell", GardenCellMsg(533, {GardenHoneyBytes(3, 2), GardenHoneyBytes(0xFFFF, 5)}));
  Seed("garden_msg", "535_number", GardenMsg(535, 3, 4, 5));
  Seed("garden_msg", "542_love_land", GardenMsg(542, 0, 11, 0, std::string("Love\0", 5)));
  for (int sub : {522, 526, 536, 537, 538, 539, 540, 541}) Seed("garden_msg", std::to_string(sub), GardenMsg(static_cast<uint16_t>(sub), 1, 1, 1, "abcd"));
}

// The demo house's element file and its first piece with field records of
// its state, durability and name.
void HouseSeeds() {
  Seed("house_elements", "demo_house", packwriter::HouseElementFile({packwriter::DemoHouseElements()}));
  packwriter::HouseElementFields set;
  set.id = 20;
  set.flags = 0x180;
  set.maskRows = packwriter::SolidMask(2, 2);
  set.parts = {{16, 0, 21}, {0, 16, 22}};
  set.anchors = {{1, 1}};
  packwriter::HouseElementFields left = set, right = set;
  left.id = 21, left.variant = 1, left.parts.clear(), left.prerequisites = {'%'};
  right.id = 22, right.variant = 2, right.parts.clear();
  Seed("house_elements", "two_blocks_and_a_set",
       packwriter::HouseElementFile({{left}, {set, left, right}}));
  const std::vector<packwriter::DoodadRecordFields> pieces = packwriter::DemoHouseDoodads();
  Seed("doodad_fields", "lamp_switched_and_broken",
       packwriter::DoodadRecordBytes(pieces[2]) + packwriter::DoodadField(46, "\x01") +
           packwriter::DoodadField(42, std::string(2, '\0')) + packwriter::DoodadField(4, "lamp"));
  using gamescript::Le16;
  using gamescript::Le32;
  using gamescript::PropRecord;
  Seed("home_property", "own_house",
       PropRecord(0, Le32(7)) + PropRecord(1, "Cottage") + PropRecord(2, "Owner") + PropRecord(5, "\x01") +
           PropRecord(6, std::string(40, '\x02')) + PropRecord(29, Le16(1) + Le16(2) + Le16(3) + Le16(4)) +
           PropRecord(34, Le32(5)) + PropRecord(50, "Ann") + PropRecord(13, "\x01"));
  Seed("home_property", "popularity", PropRecord(1, Le16(3)) + PropRecord(0, "rose") + PropRecord(2, Le32(9)));
  Seed("transport_fields", "hits", '\0' + packwriter::TransportTargetFields({{"Ann", "", 10, 20}, {"Bo", "Cy", 3, 4}}));
  Seed("transport_fields", "own_map", '\1' + packwriter::TransportMapFields({{5, 12, "Meadow"}}));
  Seed("transport_fields", "fireplace_maps", '\2' + packwriter::TransportMapFields({{205, 3, "Dock"}, {1, 1, "Town"}}));
  Seed("transport_fields", "device_maps", '\3' + packwriter::TransportMapFields({{3, 1, "Port"}, {9, 1, "Town"}}));
  Seed("transport_fields", "paid_hits", '\4' + packwriter::TransportTargetFields({{"Ann", "", 10, 20}}));
  Seed("transport_fields", "device", '\5' + packwriter::PointingDeviceFields(7, 9, {"Gate", "Dock"}));
  Seed("mouse_game", "start", '\0' + Le32(40) + Le32(30));
  Seed("mouse_game", "lost_bout", '\1' + Le32(9) + Le32(30) + Le32(0) + Le32(1));
  Seed("mouse_game", "won_bout", '\1' + Le32(30) + Le32(9) + Le32(0) + Le32(2));
  Seed("mouse_game", "empty_result", std::string(1, '\1'));
  Seed("house_search", "two_houses", std::string("k1\0Ann\0" "3\0nice\0k2\0Bo\0x\0\0", 23));
  Seed("xml_data", "furniture",
       "<furniture><series Name=\"Garden\" SeriesId=\"3\"><furniture Name=\"Chair\">"
       "<grade GradeButtonIndex=\"2\" ItemTex=\"10\" ItemIndex=\"500\"><item Index=\"7\"/></grade></furniture>"
       "</series><series SeriesId=\"3\"/></furniture>");
  Seed("xml_data", "furniturecontent",
       "<content Name=\"Book\">sub<seriesfolder Name=\"F\"><series SeriesId=\"3\" SuitablePet=\"1  2 3\"/>"
       "</seriesfolder><help Name=\"h\">t</help><card>c</card><fireplace_intro>f</fireplace_intro></content>");
  Seed("doodad_fields", "table_moved", packwriter::DoodadRecordBytes(pieces[4]) + packwriter::DoodadField(32, U16(22)));
}

// The small server readers: a reader byte (see fuzz/server_texts.cpp), then
// what the server sent.
void ServerTextSeeds() {
  using test::Le16;
  using test::Le32;
  using test::PropRecord;
  const std::string player("\x02\x02\x00" "AB" "\x01\x01\x00\x1E" "\x01\x07\x00\x02" "\x00\x00\x00", 16);
  const std::vector<std::pair<std::string, std::string>> seeds = {
      {"card_large", std::string("\x00\x02", 2) + "B12|H3|A1"},
      {"card_small_result", std::string("\x00\x01", 2) + "A1|E8|\x05\x00\x1E\x00\x07\x00"},
      {"talk_private", std::string("\x01\x03", 2) + "hero/hello there"},
      {"talk_gbk_name", std::string("\x01\x01", 2) + "\xD6\xD0\xCE\xC4!~hi"},
      {"talk_no_channel", std::string("\x01\x15", 2) + "name rest"},
      {"emote", std::string("\x02") + "wave at all"},
      {"sub_strings", std::string("\x03\x0C", 2) + "Owls\x0C" "ann\x0C" "12\x0C\x0C" "tail"},
      {"capsule_counts", std::string("\x04") + Le16(3) + Le16(9) + Le16(1) + Le16(2) + "x"},
      {"capsule_texts", std::string("\x04") + Le16(5) + "title" + "--" + "notice"},
      {"single_list", std::string("\x05") + player + player},
      {"map_name", std::string("\x06") + "1000001"},
      {"map_name_long", std::string("\x06") + "1234567890123456"},
      {"kept_grid", std::string("\x07\x00", 2) + Le32(7) + "grid"},
      {"kept_hot_index", std::string("\x07\x02", 2) + Le16(4) + Le16(9)},
      {"pop_records", std::string("\x08") + PropRecord(1, Le16(1)) + PropRecord(0, "first") + PropRecord(1, Le16(3)) +
                          PropRecord(2, Le32(70000)) + PropRecord(0, "second") + PropRecord(2, "x")},
      {"volcano", std::string("\x09") + PropRecord(1, "abc") + PropRecord(4, Le32(5)) + PropRecord(1, "again")},
      {"shop_operation", std::string("\x0A") + Le16(3) + "sell 5"},
      {"internet_notice", std::string("\x0B\x00", 2) + "<b>Notice</b> text\r\nline two"},
      {"internet_help", std::string("\x0B\x02", 2) + "help page"},
      {"internet_board", std::string("\x0B\x04", 2) + "board \xD6\xD0\xCE\xC4 #Rred#n"},
      {"trace_line", "\x0C" "去找<Npc Name=\"\xB4\xE5\xB3\xA4\"/>，在<Location Name=\"east\" Color=\"FFFFFF00\"/>打<Monster Name=\"wolf\">a>b<Text/>"},
  };
  for (const auto& [name, bytes] : seeds) Seed("server_texts", name, bytes);
}

// The mission list messages: the lists emptied at the end (see
// fuzz/mission_record.cpp), then a run of messages.
void MissionRecordSeeds() {
  using gamescript::MissionRecordMessage;
  std::vector<std::string> demo;
  for (const gamescript::SMissionRecord& record : gamescript::DemoMissions()) demo.push_back(MissionRecordMessage(record));
  demo.push_back(gamescript::MissionEndMessage());
  gamescript::SMissionRecord other = gamescript::DemoMissions()[0];
  other.kind = 7;
  gamescript::SMissionRecord unknown = gamescript::DemoMissions()[1];
  unknown.kind = 9;
  const std::string full = MissionRecordMessage(gamescript::DemoMissions()[2]);
  const std::vector<std::pair<std::string, std::string>> seeds = {
      {"demo_lists", "\x08" + Runs(demo)},
      // An empty second field, then a body without its last fields.
      {"empty_field", "\x07" + Runs({gamescript::Message(274, 0, 9, 1, 0, "12\x0C\x0C" "3\x0C" "1")})},
      {"other_kinds", "\x06" + Runs({MissionRecordMessage(other), MissionRecordMessage(unknown)})},
      // Shorter than a header; a body cut by a zero inside the status.
      {"short_and_cut", "\x00" + Runs({full.substr(0, 11), full.substr(0, 20) + std::string(1, '\0') + full.substr(20)})},
  };
  for (const auto& [name, bytes] : seeds) Seed("mission_record", name, bytes);
}

// The question service's replies: a result byte (bit 0 the call succeeded,
// the rest the type's row, see fuzz/qz_reply.cpp), the capacity, the buffer.
void QZReplySeeds() {
  const std::string three("one\0two\0three\0", 14);
  const std::vector<std::pair<std::string, std::string>> seeds = {
      {"answer", "\x01" + U32(2048) + three},
      {"answer_past_capacity", "\x03" + U32(9) + three},
      {"failed_split", std::string("\x04") + U32(2048) + std::string("one\0t<w>o&\0three", 16)},
      {"whole_markup", "\x09" + U32(2048) + std::string("a<b&c>\0", 7)},
      {"failed_markup", std::string("\x0A") + U32(2048) + std::string("<x>&amp;\0", 9)},
      {"empty", "\x01" + U32(2048) + std::string(1, '\0')},
      {"capacity_zero", "\x01" + U32(0) + three},
      {"capacity_huge", "\x01" + U32(0xFFFFFFFF) + three},
  };
  for (const auto& [name, bytes] : seeds) Seed("qz_reply", name, bytes);
}

// The volcano island's messages: a selector byte (see fuzz/volcano_props.cpp),
// the word at 6, then the body.
void VolcanoSeeds() {
  using gamescript::Le16;
  using gamescript::Le32;
  using gamescript::PropRecord;
  const std::string reward = PropRecord(17, "ann") + PropRecord(18, Le32(5000)) + PropRecord(19, Le16(3121)) +
                             PropRecord(20, Le16(2)) + PropRecord(21, "\x04") + PropRecord(22, "ann") +
                             PropRecord(23, std::string(13, '\x01')) + PropRecord(24, "\x02") + PropRecord(25, "\x01");
  const std::vector<std::pair<std::string, std::string>> seeds = {
      {"island", std::string("\x00\x02\x00", 3) + PropRecord(1, Le32(750)) + PropRecord(2, Le32(1000)) +
                     PropRecord(5, "\x01") + PropRecord(7, Le32(90)) + PropRecord(8, Le32(600)) + PropRecord(12, "\x03") +
                     PropRecord(13, Le32(45)) + PropRecord(15, "\x01") + PropRecord(16, "\x05")},
      {"reward_stage", std::string("\x00\x01\x00", 3) + reward},
      {"short_records", std::string("\x00\x02\x00", 3) + PropRecord(1, "\xAA") + PropRecord(22, std::string("bo\0x", 4)) +
                            PropRecord(19, "\x01") + PropRecord(20, "")},
      {"revive", std::string("\x01\x04\x00", 3) + PropRecord(1, Le32(12345))},
      {"protection", std::string("\x02\x04\x1E", 3) + "hero"},
      {"custom_text", std::string("\x03\x00\x00", 3) + "ab/cdef/" + std::string(40, 'x')},
  };
  for (const auto& [name, bytes] : seeds) Seed("volcano_props", name, bytes);
}

// Sessions of event messages (see fuzz/support/MsgSession.h): the volcano's
// stage from the island to the reward, the death count-down, the team's
// protection, the treasure games and their answers, bulletins and rankings;
// 0xFF answers the newest box, 0xFE lets a second pass.
void EventSessionSeeds() {
  using gamescript::Le16;
  using gamescript::Le32;
  using gamescript::PropRecord;
  const auto steps = [](const std::vector<std::string>& messages) {
    std::string out;
    for (const std::string& message : messages) {
      out += message.empty() ? std::string("\xFE") : gamescript::SessionStep(gamescript::kEventMessageTypes, message);
    }
    return out;
  };
  const std::string island = PropRecord(1, Le32(750)) + PropRecord(2, Le32(1000)) + PropRecord(5, "\x01") +
                             PropRecord(6, "\x01") + PropRecord(7, Le32(3)) + PropRecord(8, Le32(600)) +
                             PropRecord(12, "\x03") + PropRecord(13, Le32(45)) + PropRecord(16, "\x05");
  std::string rows;
  for (int k = 0; k < 12; k++) rows += PropRecord(17, "p" + std::to_string(k)) + PropRecord(18, Le32(100 * k)) + PropRecord(21, std::string(1, static_cast<char>(k)));
  const std::string reward = PropRecord(22, "hero") + PropRecord(19, Le16(3121)) + PropRecord(20, Le16(2));
  Seed("event_session", "volcano_stage",
       steps({gamescript::VolcanoIslandMsg(2, island), "", gamescript::VolcanoIslandMsg(1, reward),
              gamescript::VolcanoIslandMsg(2, rows), "", gamescript::VolcanoTextMsg(2, "ab/cdef"),
              gamescript::PopNoticeMsg(3121, "a/b/c"), gamescript::ProtectionMsg(2, 30, "hero"),
              gamescript::ProtectionMsg(3, 0, "ann")}) + "\xFF");
  Seed("event_session", "revive",
       steps({gamescript::RebirthDrugMsg(3, PropRecord(1, Le32(12345))), "", gamescript::RebirthDrugMsg(9),
              gamescript::RebirthDrugMsg(8), gamescript::RebirthDrugMsg(5), gamescript::RebirthDrugMsg(13)}));
  Seed("event_session", "treasure",
       steps({gamescript::TreasureBoxMsg(1, std::string("\x00\x1A\x00", 3)),
              gamescript::TreasureBoxMsg(200, Le16(2) + "ab--cd", 2), gamescript::TreasureBoxMsg(54, Le16(3) + Le16(9), 2),
              gamescript::PigDataMsg(gamescript::PigRecordBytes(gamescript::PigRecord{})), gamescript::HealthNoticeMsg("a*b*c")}) +
           "\xFF");
  Seed("event_session", "bulletins",
       steps({gamescript::BulletinMsg("fair", 5, 0, 0), gamescript::BulletinMsg("hunt", 6, 3, 0), "", "",
              gamescript::RankingReply(2, 0xFFFF, 3, {{"a", "10", "100", "1"}, {"b", "9", "90", "2"}}),
              gamescript::NpcBoxMsg(35, 0), gamescript::BossExitMsg(1, 7, 3)}));
  Seed("event_session", "help_notices",
       steps({gamescript::Message(24660, 0, 0, 0, 0, "notice"), gamescript::Message(24660, 0, 0, 0, 0, "again"),
              gamescript::Message(1537, 0, 5, 1, 1), gamescript::Message(1537, 0, 5, 1, 2), ""}));
}

// Whole sessions (see tools/server/SessionScript.h): the samples of each
// family's registered types in the table's order, one seed a family; one
// message of every sub-type of the families that dispatch on header param1
// (the sample of their type with the sub-type written over param1); and the
// sessions whose exit reached a window the root had already deleted.
void SessionSeeds() {
  const auto samplesOf = [](uint16_t type) {
    std::vector<std::string> found;
    for (const test::SMsgSample& sample : test::MsgSamples()) {
      if (sample.type == type) found.push_back(sample.payload);
    }
    return found;
  };
  const std::string answer(1, static_cast<char>(gamescript::kSessionAnswerBox));
  const std::string second(1, static_cast<char>(gamescript::kSessionSecondPasses));
  for (int f = 0; f < kMsgFamilyCount; f++) {
    std::string steps;
    for (int i = 0; i < kMsgFamilies[f]->nCount; i++) {
      for (const std::string& sample : samplesOf(kMsgFamilies[f]->pRows[i].wType)) steps += gamescript::SessionMessageStep(sample);
    }
    char name[32];
    std::snprintf(name, sizeof name, "family_%02d", f);
    Seed("session", name, steps + second + answer);
  }
  for (int f = 0; f < kSubTypeFamilyCount; f++) {
    const SSubTypeFamily& family = kSubTypeFamilies[f];
    const std::vector<std::string> samples = samplesOf(family.wType);
    if (samples.empty()) continue;
    std::string steps;
    for (WORD sub : family.pfnSubTypes()) {
      std::string message = samples.front();
      message[6] = static_cast<char>(sub & 0xFF);
      message[7] = static_cast<char>(sub >> 8);
      steps += gamescript::SessionMessageStep(message);
    }
    std::string name = std::string("subtypes_") + family.szName;
    for (char& c : name) c = c == ' ' ? '_' : c;
    Seed("session", name, steps + answer);
  }
  const auto session = [&](std::initializer_list<uint16_t> types) {
    std::string steps;
    for (uint16_t type : types) steps += gamescript::SessionMessageStep(samplesOf(type).front());
    return steps;
  };
  // The mall emptying its featured goods as it goes posts to the shortcut bar.
  Seed("session", "teardown_mall", session({724, 653}) + second + second);
  Seed("session", "teardown_mall_527", session({527, 653}) + second + second);
  // The garden closing the newcomer prompt as it goes.
  Seed("session", "teardown_garden", session({884, 2814}));
}

// The small files start-up reads: a file byte (see fuzz/game_files.cpp), then
// the file.
void GameFileSeeds() {
  const packwriter::Bytes account = packwriter::TempIdFile("hero");
  const std::string block = U32(2) + U32(1) + U32(0x5EED) + U32(0) + U32(0x7FFFFFF0) + U32(3) + U32(0) + U32(0) +
                            U32(1) + U32(1) + U32(0) + U32(0);
  const std::vector<std::pair<std::string, std::string>> seeds = {
      {"import_help", std::string(1, '\0') + packwriter::DemoImportHelp() + "<testscript 1 2 3><localfreq 1 1>"},
      {"local_tips", std::string("\x01") + packwriter::DemoLocalTips() + "<localfreq><goodbye 1 1>b</goodbye>"},
      {"startup_config", std::string("\x02\x01", 2) + "[Config]\r\nFullScreen=no\r\nScreenMode=1024\r\nHalfSpeed=YES\r\n"
                                                      "ColorDepth=32\r\nMemoryCost=LARGE\r\nSelfCursor=yes\r\nLight=no\r\n"},
      {"wire_masks", std::string("\x03") + "[Config]\r\nWireMask=0x5A\r\nProxyMask1=70000\r\nProxyMask2=-1\r\n"},
      {"saved_account", std::string("\x04") + std::string(account.begin(), account.end())},
      {"version", std::string("\x05") + U32(1234)},
      {"instance_block", std::string("\x06") + block},
      // Counts at the ends of an int, which a step of the client ran over.
      {"instance_block_full", std::string("\x06") + U32(0x7FFFFFFF) + U32(0x80000000)},
      {"cpuinfo", std::string("\x07") + "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu MHz\t\t: 2400.000\n"
                                        "model name\t: Some CPU @ 2.40GHz\n\nprocessor\t: 1\nvendor_id\t: Other\n"},
      // A speed no DWORD holds, which the registry's answer converted as it stood.
      {"cpuinfo_huge_speed", std::string("\x07") + "cpu MHz\t\t: 1e30\n"},
  };
  for (const auto& [name, bytes] : seeds) Seed("game_files", name, bytes);
}

// The help files' tags, whole files; help pages, byte 0 a width (half); the
// NPCs' idle talk file.
void HelpSeeds() {
  Seed("npc_talk", "demo", packwriter::DemoNpcTalk() +
                               "[Guard=x\rlvl=30~10;money=~5;goods=1,0,2;STR=a||b;\r\n[Guard\njob=0x1;sex=1;cur_mission=3;str=;");
  Seed("help_tags", "import_help", packwriter::DemoImportHelp());
  Seed("help_tags", "local_tips", packwriter::DemoLocalTips());
  Seed("help_tags", "edges", "<newbie 5 0>\r\nbody <x/color:ff>\r\n</newbie><importhelp  1 t>a</importhelp><CAssistTips>x");
  Seed("help_tags", "unclosed", "<importhelp 1 2 t>no end <localtips 1 1>t</localtips>");
  Seed("script_page", "main", "\x57" + packwriter::DemoHelpMain());
  Seed("script_page", "topic", "\x30" + packwriter::DemoHelpTopic());
  Seed("script_page", "markup",
       "\x40<option/color:ffffff00/height:18>\r\n<a/pic:12,5,0.5><b/pic:13,1><c/http://x><d/ie:www.example><e/area:1,2>"
       "\r\n<f/background:3,7><g/back:x><h/COLOR:ff0000>\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4 plain\r\r\n"
       "<i/pic:2,400,9e9><j/local:@=2,30>");
}

// Start-up over the demo install with one file changed: the file's path, a
// zero, then its content. A start-up takes seconds under the sanitizers, so
// the seeds are few; the small files have their own target.
void StartupSeeds() {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"data/config.ini", "[Config]\r\nFullScreen=no\r\nScreenMode=1024\r\nHalfSpeed=YES\r\nExtraStandAlone=yes\r\n"},
      {"data/game.ini", "[Config]\r\nAreaID=7\r\nServerIP=127.0.0.1\r\nServerPort=1\r\nGroupNum=9\r\nGroup0=dawn\r\nWireMask=3\r\n"},
      {"data/help/NpcTalk.txt", packwriter::DemoNpcTalk()},
      {"data/lastshadow.txt", packwriter::AfterImageTable({{7, 3, 5, {0xFF0000u, 1, 2, 3, 4, 5, 6}}, {-2, 2, 4, {}}})},
  };
  for (const auto& [path, content] : files) {
    const std::string name = path.substr(path.rfind('/') + 1);
    Seed("startup_file", name, path + std::string(1, '\0') + content);
  }
}

// Pet records with their extension and a baby record after them: a pet of
// seven skills (two in the bottom row) with talents and item serials, a bare
// image, and one whose talent fields are all ones.
void PetRecordSeeds() {
  packwriter::PetRecord pet;
  pet.serial = 77;
  pet.name = "Rex";
  pet.shape = 0x35;
  pet.caps = {100, 60, 45, 30};
  pet.backSerial = 5;
  pet.decoSerial = 6;
  pet.skills = {1, 4, 7, 0, 10, 9 | 0x200, 11, 12 | 0x200};
  pet.passives = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  pet.talents = {10, 3, 0, 7};
  pet.talentTenths = 5;
  pet.talentWord = static_cast<uint16_t>(2 << 13 | 20 << 8 | 7 << 5 | 1 << 2);
  packwriter::BabyRecord baby;
  baby.name = "Bao";
  baby.zodiac = 12;
  baby.vigourBuff = 5;
  baby.attackBuff = -3;
  const Bytes full = packwriter::PetRecordBytes(pet);
  const Bytes record = packwriter::BabyRecordBytes(baby);
  Bytes both = full;
  both.insert(both.end(), record.begin(), record.end());
  Seed("pet_record", "pet_and_baby", both);
  Seed("pet_record", "image_only", Bytes(full.begin(), full.begin() + 156));
  pet.talents = {255, 255, 255, 255};
  pet.talentTenths = 255;
  pet.talentWord = 0xFFFF;
  pet.skills.fill(0xFFFF);
  Seed("pet_record", "all_ones", packwriter::PetRecordBytes(pet));
}

// Relay records of another player's messenger against each pending state: the
// first byte chooses what waits (and a running call with bit 7), the second
// the answer given afterwards.
void MessengerSeeds() {
  using packwriter::RelayRecord;
  const struct {
    const char* name;
    char pending, answer;
    std::string record;
  } seeds[] = {
      {"probe_known", 0, 1, RelayRecord(3, 0, "amy")},
      {"uin_answer", 0, 1, RelayRecord(4, 0, "amy", true, 77)},
      {"friend_request", 0, 2, RelayRecord(1, 0, "amy", true, 5, "abcdefgh")},
      {"voice_invite_busy", '\x80', 1, RelayRecord(5, 1, "amy")},
      {"voice_answer_ok", 3, 1, RelayRecord(6, 1, "amy") + std::string("\x01\0", 2)},
      {"voice_answer_late", 2, 2, RelayRecord(6, 7, "amy") + std::string("\x02\0", 2)},
      {"call_ended", '\x81', 1, RelayRecord(7, 0, "bob")},
      {"no_client", 0, 1, RelayRecord(15, 1, "amy")},
      {"hint", 0, 1, RelayRecord(17, 1, "amy")},
      {"handshake", 6, 1, RelayRecord(18, 0, "amy", true, 5, "abcdefgh")},
      {"handshake_answer", 0, 1, RelayRecord(19, 1, "amy", true, 5, "abcdefgh")},
      {"delete_pending", 4, 1, RelayRecord(2, 2, "amy")},
      {"short", 1, 1, std::string("\x01\0\0", 3)},
  };
  for (const auto& seed : seeds) Seed("im_relay", seed.name, std::string{seed.pending, seed.answer} + seed.record);
}

// The dating searches' answers with a page byte, and the social dialogs'
// data: blessings, compressed pet-race records, a mark request, a bottle.
void DatingSeeds() {
  std::vector<packwriter::ProfileFields> players;
  for (const char* name : {"Ann", "Bea", "Cleo", "Dora", "Eve", "Fay", "Gia", "Hope"}) {
    players.push_back({name, 40, 1, 1, 1, "北京", "19910214", "爱笑，爱花，也爱旅行。", "", "每天", "", ""});
  }
  const std::string results = packwriter::SearchResultsBody(players);
  Seed("lover_records", "eight_page1", std::string(1, '\1') + results);
  Seed("lover_records", "cut", std::string(1, '\0') + results.substr(0, results.size() - 5));
  std::vector<packwriter::BlessingFields> page;
  for (uint32_t id = 1; id <= 12; id++) page.push_back({id, "Ann", id % 2 ? "" : "Me", "Merry days"});
  Seed("social_dialog_data", "blessings", std::string(1, '\0') + packwriter::BlessingsBody(page));
  const std::string pets = packwriter::PetRunRecords({{1, "Me", "Rex", 5, 2, 1}, {2, "Ann", "Mimi", 3, 1, 6}}, 48);
  Seed("social_dialog_data", "petrun48", std::string{'\1', '\x30'} + packwriter::RestaurantCompressed(pets));
  Seed("social_dialog_data", "mark", std::string{'\2', '\2'} + packwriter::MarkRequestBody("vote7", "选出你喜欢的", {"春", "夏", "秋"}));
  Seed("social_dialog_data", "bottle", std::string(1, '\3') + std::string("Ann\0see you", 11));
}

// The exchange listing with the sale quantities before it (type, holding,
// count, then prototype and quantity pairs), and the hot-item and prize lists
// (the list byte first, 3 the prizes).
void YuanBaoSeeds() {
  using namespace packwriter;
  using gamescript::Le32;
  const std::string listing = YuanBaoListText(4, {{71, 30, 3000, 1}, {72, 10, 1200, 2}, {73, 5, 700, 3}});
  Seed("yuanbao_list", "coupons", std::string("\0", 1) + Le32(40) + std::string("\x02\x02", 2) + Le32(2) +
                                      std::string("\x03", 1) + Le32(3) + listing);
  Seed("yuanbao_list", "reputation_five_fields", std::string("\x01", 1) + Le32(1200) + std::string("\0", 1) +
                                                     YuanBaoListText(5, {{1, 100, 5, 0}, {2, 250, 9, 1}}));
  Seed("yuanbao_list", "no_fields", std::string("\x04", 1) + Le32(0) + std::string("\0", 1) + std::string("0\0" "1\0" "2", 5));
  Seed("hot_items", "list0", std::string("\0", 1) + HotItemEntries({{1, 2, 20, 0}, {2, 4, 1200, 3}, {3, 1, 5, 0}}));
  Seed("hot_items", "list1_partial", std::string("\x01", 1) + HotItemEntries({{9, 2, 50, 1}}) + "xyz");
  Seed("hot_items", "no_such_list", std::string("\x02", 1) + HotItemEntries({{5, 2, 1, 0}}));
  Seed("hot_items", "prizes_odd", std::string("\x03", 1) + TicketPrizeList({4, 0, 6}) + "s");
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
    return 2;
  }
  g_Root = argv[1];
  HubSeeds();
  EventSessionSeeds();
  SessionSeeds();
  StreamBlockSeeds();
  TreasureSeeds();
  QuizSeeds();
  PkBoardSeeds();
  MarkupSeeds();
  DialogueSeeds();
  RichXmlSeeds();
  PropListSeeds();
  ImageSeeds();
  PackSeeds();
  FontSeeds();
  ImageFileSeeds();
  ZlibSeeds();
  TextSeeds();
  WorldSeeds();
  DataSeeds();
  LoginSeeds();
  CharacterSeeds();
  TableSeeds();
  PeripherySeeds();
  ItemConfigSeeds();
  GuildSeeds();
  RestaurantSeeds();
  ShopSeeds();
  MallSeeds();
  GardenSeeds();
  HouseSeeds();
  ServerTextSeeds();
  MissionRecordSeeds();
  QZReplySeeds();
  VolcanoSeeds();
  GameFileSeeds();
  StartupSeeds();
  HelpSeeds();
  PetRecordSeeds();
  MessengerSeeds();
  DatingSeeds();
  YuanBaoSeeds();
  return 0;
}
