/*
 * Keeps a small registry in an INI file: a key is a section named by its full path, a value is a
 * line tagged with its type. Opening or creating a key builds that path and returns a handle to an
 * entry in g_openKeys; setting and querying find the entry again and go to the file on each call,
 * so no value is cached. The processor key is answered from the cpuinfo file instead. The entry
 * points take g_keyLock, and the helpers that use the shared state rely on it being held.
 */
#include "platform/win32/Registry.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/Profile.h"

namespace {

struct RegKey {
  std::string path;  // full key path, the section name in the file
  // Set for the processor key: queries read the cpuinfo file and writes are refused.
  bool processor = false;
};

std::mutex g_keyLock;
// Owns the open keys. A handle is the address of its RegKey, so the objects sit on the heap and
// don't move when the vector grows.
std::vector<std::unique_ptr<RegKey>> g_openKeys;
std::string g_cpuInfoPath = "/proc/cpuinfo";

const char* const kProcessorKey = "HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
const char* const kMissing = "\x01";  // no stored value is a lone control byte

struct RootKey {
  HKEY key;
  const char* name;
};

const RootKey kRootKeys[] = {
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
};

// A variable that is set but empty counts as unset. An empty result means there is nowhere to
// store, which creating a key and setting a value report as ERROR_ACCESS_DENIED.
std::string RegistryFile() {
  const char* config = getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::string(config) + "/orvek/registry.ini";
  const char* home = getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/orvek/registry.ini";
  return "";
}

bool MakeParentDirectories(const std::string& file) {
  // Starts at index 1 so that the leading slash gives no empty name. "/a/b/registry.ini" makes
  // "/a", then "/a/b"; what follows the last slash is the file itself.
  for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
    std::string dir = file.substr(0, slash);
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Only compares addresses and never reads through the caller's handle, so an unknown one just
// gives null. The result stays valid only while g_keyLock is held, as RegCloseKey may free it.
RegKey* FindOpenKey(HKEY key) {
  for (const auto& open : g_openKeys) {
    if (reinterpret_cast<HKEY>(open.get()) == key) return open.get();
  }
  return nullptr;
}

// The full path of root + subKey with empty parts dropped; false for an
// unknown root or a name the file cannot hold.
bool KeyPath(HKEY root, const char* subKey, std::string& path) {
  path.clear();
  for (const RootKey& r : kRootKeys) {
    if (r.key == root) path = r.name;
  }
  // Not a predefined root, so it must be an open key, whose path the subkey then extends.
  if (path.empty()) {
    RegKey* parent = FindOpenKey(root);
    if (!parent) return false;
    path = parent->path;
  }
  std::string part;
  // The terminator ends a part just as a backslash does, so the last part is added before the loop
  // stops. A null or empty subkey leaves the root's own path.
  for (const char* p = subKey ? subKey : "";; ++p) {
    if (*p == '\\' || *p == '\0') {
      if (!part.empty()) path += "\\" + part;
      part.clear();
      if (*p == '\0') break;
      continue;
    }
    // A ']' would end the section header early, and a line break would split it.
    if (*p == ']' || *p == '\r' || *p == '\n') return false;
    part += *p;
  }
  return true;
}

// Root keys and the processor key always exist; others when the file has them.
bool KeyExists(const std::string& path, const std::string& file) {
  // A path without a backslash is a bare root name.
  return path.find('\\') == std::string::npos || strcasecmp(path.c_str(), kProcessorKey) == 0 ||
         platform::ProfileHasSection(path.c_str(), file.c_str());
}

// Each call makes a new entry, even for a path that is already open, so every handle needs its own
// RegCloseKey.
HKEY NewHandle(const std::string& path) {
  auto key = std::make_unique<RegKey>();
  key->path = path;
  key->processor = strcasecmp(path.c_str(), kProcessorKey) == 0;
  HKEY handle = reinterpret_cast<HKEY>(key.get());
  g_openKeys.push_back(std::move(key));
  return handle;
}

// A null or empty name means the key's default value, stored under "@".
std::string ValueName(const char* name) { return (name && *name) ? name : "@"; }

// The profile code splits a line at its first '=', so a name containing one would not be found
// again.
bool ValidValueName(const std::string& name) { return name.find_first_of("=\r\n") == std::string::npos; }

// One field of /proc/cpuinfo ("vendor_id\t: GenuineIntel"), first processor.
bool CpuInfoField(const char* field, std::string& value) {
  FILE* f = fopen(g_cpuInfoPath.c_str(), "r");
  if (!f) return false;
  char line[512];
  bool found = false;
  size_t n = strlen(field);
  while (!found && fgets(line, sizeof line, f)) {
    // The character after the name must be a blank or the colon, so a longer word with the same
    // beginning doesn't match.
    if (strncmp(line, field, n) != 0 || (line[n] != ' ' && line[n] != '\t' && line[n] != ':')) continue;
    const char* colon = strchr(line, ':');
    if (!colon) continue;
    value = colon + 1;
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
    found = true;
  }
  fclose(f);
  return found;
}

// The stored value as type and bytes.
bool ProcessorValue(const std::string& name, DWORD& type, std::string& bytes) {
  std::string text;
  if (strcasecmp(name.c_str(), "~MHz") == 0) {
    if (!CpuInfoField("cpu MHz", text)) return false;
    // The file is text of any kind: a value no DWORD holds (negative, too
    // large, not a number) reads as 0.
    const double value = strtod(text.c_str(), nullptr);
    // The range is tested before the cast because converting a double that doesn't fit is
    // undefined. NaN fails the test too. "2400.12" gives 2400.
    const DWORD mhz = value >= 0 && value < 4294967296.0 ? static_cast<DWORD>(value) : 0;
    type = REG_DWORD;
    bytes.assign(reinterpret_cast<const char*>(&mhz), 4);
    return true;
  }
  const char* field = nullptr;
  if (strcasecmp(name.c_str(), "VendorIdentifier") == 0) field = "vendor_id";
  if (strcasecmp(name.c_str(), "ProcessorNameString") == 0) field = "model name";
  if (!field || !CpuInfoField(field, text)) return false;
  type = REG_SZ;
  // The terminator belongs to the value and counts in its size: "GenuineIntel" takes 13 bytes.
  bytes = text + '\0';
  return true;
}

bool StoredValue(const std::string& path, const std::string& name, DWORD& type, std::string& bytes) {
  std::string file = RegistryFile();
  std::vector<char> buffer(32768);
  // The marker comes back when the file, section or key is missing, which keeps a missing value
  // apart from an empty one.
  GetPrivateProfileString(path.c_str(), name.c_str(), kMissing, buffer.data(), static_cast<DWORD>(buffer.size()),
                          file.c_str());
  std::string stored = buffer.data();
  if (stored == kMissing) return false;
  if (stored.rfind("dword:", 0) == 0) {
    // Skips the six characters of the tag and reads the rest as hexadecimal: "dword:0000000a"
    // gives 10.
    DWORD value = static_cast<DWORD>(strtoul(stored.c_str() + 6, nullptr, 16));
    type = REG_DWORD;
    bytes.assign(reinterpret_cast<const char*>(&value), 4);
    return true;
  }
  // sz:"text"; anything else (a hand-edited line) reads as its plain text.
  if (stored.rfind("sz:\"", 0) == 0 && stored.size() >= 5 && stored.back() == '"') {
    // Drops the four characters of the opening tag and the closing quote: sz:"abc" has 8
    // characters, so 3 are kept from index 4. The minimum of 5 ensures that the two quotes are
    // different characters; with 4 the length would wrap.
    stored = stored.substr(4, stored.size() - 5);
  }
  type = REG_SZ;
  bytes = stored + '\0';
  return true;
}

}  // namespace

// Never writes to the file. KeyPath fails alike for an unknown root and an unusable name, so both
// report ERROR_INVALID_HANDLE. After any failure past the first check *out is null.
LONG RegOpenKeyEx(HKEY root, const char* subKey, DWORD, REGSAM, HKEY* out) {
  if (!out) return ERROR_INVALID_PARAMETER;
  *out = nullptr;
  std::lock_guard<std::mutex> lock(g_keyLock);
  std::string path;
  if (!KeyPath(root, subKey, path)) return ERROR_INVALID_HANDLE;
  if (!KeyExists(path, RegistryFile())) return ERROR_FILE_NOT_FOUND;
  *out = NewHandle(path);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY root, const char* subKey, DWORD, char*, DWORD, REGSAM, void*, HKEY* out,
                    DWORD* disposition) {
  if (!out) return ERROR_INVALID_PARAMETER;
  *out = nullptr;
  std::lock_guard<std::mutex> lock(g_keyLock);
  std::string path;
  if (!KeyPath(root, subKey, path)) return ERROR_INVALID_HANDLE;
  std::string file = RegistryFile();
  bool exists = KeyExists(path, file);
  if (!exists) {
    // The directories must come first: saving the profile creates the file but not the folders
    // above it.
    if (file.empty() || !MakeParentDirectories(file)) return ERROR_ACCESS_DENIED;
    if (!platform::ProfileAddSection(path.c_str(), file.c_str())) return ERROR_ACCESS_DENIED;
  }
  if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *out = NewHandle(path);
  return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  std::lock_guard<std::mutex> lock(g_keyLock);
  RegKey* open = FindOpenKey(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (open->processor) return ERROR_ACCESS_DENIED;
  std::string valueName = ValueName(name);
  if (!ValidValueName(valueName)) return ERROR_INVALID_PARAMETER;
  if (size > 0 && !data) return ERROR_INVALID_PARAMETER;

  std::string stored;
  if (type == REG_SZ) {
    std::string text(reinterpret_cast<const char*>(data ? data : reinterpret_cast<const BYTE*>("")), size);
    // The caller's size may count the terminator or not: "ab" with size 2 or 3 is stored the same.
    text = text.c_str();  // up to the first zero
    if (text.find_first_of("\r\n") != std::string::npos) return ERROR_INVALID_PARAMETER;
    // The quotes keep blanks at either end of the text from being trimmed on reading, and the tag
    // in front keeps the profile reader from removing the quotes.
    stored = "sz:\"" + text + "\"";
  } else if (type == REG_DWORD) {
    if (size < 4) return ERROR_INVALID_PARAMETER;
    // Assembled low byte first, so data needs no alignment: 0A 00 00 00 is stored as
    // "dword:0000000a". Bytes after the fourth are ignored.
    DWORD value = static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8 | static_cast<DWORD>(data[2]) << 16 |
                  static_cast<DWORD>(data[3]) << 24;
    char hex[20];
    snprintf(hex, sizeof hex, "dword:%08x", value);
    stored = hex;
  } else {
    return ERROR_INVALID_PARAMETER;
  }
  std::string file = RegistryFile();
  if (file.empty() || !MakeParentDirectories(file)) return ERROR_ACCESS_DENIED;
  BOOL ok = WritePrivateProfileString(open->path.c_str(), valueName.c_str(), stored.c_str(), file.c_str());
  return ok ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::lock_guard<std::mutex> lock(g_keyLock);
  RegKey* open = FindOpenKey(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  std::string valueName = ValueName(name);
  DWORD storedType = REG_NONE;
  std::string bytes;
  bool found = open->processor ? ProcessorValue(valueName, storedType, bytes)
                               : StoredValue(open->path, valueName, storedType, bytes);
  if (!found) return ERROR_FILE_NOT_FOUND;
  if (type) *type = storedType;
  DWORD needed = static_cast<DWORD>(bytes.size());
  // Without a size pointer the call only tells whether the value exists and its type.
  if (!size) return ERROR_SUCCESS;
  // Nothing is copied in part: 6 bytes of room for a 13-byte value leave data untouched and set
  // *size to 13. Null data skips this test, so a caller can ask for the size first.
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data) memcpy(data, bytes.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  // Root keys are constants that never enter g_openKeys; closing one succeeds and changes nothing.
  for (const RootKey& r : kRootKeys) {
    if (r.key == key) return ERROR_SUCCESS;
  }
  std::lock_guard<std::mutex> lock(g_keyLock);
  for (auto it = g_openKeys.begin(); it != g_openKeys.end(); ++it) {
    if (reinterpret_cast<HKEY>(it->get()) == key) {
      // Frees the RegKey, so the handle is dead from here on. Keys opened beneath it stay usable,
      // since each holds its own full path.
      g_openKeys.erase(it);
      return ERROR_SUCCESS;
    }
  }
  return ERROR_INVALID_HANDLE;
}

namespace platform {

void SetCpuInfoPath(const char* path) {
  std::lock_guard<std::mutex> lock(g_keyLock);
  // Takes effect at the next processor query, which opens the file anew; null restores the
  // default.
  g_cpuInfoPath = path ? path : "/proc/cpuinfo";
}

}  // namespace platform
