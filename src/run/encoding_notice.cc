#include "run/encoding_notice.h"

#include "text/text_encoding.h"

namespace seeker {

namespace {

// ">> A file UTF-8 kódolásúnak látszik:"
constexpr std::string_view kLooksLikeUtf8 =
    ">> A file UTF-8 k\xF3"
    "dol\xE1"
    "s\xFA"
    "nak l\xE1"
    "tszik:";
// "de a TERPIX4.INI TextEncoding=Windows1250 beállítása miatt"
// "Windows-1250 kódolásúként olvassuk:"
// "az ékezetes betűk hibásak lesznek, találatok maradhatnak el."
// "UTF-8 olvasásához: TextEncoding=Auto vagy TextEncoding=UTF8."
constexpr std::string_view kForced[] = {
    "   de a TERPIX4.INI TextEncoding=Windows1250 be\xE1"
    "ll\xED"
    "t\xE1"
    "sa miatt",
    "   Windows-1250 k\xF3"
    "dol\xE1"
    "s\xFA"
    "k\xE9"
    "nt olvassuk:",
    "   az \xE9"
    "kezetes bet\xFB"
    "k hib\xE1"
    "sak lesznek, tal\xE1"
    "latok maradhatnak el.",
    "   UTF-8 olvas\xE1"
    "s\xE1"
    "hoz: TextEncoding=Auto vagy TextEncoding=UTF8.",
};
// "A futás folytatódik."
constexpr std::string_view kRunGoesOn =
    "   A fut\xE1"
    "s folytat\xF3"
    "dik.";

}  // namespace

std::string ForcedWindows1250NoticeText(std::string_view full_name) {
  std::string text(kLooksLikeUtf8);
  text += "\r\n      \"" + std::string(full_name) + "\"\r\n";
  for (std::string_view line : kForced) text += std::string(line) + "\r\n";
  text += kRunGoesOn;
  return text;
}

TextEncoding ChooseFileEncoding(RunContext& ctx, File& file, uint8_t* buffer,
                                size_t size) {
  // What a stream delivers is read once, by the run itself: it is not
  // looked at ahead, and is read in the encoding the setting names
  // (Windows-1250 when it names none).
  if (file.Stream()) return ChooseEncoding(ctx.Params.TextEncoding, "", false);
  const size_t got = file.Read(buffer, size);
  // Only the first part of a longer file: a sequence cut at its end is no
  // fault of the file.
  const bool cut = got == size && file.Size() > static_cast<int64_t>(got);
  file.Seek(0);
  const std::string_view bytes(reinterpret_cast<const char*>(buffer), got);
  const TextEncoding setting = ctx.Params.TextEncoding;
  if (setting == TextEncoding::Windows1250 && LooksLikeUtf8(bytes, cut)) {
    ctx.Messages.AppendText(ForcedWindows1250NoticeText(file.Path()));
    ctx.Messages.ShowMessageBox(ctx.Host, "Information");
  }
  return ChooseEncoding(setting, bytes, cut);
}

}  // namespace seeker
