// Disc image detection on arbitrary files: a CUE sheet, an MDS descriptor or sectors of any
// layout must give a data track inside the file or a reason, and reading its label must stay
// inside the file too.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/kernel/cue_sheet.h"
#include "platform/kernel/disc_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto cue = w16::FirstDataTrack(text)) {
    if (cue->sectorSize != 2048 && cue->sectorSize != 2336 && cue->sectorSize != 2352) std::abort();
  }
  w16::LooksLikeCueSheet(text);

  const int fd = ::memfd_create("disc", MFD_CLOEXEC);
  if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  const w16::DiscImageProbe probe = w16::ProbeDiscImage("/proc/self/fd/" + std::to_string(fd));
  if (probe.track.has_value() == !probe.error.empty()) std::abort();
  if (probe.track) {
    const w16::DataTrack& t = *probe.track;
    if (t.dataOffset + 2048 > t.sectorSize || t.start > size) std::abort();
    if (w16::DataTrackLabel(t).size() > 32 * 4) std::abort();
  }
  ::close(fd);
  return 0;
}
