// The help program on Windows: the manual opened with the program the
// system opens such files with (Notepad when there is none), or a window
// with the text when the manual is not installed.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
// clang-format off
#include <windows.h>
#include <shellapi.h>  // needs the types of windows.h
// clang-format on

#include <string>
#include <vector>

#include "help/help_text.h"

namespace seeker {

namespace {

std::wstring WideFromUtf8(const std::string& text) {
  int need = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                 static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(need), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      wide.data(), need);
  return wide;
}

// ShellExecute reports success with a value above 32.
bool Opened(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; }

}  // namespace

std::filesystem::path ProgramFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD got = GetModuleFileNameW(nullptr, path.data(),
                                   static_cast<DWORD>(path.size()));
    if (got == 0) return std::filesystem::path(".");
    if (got < path.size()) {
      return std::filesystem::path(std::wstring(path.data(), got))
          .parent_path();
    }
    if (path.size() >= 32768) return std::filesystem::path(".");
    path.resize(path.size() * 2);
  }
}

bool ShowManual(const ManualFiles& manual) {
  if (manual.Text.empty()) return false;
  const std::wstring file = manual.Text.wstring();
  if (Opened(ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr,
                           SW_SHOWNORMAL))) {
    return true;
  }
  const std::wstring quoted = L"\"" + file + L"\"";
  return Opened(ShellExecuteW(nullptr, L"open", L"notepad.exe", quoted.c_str(),
                              nullptr, SW_SHOWNORMAL));
}

int ShowHelpText(const std::string& text) {
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), L"TERPIX4X_HLP",
              MB_OK | MB_SETFOREGROUND);
  return 0;
}

}  // namespace seeker
