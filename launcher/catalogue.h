#pragma once
// The launcher's settings file and the catalogue of the disc in the drive.
//
// [General] "CD Drive" names the CD-ROM drive; [Discs] "<disc id>;<n>" holds entry n (1 to
// 9) of a disc as "<command>,<title>". The first entry number without a key, or with an
// empty value, ends a disc's list.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t kCdDriveChars = 5;
inline constexpr std::size_t kDiscValueChars = 255;
inline constexpr std::size_t kDiscIdChars = 15;
inline constexpr int kMaxEntries = 9;

struct CatalogueEntry {
  std::optional<std::string> command;  // at most 255 characters; empty counts as absent
  std::optional<std::string> title;    // at most 254 characters; empty counts as absent
};

struct DiscCatalogue {
  std::string discId;
  std::array<CatalogueEntry, kMaxEntries + 1> entries{};  // slots 1 to 9; slot 0 unused
  std::int16_t entryCount = 0;

  // Entry n, or an empty entry for a number outside 1 to 9.
  const CatalogueEntry& Entry(int n) const;
};

std::string ReadCdDrive(const std::string& settingsFile);
void WriteCdDrive(const std::string& settingsFile, std::string_view drive);

std::string DiscKey(std::string_view discId, int entry);
CatalogueEntry ParseDiscValue(std::string_view value);
std::string FormatDiscValue(std::string_view command, std::string_view title);

DiscCatalogue LoadCatalogue(const std::string& settingsFile, std::string_view discId);
void WriteDiscEntry(const std::string& settingsFile, std::string_view discId,
                    std::string_view command, std::string_view title);
