/*
 * Translates between the settings file's text and the launcher's catalogue records. LoadCatalogue
 * builds a key for each entry number with DiscKey, reads its value and has ParseDiscValue split
 * it; WriteDiscEntry goes the other way through FormatDiscValue. DiscKey serves both directions,
 * so what is written under a disc id is found again under the same id.
 */
#include "launcher/catalogue.h"

#include "common/text_composer.h"
#include "common/tokenizer.h"
#include "platform/kernel/private_profile.h"

namespace {

constexpr char kGeneral[] = "General";
constexpr char kCdDriveKey[] = "CD Drive";
constexpr char kDiscs[] = "Discs";

// Maps both a missing token and an empty one to nullopt, so callers have one case to test.
std::optional<std::string> PresentText(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  return std::string(text);
}

}  // namespace

const CatalogueEntry& DiscCatalogue::Entry(int n) const {
  static const CatalogueEntry none;
  return (n >= 1 && n <= kMaxEntries) ? entries[static_cast<std::size_t>(n)] : none;
}

std::string ReadCdDrive(const std::string& settingsFile) {
  return w16::GetPrivateProfileString(kGeneral, kCdDriveKey, "", kCdDriveChars + 1, settingsFile);
}

void WriteCdDrive(const std::string& settingsFile, std::string_view drive) {
  w16::WritePrivateProfileString(kGeneral, kCdDriveKey, drive, settingsFile);
}

std::string DiscKey(std::string_view discId, int entry) {
  // The composed text is copied out at once, since the composer's result is fetched through a
  // separate call and not returned. Disc id "ABC" with entry 2 gives "ABC;2".
  TextComposer(discId, ';', static_cast<std::int16_t>(entry));
  return std::string(ComposedText());
}

CatalogueEntry ParseDiscValue(std::string_view value) {
  std::string text(value);  // the tokenizer cuts its own copy
  CatalogueEntry entry;
  entry.command = PresentText(NextToken(text.data(), ','));
  // The nullptr goes on in the buffer the call above began, so the command has to be read first.
  entry.title = PresentText(NextToken(nullptr, ','));
  if (entry.title && entry.title->size() > kDiscValueChars - 1) entry.title->resize(kDiscValueChars - 1);
  return entry;
}

std::string FormatDiscValue(std::string_view command, std::string_view title) {
  std::string value(command);
  value += ',';
  value += title;
  return value;
}

DiscCatalogue LoadCatalogue(const std::string& settingsFile, std::string_view discId) {
  DiscCatalogue catalogue;
  catalogue.discId = std::string(discId.substr(0, kDiscIdChars));
  for (int n = 1; n <= kMaxEntries; ++n) {
    const std::string value = w16::GetPrivateProfileString(kDiscs, DiscKey(catalogue.discId, n), "",
                                                           kDiscValueChars + 1, settingsFile);
    // Entries after a gap are not seen: with keys 1 and 3 present, entryCount ends as 1.
    if (value.empty()) break;
    catalogue.entries[static_cast<std::size_t>(n)] = ParseDiscValue(value);
    ++catalogue.entryCount;
  }
  return catalogue;
}

void WriteDiscEntry(const std::string& settingsFile, std::string_view discId,
                    std::string_view command, std::string_view title) {
  // Only entry 1 is written; entries 2 to 9 of the disc stay as they are.
  w16::WritePrivateProfileString(kDiscs, DiscKey(discId, 1), FormatDiscValue(command, title), settingsFile);
}
