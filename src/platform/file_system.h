// What the File class needs of the system beyond C stdio: 64-bit positions,
// the kind and identity of an open file, flushing to the device, and the
// replacing of one file by another. One implementation per system
// (file_posix.cc, file_win32.cc); only platform/ uses it.
#ifndef SEEKER_PLATFORM_FILE_SYSTEM_H_
#define SEEKER_PLATFORM_FILE_SYSTEM_H_

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/file.h"

namespace seeker::os {

// 0 on success, as fseek.
int Seek(std::FILE* f, int64_t offset, int whence);
// The position, or -1 with errno set.
int64_t Tell(std::FILE* f);

bool IsDirectory(std::FILE* f);
// A file of its own over the program's standard input, for binary
// reading; nullptr with errno set when there is none.
std::FILE* OpenStandardInput();
// The size of a regular file; -1 for anything else (a pipe, a device).
int64_t RegularSize(std::FILE* f);
// What tells the file apart from every other one on the machine.
std::optional<FileId> IdOf(std::FILE* f);
std::optional<FileId> IdOfPath(const std::string& path);

// Writes what the system holds of the file to its device; false with errno
// set on failure.
bool SyncToDevice(std::FILE* f);

// What the file at path is, a symbolic link followed.
FileKind KindOfPath(const std::string& path);
// Whether this user may write the existing file at path in place; false
// with errno set (EACCES, EROFS) when not.
bool MayWrite(const std::string& path);
// Opens the character device or FIFO at path for writing in place: never
// created, never emptied. nullptr with errno set on failure, also when the
// file is (no longer) a device or a FIFO.
std::FILE* OpenStreamForWriting(const std::string& path);

// Creates a new, empty file for writing in the folder of `beside` (of the
// file a symbolic link `beside` points to), under a name no other file has:
// created exclusively, never through a link. Leaves that name in temp_path.
// Until ForgetTemporary, a signal that ends the program (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT on POSIX) removes it first. nullptr with errno set when
// no file can be created there.
std::FILE* CreateTemporaryBeside(const std::string& beside,
                                 std::string& temp_path);
// The file made by CreateTemporaryBeside is renamed or removed: a signal
// no longer removes it.
void ForgetTemporary(const std::string& temp_path);
// Creates a new file at path for writing and reading back, exclusively and
// never through a link, that no name holds past this call (POSIX: removed
// at once; Windows: deleted when closed), so that nothing is left of it
// however the program ends. nullptr with errno set (EEXIST when a file of
// that name exists).
std::FILE* CreateUnnamed(const std::string& path);
// Puts the file `from` in the place of `to` in one step: a reader sees the
// old file or the new one, never a part. False with errno set on failure,
// and `to` is left as it was.
bool ReplaceByRename(const std::string& from, const std::string& to);
// Reads up to n bytes from offset without moving the file's position or
// touching what stdio holds of it (the caller flushes a file it writes).
// Returns the bytes read, fewer only at the end; -1 with errno set.
int64_t ReadAt(std::FILE* f, int64_t offset, void* buffer, size_t n);
// Copies n bytes of `from` starting at from_offset into `to` at to_offset,
// inside the system, without passing them through the program; neither
// file's position moves. Returns the bytes copied: fewer than n when
// `from` ends first; -1 with errno set on failure, and 0 with errno 0 when
// the system cannot copy between these files, so the caller copies itself.
int64_t CopyRange(std::FILE* from, int64_t from_offset, std::FILE* to,
                  int64_t to_offset, uint64_t n);
// Why a new file must not take the place of the regular file at path
// (after a symbolic link): the user may not write it in place (by its mode
// or a read-only file system), it belongs to another user, or its folder
// takes no new file. Empty when it may, and when there is no such regular
// file.
std::string WhyNotReplace(const std::string& path);
// Removes the file; a failure is silent.
void RemoveFile(const std::string& path);

}  // namespace seeker::os

#endif  // SEEKER_PLATFORM_FILE_SYSTEM_H_
