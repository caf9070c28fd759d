#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/CrashTestSupport.h"

namespace {

const int kInnermostLine = __LINE__ + 2;
void Innermost() {
  GUARD("CTexCache::GetTex");
  throw std::runtime_error("boom");
}

const int kMiddleLine = __LINE__ + 2;
void Middle() {
  GUARD("CTexManage::GetTex");
  Innermost();
}

void Quiet() {
  GUARD("CInput::WndMessage");
}

}  // namespace

using ExceptionLog = CrashFixture;

TEST_F(ExceptionLog, FirstLineOfARunTruncatesLaterLinesAppend) {
  { std::ofstream(m_log, std::ios::binary) << "previous run\r\n"; }
  LogException("CInput::WndMessage", 204);
  LogException("WinMain", 7);
  EXPECT_EQ(Log(), "00204 CInput::WndMessage\r\n00007 WinMain\r\n");
}

TEST_F(ExceptionLog, LogThatCannotBeOpenedStillCountsAsStarted) {
  std::string folder = m_dir + "/later";
  std::string path = folder + "/exception.log";
  SetExceptionLogPath(path.c_str());
  LogException("WinMain", 1);  // the folder is missing: the line is lost
  EXPECT_TRUE(ExceptionLogStarted());

  // Once the log can be opened, the next line appends instead of starting anew.
  std::filesystem::create_directory(folder);
  { std::ofstream(path, std::ios::binary) << "kept\r\n"; }
  LogException("WinMain", 2);
  EXPECT_EQ(ReadWholeFile(path), "kept\r\n00002 WinMain\r\n");
}

// Lines keep reaching the file at the log's path whatever happens to it
// between lines: removed (the next line starts it again), replaced by another
// file, or emptied by another writer (the line goes at its new end).
TEST_F(ExceptionLog, LinesAfterTheLogIsRemovedReplacedOrEmptiedReachTheFileAtItsPath) {
  LogException("WinMain", 1);
  std::filesystem::remove(m_log);
  LogException("WinMain", 2);
  EXPECT_EQ(Log(), "00002 WinMain\r\n");

  std::filesystem::remove(m_log);
  { std::ofstream(m_log, std::ios::binary) << "other\r\n"; }
  LogException("WinMain", 3);
  EXPECT_EQ(Log(), "other\r\n00003 WinMain\r\n");

  { std::ofstream(m_log, std::ios::binary | std::ios::trunc); }
  LogException("WinMain", 4);
  LogException("WinMain", 5);
  EXPECT_EQ(Log(), "00004 WinMain\r\n00005 WinMain\r\n");
}

// A batch's lines reach the log, in order, when the outermost batch ends,
// also by an exception; before that when they fill its buffer, or when
// another piece (a fatal error's line) goes to the log after them.
TEST_F(ExceptionLog, LinesOfABatchReachTheLogInOrderWhenItEndsOrBeforeAnotherPiece) {
  {
    CExceptionLogBatch batch;
    LogException("WinMain", 1);
    {
      CExceptionLogBatch inner;
      LogException("WinMain", 2);
    }
    EXPECT_EQ(Log(), "");
  }
  EXPECT_EQ(Log(), "00001 WinMain\r\n00002 WinMain\r\n");

  try {
    CExceptionLogBatch batch;
    Middle();
  } catch (const std::runtime_error&) {
  }
  char guarded[128];
  std::snprintf(guarded, sizeof(guarded), "%05d CTexCache::GetTex\r\n%05d CTexManage::GetTex\r\n", kInnermostLine,
                kMiddleLine);
  EXPECT_EQ(Log(), std::string("00001 WinMain\r\n00002 WinMain\r\n") + guarded);

  SetExceptionLogPath(m_log.c_str());
  std::string expected;
  {
    CExceptionLogBatch batch;
    for (int i = 0; i < 300; ++i) {  // more than one buffer
      LogException("CGameControl::GCL_DoMsg", i);
      char line[64];
      std::snprintf(line, sizeof(line), "%05d CGameControl::GCL_DoMsg\r\n", i);
      expected += line;
    }
    try {
      RaiseFatalError("e75");
    } catch (const CTextException&) {
    }
    LogException("WinMain", 3);
  }
  EXPECT_EQ(Log(), expected + "fatal_error: e75\r\n00003 WinMain\r\n");
}

