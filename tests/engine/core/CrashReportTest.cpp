/*
 * Follows a crash report from the log section through the player's answer to the form that is
 * posted. Hooks stand in for the HTTP request, the dialog and program launches, and the settings
 * reader and the clock are replaced too; what the hooks receive is kept in the fixture for
 * comparison. RunCrashReport completes a section in the running program, while
 * RunDeferredCrashReport completes one already in the file. The signal tests crash a child
 * process, so they judge it by the log and by how it died. The context and hooks are process-wide
 * and must be reset after each test.
 */
#include "engine/core/CrashReport.h"

#include <csignal>
#include <cstring>
#include <map>

#include "engine/core/CrashTestSupport.h"
#include "platform/http/Http.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CrashDialog.h"
#include "platform/win32/FatalSignal.h"
#include "platform/win32/Launch.h"
#include "support/platform/Poll.h"

namespace {

// The reader handed to SetGameIniReader is a plain function, so its values live in a static that
// it can reach.
std::map<std::string, std::string>& GameIni() {
  static std::map<std::string, std::string> values;
  return values;
}

void ReadTestGameIni(const char* key, char* out, int size, const char* defaultValue) {
  auto it = GameIni().find(key);
  // A key set to an empty string is returned empty; only an absent key gives the default. The
  // address cases below depend on the difference.
  std::snprintf(out, size, "%s", it != GameIni().end() ? it->second.c_str() : defaultValue);
}

bool PlayerInGame(CrashReportPlayer& out) {
  out.areaName = "电信一区";
  out.serverName = "青龙";
  out.characterName = "小明";
  return true;
}

bool SettingsExist(CrashReportSettings& out) {
  out.screenWidth = 1024;
  out.colorDepth32 = true;
  out.light = true;
  out.weather = false;
  return true;
}

void NamedAdapter(char* out, int size) { std::snprintf(out, size, "Soft Adapter\r\n"); }
// Throws from inside the hardware report, to show that the text gathered so far is kept.
void FailingAdapter(char*, int) { throw std::runtime_error("lost device"); }

const char kEndLine[] = "\r\n---------------------------------------------------\r\n";

class CrashReport : public CrashFixture {
 protected:
  void SetUp() override {
    CrashFixture::SetUp();
    GameIni().clear();
    SetGameIniReader(ReadTestGameIni);
    platform::SetHttpHook([this](const platform::HttpRequest& request, std::string&) {
      m_posts.push_back(request);
      return m_postAnswered;
    });
    platform::SetCrashDialogHook([this](const platform::CrashDialogTexts& texts, std::string& answer) {
      m_dialogTitles.push_back(texts.title);
      answer = m_answer;
      return m_send;
    });
    platform::SetLaunchHook([this](const std::vector<std::string>& argv) {
      m_launched.push_back(argv);
      return true;
    });
    // With the start tick of 4000 set below, the report sees 66000 ms and prints a runtime of 66S.
    m_clock.now = 70000;
    g_CrashReportContext = CrashReportContext{};
    g_CrashReportContext.caption = "《奥维克境》官方正版-v3.0.0.52R";
    g_CrashReportContext.dxVersion = 0x801;
    g_CrashReportContext.startTick = 4000;
  }
  void TearDown() override {
    g_CrashReportContext = CrashReportContext{};
    // The hooks capture this fixture, so they must be gone before it is destroyed.
    platform::SetLaunchHook(nullptr);
    platform::SetCrashDialogHook(nullptr);
    platform::SetHttpHook(nullptr);
    SetGameIniReader(nullptr);
    CrashFixture::TearDown();
  }
  void AnswerDialog(const char* text) {
    m_send = true;
    m_answer = text;
  }
  bool LogExists() const { return std::filesystem::exists(m_log); }

