// The skill icons: creation from the skill records, faces by state, badges and
// key labels, the cool-down on a driven clock, press and release notices for
// dragging, the pet skills' icons, uses, riding checks and study questions,
// and the passive icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/DraggedIcon.h"
#include "controls/SkillButton.h"
#include "engine/core/EngineSettings.h"
#include "gui/CtrlButton.h"
#include "gui/TextContext.h"
#include "engine/game/MsgBoxMgr.h"
#include "support/app/MsgBoxes.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "support/app/GuiHarness.h"
#include "support/app/XmlFixture.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"

namespace skill_button_test {

using gamescript::Message;
using test::DrawLog;
using test::EventLog;
using test::FakeImage;
using test::FakeImages;
using test::ImageKey;
using test::MissingImages;

// The cast is unchecked, so each texture passed in has to be a fake one. A fake with several
// frames names its frame too, as in "3:3307/0"; a null pointer reads "null", which lets the tables
// below spell out empty slots.
std::string Name(CTexture* tex) { return tex ? static_cast<test::FakeTexture*>(tex)->Name() : "null"; }

// Compares whole entries, so picture, position and colour must all match. The log has to hold just
// the frame in question, which is what Redraw sees to.
bool Drawn(const std::string& entry) {
  for (const std::string& e : DrawLog())
    if (e == entry) return true;
  return false;
}

// Whether a picture was drawn at all.
bool DrewPicture(int id) {
  // The name is left without its closing bracket so that the frames of an animated picture match
  // as well: "(3:3193" is found in "tex(3:3193/0)" and in "tex(3:3193/9)".
  const std::string name = "(3:" + std::to_string(id);
  for (const std::string& e : DrawLog())
    if (e.find(name) != std::string::npos) return true;
  return false;
}

// Eight upper-case digits, as the draw log writes a colour after its "#".
std::string Hex(DWORD colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(colour));
  return text;
}

// A pet record: the kind word 1, its id, item kind and level; out (the
// current pet) when `current`.
void MakePet(tagGood& pet, DWORD id, WORD kind, BYTE level, bool current = true) {
  // The initialiser leaves the other bytes zero, so id, item kind, level and mood come from the
  // setters below.
  BYTE image[GOOD_IMAGE_SIZE] = {1};  // the kind word: a pet
  pet.SetWire(image, 1);
  pet.SetSerial(id);
  pet.SetStdMode(kind);
  pet.SetLevel(level);
  pet.SetPetMood(current ? 1 : 0);
}

// The two pets the player carries.
tagGood& CarriedPet(CCharacter& player, int i) { return player.m_Items[PACKS_PET_EGGS + i]; }

// A known skill of the player with its cool-down window.
void AddKnown(CCharacter& player, int id, DWORD start, DWORD end) {
  // A skill that is already known gets its window changed in place. A test can therefore call this
  // twice for one id without leaving two records for a lookup to choose between.
  if (tagKnownSkill* known = player.m_MagicData.FindMagic(id, OWNER_PLAYER)) {
    known->m_dwCoolStart = start;
    known->m_dwCoolEnd = end;
    return;
  }
  tagKnownSkill entry;
  // Byte 0 takes the id and byte 30 the owner, the pair FindMagic is asked for above. The id is
  // cut to one byte, so it has to stay below 256.
  entry.m_byBody[0] = static_cast<BYTE>(id);
  entry.m_byBody[30] = OWNER_PLAYER;
  entry.m_dwCoolStart = start;
  entry.m_dwCoolEnd = end;
  player.m_MagicData.Add(entry);
}

// Pictures of the skill records: skill 2's icon and the PK skill 63's.
constexpr int kIcon2 = 3306, kIcon63 = 4000;

