#include "platform/kernel/cue_sheet.h"

#include <sstream>
#include <vector>

#include "platform/kernel/profile_document.h"

namespace w16 {

namespace {

constexpr unsigned kFramesPerSecond = 75;

// The words of a line; a double-quoted word may hold blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  in >> std::ws;
  while (in.peek() != EOF) {
    std::string word;
    if (in.peek() == '"') {
      in.get();
      std::getline(in, word, '"');
    } else {
      in >> word;
    }
    words.push_back(word);
    in >> std::ws;
  }
  return words;
}

// Bytes per stored sector of a track type; 0 for audio and for types w16 does not read.
unsigned SectorSize(const std::string& type) {
  struct Kind {
    const char* type;
    unsigned size;
  };
  static constexpr Kind kKinds[] = {{"MODE1/2048", 2048}, {"MODE1/2352", 2352}, {"MODE2/2352", 2352},
                                    {"MODE2/2336", 2336}, {"MODE2/2048", 2048}, {"CDI/2352", 2352}};
  for (const Kind& k : kKinds) {
    if (EqualNoCase(type, k.type)) return k.size;
  }
  return 0;
}

// "mm:ss:ff" in frames (sectors).
std::optional<std::uint64_t> Frames(const std::string& msf) {
  unsigned m = 0, s = 0, f = 0;
  char c1 = 0, c2 = 0;
  std::istringstream in(msf);
  if (!(in >> m >> c1 >> s >> c2 >> f) || c1 != ':' || c2 != ':' || s >= 60 || f >= kFramesPerSecond)
    return std::nullopt;
  return (std::uint64_t{m} * 60 + s) * kFramesPerSecond + f;
}

}  // namespace

bool LooksLikeCueSheet(std::string_view text) {
  bool file = false, track = false;
  std::istringstream in{std::string(text.substr(0, 4096))};
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    file = file || EqualNoCase(w[0], "FILE");
    track = track || EqualNoCase(w[0], "TRACK");
  }
  return file && track;
}

std::optional<CueDataTrack> FirstDataTrack(std::string_view text) {
  std::string file;
  std::optional<CueDataTrack> track;  // the data track being read, until its INDEX 01
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    if (EqualNoCase(w[0], "FILE") && w.size() >= 2) {
      file = w[1];
    } else if (EqualNoCase(w[0], "TRACK") && w.size() >= 3) {
      if (track) return track;  // a data track without INDEX 01 starts where its file does
      if (const unsigned size = SectorSize(w[2]); size != 0 && !file.empty()) track = CueDataTrack{file, 0, size};
    } else if (track && EqualNoCase(w[0], "INDEX") && w.size() >= 3 && w[1] == "01") {
      if (const auto frames = Frames(w[2])) track->startHint = *frames * track->sectorSize;
      return track;
    }
  }
  return track;
}

}  // namespace w16
