#include "image_formats.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

constexpr std::size_t kUser = 2048;
constexpr std::size_t kRaw = 2352;

std::string Beside(const std::string& iso, const std::string& name) {
  return (std::filesystem::path(iso).parent_path() / name).string();
}

// One stored sector: sync, header (address left zero; nothing reads it), the mode 2
// subheader, the user bytes, and zeros where error correction would be.
std::string RawSector(const std::string& user, int mode, std::size_t size) {
  std::string sector(12, '\xff');
  sector.front() = sector.back() = '\0';
  sector += std::string("\0\x02\0", 3) + static_cast<char>(mode);
  if (mode == 2) sector += std::string(8, '\0');
  sector += user;
  sector.resize(size, '\0');
  return sector;
}

std::string RawSectors(const std::string& iso, int mode, std::size_t size) {
  const std::string data = ReadFile(iso);
  std::string raw;
  for (std::size_t at = 0; at < data.size(); at += kUser) raw += RawSector(data.substr(at, kUser), mode, size);
  return raw;
}

std::string BigEndian(unsigned long long value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xff);
  return out;
}

}  // namespace

std::string MakeRawBin(const std::string& iso, const std::string& name, int mode) {
  const std::string bin = Beside(iso, name);
  WriteFile(bin, RawSectors(iso, mode, kRaw));
  return bin;
}

std::string MakeBinCue(const std::string& iso, const std::string& name, int mode) {
  // The sheet names its file in another case, as sheets made on other systems do.
  const std::string stem = std::filesystem::path(name).stem().string();
  MakeRawBin(iso, stem + ".bin", mode);
  const std::string cue = Beside(iso, stem + ".cue");
  WriteFile(cue, "FILE \"" + stem + ".BIN\" BINARY\r\n  TRACK 01 MODE" + std::to_string(mode) +
                     "/2352\r\n    INDEX 01 00:00:00\r\n");
  return cue;
}

std::string MakeMixedBinCue(const std::string& iso, const std::string& name, int audioSectors) {
  const std::string stem = std::filesystem::path(name).stem().string();
  // Audio that is not silence, so that nothing finds the data track by its zeros.
  std::string audio(audioSectors * kRaw, '\0');
  for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = static_cast<char>(i * 7 % 251);
  WriteFile(Beside(iso, stem + ".bin"), audio + RawSectors(iso, 1, kRaw));
  std::ostringstream msf;
  msf << audioSectors / 75 / 60 << ":" << audioSectors / 75 % 60 << ":" << audioSectors % 75;
  const std::string cue = Beside(iso, stem + ".cue");
  WriteFile(cue, "FILE \"" + stem + ".bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "  TRACK 02 MODE1/2352\n    INDEX 00 " + msf.str() + "\n    INDEX 01 " + msf.str() + "\n");
  return cue;
}

std::string MakeNrg(const std::string& iso, const std::string& name) {
  // The burner keeps its 150-sector lead-in, then the track, then its chunks and a footer
  // that points at them.
  std::string image(150 * kUser, '\0');
  image += ReadFile(iso);
  const std::size_t chunks = image.size();
  image += std::string("END!") + BigEndian(0, 4);
  image += "NER5" + BigEndian(chunks, 8);
  const std::string nrg = Beside(iso, name);
  WriteFile(nrg, image);
  return nrg;
}

std::string MakeMdfMds(const std::string& iso, const std::string& name, bool subchannel) {
  const std::string stem = std::filesystem::path(name).stem().string();
  WriteFile(Beside(iso, stem + ".mdf"), RawSectors(iso, 1, subchannel ? 2448 : kRaw));
  const std::string mds = Beside(iso, stem + ".mds");
  WriteFile(mds, std::string("MEDIA DESCRIPTOR\x01\x03", 18) + std::string(70, '\0'));
  return mds;
}