  platform::ScopedManualClock m_clock;
  std::vector<platform::HttpRequest> m_posts;
  std::vector<std::string> m_dialogTitles;
  std::vector<std::vector<std::string>> m_launched;
  bool m_postAnswered = true;
  // False stands for a cancelled dialog, which is the case unless a test calls AnswerDialog.
  bool m_send = false;
  std::string m_answer;
};

}  // namespace

TEST(BugForm, LineEndsBecomeOneBreakAndTheValueIsFormEncoded) {
  // A line end swallows a "\n" right after it, so "\r\n" and "\n\n" give one break, but "\r\r"
  // gives two. The Chinese character is sent as its two GBK bytes, each escaped.
  const struct {
    const char* text;
    const char* body;
  } cases[] = {
      {"a\r\nb", "OrvekBug=a%3Cbr%3Eb"},
      {"a\rb", "OrvekBug=a%3Cbr%3Eb"},
      {"a\n\nb", "OrvekBug=a%3Cbr%3Eb"},
      {"a\r\rb", "OrvekBug=a%3Cbr%3E%3Cbr%3Eb"},
      {"x&OrvekBug=y", "OrvekBug=x%26OrvekBug%3Dy"},
      {"50% +1 a.b-c_d*", "OrvekBug=50%25+%2B1+a.b-c_d*"},
      {"无", "OrvekBug=%CE%DE"},
      {"", "OrvekBug="},
  };
  for (const auto& c : cases) {
    char body[10240];
    int length = BuildBugForm("OrvekBug", c.text, body, sizeof(body));
    EXPECT_STREQ(body, c.body) << c.text;
    EXPECT_EQ(length, static_cast<int>(std::strlen(c.body)));
  }
}

TEST(BugForm, BodyStopsAt10239CharactersWithoutCuttingAnEscape) {
  char body[10240];
  std::string plain(20000, 'a');
  // The terminator takes the last byte of the buffer, which leaves 10239 for "OrvekBug=" and the
  // value.
  EXPECT_EQ(BuildBugForm("OrvekBug", plain.c_str(), body, sizeof(body)), 10239);

  std::string escaped = "x" + std::string(5000, '&');  // 10 characters, then 3 per "&"
  int length = BuildBugForm("OrvekBug", escaped.c_str(), body, sizeof(body));
  // 10229 characters are left after the first 10, room for 3409 escapes of three. The last two
  // places stay empty because a further escape would not fit whole.
  EXPECT_EQ(length, 10 + 3 * 3409);
  EXPECT_EQ(std::string(body + length - 3), "%26");

  std::string breaks = "xx" + std::string(2000, '\r');  // 8 characters per "<br>"
  length = BuildBugForm("OrvekBug", breaks.c_str(), body, sizeof(body));
  // 10228 characters are left after the first 11, room for 1278 breaks of eight. The remaining
  // four could hold "%3C", but a break goes in whole or not at all.
  EXPECT_EQ(length, 11 + 8 * 1278);
  EXPECT_EQ(std::string(body + length - 8), "%3Cbr%3E");
}

TEST_F(CrashReport, PostBugReportBuildsTheAddressFromTheSettings) {
  const struct {
    const char* feedBack;  // nullptr: the default
    const char* fileName;
    const char* url;       // nullptr: nothing is sent and the answer is false
  } cases[] = {
      {"a.cn", nullptr, nullptr},
      {nullptr, "b.as", nullptr},
      {"", nullptr, nullptr},
      {nullptr, nullptr, "http://bugs.orvek.example/app/bug/bug.asp"},
      {"Bugs.Example.COM", nullptr, "http://bugs.example.com/app/bug/bug.asp"},
      {"https://bugs.example.com", "/report/bug.php", "https://bugs.example.com/report/bug.php"},
      {"http://bugs.example.com:8080/", nullptr, "http://bugs.example.com:8080/app/bug/bug.asp"},
  };
  for (const auto& c : cases) {
    // Values from the previous row would otherwise hide the defaults this row may rely on.
    GameIni().clear();
    if (c.feedBack) GameIni()["FeedBack"] = c.feedBack;
    if (c.fileName) GameIni()["FDFileName"] = c.fileName;
    m_posts.clear();
    EXPECT_EQ(PostBugReport("line1\r\nline2&x"), c.url != nullptr);
    if (!c.url) {
      EXPECT_TRUE(m_posts.empty()) << c.feedBack;
      continue;
    }
    ASSERT_EQ(m_posts.size(), 1u);
    EXPECT_EQ(m_posts[0].method, "POST");
    EXPECT_EQ(m_posts[0].url, c.url);
    EXPECT_EQ(m_posts[0].body, "OrvekBug=line1%3Cbr%3Eline2%26x");
    EXPECT_EQ(m_posts[0].headers, "Accept:*/*\r\nContent-Type:application/x-www-form-urlencoded\r\n");
  }
  m_postAnswered = false;
  GameIni().clear();
  EXPECT_FALSE(PostBugReport("x"));
}

