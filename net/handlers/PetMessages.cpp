// The pet family and its neighbours from the server: pet skill replies and
// fees, the viewed pet, pet positions, a character's board text, the player
// ranking, the resource query and the pet-race votes. The requests are in
// model/requests/PetRequests.cpp.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "character/PetMiscWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/Compress.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/SharedTables.h"
#include "engine/core/TextFields.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/ArrangePlayer.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "social/SocialData.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kRankTextSize = 4096;  // the text with its terminator
constexpr int kRankLooksBytes = 8;   // the looks field's length in the text
constexpr int kRankNameField = 128;  // a longer name ends the list
constexpr int kBoardTalkMax = 115;
constexpr int kPetPositionLimit = 76;  // payloads from this length carry no position
constexpr int kPetPositionBuffer = 64;
const char kNoRecipe[] = "暂时只支持原料以及模具的查询，或者该物品暂无可用配方";

// One ranking record from pos; false, pos anywhere, at the first field that
// is missing or not decimal. The looks take the 13 bytes that start at their
// 8-byte field (the 5 after it from the text that follows, zeros past its end).
bool ReadRankRecord(const char* text, int length, int& pos, SArrangePlayer& out) {
  std::memset(&out, 0, sizeof out);
  char name[kRankNameField];
  if (!GetSlashField(text, pos, name)) return false;
  BoundedGbkCopy(out.szName, sizeof out.szName, name);
  int value = 0;
  if (!GetSlashFieldInt(text, pos, value, true)) return false;
  out.nSex = value;
  if (!GetSlashFieldInt(text, pos, value, true)) return false;
  out.nValue = value;
  if (length - pos < kRankLooksBytes) return false;
  std::memcpy(out.byLooks, text + pos, std::min<size_t>(sizeof out.byLooks, static_cast<size_t>(kRankTextSize - pos)));
  pos += kRankLooksBytes;
  if (!GetSlashFieldInt(text, pos, value, true)) return false;
  out.nProfession = value;
  if (!GetSlashFieldInt(text, pos, value, true)) return false;
  out.nLastValue = value;
  return true;
}

// Pet-skill replies without a pet list: their window codes by sub-operation.
struct SPetSkillReply {
  int nFirst, nLast;
  void (*pfn)(const SMsg& msg);
};

bool IsLocalPlayer(int32_t id) { return g_pCharacter && g_pCharacter->GetId() == static_cast<DWORD>(id); }

void PetSaleReply(const SMsg& msg) {
  if (g_pCharacter && g_pCharacter->m_bViewFlag) {
    CCtrlGoodIcon::ClearItems(19, 0);
    OtherPetSaleMode() = 0;
    return;
  }
  PostWnd(WND_OTHER_PET_SALE, IsLocalPlayer(msg.head.recog) ? 2 : 1, msg.head.recog);
}

void PetListReply(const SMsg& msg) {
  PostWnd(AUTO_FURNITURE_HELP, AUTO_TYPE_CLOSE, 0);
  PostWnd(AUTO_FURNITURE_CONTENT, AUTO_TYPE_CLOSE, 0);
  CPetMiscWndQ::InitPetData(msg.head.param2, msg.pPayload + MsgHeader::kSize, msg.BodyLength());
  PostWnd(WND_PET_SUB, msg.head.param2, msg.head.param1);
}

const SPetSkillReply kPetSkillReplies[] = {
    {19, 19, [](const SMsg&) {
       PostWnd(WND_PET_SUB, 0, 0);
       PostWnd(AUTO_FURNITURE_HELP, AUTO_TYPE_CLOSE, 0);
       PostWnd(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN, 0);
     }},
    {0, 23, PetListReply},
    {243, 247, [](const SMsg& m) { PostWnd(PET_COMPOSE_RESULT, m.head.param2, 0); }},
    {248, 248, [](const SMsg& m) { PostWnd(PET_COMPOSE_COUNTDOWN, m.head.param1, m.head.param3); }},
    {251, 251, PetSaleReply},
    {253, 253, [](const SMsg& m) { PostWnd(WND_OTHER_PET_SALE, 3, m.head.recog); }},
};

}  // namespace

