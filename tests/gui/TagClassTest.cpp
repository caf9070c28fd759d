/*
 * Checks the records that describe control classes at run time: lookup by name, creation through
 * the record's factory, and kind tests along the chain of base records. The records are global
 * objects that can be found once constructed, so the test classes are registered at namespace
 * scope, before any test runs. The tests share these records and change none of them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"

namespace {

// Test classes: one whose tag name differs from its class name, two records
// that share a name (the later one must win), and one without a record.
class CTagProbe : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()
};
class CTagProbeChild : public CTagProbe {
  DECLARE_TAG_CLASS()
};
class CNoRecord : public CCtrlBaseTag {
 public:
  CTagClass* GetTagClass() const override { return nullptr; }
};

}  // namespace

// The third argument is the tag name, a second name for lookup, and the last one ends up in
// m_nHasBody. The child passes 0 there, which the registration test reads back.
REGISTER_TAG_CLASS(CTagProbe, CCtrlBaseTag, "tagprobe", 1);
REGISTER_TAG_CLASS(CTagProbeChild, CTagProbe, "CTagProbeChild", 0);

namespace {

// Objects of one source file are constructed in the order of their definitions, so the second twin
// registers last. Swapping these two lines would swap the expected winner. Neither has a factory,
// so they are good for lookup only.
CTagClass g_firstTwin("CTwin", &CCtrlBaseTag::s_TagClass, 4, nullptr, "twin", 1);
CTagClass g_secondTwin("CTwin", &CControl::s_TagClass, 8, nullptr, "twin", 0);

TEST(TagClassTest, FindsByClassNameOrTagNameExactly) {
  const struct {
    const char* name;
    const CTagClass* expected;
  } cases[] = {
      {"CTagProbe", &CTagProbe::s_TagClass},     // class name, though the tag name differs
      {"tagprobe", &CTagProbe::s_TagClass},      // tag name
      {"TagProbe", nullptr},                     // another letter case
      {"ctagprobe", nullptr},
      {"CCtrlButtonS", &CCtrlButtonS::s_TagClass},
      {"CCtrlMainWin", &CCtrlMainWin::s_TagClass},
      {"CCtrlBaseTag", &CCtrlBaseTag::s_TagClass},
      {"CCtrlButton", nullptr},                  // not registered
      {"", nullptr},
      {nullptr, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(CTagClass::FindType(c.name), c.expected) << (c.name ? c.name : "null");
}

TEST(TagClassTest, LaterRegistrationShadowsEarlierWithSameName) {
  EXPECT_EQ(CTagClass::FindType("CTwin"), &g_secondTwin);
  EXPECT_EQ(CTagClass::FindType("twin"), &g_secondTwin);
}

TEST(TagClassTest, RecordsCarryTheirRegistration) {
  const CTagClass& r = CTagProbeChild::s_TagClass;
  EXPECT_STREQ(r.m_szClassName, "CTagProbeChild");
  EXPECT_EQ(r.m_pBaseClass, &CTagProbe::s_TagClass);
  EXPECT_EQ(r.m_nObjectSize, static_cast<int>(sizeof(CTagProbeChild)));
  EXPECT_EQ(r.m_nHasBody, 0);
  EXPECT_EQ(CCtrlBaseTag::s_TagClass.m_pBaseClass, nullptr);
  EXPECT_EQ(CCtrlButtonS::s_TagClass.m_pBaseClass, &CCtrlButtonR::s_TagClass);
  EXPECT_EQ(CCtrlButtonR::s_TagClass.m_pBaseClass, &CControl::s_TagClass);
  EXPECT_EQ(CCtrlMainWin::s_TagClass.m_pBaseClass, &CCtrlWindow::s_TagClass);
}

TEST(TagClassTest, FactoryMakesAnObjectThatReportsItsRecord) {
  for (const char* name : {"CCtrlButtonS", "tagprobe", "CControlContainer", "CMainWnd"}) {
    CTagClass* record = CTagClass::FindType(name);
    ASSERT_NE(record, nullptr) << name;
    // The created object belongs to the caller. It reports the class name even when the record was
    // found by tag name: "tagprobe" gives an object named "CTagProbe".
    std::unique_ptr<CCtrlBaseTag> object(record->m_pfnCreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetTagClass(), record) << name;
    EXPECT_STREQ(object->GetDTIName(), record->m_szClassName);
  }
}

TEST(TagClassTest, KindOfFollowsTheBaseChain) {
  CCtrlButtonS skinned;
  CCtrlButton plain;
  CTagProbeChild child;
  // The walk starts at the object's own record and follows m_pBaseClass upward. A child probe thus
  // matches CTagProbe but not CControl, which is on another branch, and a null record matches
  // nothing.
  const struct {
    const CCtrlBaseTag* object;
    const CTagClass* record;
    bool expected;
  } cases[] = {
      {&skinned, &CCtrlButtonS::s_TagClass, true},  {&skinned, &CCtrlButtonR::s_TagClass, true},
      {&skinned, &CControl::s_TagClass, true},      {&skinned, &CCtrlBaseTag::s_TagClass, true},
      {&skinned, &CControlContainer::s_TagClass, false},
      {&plain, &CControl::s_TagClass, true},        {&plain, &CCtrlButtonR::s_TagClass, false},
      {&child, &CTagProbe::s_TagClass, true},       {&child, &CControl::s_TagClass, false},
      {&child, nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.object->IsKindOf(c.record), c.expected)
        << c.object->GetDTIName() << " / " << (c.record ? c.record->m_szClassName : "null");
  }
  // A class without a record of its own answers with its nearest registered base.
  EXPECT_EQ(plain.GetTagClass(), &CControl::s_TagClass);
  EXPECT_STREQ(plain.GetDTIName(), "CControl");
}

TEST(TagClassTest, MissingRecordIsNoKindAndNoName) {
  // With no record there is no chain to walk, so even the root class is refused and the name is
  // null.
  CNoRecord object;
  EXPECT_FALSE(object.IsKindOf(&CCtrlBaseTag::s_TagClass));
  EXPECT_EQ(object.GetDTIName(), nullptr);
}

}  // namespace
