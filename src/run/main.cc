// TERPIX4X: one start is one search run, governed by the parameter file in
// the current folder. The outcome is shown in message boxes; the exit
// status is the error code the run ended with (0 when none).
#include "platform/platform.h"
#include "run/run_driver.h"

int main(int argc, char** argv) {
  return seeker::RunProgram(seeker::SystemPlatform(), argc, argv);
}
