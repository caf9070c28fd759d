// The main of every test executable: GoogleTest's, run inside the process's
// scratch folders, with the guard of the global state around each test.
#include <gtest/gtest.h>

#include <cstring>

#include "support/platform/TestProcess.h"

int main(int argc, char** argv) {
  // A death test's child run of this executable works in its parent's folders.
  bool deathTestChild = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0) deathTestChild = true;
  }
  ::testing::InitGoogleTest(&argc, argv);
  if (!deathTestChild) test::EnterScratchProcess();
  ::testing::UnitTest::GetInstance()->listeners().Append(new test::GlobalStateGuard);
  return RUN_ALL_TESTS();
}
