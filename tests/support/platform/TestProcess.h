// What every test executable sets up before its first test (tests/support/
// TestMain.cpp): a scratch folder of its own for the registry file
// (XDG_CONFIG_HOME) and the game (bin/ and data/, the working directory in
// bin/, so that the program's "../" paths stay inside it), and an instance
// block of its own, so that a test never reads or writes a player's files or
// counts in a running client, and test executables running side by side
// never share one. All of it goes when the process ends.
//
// Between tests the guard below empties the registry folder and checks that
// the test left the process environment and the working directory as it found
// them: a test that changed them fails, and they are put back for the next.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace test {

// Makes the scratch folders, sets the variables and moves into the game's bin/;
// registered to be undone at the process's exit. Once per process.
void EnterScratchProcess();

// The working directory the executable was started in (ctest runs it in the
// build's tests/ folder): where the failures' image files go.
const std::string& StartDirectory();

// A folder `name` under the process's scratch folder, made on first use and
// kept until the process ends: for what every test of the executable may
// share (tool output made once). Empty outside a scratch process (a death
// test's child).
std::string ProcessFolder(const std::string& name);

// The folder holding what `make` wrote into it: made once per ctest run when
// the run names a shared folder (ORVEK_MADE_ONCE; the processes take turns on
// a lock), else once per process; read it, never write it. Empty when `make`
// failed (a later call tries again) or outside a scratch process.
std::string MadeOnce(const std::string& name, const std::function<bool(const std::string& folder)>& make);

// The output of a tool that every test of the executable makes alike (the
// demo fonts, the demo folder): `make` writes it into a folder once, each
// call copies that into `destination`. Once per ctest run when the run names
// a shared folder (ORVEK_MADE_ONCE; the processes take turns on a lock),
// else once per process. Outside a scratch process `make` writes into
// `destination` itself. False when `make` failed (a later call tries again).
// With `keepExisting`, files already in `destination` stay, as writers that
// keep a file that is there leave it.
bool CopyMadeOnce(const std::string& name, const std::string& destination,
                  const std::function<bool(const std::string& folder)>& make, bool keepExisting = false);

// Whether the process runs: neither gone nor a zombie (a child whose parent
// ended waits for whoever adopts it to collect it).
bool ProcessRuns(int pid);

// The threads of this process now.
size_t ThreadCount();

class GlobalStateGuard : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;

 private:
  std::map<std::string, std::string> m_Environment;
  std::string m_strDirectory;
};

}  // namespace test