TEST_F(ExceptionLog, NestedGuardsLogInnermostFirstAndPassTheExceptionOnUnchanged) {
  try {
    Middle();
    FAIL() << "the exception was swallowed";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "boom");
  }
  Quiet();  // no exception: no line
  char expected[128];
  std::snprintf(expected, sizeof(expected), "%05d CTexCache::GetTex\r\n%05d CTexManage::GetTex\r\n",
                kInnermostLine, kMiddleLine);
  EXPECT_EQ(Log(), expected);
}

TEST_F(ExceptionLog, GuardInsideAHandlerLogsOnlyItsOwnException) {
  try {
    throw 1;
  } catch (int) {
    Quiet();  // runs while an exception is in flight, but none leaves it
  }
  EXPECT_FALSE(ExceptionLogStarted());
}

// A guard that is built while an exception unwinds logs only an exception that
// leaves it, not the one already in flight; each thread counts its own.
TEST_F(ExceptionLog, GuardsBuiltDuringUnwindingLogOnlyTheirOwnExceptionOnEveryThread) {
  struct Unwinding {
    ~Unwinding() {
      Quiet();  // built and left while "boom" unwinds: no line
      try {
        Middle();  // a second exception leaves two guards while the first is in flight
      } catch (const std::runtime_error&) {
      }
    }
  };
  auto run = [] {
    try {
      Unwinding u;
      throw 7;
    } catch (int) {
    }
  };
  char twoLines[128];
  std::snprintf(twoLines, sizeof(twoLines), "%05d CTexCache::GetTex\r\n%05d CTexManage::GetTex\r\n", kInnermostLine,
                kMiddleLine);
  run();
  EXPECT_EQ(Log(), twoLines);
  std::thread(run).join();
  EXPECT_EQ(Log(), std::string(twoLines) + twoLines);
}

