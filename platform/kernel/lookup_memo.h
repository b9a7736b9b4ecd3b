#pragma once
// What lookups in a large profile file found, kept for later processes. The launcher
// starts with the same few lookups in a settings file that may list a hundred thousand
// discs, and each would read the file up to its key, or to its end for a missing key.
//
// A file's memo, in the user's cache folder ($XDG_CACHE_HOME/w16/lookups), names the file
// as it was read (device, inode, size, modification and change stamps) and holds, for each
// lookup, where its key's line starts or that the key is missing. A memo that does not
// name the file as it is now is never used; and a lookup is only kept for a file that did
// not change while it was read and whose last change lies further back than the coarsest
// stamp step of a filesystem, so that any later change shows in the stamps.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel/file_stamp.h"

namespace w16 {

// What an earlier lookup found: where the key's line starts, or nullopt for a missing key.
struct RememberedLookup {
  std::optional<off_t> lineStart;
};

// The memo's answer for the lookup in the file at path, stamped as it is now; nullopt when
// the memo holds none.
std::optional<RememberedLookup> RecallLookup(const std::string& path, const FileStamp& file,
                                             std::string_view section, std::string_view key);

// Keeps what a lookup found in the file at path: `before` and `after` stamp it as the
// lookup opened it and once it was read, `readAt` is when the reading began. Nothing is
// kept for a file that changed meanwhile or too shortly before, or when the cache folder
// cannot be written.
void RememberLookup(const std::string& path, const FileStamp& before, const FileStamp& after, std::int64_t readAt,
                    std::string_view section, std::string_view key, std::optional<off_t> lineStart);

}  // namespace w16
