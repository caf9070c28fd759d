// The small readers of server texts and bodies that no larger target walks:
// the first byte chooses the reader, the rest is what the server sent (a copy
// of exactly those bytes, so that a read past them is seen). After each read
// the state it fills must agree with the bytes:
//   0 the security card's cells and its result report
//   1 the speaker's name of a chat line (the line's kind, then the line)
//   2 the emote sentence of a chat line
//   3 the field splitter of the guild texts (the separator, then the text)
//   4 the capsule machine's counts and texts
//   5 the arena's single list
//   6 a map name
//   7 the hot-item list (the next byte chooses the list, 2 none)
//   8 the house's pop-up records
//   9 the volcano island's properties
//  10 the shop's operation text (a u16 operation, then the text)
//  11 the texts fetched over HTTP (the kind, then the text)
//  12 a trace line: its pieces and what each shows
#include <cstdint>
#include <cstring>
#include <string>

#include "model/chat/EmoteMgr.h"
#include "model/chat/TalkMgr.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/events/EventData.h"
#include "model/events/TreasureBox.h"
#include "fuzz/support/FuzzSupport.h"
#include "help/TraceMarkup.h"
#include "model/house/HouseData.h"
#include "login/SafeCardWnd.h"
#include "net/GameControl.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "model/pk/PKMgr.h"
#include "shop/HotItems.h"
#include "model/shop/ShopData.h"
#include "tools/packwriter/EmoteWriter.h"
#include "world/GameMap.h"

