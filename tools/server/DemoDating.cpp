/*
 * Answers the village head's page of social links with fixed demo data, building each reply as a
 * finished message string. ServeDemoDating is the entry point: it splits a request into type, body
 * and two header numbers, picks one branch, and appends the results of the small builders to the
 * caller's reply list in sending order. The uploaded profile is the one piece of state, held by
 * the caller and passed by reference. Longer exchanges such as the master search and the gifts
 * keep no memory here; their position travels in the requests themselves.
 */
#include "tools/server/DemoDating.h"

#include "tools/packwriter/LoverWriter.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/packwriter/SocialListWriter.h"
#include "tools/server/DemoGame.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Message;
using namespace packwriter;

// The NPC numbers 1011, 643 and 644 are also defined by the other request handlers, so a change
// here has to be made there too.
constexpr uint16_t kDtNpcChoice = 1011, kDtNpcMenu = 643, kDtNpcEnd = 644;
constexpr uint16_t kDtLoverRequest = 1095, kDtLoverReply = 1096, kDtTreeData = 1097, kDtTreeRequest = 1098;
constexpr uint16_t kDtMasterQuery = 2016, kDtMasterRows = 2017, kDtEngage = 292, kDtCommonList = 1424;
constexpr uint8_t kDtBoxLoveTree = 23, kDtBoxPlayerSearch = 101, kDtBoxMasterSearch = 26;
constexpr uint8_t kDtBoxGiftSend = 105, kDtBoxGiftReceive = 106;
constexpr uint16_t kDtGiftReply = 26770, kDtBlessPage = 1109, kDtBlessNext = 1108;
constexpr uint8_t kDtBoxBottle = 20;
// Three batches of six give 18 master rows, numbered 0 to 17.
constexpr int kDtMasterBatches = 3, kDtMasterBatchRows = 6;

// Each link is a label and a command split by a slash. The commands must match the strings
// compared in ServeDemoDating exactly; "@exit" has no branch there, so it is left to the caller's
// other handlers.
constexpr char kDatingPage[] =
    "村长/村里的红娘托我照看这些名册。\\<爱情之树/@lovetree>  <寻找玩家/@playersearch>  <师徒速配/@mastersearch>\\"
    "<姻缘簿/@weddings>  <真情投票/@vote>  <勇士榜/@commonlist>  <情人节礼物/@gift>\\"
    "<恋爱漂流瓶/@bottle>  <祝福墙/@blessings>  <交友中心/@datingcentre>  <告辞/@exit>";

// Used both for opening the tree and for answering a care request, so the two show the same tree
// and differ only in the water value and the reply text.
std::string DatingTreeOf(uint16_t water, const std::string& reply, const std::string& character) {
  TreeFields tree{kDemoTreeId, "Ann", character, 6, water, 100};
  tree.bar2 = 7;
  tree.bar3 = 4;
  tree.status = "树上结出了两颗爱情果";
  tree.reply = reply;
  return Message(kDtTreeData, 0, 0, 0, 0, TreeSectionOf(tree));
}

// The step is added to this constant and not to a stored value, so watering twice shows 70 both
// times.
constexpr uint16_t kDatingWater = 60, kDtWaterStep = 10;

// The blessing wall: twelve blessings, ten on the first page and two on the
// next, one of them to the player.
std::string DemoBlessingPage(int page, const std::string& character) {
  const char* const senders[] = {"Ann", "Bob", "Cy", "Di", "Ed", "Fay"};
  std::vector<BlessingFields> blessings;
  // Page 1 covers ids 1 to 10; any other page number gives ids 11 and 12.
  const uint32_t first = page == 1 ? 1 : 11, last = page == 1 ? 10 : 12;
  for (uint32_t id = first; id <= last; id++) {
    // Senders repeat every six ids: id 6 is Ann and id 11 is Fay (11 % 6 = 5). Id 11 is the one
    // addressed to the player, with its own text.
    blessings.push_back({id, senders[id % 6], id == 11 ? character : "", id == 11 ? "生日快乐！" : "祝大家新年快乐！"});
  }
  return Message(kDtBlessPage, 0, 0, static_cast<uint16_t>(page), 2, BlessingsBody(blessings));
}

// The gift exchange: the sending window's texts with token 1; a reply with
// token 1 is answered by Ann's gift (token 2), whose answer ends the exchange.
std::string DemoGiftToken(uint8_t token) { return PropList({{16, std::string{static_cast<char>(token), '\0'}}}); }