TEST_F(CrashReport, HardwareTextEndsWithTheAdapterReportOrWhereItFailed) {
  char text[16384];
  GetHwInformation(text, sizeof(text));
  std::string hw = text;
  EXPECT_EQ(hw.rfind("CPU: ", 0), 0u);
  EXPECT_NE(hw.find("\r\nOS: "), std::string::npos);
  EXPECT_NE(hw.find("\r\nmem(F/T): "), std::string::npos);
  EXPECT_NE(hw.find(",PF:"), std::string::npos);
  EXPECT_EQ(hw.find("Viedo"), std::string::npos);  // no renderer

  // The memory figures may move between two reads: compare what follows them.
  auto afterMemory = [](const std::string& t) { return t.substr(t.find("\r\n", t.find("mem(F/T): ")) + 2); };
  // With no adapter callback set, the text ends right after the memory line.
  ASSERT_EQ(afterMemory(hw), "");
  g_CrashReportContext.getAdapterInfo = NamedAdapter;
  GetHwInformation(text, sizeof(text));
  EXPECT_EQ(afterMemory(text), "Viedo: Soft Adapter\r\n");

  g_CrashReportContext.getAdapterInfo = FailingAdapter;
  GetHwInformation(text, sizeof(text));
  // The label is written before the callback runs, so it remains when the callback throws. The
  // exception does not get out, nor does it start a log section.
  EXPECT_EQ(afterMemory(text), "Viedo: ");
  EXPECT_FALSE(ExceptionLogStarted());
}

