// The settings file of automatic crafting, per character: a 20-byte header
// (the letters "QXAC", 0x01000000, the number of records, 5, the body's
// length; little-endian) and a body of records, each five zero-terminated
// texts: the craft, the group, the product's name, the trigger item's name and
// the threshold in decimal digits.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "data/ACMethodMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Stream.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/FileName.h"

namespace {

const char kCraftConfigFolder[] = "../data/help/AutoComposite/";
const char kCraftConfigMagic[4] = {'Q', 'X', 'A', 'C'};
constexpr DWORD kCraftConfigVersion = 0x01000000;
constexpr DWORD kCraftConfigTexts = 5;
// LoadConfigFile tests this before it sizes its buffer by the file's own figure; the longest
// accepted body is 0x1FFFFF bytes.
constexpr DWORD kCraftConfigBodyLimit = 0x200000;  // a body must be shorter
constexpr int kCraftConfigHeaderSize = 20;

// The file of a character whose name can name one, or empty.
std::string CraftConfigPath(const char* charName) {
  // The name becomes part of a path, so it is checked before it is joined on; callers turn the
  // empty result into ACCFG_BAD_NAME.
  if (!IsPlainGbkFileName(charName)) return std::string();
  return std::string(kCraftConfigFolder) + charName + ".cfg";
}

// The next zero-terminated text of the body; false when it does not end inside it.
bool NextCraftConfigText(const BYTE* body, size_t size, size_t& at, std::string& out) {
  // On success `at` moves past the zero: "ab" at 0 leaves it at 3. An empty text is valid and
  // still takes one byte.
  if (at >= size) return false;
  const void* end = std::memchr(body + at, 0, size - at);
  if (!end) return false;
  const size_t length = static_cast<const BYTE*>(end) - (body + at);
  out.assign(reinterpret_cast<const char*>(body + at), length);
  at += length + 1;
  return true;
}

}  // namespace

// Looks up each active recipe by its product's name. Recipes without an entry keep their trigger
// and threshold, inactive ones are not touched, and the result is the number changed.
int CACMethodMgr::SetConfig(const std::map<std::string, SACTrigger>& triggers) {
  int set = 0;
  for (CACMethod* method : m_Active) {
    const SACTrigger* trigger = XmlFindRecord(triggers, method->m_Product.m_strText);
    if (!trigger) continue;
    method->m_strTrigger = trigger->strItem;
    method->m_nThreshold = trigger->nCount;
    set++;
  }
  return set;
}

int CACMethodMgr::SaveConfigFile(const char* charName) {
  GUARD("CACMethodMgr::SaveConfigFile");
  const std::string path = CraftConfigPath(charName);
  if (path.empty()) return ACCFG_BAD_NAME;
  platform::CreateDirectory(kCraftConfigFolder);
  std::string body;
  for (const CACMethod* method : m_Active) {
    // ApplyConfig reads the five texts back by position, so both must keep this order.
    for (const std::string& text : {method->m_strSkillName, method->m_strItemType, method->m_Product.m_strText,
                                    method->m_strTrigger, std::to_string(method->m_nThreshold)}) {
      // Taking the length up to the first zero gives each text exactly one terminator; a zero
      // inside a text would otherwise shift all the fields after it.
      body.append(text.c_str(), std::strlen(text.c_str()) + 1);
    }
  }
  SStreamHandle* file = g_pStream ? g_pStream->Open(path.c_str(), "wb") : nullptr;
  if (!file) return ACCFG_NO_FILE;
  BYTE header[kCraftConfigHeaderSize];
  ByteWriter w(header, sizeof header);
  w.Bytes(kCraftConfigMagic, sizeof kCraftConfigMagic);
  w.U32(kCraftConfigVersion);
  w.U32(static_cast<DWORD>(m_Active.size()));
  w.U32(kCraftConfigTexts);
  w.U32(static_cast<DWORD>(body.size()));
  g_pStream->Write(header, sizeof header, 1, file);
  if (!body.empty()) g_pStream->Write(body.data(), body.size(), 1, file);
  g_pStream->Close(file);
  return ACCFG_WRITTEN;
}