// Gives each test a player, a message table and a connection of its own, and points the program's
// globals at them for the length of the test. The globals are raw pointers to members of the
// fixture, so TearDown sets them to null before these members go away.
class SkillButtonTest : public test::WindowedGuiTest {
 protected:
  void SetUp() override {
    test::WindowedGuiTest::SetUp();
    g_pCharacter = &player;
    g_pGameControl = &control;
    g_pGameNet = &net;
    // Queued boxes and the dragged icon's record are shared by the whole program. Leftovers of an
    // earlier test would otherwise show up in Boxes() or in the checks of the record.
    CMsgBoxMgr::Clear();
    DraggedIconRecord.Clear();
    // Skill 63 is the one PK skill with a definition here. Its button ends up at (80, 60), 20 less
    // on both axes than the place written in the XML.
    ASSERT_TRUE(test::InitFromXml(player.m_PKMgr.m_XmlPKMagicMgr, "<r><magic Id='63' PosX='100' PosY='80' Name='pk'/></r>"));
  }
  void TearDown() override {
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    g_pCharacter = nullptr;
    CMsgBoxMgr::Clear();
    test::WindowedGuiTest::TearDown();
  }
  // A skill button in the window at (10, 20): on the screen at (110, 120).
  CCtrlSkillButton* AddSkill(int id) {
    // The button joins the window's tree before Create. It stays there until the test removes it
    // or the fixture is torn down, so buttons added in a loop pile up unless they are removed.
    auto* b = new CCtrlSkillButton;
    window->AddControl(b, 0);
    b->Create(window, 10, 20, id);
    return b;
  }
  // The mode goes in before the value because the meaning of the value's bits depends on it: bit 7
  // picks a picture in mode 2, bit 8 in mode 3.
  CCtrlPetSkillBt* AddPetSkill(WORD value, int mode = 1) {
    auto* b = new CCtrlPetSkillBt;
    window->AddControl(b, 0);
    b->Create(window, 10, 20, 40, 20, CS_BUTTON, 0xFFFFFFFF, nullptr);
    b->m_nMode = mode;
    b->SetSkillValue(value);
    return b;
  }
  void Redraw() {
    // Without this an entry of an earlier frame could satisfy Drawn, or make a check that
    // something is absent fail.
    DrawLog().clear();
    m_pRoot->Draw();
  }
  // Draws, lets the texture manager load what was asked for, and draws again.
  void DrawLoaded() {
    m_pRoot->Draw();
    LoadQueuedTextures();
    Redraw();
  }
  // Messages stay pending after they are read here, so a later expectation in the same test lists
  // the earlier ones again.
  std::vector<std::string> Sent() { return PendingPayloads(net); }
  // Keeps the events whose code starts with 5, such as the drag notices 521, 513 and 522, and code
  // 796, in the order they came. The event log is not cleared, so the text covers the whole test
  // so far.
  std::string Notices() {
    std::string out;
    for (const std::string& e : EventLog())
      if (e.find(":5") != std::string::npos || e.find(":796") != std::string::npos) out += (out.empty() ? "" : " ") + e;
    return out;
  }
  // Taking the boxes empties the queue: a second call returns just what was raised since the
  // first.
  std::vector<tagMsgBoxInfo> Boxes() { return test::TakeMsgBoxes(); }

  CCharacter player;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet net{1, nullptr, 1124, 51};
};

