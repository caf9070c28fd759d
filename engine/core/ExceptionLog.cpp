#include "engine/core/ExceptionLog.h"

#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/core/BoundedText.h"
#include "engine/core/NumberFormat.h"
#include "platform/win32/FatalSignal.h"

namespace {

char g_szLogPath[512] = "../exception.log";
// Read by the fatal-signal handler, hence sig_atomic_t.
volatile std::sig_atomic_t g_bLogStarted = 0;

// The log as LogException keeps it open between lines (-1: none), so that a
// line is one write instead of an open, a write and a close. Before each line
// the file is checked for removal, and a removed log is opened again at its
// path: lines written after a removal land in the new file, none is lost. The
// mutex keeps one thread from closing the file while another writes to it.
// The path may be relative: the program changes its working folder once, at
// start, before anything is logged.
std::mutex g_logMutex;
int g_nLogFile = -1;

void CloseKeptLog() {
  std::lock_guard<std::mutex> lock(g_logMutex);
  platform::SignalSafeClose(g_nLogFile);
  g_nLogFile = -1;
}

// Writes whole lines to the kept log: one check and one write.
void WriteLines(const char* text, size_t length) noexcept {
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (g_nLogFile >= 0 && platform::SignalSafeFileRemoved(g_nLogFile)) {
    platform::SignalSafeClose(g_nLogFile);
    g_nLogFile = -1;
  }
  if (g_nLogFile < 0) {
    bool first = !g_bLogStarted;
    g_bLogStarted = 1;
    g_nLogFile = platform::SignalSafeOpenAppend(g_szLogPath, first);
    if (g_nLogFile < 0) return;  // the lines are lost; the next ones try again
  }
  platform::SignalSafeWriteAll(g_nLogFile, text, length);
}

// The lines a thread logged while a CExceptionLogBatch lives on it, not yet
// written. Plain thread-local memory, so that the fatal-signal writer can
// write them without a lock.
struct PendingLines {
  int batches = 0;
  size_t length = 0;
  char text[4096];
};
thread_local PendingLines t_pending;

void WritePending() noexcept {
  if (t_pending.length == 0) return;
  WriteLines(t_pending.text, t_pending.length);
  t_pending.length = 0;
}

WORD g_wFailingPack = 0;
WORD g_wFailingPicture = 0;

int StandardErrorBox(HWND, const char* text, const char* caption, UINT) {
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  return 1;  // IDOK
}

MessageBoxFunction g_pfnMessageBox = StandardErrorBox;

void ExitProcess(int code) { std::exit(code); }

ExitFunction g_pfnExit = ExitProcess;

[[noreturn]] void EndProgram() {
  g_pfnExit(1);
  std::exit(1);  // an installed function is expected not to return
}

// Messages of ShowFatalError. keepStart: the message begins with "错误：" and
// the caller's text; withText: the text appears again between middle and end.
struct FatalMessage {
  int code;
  bool keepStart;
  const char* middle;
  bool withText;
  const char* end;
};

const FatalMessage kFatalMessages[] = {
    {FATAL_INIT_FAILED, false, "程序初始化错误！", false, ""},
    {FATAL_OUT_OF_MEMORY, true,
     "内存不足！请确定您已经打开了Windows系统的虚拟内存。\n您可以尝试重新启动电脑后再运行游戏。", false, ""},
    {FATAL_MISSING_FILE, true, "文件", true, "不存在！\n"},
    {FATAL_DAMAGED_FILE, true, "文件", true, "被损坏！\n"},
    {FATAL_NO_VIDEO_MEMORY, false,
     "显存不足，如果您使用板载显卡，请确定设置了允许使用AGP内存。\n"
     "同时请您确定没有同时启动其它的使用DirectX资源的程序(比如说其它的游戏，或视频播放器)。\n"
     "您可以重启Windows系统后再次尝试，同时请确认您已经安装了最新的显卡驱动程序。\n"
     "如果还是不能解决问题，请用800×600分辨率或使用2D模式进入游戏。",
     false, ""},
};

// The file names of the image packs a fatal image error can name.
const SNameRun kPackNames[] = {
    {1, 1, "smtiles.sgl", 0},     {2, 2, "tiles.sgl", 0},        {3, 3, "interface.sgl", 0},
    {5, 8, "objects%d.sgl", 1},   {9, 9, "dnitems.sgl", 0},      {10, 10, "items.sgl", 0},
    {11, 11, "stateitem.sgl", 0}, {12, 12, "human1.sgl", 0},     {15, 15, "hair1.sgl", 0},
    {17, 19, "weapon%d.sgl", 1},  {21, 21, "npc1.sgl", 0},       {23, 27, "monster%d.sgl", 1},
    {30, 30, "magic1.sgl", 0},    {31, 31, "magic2.sgl", 0},     {33, 44, "objects%d.sgl", 5},
    {48, 48, "pattern1.sgl", 0},  {49, 49, "others.sgl", 0},     {50, 50, "effect.sgl", 0},
};

void FormatBadImageMessage(char* out, int size) {
  char pack[32];
  if (!GetPackFileName(g_wFailingPack, pack, sizeof(pack))) {
    BoundedCopy(out, size,
             "读取图像文件错误！此错误往往是由于图像文件被破坏造成的。\n"
             "您可以尝试重新安装补丁包或者下载安装完整的客户端包。");
    return;
  }
  std::snprintf(out, size,
                "读取图像文件%s的%d号图片时发生错误！\n此错误往往是由于图像文件被破坏造成的。\n"
                "您可以尝试重新安装补丁包或者下载安装完整的客户端包。",
                pack, static_cast<int>(g_wFailingPicture));
}

void FormatFatalMessage(const char* text, int code, char* out, int size) {
  const char* detail = text ? text : "";
  BoundedCopy(out, size, "错误：");
  if (text) {
    BoundedAppend(out, size, text);
    BoundedAppend(out, size, "\n");
  }
  if (code == FATAL_BAD_IMAGE) {
    FormatBadImageMessage(out, size);
    return;
  }
  for (const FatalMessage& m : kFatalMessages) {
    if (m.code != code) continue;
    if (!m.keepStart) out[0] = '\0';
    BoundedAppend(out, size, m.middle);
    if (m.withText) BoundedAppend(out, size, detail);
    BoundedAppend(out, size, m.end);
    return;
  }
}

}  // namespace

