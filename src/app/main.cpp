// Program entry of the client.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fputs("qzonline: the client's start-up is not built yet; the libraries and tests are.\n", stderr);
  return 0;
}
