// The demo's login, character and game servers together, as demo_server runs
// them for a person and the newcomer's road runs them for its test: each on a
// free loopback port, each playing its script anew for every client that
// comes, so that a return to the character selection, a new login and a new
// entry are answered for as long as the servers run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/server/DemoGame.h"
#include "tools/server/ScriptServer.h"

namespace demogame {

class CDemoServers {
 public:
  // `ended` hears of each connection's end: the server's name ("login",
  // "character", "game") and its error, empty after a clean run.
  using EndedFn = std::function<void(const char* server, const std::string& error)>;
  CDemoServers(const SDemoAccount& demo, std::shared_ptr<SDemoGame> game, int timeoutMs, EndedFn ended = nullptr);

  // The game server's own speech (its ticks) is set here, before Start.
  CScriptServer& Game() { return *m_pGame; }
  // Starts the game server, then the character server that hands over to
  // it, then the login server that hands over to that; false names the one
  // that could not listen in `failed`.
  bool Start(std::string& failed);
  int LoginPort() const { return m_pLogin ? m_pLogin->Port() : 0; }
  CScriptServer* Login() { return m_pLogin.get(); }
  CScriptServer* Characters() { return m_pChars.get(); }

 private:
  std::unique_ptr<CScriptServer> Serving(std::vector<SServerStep> script, const char* name);

  SDemoAccount m_Demo;
  int m_nTimeoutMs;
  EndedFn m_Ended;
  // The servers stop in the reverse order of their start.
  std::unique_ptr<CScriptServer> m_pGame, m_pChars, m_pLogin;
};

}  // namespace demogame
