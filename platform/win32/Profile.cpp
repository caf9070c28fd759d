#include "platform/win32/Profile.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct ProfileLine {
  std::string text;  // without its line end
  std::string eol;   // "\r\n", "\n" or "" for a last line without one
};

struct ProfileFile {
  std::vector<ProfileLine> lines;
  std::string eol = "\r\n";  // the line end of new lines
  bool exists = false;
};

// File-name mapping (case, GBK names) belongs to the window layer; here only
// the separators are turned around so that "data\\x.ini" works.
std::string LocalPath(const char* file) {
  std::string path = file ? file : "";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII letters match either case; the second byte of a GBK character is
// compared as it stands (it may fall in the letter range).
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char lead = static_cast<unsigned char>(a[i]);
    if (lead >= 0x81 && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// "[name]" with optional blanks; false for any other line.
bool SectionName(const std::string& line, std::string_view& name) {
  std::string_view s = Trim(line);
  if (s.empty() || s.front() != '[') return false;
  size_t close = s.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(s.substr(1, close - 1));
  return true;
}

// "key=value"; lines without '=' hold no key.
bool KeyLine(const std::string& line, std::string_view& key, std::string_view& value) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  std::string_view s(line);
  key = Trim(s.substr(0, eq));
  value = Trim(s.substr(eq + 1));
  return true;
}

ProfileFile LoadProfile(const std::string& path) {
  ProfileFile file;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return file;
  file.exists = true;
  std::string data;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  fclose(f);

  bool eolSeen = false;
  size_t start = 0;
  while (start < data.size()) {
    size_t nl = data.find('\n', start);
    ProfileLine line;
    if (nl == std::string::npos) {
      line.text = data.substr(start);
      start = data.size();
    } else {
      size_t end = nl;
      line.eol = "\n";
      if (end > start && data[end - 1] == '\r') {
        --end;
        line.eol = "\r\n";
      }
      line.text = data.substr(start, end - start);
      start = nl + 1;
      if (!eolSeen) file.eol = line.eol;
      eolSeen = true;
    }
    file.lines.push_back(std::move(line));
  }
  return file;
}

bool SaveProfile(const std::string& path, const ProfileFile& file) {
  std::string data;
  for (const ProfileLine& line : file.lines) data += line.text + line.eol;
  // Written beside the file and renamed over it, so a failed write never
  // leaves half a settings file.
  std::string temp = path + ".tmp" + std::to_string(getpid());
  FILE* f = fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = (fclose(f) == 0) && ok;
  if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) remove(temp.c_str());
  return ok;
}

// The lines [begin, end) of the first section with that name: begin is its
// header line. begin == lines.size() when there is no such section.
struct SectionRange {
  size_t begin;
  size_t end;
};

SectionRange FindSection(const ProfileFile& file, std::string_view section) {
  size_t count = file.lines.size();
  for (size_t i = 0; i < count; ++i) {
    std::string_view name;
    if (!SectionName(file.lines[i].text, name) || !SameName(name, section)) continue;
    size_t end = i + 1;
    while (end < count && !SectionName(file.lines[end].text, name)) ++end;
    return {i, end};
  }
  return {count, count};
}

// Index of the key's line within the section, or range.end.
size_t FindKey(const ProfileFile& file, SectionRange range, std::string_view key) {
  for (size_t i = range.begin + 1; i < range.end; ++i) {
    std::string_view name, value;
    if (KeyLine(file.lines[i].text, name, value) && SameName(name, key)) return i;
  }
  return range.end;
}

// The value as stored, or false when the file, section or key is missing.
bool LookUp(const char* section, const char* key, const char* file, std::string& out) {
  if (!section || !key) return false;
  ProfileFile profile = LoadProfile(LocalPath(file));
  SectionRange range = FindSection(profile, section);
  size_t at = FindKey(profile, range, key);
  if (at >= range.end) return false;
  std::string_view name, value;
  KeyLine(profile.lines[at].text, name, value);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  out.assign(value);
  return true;
}

// Ends the previous last line so that appended lines start on their own line.
void EndLastLine(ProfileFile& file) {
  if (!file.lines.empty() && file.lines.back().eol.empty()) file.lines.back().eol = file.eol;
}

void AppendLine(ProfileFile& file, size_t at, std::string text) {
  if (at == file.lines.size()) EndLastLine(file);
  file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(at), ProfileLine{std::move(text), file.eol});
}

}  // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* def, char* out, DWORD size,
                              const char* file) {
  if (!out || size == 0) return 0;
  std::string value;
  if (!LookUp(section, key, file, value)) {
    value = def ? def : "";
    while (!value.empty() && IsBlank(value.back())) value.pop_back();
  }
  size_t n = value.size() < size - 1 ? value.size() : size - 1;
  memcpy(out, value.data(), n);
  out[n] = '\0';
  return static_cast<DWORD>(n);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  std::string value;
  if (!LookUp(section, key, file, value) || value.empty()) return static_cast<UINT>(def);
  size_t i = 0;
  bool negative = false;
  if (value[0] == '+' || value[0] == '-') {
    negative = value[0] == '-';
    i = 1;
  }
  // Unsigned arithmetic wraps like the 32-bit conversion of the original.
  UINT number = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) number = number * 10 + (value[i] - '0');
  return negative ? 0u - number : number;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  if (!section || !file) return FALSE;
  std::string path = LocalPath(file);
  ProfileFile profile = LoadProfile(path);
  SectionRange range = FindSection(profile, section);
  bool found = range.begin < profile.lines.size();

  if (!key) {
    if (!found) return TRUE;
    profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(range.begin),
                        profile.lines.begin() + static_cast<std::ptrdiff_t>(range.end));
    return SaveProfile(path, profile) ? TRUE : FALSE;
  }
  if (!found) {
    if (!value) return TRUE;
    AppendLine(profile, profile.lines.size(), std::string("[") + section + "]");
    AppendLine(profile, profile.lines.size(), std::string(key) + "=" + value);
    return SaveProfile(path, profile) ? TRUE : FALSE;
  }

  size_t at = FindKey(profile, range, key);
  if (at < range.end) {
    if (value) {
      profile.lines[at].text = std::string(key) + "=" + value;
    } else {
      profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return SaveProfile(path, profile) ? TRUE : FALSE;
  }
  if (!value) return TRUE;
  // After the section's last non-blank line, so blank separators stay below it.
  size_t insert = range.end;
  while (insert > range.begin + 1 && Trim(profile.lines[insert - 1].text).empty()) --insert;
  AppendLine(profile, insert, std::string(key) + "=" + value);
  return SaveProfile(path, profile) ? TRUE : FALSE;
}

namespace platform {

bool ProfileHasSection(const char* section, const char* file) {
  if (!section) return false;
  ProfileFile profile = LoadProfile(LocalPath(file));
  return FindSection(profile, section).begin < profile.lines.size();
}

bool ProfileAddSection(const char* section, const char* file) {
  if (!section || !file) return false;
  std::string path = LocalPath(file);
  ProfileFile profile = LoadProfile(path);
  if (FindSection(profile, section).begin < profile.lines.size()) return true;
  AppendLine(profile, profile.lines.size(), std::string("[") + section + "]");
  return SaveProfile(path, profile);
}

}  // namespace platform
