// Shared fixture of the exception-log and crash-report tests: a scratch folder
// that the log points into, and message boxes and exits that are recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ExceptionLog.h"

// What the recording exit function throws: the program would have ended.
struct ProgramExited {
  int code;
};

struct RecordedBox {
  std::string text;
  std::string caption;
};

inline std::vector<RecordedBox>& RecordedBoxes() {
  static std::vector<RecordedBox> boxes;
  return boxes;
}

inline int RecordBox(HWND, const char* text, const char* caption, UINT) {
  RecordedBoxes().push_back({text ? text : "", caption ? caption : ""});
  return 1;
}

inline void ThrowOnExit(int code) { throw ProgramExited{code}; }

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder per test; the exception log lives in it, boxes and exits are recorded.
class CrashFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvek-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_log = m_dir + "/exception.log";
    SetExceptionLogPath(m_log.c_str());
    RecordedBoxes().clear();
    SetMessageBoxFunction(RecordBox);
    SetExitFunction(ThrowOnExit);
  }
  void TearDown() override {
    SetExitFunction(nullptr);
    SetMessageBoxFunction(nullptr);
    SetExceptionLogPath(nullptr);
    std::filesystem::remove_all(m_dir);
  }
  std::string Log() const { return ReadWholeFile(m_log); }

  std::string m_dir;
  std::string m_log;
};