namespace {

void SafeCard(const std::string& body) {
  CSafeCardWnd card;  // a new window for every question, as the login window makes one
  card.ParseCoordinate(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  for (const CCoordinate& cell : card.m_Coordinates) {
    if (cell.nColumn < 0 || cell.nColumn > 7 || cell.nRow < 0 || cell.nRow > 14) {
      fuzz::Fail("a card cell outside the card");
    }
    if (cell.strText.size() > body.size()) fuzz::Fail("a card cell longer than the message");
  }
  const std::string report = CSafeCardWnd::ParseSecurity(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  if (report.empty() != (body.size() < 6)) fuzz::Fail("a card report that does not follow the result's length");
}

void TalkName(const std::string& body) {
  if (body.empty()) return;
  const int kind = static_cast<unsigned char>(body[0]) % (CTalkMgr::kChannelRows + 1);
  const std::string text(body.c_str() + 1);
  const char* name = g_pGlobalData->m_TalkMgr.ParseTalkName(text.c_str(), kind);
  if (!name) return;
  const size_t n = strlen(name);
  if (n > CTalkMgr::kMaxNameOffset || text.compare(0, n, name) != 0) fuzz::Fail("a speaker that does not start the line");
}

void Sentence(const std::string& body) {
  static CEmoteMgr emotes;
  if (!emotes.Count()) {
    const std::string table = packwriter::XmlDocumentText(packwriter::EmoteDocument(packwriter::DemoEmotes()));
    fuzz::WriteGameFile("data/help/emotion.xml", table.data(), table.size());
    if (!emotes.LoadFile((fuzz::ScratchGame() + "/data/help/emotion.xml").c_str())) fuzz::Fail("the emote table");
  }
  std::string sentence;
  if (!emotes.ParseSentence(body.c_str(), "hero", "Ann", sentence)) return;
  if (body[0] != '^') fuzz::Fail("a sentence of a line that is no emote");
  if (sentence.size() >= static_cast<size_t>(CEmoteMgr::kResultBytes)) fuzz::Fail("a sentence past its room");
}

// The pieces joined by the separator give back the text.
void SubStrings(const std::string& body) {
  if (body.empty()) return;
  const char separator = body[0];
  std::string rest = body.substr(1), joined, piece;
  bool first = true;
  while (!rest.empty()) {
    ParseSubString(piece, rest, separator);
    if (piece.find(separator) != std::string::npos) fuzz::Fail("a piece holding its separator");
    joined += (first ? "" : std::string(1, separator)) + piece;
    first = false;
  }
  const std::string text = body.substr(1);
  if (joined != text && joined + separator != text) fuzz::Fail("the pieces are not the text");
}

void Capsules(const std::string& body) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(body.data());
  const int length = static_cast<int>(body.size());
  CTreasureBoxMgr box;
  box.ParseCapsuleCounts(bytes, length);
  if (box.capsuleCounts.size() != body.size() / 4) fuzz::Fail("capsule counts other than the pairs sent");
  box.ParseCapsuleTexts(bytes, length);
  if (box.capsuleTitle.size() + box.capsuleNotice.size() + 2 > body.size() && !box.capsuleTitle.empty()) {
    fuzz::Fail("capsule texts longer than the body");
  }
}

void SingleList(const std::string& body) {
  CPKMgr::ReadSingleList(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), 1, 2, 3);
  // Every record starts with a name element of at least three bytes.
  if (CPKMgr::m_SingleList.GetCount() * 3 > body.size()) fuzz::Fail("more records than the list holds");
  CPKMgr::Clear();
}

void MapName(const std::string& body) {
  const std::string name(body.c_str());
  uint64_t number = 0;
  const bool digits = !name.empty() && name.size() <= CGameMap::MAX_NAME && name.find_first_not_of("0123456789") == std::string::npos;
  if (ParseMapName(name.c_str(), number) != digits) fuzz::Fail("a map name taken or refused wrongly");
  if (digits && number != std::stoull(name)) fuzz::Fail("a map name read as another number");
}

void KeptBodies(const std::string& body) {
  if (body.empty()) return;
  const std::string rest = body.substr(1);
  const BYTE* bytes = reinterpret_cast<const BYTE*>(rest.data());
  const int length = static_cast<int>(rest.size());
  const int list = static_cast<unsigned char>(body[0]) % 3;  // 2: no such list
  const int before = CHotItemMgr::GetCount(list);
  CHotItemMgr::ParseIndex(list, bytes, length);
  const int expect = list < CHotItemMgr::kLists ? length / CHotItemMgr::kEntrySize : before;
  if (CHotItemMgr::GetCount(list) != expect) fuzz::Fail("a hot-item list other than its whole entries");
  CHotItemMgr::ClearAll();
}

void PopRecords(const std::string& body) {
  CHomeDetailMgr::CPopRandProperty records;
  records.ParseRecord(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  size_t total = 0;
  for (const auto& r : records.m_Records) total += r.strText.size();
  if (total > body.size()) fuzz::Fail("pop-up records longer than the body");
}

void Volcano(const std::string& body) {
  CVolcanoIslandMgr island;
  island.ParseProperty(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  size_t total = 0;
  for (const SVolcanoRewardRow& row : island.m_Rows) total += row.strName.size();
  if (total > body.size()) fuzz::Fail("island properties longer than the body");
}

void ShopOperation(const std::string& body) {
  if (body.empty()) return;
  CShopMgr& shops = g_pGlobalData->m_ShopMgr;
  shops.ParseOperation(static_cast<unsigned char>(body[0]) % 10, reinterpret_cast<const BYTE*>(body.data()) + 1,
                       static_cast<int>(body.size()) - 1);
  if (strnlen(shops.shopData.GetShopName(), 18) > 17 || strnlen(shops.shopData.GetNotice(), 100) > 99) {
    fuzz::Fail("a shop text past its field");
  }
}

void InternetText(const std::string& body) {
  if (body.empty()) return;
  const int kind = static_cast<unsigned char>(body[0]) % 5;
  const std::string text(body.c_str() + 1);
  g_pGameControl->MSG_ADD_Internet_Msg(text.c_str(), kind);
  if ((kind == 0 || kind == 1) && !text.empty() && g_pGameData->m_NoticeScript[kind].GetScript() != text) {
    fuzz::Fail("a notice other than the one fetched");
  }
}

// The pieces put together are the line; a piece holds a "<" only at its
// start and a ">" only at its end.
void TraceLine(const std::string& line) {
  std::string joined;
  for (const std::string& piece : CutTracePieces(line)) {
    if (piece.empty()) fuzz::Fail("an empty piece");
    if (piece.find('<', 1) != std::string::npos) fuzz::Fail("a tag inside a piece");
    const size_t close = piece.find('>');
    if (close != std::string::npos && close != piece.size() - 1) fuzz::Fail("a piece past its tag's end");
    STracePiece shown;
    if (ReadTracePiece(piece, 0xFFFFFFFF, shown) && piece[0] != '<' && shown.strText != piece) {
      fuzz::Fail("a plain piece shown otherwise");
    }
    joined += piece;
  }
  if (joined != line) fuzz::Fail("pieces that are not the line");
}

using Reader = void (*)(const std::string&);
const Reader kReaders[] = {SafeCard,   TalkName,   Sentence, SubStrings,    Capsules,     SingleList, MapName,
                           KeptBodies, PopRecords, Volcano,  ShopOperation, InternetText, TraceLine};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LoadDemoGameData();
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 16) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  kReaders[data[0] % std::size(kReaders)](body);
  return 0;
}