int CACMethodMgr::LoadConfigFile(const char* charName) {
  GUARD("CACMethodMgr::LoadConfigFile");
  if (!m_bLoadPermit) return ACCFG_NOT_PERMITTED;
  // The permit is spent before the other checks, so a failed attempt uses it up too. ResetUse and
  // Clear grant it again.
  m_bLoadPermit = 0;
  if (!charName || !*charName) return ACCFG_BAD_NAME;
  // Recipes that are already active win over the file, which is then not opened.
  if (!m_Active.empty()) return ACCFG_ALREADY_ACTIVE;
  const std::string path = CraftConfigPath(charName);
  if (path.empty()) return ACCFG_BAD_NAME;
  platform::CreateDirectory(kCraftConfigFolder);
  SStreamHandle* file = g_pStream ? g_pStream->Open(path.c_str(), "rb") : nullptr;
  if (!file) return ACCFG_NO_FILE;
  std::vector<BYTE> bytes(kCraftConfigHeaderSize);
  // This result stands when the header is short or the body length reaches the limit.
  int result = ACCFG_BAD_RECORD;
  if (g_pStream->Read(bytes.data(), kCraftConfigHeaderSize, 1, file) == 1) {
    ByteReader header(bytes.data(), kCraftConfigHeaderSize);
    // Passes over the letters, the version, the record count and the text count, 4 bytes each, to
    // reach the body's length.
    header.Skip(16);
    const DWORD bodySize = header.U32();
    if (bodySize < kCraftConfigBodyLimit) {
      try {
        bytes.resize(kCraftConfigHeaderSize + bodySize);
        // Taken only after the resize, which may move the buffer.
        BYTE* body = bytes.data() + kCraftConfigHeaderSize;
        const bool read = bodySize == 0 || g_pStream->Read(body, bodySize, 1, file) == 1;
        result = read ? ApplyConfig(bytes.data(), bytes.size()) : ACCFG_BAD_RECORD;
      } catch (const std::bad_alloc&) {
        result = ACCFG_NO_MEMORY;
      }
    }
  }
  g_pStream->Close(file);
  return result;
}

// Works on the whole file image, header included. Records take effect one by one, so an error in a
// later record leaves the earlier ones active.
int CACMethodMgr::ApplyConfig(const BYTE* file, size_t size) {
  GUARD("CACMethodMgr::ApplyConfig");
  if (!file || size < kCraftConfigHeaderSize) return ACCFG_BAD_RECORD;
  ByteReader header(file, kCraftConfigHeaderSize);
  char magic[sizeof kCraftConfigMagic];
  header.Bytes(magic, sizeof magic);
  const DWORD version = header.U32(), records = header.U32(), texts = header.U32(), bodySize = header.U32();
  const bool known = std::memcmp(magic, kCraftConfigMagic, sizeof kCraftConfigMagic) == 0 &&
                      version == kCraftConfigVersion && texts == kCraftConfigTexts;
  // The size test above guarantees at least 20 bytes, so the subtraction cannot wrap around.
  if (!known || bodySize >= kCraftConfigBodyLimit || bodySize > size - kCraftConfigHeaderSize) {
    return ACCFG_BAD_RECORD;
  }
  const BYTE* body = file + kCraftConfigHeaderSize;
  size_t at = 0;
  // An overstated record count ends in ACCFG_BAD_RECORD, because each text uses at least one byte
  // of the body.
  for (DWORD i = 0; i < records; i++) {
    std::string text[kCraftConfigTexts];
    for (std::string& t : text) {
      if (!NextCraftConfigText(body, bodySize, at, t)) return ACCFG_BAD_RECORD;
    }
    const int craft = FindCraft(text[0].c_str());
    if (craft < 0) return ACCFG_BAD_RECORD;
    // FindMethod returns null for a missing group as well as for a missing product. This test
    // tells them apart: a missing group ends the load, a missing product skips one record.
    if (!m_Crafts[craft].count(text[1])) return ACCFG_NO_GROUP;
    CACMethod* method = FindMethod(craft, text[1], text[2]);
    if (!method) continue;  // a product the group no longer has
    // A recipe named twice in the file enters the list once; the second record only replaces its
    // trigger and threshold.
    if (!method->m_byActive) m_Active.push_back(method);
    method->m_byActive = 1;
    method->m_strTrigger = text[3];
    method->m_nThreshold = XmlToInt(text[4].c_str());
  }
  return ACCFG_READ;
}
