// The skill data: the built-in records, the server's skill list and the house
// skill, cool-downs against the current magic selection, the refusal lines
// with their memory (the first-time quirk of skill 37 included), mana,
// targets and reach, the key pages and what a key change sends, the cursor
// cast's key, locked targets and queued casts, and the cool-down windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/GridFixture.h"
#include "world/RecordingSeams.h"
#include "world/WorldFixture.h"

namespace magic_data_test {

using gamescript::Message;

// A 40-byte entry of the skill list.
struct Entry {
  int id = 0, level = 1, key = 0, owner = OWNER_PLAYER;
  int mana = 0, coolDown = 0, shared = 0, reach = 0;
};

std::string Body(const Entry& e) {
  std::string body(tagKnownSkill::kBodySize, '\0');
  auto word = [&](int at, int v) {
    body[at] = static_cast<char>(v & 0xFF);
    body[at + 1] = static_cast<char>(v >> 8);
  };
  word(0, e.id);
  body[2] = static_cast<char>(e.level);
  body[3] = static_cast<char>(e.key);
  word(20, e.mana);
  word(22, e.coolDown);
  word(24, e.shared);
  word(26, e.reach);
  body[30] = static_cast<char>(e.owner);
  return body;
}

class MagicDataTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    me = g_pCharacter;
    me->SetId(test::kPlayerId);
    g_pGameControl = &control;
    g_pGameNet = &net;
    g_pGlobalData->m_TalkMgr.Clear(12);
  }
  void TearDown() override {
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    WorldTest::TearDown();
  }
  int Learn(const std::vector<Entry>& entries) {
    std::string list;
    for (const Entry& e : entries) list += Body(e);
    return data().SetMagicAbility(reinterpret_cast<const BYTE*>(list.data()), static_cast<int>(list.size()));
  }
  CMagicDataMgr& data() { return me->m_MagicData; }
  // The refusal lines of channel 11 so far.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const STalkLine& line : g_pGlobalData->m_TalkMgr.Lines())
      if (line.nChannel == 11) out.push_back(line.strText);
    g_pGlobalData->m_TalkMgr.Clear(12);
    return out;
  }
  CCharacter* me = nullptr;
  test::RecordingSeams seams;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet net{1, nullptr, 1124, 51};
};

TEST_F(MagicDataTest, TheBuiltInRecordsAndTheServersList) {
  const CMagicDataMgr& records = data();
  int count = 0;
  for (int id = 0; id < 200; id++) count += records.GetMagic(id) != nullptr;
  EXPECT_EQ(count, 61);
  const SMagicRecord* cramp = records.GetMagic(66);
  ASSERT_NE(cramp, nullptr);
  EXPECT_EQ(cramp->dwFlags, 0x3021u);
  EXPECT_EQ(cramp->dwIcon, 4006u);
  EXPECT_EQ(cramp->wMinReach, 3);
  EXPECT_EQ(cramp->wMaxReach, 5);
  EXPECT_TRUE(records.HasMagicFlag(70, MAGIC_FRIENDLY));
  EXPECT_FALSE(records.HasMagicFlag(15, ~0u));

  me->SetInfoByte(PLAYER_PET_FLAG, 1);
  test::EventLog().clear();
  EXPECT_EQ(Learn({{2, 3}, {64, 1, 10}, {5, 2, 0, OWNER_PET}}), 3);
  EXPECT_EQ(data().GetKnownSkills().size(), 4u);  // and the house skill
  const tagKnownSkill* house = data().FindMagic(102, OWNER_PLAYER);
  ASSERT_NE(house, nullptr);
  char name[20];
  house->GetName(name, sizeof(name));
  EXPECT_STREQ(name, "小屋");
  EXPECT_EQ(house->m_byBody[31], 1);
  EXPECT_NE(test::JoinEvents().find("root:2056(8,1)"), std::string::npos);  // a pet skill with the pet out
  int ids[4];
  EXPECT_EQ(data().GetActiveMagicIds(ids, 4, OWNER_PLAYER), 1);  // the PK skills
  EXPECT_EQ(ids[0], 64);

  test::EventLog().clear();
  Learn({{101, 1, 0, OWNER_PET}});  // the pet's skill 101 flashes nothing
  EXPECT_EQ(test::JoinEvents().find("2056"), std::string::npos);
  data().ShutDown();
  EXPECT_TRUE(data().GetKnownSkills().empty());
}