TEST_F(SkillButtonTest, CreateTakesTheRecordsDescriptionsAndPKPlaces) {
  // Size 32 x 36 with offset (2, 3). The size becomes the button's own, and the offset is expected
  // in m_nBackOffsetX and m_nBackOffsetY further down.
  FakeImages()[ImageKey(3, kIcon2)] = FakeImage{32, 36, 2, 3};
  // The fifth value gives this picture three frames, hence the "/0" in the first row's texture
  // list.
  FakeImages()[ImageKey(3, kIcon2 + 1)] = FakeImage{32, 36, 0, 0, 3};
  const struct {
    int id;
    const char* textures;
    int x, y, width, height;
    const char* tip;
    BYTE keyLabel;
    WORD classValue;
  } cases[] = {
      {2, "3:3300 3:3306 3:3307/0 3:3308", 10, 20, 32, 36, "冰晶", 1, 1},
      {63, "3:3300 3:4000 3:4001 3:4002", 80, 60, 40, 20, "pk", 1, 0},  // a PK skill where its definition says
      {70, "null null null null", 10, 20, 40, 40, nullptr, 0, 0},   // a PK skill without its definition
      {101, "null null null null", 10, 20, 40, 40, nullptr, 0, 0},  // a record, but no description
      {15, "null null null null", 10, 20, 40, 40, nullptr, 0, 0},   // no record
  };
  for (const auto& c : cases) {
    CCtrlSkillButton* b = AddSkill(c.id);
    std::string textures;
    // Joined in array order: the frame 3300 first, then the skill's three pictures, which have
    // consecutive ids. Skill 2 gives 3306, 3307 and 3308.
    for (CTexture* t : b->m_pTex) textures += (textures.empty() ? "" : " ") + Name(t);
    EXPECT_EQ(textures, c.textures) << c.id;
    EXPECT_EQ(b->m_nX, c.x) << c.id;
    EXPECT_EQ(b->m_nY, c.y) << c.id;
    EXPECT_EQ(b->m_nWidth, c.width) << c.id;
    EXPECT_EQ(b->m_nHeight, c.height) << c.id;
    // EXPECT_STREQ accepts null pointers, and null equals nothing but null, so the rows without a
    // tip check that none was set.
    EXPECT_STREQ(b->m_pszTip, c.tip) << c.id;
    EXPECT_EQ(b->m_bKeyLabel, c.keyLabel) << c.id;
    EXPECT_EQ(b->m_wClassValue, c.classValue) << c.id;
    // A new button starts disabled, which is why the other tests call SetEnable before they look
    // at faces or clicks.
    EXPECT_FALSE(b->IsEnable());
    EXPECT_EQ(b->m_dwStyle, CS_BUTTON | CS_TEXBACK);
  }
  CCtrlSkillButton* b = AddSkill(2);
  EXPECT_EQ(b->m_nBackOffsetX, 2);
  EXPECT_EQ(b->m_nBackOffsetY, 3);
  EXPECT_EQ(static_cast<test::FakeTexture*>(b->m_pTex[2])->m_nInterval, 2);
  // Index 0 drops the frame as well as the faces and leaves a size of 30 x 30, not the 40 x 40 of
  // a button whose Create found no pictures.
  b->LoadTex(0);
  EXPECT_EQ(Name(b->m_pTex[0]), "null");
  EXPECT_EQ(b->m_nWidth, 30);
  EXPECT_EQ(b->m_nHeight, 30);
  // The loop's buttons are still in the window, so this also shows that a button which has just
  // been created, with no state set, draws nothing.
  Redraw();
  EXPECT_EQ(DrawLog(), std::vector<std::string>{"draw(w)"});  // nothing to draw but the window
  // The index returned is that of the last of the three pictures, 3306 + 2 = 3308, and 0 for a
  // skill without a record.
  EXPECT_EQ(CCtrlSkillButton::GetMagicTexIndex(2), kIcon2 + 2);
  EXPECT_EQ(CCtrlSkillButton::GetMagicTexIndex(15), 0);
  EXPECT_EQ(CCtrlSkillButton::FindSkillDesc(102)->byLevels, 1);
  EXPECT_EQ(CCtrlSkillButton::FindSkillDesc(15), nullptr);
}

// Enabled, states 1 and 3 show the first face, 5 the third, 6 and 7 the second, 0 and 4 none;
// state 2 shows the first, or the second while the player is in a mode. Disabled, state 1 shows
// the third face, and state 2 does so if it has a count.
TEST_F(SkillButtonTest, FaceFollowsStateEnabledFlagCountAndMode) {
  MissingImages().insert(ImageKey(3, kIcon63 + 2));  // skill 63's third picture is missing: the frame stands in
  const struct {
    int id;
    BYTE enabled, state, count, mode;
    const char* face;
  } cases[] = {
      {2, 1, 1, 0, 0, "3:3306"}, {2, 1, 3, 0, 0, "3:3306"}, {2, 1, 2, 0, 0, "3:3306"}, {2, 1, 2, 0, 1, "3:3307"},
      {2, 1, 5, 0, 0, "3:3308"}, {2, 1, 6, 0, 0, "3:3307"}, {2, 1, 7, 0, 0, "3:3307"}, {2, 1, 0, 0, 0, "null"},
      {2, 1, 4, 0, 0, "null"},   {2, 0, 1, 0, 0, "3:3308"}, {2, 0, 2, 0, 0, "null"},   {2, 0, 2, 3, 0, "3:3308"},
      {2, 0, 5, 0, 0, "null"},   {63, 1, 5, 0, 0, "3:3300"},
  };
  for (const auto& c : cases) {
    CCtrlSkillButton* b = AddSkill(c.id);
    b->SetEnable(c.enabled);
    b->m_byState = c.state;
    b->m_byCount = c.count;
    player.m_byMode = c.mode;
    // The face is chosen while drawing, so m_pBackTex means nothing for the new state until a
    // frame has been drawn.
    Redraw();
    EXPECT_EQ(Name(b->m_pBackTex), c.face) << int(c.state) << "/" << int(c.enabled) << "/" << int(c.mode);
    // Takes the button out so that the next row is drawn alone in the window.
    window->RemoveControl(&b);
  }
}

