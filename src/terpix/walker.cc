/*
 * Turns the command-line operands into the ordered list of targets the program searches. "-"
 * becomes standard input, a folder is walked only with -r and refused otherwise, and anything else
 * is kept as a file to be opened later. Walk reads a folder's entries, sorts their names and
 * recurses into subfolders in place, so files and subfolders come in one byte order. Errors become
 * kError targets at the place they happen.
 */
#include "terpix/walker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "terpix/printer.h"

namespace seeker::terpix {
namespace {

namespace fs = std::filesystem;

// A backslash where the platform's preferred separator is one, '/' elsewhere.
constexpr char kSeparator = fs::path::preferred_separator == L'\\' ? '\\' : '/';

// The name of an entry of the folder called `folder` in the output.
std::string Join(const std::string& folder, const std::string& name) {
  // An empty folder name is the current folder walked with no operand, whose entries are named
  // bare, as "z.txt". "d/" with "a.txt" gives "d/a.txt", not "d//a.txt".
  if (folder.empty()) return name;
  if (folder.back() == '/' || folder.back() == kSeparator) {
    return folder + name;
  }
  return folder + kSeparator + name;
}

void AddError(TargetList& list, const std::string& name,
              const std::error_code& error) {
  list.Targets.push_back({Target::Kind::kError, name, error.message()});
}

// Adds the files under `path` (named `name` in the output), sorted.
void Walk(const fs::path& path, const std::string& name, TargetList& list) {
  std::error_code error;
  fs::directory_iterator it(path, error);
  if (error) {
    AddError(list, name.empty() ? "." : name, error);
    return;
  }
  std::vector<std::string> names;
  // A failure while reading entries ends the loop; it is reported before the entries read so far,
  // which are still walked.
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  if (error) AddError(list, name.empty() ? "." : name, error);
  // Byte order: "B-upper.txt" sorts before "a.txt".
  std::sort(names.begin(), names.end());
  for (const std::string& entry : names) {
    const fs::path entry_path = path / entry;
    const std::string entry_name = Join(name, entry);
    // symlink_status does not follow links, so a link is neither folder nor regular file here and
    // is skipped.
    const fs::file_status status = fs::symlink_status(entry_path, error);
    if (error) {
      AddError(list, entry_name, error);
      continue;
    }
    if (fs::is_directory(status)) {
      Walk(entry_path, entry_name, list);
    } else if (fs::is_regular_file(status)) {
      list.Targets.push_back({Target::Kind::kFile, entry_name, ""});
    }
    // A symbolic link, a device, a FIFO, a socket: not opened.
  }
}

}  // namespace

TargetList ListTargets(const std::vector<std::string>& operands,
                       bool recursive) {
  TargetList list;
  if (operands.empty()) {
    if (recursive) {
      list.Walked = true;
      Walk(fs::path("."), "", list);
    } else {
      list.Targets.push_back(
          {Target::Kind::kStandardInput, std::string(kStandardInputName), ""});
    }
    return list;
  }
  for (const std::string& operand : operands) {
    if (operand == "-") {
      list.Targets.push_back(
          {Target::Kind::kStandardInput, std::string(kStandardInputName), ""});
      continue;
    }
    std::error_code error;
    // is_directory follows links, so a link to a folder named here is walked under the link's
    // name; an error leaves the operand a file.
    if (!fs::is_directory(fs::path(operand), error)) {
      // Opened as it is: what cannot be opened is reported then.
      list.Targets.push_back({Target::Kind::kFile, operand, ""});
    } else if (recursive) {
      list.Walked = true;
      Walk(fs::path(operand), operand, list);
    } else {
      list.Targets.push_back({Target::Kind::kError, operand, "Is a directory"});
    }
  }
  return list;
}

}  // namespace seeker::terpix
