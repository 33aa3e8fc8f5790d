// One run of the content analyser: the log file, the three files named on
// the command line, the emptiness test of the input and the main loop.
#ifndef CONTENTSCAN_CONTENT_SCAN_H_
#define CONTENTSCAN_CONTENT_SCAN_H_

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "io_faults.h"

namespace contentscan {

// Created in the current folder at every start; holds only failures.
inline constexpr char kLogFileName[] = "@Error.txt";
// Exit status when a line cannot be held in memory.
inline constexpr int kLineTooLongStatus = 71;
// Exit status of a run without parameters: the usage text is shown.
inline constexpr int kUsageStatus = 2;

// Console line when the input holds no line that is not empty.
inline constexpr std::string_view kInputEmptyNotice = "The InputFile is empty!";

// Runs the analyser on the command-line parameters (the program name left
// out): input file, key collection file, output file. An empty key
// collection name reads the keys from std_in; an empty output name writes
// the report to std_out, where the console lines go too, in the order they
// arise. Returns the exit status: 0 on every orderly end; kUsageStatus
// without parameters, the usage text then on standard error as well as in
// the log; kOpenFailureStatus when a file cannot be opened or created (the
// log file too), with a line on standard error naming the file and the
// reason. A read or write failure on an open file ends the
// program (FailIo) with kIoFailureStatus; a line too long to be held in
// memory ends it with kLineTooLongStatus, keeping what was written.
// An output file (or the log) that is one of the files read, under any
// name, is refused as one that cannot be created, before anything is
// emptied. Tests pass a plan of input/output failures in faults.
[[nodiscard]] int RunContentScan(const std::vector<std::string>& params,
                                 std::FILE* std_in, std::FILE* std_out,
                                 IoFaults* faults = nullptr);

}  // namespace contentscan

#endif  // CONTENTSCAN_CONTENT_SCAN_H_