TEST_F(SkillButtonTest, CountBadgeAndKeyLabels) {
  // Holds the clock at values the test sets, which the blinking below needs to give the same
  // colour on each run.
  platform::ScopedManualClock clock;
  const std::string count = Hex(g_EngineSettings.Color(CTextColor::GetColorIndex(0)));
  const std::string key = Hex(g_EngineSettings.Color(CTextColor::GetColorIndex(7)));
  CCtrlSkillButton* b = AddSkill(2);
  b->SetEnable(1);
  b->m_bNumber = 1;
  b->m_byState = 5;
  b->m_byCount = 7;
  const struct {
    BYTE key;
    const char* label;
  } keys[] = {{1, "F1"}, {7, "F7"}, {8, "F1"}, {9, "F2"}, {14, "F7"}, {15, ""}, {0, ""}};
  // Keys 1 to 7 read F1 to F7, and 8 to 14 run through the same labels again: 9 is F2 because 9 -
  // 7 = 2. Keys 0 and 15 lie outside both rows and get neither badge nor text.
  for (const auto& k : keys) {
    b->m_byKey = k.key;
    DrawLoaded();
    // With the button at (110, 120) the count badge lies 35 pixels right and down, and its number
    // another (9, 6) from there.
    EXPECT_TRUE(Drawn("tex(3:3216)@145,155#FFFFFFFF"));
    EXPECT_TRUE(Drawn("text(7)@154,161#" + count + "/f1"));
    EXPECT_EQ(Drawn("tex(3:3216)@123,162#FFFFFFFF"), *k.label != 0) << int(k.key);
    if (*k.label) {
      EXPECT_TRUE(Drawn(std::string("text(") + k.label + ")@129,168#" + key + "/f1")) << int(k.key);
    }
    EXPECT_EQ(b->m_bKeyDrawn, *k.label != 0);
  }
  b->m_byLayout = 1;  // fixed spots, no badges
  b->m_byKey = 2;
  Redraw();
  EXPECT_TRUE(Drawn("text(7)@216,134#" + count + "/f1"));
  EXPECT_TRUE(Drawn("text(F2)@217,155#" + key + "/f1"));
  EXPECT_FALSE(Drawn("tex(3:3216)@145,155#FFFFFFFF"));

  b->m_byState = 2;  // state 2 in a mode blinks red a third of the time
  player.m_byMode = 1;
  // This is 1764, which leaves 99 when divided by 333 and is drawn red. One millisecond later the
  // remainder is 100 and the normal colour is back, so the red part is the first 100 of each 333.
  clock.now = 333 * 5 + 99;
  Redraw();
  EXPECT_TRUE(Drawn("text(7)@216,134#FFFF0000/f1"));
  clock.now = 333 * 5 + 100;
  Redraw();
  EXPECT_TRUE(Drawn("text(7)@216,134#" + count + "/f1"));

  test::InitFromXml(player.m_PKMgr.m_XmlPKMagicMgr, "<r><magic Id='2' Natrue='1' Name='hidden'/></r>");  // badges hidden
  Redraw();
  EXPECT_FALSE(b->m_bCountDrawn);
  b->m_byCount = 0;  // state 2 without a count: no badge either way
  // With the definition gone it can no longer be what hides the badge, so the check that follows
  // rests on the zero count alone.
  player.m_PKMgr.m_XmlPKMagicMgr.Clear();
  Redraw();
  EXPECT_FALSE(b->m_bCountDrawn);
}

