// The password of the command line leaves the program's argument memory
// before any initialiser of the program runs, and the program's own copy of
// the command line gets it back.
#include "app/password_argument.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace {

constexpr const char* kProbe = "QZ_PASSWORD_PROBE";

// In the child started below (the variable names the answer's file): what
// the process list shows while the program's own initialisers run, and the
// copy of the arguments after RestorePasswordArguments. The child ends here.
bool probed = false;
void Probe(int argc, char** argv, char**) {
  const char* out = std::getenv(kProbe);
  if (out == nullptr) return;
  probed = true;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string answer = shown.find("hunter2") != std::string::npos ? "visible" : "wiped";
  std::vector<std::string> args(argv + 1, argv + argc);
  RestorePasswordArguments(args);
  for (const std::string& a : args) answer += " " + a;
  std::ofstream(out, std::ios::binary) << answer;
  std::_Exit(0);
}
// An initialiser of the program's own, as every global's constructor is.
__attribute__((section(".init_array"), used)) void (*probeAtStart)(int, char**, char**) = Probe;

TEST(PasswordArgumentTest, TheValueIsGoneBeforeTheInitialisersRunAndTheCopyGetsItBack) {
  TempDir dir;
  const std::string out = (dir.path() / "answer").string();
  const std::string probe = std::string(kProbe) + "=" + out;
  std::vector<std::string> argv = {"/proc/self/exe", "-account", "demo1", "-PassWord", "hunter2", "-gwsport", "7001",
                                   "-password", "hunter2b"};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  env.push_back(const_cast<char*>(probe.c_str()));
  env.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args.data(), env.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::ifstream in(out, std::ios::binary);
  const std::string answer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(answer, "wiped -account demo1 -PassWord hunter2 -gwsport 7001 -password hunter2b");
  EXPECT_FALSE(probed);
}

}  // namespace
