/*
 * Keeps the latest clothes data as raw bytes in function statics, with an open flag beside them;
 * each new block replaces the last.
 */
#include "character/ClothesMgr.h"

namespace {

bool g_bOpen = false;

// A null pointer or a length of 0 or less empties the string. Zero bytes inside the data are kept,
// as the length is given.
void Keep(std::string& into, const BYTE* bytes, int length) {
  into.assign(reinterpret_cast<const char*>(bytes), bytes && length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace

void CClothesMgr::ParseItems(const BYTE* bytes, int length) { Keep(Items(), bytes, length); }

void CClothesMgr::ParseMenu(const BYTE* bytes, int length) { Keep(Menu(), bytes, length); }

void CClothesMgr::UpdateItem(const BYTE* patches, int length) { Keep(LastPatch(), patches, length); }

void CClothesMgr::SetOpen(bool open) { g_bOpen = open; }

bool CClothesMgr::IsOpen() { return g_bOpen; }

std::string& CClothesMgr::Items() {
  static std::string items;
  return items;
}

std::string& CClothesMgr::Menu() {
  static std::string menu;
  return menu;
}

std::string& CClothesMgr::LastPatch() {
  static std::string patch;
  return patch;
}
