// The platform layer on Windows. A message box is a real modal window,
// unless standard error was redirected to a file or a pipe by whoever
// started the program: then the box is written there in its text form and
// needs nobody to close it, which is how scripts and tests capture boxes.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/box_text.h"
#include "platform/cp1250.h"
#include "platform/platform.h"

namespace seeker {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t),
              "UTF-16 text is handed to the wide Windows calls as is");

const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// Standard error when the caller redirected it to a file or a pipe, else
// null: a console, a character device, or no handle at all.
HANDLE CaptureHandle() {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  DWORD type = GetFileType(handle);
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE ? handle : nullptr;
}

// Writes all bytes; a failing write is given up silently, as a box that
// could not be shown has no one to tell.
void WriteAll(HANDLE handle, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(
        std::min<size_t>(bytes.size() - done, size_t{1} << 20));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) ||
        written == 0) {
      return;
    }
    done += written;
  }
}

class Win32Platform : public Platform {
 public:
  void ShowMessageBox(std::string_view caption,
                      std::string_view text) override {
    if (HANDLE capture = CaptureHandle()) {
      WriteAll(capture, BoxText(caption, text));
      return;
    }
    // The texts are Windows-1250 whatever code page the system runs with,
    // so they go to the wide call converted by our own table.
    std::u16string wide_caption = Cp1250ToUtf16(caption);
    std::u16string wide_text = Cp1250ToUtf16(text);
    MessageBoxW(nullptr, Wide(wide_text), Wide(wide_caption),
                MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
  }

  // A program without a console shows the text as a box; its lines end in
  // CR LF like every other box text.
  void ShowInformation(std::string_view text) override {
    std::string lines;
    for (char c : text) {
      if (c == '\n') lines += '\r';
      lines += c;
    }
    ShowMessageBox("TERPIX4X", lines);
  }

  // A name without a folder is looked for in the folders of PATH alone, so
  // that a program of that name in the current folder is never started.
  bool StartProgram(const std::string& path) override {
    std::string program = path;
    if (program.find_first_of("\\/:") == std::string::npos) {
      const char* folders = std::getenv("PATH");
      if (folders == nullptr) return false;
      std::vector<char> found(32768);
      DWORD got =
          SearchPathA(folders, program.c_str(), nullptr,
                      static_cast<DWORD>(found.size()), found.data(), nullptr);
      if (got == 0 || got >= found.size()) return false;
      program.assign(found.data(), got);
    }
    // CreateProcess wants a writable command line; the program itself is
    // named apart, so nothing is searched for.
    std::string command = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr,
                        FALSE, 0, nullptr, nullptr, &startup, &process)) {
      return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
  }

  std::string ProgramFolder() override {
    std::vector<char> path(MAX_PATH);
    for (;;) {
      DWORD got = GetModuleFileNameA(nullptr, path.data(),
                                     static_cast<DWORD>(path.size()));
      if (got == 0) return "";
      if (got < path.size()) {
        const std::string self(path.data(), got);
        const size_t cut = self.find_last_of("\\/");
        return cut == std::string::npos ? "" : self.substr(0, cut);
      }
      if (path.size() >= 32768) return "";
      path.resize(path.size() * 2);
    }
  }

  std::string CurrentDirectory() override {
    // The names of a run are 8-bit texts opened through the C library, so
    // the folder is read in the same (ANSI) code page.
    DWORD need = GetCurrentDirectoryA(0, nullptr);
    if (need == 0) return ".";
    std::string dir(need, '\0');
    DWORD got = GetCurrentDirectoryA(need, dir.data());
    if (got == 0 || got >= need) return ".";
    dir.resize(got);
    // A drive's root comes as "C:\"; the separator is added by the caller.
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
  }

  char PathSeparator() const override { return '\\'; }

  bool CheckExecutable() override {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
      DWORD got = GetModuleFileNameW(nullptr, path.data(),
                                     static_cast<DWORD>(path.size()));
      if (got == 0) return false;
      if (got < path.size()) break;
      if (path.size() >= 32768) return false;
      path.resize(path.size() * 2);
    }
    HANDLE self =
        CreateFileW(path.data(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (self == INVALID_HANDLE_VALUE) return false;
    char probe[64];
    DWORD got = 0;
    bool ok = ReadFile(self, probe, sizeof probe, &got, nullptr) && got > 0;
    CloseHandle(self);
    return ok;
  }
};

}  // namespace

Platform& SystemPlatform() {
  static Win32Platform platform;
  return platform;
}

std::string LastFailureReason() {
  // Read both at once: the C library keeps errno, the system its own code,
  // and the text below may change either.
  const int errno_value = errno;
  const DWORD code = GetLastError();
  if (code == ERROR_SUCCESS) return std::strerror(errno_value);
  // The message in the user's language, as wide text, turned into the
  // Windows-1250 bytes every box text is made of.
  wchar_t* wide = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&wide), 0, nullptr);
  std::string reason;
  if (length > 0) {
    int bytes = WideCharToMultiByte(1250, 0, wide, static_cast<int>(length),
                                    nullptr, 0, nullptr, nullptr);
    reason.resize(static_cast<size_t>(std::max(bytes, 0)));
    WideCharToMultiByte(1250, 0, wide, static_cast<int>(length), reason.data(),
                        bytes, nullptr, nullptr);
  }
  if (wide != nullptr) LocalFree(wide);
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' ||
                             reason.back() == ' ')) {
    reason.pop_back();
  }
  if (reason.empty()) return "Windows error " + std::to_string(code);
  return reason;
}

}  // namespace seeker