void SetExceptionLogPath(const char* path) {
  WritePending();  // they belong to the log they were logged for
  CloseKeptLog();
  BoundedCopy(g_szLogPath, sizeof(g_szLogPath), path ? path : "../exception.log");
  g_bLogStarted = 0;
}

const char* GetExceptionLogPath() { return g_szLogPath; }

bool ExceptionLogStarted() noexcept { return g_bLogStarted != 0; }

FILE* OpenExceptionLog() noexcept {
  WritePending();  // the piece comes after the lines logged before it
  FILE* file = std::fopen(g_szLogPath, g_bLogStarted ? "a+" : "w");
  g_bLogStarted = 1;
  return file;
}

// One write of the whole line to the kept file, without a stdio stream, or the
// line kept for its batch's one write: the network's dropped messages come
// here one by one, and a stream's buffer or an open and close for each line
// cost more than the line.
void LogException(const char* name, int line) noexcept {
  char text[1024];
  int n = std::snprintf(text, sizeof(text), "%05d %s\r\n", line, name ? name : "");
  if (n < 0) return;
  if (n >= static_cast<int>(sizeof(text))) {  // a cut line still ends as a line
    n = static_cast<int>(sizeof(text)) - 1;
    text[n - 2] = '\r';
    text[n - 1] = '\n';
  }
  if (t_pending.batches > 0) {
    if (t_pending.length + static_cast<size_t>(n) > sizeof(t_pending.text)) WritePending();
    std::memcpy(t_pending.text + t_pending.length, text, static_cast<size_t>(n));
    t_pending.length += static_cast<size_t>(n);
    return;
  }
  WriteLines(text, static_cast<size_t>(n));
}

CExceptionLogBatch::CExceptionLogBatch() noexcept { ++t_pending.batches; }

CExceptionLogBatch::~CExceptionLogBatch() {
  if (--t_pending.batches == 0) WritePending();
}

void WritePendingExceptionLinesInSignal() noexcept {
  if (t_pending.length == 0) return;
  size_t length = t_pending.length;
  t_pending.length = 0;
  bool first = !g_bLogStarted;
  g_bLogStarted = 1;
  platform::SignalSafeWriteFile(g_szLogPath, t_pending.text, length, first);
}

CTextException::CTextException(const char* text) noexcept { BoundedCopy(m_szText, sizeof(m_szText), text); }

void SetMessageBoxFunction(MessageBoxFunction fn) { g_pfnMessageBox = fn ? fn : StandardErrorBox; }

int ShowMessageBox(HWND owner, const char* text, const char* caption) {
  return g_pfnMessageBox(owner, text, caption, 0);  // an OK button
}

void SetExitFunction(ExitFunction fn) { g_pfnExit = fn ? fn : ExitProcess; }

void ExitProgram(int code) {
  g_pfnExit(code);
  std::exit(code);  // an installed function is expected not to return
}

void ShowMessage(const char* text) { ShowMessageBox(nullptr, text, "奥维克境"); }

void DebugPrint(const char* format, ...) {
  if (!std::getenv("ORVEK_DEBUG")) return;
  char buffer[8192];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  std::fputs(buffer, stderr);
}

void SetFailingImage(int pack, int picture) {
  g_wFailingPack = static_cast<WORD>(pack);
  g_wFailingPicture = static_cast<WORD>(picture);
}

const char* GetPackFileName(int pack, char* out, int size) { return FormatRunName(kPackNames, pack, out, size); }

// The message goes to the log too, on one line, with the path that was looked
// at when the message names only the file: a box can be closed unread, and
// without a display it reaches standard error alone.
void ShowFatalError(const char* text, int code, const char* path) {
  char message[2048];
  FormatFatalMessage(text, code, message, sizeof(message));
  if (FILE* file = OpenExceptionLog()) {
    std::string line(message);
    std::replace(line.begin(), line.end(), '\n', ' ');
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (path) line += std::string(" (") + path + ")";
    std::fprintf(file, "fatal_error: %s\r\n", line.c_str());
    std::fclose(file);
  }
  ShowMessage(message);
  EndProgram();
}

void ShowDisplayErrorAndExit() {
  ShowMessage(
      "异常：发生显示硬件错误，请确定您已经正确安装了最新的显卡和声卡驱动程序！\n"
      "您可以尝试重新启动电脑后再运行游戏，在很多情况下可以解决此问题。\n");
  EndProgram();
}

void RaiseFatalError(const char* text) {
  // Through the first-write rule: appended to an old log and then truncated by
  // the guard's first line, the fatal line would be lost.
  FILE* file = OpenExceptionLog();
  if (file) {
    std::fprintf(file, "fatal_error: %s\r\n", text ? text : "");
    std::fclose(file);
  }
  throw CTextException("error");
}
