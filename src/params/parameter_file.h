// The parameter file "TERPIX4.INI": its reader, which fills the
// ParameterSet line by line and examines the command line, and its writer,
// which produces the standard layout.
#ifndef SEEKER_PARAMS_PARAMETER_FILE_H_
#define SEEKER_PARAMS_PARAMETER_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/error_code.h"
#include "params/parameter_set.h"
#include "platform/file.h"

namespace seeker {

inline constexpr std::string_view kParameterFileName = "TERPIX4.INI";
// Our own copyright notice and web address, shown in the error box and in
// the heading of the parameter file.
inline constexpr std::string_view kCopyrightNotice =
    "Copyright (C) 2026 The TERPIX authors";
inline constexpr std::string_view kWebAddress = "https://terpix.example.org";

// A number with an optional sign, decimal or hexadecimal after "$", "x"
// or "0x"; nothing may follow the digits. nullopt when bad.
std::optional<int32_t> ConvertNumber(std::string_view text);

// The parameter number whose name equals the text when both are
// upper-cased, or -1.
int FindParameter(std::string_view name);

// The value word of the parameter's range equal to the text when both are
// upper-cased, or nullopt.
std::optional<ValueWord> FindValueWord(int parameter, std::string_view text);

// The setting TextEncoding, which stands in the file only when it is not
// Auto, and its values (matched as the others, without regard to case).
inline constexpr std::string_view kTextEncodingName = "TextEncoding";
std::string_view TextEncodingValueText(TextEncoding encoding);
std::optional<TextEncoding> FindTextEncoding(std::string_view text);

// The hint written above a parameter: "[ <FileName> ]", "[ 0-100 ]", or the
// admissible words.
std::string ParameterHint(int parameter);

// The value as written: the file name, the value word as in the table, or
// the number in decimal.
std::string ParameterValueText(const ParameterSet& params, int parameter);

// Parses one trimmed assignment line ("name=value"). Returns 0, 4 or 13.
[[nodiscard]] ErrorCode ParseAssignment(std::string_view line,
                                        ParameterSet& params, SeenFlags& seen);

// The whole file in its standard layout, CR LF line ends.
std::string ParameterFileText(const ParameterSet& params,
                              const SeenFlags& seen);

// Replaces the file at path, through `file`, by one in the standard layout;
// false when it cannot be created or replaced (file.Failure() then says
// why), and the old file stays as it was. A write failure ends the program
// with the old file whole.
[[nodiscard]] bool WriteParameterFile(File& file, const std::string& path,
                                      const ParameterSet& params,
                                      const SeenFlags& seen);

// The parameter reader's record of the last line, for the error box.
struct ParameterReading {
  ShortText ParameterLine;         // the last line read, trimmed
  int32_t ParameterLineCount = 0;  // lines read so far, every line counted
};

// Reads the open file to its end or to its first refused line into params
// and seen. Returns 0, 4 or 13; leaves the last line read and the count of
// lines in reading.
[[nodiscard]] ErrorCode ReadParameterLines(File& file, ParameterSet& params,
                                           SeenFlags& seen,
                                           ParameterReading& reading);

// The command line, program name excluded: nothing, one sample name (or a
// help request beginning with "?"), or too much. Returns 0, 1 or 21; the
// name is the single argument, empty without one.
[[nodiscard]] ErrorCode ExamineCommandLine(
    const std::vector<std::string>& arguments, ShortText& command_line_name);

}  // namespace seeker

#endif  // SEEKER_PARAMS_PARAMETER_FILE_H_
