#include "params/parameter_file.h"

#include <array>
#include <cstddef>

#include "params/parameter_access.h"
#include "text/alphabet.h"

namespace seeker {

namespace {

// Only the first 255 characters of a parameter line count.
constexpr size_t kLineKeep = ShortText::kMax;

// The order in which the writer puts the blocks: the files of the input
// first, then the settings. The reader accepts any order.
constexpr std::array<int, 4> kFileBlocks = {kKeyFile, kSampleFile, kInputChange,
                                            kResultFile};
constexpr std::array<int, 25> kSettingBlocks = {
    kUserLanguage,   kTextLanguage,  kAssociationLimit, kAlphabet,
    kConversion,     kPreFilter,     kMinWordLength,    kJokerState,
    kCompareMethod,  kSeekingMethod, kWordType,         kWordChecking,
    kFrameFactor,    kFrameSeeking,  kLabelPart,        kMemoPart,
    kKeyMemo,        kSampleMemo,    kHitPart,          kCollectionState,
    kCollectionMode, kDistinctHits,  kPositionFile,     kNoteFile,
    kTestLevel,
};
static_assert(kFileBlocks.size() + kSettingBlocks.size() == kParameterCount);

constexpr std::string_view kHyphenRule =
    "[----------------------------------------------------------------";
constexpr std::string_view kEqualsRule =
    "[================================================================";
static_assert(kHyphenRule.size() == 65 && kEqualsRule.size() == 65);

// Equal when both are upper-cased with the Windows-1250 mapping.
bool EqualUpper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperCp1250(static_cast<uint8_t>(a[i])) !=
        UpperCp1250(static_cast<uint8_t>(b[i]))) {
      return false;
    }
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Blanks and control characters (codes up to 32) leave both ends.
std::string_view TrimLine(std::string_view line) {
  size_t first = 0;
  size_t last = line.size();
  while (first < last && static_cast<uint8_t>(line[first]) <= 32) ++first;
  while (last > first && static_cast<uint8_t>(line[last - 1]) <= 32) --last;
  return line.substr(first, last - first);
}

void AppendLineTo(std::string& out, std::string_view indent,
                  std::string_view text) {
  out.append(indent);
  out.append(text);
  out.append("\r\n");
}

void AppendBlock(std::string& out, const ParameterSet& params,
                 const SeenFlags& seen, int parameter) {
  // A parameter the file did not assign is indented, so the written file
  // shows which settings are defaults.
  std::string_view indent = seen[static_cast<size_t>(parameter)] ? "" : "    ";
  AppendLineTo(out, indent, ParameterHint(parameter));
  std::string assignment(KeywordTable[static_cast<size_t>(parameter)]);
  assignment += '=';
  assignment += ParameterValueText(params, parameter);
  AppendLineTo(out, indent, assignment);
  AppendLineTo(out, "", " ");
}

constexpr std::array<TextEncoding, 3> kTextEncodings = {
    TextEncoding::Auto, TextEncoding::Windows1250, TextEncoding::Utf8};

// The block of TextEncoding, written only when the file set it to a value
// other than Auto: every parameter file with Auto keeps its layout.
void AppendTextEncodingBlock(std::string& out, const ParameterSet& params) {
  if (params.TextEncoding == TextEncoding::Auto) return;
  std::string hint = "[ ";
  for (TextEncoding e : kTextEncodings) {
    if (e != kTextEncodings.front()) hint += ", ";
    hint += TextEncodingValueText(e);
  }
  hint += " ]";
  AppendLineTo(out, "", hint);
  std::string assignment(kTextEncodingName);
  assignment += '=';
  assignment += TextEncodingValueText(params.TextEncoding);
  AppendLineTo(out, "", assignment);
  AppendLineTo(out, "", " ");
}

}  // namespace

std::string_view TextEncodingValueText(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Windows1250:
      return "Windows1250";
    case TextEncoding::Utf8:
      return "UTF8";
    case TextEncoding::Auto:
      break;
  }
  return "Auto";
}

