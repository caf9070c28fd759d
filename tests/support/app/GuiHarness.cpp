/*
 * Runs the GUI on fakes that write each drawing call and each control event as text, so a test
 * compares strings, not pixels. GuiTest::SetUp builds the globals the controls use, with a
 * LoggingRoot at the top. Feed sends input through CInput to the root's Msg, and the probes below
 * it note what reaches them; DrawFrame empties the draw log, draws the root and returns the new
 * lines joined. Loaded pictures take their sizes from FakeImages and fail for keys in
 * MissingImages, so a test fills those tables after set-up and before loading.
 */
#include "support/app/GuiHarness.h"

#include "platform/bytes/ByteReader.h"
#include "support/app/Globals.h"

#include <cstdio>
#include <utility>
#include <vector>

#include <fstream>
#include <sstream>

#include <cstring>

#include "engine/core/Audio.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "platform/win32/KeyboardLayout.h"
#include "gui/ExclusiveInput.h"
#include "gui/MsgTimer.h"
#include "gui/NewbieAim.h"
#include "gui/GuiHooks.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/GameHooks.h"
#include "gui/CtrlWindowS.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace test {

namespace {

// Counts up in NewTexture and down in DeleteTexture, nowhere else. SetUp does not zero it, so a
// test that looks for leaks should compare the count before and after.
int g_liveTextures = 0;

std::string Hex(DWORD colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(colour));
  return text;
}

// The cast is unchecked: it holds because textures in these tests come from
// GuiGraphic::NewTexture, which makes nothing but FakeTexture.
std::string TexName(CTexture* tex) { return tex ? static_cast<FakeTexture*>(tex)->Name() : "null"; }

// The window message that produces each mouse code in CInput.
UINT MouseMessage(int code) {
  static const struct {
    int code;
    UINT message;
  } kMessages[] = {{260, WM_MOUSEMOVE},   {262, WM_LBUTTONDOWN}, {263, WM_LBUTTONUP}, {264, WM_LBUTTONDBLCLK},
                   {265, WM_RBUTTONDOWN}, {266, WM_RBUTTONUP},   {267, WM_RBUTTONDBLCLK}, {268, WM_MBUTTONDOWN},
                   {269, WM_MBUTTONUP}};
  for (const auto& m : kMessages) {
    if (m.code == code) return m.message;
  }
  // Zero tells Feed that the code has no entry here and must go in another way, as the wheel's 261
  // does.
  return 0;
}

}  // namespace

namespace {

std::string JoinWithSpaces(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : " ") + line;
  return out;
}

}  // namespace

std::vector<std::string>& DrawLog() {
  static std::vector<std::string> log;
  return log;
}

std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

std::string JoinDrawLog() { return JoinWithSpaces(DrawLog()); }
std::string JoinEvents() { return JoinWithSpaces(EventLog()); }

std::map<int, FakeImage>& FakeImages() {
  static std::map<int, FakeImage> images;
  return images;
}

std::set<int>& MissingImages() {
  static std::set<int> missing;
  return missing;
}

int LiveTextures() { return g_liveTextures; }

// ---- fake texture ------------------------------------------------------------

int FakeTexture::IsPointInTex(int x, int y) {
  if (x < 0 || y < 0 || x >= m_image.width || y >= m_image.height) return 0;
  // The two halves answer differently so that a test can see which was hit: with a width of 10, x
  // = 4 gives 2 and x = 5 gives 1. An image of size 0 by 0 is never hit.
  return x < m_image.width / 2 ? 2 : 1;
}

// The key is noted before the look-up, so Name tells what was asked for even when the load fails.
// A key in MissingImages fails although FakeImages lists it too; a key in neither table loads with
// FakeImage's default size, so only pictures whose size or frames matter need an entry.
int FakeTexture::LoadTex(int package, int index, TexAllocator) {
  m_nPack = package;
  m_nId = index;
  m_bGray = false;
  if (MissingImages().count(ImageKey(package, index))) {
    m_image = FakeImage{0, 0, 0, 0};
    return 0;
  }
  auto it = FakeImages().find(ImageKey(package, index));
  m_image = it != FakeImages().end() ? it->second : FakeImage{};
  return 1;
}

// The high word is the package and the low word the index: 0x00030007 loads picture 7 of package
// 3.
int FakeTexture::LoadTex(DWORD id, TexAllocator) { return LoadTex(static_cast<int>(id >> 16), static_cast<int>(id & 0xFFFF), nullptr); }

int FakeTexture::LoadTexEx(int package, int index, int variant) {
  m_nVariant = variant;
  return LoadTex(package, index, nullptr);
}

