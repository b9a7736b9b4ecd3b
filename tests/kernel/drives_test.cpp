// The drive map: types as the platform reports them, readiness of a cdrom drive, labels
// from the configuration or from the disc's filesystem, and the default map.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "dos_fixture.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/module_file.h"
#include "platform/kernel/mounts.h"
#include "platform/kernel/w16_root.h"

using namespace w16;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// A disc image with just what names an ISO 9660 volume: the primary volume descriptor
// (its volume identifier padded with blanks) and the set terminator.
void WriteIsoImage(const std::string& path, const std::string& label) {
  // The descriptors of an ISO 9660 volume start at sector 16, byte 32768. The image ends after two
  // of them, so it is 18 sectors long.
  constexpr std::size_t kSector = 2048, kFirstDescriptor = 16 * kSector;
  std::string image(kFirstDescriptor + 2 * kSector, '\0');
  // The literal is split after \x01 because C, D, 0 and 1 are hex digits and would be read as part
  // of the escape. Seven bytes of header, one zero byte and 32 blanks put the label at offset 40.
  std::string primary = std::string("\x01" "CD001\x01", 7) + '\0' + std::string(32, ' ') + label;
  // Pads the label with blanks to its field of 32 bytes, which ends at offset 72; a longer label
  // would be cut there.
  primary.resize(40 + 32, ' ');
  image.replace(kFirstDescriptor, primary.size(), primary);
  image.replace(kFirstDescriptor + kSector, 7, "\xff" "CD001\x01");
  WriteFile(path, image);
}

}  // namespace

using DriveMap = DosFixture;

TEST_F(DriveMap, TypesAsThePlatformReportsThem) {
  // Drive numbers count from 0 for A:, so 2 is C: and 25 is Z:. A cdrom drive reports itself as
  // remote, like a network drive, and an unmapped letter or a number outside 0 to 25 gives 0.
  struct Case {
    int drive;
    unsigned type;
  } cases[] = {{2, DRIVE_FIXED},  {3, DRIVE_REMOTE}, {4, DRIVE_REMOVABLE}, {13, DRIVE_REMOTE},
               {25, DRIVE_FIXED}, {0, 0},            {1, 0},                {-1, 0},
               {26, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetDriveType(c.drive), c.type) << c.drive;
}

TEST_F(DriveMap, CdromOnAPlainFolderIsReadyWhileTheFolderExists) {
  // The configuration is fetched once and kept. DriveReady looks at the folder anew at each call,
  // so the same object turns ready and back as the folder comes and goes.
  const auto d = FindDrive('d');
  ASSERT_TRUE(d);
  EXPECT_EQ(d->kind, DriveKind::Cdrom);
  EXPECT_FALSE(DriveReady(*d));
  InsertDisc();
  EXPECT_TRUE(DriveReady(*d));
  std::filesystem::remove(disc());
  EXPECT_FALSE(DriveReady(*d));
}

TEST_F(DriveMap, CdromOnABlockDeviceIsReadyOnlyWhenMountedThere) {
  // /dev/null stands in for a block device that is not one: the folder rule applies. A
  // real block device (the host's first disk) whose folder is no mount point: not ready.
  std::string blockDevice;
  for (const auto& e : std::filesystem::directory_iterator("/dev")) {
    if (e.is_block_file()) {
      blockDevice = e.path().string();
      break;
    }
  }
  if (blockDevice.empty()) GTEST_SKIP() << "no block device on this host";
  // With the folder in place the plain folder rule would call the drive ready, so only the missing
  // mount can make the check below fail.
  InsertDisc();
  // WriteIni puts its extra text at the end of the file, where [Drive D] is the open section, so a
  // bare key belongs to D:.
  WriteIni("Device=" + blockDevice + "\n");
  EXPECT_FALSE(DriveReady(*FindDrive('D')));
}

TEST_F(DriveMap, Labels) {
  InsertDisc();
  WriteIsoImage(root / "disc.iso", "PHOTOS_2024");
  struct Case {
    const char* name;
    std::string ini;
    std::string label;
  } cases[] = {
      {"configured label", "Label=Holiday\n", "Holiday"},
      {"configured label wins over the device", "Label=FIXED\nDevice=" + root / "disc.iso" + "\n", "FIXED"},
      {"label of the filesystem on a disc image", "Device=" + root / "disc.iso" + "\n", "PHOTOS_2024"},
      {"device without a filesystem", "Device=" + root / "w16.ini" + "\n", ""},
      {"no label, no device", "", ""},
  };
  for (const Case& c : cases) {
    WriteIni(c.ini);
    EXPECT_EQ(DriveLabel(*FindDrive('D')), c.label) << c.name;
  }
  // The extra text opens a section of its own here, so the label goes to C: and not to D:.
  WriteIni("[Drive C]\nLabel=NOTCDROM\n");
  EXPECT_EQ(DriveLabel(*FindDrive('C')), "") << "only cdrom drives have labels";
}

TEST_F(DriveMap, MalformedEntriesAreLeftOut) {
  // CD is more than one letter, Q has a relative folder, 1 is no letter and R has no folder, so
  // all four are dropped. K and k name the same drive, and the first one stays.
  WriteFile(root / "w16.ini", "[Drives]\nCD=/tmp\nQ=relative/folder\n1=/\nR=\nK=/\nk=/tmp\n[Drive K]\nType=floppy\n");
  const auto map = LoadDriveMap();
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map[0].letter, 'K');
  EXPECT_EQ(map[0].folder, "/") << "the first of two keys for one letter";
  EXPECT_EQ(map[0].kind, DriveKind::Fixed) << "an unknown type is fixed";
}

