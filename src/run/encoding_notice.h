// The encoding each text file of a run is read in: UTF-8 or Windows-1250,
// by the setting TextEncoding and the file's first block. When the setting
// forces Windows-1250 on a file that looks like UTF-8, an information box
// names the file and the setting to change; the run goes on.
#ifndef SEEKER_RUN_ENCODING_NOTICE_H_
#define SEEKER_RUN_ENCODING_NOTICE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "run/run_context.h"

namespace seeker {

// Reads the first `size` bytes of the open file from its start into
// buffer, chooses the file's encoding by them (ChooseEncoding) and shows
// the notice when Windows-1250 is forced on a file that looks like UTF-8.
// Leaves the file at its start. A stream (a pipe, a FIFO) is not looked
// at, as its bytes can be read only once: it takes the encoding the setting
// names, Windows-1250 when it names none.
TextEncoding ChooseFileEncoding(RunContext& ctx, File& file, uint8_t* buffer,
                                size_t size);

// The text of the notice (Windows-1250), naming the file as opened.
std::string ForcedWindows1250NoticeText(std::string_view full_name);

}  // namespace seeker

#endif  // SEEKER_RUN_ENCODING_NOTICE_H_