std::optional<TextEncoding> FindTextEncoding(std::string_view text) {
  for (TextEncoding e : kTextEncodings) {
    if (EqualUpper(text, TextEncodingValueText(e))) return e;
  }
  return std::nullopt;
}

std::optional<int32_t> ConvertNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string_view rest = text.substr(i);
  size_t prefix = 0;
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    prefix = 1;
  } else if (rest.size() >= 2 && rest[0] == '0' &&
             (rest[1] == 'x' || rest[1] == 'X')) {
    prefix = 2;
  }
  if (prefix > 0) {
    std::string_view digits = rest.substr(prefix);
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      value = value * 16 + static_cast<uint64_t>(d);
      if (value > 0xFFFFFFFFu) return std::nullopt;  // more than 32 bits
    }
    // A 32-bit pattern is a signed number (FFFFFFFF is -1); a sign before
    // it negates that number in 32-bit arithmetic.
    uint32_t bits = static_cast<uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  if (rest.empty()) return std::nullopt;
  // The magnitude may reach 2^31 only for a negative number.
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t value = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int FindParameter(std::string_view name) {
  for (int p = 0; p < kParameterCount; ++p) {
    if (EqualUpper(name, KeywordTable[static_cast<size_t>(p)])) return p;
  }
  return -1;
}

std::optional<ValueWord> FindValueWord(int parameter, std::string_view text) {
  if (parameter < 0 || parameter >= kParameterCount ||
      KindOf(parameter) != ParameterKind::kValueWord) {
    return std::nullopt;
  }
  // Only the parameter's own range is searched: "English" stands three
  // times in the table, and "KeyMemo" is both a name and a value word.
  ValueRange range = ValueRangeOf(parameter);
  for (int w = static_cast<int>(range.First); w <= static_cast<int>(range.Last);
       ++w) {
    if (EqualUpper(text, ValueWordName(static_cast<ValueWord>(w)))) {
      return static_cast<ValueWord>(w);
    }
  }
  return std::nullopt;
}

std::string ParameterHint(int parameter) {
  switch (KindOf(parameter)) {
    case ParameterKind::kFileName:
      return "[ <FileName> ]";
    case ParameterKind::kNumber: {
      NumberBounds b = BoundsOf(parameter);
      // TestLevel has no lower bound, but its hint shows 0 as the least
      // level that means anything.
      int32_t low = b.HasMin ? b.Min : 0;
      return "[ " + std::to_string(low) + "-" + std::to_string(b.Max) + " ]";
    }
    case ParameterKind::kValueWord:
      break;
  }
  ValueRange range = ValueRangeOf(parameter);
  std::string hint = "[ ";
  for (int w = static_cast<int>(range.First); w <= static_cast<int>(range.Last);
       ++w) {
    if (w != static_cast<int>(range.First)) hint += ", ";
    hint += ValueWordName(static_cast<ValueWord>(w));
  }
  hint += " ]";
  return hint;
}

std::string ParameterValueText(const ParameterSet& params, int parameter) {
  switch (KindOf(parameter)) {
    case ParameterKind::kFileName:
      return FileNameField(params, parameter).str();
    case ParameterKind::kValueWord:
      return std::string(ValueWordName(ValueWordField(params, parameter)));
    case ParameterKind::kNumber:
      break;
  }
  return std::to_string(NumberField(params, parameter));
}

