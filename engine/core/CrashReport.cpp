/*
 * Writes a crash section to the exception log and sends the log to a feedback form. After an
 * exception, RunCrashReport writes the whole section with stdio, asks the player in between and
 * posts only if the player agreed. After a fatal signal, WriteSignalSection formats a shorter
 * section in a static buffer, and RunDeferredCrashReport adds the player's reason and the hardware
 * text later. Both hand over to SendLog, which deletes the log once it is posted and otherwise
 * points the player to mail. Game facts come from g_CrashReportContext, whose providers may be
 * unset.
 */
#include "engine/core/CrashReport.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/BoundedText.h"
#include "engine/core/ExceptionLog.h"
#include "platform/http/Http.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CrashDialog.h"
#include "platform/win32/FatalSignal.h"
#include "platform/win32/Launch.h"
#include "platform/win32/SystemInfo.h"

CrashReportContext g_CrashReportContext;

namespace {

const char kNoReason[] = "------------\r\nNo Reason!\r\n------------\r\n";
const char kHeading[] = "WinMain\r\n\r\n";
const char kEndLine[] = "\r\n---------------------------------------------------\r\n";
const char kFormHeaders[] = "Accept:*/*\r\nContent-Type:application/x-www-form-urlencoded\r\n";

const char kDefaultFeedBack[] = "bugs.orvek.example";
const char kDefaultFormPath[] = "app/bug/bug.asp";
const char kDefaultSupportMail[] = "support@orvek.example";
constexpr long kPostTimeoutMs = 20000;
constexpr int kMaxAnswer = 799;   // the description field holds 800 bytes with its terminator
constexpr int kMaxLogRead = 8000;

const char* const kDialogLines[] = {
    "很遗憾，程序出现严重错误，必须关闭。",
    "假如是第一次碰到该类问题的您可以填写您认为产生该该错误",
    "错误的原因,然后点击发送。假如已经发送过该错误的话您也",
    "可以直接点击取消。非常感谢您对我们工作的支持！",
    "已经发送过该情况过点击这里",
    "第一次出现该情况点击这里",
};

void DefaultGameIniReader(const char*, char* out, int size, const char* defaultValue) {
  BoundedCopy(out, size, defaultValue);
}

GameIniReader g_pfnReadGameIni = DefaultGameIniReader;

void AppendFormat(char* out, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Appends at the terminator, so out must already hold a terminated text. Once the buffer is full,
// further calls change nothing; a piece that fits only in part is cut by vsnprintf, which still
// terminates it.
void AppendFormat(char* out, int size, const char* format, ...) {
  size_t used = std::strlen(out);
  if (used + 1 >= static_cast<size_t>(size)) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(out + used, size - used, format, args);
  va_end(args);
}

// "%dM/%dM" with available and total in MB, "%dk/%dM" when less than 1 MB is available.
void AppendMemoryPair(char* out, int size, const char* prefix, size_t avail, size_t total, const char* end) {
  int totalMb = static_cast<int>(total >> 20);
  // With 512 KB free of 2,048 MB this prints "512k/2048M"; a plain shift to MB would show 0.
  if (avail < (1u << 20))
    AppendFormat(out, size, "%s%dk/%dM%s", prefix, static_cast<int>(avail >> 10), totalMb, end);
  else
    AppendFormat(out, size, "%s%dM/%dM%s", prefix, static_cast<int>(avail >> 20), totalMb, end);
}

void WritePiece(FILE* log, const char* text) { std::fputs(text, log); }

// The pieces after the reason that the game can tell: version to settings.
void WriteGamePieces(FILE* log) {
  const CrashReportContext& ctx = g_CrashReportContext;
  char piece[1024];
  std::snprintf(piece, sizeof(piece), "\r\nversion: %s", ctx.caption ? ctx.caption : "");
  WritePiece(log, piece);
  std::snprintf(piece, sizeof(piece), "\r\ndxver: %x", static_cast<unsigned>(ctx.dxVersion));
  WritePiece(log, piece);
  // The tick counter wraps after about 49.7 days; the unsigned subtraction still gives the right
  // span across one wrap.
  std::snprintf(piece, sizeof(piece), "\r\nruntime: %dS", static_cast<int>((GetTickCount() - ctx.startTick) / 1000));
  WritePiece(log, piece);
  CrashReportPlayer player;
  // An unset provider or a false answer drops the line instead of printing empty fields.
  if (ctx.getPlayer && ctx.getPlayer(player)) {
    std::snprintf(piece, sizeof(piece), "\r\nArea:%s Server:%s\r\nName:%s", player.areaName, player.serverName,
                  player.characterName);
    WritePiece(log, piece);
  }
  CrashReportSettings settings;
  if (ctx.getSettings && ctx.getSettings(settings)) {
    std::snprintf(piece, sizeof(piece), "\r\nconfig: %s,%s,%s,%s,%s\r\n", "D3D",
                  settings.screenWidth == 1024 ? "1024" : "800", settings.colorDepth32 ? "32" : "16",
                  settings.light ? "lt" : "nlt", settings.weather ? "wt" : "nwt");
    WritePiece(log, piece);
  }
}

void WriteHardwarePiece(FILE* log) {
  static char hardware[16384];
  GetHwInformation(hardware, sizeof(hardware));
  WritePiece(log, hardware);
}

void WriteReasonPiece(FILE* log, const char* answer) {
  if (!answer) {
    WritePiece(log, kNoReason);
    return;
  }
  WritePiece(log, "------------\r\nReason:\r\n");
  WritePiece(log, answer);
  WritePiece(log, "\r\n------------\r\n");
}

// Asks the player; the answer (cut to fit size, "无" for an empty one) or
// false when cancelled.
bool AskPlayer(char* answer, int size) {
  platform::CrashDialogTexts texts;
  texts.title = "<<奥维克境>>异常报告";
  texts.lines = kDialogLines;
  texts.lineCount = static_cast<int>(sizeof(kDialogLines) / sizeof(kDialogLines[0]));
  texts.prompt = "请您描述一下产生时的情况：";
  texts.sendButton = "发    送";
  texts.cancelButton = "取    消";
  std::string text;
  if (!platform::CrashDialog(texts, text)) return false;
  BoundedCopy(answer, size, text.empty() ? "无" : text.c_str());
  return true;
}

// Reads the log back, posts it and tells the player when that failed.
void SendLog() {
  static char text[kMaxLogRead + 1];
  text[0] = '\0';
  if (FILE* log = std::fopen(GetExceptionLogPath(), "r")) {
    size_t n = std::fread(text, 1, kMaxLogRead, log);
    text[n] = '\0';
    std::fclose(log);
  }
  // The log goes only after a successful post, because the failure path below asks the player to
  // mail that file.
  if (PostBugReport(text)) {
    std::remove(GetExceptionLogPath());
    return;
  }
  char mail[128];
  g_pfnReadGameIni("SupportMail", mail, sizeof(mail), kDefaultSupportMail);
  char message[512];
  std::snprintf(message, sizeof(message),
                "无法自动提交错误报告，可能的原因是网络错误。\r\n请把启动目录下的exception.log文件以邮件形式提交到以下地址：%s",
                mail);
  ShowMessageBox(nullptr, message, "提交错误");
  platform::OpenLocalFile(GetExceptionLogPath());
}

// Form encoding of one byte: unreserved characters stay, a blank is "+".
int EncodeFormByte(unsigned char c, char* out) {
  static const char kHex[] = "0123456789ABCDEF";
  bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.' || c == '*';
  if (plain) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c == ' ') {
    out[0] = '+';
    return 1;
  }
  out[0] = '%';
  out[1] = kHex[c >> 4];
  out[2] = kHex[c & 15];
  return 3;
}

// Appends the encoding of text when all of it fits; false when it doesn't.
bool AppendEncoded(const char* text, char* out, int& length, int limit) {
  // The first pass only measures: text is written whole or not at all, which keeps an escape from
  // being cut at the limit.
  char scratch[3];
  int need = 0;
  for (const char* p = text; *p; ++p) need += EncodeFormByte(static_cast<unsigned char>(*p), scratch);
  if (length + need > limit) return false;
  for (const char* p = text; *p; ++p) length += EncodeFormByte(static_cast<unsigned char>(*p), out + length);
  return true;
}

// The async-signal-safe half of the report: preallocated buffer, no stdio.
char g_signalSection[4096];

// Digits come out lowest first and are reversed below: 26 in base 16 gives a, then 1, and so "1a".
// The do loop gives 0 one digit, and 24 places are enough for a 64-bit decimal value, which has at
// most 20.
size_t AppendUnsigned(char* out, size_t size, unsigned long long value, unsigned base, int minDigits) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value > 0 && n < 24);
  while (n < minDigits && n < 24) digits[n++] = '0';
  char text[25];
  for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
  text[n] = '\0';
  return BoundedAppend(out, size, text);
}