TEST_F(SkillButtonTest, CoolDownSweepsItsFramesThenTheFrameFlashes) {
  // The offset (4, 2) moves the drawing from (110, 120) to the (106, 118) seen in the entries
  // below.
  FakeImages()[ImageKey(3, kIcon2)] = FakeImage{40, 20, 4, 2};
  FakeImages()[ImageKey(3, 3193)] = FakeImage{40, 20, 0, 0, 10};
  AddKnown(player, 2, 1000, 2000);
  CCtrlSkillButton* b = AddSkill(2);
  b->SetEnable(1);
  b->m_byState = 1;
  // The ten sweep frames share the 1000 ms evenly: 999 ms in, 999 * 10 / 1000 gives frame 9. The
  // flash then fades from alpha A0 (160) to nothing in 200 ms, so 100 ms after the end it is at 50
  // (80).
  const struct {
    DWORD now;
    const char* drawn;
  } cases[] = {
      {1000, "tex(3:3193/0)@106,118#D0808080"},  // the first frame at the start
      {1999, "tex(3:3193/9)@106,118#D0808080"},  // the last just before the end
      {2000, "tex(3:3300)@106,118#A0FFFFFF"},    // then the frame flashes, fading
      {2100, "tex(3:3300)@106,118#50FFFFFF"},
  };
  for (const auto& c : cases) {
    // The cool-down runs on the player's own time, not on the platform clock that drives the
    // blinking.
    player.m_dwCurTime = c.now;
    DrawLoaded();
    EXPECT_TRUE(Drawn(c.drawn)) << c.now << " " << test::JoinDrawLog();
  }
  player.m_dwCurTime = 2200;
  Redraw();
  EXPECT_TRUE(DrewPicture(kIcon2));  // the face alone
  EXPECT_FALSE(DrewPicture(3300) || DrewPicture(3193));
  b->m_byState = 2;  // states other than 1 and 5 show no cool-down
  player.m_dwCurTime = 1500;
  Redraw();
  EXPECT_FALSE(DrewPicture(3193));
  b->m_byState = 5;
  b->SetScale(1.5f);
  player.m_dwCurTime = 2050;
  Redraw();
  // Searching the joined log checks the order too: the blend calls must directly surround the
  // flash, so that what is drawn next starts from the usual mode. At 50 ms the alpha is 78, that
  // is 120 of 160.
  EXPECT_NE(test::JoinDrawLog().find("blend(20) blend(3) zoom(3:3300)@106,118x1.50,1.50#78FFFFFF blend(21) blend(0)"),
            std::string::npos);
  // Start and end are equal, so there is no length to divide the elapsed time by. The call changes
  // the record made above and adds no second one.
  AddKnown(player, 2, 3000, 3000);  // no length: nothing to sweep
  player.m_dwCurTime = 2000;
  Redraw();
  EXPECT_FALSE(DrewPicture(3193));
}

TEST_F(SkillButtonTest, PressAndReleaseReportTheDragAndClearTheDraggedIcon) {
  CCtrlSkillButton* b = AddSkill(2);  // 40 x 20 at (110, 120)
  b->SetEnable(1);
  // The press at x = 112 is 2 pixels into the button and falls within the margin; the click at 120
  // is 10 pixels in and counts.
  b->m_nHitMarginX = 5;
  Feed(262, 112, 125);  // left of the margin: not a press of the button
  Feed(263, 112, 125);
  // Fills the record with values unlike its cleared ones, so that the checks after the click can
  // see the reset.
  DraggedIconRecord.nX = 5;
  DraggedIconRecord.byData[3] = 9;
  DraggedIconRecord.byFlag = 1;
  Click(120, 125);
  // A skill button reports 522 even when released over itself, unlike the pet skill button tested
  // below. The ignored press at 112 adds no notice.
  EXPECT_EQ(Notices(), "w:521(65536) w:513(65536) w:522(65536)");
  EXPECT_EQ(DraggedIconRecord.nX, -9999);
  EXPECT_EQ(DraggedIconRecord.nY, -9999);
  EXPECT_EQ(DraggedIconRecord.byData[3], 0);
  EXPECT_EQ(DraggedIconRecord.byFlag, 0);

  b->m_byState = 5;
  b->m_byCount = 1;
  b->m_bKeyLabel = 1;
  // The far corner is 110 + 40 and 120 + 20, and both edges count, so x = 151 is the first column
  // outside. State, key label and position stay valid for the last check, where the missing count
  // alone refuses the key.
  EXPECT_TRUE(b->CanBindKeyAt(110, 120));
  EXPECT_TRUE(b->CanBindKeyAt(150, 140));  // edges included
  EXPECT_FALSE(b->CanBindKeyAt(151, 130));
  b->m_byCount = 0;
  EXPECT_FALSE(b->CanBindKeyAt(120, 130));
}

