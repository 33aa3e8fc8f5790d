// contentscan INPUT KEYS OUTPUT: writes every line of INPUT that holds keys
// of the collection KEYS, sought in collection order, to OUTPUT.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "content_scan.h"
#include "std_streams.h"
#include "usage.h"

int main(int argc, char** argv) {
  contentscan::KeepStreamBytes();
  const std::vector<std::string> params(argv + 1, argv + argc);
  // --help and --version answer before the log file is made.
  if (std::optional<std::string> info = contentscan::InfoRequestText(params)) {
    return contentscan::WriteInformation(*info, stdout);
  }
  return contentscan::RunContentScan(params, stdin, stdout);
}