TEST_F(MagicDataTest, AddingWithCheckKeepsOneEntryPerSkillAndOwner) {
  tagKnownSkill pet;
  const std::string petBody = Body({9, 3, 0, OWNER_PET});
  std::memcpy(pet.m_byBody, petBody.data(), tagKnownSkill::kBodySize);
  data().AddWithCheck(pet);
  struct Case {
    Entry entry;
    size_t count;
    int petLevel, playerLevel;  // -1: no such entry
  };
  const Case cases[] = {
      {{9, 2, 0, OWNER_PLAYER}, 2, 3, 2},   // below the pet's level: appended
      {{9, 1, 0, OWNER_PLAYER}, 2, 3, 1},   // the player's entry replaced
      {{9, 4, 0, OWNER_PET}, 2, 4, 1},      // the pet's entry takes the body
      {{9, 5, 0, OWNER_PLAYER}, 1, -1, 5},  // ... whatever its owner
      {{9, 6, 0, 3}, 1, -1, 5},             // another owner: ignored
  };
  for (const Case& c : cases) {
    tagKnownSkill entry;
    const std::string body = Body(c.entry);
    std::memcpy(entry.m_byBody, body.data(), tagKnownSkill::kBodySize);
    data().AddWithCheck(entry);
    EXPECT_EQ(data().GetKnownSkills().size(), c.count) << c.entry.level;
    const tagKnownSkill* pet = data().FindMagic(9, OWNER_PET);
    const tagKnownSkill* own = data().FindMagic(9, OWNER_PLAYER);
    EXPECT_EQ(pet ? pet->GetLevel() : -1, c.petLevel) << c.entry.level;
    EXPECT_EQ(own ? own->GetLevel() : -1, c.playerLevel) << c.entry.level;
  }
}

// A period d has passed after 1,000 ms below 900, else after d + 100.
TEST_F(MagicDataTest, CoolDownsAgainstTheCurrentSelection) {
  platform::ScopedManualClock clock;
  me->SetInfoU16(PLAYER_MP, 100);
  Learn({{3, 1, 0, OWNER_PLAYER, 0, 790}, {7, 1, 0, OWNER_PLAYER, 0, 1990, 600}, {9, 1, 0, OWNER_PLAYER, 0, 0, 0}});
  const tagKnownSkill* fast = data().FindMagic(3, OWNER_PLAYER);  // 800 with the 10 added
  const tagKnownSkill* slow = data().FindMagic(7, OWNER_PLAYER);  // 2,000
  struct Case {
    const tagKnownSkill* selected;
    DWORD after;
    bool free;
  };
  const Case cases[] = {{fast, 999, false}, {fast, 1000, true}, {slow, 2099, false}, {slow, 2100, true}};
  for (const Case& c : cases) {
    clock.now = 10000;
    me->m_MagicShow.SelectMagic(c.selected->GetSkillId());
    clock.now += c.after;
    EXPECT_EQ(data().CanCast(c.selected, false), c.free) << c.selected->GetSkillId() << " " << c.after;
    EXPECT_EQ(data().GetRefusal(), c.free ? 0 : 2);
  }
  // Another skill waits for the current one's shared cool-down (600: 1,000 ms).
  clock.now = 20000;
  me->m_MagicShow.SelectMagic(7);
  const tagKnownSkill* other = data().FindMagic(9, OWNER_PLAYER);
  clock.now += 999;
  EXPECT_FALSE(data().CanCast(other, false));
  clock.now += 1;
  EXPECT_TRUE(data().CanCast(other, false));
  EXPECT_FALSE(data().CanCast(nullptr, false));
  EXPECT_EQ(data().GetRefusal(), 1);
  EXPECT_TRUE(Lines().empty());  // only skill 37 says it cools down
}

