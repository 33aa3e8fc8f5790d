// contentscan INPUT KEYS OUTPUT: writes every line of INPUT that holds keys
// of the collection KEYS, sought in collection order, to OUTPUT.
#include <cstdio>
#include <string>
#include <vector>

#include "content_scan.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // The files keep their bytes: CR LF is written and read by the program
  // itself, also on the standard streams.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::vector<std::string> params(argv + 1, argv + argc);
  return contentscan::RunContentScan(params, stdin, stdout);
}