TEST_F(ExceptionLog, GuardedCallLogsAndSwallows) {
  bool ran = false;
  EXPECT_FALSE(GuardedCall("FreeGameObjects", 88, [] { throw 5; }));
  EXPECT_TRUE(GuardedCall("FreeGameObjects", 89, [&] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_EQ(Log(), "00088 FreeGameObjects\r\n");
}

TEST_F(ExceptionLog, RaiseFatalErrorLogsItsTextAndThrowsError) {
  const int guardLine = __LINE__ + 2;
  try {
    GUARD("CTextureD3Df::GetFrame");
    RaiseFatalError("e75");
  } catch (const CTextException& e) {
    EXPECT_STREQ(e.what(), "error");
  }
  // The fatal line is the run's first: it starts the log and the guard appends.
  char expected[128];
  std::snprintf(expected, sizeof(expected), "fatal_error: e75\r\n%05d CTextureD3Df::GetFrame\r\n", guardLine);
  EXPECT_EQ(Log(), expected);
}

TEST_F(ExceptionLog, TextExceptionKeepsAtMost255Bytes) {
  std::string longText(400, 'x');
  CTextException e(longText.c_str());
  EXPECT_EQ(std::string(e.what()), std::string(255, 'x'));
}

struct FatalCase {
  const char* text;
  int code;
  const char* message;
};

const FatalCase kFatalCases[] = {
    {nullptr, 771, "程序初始化错误！"},
    {"x", 771, "程序初始化错误！"},
    {nullptr, 4097, "错误：内存不足！请确定您已经打开了Windows系统的虚拟内存。\n您可以尝试重新启动电脑后再运行游戏。"},
    {"data/charinfo.sbl", 4098, "错误：data/charinfo.sbl\n文件data/charinfo.sbl不存在！\n"},
    {"data/a.xml", 4099, "错误：data/a.xml\n文件data/a.xml被损坏！\n"},
    {nullptr, 4098, "错误：文件不存在！\n"},
    {nullptr, 4100,
     "显存不足，如果您使用板载显卡，请确定设置了允许使用AGP内存。\n"
     "同时请您确定没有同时启动其它的使用DirectX资源的程序(比如说其它的游戏，或视频播放器)。\n"
     "您可以重启Windows系统后再次尝试，同时请确认您已经安装了最新的显卡驱动程序。\n"
     "如果还是不能解决问题，请用800×600分辨率或使用2D模式进入游戏。"},
    {"初始化游戏失败！请确认你的DX版本(8.1以上)和显卡的驱动程序安装正确！", 0,
     "错误：初始化游戏失败！请确认你的DX版本(8.1以上)和显卡的驱动程序安装正确！\n"},
    {nullptr, 0, "错误："},
};

TEST_F(ExceptionLog, ShowFatalErrorShowsTheCodesMessageAndExitsWithOne) {
  for (const FatalCase& c : kFatalCases) {
    RecordedBoxes().clear();
    try {
      ShowFatalError(c.text, c.code);
      ADD_FAILURE() << "returned for code " << c.code;
    } catch (const ProgramExited& exited) {
      EXPECT_EQ(exited.code, 1);
    }
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text, c.message) << "code " << c.code;
    EXPECT_EQ(RecordedBoxes()[0].caption, "奥维克境");
    // The log keeps the message too, on one line.
    std::string line = "fatal_error: " + std::string(c.message);
    std::replace(line.begin(), line.end(), '\n', ' ');
    while (line.back() == ' ') line.pop_back();
    line += "\r\n";
    const std::string log = Log();
    EXPECT_TRUE(log.size() >= line.size() && log.compare(log.size() - line.size(), line.size(), line) == 0)
        << log;
  }
}

TEST_F(ExceptionLog, BadImageNamesThePackOrFallsBackToTheGenericMessage) {
  const struct {
    int pack;
    int picture;
    const char* message;
  } cases[] = {
      {10, 37,
       "读取图像文件items.sgl的37号图片时发生错误！\n此错误往往是由于图像文件被破坏造成的。\n"
       "您可以尝试重新安装补丁包或者下载安装完整的客户端包。"},
      {40, 2,
       "读取图像文件objects12.sgl的2号图片时发生错误！\n此错误往往是由于图像文件被破坏造成的。\n"
       "您可以尝试重新安装补丁包或者下载安装完整的客户端包。"},
      {4, 1,
       "读取图像文件错误！此错误往往是由于图像文件被破坏造成的。\n"
       "您可以尝试重新安装补丁包或者下载安装完整的客户端包。"},
  };
  for (const auto& c : cases) {
    RecordedBoxes().clear();
    SetFailingImage(c.pack, c.picture);
    EXPECT_THROW(ShowFatalError("ignored", 4101), ProgramExited);
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text, c.message) << "pack " << c.pack;
  }
}

TEST_F(ExceptionLog, PackNameTableCoversItsRanges) {
  const struct {
    int pack;
    const char* name;
  } cases[] = {{1, "smtiles.sgl"},   {5, "objects1.sgl"},  {8, "objects4.sgl"},  {19, "weapon3.sgl"},
               {23, "monster1.sgl"}, {27, "monster5.sgl"}, {33, "objects5.sgl"}, {37, "objects9.sgl"},
               {38, "objects10.sgl"}, {44, "objects16.sgl"}, {50, "effect.sgl"}, {0, nullptr},
               {13, nullptr},        {45, nullptr},        {51, nullptr}};
  for (const auto& c : cases) {
    char out[32];
    const char* name = GetPackFileName(c.pack, out, sizeof(out));
    if (c.name)
      EXPECT_STREQ(name, c.name) << "pack " << c.pack;
    else
      EXPECT_EQ(name, nullptr) << "pack " << c.pack;
  }
}

TEST_F(ExceptionLog, DisplayErrorShowsItsMessageAndExitsWithOne) {
  try {
    ShowDisplayErrorAndExit();
  } catch (const ProgramExited& exited) {
    EXPECT_EQ(exited.code, 1);
  }
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text,
            "异常：发生显示硬件错误，请确定您已经正确安装了最新的显卡和声卡驱动程序！\n"
            "您可以尝试重新启动电脑后再运行游戏，在很多情况下可以解决此问题。\n");
}
