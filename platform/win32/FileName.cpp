/*
 * Translates game paths into paths that exist on the host, then opens, creates or enters them.
 * HostPath does the translation for the other public functions and returns an empty string for a
 * null or empty path, which they treat as failure. The caseless search reads folders, so it runs
 * only when the path isn't found as written.
 */
#include "platform/win32/FileName.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/win32/Text.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Empty pieces are dropped, so "/a//b/" gives "a" and "b"; MatchCaseless puts the leading slash
// back itself.
std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The entry of folder whose name equals name but for ASCII case; the smallest
// such name when several do, so the choice does not depend on the folder order.
bool FindCaseless(const std::string& folder, const std::string& name, std::string& found) {
  // An empty folder is the start of a relative path, so the current directory is searched.
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool any = false;
  while (dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
    if (!any || found > e->d_name) found = e->d_name;
    any = true;
  }
  closedir(dir);
  return any;
}

std::string MatchCaseless(const std::string& path) {
  std::string result = path[0] == '/' ? "/" : "";
  std::vector<std::string> parts = SplitComponents(path);
  bool matching = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string name = parts[i];
    if (matching && name != "." && name != ".." && !Exists(result + name)) {
      std::string found;
      // Once a component matches nothing, nothing can exist below it, so the rest is copied
      // without further lookups.
      if (FindCaseless(result, name, found)) name = found;
      else matching = false;
    }
    result += name;
    // The slash goes only between components. The next round needs it, as it appends the name
    // directly to result.
    if (i + 1 < parts.size()) result += '/';
  }
  return result;
}

}  // namespace

std::string HostPath(const char* gamePath) {
  if (!gamePath || !*gamePath) return {};
  // Converted first: 0x5C can be the second byte of a GBK character.
  std::string path = GbkToUtf8(gamePath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // An exact match wins over one in another case. Otherwise "data\MAP.dat" becomes "Data/map.dat"
  // if that is what the disk holds.
  if (Exists(path)) return path;
  return MatchCaseless(path);
}

FILE* OpenFile(const char* gamePath, const char* mode) {
  std::string path = HostPath(gamePath);
  if (path.empty() || !mode) return nullptr;
  return fopen(path.c_str(), mode);
}

bool CreateDirectory(const char* gamePath) {
  std::string path = HostPath(gamePath);
  // With "save" on disk, a request for "SAVE" resolves to "save", so mkdir fails and no second
  // folder appears.
  return !path.empty() && mkdir(path.c_str(), 0755) == 0;
}

bool SetCurrentDirectory(const char* gamePath) {
  std::string path = HostPath(gamePath);
  return !path.empty() && chdir(path.c_str()) == 0;
}

}  // namespace platform
