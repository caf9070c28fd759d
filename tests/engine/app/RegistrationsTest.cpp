// Every class the program registers can be found by name: the start-up's table
// of registration files keeps each file in the program, whether or not code
// names its classes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/app/App.h"
#include "gui/TagClass.h"

namespace {

TEST(Registrations, EveryRegisteredClassIsFoundByItsName) {
  EXPECT_GE(CountRegistrationFiles(), 2);
  std::set<std::string> names;
  for (CTagClass* record = CTagClass::Head(); record; record = record->m_pNextClass) {
    ASSERT_NE(record->m_szClassName, nullptr);
    names.insert(record->m_szClassName);
    // A later registration of the same name shadows an earlier one: the name
    // finds one of them.
    CTagClass* found = CTagClass::FindType(record->m_szClassName);
    ASSERT_NE(found, nullptr) << record->m_szClassName;
    EXPECT_STREQ(found->m_szClassName, record->m_szClassName);
  }
  // One class of each registration file.
  for (const char* name : {"CCtrlBaseTag", "CCtrlButtonS", "CCtrlWindowSAuto", "CMainWnd", "CChatMainWnd"})
    EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