// Runs inside the signal handler, where the fault may have struck in the middle of malloc or
// stdio, so calling either could hang. Hence the static buffer and the hand-made number
// formatting. Keep the context's providers and the player's dialog out of here.
void WriteSignalSection(int signalNumber, const char* signalName) {
  WritePendingExceptionLinesInSignal();
  char* out = g_signalSection;
  const size_t size = sizeof(g_signalSection);
  const CrashReportContext& ctx = g_CrashReportContext;
  out[0] = '\0';
  // The log line shape "%05d %s\r\n", with line 0.
  BoundedAppend(out, size, "00000 signal ");
  AppendUnsigned(out, size, static_cast<unsigned>(signalNumber), 10, 1);
  BoundedAppend(out, size, " ");
  BoundedAppend(out, size, signalName);
  BoundedAppend(out, size, "\r\n");
  BoundedAppend(out, size, kHeading);
  BoundedAppend(out, size, kNoReason);
  BoundedAppend(out, size, "\r\nversion: ");
  BoundedAppend(out, size, ctx.caption);
  BoundedAppend(out, size, "\r\ndxver: ");
  AppendUnsigned(out, size, ctx.dxVersion, 16, 1);
  BoundedAppend(out, size, "\r\nruntime: ");
  AppendUnsigned(out, size, (platform::SignalSafeTickCount() - ctx.startTick) / 1000, 10, 1);
  BoundedAppend(out, size, "S");
  size_t length = BoundedAppend(out, size, kEndLine);
  platform::SignalSafeWriteFile(GetExceptionLogPath(), out, length, !ExceptionLogStarted());
}

}  // namespace