TEST_F(SkillButtonTest, PetSkillIconsComeFromTheirTypesSkins) {
  const struct {
    int type, skin;
  } cases[] = {{1, 119}, {3, 119}, {4, 345}, {5, 357}, {8, 354}, {9, 354}, {16, 354},
               {10, 351}, {17, 357}, {20, 750}, {23, 759}, {24, 357}, {0, 357}};
  // Types without a skin of their own, here 0, 17 and 24, fall back to 357, the skin type 5 uses.
  for (const auto& c : cases) EXPECT_EQ(CCtrlPetSkillBt::GetTexIndexStart(c.type), GetSkinTexId(c.skin, 0)) << c.type;
  EXPECT_STREQ(CCtrlPetSkillBt::PetSkillVerb(1), "请求");
  EXPECT_STREQ(CCtrlPetSkillBt::PetSkillVerb(5), "确认");
  EXPECT_EQ(CCtrlPetSkillBt::PetSkillVerb(6), nullptr);
  EXPECT_EQ(CCtrlPetSkillBt::GetPetSkillTip(0), nullptr);
  EXPECT_STREQ(CCtrlPetSkillBt::GetPetSkillTip(3), "上交：");
  EXPECT_STREQ(CCtrlPetSkillBt::GetPetSkillTip(20), "骑宠：");
  EXPECT_STREQ(CCtrlPetSkillBt::GetPetSkillTip(17), "Id=17: 未知技能");

  const std::string level = Hex(g_EngineSettings.Color(CTextColor::GetColorIndex(0)));
  const int base = GetSkinTexId(354, 0);
  // The type sits in the low five bits, the variant starts at bit 5 and the level at bit 10: 8 +
  // 64 + 3072 = 3144. The variant is added to the skin's first picture, hence base + 2 below.
  CCtrlPetSkillBt* b = AddPetSkill(8 | 2 << 5 | 3 << 10);  // type 8, variant 2, level 3
  EXPECT_TRUE(b->IsEnable());
  EXPECT_STREQ(b->GetTips(), "采贝：");
  DrawLoaded();
  EXPECT_TRUE(Drawn("tex(3:" + std::to_string(base + 2) + ")@110,120#FFFFFFFF"));
  EXPECT_TRUE(Drawn("text(3)@153,148#" + level + "/f1"));
  b->m_nMode = 2;  // learn mode: bit 7 picks the fifth picture
  b->SetSkillValue(8 | 0x80);
  DrawLoaded();
  EXPECT_TRUE(Drawn("tex(3:" + std::to_string(base + 4) + ")@110,120#FFFFFFFF"));
  b->m_nMode = 3;  // manage mode: bit 8 picks the first
  // Bit 9 makes the icon three quarters of its size, so 40 x 20 becomes 30 x 15. No level bits are
  // set, and the number is still drawn, as 0.
  b->SetSkillValue(8 | 0x100 | 0x200);  // a small icon
  DrawLoaded();
  EXPECT_TRUE(Drawn("zoom(3:" + std::to_string(base) + ")@110,120x0.75,0.75#FFFFFFFF"));
  EXPECT_EQ(b->m_nWidth, 30);
  EXPECT_EQ(b->m_nHeight, 15);
  EXPECT_TRUE(Drawn("text(0)@143,141#" + level + "/f1"));
  MakePet(CarriedPet(player, 1), 77, 25, 20);  // the current pet's flag makes type 16 show level 5
  CarriedPet(player, 1).m_dwLive = 0x80;
  // The value 16 carries no level bits, so the 5 drawn below can only come from the flag in the
  // pet's m_dwLive.
  b->SetSkillValue(16);
  DrawLoaded();
  // The number is accepted at the place for the small icon or at the one for the full size.
  EXPECT_TRUE(Drawn("text(5)@143,141#" + level + "/f1") || Drawn("text(5)@153,148#" + level + "/f1"));
  b->m_nDisplayKind = 2;
  Redraw();
  for (const std::string& e : DrawLog()) EXPECT_EQ(e.find("text("), std::string::npos) << e;
  b->Clear();
  EXPECT_FALSE(b->IsEnable());
  EXPECT_EQ(b->m_nMode, 1);
  Redraw();
  EXPECT_EQ(DrawLog(), std::vector<std::string>{"draw(w)"});  // type 0 draws nothing
}