TEST_F(MagicDataTest, Skill37SaysItCoolsDownTheFirstTwoTimesWithinThreeSeconds) {
  platform::ScopedManualClock clock;
  clock.now = 50000;
  me->SetInfoU16(PLAYER_MP, 100);
  Learn({{37, 1, 0, OWNER_PLAYER, 0, 5000}});
  me->m_MagicShow.SelectMagic(37);
  const tagKnownSkill* skill = data().FindMagic(37, OWNER_PLAYER);
  std::vector<size_t> shown;
  for (int i = 0; i < 3; i++) {
    clock.now += 500;
    EXPECT_FALSE(data().CanCast(skill, false));
    shown.push_back(Lines().size());
  }
  // The first only remembers the skill, the second stamps the time.
  EXPECT_EQ(shown, (std::vector<size_t>{1, 1, 0}));
  clock.now += 3000;
  EXPECT_FALSE(data().CanCast(skill, false));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"未到下一次释放魔法时间"}));
}

TEST_F(MagicDataTest, ManaRefusalsRepeatPerSkillOrOnceForAllWhenQuiet) {
  platform::ScopedManualClock clock;
  clock.now = 100000;
  me->SetInfoU16(PLAYER_MP, 10);
  Learn({{2, 1, 0, OWNER_PLAYER, 11}, {4, 1, 0, OWNER_PLAYER, 10}, {6, 1, 0, OWNER_PLAYER, 50}});
  const tagKnownSkill* two = data().FindMagic(2, OWNER_PLAYER);
  const tagKnownSkill* six = data().FindMagic(6, OWNER_PLAYER);
  EXPECT_TRUE(data().CanCast(data().FindMagic(4, OWNER_PLAYER), false));
  EXPECT_FALSE(data().CanCast(two, false));
  EXPECT_EQ(data().GetRefusal(), 3);
  EXPECT_FALSE(data().CanCast(two, false));
  clock.now += 3199;
  EXPECT_FALSE(data().CanCast(two, false));
  EXPECT_EQ(Lines().size(), 2u);  // another skill at once, then the same one once its time passed
  clock.now += 1;
  EXPECT_FALSE(data().CanCast(two, false));
  EXPECT_FALSE(data().CanCast(six, false));  // another skill: at once
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().size(), 0u);
  // Quiet: one memory for every skill, 15 seconds apart.
  EXPECT_FALSE(data().CanCast(two, true));
  EXPECT_FALSE(data().CanCast(six, true));
  clock.now += 15000;
  EXPECT_FALSE(data().CanCast(six, true));
  const std::vector<std::string> quiet = Lines();
  EXPECT_EQ(quiet.size(), 2u);
  EXPECT_EQ(quiet.front(), "没有足够的魔法值");
}

