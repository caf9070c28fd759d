// The community framework's callback object played by a stand-in framework
// (the module's test hooks): picture alignment, texts, the item counts in 16
// bits, the figure's looks, the deferred visits and the pack lookups; and
// the renderer's sector.
#include <cstring>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "gui/MsgTimer.h"
#include "mainwnd/IGFCallBack.h"
#include "platform/modules/Modules.h"
#include "support/app/MainWndFixture.h"

namespace {

// An item record: serial, picture, stack, class, sub-type, template index; a pet when asked.
tagGood Good(DWORD serial, WORD looks, WORD amount, WORD stdMode = 0, WORD shape = 0, WORD index = 0, bool pet = false) {
  BYTE image[GOOD_IMAGE_SIZE] = {};
  const DWORD kind = pet ? GOOD_KIND_PET : GOOD_KIND_ITEM;
  std::memcpy(image + GOOD_OFS_KIND, &kind, 4);
  std::memcpy(image + GOOD_OFS_SERIAL, &serial, 4);
  std::memcpy(image + GOOD_OFS_LOOKS, &looks, 2);
  std::memcpy(image + GOOD_OFS_AMOUNT, &amount, 2);
  std::memcpy(image + GOOD_OFS_STDMODE, &stdMode, 2);
  image[GOOD_OFS_SHAPE] = static_cast<BYTE>(shape >> 8);
  image[GOOD_OFS_SHAPE + 1] = static_cast<BYTE>(shape);
  std::memcpy(image + GOOD_OFS_INDEX, &index, 2);
  tagGood good;
  good.SetWire(image, 1);
  return good;
}

// What the stand-in framework does on the next message.
void (*g_pfnFrameworkStep)(IIGFCallBack*) = nullptr;
void OnFrameworkMessage(IIGFCallBack* callback, const BYTE*, int) {
  if (g_pfnFrameworkStep) g_pfnFrameworkStep(callback);
}

class IGFCallBackTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    CMsgTimer::Clear();
    bag = CCtrlGoodIcon::FindPack(47, bagSlots);
    for (int i = 0; i < bagSlots; i++) bag[i].Clear();
    igf = CIGFMgr::GetSingleton();
    igf->SetTestHooks(OnFrameworkMessage, nullptr);
    igf->SetIGFCallBack(GetIGFCallBack());
  }
  void TearDown() override {
    igf->SetTestHooks(nullptr, nullptr);
    g_pfnFrameworkStep = nullptr;
    CMsgTimer::Clear();
    MainWndTest::TearDown();
  }
  // The framework takes a message and answers through the callback object.
  void Framework(void (*step)(IIGFCallBack*)) {
    g_pfnFrameworkStep = step;
    const BYTE message[4] = {1, 2, 3, 4};
    igf->Recv(message, sizeof message);
  }
  static std::vector<std::string> Drawn(const char* prefix) {
    std::vector<std::string> out;
    for (const std::string& line : test::DrawLog()) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(0, line.find('#')));
    }
    return out;
  }

  CIGFMgr* igf = nullptr;
  tagGood* bag = nullptr;
  int bagSlots = 0;
};

TEST_F(IGFCallBackTest, PicturesAreAlignedAsAsked) {
  test::FakeImages()[test::ImageKey(3, 500)] = {40, 20};
  test::MissingImages().insert(test::ImageKey(3, 501));
  Framework([](IIGFCallBack* cb) { cb->DrawTexture(100, 100, 500, 3, 0xFFFFFFFF, 0, 0); });  // asks for it
  LoadQueuedTextures();
  test::DrawLog().clear();
  Framework([](IIGFCallBack* cb) {
    for (int align = 0; align < 3; align++) cb->DrawTexture(100, 100, 500, 3, 0xFFFFFFFF, align, 2 - align);
    int w = -1, h = -1;
    cb->GetTextureSize(500, 3, &w, &h);
    cb->FillRect(0xFF00FF00, w, h, 4, 2);
    cb->GetTextureSize(501, 3, &w, &h);  // missing: 0 x 0
    cb->DrawRect(0xFF0000FF, w, h, 3, 3);
  });
  EXPECT_EQ(Drawn("tex("), (std::vector<std::string>{"tex(3:500)@100,80", "tex(3:500)@80,90", "tex(3:500)@60,100"}));
  EXPECT_EQ(Drawn("fill("), (std::vector<std::string>{"fill(40,20,43,21)"}));
  ASSERT_EQ(Drawn("rect(").size(), 1u);
  EXPECT_EQ(Drawn("rect(")[0].rfind("rect(0,0,2,2", 0), 0u) << Drawn("rect(")[0];
}

// The first bag item of the look and every one among the shortcut slots
// (the bag's last seven), summed in 16 bits; pets and other looks do not count.
TEST_F(IGFCallBackTest, CountItemsByLookSumsIn16Bits) {
  ASSERT_GE(bagSlots, 43);
  bag[0].CopyFrom(Good(1, 77, 60000));
  bag[1].CopyFrom(Good(2, 77, 9));  // not the first: not counted
  bag[2].CopyFrom(Good(3, 78, 100));
  bag[36].CopyFrom(Good(4, 77, 6000));
  bag[37].CopyFrom(Good(5, 77, 40, 0, 0, 0, true));
  static int s_nCount = 0;
  Framework([](IIGFCallBack* cb) { s_nCount = cb->CountItemsByLook(77); });
  EXPECT_EQ(s_nCount, (60000 + 6000) & 0xFFFF);
  Framework([](IIGFCallBack* cb) { s_nCount = cb->CountItemsByLook(79); });
  EXPECT_EQ(s_nCount, 0);
}