// The token property is appended last on purpose: the reply is recognised by the bytes its body
// ends with.
std::string DemoGiftSend() {
  return gamescript::NpcBoxMsg(kDtBoxGiftSend, 0,
                               PropList({{1, "情人节礼物"}, {2, "写下想说的话"}, {3, "把礼物放进格子，村里的红娘会替你送到。"},
                                         {4, "请写下想说的话"}, {5, "请放入礼物"}}) + DemoGiftToken(1));
}

std::string DemoGiftReceive() {
  return gamescript::NpcBoxMsg(kDtBoxGiftReceive, 0,
                               PropList({{8, "收到礼物"}, {9, "有人惦记着你"}, {10, "Ann 收到了你的礼物，也回赠了一份心意。"},
                                         {11, "写下回信"}, {14, "Ann"}}) + DemoGiftToken(2));
}

// Compares the whole encoded token property, so the player's text before it may have any length.
// The size test must come first, because the unsigned subtraction would wrap on a shorter body.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<std::string> DemoLoveTree(const std::string& character) {
  // Ann's section carries the tree id that DatingTreeOf also sends and that ServeDemoDating checks
  // on a care request; the three must agree or care goes unanswered.
  const std::string block =
      LoverSection(character, {{62, U16Bytes(40)}, {63, U16Bytes(5)}, {64, U16Bytes(100)}, {60, U32Bytes(0x3F800000)}, {61, U32Bytes(0)}}) +
      LoverSection("Ann", {{305, U32Bytes(1)}, {306, U32Bytes(kDemoTreeId)}}) + BondList({"Ann"});
  return {Message(kDtLoverReply, 0, 0, 0, 0, block), DatingTreeOf(kDatingWater, "", character),
          gamescript::NpcBoxMsg(kDtBoxLoveTree, 0, "")};
}

std::string DemoTreeAfter(const std::string& character, int operation) {
  const char* const replies[] = {"你为树宝宝浇了水", "你为树宝宝施了肥", "你为树宝宝除了虫", "你们采到了一颗爱情果"};
  // Only operation 5 changes the water, from 60 to 70; the other operations return the tree with
  // its opening values.
  const uint16_t water = operation == 5 ? kDatingWater + kDtWaterStep : kDatingWater;
  // Operations 5 to 8 map to indexes 0 to 3, so 7 picks the third text. The range test guards the
  // array, and anything outside it yields an empty reply text.
  return DatingTreeOf(water, operation >= 5 && operation <= 8 ? replies[operation - 5] : "", character);
}

std::string DemoSearchReply() {
  std::string body;
  const struct {
    const char* name;
    char level, gender, job, noble;
  } players[] = {{"Ann", 45, 1, 2, 1}, {"Bob", 38, 0, 1, 0}, {"Cy", 52, 0, 3, 2}, {"Di", 61, 1, 4, 4}};
  // Each number goes out as a one-byte property value, which is why the struct keeps them as char.
  for (const auto& p : players) {
    body += LoverSection(p.name, {{1, std::string(1, p.level)}, {8, std::string(1, p.gender)}, {11, std::string(1, p.job)},
                                  {12, std::string(1, p.noble)}});
  }
  return Message(kDtLoverReply, 3, 0, 0, 0, body);
}

// The continuation returned here comes back as the next query's first number. Query 0 gets rows 0
// to 5 with continuation 1, query 2 gets rows 12 to 17 with continuation 3, and query 3 is
// accepted without an answer, which ends the list.
std::string DemoMasterRows(int32_t continuation, int first) {
  std::string rows;
  const char* const classes[] = {"战士", "法师", "猎人", "牧师"};
  for (int i = first; i < first + kDtMasterBatchRows; i++) {
    // Form feeds separate the fields and a carriage return ends the row. Row 6 becomes Master6,
    // level 46, and the third class (6 % 4 = 2).
    rows += "Master" + std::to_string(i) + "\x0c" + std::to_string(40 + i) + "\x0c" + classes[i % 4] + "\x0d";
  }
  return Message(kDtMasterRows, continuation, 0, 0, 0, rows);
}

std::string DemoDatingBlock(const std::string& character, const std::string& profile) {
  // An upload is appended as the raw property bytes it arrived in, behind the name and a level
  // byte of 0x2d, which is 45 like the built-in profile below. An empty upload counts as none and
  // brings the built-in profile back.
  if (!profile.empty()) return PropList({{0, character}, {1, std::string(1, '\x2d')}}) + profile;
  ProfileFields own;
  own.name = character;
  own.level = 45;
  own.region = "上海";
  own.birthday = "19900704";
  own.intro = "喜欢在长乐城的海边钓鱼。";
  own.ideal = "愿意一起去冒险的人";
  own.contactDay = "每天";
  own.contactTime = "18:00以后";
  return ProfileSection(own);
}

