// A game folder in a temporary directory, with the base path pointed at it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "engine/core/Config.h"

class SettingsFixture : public ::testing::Test {
 protected:
  TempDir dir;
  char savedBase[sizeof g_szBasePath];

  void SetUp() override {
    memcpy(savedBase, g_szBasePath, sizeof savedBase);
    snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", dir.Path().c_str());
    std::filesystem::create_directory(dir.File("data"));
  }
  void TearDown() override { memcpy(g_szBasePath, savedBase, sizeof savedBase); }

  void WriteConfig(const std::string& lines) { dir.Write("data/config.ini", "[Config]\r\n" + lines); }
};
