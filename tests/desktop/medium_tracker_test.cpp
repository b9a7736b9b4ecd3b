// Which mounts are media that appeared in cdrom drives, step by step through mount tables
// and drive maps.

#include "platform/cli/medium_tracker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

using w16::DriveConfig;
using w16::DriveKind;
using w16::Mount;

namespace {

// One state of the mount table and drive map, with the letters Update must report for it; an empty
// string means none.
struct Step {
  std::vector<std::pair<const char*, const char*>> mounts;  // folder, mount id
  const char* appeared;                                      // drive letters, in map order
  const char* dFolder = "d";                                 // where the map puts D:
};

// The tracker is built from atStart, then takes the steps in order, so each result depends on the
// steps before it.
struct Case {
  const char* name;
  std::vector<std::pair<const char*, const char*>> atStart;
  std::vector<Step> steps;
};

}  // namespace

TEST(MediumTracker, NewMountsOnCdromFoldersAppearOnce) {
  testing_support::TempDir dir;
  for (const char* folder : {"d", "e", "f", "img", "other"}) std::filesystem::create_directories(dir / folder);
  const auto mounts = [&](const std::vector<std::pair<const char*, const char*>>& list) {
    std::vector<Mount> result;
    // Device and type are the same in every row, so only folder and id tell two mounts apart.
    for (const auto& [folder, id] : list) result.push_back({"0:1", dir / folder, "tmpfs", id});
    return result;
  };
  // E: is a fixed drive, so a mount on it must yield no letter.
  const auto map = [&](const char* dFolder) {
    std::vector<DriveConfig> m(3);
    m[0] = {'D', DriveKind::Cdrom, dir / dFolder, "", ""};
    m[1] = {'E', DriveKind::Fixed, dir / "e", "", ""};
    m[2] = {'F', DriveKind::Cdrom, dir / "f", "", ""};
    return m;
  };
  // An id counts as known only while it stays in the table: 1 at the start, then an empty table,
  // then 1 again must give D. A new mount outside the drives stays pending: 7 on img gives
  // nothing, then D once the map puts D: there, but nothing if 7 was there at the start.
  const Case cases[] = {
      {"a disc in the drive before watching began", {{"d", "1"}}, {{{{"d", "1"}}, ""}}},
      {"a new mount, seen twice", {}, {{{{"d", "5"}}, "D"}, {{{"d", "5"}}, ""}}},
      {"mounts on a fixed drive and elsewhere", {}, {{{{"e", "5"}, {"other", "6"}}, ""}}},
      {"two drives at once", {}, {{{{"d", "2"}, {"f", "3"}}, "DF"}}},
      {"a mount over an older one", {{"d", "1"}}, {{{{"d", "1"}, {"d", "2"}}, "D"}}},
      {"unmounted, then its id given to a new disc", {{"d", "1"}}, {{{}, ""}, {{{"d", "1"}}, "D"}}},
      {"removed and inserted again", {}, {{{{"d", "4"}}, "D"}, {{}, ""}, {{{"d", "4"}}, "D"}}},
      // w16 insert mounts first and records where afterwards.
      {"mounted first, put in the map later", {}, {{{{"img", "7"}}, ""}, {{{"img", "7"}}, "D", "img"}}},
      {"a mount that was there before, mapped later", {{"img", "7"}}, {{{{"img", "7"}}, "", "img"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w16::cli::MediumTracker tracker(mounts(c.atStart));
    for (const Step& step : c.steps) {
      std::string letters;
      for (const DriveConfig& d : tracker.Update(mounts(step.mounts), map(step.dFolder))) letters += d.letter;
      EXPECT_EQ(letters, step.appeared);
    }
  }
}