TEST_F(MagicDataTest, TargetsAndReach) {
  platform::ScopedManualClock clock;
  clock.now = 200000;
  CSimpleCharacter* monster = Add(60, KIND_MONSTER, 5, 5);
  CSimpleCharacter* npc = Add(61, KIND_NPC, 6, 5);
  CSimpleCharacter* player = Add(62, KIND_PLAYER, 7, 5);
  struct Case {
    int id;
    DWORD target;
    CSimpleCharacter* character;
    BYTE mapPk, hostility;
    bool allowed;
    const char* line;
  };
  const Case cases[] = {
      {3, 0, nullptr, 0, 0, true, nullptr},                     // needs no target
      {4, 0, nullptr, 0, 0, false, "必须指向目标"},
      {70, test::kPlayerId, nullptr, 0, 0, true, nullptr},      // friendly: the player
      {66, test::kPlayerId, nullptr, 0, 0, false, nullptr},
      {4, 99, nullptr, 0, 0, true, nullptr},                    // not on the map
      {66, 61, npc, 0, 0, false, "不能攻击目标"},
      {66, 60, monster, 0, 0, true, nullptr},                   // a PK skill off PK maps
      {66, 62, player, 5, 0, false, "不合适的施放对象"},        // on a PK map: a hostile target only
      {66, 62, player, 5, 1, true, nullptr},
      {70, 62, player, 5, 0, true, nullptr},                    // friendly: a friendly player
      {70, 62, player, 5, 1, false, "不合适的施放对象"},
  };
  for (const Case& c : cases) {
    me->SetMapPKType(c.mapPk);
    player->m_byInfo[CHAR_HOSTILITY] = c.hostility;
    EXPECT_EQ(data().CheckCastTarget(c.id, data().GetMagic(c.id), clock.now, c.target, c.character), c.allowed)
        << c.id << " -> " << c.target;
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines.size(), c.line ? 1u : 0u) << c.id << " -> " << c.target;
    if (c.line && !lines.empty()) {
      EXPECT_EQ(lines[0], c.line);
    }
    clock.now += 5000;
  }
  monster->m_byInfo[CHAR_DEAD] = 1;
  EXPECT_FALSE(data().CheckCastTarget(4, data().GetMagic(4), clock.now, 60, monster));

  struct Range {
    int id, distance;
    bool out;
    const char* line;
  };
  Learn({{52, 1, 0, OWNER_PLAYER, 0, 0, 0, 6}});
  const Range ranges[] = {
      {64, 1, false, nullptr}, {64, 2, true, "目标太远了"}, {66, 2, true, "目标太近了"}, {66, 5, false, nullptr},
      {52, 6, false, nullptr}, {52, 7, true, "施放范围不符"},
  };
  for (const Range& r : ranges) {
    clock.now += 5000;
    EXPECT_EQ(data().CheckRange(r.id, data().GetMagic(r.id), clock.now, 10, 10, 10 + r.distance, 10 - 1), r.out)
        << r.id << " at " << r.distance;
    const std::vector<std::string> lines = Lines();
    if (r.line) {
      EXPECT_EQ(lines, (std::vector<std::string>{r.line})) << r.id;
    } else {
      EXPECT_TRUE(lines.empty()) << r.id;
    }
  }
  data().ShutDown();
  clock.now += 5000;
  EXPECT_TRUE(data().CheckRange(52, data().GetMagic(52), clock.now, 0, 0, 5, 0));  // 4 without its entry
}

TEST_F(MagicDataTest, KeysPagesAndWhatAKeyChangeSends) {
  Learn({{64, 1, 0}, {2, 1, 0}});
  ASSERT_TRUE(data().BindSkillKey(OWNER_PLAYER, 64, 3, 0, 0));  // a PK skill goes to the second page
  EXPECT_EQ(data().FindKeyOfSkill(OWNER_PLAYER, 64), 10);
  EXPECT_EQ(me->GetSkillKey()[9], 64);
  EXPECT_EQ(data().FindMagic(64, OWNER_PLAYER)->GetKey(), 10);
  EXPECT_FALSE(data().BindSkillKey(OWNER_PLAYER, 64, 10, 0, 0));  // already there
  ASSERT_TRUE(data().BindSkillKey(OWNER_PLAYER, 2, 8, 0, 0));      // another to the first page
  EXPECT_EQ(data().FindKeyOfSkill(OWNER_PLAYER, 2), 1);
  EXPECT_EQ(data().GetKeyMagicEntry(1)->GetSkillId(), 2);

  // A pet skill on key 5 is stored as 128 + id; a skill on a taken key moves
  // the other to the key it leaves when both flags are 1.
  BYTE petOut[GOOD_IMAGE_SIZE] = {1};
  me->m_Items[PACKS_PET_EGGS].SetWire(petOut, 1);
  me->m_Items[PACKS_PET_EGGS].SetSerial(900);
  me->m_Items[PACKS_PET_EGGS].SetPetMood(1);
  data().SetSkillKey(OWNER_PET, 9, 5);
  EXPECT_EQ(me->GetSkillKey()[4], 128 + 9);
  int owner = 0, id = 0;
  ASSERT_TRUE(data().GetKeyMagic(5, owner, id));
  EXPECT_EQ(owner, OWNER_PET);
  EXPECT_EQ(id, 9);
  EXPECT_EQ(data().GetKeyMagicEntry(5), nullptr);
  ASSERT_TRUE(data().BindSkillKey(OWNER_PLAYER, 2, 5, 1, 1));
  EXPECT_EQ(data().FindKeyOfSkill(OWNER_PLAYER, 2), 5);
  EXPECT_EQ(data().FindKeyOfSkill(OWNER_PET, 9), 1);
  EXPECT_FALSE(data().GetKeyMagic(15, owner, id));
  EXPECT_FALSE(data().GetKeyMagic(2, owner, id));

  const std::vector<std::string> sent = PendingPayloads(net);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], Message(1008, static_cast<int32_t>(test::kPlayerId), 64, 10));
  EXPECT_EQ(sent[2], Message(1008, 900, 9, 5));  // a pet skill names the current pet
  EXPECT_EQ(sent.back(), Message(1008, static_cast<int32_t>(test::kPlayerId), 2, 5));

  struct Shift {
    int key, page;
    BYTE mapPk;
    int result;
  };
  const Shift shifts[] = {{3, -1, 5, 10}, {3, -1, 0, 3}, {10, -1, 0, 3}, {10, 1, 0, 3},
                          {3, 2, 0, 10},  {10, 2, 0, 10}, {9, 0, 0, 9},  {14, -1, 5, 6}};
  for (const Shift& s : shifts) {
    me->SetMapPKType(s.mapPk);
    EXPECT_EQ(CMagicDataMgr::ShiftKeyPage(s.key, s.page), s.result) << s.key << "/" << s.page;
  }
}

