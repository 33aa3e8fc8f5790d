// TERPIX4X_HLP: the help program that TERPIX4X starts on the help request
// "TERPIX4X ?". Shows the manual of TERPIX4X, or where it is; with the
// variable TERPIX4X_HLP_OUTPUT set it writes that text to the file the
// variable names instead, and says on standard error why when it cannot.
#include <cstdio>
#include <cstdlib>

#include "help/help_text.h"
#include "platform/platform.h"

int main() {
  const seeker::ManualFiles manual =
      seeker::FindManual(seeker::ProgramFolder());
  const std::string text = seeker::HelpText(manual);
  const char* output = std::getenv(seeker::kHelpOutputVariable);
  if (output != nullptr && *output != '\0') {
    const std::string failure = seeker::WriteHelpFile(output, text);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "TERPIX4X_HLP: cannot write \"%s\": %s\n", output,
                 failure.c_str());
    return seeker::kIoFailureStatus;
  }
  if (seeker::ShowManual(manual)) return 0;
  return seeker::ShowHelpText(text);
}
