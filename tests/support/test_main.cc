// The main of the unit test programs: GoogleTest's, with the flush to the
// device of replaced files turned off, as nothing the tests write is kept.
#include <gtest/gtest.h>

#include "platform/device_sync.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  seeker::SetDeviceSync(false);
  return RUN_ALL_TESTS();
}