int FakeTexture::ToGray() {
  m_bGray = true;
  return 0;
}

// Without pixels the size is still taken over, but the answer is 0 and Name does not call the
// texture made.
int FakeTexture::CreateTex(int width, int height, const WORD* pixels) {
  m_bMade = pixels != nullptr;
  m_image = FakeImage{width, height, 0, 0};
  return m_bMade ? 1 : 0;
}

int FakeTexture::CreateTexFromDxt(int, const void* source, int kind, int length) {
  // A null source is read as zero bytes, so the reads fail and the picture is refused. The fields
  // stand where a DDS header has them: height at 12, width at 16, the format code at 84, and the
  // pixels after 128 bytes.
  ByteReader r(static_cast<const BYTE*>(source), source ? length : 0);
  const bool magic = r.U32() == 0x20534444;  // "DDS "
  r.Seek(12);
  const int height = r.I32(), width = r.I32();
  r.Seek(84);
  const bool dxt1 = r.U32() == 0x31545844;  // "DXT1"
  // DXT1 stores each block of 4 by 4 pixels in 8 bytes, with part blocks counted whole: a 5 by 5
  // picture has 2 by 2 blocks, 32 bytes, so the length must be at least 160. The size limits are
  // tested first, which keeps the product small.
  if (kind != 1 || r.Failed() || !magic || !dxt1 || width < 1 || width > 256 || height < 1 || height > 256 ||
      length - 128 < (width + 3) / 4 * ((height + 3) / 4) * 8) {
    return 0;
  }
  m_bMade = true;
  m_image = FakeImage{width, height, 0, 0};
  return 1;
}

int FakeTexture::CreateTexFromBMP(const BYTE* image, int length) {
  ByteReader r(image, image ? length : 0);
  r.Seek(18);
  const int width = r.I32(), height = r.I32();
  // Failed has to be asked first: it stops a null or short image before its first two bytes are
  // looked at. A negative height, which BMP uses for rows stored from the top down, is refused.
  if (r.Failed() || image[0] != 'B' || image[1] != 'M' || width <= 0 || height <= 0) return 0;
  m_bMade = true;
  m_image = FakeImage{width, height, 0, 0};
  return 1;
}

int FakeTexture::SetFrame(int, int frame) {
  if (m_image.frames < 2) return 0;
  // A negative frame leaves the current one as it is and still counts as success; one past the end
  // wraps, so frame 7 of 3 becomes 1.
  if (frame >= 0) m_nFrame = frame % m_image.frames;
  return 1;
}

int FakeTexture::SetFrameInterval(int interval) {
  if (m_image.frames < 2 || interval <= 0) return 0;
  m_nInterval = interval;
  return 1;
}

int FakeTexture::UpdateFrame() {
  // An interval set on the texture goes before the image's own. The frame is worked out from the
  // graphic's frame count, not stepped, so more calls within one frame change nothing: count 25
  // with interval 10 and 4 frames gives frame 2, and count 45 gives 0 again.
  const int interval = m_nInterval > 0 ? m_nInterval : m_image.interval;
  if (m_image.frames < 2 || interval <= 0 || !g_pGraphic) return 1;
  m_nFrame = g_pGraphic->GetFrameCount() / interval % m_image.frames;
  return 1;
}

// The name is what the draw log shows. A made texture gives its size, as made(16x16), and one that
// was never loaded gives "-". Otherwise it is package and index, then "~" when gray and the frame
// when there are several: "3:7~/2" is picture 7 of package 3, gray, at frame 2.
std::string FakeTexture::Name() const {
  if (m_bMade) return "made(" + std::to_string(m_image.width) + "x" + std::to_string(m_image.height) + ")";
  if (m_nId < 0) return "-";
  return std::to_string(m_nPack) + ":" + std::to_string(m_nId) + (m_bGray ? "~" : "") +
         (m_image.frames > 1 ? "/" + std::to_string(m_nFrame) : "");
}

// ---- recording renderer ------------------------------------------------------------

GuiGraphic::GuiGraphic() {
  m_nWidth = 800;
  m_nHeight = 600;
}

CTexture* GuiGraphic::NewTexture() {
  g_liveTextures++;
  return new FakeTexture;
}

void GuiGraphic::DeleteTexture(CTexture** holder) {
  // An empty holder is passed over, so a second call on the same holder does not lower the count
  // again.
  if (!holder || !*holder) return;
  g_liveTextures--;
  delete *holder;
  *holder = nullptr;
}

void GuiGraphic::SetBlendMode(int mode) {
  m_nMode = mode;
  DrawLog().push_back("blend(" + std::to_string(mode) + ")");
}

