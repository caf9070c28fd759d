// The link targets of the script box: a local link's name either runs one of
// the window actions or names a plain file of the help folder (nothing outside
// it is ever read), and a browser link opens only a plain http or https
// address. The first input byte picks the page kind; the rest is the target.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "controls/CtrlScriptBox.h"
#include "engine/core/Config.h"
#include "engine/game/GlobalData.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/help/ScriptData.h"
#include "platform/win32/Shell.h"

namespace {

const char kSecretText[] = "outside the help folder";

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++prefix, ++text) {
    if (std::tolower(static_cast<unsigned char>(*text)) != *prefix) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  fuzz::LoadDemoGameData();
  if (!g_pGlobalData) fuzz::Fail("no global data");
  fuzz::WriteGameFile("data/help/page.txt", "help page", 9);
  fuzz::WriteGameFile("data/secret.txt", kSecretText, sizeof kSecretText - 1);
  fuzz::WriteGameFile("secret.txt", kSecretText, sizeof kSecretText - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int kind = data[0] & 3;
  const std::string target(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* name = target.c_str();  // as the page holds it: up to its first zero

  std::string path;
  if (CCtrlScriptBox::LocalPagePath(name, path)) {
    const std::string folder = std::string(g_szBasePath) + "data/help/";
    if (path.compare(0, folder.size(), folder) != 0) fuzz::Fail("a page path outside the help folder");
    const std::string file = path.substr(folder.size());
    if (file.empty() || file.find_first_of("/\\") != std::string::npos || file.find("..") != std::string::npos) {
      fuzz::Fail("a page path that is not a plain file name");
    }
  }
  CScriptData* page = CCtrlScriptBox::PageOfKind(kind);
  page->SetScript("before");
  CCtrlScriptBox::URLGetLocal(name, kind);
  if (page->GetScript().find(kSecretText) != std::string::npos) fuzz::Fail("a file outside the help folder was read");
  if (name[0] == '@' && page->GetScript() != "before") fuzz::Fail("an action changed the page");

  if (platform::OpenWebPage(name)) {
    if (!StartsWithNoCase(name, "http://") && !StartsWithNoCase(name, "https://")) {
      fuzz::Fail("a browser link that is not a web address was opened");
    }
    for (const char* p = name; *p; ++p) {
      if (static_cast<unsigned char>(*p) <= 0x20 || static_cast<unsigned char>(*p) >= 0x7F) {
        fuzz::Fail("a web address with a blank or a byte outside ASCII was opened");
      }
    }
  }
  return 0;
}
