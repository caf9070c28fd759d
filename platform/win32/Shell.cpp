#include "platform/win32/Shell.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform {
namespace {

WebPageHook g_webPageHook = nullptr;
void* g_webPageContext = nullptr;

bool HasWebScheme(const char* address) {
  static const char* const kSchemes[] = {"http://", "https://"};
  for (const char* scheme : kSchemes) {
    size_t n = strlen(scheme);
    if (strncasecmp(address, scheme, n) == 0 && address[n] != 0) return true;
  }
  return false;
}

// Printable ASCII only, without blanks, quotes or backslashes: nothing that a
// browser or a desktop launcher could read as more than one address.
bool HasSafeCharacters(const char* address) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(address); *p; ++p) {
    if (*p <= 0x20 || *p >= 0x7F) return false;
    if (strchr("\"'`\\<>", *p)) return false;
  }
  return true;
}

// Starts xdg-open in a grandchild so no zombie is left behind; a pipe closed on
// exec tells whether the exec worked.
bool Launch(const char* address) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    if (fork() == 0) {
      setsid();
      char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(address), nullptr};
      execvp(argv[0], argv);
      int error = errno;
      ssize_t ignored = write(fds[1], &error, sizeof error);
      (void)ignored;
    }
    _exit(0);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  while ((n = read(fds[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(fds[0]);
  return n == 0;
}

// The refused text as it may stand on a terminal: its first 120 bytes, those
// outside printable ASCII as \xHH (the text came from outside).
std::string Printable(const char* text) {
  std::string out;
  for (int i = 0; text && text[i] && i < 120; i++) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

bool OpenWebPage(const char* address) {
  if (!address || !HasWebScheme(address) || !HasSafeCharacters(address)) {
    fprintf(stderr, "refused to open \"%s\": only plain http and https addresses are opened\n",
            Printable(address).c_str());
    return false;
  }
  if (g_webPageHook) {
    g_webPageHook(address, g_webPageContext);
    return true;
  }
  if (!Launch(address)) {
    fprintf(stderr, "could not start xdg-open for %s\n", address);
    return false;
  }
  return true;
}

void SetWebPageHook(WebPageHook hook, void* context) {
  g_webPageHook = hook;
  g_webPageContext = context;
}

}  // namespace platform

namespace {

bool IsWebBrowser(const char* file) {
  const char* slash = strrchr(file, '\\');
  const char* name = slash ? slash + 1 : file;
  if (const char* s = strrchr(name, '/')) name = s + 1;
  return strcasecmp(name, "iexplore.exe") == 0 || strcasecmp(name, "iexplore") == 0;
}

}  // namespace

intptr_t ShellExecute(HWND, const char* verb, const char* file, const char* params, const char*, int) {
  constexpr intptr_t kOpened = 42;
  if (!verb || strcasecmp(verb, "open") != 0 || !file) {
    fprintf(stderr, "refused to run \"%s\" with \"%s\"\n", file ? file : "", verb ? verb : "");
    return SE_ERR_ACCESSDENIED;
  }
  const char* address = (IsWebBrowser(file) && params) ? params : file;
  return platform::OpenWebPage(address) ? kOpened : SE_ERR_ACCESSDENIED;
}