// The ranking records as text, at most 4,095 bytes, appended to the list.
// Each message shows its own records: an open ranking window is closed
// first, which empties the list (reopening it after the records were added
// would empty the list under the new window).
void CGameControl::MSG_Otherchar_OrderInfo(const SMsg& msg) {
  static char text[kRankTextSize];
  std::memset(text, 0, sizeof text);
  const int length = std::min(msg.BodyLength(), kRankTextSize - 1);
  ByteReader body = msg.Body();
  body.Bytes(text, length);
  if (MsgGarbled(body)) return;
  if (IsAutoWndOpen(AUTO_ARRANGE_PLAYER)) PostWnd(AUTO_ARRANGE_PLAYER, AUTO_TYPE_CLOSE, 0);
  const int textLength = static_cast<int>(std::strlen(text));
  int pos = 0;
  SArrangePlayer record;
  while (pos < textLength && ReadRankRecord(text, textLength, pos, record)) CArrangePlayerMgr::s_Players.push_back(record);
  PostWnd(AUTO_ARRANGE_PLAYER, AUTO_TYPE_OPEN, 0);
}

// recog: a player; param1: value A; param2: the sub-operation; param3: value
// B. The body goes to the shared text buffer for the windows first.
void CGameControl::MSG_PetSkill(const SMsg& msg) {
  const int n = msg.BodyLength();
  if (n > 0 && g_pShareText && 4 + n + 1 <= g_nShareTextSize) {
    ByteWriter w(g_pShareText, g_nShareTextSize);
    w.U32(static_cast<DWORD>(n));
    w.Bytes(msg.pPayload + MsgHeader::kSize, n);
    w.U8(0);
  }
  for (const SPetSkillReply& reply : kPetSkillReplies) {
    if (msg.head.param2 >= reply.nFirst && msg.head.param2 <= reply.nLast) {
      reply.pfn(msg);
      return;
    }
  }
  DebugPrint("Unresolved pet skill id: %d\n", msg.head.param2);
}

// Type 3604: param1 the pet skill id, the byte at 8 a flag (0: the skill is
// open to study); the body the skill's fees, 32 bits each.
void CGameControl::MSG_PetSkillInfo(const SMsg& msg) {
  const BYTE flag = static_cast<BYTE>(msg.head.param2 & 0xFF);  // the byte at 8
  ByteReader body = msg.Body();
  std::vector<int> fees(static_cast<size_t>(msg.BodyLength() / 4));
  for (int& fee : fees) fee = body.I32();
  if (MsgGarbled(body)) return;
  if (!g_pCharacter) return;
  CXmlPetSkillMgr& skills = g_pCharacter->m_XmlPetSkillMgr;
  skills.SetSkillFee(msg.head.param1, fees.data(), static_cast<int>(fees.size()));
  skills.SetSkillFlag(msg.head.param1, flag == 0 ? 1 : 0);
  PostWnd(MW_PET_SKILLS_CHANGED);
}

// recog: the character; int32 at 6: a value kept with the text; the body:
// 1 to 115 bytes of talk.
void CGameControl::MSG_Bill_Board(const SMsg& msg) {
  const int n = msg.BodyLength();
  if (n < 1 || n > kBoardTalkMax) return;
  char text[128] = {};
  memcpy(text, msg.pPayload + MsgHeader::kSize, n);
  CSimpleCharacter* owner = g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(msg.head.recog) : nullptr;
  if (!owner) return;
  owner->m_nBillBoardValue = static_cast<int32_t>(msg.head.param1 | static_cast<DWORD>(msg.head.param2) << 16);
  owner->SetTalk(0, text);
}

