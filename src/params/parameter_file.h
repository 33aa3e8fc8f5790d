// The parameter file "TERPIX4.INI": its reader, which fills the
// ParameterSet line by line and examines the command line, and its writer,
// which produces the standard layout.
#ifndef SEEKER_PARAMS_PARAMETER_FILE_H_
#define SEEKER_PARAMS_PARAMETER_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "params/error_code.h"
#include "params/parameter_set.h"
#include "platform/file.h"

namespace seeker {

struct RunContext;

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

// Creates the file at path and writes the standard layout; false when it
// cannot be created.
[[nodiscard]] bool WriteParameterFile(const std::string& path,
                                      const ParameterSet& params,
                                      const SeenFlags& seen);

// Reads the open file to its end or to its first refused line, then
// examines ctx.Arguments, selects the alphabet and tests the consistency
// rules. Returns 0, 1, 4, 10, 13 or 21; leaves ParameterLine and
// ParameterLineCount in ctx.Reading and CommandLineName in ctx.State.
[[nodiscard]] ErrorCode ReadAndValidate(RunContext& ctx, File& file);

}  // namespace seeker

#endif  // SEEKER_PARAMS_PARAMETER_FILE_H_
