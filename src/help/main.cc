// TERPIX4X_HLP: the help program that TERPIX4X starts on the help request
// "TERPIX4X ?". Shows the manual of TERPIX4X, or where it is; with the
// variable TERPIX4X_HLP_OUTPUT set it writes that text to the file the
// variable names instead.
#include <cstdlib>

#include "help/help_text.h"

int main() {
  const seeker::ManualFiles manual =
      seeker::FindManual(seeker::ProgramFolder());
  const std::string text = seeker::HelpText(manual);
  const char* output = std::getenv(seeker::kHelpOutputVariable);
  if (output != nullptr && *output != '\0') {
    return seeker::WriteHelpFile(output, text) ? 0 : 74;
  }
  if (seeker::ShowManual(manual)) return 0;
  return seeker::ShowHelpText(text);
}
