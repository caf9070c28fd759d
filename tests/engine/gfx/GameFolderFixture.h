// A game folder in the crash fixture's scratch folder: data/ exists and the
// base path points at it for the test's duration.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Config.h"
#include "engine/core/CrashTestSupport.h"

// The pack the fixtures write their interface pictures into, "interface.sgl".
constexpr int kInterface = 3;

class GameFolderTest : public CrashFixture {
 protected:
  void SetUp() override {
    CrashFixture::SetUp();
    std::filesystem::create_directories(m_dir + "/data");
    std::memcpy(m_savedBase, g_szBasePath, sizeof(m_savedBase));
    std::snprintf(g_szBasePath, sizeof(g_szBasePath), "%s/", m_dir.c_str());
  }
  void TearDown() override {
    std::memcpy(g_szBasePath, m_savedBase, sizeof(m_savedBase));
    CrashFixture::TearDown();
  }
  std::string DataPath(const std::string& name) const { return m_dir + "/data/" + name; }

  char m_savedBase[sizeof(g_szBasePath)];
};