void SetGameIniReader(GameIniReader reader) { g_pfnReadGameIni = reader ? reader : DefaultGameIniReader; }

void GetHwInformation(char* out, int size) {
  GUARD("GetHwInformation");
  if (size <= 0) return;
  // AppendFormat looks for the end of the text, so the buffer must start as an empty string.
  out[0] = '\0';
  platform::CpuInfo cpu;
  platform::GetCpuInfo(cpu);
  AppendFormat(out, size, "CPU: %dMHz,%s,%s\r\n", cpu.mhz, cpu.vendor, cpu.name);
  OSVERSIONINFO os;
  GetVersionEx(&os);
  AppendFormat(out, size, "OS: %u,%u,%u,%u\r\n", os.dwMajorVersion, os.dwMinorVersion, os.dwBuildNumber,
               os.dwPlatformId);
  MEMORYSTATUS mem;
  GlobalMemoryStatus(&mem);
  AppendFormat(out, size, "mem(F/T): %d%%,", static_cast<int>(mem.dwMemoryLoad));
  AppendMemoryPair(out, size, "", mem.dwAvailPhys, mem.dwTotalPhys, ",");
  AppendMemoryPair(out, size, "PF:", mem.dwAvailPageFile, mem.dwTotalPageFile, ",");
  AppendMemoryPair(out, size, "V:", mem.dwAvailVirtual, mem.dwTotalVirtual, "\r\n");
  if (!g_CrashReportContext.getAdapterInfo) return;
  AppendFormat(out, size, "Viedo: ");
  char adapter[1000] = {};
  try {
    g_CrashReportContext.getAdapterInfo(adapter, sizeof(adapter));
  } catch (...) {
    return;  // the text ends here
  }
  adapter[sizeof(adapter) - 1] = '\0';
  AppendFormat(out, size, "%s", adapter);
}

