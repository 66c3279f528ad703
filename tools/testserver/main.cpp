// The test server program: testserver [--port N] (--script FILE | --demo)
// Prints "listening on 127.0.0.1:<port>", then one line per client message.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "demo_cart_line_answers.h"
#include "platform/code_page.h"
#include "demo_life.h"
#include "demo_quiz_answers.h"
#include "demo_role.h"
#include "demo_shark_answers.h"
#include "demo_shipyard_answers.h"
#include "demo_voyage.h"
#include "demo_advanced_skill_answers.h"
#include "script.h"
#include "test_server.h"

int main(int argc, char** argv) {
  int port = 0;
  std::string scriptFile;
  bool demo = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--port") && i + 1 < argc) port = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--script") && i + 1 < argc) scriptFile = argv[++i];
    else if (!std::strcmp(argv[i], "--demo")) demo = true;
    else {
      std::fprintf(stderr, "usage: testserver [--port N] (--script FILE | --demo)\n");
      return 2;
    }
  }
  if (scriptFile.empty() == !demo) {
    std::fprintf(stderr, "testserver: give either --script FILE or --demo\n");
    return 2;
  }
  try {
    testserver::Script script;
    testserver::DemoState demoState;
    if (!scriptFile.empty()) {
      std::ifstream in(scriptFile, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "testserver: cannot read %s\n", scriptFile.c_str());
        return 2;
      }
      std::ostringstream text;
      text << in.rdbuf();
      script = testserver::Script::Parse(text.str());
    }
    testserver::TestServer server(port);
    // The lines carry the game's GBK texts (names, mail, chat); a terminal
    // reads UTF-8.
    server.OnLine = [](const std::string& line) { std::cout << CodePage::GbkToUtf8(line) << std::endl; };
    std::cout << "listening on 127.0.0.1:" << server.Port() << std::endl;
    for (;;) {
      server.Poll(100);
      if (demo) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        demoState.NowMs =
            static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        while (auto r = server.TakeRequest()) testserver::DemoRespond(server, *r, demoState);
        testserver::DemoBattleTick(server, demoState.Battle, demoState.NowMs);
        testserver::DemoRoleTick(server, demoState,
                                 static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
        testserver::StepDemoLife(server, demoState.Battle.InBattle);
        testserver::StepDemoSea(server);
        testserver::StepDemoQuizzes(server, demoState.NowMs);
        testserver::StepDemoCartLines(server, demoState.NowMs);
        testserver::StepDemoShipyard(server);
        testserver::StepDemoSharks(server, demoState.NowMs);
        testserver::StepDemoAdvancedSkills(server, demoState.NowMs);
        testserver::StepDemoPetErrands(server, demoState, demoState.NowMs);
        continue;
      }
      if (script.Run(server)) break;
    }
    for (int i = 0; i < 10; ++i) server.Poll(10);  // let the last answers leave
    return server.FrameErrors().empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "testserver: %s\n", e.what());
    return 1;
  }
}
