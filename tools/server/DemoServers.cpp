/*
 * Builds the game server in the constructor and the other two in Start, because a script that
 * hands clients on needs the port of the server behind it, and that server must be listening
 * first. Start stops at the first failure and leaves the servers already started running.
 */
#include "tools/server/DemoServers.h"

#include <utility>

#include "tools/server/CharScript.h"
#include "tools/server/LoginScript.h"

namespace demogame {

CDemoServers::CDemoServers(const SDemoAccount& demo, std::shared_ptr<SDemoGame> game, int timeoutMs, EndedFn ended)
    : m_Demo(demo), m_nTimeoutMs(timeoutMs), m_Ended(std::move(ended)) {
  m_pGame = Serving(Script(std::move(game)), "game");
}

std::unique_ptr<CScriptServer> CDemoServers::Serving(std::vector<SServerStep> script, const char* name) {
  auto server = std::make_unique<CScriptServer>(std::move(script), m_nTimeoutMs);
  // The handler keeps `this` and reads m_Ended, which is declared before the servers and so
  // destroyed after them.
  server->ServeEveryClient([this, name](const std::string& error) {
    if (m_Ended) m_Ended(name, error);
  });
  return server;
}

bool CDemoServers::Start(std::string& failed) {
  if (!m_pGame->Start()) {
    failed = "game";
    return false;
  }
  m_pChars = Serving(charscript::Script(CharServer(m_Demo, m_pGame->Port())), "character");
  if (!m_pChars->Start()) {
    failed = "character";
    return false;
  }
  m_pLogin = Serving(loginscript::Script(LoginServer(m_Demo, m_pChars->Port())), "login");
  if (!m_pLogin->Start()) {
    failed = "login";
    return false;
  }
  return true;
}

}  // namespace demogame
