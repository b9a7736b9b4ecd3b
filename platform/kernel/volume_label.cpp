/*
 * Opens the device read-only, has libblkid examine superblocks from the offset on, and copies the
 * type and label out before the probe is freed.
 */
#include "platform/kernel/volume_label.h"

#include <blkid.h>
#include <fcntl.h>

#include <memory>

#include "platform/kernel/unique_fd.h"

namespace w16 {

FilesystemProbe ProbeFilesystem(const std::string& device, std::uint64_t offset) {
  const Fd fd(::open(device.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return {};
  // Declared after fd, so it is freed before the descriptor it reads through is closed.
  std::unique_ptr<blkid_struct_probe, void (*)(blkid_probe)> probe(blkid_new_probe(), blkid_free_probe);
  if (!probe || blkid_probe_set_device(probe.get(), fd.get(), static_cast<blkid_loff_t>(offset), 0) != 0) return {};
  blkid_probe_enable_superblocks(probe.get(), 1);
  blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL | BLKID_SUBLKS_TYPE);
  // Nothing found (1) and an error or ambiguous result (negative) both end with empty fields.
  if (blkid_do_safeprobe(probe.get()) != 0) return {};
  FilesystemProbe found;
  const char* value = nullptr;
  if (blkid_probe_lookup_value(probe.get(), "TYPE", &value, nullptr) == 0 && value) found.type = value;
  if (blkid_probe_lookup_value(probe.get(), "LABEL", &value, nullptr) == 0 && value) found.label = value;
  return found;
}

std::string ReadFilesystemLabel(const std::string& device) { return ProbeFilesystem(device).label; }

}  // namespace w16