TEST_F(CrashReport, CancelledDialogWritesNoReasonAndSendsNothing) {
  g_CrashReportContext.getPlayer = PlayerInGame;
  g_CrashReportContext.getSettings = SettingsExist;
  LogException("WinMain", 12);
  EXPECT_EQ(RunCrashReport(), 0);

  std::string log = Log();
  // The version number is printed in hexadecimal. The config line reflects SettingsExist: width
  // 1024, 32 for the colour depth, "lt" for light on and "nwt" for weather off.
  const std::string head =
      "00012 WinMain\r\n"
      "WinMain\r\n\r\n"
      "------------\r\nNo Reason!\r\n------------\r\n"
      "\r\nversion: 《奥维克境》官方正版-v3.0.0.52R"
      "\r\ndxver: 801"
      "\r\nruntime: 66S"
      "\r\nArea:电信一区 Server:青龙\r\nName:小明"
      "\r\nconfig: D3D,1024,32,lt,nwt\r\n"
      "CPU: ";
  // Only the start and the end are compared, because the hardware lines between them differ from
  // machine to machine.
  EXPECT_EQ(log.substr(0, head.size()), head);
  ASSERT_GE(log.size(), sizeof(kEndLine) - 1);
  EXPECT_EQ(log.substr(log.size() - (sizeof(kEndLine) - 1)), kEndLine);
  ASSERT_EQ(m_dialogTitles.size(), 1u);
  EXPECT_EQ(m_dialogTitles[0], "<<奥维克境>>异常报告");
  EXPECT_TRUE(m_posts.empty());
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(CrashReport, BeforeTheGameNeitherPlayerNorSettingsLineIsWritten) {
  LogException("WinMain", 3);
  RunCrashReport();
  std::string log = Log();
  // The line break before the hardware text belongs to the config line, so without that line the
  // runtime and "CPU: " run together.
  EXPECT_NE(log.find("\r\nruntime: 66SCPU: "), std::string::npos) << log;
}

TEST_F(CrashReport, AnsweredReportIsSentAndTheLogDeleted) {
  // An empty answer that is sent is logged with a one-character reason, %CE%DE in the form,
  // whereas cancelling logs "No Reason!".
  AnswerDialog("");  // Send with nothing typed
  LogException("WinMain", 12);
  RunCrashReport();
  ASSERT_EQ(m_posts.size(), 1u);
  const std::string& body = m_posts[0].body;
  EXPECT_EQ(body.rfind("OrvekBug=00012+WinMain%3Cbr%3EWinMain%3Cbr%3E%3Cbr%3E------------%3Cbr%3EReason%3A%3Cbr%3E"
                       "%CE%DE%3Cbr%3E------------%3Cbr%3E%3Cbr%3Eversion%3A+",
                       0),
            0u)
      << body;
  // The log goes only after a successful post; the next test shows that a failed one keeps it.
  EXPECT_FALSE(LogExists());
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_TRUE(m_launched.empty());
}

TEST_F(CrashReport, FailedPostTellsThePlayerAndOpensTheLog) {
  AnswerDialog("打开背包时");
  m_postAnswered = false;
  GameIni()["SupportMail"] = "help@example.com";
  LogException("WinMain", 12);
  RunCrashReport();
  ASSERT_EQ(m_posts.size(), 1u);
  // The message asks the player to mail this file, so it has to survive the failed post.
  EXPECT_TRUE(LogExists());
  EXPECT_NE(Log().find("------------\r\nReason:\r\n打开背包时\r\n------------\r\n"), std::string::npos);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].caption, "提交错误");
  EXPECT_EQ(RecordedBoxes()[0].text,
            "无法自动提交错误报告，可能的原因是网络错误。\r\n请把启动目录下的exception.log文件以邮件形式提交到以下地址："
            "help@example.com");
  ASSERT_EQ(m_launched.size(), 1u);
  // The log is launched by its resolved path, so the expected value is resolved in the same way.
  EXPECT_EQ(m_launched[0], (std::vector<std::string>{"xdg-open", std::filesystem::canonical(m_log).string()}));
}

TEST_F(CrashReport, LogThatCannotBeOpenedAsksNobody) {
  // The folder "gone" does not exist, so the log cannot be created there.
  std::string missing = m_dir + "/gone/exception.log";
  SetExceptionLogPath(missing.c_str());
  AnswerDialog("x");
  EXPECT_EQ(RunCrashReport(), 0);
  EXPECT_TRUE(m_dialogTitles.empty());
  EXPECT_TRUE(m_posts.empty());
}

TEST_F(CrashReport, LongAnswerIsCutTo799Bytes) {
  AnswerDialog(std::string(2000, 'z').c_str());
  m_postAnswered = false;  // keeps the log
  LogException("WinMain", 1);
  RunCrashReport();
  // The line break straight after the last z shows that nothing beyond byte 799 got in.
  EXPECT_NE(Log().find("Reason:\r\n" + std::string(799, 'z') + "\r\n---"), std::string::npos);
}