// The viewed pet: its 156-byte image, optionally 32 more bytes.
void CGameControl::MSG_Player_Pet_State(const SMsg& msg) {
  if (!g_pGlobalData) return;
  tagGood& pet = g_pGlobalData->m_OPPet;
  tagOtherPetInfo& owner = g_pGlobalData->m_OtherPetInfo;
  pet.SetSerial(0);
  owner.ClearOwner();
  ByteReader body = msg.Body();
  pet.SetData(body.Span(GOOD_IMAGE_SIZE));
  // The owner block follows the image; a short one leaves the rest empty.
  if (body.Remaining() > 0) {
    BYTE block[tagOtherPetInfo::kBlockSize] = {};
    body.Bytes(block, std::min(body.Remaining(), tagOtherPetInfo::kBlockSize));
    ByteReader fields(block, sizeof block);
    fields.Text(owner.szOwnerText1, sizeof owner.szOwnerText1, tagOtherPetInfo::kText1Size);
    fields.Text(owner.szOwnerText2, sizeof owner.szOwnerText2, tagOtherPetInfo::kText2Size);
    owner.wOwnerNumber = fields.U16();
  }
  PostWnd(WND_OTHER_PET, 0, 0);
}

// A text of fewer than 64 bytes; longer payloads leave the text empty.
void CGameControl::MSG_Pet_Position(const SMsg& msg) {
  char text[kPetPositionBuffer] = {};
  if (msg.nLength < kPetPositionLimit) memcpy(text, msg.pPayload + MsgHeader::kSize, msg.BodyLength());
  StorePetPositionText(text);
}

// No body: nothing was found. Otherwise the open windows take the result.
void CGameControl::MSG_QueryResource(const SMsg& msg) {
  if (msg.nLength == MsgHeader::kSize) {
    CMsgBoxMgr::PopSimpleAlert(kNoRecipe, 0, 0, 0, 0);
    return;
  }
  PostWnd(WND_ITEM_SERVICE, 1, 1);
  PostWnd(BC_QUERY_RESOURCE, msg.nLength, reinterpret_cast<intptr_t>(msg.pPayload));
}

// param1: the list's value; the body: the vote records, compressed.
void CGameControl::MSG_VoteList(const SMsg& msg) {
  int length = 0;
  const unsigned char* records = DeCompMsg(length, msg.pPayload + MsgHeader::kSize, msg.BodyLength());
  if (records && length > 0) CPetRunMgr::AssignRecords(records, msg.head.param1, length);
  PostWnd(WND_PET_RUN, 1, 0);
}

void CGameControl::MSG_VoteUpdate(const SMsg& msg) {
  CPetRunMgr::UpdateRecord(msg.pPayload + MsgHeader::kSize, msg.BodyLength());
  PostWnd(WND_PET_RUN, 2, 0);
}

namespace {

const CGameControl::SMsgHandler kPetRows[] = {
    MSG_HANDLER(172, MSG_Pet_Position, MsgHeader::kSize),
    MSG_HANDLER(173, MSG_Bill_Board, MsgHeader::kSize),
    MSG_HANDLER(518, MSG_Otherchar_OrderInfo, MsgHeader::kSize),
    MSG_HANDLER(1092, MSG_QueryResource, MsgHeader::kSize),
    MSG_HANDLER(1111, MSG_VoteList, MsgHeader::kSize),
    MSG_HANDLER(1113, MSG_VoteUpdate, MsgHeader::kSize),
    MSG_HANDLER(3603, MSG_PetSkill, MsgHeader::kSize),
    MSG_HANDLER(3604, MSG_PetSkillInfo, MsgHeader::kSize),
    MSG_HANDLER(26712, MSG_Player_Pet_State, MsgHeader::kSize + GOOD_IMAGE_SIZE),
};

}  // namespace

const CGameControl::SMsgTable kPetMsgs = {kPetRows, sizeof kPetRows / sizeof kPetRows[0]};