TEST_F(MagicDataTest, APickedSkillIsBoundOnlyOnItsKindOfMap) {
  Learn({{64, 1, 0}, {2, 1, 0}});
  CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, 64, 1, 0, 0, 0);
  me->SetMapPKType(0);
  EXPECT_FALSE(data().BindPickedSkill(2));
  me->SetMapPKType(21);
  EXPECT_TRUE(data().BindPickedSkill(2));
  EXPECT_EQ(data().FindKeyOfSkill(OWNER_PLAYER, 64), 9);
  CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, 2, 1, 0, 0, 0);
  EXPECT_FALSE(data().BindPickedSkill(4));
  CMagicDataMgr::ClearCastSkill();
  test::EventLog().clear();
  data().UpdateRelatives();
  EXPECT_EQ(test::JoinEvents(), "root:1305(0,0) root:1301(0,0) root:1306(0,0)");
}

TEST_F(MagicDataTest, CastsAimAtTheLockedTheGivenOrTheMarkedTarget) {
  test::TextMap map(40, 40, {{20, 20}});
  g_pGameMap = map.Get();
  me->MoveTo(10, 10);
  // The lock is walking from (11, 10) to (12, 10): a cast aims where it is going.
  CSimpleCharacter* locked = Add(70, KIND_MONSTER, 11, 10);
  locked->SetServerPos(12, 10);
  Add(71, KIND_MONSTER, 11, 11)->SetServerPos(11, 11);
  CTargetMgr& targets = me->m_TargetMgr;

  // Skill 2 locks its target; with the lock standing and nothing marked, the lock is aimed at.
  targets.m_dwLocked = 70;
  EXPECT_TRUE(data().JudgeLockingTarget(2));
  ASSERT_TRUE(data().PushMagicAttack(2, 71, 9));
  EXPECT_EQ(me->GetPendingAction().nKind, ACTION_WORK);
  EXPECT_EQ(me->GetPendingAction().dwSourceId, 70u);
  EXPECT_EQ(me->GetPendingAction().nX, 12);
  EXPECT_EQ(me->GetPendingAction().nVariant, 2);
  EXPECT_EQ(me->GetPendingAction().nValue, 9);
  EXPECT_EQ(targets.m_dwLocked, 70u);

  g_pMainWnd->m_dwCurTarget = 71;  // a marked target ends the lock
  EXPECT_FALSE(data().JudgeLockingTarget(2));
  EXPECT_EQ(targets.m_dwLocked, 0u);
  ASSERT_TRUE(data().PushMagicAttack(4, 0, 0));  // no target given: the marked one
  EXPECT_EQ(me->GetPendingAction().dwSourceId, 71u);
  EXPECT_EQ(targets.m_dwActionTarget, 71u);
  EXPECT_EQ(targets.m_dwLocked, 0u);  // skill 4 locks nothing

  locked->m_byInfo[CHAR_DEAD] = 1;
  targets.m_dwLocked = 70;
  g_pMainWnd->m_dwCurTarget = 0;
  EXPECT_FALSE(data().JudgeLockingTarget(2));  // a dead lock goes
  EXPECT_FALSE(data().JudgeLockingTarget(3));  // not a lock-target skill: false, untouched

  seams.mouseX = 20;  // a ground skill on a blocked tile is not cast
  seams.mouseY = 20;
  me->ClearPendingAction();
  EXPECT_FALSE(data().PushMagicAttack(11, 0, 0));
  EXPECT_EQ(me->GetPendingAction().nKind, 0);
  seams.mouseX = 14;
  ASSERT_TRUE(data().PushMagicAttack(11, 0, 0));
  EXPECT_EQ(me->GetPendingAction().nX, 14);
  Add(72, KIND_MONSTER, 15, 10)->SetServerPos(15, 10);
  EXPECT_FALSE(data().PushMagicAttack(64, 72, 0));  // out of reach
  EXPECT_FALSE(data().PushMagicAttack(15, 71, 0));  // no record
  g_pGameMap = nullptr;
}

