// Writes the small demo data folder the client runs on: DIR/bin (where the
// client starts) beside DIR/data, with its packs, the demo map and the magic
// catalogue.
//   make_demo_data DIR [FONTDIR]
// copies the five font files that make_fonts built into FONTDIR (the build
// tree keeps them, so they are rendered once).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/win32/Profile.h"
#include "tools/packwriter/IgaWriter.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/DemoPacks.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "tools/packwriter/WavWriter.h"

namespace {

// The cursor, item, others and garden packs follow their writers as the interface pack does
// (written every time).
void WriteDemoPacks(const std::filesystem::path& data, const char* fontDir) {
  packwriter::CaptionFont font;
  const bool captions = fontDir && font.Load(fontDir);
  const struct {
    const char* file;
    packwriter::PackWriter pack;
  } packs[] = {{"cursor.sgl", packwriter::DemoCursorPack()},
               {"items.sgl", packwriter::DemoItemsPack(captions ? &font : nullptr)},
               {"others.sgl", packwriter::DemoOthersPack(captions ? &font : nullptr)},
               {"garden.sgl", packwriter::DemoGardenPack(captions ? &font : nullptr)}};
  for (const auto& p : packs) {
    const std::filesystem::path path = data / p.file;
    if (!p.pack.Write(path.string())) std::fprintf(stderr, "make_demo_data: can't write %s\n", path.c_str());
  }
}

// The interface pack follows its writer: written every time, so that a demo
// folder made before gets the pictures added since. With the font folder its
// buttons carry their captions in the demo fonts.
void WriteInterfacePack(const std::filesystem::path& data, const char* fontDir) {
  const std::filesystem::path path = data / "interface.sgl";
  packwriter::CaptionFont font;
  const bool captions = fontDir && font.Load(fontDir);
  if (fontDir && !captions) std::fprintf(stderr, "make_demo_data: no caption font in %s\n", fontDir);
  if (!packwriter::DemoInterfacePack(captions ? &font : nullptr).Write(path.string())) {
    std::fprintf(stderr, "make_demo_data: can't write %s\n", path.c_str());
  }
}

// The keys of game.ini: the login server on this machine and two server
// groups for the login road, and the help viewer's start page. Keys already
// set are kept.
struct SIniKey {
  const char* key;
  const char* value;
};
const SIniKey kLoginKeys[] = {
    {"ServerIP", "127.0.0.1"}, {"ServerPort", "7000"}, {"GroupNum", "2"},      {"Group0", "晨曦"},
    {"GroupNick0", "dawn"},    {"Group1", "星辰"},      {"GroupNick1", "star"},
    {"Help", "help/main.txt"},
};

template <size_t N>
void AddKeys(const std::filesystem::path& file, const char* section, const SIniKey (&keys)[N]) {
  for (const SIniKey& k : keys) {
    char value[64];
    GetPrivateProfileString(section, k.key, "", value, sizeof value, file.c_str());
    if (!value[0]) WritePrivateProfileString(section, k.key, k.value, file.c_str());
  }
}

// The client's settings of the demo: a window of 800 x 600, and the chat box
// built into the game window (the side window is a window of its own beside
// it, easily lost behind others).
const SIniKey kDemoConfigKeys[] = {
    {"FullScreen", "no"}, {"ScreenMode", "800"}, {"ExtraStandAlone", "no"},
};

// The demo servers' settings (read by demo_server): the account a person logs
// in with, its password and the account's one character.
const SIniKey kDemoServerKeys[] = {
    {"Account", "demo"}, {"Password", "demo2024"}, {"Character", "旅人"},
};

// The interface's sounds: short tones, one pitch a sound, missing ones written.
constexpr int kDemoUiSounds = 20;
constexpr int kDemoToneSamples = packwriter::kWavRate / 15;

void WriteDemoSounds(const std::filesystem::path& data) {
  std::filesystem::create_directories(data / "sound" / "ui");
  for (int id = 1; id <= kDemoUiSounds; ++id) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.wav", id);
    const std::filesystem::path path = data / "sound" / "ui" / name;
    if (std::filesystem::exists(path)) continue;
    if (!packwriter::WriteFileBytes(path.string(), packwriter::WavTone(kDemoToneSamples, 8 + id))) {
      std::fprintf(stderr, "make_demo_data: can't write %s\n", path.c_str());
    }
  }
}

const char* const kFontFiles[] = {"ASC12.fnt", "gbk12.fnt", "ASC14.fnt", "gbk14.fnt", "face.fnt"};

// Fonts made since the last copy (by a newer font tool) replace the old ones.
void CopyFonts(const std::filesystem::path& from, const std::filesystem::path& data) {
  for (const char* name : kFontFiles) {
    std::error_code error;
    std::filesystem::copy_file(from / name, data / name, std::filesystem::copy_options::update_existing, error);
    if (error) std::fprintf(stderr, "make_demo_data: can't copy %s: %s\n", name, error.message().c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_demo_data DIR [FONTDIR]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path root = argv[1];
  fs::create_directories(root / "bin");
  fs::create_directories(root / "data");
  fs::create_directories(root / "web");
  auto writeIfMissing = [](const fs::path& p, const char* text) {
    if (fs::exists(p)) return;
    std::ofstream(p, std::ios::binary) << text;
  };
  AddKeys(root / "data" / "config.ini", "Config", kDemoConfigKeys);
  writeIfMissing(root / "data" / "game.ini", "[Config]\r\nAreaID=1\r\n");
  AddKeys(root / "data" / "game.ini", "Config", kLoginKeys);
  AddKeys(root / "server.ini", "Demo", kDemoServerKeys);
  WriteDemoPacks(root / "data", argc == 3 ? argv[2] : nullptr);
  WriteInterfacePack(root / "data", argc == 3 ? argv[2] : nullptr);
  WriteDemoSounds(root / "data");
  fs::path charInfo = root / "data" / "charinfo.sbl";
  if (!fs::exists(charInfo) &&
      !packwriter::WriteFileBytes(charInfo.string(), packwriter::CharInfoFile(packwriter::DemoCharInfo()))) {
    std::fprintf(stderr, "make_demo_data: can't write %s\n", charInfo.c_str());
  }
  // The data files of the start-up load order, once.
  if (!fs::exists(root / "data" / "help" / "itemtemplate.pkt")) packwriter::WriteDemoDataFiles((root / "data").string());
  // The login screen's advertisement.
  const fs::path iga = root / "data" / "help" / "iga_bmp.pkt";
  fs::create_directories(iga.parent_path());
  if (!packwriter::WriteFileBytes(iga.string(), packwriter::IgaPacket(packwriter::DemoIgaPicture(320, 240)))) {
    std::fprintf(stderr, "make_demo_data: can't write %s\n", iga.c_str());
  }
  if (!packwriter::WriteDemoWorld((root / "data").string())) {
    std::fprintf(stderr, "make_demo_data: can't write the demo world under %s\n", (root / "data").c_str());
  }
  if (!packwriter::WriteDemoHouse((root / "data").string())) {
    std::fprintf(stderr, "make_demo_data: can't write the demo house under %s\n", (root / "data").c_str());
  }
  if (argc == 3) CopyFonts(argv[2], root / "data");
  return 0;
}