TEST_F(DriveMap, EmptyDrivesSectionMapsOnlyTheProgramsDrive) {
  // A [Drives] section that is present but empty is not the same as none at all: the default map
  // does not step in, and C: stays unmapped.
  WriteFile(root / "w16.ini", "[Drives]\n");
  const auto map = LoadDriveMap();
  ASSERT_EQ(map.size(), 1u);
  EXPECT_TRUE(map[0].addedForProgram);
  EXPECT_EQ(GetDriveType(2), 0u);
}

// However [Drives] is written, the running program (this test) has a DOS name: a drive
// that holds it, or the host's / added on Z: or the last letter free.
TEST_F(DriveMap, ADriveHoldsTheProgram) {
  // The folder of the running test program on the host. The last case maps it with a closing
  // slash, which must not keep the drive from being recognised as holding the program.
  const std::string here = std::filesystem::path(ModuleHostPath()).parent_path().string();
  struct Case {
    const char* name;
    std::string drives;
    char added;  // 0: nothing added
  } cases[] = {
      {"Z: added", "C=" + c() + "\n", 'Z'},
      {"Z: taken, Y: added", "C=" + c() + "\nZ=" + root / "net" + "\n", 'Y'},
      {"Z: and Y: taken", "C=" + c() + "\nY=" + c() + "\nZ=" + root / "net" + "\n", 'X'},
      {"a drive holds the host's /", "C=" + c() + "\nK=/\n", 0},
      {"a drive holds the program's folder", "C=" + c() + "\nB=" + here + "/\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(root / "w16.ini", "[Drives]\n" + c.drives);
    const auto map = LoadDriveMap();
    const auto added = std::find_if(map.begin(), map.end(), [](const DriveConfig& d) { return d.addedForProgram; });
    // Where a drive already reaches the program, no entry may carry the mark; otherwise the added
    // one must be the host's root on the highest letter not taken, going down from Z:.
    if (c.added == 0) {
      EXPECT_EQ(added, map.end());
    } else {
      ASSERT_NE(added, map.end());
      EXPECT_EQ(added->letter, c.added);
      EXPECT_EQ(added->folder, "/");
      EXPECT_EQ(added->kind, DriveKind::Fixed);
    }
    // Checked in every case, because the program needs a DOS name whether its drive was added or
    // already there.
    EXPECT_FALSE(GetModuleFileName(260).empty());
  }
}

// What `w16 drives` says a drive stands for, and why it is not ready.
TEST_F(DriveMap, DescribedForTheUser) {
  WriteIsoImage(root / "disc.iso", "PHOTOS");
  // One file in this folder is enough to make it count as holding the disc image's files. The
  // folder c stays empty, which gives the "not ready" case with the same image.
  std::filesystem::create_directories(root / "copied");
  testing_support::WriteFile(root / "copied/VIEWER.EXE", "x");
  std::string blockDevice;
  for (const auto& e : std::filesystem::directory_iterator("/dev")) {
    if (e.is_block_file()) {
      blockDevice = e.path().string();
      break;
    }
  }
  // The drives are built by hand, not loaded from w16.ini, so each case can combine a kind, a
  // folder and a device freely.
  struct Case {
    const char* name;
    DriveConfig drive;
    std::string text;
  } cases[] = {
      {"fixed", {'C', DriveKind::Fixed, c(), "", "", false}, "a folder"},
      {"fixed, folder missing", {'C', DriveKind::Fixed, root / "gone", "", "", false},
       "a folder; not ready: the folder does not exist"},
      {"added for the program", {'Z', DriveKind::Fixed, "/", "", "", true},
       "a folder, added: no drive of [Drives] holds this program"},
      {"cdrom on a folder", {'D', DriveKind::Cdrom, c(), "", "", false}, "a folder holding the disc"},
      {"cdrom on a missing folder", {'D', DriveKind::Cdrom, root / "disc", "", "", false},
       "a folder holding the disc; not ready: the folder does not exist (making it inserts the disc)"},
      {"cdrom with a disc image's files", {'D', DriveKind::Cdrom, root / "copied", root / "disc.iso", "", false},
       "a folder holding the disc, labelled from the disc image " + root / "disc.iso"},
      {"cdrom with a disc image gone from its folder", {'D', DriveKind::Cdrom, c(), root / "disc.iso", "", false},
       "a folder holding the disc, labelled from the disc image " + root / "disc.iso" +
           "; not ready: the folder is empty and the disc image is not mounted on it"},
      {"optical drive, nothing mounted", {'D', DriveKind::Cdrom, "", blockDevice, "", false},
       "the optical drive " + blockDevice + "; not ready: no disc is mounted"},
      {"optical drive, folder no mount point", {'D', DriveKind::Cdrom, c(), blockDevice, "", false},
       "the optical drive " + blockDevice + "; not ready: no disc is mounted at the folder"},
  };
  for (const Case& c : cases) {
    // Without a block device the optical rows would describe a drive with an empty device, so only
    // those rows are passed over and the rest still run.
    if (blockDevice.empty() && c.text.starts_with("the optical drive")) continue;  // none on this host
    EXPECT_EQ(DescribeDrive(c.drive), c.text) << c.name;
  }
}

TEST_F(DriveMap, DefaultMapAndFirstUse) {
  testing_support::TempDir fresh;
  // This folder is not created here: loading the map has to make it. The variable replaces the
  // root that SetUp chose, and TearDown clears it again.
  const std::string newRoot = fresh / "new-root";
  ::setenv("W16_ROOT", newRoot.c_str(), 1);
  // Loading also has effects on disk: it lays out the C: folder with its WINDOWS\SYSTEM tree and
  // writes the example w16.ini, which the checks at the end look at.
  const auto map = LoadDriveMap();
  ASSERT_GE(map.size(), 2u);
  EXPECT_EQ(map.front().letter, 'C');
  EXPECT_EQ(map.front().folder, newRoot + "/c");
  EXPECT_EQ(map.back().letter, 'Z');
  EXPECT_EQ(map.back().folder, "/");
  // The number of drives between C: and Z: is left open, as it may differ from host to host;
  // whatever is there must be a cdrom drive.
  for (const DriveConfig& d : map) {
    if (d.letter != 'C' && d.letter != 'Z') {
      EXPECT_EQ(d.kind, DriveKind::Cdrom) << d.letter;
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(newRoot + "/c/WINDOWS/SYSTEM"));
  EXPECT_NE(ReadFile(W16IniPath()).find("[Drives]"), std::string::npos) << "the example is there";
  // A line starting with [Drives] would be a real section and replace the default map at the next
  // load, so the text may appear only behind a comment sign.
  EXPECT_EQ(ReadFile(W16IniPath()).find("\n[Drives]"), std::string::npos) << "but only as a comment";
}

TEST_F(DriveMap, RootFromXdgDataHome) {
  // HOME is kept because the test changes it for the whole process. The checks below are EXPECT,
  // not ASSERT, so a failing one still lets the last line put it back.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::unsetenv("W16_ROOT");
  ::setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  // W16_ROOT had to be unset first, as SetUp points it at the fixture's folder. XDG_DATA_HOME
  // comes before HOME, which is used only once the former is gone.
  EXPECT_EQ(W16Root(), "/somewhere/data/w16");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(W16Root(), "/home/someone/.local/share/w16");
  ::setenv("HOME", home.c_str(), 1);
}

TEST(Mounts, MountinfoWithEscapesAndOptionalFields) {
  testing_support::TempDir dir;
  WriteFile(dir / "mountinfo",
            "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
            "40 22 11:0 / /media/My\\040Disc rw,nosuid shared:7 master:2 - iso9660 /dev/sr0 ro\n"
            "41 22 0:5 / /proc rw - proc proc rw\n"
            "garbage\n");
  const auto mounts = ReadMounts(dir / "mountinfo");
  // The garbage line is skipped without losing the others. The lines carry one, two and no
  // optional fields before the lone "-", so what follows it cannot be found by counting from the
  // start.
  ASSERT_EQ(mounts.size(), 3u);
  // The kernel writes a blank in a path as the octal escape \040, which has to be decoded for the
  // folder to be found.
  EXPECT_EQ(mounts[1].mountPoint, "/media/My Disc");
  EXPECT_EQ(mounts[1].source, "/dev/sr0");
  EXPECT_EQ(MountPointOf(mounts, "11:0"), "/media/My Disc");
  EXPECT_EQ(MountPointOf(mounts, "11:1"), "");
  // A closing slash makes no difference, but a folder that merely contains a mount point is not
  // one itself.
  EXPECT_TRUE(IsMountPoint(mounts, "/media/My Disc/"));
  EXPECT_FALSE(IsMountPoint(mounts, "/media"));
}

TEST(Mounts, OpticalDevicesInDeviceOrder) {
  testing_support::TempDir sys;
  for (const char* name : {"sr10", "sr2", "sr0", "sda", "srx"}) {
    std::filesystem::create_directory(sys / name);
    // Adding 2 to the name skips "sr", so sr10 gets device 11:10.
    WriteFile(sys / name + "/dev", std::string("11:") + (name + 2) + "\n");
  }
  std::vector<std::string> order;
  for (const OpticalDevice& d : FindOpticalDevices(sys.path())) order.push_back(d.path + "=" + d.device);
  // Devices are ordered by number: sorted as text, sr10 would come before sr2. The names sda and
  // srx drop out, since neither is "sr" followed by a number.
  EXPECT_EQ(order, (std::vector<std::string>{"/dev/sr0=11:0", "/dev/sr2=11:2", "/dev/sr10=11:10"}));
}