TEST_F(MagicDataTest, CoolDownWindowsFollowTheCast) {
  Learn({{2, 1, 0, OWNER_PLAYER, 0, 1990, 500},
         {4, 1, 0, OWNER_PLAYER, 0, 3000},
         {6, 1, 0, OWNER_PLAYER, 0, 3000},
         {1, 1, 0, OWNER_PLAYER, 0, 3000}});  // skill 1 takes no window
  tagKnownSkill* two = data().FindMagic(2, OWNER_PLAYER);
  tagKnownSkill* four = data().FindMagic(4, OWNER_PLAYER);
  tagKnownSkill* six = data().FindMagic(6, OWNER_PLAYER);
  tagKnownSkill* one = data().FindMagic(1, OWNER_PLAYER);
  four->m_dwCoolStart = 9000;  // ends before the shared window does
  four->m_dwCoolEnd = 10200;
  six->m_dwCoolStart = 9000;
  six->m_dwCoolEnd = 10200;
  one->m_dwCoolEnd = 77;
  data().m_dwCastTime = 9500;
  data().UpdateCoolDowns(2, 10000, false);
  EXPECT_EQ(CMagicDataMgr::SharedCoolStart(), 10000u);
  EXPECT_EQ(CMagicDataMgr::SharedCoolEnd(), 10500u);
  EXPECT_EQ(two->m_dwCoolStart, 10000u);
  EXPECT_EQ(two->m_dwCoolEnd, 12000u);  // the longer of the shared and its own (+10)
  EXPECT_EQ(four->m_dwCoolStart, 10000u);
  EXPECT_EQ(four->m_dwCoolEnd, 10500u);
  EXPECT_EQ(one->m_dwCoolEnd, 77u);

  // Smooth: the share that had run stays: start - (shared end - e) (time - start) / (e - time).
  six->m_dwCoolStart = 9000;
  six->m_dwCoolEnd = 10200;
  data().UpdateCoolDowns(2, 10000, true);
  EXPECT_EQ(six->m_dwCoolStart, static_cast<DWORD>(9000 - 300 * 1000 / 200));
  EXPECT_EQ(six->m_dwCoolEnd, 10500u);

  data().ClearCoolDowns();
  EXPECT_EQ(two->m_dwCoolEnd, 0u);
  EXPECT_EQ(one->m_dwCoolEnd, 77u);
  me->m_SelfHelper.ClearStatus(8);  // casting without status bit 8 changes no window
  data().m_dwCastTime = 20000;
  data().UpdateOnMagicCast(2);
  EXPECT_EQ(two->m_dwCoolEnd, 0u);
  me->m_SelfHelper.SetStatus(8);
  data().UpdateOnMagicCast(2);
  EXPECT_EQ(two->m_dwCoolEnd, 22000u);
}

TEST_F(MagicDataTest, ItemsStandForSkills) {
  struct Case {
    int stdMode, shape, skill;
  };
  const Case cases[] = {{160, 1, 101}, {160, 5, 101}, {160, 2, 0},   {180, 0, 103},
                        {268, 164, 104}, {268, 169, 105}, {268, 3, 0}, {10, 0, 0}};
  for (const Case& c : cases) {
    tagGood item;
    item.SetStdMode(c.stdMode);
    item.SetShape(c.shape);
    EXPECT_EQ(data().GetItemSkill(item), c.skill) << c.stdMode << "/" << c.shape;
  }
}

}  // namespace magic_data_test
