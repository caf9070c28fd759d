// The program's class records against the table of every class it registers
// (RegistrationRows.h): each record has the parent, tag name and body flag of
// its row, each row whose class the program has is registered, names are
// unique even ignoring case, and every record's factory makes an object that
// reports that record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "controls/AutoTip.h"
#include "engine/app/App.h"
#include "gui/TagClass.h"
#include "model/help/HelpScriptor.h"
#include "support/app/HelpTags.h"
#include "tests/engine/app/RegistrationRows.h"

namespace {

std::string RegLower(const char* text) {
  std::string lower(text ? text : "");
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

const SRegistrationRow* RegRow(const std::string& name) {
  for (const SRegistrationRow& row : kRegistrationRows)
    if (name == row.className) return &row;
  return nullptr;
}

// The rows whose classes the program does not have yet; each leaves this
// list when its class lands.
const std::set<std::string>& RegPendingRows() {
  static const std::set<std::string> pending = {
#include "tests/engine/app/RegistrationPending.inc"
  };
  return pending;
}

// The classes that derive from the tag base but have no record of their own:
// they report their nearest registered ancestor's record.
constexpr const char* kRegUnrecorded[] = {
    "CNameHistory", "CAutoTip", "CCtrlButton", "CPetMiscWndQ", "CTraceWnd", "CInputNumEdit",
    "CClothesWnd::CCtrlClothesShelf", "CClothesWnd::CClothesIcon", "CPetMiscWndQ::CInputEdit", "CLoverWnd",
    "CActivityWndQ", "CNpcBaseWnd", "CRegisterSuccess", "CRestaurantDynamicInfoWnd", "CRestaurantTieJiangPuWnd",
    "CRestaurantEmployeeEquipWnd", "CGardenSubOperWnd", "CWeatherButton", "CRestaurantEnhanceSetWnd",
    "CRestaurantIllusmationWnd", "CPlantLvlUpWnd", "CPlantLvlupItem", "CTreasureBoxMgr", "CPkBoardMgr",
};

TEST(Registrations, TheTableHoldsItsInvariants) {
  EXPECT_EQ(std::size(kRegistrationRows), 503u);
  std::set<std::string> names, lowerNames;
  int roots = 0, bodiless = 0, ownTags = 0;
  for (const SRegistrationRow& row : kRegistrationRows) {
    EXPECT_TRUE(names.insert(row.className).second) << row.className;
    EXPECT_TRUE(lowerNames.insert(RegLower(row.className)).second) << row.className;
    roots += !*row.parent;
    bodiless += row.body == 0;
    ownTags += std::strcmp(row.tagName, row.className) != 0;
    if (*row.parent) EXPECT_NE(RegRow(row.parent), nullptr) << row.className << " names " << row.parent;
  }
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(bodiless, 2);
  EXPECT_EQ(ownTags, 6);
  // Tag names are unique too, and no tag name is another row's class name.
  std::set<std::string> lowerTags;
  for (const SRegistrationRow& row : kRegistrationRows) {
    EXPECT_TRUE(lowerTags.insert(RegLower(row.tagName)).second) << row.tagName;
    if (std::strcmp(row.tagName, row.className) != 0) EXPECT_FALSE(lowerNames.count(RegLower(row.tagName)));
  }
  for (const char* name : kRegUnrecorded) EXPECT_EQ(RegRow(name), nullptr) << name;
  for (const std::string& name : RegPendingRows()) EXPECT_NE(RegRow(name), nullptr) << name;
}

TEST(Registrations, EveryRecordIsItsRowAndEveryBuiltRowIsRegistered) {
  EXPECT_GE(CountRegistrationFiles(), 2);
  std::map<std::string, const CTagClass*> byLowerName;
  for (const CTagClass* record = CTagClass::Head(); record; record = record->m_pNextClass) {
    ASSERT_NE(record->m_szClassName, nullptr);
    ASSERT_NE(record->m_szTagName, nullptr) << record->m_szClassName;
    // A name registered twice would let the later record shadow the earlier.
    EXPECT_TRUE(byLowerName.emplace(RegLower(record->m_szClassName), record).second)
        << record->m_szClassName << " is registered twice";
    EXPECT_NE(record->m_pfnCreateObject, nullptr) << record->m_szClassName;
    EXPECT_GT(record->m_nObjectSize, 0) << record->m_szClassName;
  }
  std::set<std::string> lowerTags;
  for (const CTagClass* record = CTagClass::Head(); record; record = record->m_pNextClass) {
    const std::string tag = RegLower(record->m_szTagName);
    EXPECT_TRUE(lowerTags.insert(tag).second) << record->m_szTagName << " is a tag name twice";
    if (tag != RegLower(record->m_szClassName))
      EXPECT_FALSE(byLowerName.count(tag)) << record->m_szTagName << " is also a class name";
    const SRegistrationRow* row = RegRow(record->m_szClassName);
    if (!row) {
      ADD_FAILURE() << record->m_szClassName << " has a record but no row";
      continue;
    }
    EXPECT_STREQ(record->m_szTagName, row->tagName);
    EXPECT_EQ(record->m_nHasBody, row->body) << row->className;
    const char* parent = record->m_pBaseClass ? record->m_pBaseClass->m_szClassName : "";
    EXPECT_STREQ(parent, row->parent) << row->className;
  }
  for (const SRegistrationRow& row : kRegistrationRows) {
    const bool registered = CTagClass::FindType(row.className) != nullptr;
    if (RegPendingRows().count(row.className))
      EXPECT_FALSE(registered) << row.className << " has landed: take it off the pending rows";
    else
      EXPECT_TRUE(registered) << row.className << " is not registered";
  }
  for (const char* name : kRegUnrecorded) EXPECT_EQ(CTagClass::FindType(name), nullptr) << name;
}

// In a child process: windows made and destroyed outside the root leave their
// class values behind, which later tests of this program would see.
TEST(Registrations, FactoriesMakeObjectsThatReportTheirRecord) {
  EXPECT_EXIT(
      {
        int wrong = 0;
        for (const CTagClass* record = CTagClass::Head(); record; record = record->m_pNextClass) {
          std::unique_ptr<CCtrlBaseTag> object(record->m_pfnCreateObject());
          if (object && object->GetTagClass() == record && object->GetDTIName() == record->m_szClassName &&
              object->IsKindOf(&CCtrlBaseTag::s_TagClass))
            continue;
          std::fprintf(stderr, "%s: not made as its own record\n", record->m_szClassName);
          wrong++;
        }
        std::_Exit(wrong == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Registrations, NamesResolveExactlyAndKindTestsFollowTheRegisteredParents) {
  const CTagClass* importHelp = CTagClass::FindType("CImportHelp");
  ASSERT_NE(importHelp, nullptr);
  EXPECT_EQ(CTagClass::FindType("importhelp"), importHelp);
  EXPECT_EQ(CTagClass::FindType("ImportHelp"), nullptr);
  EXPECT_EQ(CTagClass::FindType(""), nullptr);

  // The kind test of an object follows its record's parents (the objects
  // themselves are made in the factory test).
  const auto kindOf = [](const char* name, const char* of) {
    const CTagClass* base = CTagClass::FindType(of);
    for (const CTagClass* record = CTagClass::FindType(name); record && base; record = record->m_pBaseClass) {
      if (record == base) return true;
    }
    return false;
  };
  const struct {
    const char* name;
    const char* of;
    bool kind;
  } cases[] = {
      {"CLocalFreq", "CImportHelp", true},      {"CScripterTester", "CImportHelp", true},
      {"CNewBieHelp", "CImportHelp", false},    {"CNewBieHelp", "CHelpScriptor", true},
      {"CClubGroupItem", "CClubGuildItem", true}, {"CClubPartnerItem", "CClubGuildItem", true},
      {"CClubMsgItem", "CClubGuildItem", true}, {"CLandButtonS", "CCtrlButtonS", false},
      {"CLeaderListWnd", "CNameListWndS", false},
      {"COPetSaleWndS", "CPetTradeWndQ", false},  {"CGardenWeatherReportQ", "CGardenWeatherReport", false},
      {"IEquipExecutorEx", "IPetEggExecutor", true},
  };
  for (const auto& c : cases) EXPECT_EQ(kindOf(c.name, c.of), c.kind) << c.name << " of " << c.of;

  CAutoTip tip;
  EXPECT_STREQ(tip.GetDTIName(), "CControlContainer");
}

// A help file naming every help tag class, by tag name where it has one,
// makes each of them; the two tags without a body stand alone.
TEST(Registrations, AHelpFileMakesEveryTagClassByName) {
  const std::string file = test::HelpFileOfEveryTag();
  ASSERT_FALSE(file.empty());
  std::string_view script = file;
  for (const test::SHelpTag& t : test::kEveryHelpTag) {
    std::unique_ptr<CHelpScriptor> tag = CHelpScriptor::GetTag(script);
    ASSERT_NE(tag, nullptr) << t.tag;
    EXPECT_STREQ(tag->GetDTIName(), t.className);
  }
  EXPECT_TRUE(script.empty());
}

}  // namespace