void GuiGraphic::DrawTextureNL(int x, int y, CTexture* tex, DWORD colour) {
  DrawLog().push_back("tex(" + TexName(tex) + ")@" + std::to_string(x) + "," + std::to_string(y) + "#" +
                      Hex(colour));
}

void GuiGraphic::DrawTextureZoom(int x, int y, CTexture* tex, float sx, float sy, DWORD colour, const RECT* source) {
  char zoom[48];
  std::snprintf(zoom, sizeof zoom, "x%.2f,%.2f", sx, sy);
  // Only the left and right edges of the source are written, and nothing at all without a source.
  // A change to its top or bottom does not show in the log.
  char cut[64] = "";
  if (source) std::snprintf(cut, sizeof cut, "[%d-%d]", static_cast<int>(source->left), static_cast<int>(source->right));
  DrawLog().push_back("zoom(" + TexName(tex) + ")@" + std::to_string(x) + "," + std::to_string(y) + zoom + cut + "#" +
                      Hex(colour));
}

void GuiGraphic::DrawTexturePart(int x, int y, CTexture* tex, int width, int height, DWORD colour) {
  DrawLog().push_back("part(" + TexName(tex) + ")@" + std::to_string(x) + "," + std::to_string(y) + "/" +
                      std::to_string(width) + "x" + std::to_string(height) + "#" + Hex(colour));
}

void GuiGraphic::FillRect(DWORD colour, int l, int t, int r, int b) {
  DrawLog().push_back("fill(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
                      std::to_string(b) + ")#" + Hex(colour));
}

void GuiGraphic::DrawRect(DWORD colour, int l, int t, int r, int b, int width) {
  DrawLog().push_back("rect(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
                      std::to_string(b) + "/" + std::to_string(width) + ")#" + Hex(colour));
}

void GuiGraphic::DrawFrameRect(DWORD border, DWORD fill, int l, int t, int r, int b, int width) {
  DrawLog().push_back("frame(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
                      std::to_string(b) + "/" + std::to_string(width) + ")#" + Hex(border) + "#" + Hex(fill));
}

// A null text is logged as an empty one, because building a std::string from a null pointer is
// undefined. The unnamed arguments leave no trace in the line.
void FakeFontCache::DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE, DWORD, BYTE) {
  DrawLog().push_back("text(" + std::string(text ? text : "") + ")@" + std::to_string(x) + "," +
                      std::to_string(y) + "#" + Hex(colour) + "/f" + std::to_string(font));
}

// Starts with "part(" just like DrawTexturePart; the font and clip at the end, "/f" and "/c", tell
// a text from a picture.
void FakeFontCache::DrawTextPart(int x, int y, const char* text, DWORD colour, int clip, int font, BYTE, DWORD,
                                 BYTE) {
  DrawLog().push_back("part(" + std::string(text ? text : "") + ")@" + std::to_string(x) + "," + std::to_string(y) +
                      "#" + Hex(colour) + "/f" + std::to_string(font) + "/c" + std::to_string(clip));
}

int FakeFontCache::DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int offset,
                                  int, int, BYTE) {
  DrawLog().push_back("scroll(" + std::string(text ? text : "") + ")@" + std::to_string(x) + "," +
                      std::to_string(y) + "#" + Hex(colour) + "/" + std::to_string(width) + "x" +
                      std::to_string(height) + "+" + std::to_string(offset));
  // The offset goes back as it came: the fake measures no text, so it neither advances nor wraps
  // it.
  return offset;
}

// ---- probe ------------------------------------------------------------

bool Probe::Msg(UINT code, intptr_t param, intptr_t data) {
  if (code >= 513 && code <= 528) {  // control notifications carry the control as data
    // For these codes data must be null or the address of a live control, since the cast below
    // reads the object. A probe is logged by its name, another control by its text, and a sender
    // with neither is left out: "w:513(0,ok)" or "w:513(0)".
    CControl* from = reinterpret_cast<CControl*>(data);
    const Probe* probe = dynamic_cast<const Probe*>(from);
    std::string sender = probe ? probe->m_strName : from && from->GetText() ? from->GetText() : "";
    EventLog().push_back(m_strName + ":" + std::to_string(code) + "(" + std::to_string(param) +
                         (sender.empty() ? "" : "," + sender) + ")");
  }
  // The base class runs after the line is written, so events it sets off in turn stand later in
  // the log.
  return CControlContainer::Msg(code, param, data);
}

bool Probe::OnLeftButtonDown(int x, int y) {
  EventLog().push_back(m_strName + ":down@" + std::to_string(x) + "," + std::to_string(y));
  return CControlContainer::OnLeftButtonDown(x, y);
}

