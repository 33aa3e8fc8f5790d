// On Windows the standard streams start in text mode, which would add a CR
// before every LF written and take CRs out on reading; the program writes
// its CR LF itself.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "std_streams.h"

namespace contentscan {

void KeepStreamBytes() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace contentscan
