// The notice that a key file or a sample looks like UTF-8: the program reads
// Windows-1250, and a UTF-8 file would give garbled letters and missed hits
// without a word. One box per file; the run goes on.
#ifndef SEEKER_RUN_ENCODING_NOTICE_H_
#define SEEKER_RUN_ENCODING_NOTICE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "run/run_context.h"

namespace seeker {

// Reads the first `size` bytes of the open file from its start into buffer
// and, when they look like UTF-8 (LooksLikeUtf8), shows the notice that
// names the file. Leaves the file at its start. `given` is the name as the
// run was given it, for the conversion command.
void NoticeUtf8File(RunContext& ctx, File& file, std::string_view given,
                    uint8_t* buffer, size_t size);

// The text of the notice (Windows-1250): the file's full name as opened,
// and the conversion command for the name as given.
std::string Utf8NoticeText(std::string_view full_name, std::string_view given);

}  // namespace seeker

#endif  // SEEKER_RUN_ENCODING_NOTICE_H_
