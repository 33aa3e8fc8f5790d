// terpix: finds the words that resemble the keys in files, with the
// command line of grep. See terpix --help and the manual.
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "terpix/program.h"

int main(int argc, char** argv) {
  seeker::SetIoFailureStyle(seeker::terpix::kTerpixFailures);
  seeker::terpix::Surroundings around;
#ifdef _WIN32
  // Bytes go out as they are: no line end is made CR LF. A Windows console
  // shows no colour codes unless asked for them, so auto means none there.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  around.OutputIsTerminal = false;
#else
  around.OutputIsTerminal = isatty(STDOUT_FILENO) != 0;
#endif
  const char* no_color = std::getenv("NO_COLOR");
  around.NoColor = no_color != nullptr && *no_color != '\0';
  const char* term = std::getenv("TERM");
  around.DumbTerminal = term != nullptr && std::string(term) == "dumb";
  around.Cores = static_cast<int>(std::thread::hardware_concurrency());
  if (around.Cores < 1) around.Cores = 1;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return seeker::terpix::RunTerpix(args, around, stdout, stderr);
}