std::string DemoDatingResults() {
  // The values are positional, so they depend on the member order of ProfileFields. The search
  // terms are not consulted: every search gets these same six.
  const ProfileFields players[] = {
      {"Ann", 45, 1, 1, 1, "北京", "19910214", "爱笑，爱花，也爱旅行。", "", "周六", "", ""},
      {"Bea", 38, 1, 0, 1, "上海", "19880822", "", "", "", "", ""},
      {"Cleo", 52, 1, 9, 1, "广东", "19930101", "每天都在村口等日落。", "", "", "", ""},
      {"Dora", 61, 1, 1, 0, "浙江", "19870512", "喜欢安静的夜晚和好听的歌。", "", "", "", ""},
      {"Eve", 29, 1, 0, 0, "四川", "19951111", "", "", "", "", ""},
      {"Fay", 40, 1, 1, 1, "湖南", "19920309", "想找一个能一起打怪的伙伴", "", "", "", ""},
  };
  return Message(kDtLoverReply, 1, 0, 0, 0, SearchResultsBody(std::vector<ProfileFields>(std::begin(players), std::end(players))));
}

// For callers that keep no profile: an upload is accepted but lost on return, so the dating centre
// shows the built-in profile.
bool ServeDemoDating(const std::string& character, const std::string& request, std::vector<std::string>& replies) {
  std::string profile;
  return ServeDemoDating(character, profile, request, replies);
}