bool Probe::OnClick(int index) {
  EventLog().push_back(m_strName + ":click");
  return CControlContainer::OnClick(index);
}

// Does not call the base class: the test decides through m_bTakeKeys whether the key counts as
// handled. Only the low byte is logged, so 0x10041 reads as key65. OnChar does the same.
bool Probe::OnKeyDown(int, intptr_t param) {
  EventLog().push_back(m_strName + ":key" + std::to_string(param & 0xFF));
  return m_bTakeKeys;
}

bool Probe::OnChar(intptr_t param) {
  EventLog().push_back(m_strName + ":char" + std::to_string(param & 0xFF));
  return m_bTakeKeys;
}

bool Probe::OnWheel(int16_t value) {
  EventLog().push_back(m_strName + ":wheel" + std::to_string(value));
  return true;
}

// Moves write no event line; the flag alone decides the answer.
bool Probe::OnMouseMove(int, int) { return m_bTakeMoves; }

void Probe::OnSetFocus() { EventLog().push_back(m_strName + ":focus"); }
void Probe::OnKillFocus() { EventLog().push_back(m_strName + ":blur"); }

void Probe::Draw() {
  // Thrown before anything is logged, so a failed draw leaves no line of its own. Otherwise the
  // probe's line comes before those of the controls inside it.
  if (m_bThrowOnDraw) throw std::runtime_error("draw");
  DrawLog().push_back("draw(" + m_strName + ")");
  CControlContainer::Draw();
}

bool LoggingRoot::Msg(UINT code, intptr_t type, intptr_t data) {
  // Codes below 513, the mouse codes that Feed sends among them, pass without a line; the log
  // keeps to notifications and what lies above them.
  if (code >= 513) EventLog().push_back("root:" + std::to_string(code) + "(" + std::to_string(type) + "," +
                                        std::to_string(data) + ")");
  return CMainWnd::Msg(code, type, data);
}

// ---- fixture ------------------------------------------------------------

namespace {

// Empty glyphs are enough: the fake draws no pixels. The files are the same
// for every test, so a process makes their bytes once (the font of Chinese
// characters is a few hundred kilobytes, made again in each test's set-up
// it was a good part of many suites' time under the sanitizers).
void WriteTinyFonts(const std::string& data) {
  using File = std::pair<std::string, packwriter::Bytes>;
  static const std::vector<File> files = [] {
    std::vector<File> made;
    for (int height : {12, 14}) {
      packwriter::BitmapFontWriter font(height);
      const std::string n = std::to_string(height);
      made.emplace_back("/ASC" + n + ".fnt", font.AsciiFile());
      made.emplace_back("/gbk" + n + ".fnt", font.GbkFile());
    }
    made.emplace_back("/face.fnt", packwriter::FaceFontFile({}));
    return made;
  }();
  for (const auto& [name, bytes] : files) packwriter::WriteFileBytes(data + name, bytes);
}

}  // namespace

void GuiTest::SetUp() {
  // The base path is a global buffer, so its old bytes are kept here for TearDown to put back. It
  // must point into the test's own folder before anything looks for files there.
  std::memcpy(m_szSavedBase, g_szBasePath, sizeof m_szSavedBase);
  std::snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", m_dir.Path().c_str());
  WriteTinyFonts(m_dir.File("data"));
  SetExceptionLogPath(m_dir.File("exception.log").c_str());
  SetFocusErrLogPath(m_dir.File("focusErr.log").c_str());
  platform::ResetKeyboardLayout();
  ResetKeyboardLayoutSwitch();
  DrawLog().clear();
  EventLog().clear();
  FakeImages().clear();
  MissingImages().clear();
  m_pGraphic = new GuiGraphic;
  g_pGraphic = m_pGraphic;
  g_pTexManage = new CTexManage(false);
  g_pFontCache = new FakeFontCache;
  InstallGameHooks();
  g_pGameData = new CGameData;
  g_pInput = new CInput;
  g_pInput->EnableMouseMove(1);
  g_pInput->EnableChar(1);
  g_pInput->EnableDoubleClick(1);
  // The root comes after the graphic, the caches, the game data and the input, since controls may
  // use these as soon as they are created.
  g_pMainWnd = m_pRoot = new LoggingRoot;
  m_pRoot->Create();
  for (int guide = 0; guide < GUIDE_COUNT; guide++) {
    GuideOf(guide).Clear();
    GuideTipState(guide) = SGuideTipState{};
  }
  g_ExclusiveInput.Reset(0);
  CMsgTimer::Clear();
}

