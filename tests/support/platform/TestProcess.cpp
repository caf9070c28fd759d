#include "support/platform/TestProcess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/win32/SharedMemory.h"

extern char** environ;

namespace test {

namespace {

namespace fs = std::filesystem;

struct Scratch {
  std::string start;
  std::string root;
  std::string game;
  std::string config;
  std::string block;
  pid_t owner = 0;  // a forked child that exits leaves its parent's folders alone
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

void LeaveScratchProcess() {
  Scratch& s = TheScratch();
  if (getpid() != s.owner) return;
  std::error_code ignored;
  fs::current_path(s.start, ignored);
  fs::remove_all(s.root, ignored);
  platform::SharedMemory::Remove(s.block.c_str());
}

void FreshFolder(const std::string& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
  fs::create_directories(path);
}

std::map<std::string, std::string> Environment() {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (!equals) continue;
    variables[std::string(*entry, static_cast<size_t>(equals - *entry))] = equals + 1;
  }
  return variables;
}

}  // namespace

void EnterScratchProcess() {
  Scratch& s = TheScratch();
  if (!s.root.empty()) return;
  s.start = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "orvek-tests-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("the tests' scratch folder");
    std::exit(2);
  }
  s.root = pattern;
  s.game = s.root + "/game";
  s.config = s.root + "/config";
  s.owner = getpid();
  s.block = "orvek-tests-" + std::to_string(s.owner);
  fs::create_directories(s.game + "/bin");
  fs::create_directories(s.game + "/data");
  fs::create_directories(s.config);
  setenv("XDG_CONFIG_HOME", s.config.c_str(), 1);
  setenv("ORVEK_INSTANCE_BLOCK", s.block.c_str(), 1);
  // The tests' servers and pages are all on the loopback: never through a
  // proxy the player's environment names.
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  // Every device of the tests, and of the clients they start, draws in three
  // bands on three threads unless the run says otherwise: each golden image
  // drawn by one thread is then also the check that bands draw the same pixels.
  setenv("ORVEK_RENDER_THREADS", "3", 0);
  fs::current_path(s.game + "/bin");
  std::atexit(LeaveScratchProcess);
}

const std::string& StartDirectory() {
  const Scratch& s = TheScratch();
  static const std::string here = fs::current_path().string();
  return s.start.empty() ? here : s.start;
}

std::string ProcessFolder(const std::string& name) {
  const Scratch& s = TheScratch();
  if (s.root.empty() || getpid() != s.owner) return "";
  const std::string folder = s.root + "/shared/" + name;
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

namespace {

// The folder `name` that every test process of a ctest run shares
// (ORVEK_MADE_ONCE, emptied by the run's first entry); empty when no run
// names one, or outside a scratch process.
std::string RunFolder(const std::string& name) {
  const char* shared = std::getenv("ORVEK_MADE_ONCE");
  if (!shared || !*shared || TheScratch().root.empty() || getpid() != TheScratch().owner) return "";
  std::error_code error;
  fs::create_directories(shared, error);
  return error ? "" : std::string(shared) + "/" + name;
}

// An exclusive lock on a file, held until the object goes: the processes of
// a run that want the same output wait while the first one makes it.
class FileLock {
 public:
  explicit FileLock(const std::string& path) : m_nFile(open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
    if (m_nFile >= 0 && flock(m_nFile, LOCK_EX) != 0) {
      close(m_nFile);
      m_nFile = -1;
    }
  }
  ~FileLock() {
    if (m_nFile >= 0) close(m_nFile);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return m_nFile >= 0; }

 private:
  int m_nFile;
};

}  // namespace

std::string MadeOnce(const std::string& name, const std::function<bool(const std::string& folder)>& make) {
  std::string folder = RunFolder(name);
  std::optional<FileLock> lock;
  if (!folder.empty()) {
    lock.emplace(folder + ".lock");
    if (!lock->Held()) folder.clear();
  }
  if (folder.empty()) folder = ProcessFolder(name);
  if (folder.empty()) return "";
  // The mark lies beside the folder, so that a copy leaves it out; it is
  // written last, so a process that died while making leaves no mark and the
  // next one makes the folder again.
  const std::string made = folder + ".made";
  if (!fs::exists(made)) {
    FreshFolder(folder);
    if (!make(folder)) return "";
    std::FILE* mark = std::fopen(made.c_str(), "w");
    if (!mark) return "";
    std::fclose(mark);
  }
  return folder;
}

bool CopyMadeOnce(const std::string& name, const std::string& destination,
                  const std::function<bool(const std::string& folder)>& make, bool keepExisting) {
  if (TheScratch().root.empty() || getpid() != TheScratch().owner) return make(destination);
  const std::string folder = MadeOnce(name, make);
  if (folder.empty()) return false;
  std::error_code error;
  fs::create_directories(destination, error);
  fs::copy(folder, destination,
           fs::copy_options::recursive |
               (keepExisting ? fs::copy_options::skip_existing : fs::copy_options::overwrite_existing),
           error);
  return !error;
}

void GlobalStateGuard::OnTestStart(const ::testing::TestInfo&) {
  // Each test finds an empty registry, as a first run does.
  if (!TheScratch().config.empty()) FreshFolder(TheScratch().config);
  m_Environment = Environment();
  std::error_code ignored;
  m_strDirectory = fs::current_path(ignored).string();
}

void GlobalStateGuard::OnTestEnd(const ::testing::TestInfo&) {
  const std::map<std::string, std::string> now = Environment();
  std::set<std::string> names;
  for (const auto& [name, value] : m_Environment) names.insert(name);
  for (const auto& [name, value] : now) names.insert(name);
  for (const std::string& name : names) {
    auto before = m_Environment.find(name);
    auto after = now.find(name);
    if (before != m_Environment.end() && after != now.end() && before->second == after->second) continue;
    ADD_FAILURE() << "the test left the environment variable " << name << " changed: "
                  << (before == m_Environment.end() ? "(unset)" : "\"" + before->second + "\"") << " -> "
                  << (after == now.end() ? "(unset)" : "\"" + after->second + "\"");
    if (before == m_Environment.end()) unsetenv(name.c_str());
    else setenv(name.c_str(), before->second.c_str(), 1);
  }
  std::error_code ignored;
  const std::string directory = fs::current_path(ignored).string();
  if (directory != m_strDirectory) {
    ADD_FAILURE() << "the test left the working directory changed: " << m_strDirectory << " -> " << directory;
    fs::current_path(m_strDirectory, ignored);
  }
}

bool ProcessRuns(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

size_t ThreadCount() {
  size_t n = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/task")) n += entry.is_directory();
  return n;
}

}  // namespace test