// True means the request was consumed, even when nothing was appended, as with a proposal or the
// last gift answer. The caller tries its handlers in turn and stops at the first true, so a branch
// that matches too widely would take requests from those after it.
bool ServeDemoDating(const std::string& character, std::string& profile, const std::string& request,
                     std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  const std::string body = gamescript::BodyOf(request);
  // Little-endian, so 15 00 00 00 gives 21, the tree's id. The casts to uint8_t keep bytes of 0x80
  // and above from sign-extending over the others. A request under four bytes reads as 0.
  const int32_t recog = request.size() >= 4 ? static_cast<int32_t>(static_cast<uint8_t>(request[0]) | static_cast<uint8_t>(request[1]) << 8 |
                                                                     static_cast<uint8_t>(request[2]) << 16 | static_cast<uint8_t>(request[3]) << 24)
                                            : 0;
  // Bytes 6 and 7 carry the second number, such as the care operation; a request too short for
  // them reads as 0.
  const uint16_t first = request.size() >= 8 ? static_cast<uint16_t>(static_cast<uint8_t>(request[6]) | static_cast<uint8_t>(request[7]) << 8) : 0;
  if (type == kDtNpcChoice && body == kDemoDatingCommand) {
    // Converting the array to a string stops at its terminator, so the closing NUL is added by
    // hand. The talk stays open here, unlike in the link branches below.
    replies.push_back(Message(kDtNpcMenu, recog, 0, 1, 0, std::string(kDatingPage) + std::string(1, '\0')));
  } else if (type == kDtNpcChoice && body == "@lovetree") {
    // The talk is ended before the window's messages, using the NPC id from the request. The links
    // are matched by command alone, whichever NPC the request names.
    replies.push_back(Message(kDtNpcEnd, recog));
    for (const std::string& m : DemoLoveTree(character)) replies.push_back(m);
  } else if (type == kDtNpcChoice && body == "@playersearch") {
    replies.push_back(Message(kDtNpcEnd, recog));
    replies.push_back(gamescript::NpcBoxMsg(kDtBoxPlayerSearch, 0, ""));
  } else if (type == kDtNpcChoice && body == "@mastersearch") {
    replies.push_back(Message(kDtNpcEnd, recog));
    replies.push_back(gamescript::NpcBoxMsg(kDtBoxMasterSearch, 0, ""));
  } else if (type == kDtNpcChoice && body == "@weddings") {
    replies.push_back(Message(kDtNpcEnd, recog));
    std::vector<WeddingCouple> couples;
    const char* const grooms[] = {"Bob", "Cy", "Ed", "Fu", "Gus", "Hal", "Ike", "Jo", "Kit", "Lu", "Max"};
    const char* const brides[] = {"Ann", "Di", "Eve", "Fay", "Gia", "Hope", "Ivy", "Joy", "Kay", "Liz", "Mia"};
    // The month cycles through 1 to 9, so the fixed leading zero fits, and the day runs from 10 to
    // 19: i = 9 gives month 1, day 19, and i = 10 gives month 2, day 10. Both name arrays need an
    // entry for each of the 11 passes, and the notice below also states eleven couples.
    for (int i = 0; i < 11; i++) couples.push_back({"2026-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10), grooms[i], brides[i], ""});
    // Three messages of one type, told apart by the third argument: 256 has no body, 257 carries
    // the couples and 258 the notice text.
    replies.push_back(Message(kDtEngage, 0, 256));
    replies.push_back(Message(kDtEngage, 0, 257, 0, 0, WeddingListBody(couples)));
    replies.push_back(Message(kDtEngage, 0, 258, 0, 0, std::string("愿天下有情人终成眷属，本月共有十一对新人订婚。")));
  } else if (type == kDtNpcChoice && body == "@vote") {
    replies.push_back(Message(kDtNpcEnd, recog));
    // Ann and Cy tie at 30 and the rows are not sorted by that value.
    replies.push_back(Message(kDtEngage, 0, 768, 0, 0, VoteListBody({{1, "Ann", 30}, {2, "Bob", 10}, {3, "Cy", 30}, {4, "Di", 1}})));
    replies.push_back(Message(kDtEngage, 0, 771, 0, 0, std::string("谁是村里最受欢迎的人？")));
  } else if (type == kDtNpcChoice && body == "@commonlist") {
    replies.push_back(Message(kDtNpcEnd, recog));
    // Cells are listed flat under three headings; ten cells make three full rows and a last one
    // holding only Di's name.
    replies.push_back(Message(kDtCommonList, 0, 0, 0, 0,
                              CommonListBody({"勇士榜", {"名字", "等级", "战绩"},
                                              {"Ann", "45", "120", "Bob", "38", "96", "Cy", "52", "88", "Di"},
                                              "本榜每周一更新，榜上有名的勇士可到村长处领奖。"})));
  } else if (type == kDtNpcChoice && body == "@bottle") {
    replies.push_back(Message(kDtNpcEnd, recog));
    replies.push_back(gamescript::NpcBoxMsg(kDtBoxBottle, 0, ""));
  } else if (type == kDtNpcChoice && body == "@blessings") {
    replies.push_back(Message(kDtNpcEnd, recog));
    replies.push_back(DemoBlessingPage(1, character));
  } else if (type == kDtBlessNext) {
    // Any next-page request gets page 2, whatever its contents.
    replies.push_back(DemoBlessingPage(2, character));
  } else if (type == kDtNpcChoice && body == "@gift") {
    replies.push_back(Message(kDtNpcEnd, recog));
    replies.push_back(DemoGiftSend());
  } else if (type == kDtGiftReply && EndsWith(body, DemoGiftToken(1))) {
    replies.push_back(DemoGiftReceive());
  } else if (type == kDtGiftReply && EndsWith(body, DemoGiftToken(2))) {
    // The answer to Ann's gift ends the exchange.
  } else if (type == kDtLoverRequest && recog == 3) {
    replies.push_back(DemoSearchReply());
  } else if (type == kDtNpcChoice && body == "@datingcentre") {
    replies.push_back(Message(kDtNpcEnd, recog));
    replies.push_back(Message(kDtLoverReply, 0, 0, 0, 0, DemoDatingBlock(character, profile)));
  } else if (type == kDtLoverRequest && recog == 0) {
    // Replaces the whole kept profile without parsing it, and sends no confirmation.
    profile = body;  // the upload: the profile's properties, kept for the next lover data
  } else if (type == kDtLoverRequest && recog == 1) {
    replies.push_back(DemoDatingResults());
  } else if (type == kDtLoverRequest && recog == 2) {
    // A proposal: the demo's players think about it.
  } else if (type == kDtTreeRequest && recog == static_cast<int32_t>(kDemoTreeId) && first >= 5 && first <= 8) {
    // The range was checked in the condition, so this call always finds a reply text.
    replies.push_back(DemoTreeAfter(character, first));
  } else if (type == kDtMasterQuery && first != 2) {
    // A search starts at batch 0; a next batch carries the continuation.
    if (recog >= 0 && recog < kDtMasterBatches) replies.push_back(DemoMasterRows(recog + 1, recog * kDtMasterBatchRows));
  } else {
    // Nothing has been appended and the profile is unchanged, so another handler can take the
    // request.
    return false;
  }
  return true;
}

}  // namespace demogame