ErrorCode ParseAssignment(std::string_view line, ParameterSet& params,
                          SeenFlags& seen) {
  // Only the first "=" splits, and neither side is trimmed: a blank before
  // the "=" makes the name unknown. A line without "=" has an empty name.
  size_t equals = line.find('=');
  std::string_view name;
  std::string_view value = line;
  if (equals != std::string_view::npos) {
    name = line.substr(0, equals);
    value = line.substr(equals + 1);
  }
  int parameter = FindParameter(name);
  if (parameter < 0 && EqualUpper(name, kTextEncodingName)) {
    std::optional<TextEncoding> encoding = FindTextEncoding(value);
    if (!encoding) return kWrongParameterValue;
    params.TextEncoding = *encoding;
    return kOk;
  }
  if (parameter < 0) return kWrongParameterUse;
  seen[static_cast<size_t>(parameter)] = true;
  switch (KindOf(parameter)) {
    case ParameterKind::kFileName:
      FileNameField(params, parameter).Assign(value);
      return kOk;
    case ParameterKind::kValueWord: {
      std::optional<ValueWord> word = FindValueWord(parameter, value);
      if (!word) return kWrongParameterValue;
      return SetValueWord(params, parameter, *word) ? kOk
                                                    : kWrongParameterValue;
    }
    case ParameterKind::kNumber:
      break;
  }
  std::optional<int32_t> number = ConvertNumber(value);
  if (!number) return BoundsOf(parameter).Refusal;
  // The number is kept even when refused; a refused value ends the run.
  NumberField(params, parameter) = *number;
  if (!WithinBounds(parameter, *number)) return BoundsOf(parameter).Refusal;
  return kOk;
}

std::string ParameterFileText(const ParameterSet& params,
                              const SeenFlags& seen) {
  std::string out;
  AppendLineTo(out, "", "[ $TERPIX4.INI ");
  AppendLineTo(out, "", kHyphenRule);
  AppendLineTo(out, "",
               "[ Default Parameter File for TERPIX (TM) from ver.1.8.");
  AppendLineTo(out, "[ ", kCopyrightNotice);
  AppendLineTo(out, "[ ", kWebAddress);
  AppendLineTo(out, "", kEqualsRule);
  AppendLineTo(out, "", " ");
  for (int p : kFileBlocks) AppendBlock(out, params, seen, p);
  AppendLineTo(out, "", kHyphenRule);
  AppendLineTo(out, "", " ");
  for (int p : kSettingBlocks) AppendBlock(out, params, seen, p);
  AppendTextEncodingBlock(out, params);
  AppendLineTo(out, "", kEqualsRule);
  return out;
}

bool WriteParameterFile(File& file, const std::string& path,
                        const ParameterSet& params, const SeenFlags& seen) {
  // Replaced whole: a run killed or failing while writing leaves the old
  // settings, never an empty file that would silently bring the defaults.
  return file.Replace(path, ParameterFileText(params, seen));
}

ErrorCode ReadParameterLines(File& file, ParameterSet& params, SeenFlags& seen,
                             ParameterReading& reading) {
  reading.ParameterLineCount = 0;
  reading.ParameterLine.Clear();
  std::string raw;
  // A line ends at LF or CR LF, and also at a lone CR: a file saved with CR
  // line ends keeps its settings instead of reading as one long line.
  while (!file.AtEnd()) {
    file.ReadLineAnyEnd(raw, kLineKeep);
    reading.ParameterLine.Assign(TrimLine(raw));
    // The count stops at its largest value rather than wrap.
    if (reading.ParameterLineCount < INT32_MAX) ++reading.ParameterLineCount;
    std::string_view line = reading.ParameterLine.view();
    if (line.empty() || line[0] == '[') continue;
    if (ErrorCode code = ParseAssignment(line, params, seen); code != kOk) {
      return code;
    }
  }
  return kOk;
}

ErrorCode ExamineCommandLine(const std::vector<std::string>& arguments,
                             ShortText& command_line_name) {
  command_line_name.Clear();
  if (arguments.empty()) return kOk;
  if (arguments.size() >= 2) return kWrongArgumentCount;
  command_line_name.Assign(arguments[0]);
  if (!command_line_name.empty() && command_line_name[0] == '?') {
    return kHelpRequest;
  }
  return kOk;
}

}  // namespace seeker