// Codes 260, 262 and 263 are the move, the press and the release. A release over the icon gives
// 521 and sends the use of the skill; one at (300, 300) gives 521 and 522 and sends nothing.
TEST_F(SkillButtonTest, PetSkillReleasedOverItsIconIsAClickElsewhereADrop) {
  CCtrlPetSkillBt* b = AddPetSkill(5);
  b->m_nOwnerId = 77;
  Feed(260, 120, 125);
  Click(120, 125);  // over the icon: used
  Feed(262, 120, 125);
  Feed(260, 300, 300);
  Feed(263, 300, 300);  // dropped elsewhere
  EXPECT_EQ(Notices(), "w:521(131072) w:521(131072) w:522(131072)");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Message(1299, 77, 1, 5, 0)}));
}

TEST_F(SkillButtonTest, UsingAPetSkillByItsType) {
  CCtrlPetSkillBt* b = AddPetSkill(5);
  b->m_nOwnerId = 77;
  b->SendSkill();
  b->SetSkillValue(1 | 0x40);  // the first skill with bit 6 goes to the main window
  b->SendSkill();
  // These types send nothing from here, so the expectation below still lists just the message of
  // type 5.
  for (WORD type : {21, 22, 23}) {
    b->SetSkillValue(type);
    b->SendSkill();
  }
  EXPECT_EQ(Sent(), (std::vector<std::string>{Message(1299, 77, 1, 5, 0)}));
  EXPECT_NE(test::JoinEvents().find("root:796(0,"), std::string::npos);

  player.SetStateBits(0);  // without an owner or riding, a click does nothing
  b->m_nOwnerId = 0;
  b->SetSkillValue(5);
  Feed(260, 120, 125);
  Click(120, 125);
  // The one message is that of the first SendSkill above; the click added none.
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(SkillButtonTest, RidingChecksThePetTheSuitAndTheSex) {
  CCtrlPetSkillBt* b = AddPetSkill(20);
  struct Case {
    WORD kind;
    BYTE level, sex;
    WORD suit;
    const char* alert;  // null: mounted
  };
  // Level 15 is the least that mounts: 14 is refused, while kind 37 passes at 15. The level rows
  // use a suit that is not reached as the reason, and the mismatch rows have level 20, so each
  // alert has one cause.
  const Case cases[] = {
      {0, 0, 0, 0, "您还没有释放出骑乘宠物，或者未穿齐全套骑乘套装"},  // no pet
      {24, 20, 0, 206, "您还没有释放出骑乘宠物，或者未穿齐全套骑乘套装"},
      {25, 14, 0, 206, "您的宠物等级不够"},
      {36, 20, 1, 270, "您的宠物跟骑乘套装不匹配"},  // kind 36 is for sex 0
      {26, 20, 1, 209, "您的宠物跟骑乘套装不匹配"},
      {37, 15, 1, 272, nullptr},
      {25, 20, 1, 205, nullptr},
  };
  for (const Case& c : cases) {
    MakePet(CarriedPet(player, 1), 500, c.kind, c.level, c.kind != 0);
    player.SetSex(c.sex);
    player.m_wSuitType = c.suit;
    b->SendSkill();
    const std::vector<tagMsgBoxInfo> boxes = Boxes();
    if (c.alert) {
      ASSERT_EQ(boxes.size(), 1u) << c.kind;
      EXPECT_EQ(boxes[0].strText, c.alert) << c.kind;
      EXPECT_EQ(boxes[0].dwFlags, 0u);
      EXPECT_EQ(boxes[0].nOkCode, 0);
    } else {
      EXPECT_TRUE(boxes.empty()) << c.kind;
    }
  }
  // One message for each of the two rows without an alert; the refused rows sent nothing.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Message(12, 0), Message(12, 0)}));

  player.SetStateBits(0x1000);  // riding: the pet of the ride kind is left
  player.m_wRideKind = 26;
  player.m_bListedShape = 1;
  // Both pets are marked current, so the choice of 501 in the message shows that the kind is
  // compared with m_wRideKind. The two SendSkill calls differ just in m_bListedShape, and one
  // message comes out of them.
  MakePet(CarriedPet(player, 0), 501, 26, 20);
  MakePet(CarriedPet(player, 1), 502, 25, 20);
  b->SendSkill();
  player.m_bListedShape = 0;
  b->SendSkill();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Message(12, 0), Message(12, 0), Message(12, 501)}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SkillButtonTest, StudyAsksToConfirmWithTheSkillsName) {
  test::InitFromXml(player.m_XmlPetSkillMgr, "<r><petskill Id='5' Name='邮包'/></r>");
  CCtrlPetSkillBt* b = AddPetSkill(5, 3);
  b->StudySkill();
  const std::vector<tagMsgBoxInfo> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "你真的要删除邮包这个技能吗？");
  EXPECT_EQ(boxes[0].dwFlags, 0x20u);
  EXPECT_EQ(boxes[0].nOkCode, MB_PET_SKILL_STUDY);
  EXPECT_EQ(boxes[0].nOkType, 0);
  // The box carries the button's plain address for its OK handling, so the button has to live at
  // least as long as the question.
  EXPECT_EQ(boxes[0].nOkData, reinterpret_cast<intptr_t>(b));
  EXPECT_EQ(boxes[0].nOkStyle, 4);
  EXPECT_EQ(boxes[0].nCancelStyle, 5);
  const struct {
    int mode;
    WORD value;
  } silent[] = {{3, 5 | 0x100}, {2, 5}, {6, 5}, {1, 6}};  // learned, learn mode, no verb, no name
  for (const auto& s : silent) {
    // As in AddPetSkill, the mode is in place before the value that is meant for it.
    b->m_nMode = s.mode;
    b->SetSkillValue(s.value);
    b->StudySkill();
    EXPECT_TRUE(Boxes().empty()) << s.mode;
  }
  player.SetStateBits(0x1000);  // riding, a click in a study mode asks
  b->m_nMode = 1;
  b->SetSkillValue(5);
  b->m_nMode = 2;
  Feed(260, 120, 125);
  Click(120, 125);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SkillButtonTest, PassiveIconIsCentredAndSkill52IsUsedByTheCurrentPet) {
  // Centred on (50, 60), a 20 x 10 picture starts at (50 - 10, 60 - 5) = (40, 55). Its own offset
  // of 5 is expected to be set to 0, or it would shift the icon off that centre.
  FakeImages()[ImageKey(3, 3503)] = FakeImage{20, 10, 5, 5};
  auto* b = new CCtrlPsvPetSkillBt;
  window->AddControl(b, 0);
  ASSERT_TRUE(b->Create(window, 50, 60, 3));
  EXPECT_EQ(Name(b->GetBack()), "3:3503");
  EXPECT_EQ(b->GetBack()->GetOffsetX(), 0);
  EXPECT_EQ(b->m_nX, 40);
  EXPECT_EQ(b->m_nY, 55);
  EXPECT_EQ(b->m_nWidth, 20);
  EXPECT_EQ(b->m_nHeight, 10);
  EXPECT_EQ(b->m_dwStyle, CS_BUTTON | CS_OWNBACK | CS_TEXBACK);
  test::InitFromXml(player.m_XmlPetSkillMgr, "<r><passivepetskill Id='7' HiddenId='9'/></r>");
  b->m_bFromData = 1;
  // The record maps skill 7 to hidden id 9, and the picture is 3500 plus that id.
  b->SetSkill(7);
  EXPECT_EQ(Name(b->GetBack()), "3:3509");
  b->SetSkill(8);  // without a record: its own id
  EXPECT_EQ(Name(b->GetBack()), "3:3508");
  // The corner is worked out from the centre given to Create, not from the last corner, so
  // changing pictures of different sizes does not make the icon wander.
  EXPECT_EQ(b->m_nX, 30);  // 40 x 20 centred on (50, 60)

  MakePet(CarriedPet(player, 0), 900, 25, 20);
  // 52 + 256 is 308, whose low byte is 52 again.
  b->SetSkill(52 + 256);  // compared in its low byte
  Feed(260, 145, 165);
  Click(145, 165);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Message(1299, 900, 8, 17, 0)}));
  Redraw();
  EXPECT_EQ(m_pRoot->m_nCursorType, -7);
  EXPECT_EQ(m_pRoot->m_pCursorOwner, b);
}

TEST_F(SkillButtonTest, RegisteredByClassName) {
  for (const char* name : {"CCtrlSkillButton", "CCtrlPetSkillBt", "CCtrlPsvPetSkillBt"}) {
    const CTagClass* record = CTagClass::FindType(name);
    ASSERT_NE(record, nullptr) << name;
    CCtrlBaseTag* made = record->m_pfnCreateObject();
    EXPECT_NE(dynamic_cast<CControl*>(made), nullptr);
    // The object was made without a window and belongs to no control tree, so the test has to free
    // it.
    delete made;
  }
}

}  // namespace skill_button_test
