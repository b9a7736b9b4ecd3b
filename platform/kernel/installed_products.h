#pragma once
// The record of each product an installer put in place, kept in the root's "installed"
// folder, one file per product: what uninstalling it needs to know and nothing more. The
// installer appends to it as it goes, whole lines only, the lines of the files made
// durable before the files they name are put in place, so that after a crash the record
// still names every file the installation left. A line cut by the crash is not read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/file_result.h"

namespace w16 {

struct InstalledFile {
  std::string hostPath;
  std::uint64_t size = 0;
  std::int64_t stampNs = 0;  // the host's modification time after the copy
  bool created = false;      // false: a file that was there before the installation
};

struct InstalledProduct {
  std::string name;         // Windows-1252, as the script names it
  std::string destination;  // the DOS path of the destination directory
  std::string hostDestination;
  std::vector<InstalledFile> files;   // the last line of each path; created if any line says so
  std::vector<std::string> groups;    // titles of the groups the installation created
  struct Item {
    std::string group;
    std::string name;
  };
  std::vector<Item> items;  // the items it added, each with the title of its group
};

// Appends to the record of one product, creating it on the first line.
class InstallRecordWriter {
 public:
  InstallRecordWriter() = default;
  ~InstallRecordWriter();
  InstallRecordWriter(const InstallRecordWriter&) = delete;
  InstallRecordWriter& operator=(const InstallRecordWriter&) = delete;

  // Opens (or continues) the record of `name`, with its destination.
  FileResult Open(const std::string& name, const std::string& destination, const std::string& hostDestination);
  // Kept until Flush, so that a batch of files costs one flush of the record.
  void AddFile(const InstalledFile& file);
  // Writes the files' lines and makes them durable.
  FileResult Flush();
  FileResult AddGroup(const std::string& title);
  FileResult AddItem(const std::string& group, const std::string& name);
  bool IsOpen() const { return fd_ >= 0; }

 private:
  FileResult Append(const std::string& line);
  // A line written at once, after the files' lines waiting before it.
  FileResult AppendNow(const std::string& line);
  int fd_ = -1;
  std::string pending_;
};

// Every recorded product, sorted by name.
std::vector<InstalledProduct> LoadInstalledProducts();
// The product of that name (without regard to case), if recorded.
std::optional<InstalledProduct> FindInstalledProduct(const std::string& name);
// Forgets the product: its record is removed.
bool RemoveInstallRecord(const std::string& name);

}  // namespace w16