TEST_F(CrashReport, DeferredReportAddsTheAnswerAndSendsOrStaysQuiet) {
  const std::string section = "00000 signal 11 SIGSEGV\r\nWinMain\r\n\r\n";
  { std::ofstream(m_log, std::ios::binary) << section; }
  EXPECT_EQ(RunDeferredCrashReport(), 0);  // cancelled
  // Cancelling leaves the file untouched here, whereas RunCrashReport would add a "No Reason!"
  // block.
  EXPECT_EQ(Log(), section);
  EXPECT_TRUE(m_posts.empty());

  AnswerDialog("战斗中");
  m_postAnswered = false;
  RunDeferredCrashReport();
  std::string log = Log();
  // The hardware text follows the reason directly: a deferred report adds no version, runtime,
  // player or config lines.
  EXPECT_EQ(log.rfind(section + "------------\r\nReason:\r\n战斗中\r\n------------\r\nCPU: ", 0), 0u) << log;
  EXPECT_EQ(log.substr(log.size() - (sizeof(kEndLine) - 1)), kEndLine);
  ASSERT_EQ(m_posts.size(), 1u);
  EXPECT_EQ(m_posts[0].body.rfind("OrvekBug=00000+signal+11+SIGSEGV%3Cbr%3E", 0), 0u);
  EXPECT_EQ(RecordedBoxes().size(), 1u);
}

using FatalSignalDeathTest = CrashReport;

// Lines a batch gathered on the crashing thread are written before the section.
TEST_F(FatalSignalDeathTest, HandlerWritesTheLinesABatchGatheredFirst) {
  // The statement runs in a child process, so nothing its hooks record reaches this one; the log
  // on disk does. Being killed by SIGSEGV shows that the handler still lets the signal end the
  // process.
  EXPECT_EXIT(
      {
        platform::SetFatalSignalRestart(false);
        InstallFatalSignalHandlers(nullptr);
        CExceptionLogBatch batch;
        LogException("CGameControl::GCL_DoMsg", 12);
        std::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EQ(Log().rfind("00012 CGameControl::GCL_DoMsg\r\n00000 signal 11 SIGSEGV\r\nWinMain\r\n", 0), 0u) << Log();
}

TEST_F(FatalSignalDeathTest, HandlerWritesTheSectionAndDiesOfTheSignal) {
  { std::ofstream(m_log, std::ios::binary) << "previous run\r\n"; }
  // Started from the present tick, the child dies within its first second, which gives the fixed
  // runtime of 0S expected below.
  g_CrashReportContext.startTick = platform::SignalSafeTickCount();
  EXPECT_EXIT(
      {
        platform::SetFatalSignalRestart(false);
        InstallFatalSignalHandlers(nullptr);
        std::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  // The text of the previous run is gone, since nothing had been logged in this run before the
  // signal. The handler's section has no player, config or hardware lines.
  EXPECT_EQ(Log(),
            "00000 signal 11 SIGSEGV\r\n"
            "WinMain\r\n\r\n"
            "------------\r\nNo Reason!\r\n------------\r\n"
            "\r\nversion: 《奥维克境》官方正版-v3.0.0.52R"
            "\r\ndxver: 801"
            "\r\nruntime: 0S" +
                std::string(kEndLine));
}

TEST_F(FatalSignalDeathTest, HandlerAppendsToAStartedLogAndRestartsTheProgramForTheReport) {
  // The "program" is a script that records how it was started.
  std::string program = m_dir + "/program.sh";
  std::string marker = m_dir + "/started";
  { std::ofstream(program) << "#!/bin/sh\necho \"$@\" > '" << marker << "'\n"; }
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // Starts the log in this run, so the handler must append to it and not replace it.
  LogException("CInput::WndMessage", 204);
  EXPECT_EXIT(
      {
        platform::SetFatalSignalRestart(true);
        InstallFatalSignalHandlers(program.c_str());
        std::abort();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  EXPECT_EQ(Log().rfind("00204 CInput::WndMessage\r\n00000 signal 6 SIGABRT\r\nWinMain\r\n\r\n", 0), 0u);
  // The re-started process runs on its own: its line is awaited.
  std::string started;
  // Waiting for the line end, and not just for the file, avoids reading it while the script is
  // still writing.
  test::PollUntil([&] { return (started = ReadWholeFile(marker)).find('\n') != std::string::npos; }, 60000);
  EXPECT_EQ(started, "--crash-report\n");
}
