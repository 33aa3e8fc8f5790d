// The standard streams as the analyser uses them: they carry the bytes the
// program writes and reads, with no line-end translation by the system.
#ifndef CONTENTSCAN_STD_STREAMS_H_
#define CONTENTSCAN_STD_STREAMS_H_

namespace contentscan {

// Puts standard input and output into byte mode where the system has a
// text mode (std_streams_win32.cc); nothing to do elsewhere
// (std_streams_posix.cc).
void KeepStreamBytes();

}  // namespace contentscan

#endif  // CONTENTSCAN_STD_STREAMS_H_
