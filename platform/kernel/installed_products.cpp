#include "platform/kernel/installed_products.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/w16_root.h"

namespace w16 {

namespace {

// A line is a kind and fields, separated by tabs; a tab, line break or backslash inside a
// field is written with a backslash, so that any product or file name fits on one line.
constexpr char kSuffix[] = ".record";

std::string Escape(std::string_view field) {
  std::string out;
  for (char c : field) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char e = line[++i];
      fields.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string RecordFolder() { return W16Root() + "/installed"; }

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The record's file name: the product name without regard to case, every byte that is
// not a plain letter or digit written as %XX, so that no name can reach outside the folder.
std::string RecordPath(const std::string& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string file;
  for (unsigned char c : Lower(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      file += static_cast<char>(c);
    } else {
      file += '%';
      file += kHex[c >> 4];
      file += kHex[c & 15];
    }
  }
  return RecordFolder() + "/" + file + kSuffix;
}

template <typename Number>
Number ToNumber(const std::string& text) {
  Number n{};
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

void AddLine(InstalledProduct& product, const std::vector<std::string>& f) {
  if (f[0] == "product" && f.size() >= 4) {
    product.name = f[1];
    product.destination = f[2];
    product.hostDestination = f[3];
  } else if (f[0] == "file" && f.size() >= 5) {
    InstalledFile file{f[1], ToNumber<std::uint64_t>(f[2]), ToNumber<std::int64_t>(f[3]), f[4] == "created"};
    const auto same = std::find_if(product.files.begin(), product.files.end(),
                                   [&](const InstalledFile& x) { return x.hostPath == file.hostPath; });
    if (same == product.files.end()) {
      product.files.push_back(file);
    } else {
      // A later installation over our own file leaves it ours.
      file.created = file.created || same->created;
      *same = file;
    }
  } else if (f[0] == "item" && f.size() >= 3) {
    product.items.push_back({f[1], f[2]});
  } else if (f[0] == "group" && f.size() >= 2) {
    if (std::find(product.groups.begin(), product.groups.end(), f[1]) == product.groups.end())
      product.groups.push_back(f[1]);
  }
}

std::optional<InstalledProduct> LoadRecord(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) return std::nullopt;
  InstalledProduct product;
  std::size_t at = 0;
  // Only whole lines: the last one may have been cut by a crash.
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    AddLine(product, Fields(std::string_view(text).substr(at, end - at)));
  if (product.name.empty()) return std::nullopt;
  return product;
}

}  // namespace

InstallRecordWriter::~InstallRecordWriter() {
  Flush();
  if (fd_ >= 0) ::close(fd_);
}

FileResult InstallRecordWriter::Open(const std::string& name, const std::string& destination,
                                     const std::string& hostDestination) {
  if (fd_ >= 0) ::close(fd_);
  EnsureW16Root();
  ::mkdir(RecordFolder().c_str(), 0700);
  fd_ = ::open(RecordPath(name).c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd_ < 0) return FileResult::FromErrno(errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return {FileResult::NotRegularFile, 0};
  }
  // A record cut by a crash mid-line gets its own line end first, so the cut line stays
  // one unreadable line instead of spoiling the next.
  if (st.st_size > 0) {
    char last = '\n';
    if (::pread(fd_, &last, 1, st.st_size - 1) == 1 && last != '\n') Append("");
  }
  return Append("product\t" + Escape(name) + "\t" + Escape(destination) + "\t" + Escape(hostDestination));
}

void InstallRecordWriter::AddFile(const InstalledFile& file) {
  pending_ += "file\t" + Escape(file.hostPath) + "\t" + std::to_string(file.size) + "\t" +
              std::to_string(file.stampNs) + "\t" + (file.created ? "created" : "replaced") + "\n";
}

FileResult InstallRecordWriter::Flush() {
  if (pending_.empty()) return {};
  pending_.pop_back();  // Append ends the last line
  return Append(std::exchange(pending_, {}));
}

FileResult InstallRecordWriter::AppendNow(const std::string& line) {
  if (FileResult flushed = Flush(); !flushed) return flushed;
  return Append(line);
}

FileResult InstallRecordWriter::AddGroup(const std::string& title) { return AppendNow("group\t" + Escape(title)); }

FileResult InstallRecordWriter::AddItem(const std::string& group, const std::string& name) {
  return AppendNow("item\t" + Escape(group) + "\t" + Escape(name));
}

FileResult InstallRecordWriter::Append(const std::string& lines) {
  if (fd_ < 0) return FileResult::FromErrno(EBADF);
  const std::string whole = lines + "\n";
  // One write: every line is in the record whole, or (cut by a crash) not read.
  if (::write(fd_, whole.data(), whole.size()) != static_cast<ssize_t>(whole.size())) return FileResult::FromErrno(errno);
  if (::fdatasync(fd_) != 0) return FileResult::FromErrno(errno);
  return {};
}

std::vector<InstalledProduct> LoadInstalledProducts() {
  std::vector<InstalledProduct> products;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(RecordFolder().c_str()), ::closedir);
  if (!dir) return products;
  while (const dirent* d = ::readdir(dir.get())) {
    const std::string_view name(d->d_name);
    if (!name.ends_with(kSuffix)) continue;
    if (auto product = LoadRecord(RecordFolder() + "/" + d->d_name)) products.push_back(std::move(*product));
  }
  std::sort(products.begin(), products.end(),
            [](const InstalledProduct& a, const InstalledProduct& b) { return Lower(a.name) < Lower(b.name); });
  return products;
}

std::optional<InstalledProduct> FindInstalledProduct(const std::string& name) { return LoadRecord(RecordPath(name)); }

bool RemoveInstallRecord(const std::string& name) { return ::unlink(RecordPath(name).c_str()) == 0; }

}  // namespace w16