TEST_F(IGFCallBackTest, FigureLooksAreUnpacked) {
  static IIGFDrawCharacter* s_pFigure = nullptr;
  Framework([](IIGFCallBack* cb) {
    s_pFigure = cb->CreateDrawCharacter();
    const BYTE looks[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};  // only 12 are taken
    s_pFigure->SetLooks(looks, sizeof looks);
    s_pFigure->SetSex(1);
    s_pFigure->SetAction(3);
  });
  ASSERT_NE(s_pFigure, nullptr);
  const CDrawCharacter& figure = static_cast<CIGFDrawCharacter*>(s_pFigure)->m_Figure;
  EXPECT_EQ(std::vector<int>(figure.m_Record.byAppearance, figure.m_Record.byAppearance + 13),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12}));
  EXPECT_EQ(figure.m_Record.nSex, 1);
  EXPECT_EQ(figure.m_Record.nAction, 3);
  EXPECT_FALSE(s_pFigure->IsLoaded());  // until the looks drawing drew it
  Framework([](IIGFCallBack* cb) {
    cb->DeleteDrawCharacter(s_pFigure);
    cb->DeleteDrawCharacter(nullptr);
  });
}

// A visit reaches the HUD as 3097 (restaurant) or 3098 (garden) with the
// owner's name, three frames later.
TEST_F(IGFCallBackTest, VisitsArriveAfterThreeFrames) {
  auto* probe = AddWindow("hud", false);
  (void)probe;
  Framework([](IIGFCallBack* cb) {
    const std::string owner = "ann";
    cb->VisitGarden(owner.c_str());  // the name is kept after the caller's copy is gone
    cb->VisitRestaurant("bo");
  });
  test::EventLog().clear();
  CMsgTimer::OnTick();
  CMsgTimer::OnTick();
  EXPECT_TRUE(test::EventLog().empty());
  CMsgTimer::OnTick();
  std::vector<std::string> hud;
  for (const std::string& e : test::EventLog()) {
    if (e.rfind("hud:", 0) == 0) hud.push_back(e);
  }
  EXPECT_EQ(hud, (std::vector<std::string>{"hud:3098", "hud:3097"}));
}

TEST_F(IGFCallBackTest, PackLookupsSeeItemsButNotPets) {
  const WORD list[] = {900, 2806};
  bag[4].CopyFrom(Good(1, 5, 1, 109, 3, 2806));
  bag[5].CopyFrom(Good(2, 5, 1, 268, 29, 777, true));
  const struct {
    const char* name;
    bool expected;
    bool (*ask)(IIGFCallBack*, const WORD*);
  } cases[] = {
      {"class", true, [](IIGFCallBack* cb, const WORD*) { return cb->PackHasItemClass(1, 109); }},
      {"class of a pet", false, [](IIGFCallBack* cb, const WORD*) { return cb->PackHasItemClass(1, 268); }},
      {"class and shape", true, [](IIGFCallBack* cb, const WORD*) { return cb->PackHasItemClassShape(1, 109, 3); }},
      {"class, other shape", false, [](IIGFCallBack* cb, const WORD*) { return cb->PackHasItemClassShape(1, 109, 4); }},
      {"in the list", true, [](IIGFCallBack* cb, const WORD* l) { return cb->PackHasItemInList(1, l, 2); }},
      {"not in the list", false, [](IIGFCallBack* cb, const WORD* l) { return cb->PackHasItemInList(1, l, 1); }},
      {"template index", true, [](IIGFCallBack* cb, const WORD*) { return cb->PackHasItemId(1, 2806); }},
      {"pet's index", false, [](IIGFCallBack* cb, const WORD*) { return cb->PackHasItemId(1, 777); }},
      {"no such pack", false, [](IIGFCallBack* cb, const WORD*) { return cb->PackHasItemId(999, 2806); }},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ask(GetIGFCallBack(), list), c.expected) << c.name;
}

// The sector sweeps clockwise from straight up: a half turn covers the right
// half only; a full turn the whole disc.
TEST_F(IGFCallBackTest, SectorsSweepClockwiseFromTheTop) {
  test::DrawLog().clear();
  GetIGFCallBack()->DrawSector(50, 50, 10, 3.14159265f, 0xFF00FF00);
  const std::vector<std::string> half = Drawn("fill(");
  ASSERT_EQ(half.size(), 20u) << "a run a row";
  for (const std::string& f : half) EXPECT_EQ(f.rfind("fill(50,", 0), 0u) << f;
  test::DrawLog().clear();
  GetIGFCallBack()->DrawSector(50, 50, 10, 7.0f, 0xFF00FF00);
  const std::vector<std::string> whole = Drawn("fill(");
  ASSERT_EQ(whole.size(), 20u);
  EXPECT_EQ(whole[10].rfind("fill(40,50,59,50", 0), 0u) << whole[10];
}

}  // namespace