CTexture* GuiTest::MakePicture(int pack, int id) {
  CTexture* picture = m_pGraphic->NewTexture();
  picture->LoadTex(pack, id, nullptr);
  m_Pictures.push_back(picture);
  return picture;
}

void GuiTest::TearDown() {
  // Taken by reference, so that DeleteTexture can empty the entry itself. This needs the graphic,
  // which is why the pictures go first.
  for (CTexture*& picture : m_Pictures) m_pGraphic->DeleteTexture(&picture);
  // The root goes while everything its windows may use in closing is still there; the graphic goes
  // last of the objects, after the caches that may hold its textures.
  delete m_pRoot;
  g_pMainWnd = nullptr;
  m_pRoot = nullptr;
  // The windows closed above kept their places: the next test starts with
  // every window class where it starts in a new run.
  ResetWindowClassValues();
  for (int guide = 0; guide < GUIDE_COUNT; guide++) GuideOf(guide).Clear();
  Free(g_pInput);
  Free(g_pGameData);
  Free(g_pFontCache);
  Free(g_pTexManage);
  delete m_pGraphic;
  g_pGraphic = m_pGraphic = nullptr;
  CMsgTimer::Clear();
  ResetGuiHooks();
  SetFocusErrLogPath(nullptr);
  SetExceptionLogPath(nullptr);
  std::memcpy(g_szBasePath, m_szSavedBase, sizeof m_szSavedBase);
}

void GuiTest::Hold(UINT vk, bool down) {
  MSG m{};
  m.message = down ? WM_KEYDOWN : WM_KEYUP;
  m.wParam = vk;
  // Windows sets bit 31 of a key message when the key is released. The scan code in bits 16 to 23
  // is the same for every key here, so only the virtual key tells them apart. No control gets a
  // message from this; it only notes the key as read.
  m.lParam = static_cast<LPARAM>((down ? 0u : 1u << 31) | (0x2Au << 16));
  platform::NoteInputRead(m);
}

void GuiTest::LoadQueuedTextures() {
  while (g_pTexManage->RunLoaderOnce()) {
  }
}

// A log that was never written gives an empty string, so a test can compare with "" to show that
// nothing was reported.
std::string GuiTest::FocusErrLog() const {
  std::ifstream in(m_dir.File("focusErr.log"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void GuiTest::Feed(int code, int x, int y) {
  // Mouse codes go in as window messages, so CInput's own translation is tested as well. For the
  // wheel x is the turn, carried in the high word: -120 becomes 0xFF880000, the mask keeping the
  // sign out of the bits above. Any other code is queued as it is, with x as its parameter and y
  // unused.
  if (UINT message = MouseMessage(code)) {
    g_pInput->WndMessage(message, 0, static_cast<LPARAM>(PackXY(x, y)));
  } else if (code == 261) {
    g_pInput->WndMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint32_t>(x & 0xFFFF) << 16), 0);
  } else {
    g_pInput->PushMsg(code, x);
  }
  // Takes the queue until it is empty, so input left there earlier reaches the root too, ahead of
  // this one.
  int taken;
  intptr_t param;
  while (g_pInput->PopMsg(taken, param)) m_pRoot->Msg(taken, param, 0);
}

std::string GuiTest::DrawFrame() {
  DrawLog().clear();
  m_pRoot->Draw();
  return JoinDrawLog();
}

Probe* GuiTest::AddProbe(CControlContainer* parent, const char* name, int x, int y, int w, int h, int position) {
  Probe* probe = new Probe(name);
  // Joins the parent first and is created second; the harness keeps no pointer and never deletes
  // the probe itself.
  parent->AddControl(probe, position);
  probe->Create(parent, x, y, w, h, CS_NOBACK, 0xFFFFFFFF, nullptr);
  return probe;
}

void WindowedGuiTest::SetUp() {
  // Has to run first: the window below is added to the root that it makes.
  GuiTest::SetUp();
  g_pAudio = &audio;
  window = AddProbe(m_pRoot, "w", 100, 100, 400, 300);
}

void WindowedGuiTest::TearDown() {
  // Cleared before the base tear-down closes the windows, so they find no audio by then. The
  // object belongs to the fixture, and the global must not outlive it.
  g_pAudio = nullptr;
  GuiTest::TearDown();
}

void AddGuideStep(CNewBieGuide& guide, int number, const char* text, DWORD flags) {
  // The step is handed over to the guide and not deleted here. Its number is cut to 16 bits.
  auto* step = new CNewBieGuideSeq;
  step->m_wStep = static_cast<WORD>(number);
  step->m_strText = text;
  step->m_dwFlags = flags;
  guide.AddStep(step);
}

}  // namespace test
