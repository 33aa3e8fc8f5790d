// The one switch that only the unit tests turn: whether File::Replace
// flushes the new file to the device before it takes the old one's place.
// The tests replace thousands of files that nobody keeps, and a flush each
// makes them wait on the disk; their main turns it off, and the test of the
// flush turns it on again. No program source includes this header (the
// include check refuses it outside the tests and platform/file.cc), so the
// programs always flush.
#ifndef SEEKER_PLATFORM_DEVICE_SYNC_H_
#define SEEKER_PLATFORM_DEVICE_SYNC_H_

namespace seeker {

// On (the default): Replace flushes to the device. Off: it does not.
void SetDeviceSync(bool on);

}  // namespace seeker

#endif  // SEEKER_PLATFORM_DEVICE_SYNC_H_
