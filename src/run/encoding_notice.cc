#include "run/encoding_notice.h"

#include "text/utf8_check.h"

namespace seeker {

namespace {

// ">> A file UTF-8 kódolásúnak látszik:"
constexpr std::string_view kLooksLikeUtf8 =
    ">> A file UTF-8 k\xF3"
    "dol\xE1"
    "s\xFA"
    "nak l\xE1"
    "tszik:";
// "A program Windows-1250 (közép-európai) kódolású szöveget olvas:"
// "az ékezetes betűk hibásak lesznek, találatok maradhatnak el."
constexpr std::string_view kReadsWindows1250[] = {
    "   A program Windows-1250 (k\xF6"
    "z\xE9"
    "p-eur\xF3"
    "pai) k\xF3"
    "dol\xE1"
    "s\xFA"
    " sz\xF6"
    "veget olvas:",
    "   az \xE9"
    "kezetes bet\xFB"
    "k hib\xE1"
    "sak lesznek, tal\xE1"
    "latok maradhatnak el.",
};
// "Átalakítás:"
constexpr std::string_view kConvertWith =
    "   \xC1"
    "talak\xED"
    "t\xE1"
    "s:";
// "A futás folytatódik."
constexpr std::string_view kRunGoesOn =
    "   A fut\xE1"
    "s folytat\xF3"
    "dik.";

}  // namespace

std::string Utf8NoticeText(std::string_view full_name, std::string_view given) {
  const std::string name(given);
  std::string text(kLooksLikeUtf8);
  text += "\r\n      \"" + std::string(full_name) + "\"\r\n";
  for (std::string_view line : kReadsWindows1250) {
    text += std::string(line) + "\r\n";
  }
  text += std::string(kConvertWith) + "\r\n";
  text += "      iconv -f UTF-8 -t WINDOWS-1250 \"" + name + "\" > \"" + name +
          ".1250\"\r\n";
  text += kRunGoesOn;
  return text;
}

void NoticeUtf8File(RunContext& ctx, File& file, std::string_view given,
                    uint8_t* buffer, size_t size) {
  const size_t got = file.Read(buffer, size);
  // Only the first part of a longer file: a sequence cut at its end is no
  // fault of the file.
  const bool cut = got == size && file.Size() > static_cast<int64_t>(got);
  file.Seek(0);
  const std::string_view bytes(reinterpret_cast<const char*>(buffer), got);
  if (!LooksLikeUtf8(bytes, cut)) return;
  ctx.Messages.AppendText(Utf8NoticeText(file.Path(), given));
  ctx.Messages.ShowMessageBox(ctx.Host, "Information");
}

}  // namespace seeker