int BuildBugForm(const char* field, const char* text, char* out, int size) {
  if (size <= 0) return 0;
  int limit = size - 1;
  int length = 0;
  bool fits = AppendEncoded(field, out, length, limit) && length < limit;
  if (fits) out[length++] = '=';
  char previous = 0;
  // The variable previous also moves on when a line feed is skipped, so a run of line feeds yields
  // a single break. "a\r\nb" becomes "a%3Cbr%3Eb": the carriage return gives the break, the line
  // feed none, and the angle brackets are escaped like other bytes.
  for (const char* p = text ? text : ""; fits && *p; previous = *p++) {
    bool lineEnd = *p == '\r' || *p == '\n';
    if (*p == '\n' && (previous == '\r' || previous == '\n')) continue;
    char one[2] = {*p, '\0'};
    fits = AppendEncoded(lineEnd ? "<br>" : one, out, length, limit);
  }
  out[length] = '\0';
  return length;
}

bool PostBugReport(const char* text) {
  GUARD("PostBugReport");
  // A byte that needs an escape takes three characters, so after the 9 of the field name and "=" a
  // text of such bytes is cut after 3,410 of them.
  static char body[10240];
  BuildBugForm("OrvekBug", text, body, sizeof(body));
  char host[100];
  g_pfnReadGameIni("FeedBack", host, sizeof(host), kDefaultFeedBack);
  for (char* p = host; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  // Four characters or fewer count as no address; the false result leads SendLog to its mail
  // advice.
  if (std::strlen(host) <= 4) return false;
  char path[64];
  g_pfnReadGameIni("FDFileName", path, sizeof(path), kDefaultFormPath);
  if (std::strlen(path) <= 4) return false;
  // A bare host means http on port 80; a value with a scheme names it.
  bool hasScheme = std::strncmp(host, "http://", 7) == 0 || std::strncmp(host, "https://", 8) == 0;
  std::string url = hasScheme ? host : std::string("http://") + host;
  while (!url.empty() && url.back() == '/') url.pop_back();
  // One slash joins the two parts: trailing ones are already trimmed from the host, and one
  // leading slash of the path is skipped, so "h/" with "/p" gives "h/p".
  url += '/';
  url += path[0] == '/' ? path + 1 : path;
  return platform::HttpPostForm(url, body, kFormHeaders, kPostTimeoutMs);
}

int RunCrashReport() {
  // Nothing may escape the outermost handler: it would end in a second report.
  GuardedCall("RunCrashReport", __LINE__, [] {
    const CrashReportContext& ctx = g_CrashReportContext;
    if (ctx.showCursor) {
      // ShowCursor(TRUE) adds one to the display count and returns it, so a count of -3 takes
      // three calls. The limit of 64 ends the loop if the count never gets there.
      for (int i = 0; i < 64 && ctx.showCursor(TRUE) < 0; ++i) {
      }
    }
    bool send = false;
    // The question is asked only when the log could be opened. Cancelling still records the
    // section, with the "No Reason!" text, but posts nothing.
    if (FILE* log = std::fopen(GetExceptionLogPath(), "a+")) {
      WritePiece(log, kHeading);
      char answer[kMaxAnswer + 1];
      send = AskPlayer(answer, sizeof(answer));
      WriteReasonPiece(log, send ? answer : nullptr);
      WriteGamePieces(log);
      WriteHardwarePiece(log);
      WritePiece(log, kEndLine);
      // Closing writes out the buffered section; SendLog opens the same file again and may delete
      // it.
      std::fclose(log);
    }
    if (send) SendLog();
  });
  return 0;
}

int RunDeferredCrashReport() {
  GuardedCall("RunDeferredCrashReport", __LINE__, [] {
    char answer[kMaxAnswer + 1];
    // Cancelling leaves the log as the signal handler wrote it.
    if (!AskPlayer(answer, sizeof(answer))) return;
    FILE* log = std::fopen(GetExceptionLogPath(), "a+");
    if (!log) return;
    // The game lines are left out because g_CrashReportContext here belongs to the new process,
    // not the one that failed; the signal section already holds version, dxver and runtime.
    WriteReasonPiece(log, answer);
    WriteHardwarePiece(log);
    WritePiece(log, kEndLine);
    std::fclose(log);
    SendLog();
  });
  return 0;
}

// WriteSignalSection reads g_CrashReportContext when it runs, so values filled in after this call
// still reach the report.
bool InstallFatalSignalHandlers(const char* exePath) {
  return platform::InstallFatalSignalHandlers(exePath, WriteSignalSection);
}
