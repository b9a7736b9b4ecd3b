// The SZDD format in memory: what each item of the data means, where the data is damaged,
// and round trips across the boundaries of the expander's buffers.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/lz/szdd_compressor.h"
#include "platform/lz/szdd_expander.h"

using namespace w16;

namespace {

std::string Header(std::uint32_t length, char method = 'A') {
  std::string h = "SZDD\x88\xF0\x27\x33";
  h += method;
  h += 'E';
  for (int i = 0; i < 4; ++i) h += static_cast<char>(length >> (8 * i));
  return h;
}

// An item of hand-made data: a literal byte, or a match of a window position and length.
struct Item {
  bool literal;
  unsigned value;  // the byte, or the window position
  unsigned length = 0;
};
Item Lit(char c) { return {true, static_cast<unsigned char>(c)}; }
Item Match(unsigned pos, unsigned length) { return {false, pos, length}; }

// Groups the items under flag bytes, as the format lays them out.
std::string Data(const std::vector<Item>& items) {
  std::string out;
  for (std::size_t g = 0; g < items.size(); g += 8) {
    const std::size_t flagAt = out.size();
    out += '\0';
    for (std::size_t i = g; i < items.size() && i < g + 8; ++i) {
      const Item& it = items[i];
      if (it.literal) {
        out[flagAt] = static_cast<char>(out[flagAt] | 1 << (i - g));
        out += static_cast<char>(it.value);
      } else {
        out += static_cast<char>(it.value & 0xFF);
        out += static_cast<char>(((it.value >> 4) & 0xF0) | (it.length - 3));
      }
    }
  }
  return out;
}

LzResult Expand(const std::string& file, std::string& out) {
  MemorySource in(file);
  MemorySink sink;
  const LzResult r = CopyExpanding(in, sink);
  out = sink.data();
  return r;
}

std::string Compress(const std::string& content, char lastChar = 'E', LzEffort effort = LzEffort::Smallest) {
  MemorySource in(content);
  MemorySink out;
  EXPECT_EQ(CompressSzdd(in, static_cast<std::uint32_t>(content.size()), lastChar, out, effort), LzStatus::Ok);
  return out.data();
}

// Both parses must give files that expand exactly.
constexpr LzEffort kEfforts[] = {LzEffort::Smallest, LzEffort::Fast};

std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// Hands out its bytes one at a time, so that every read of the expander ends somewhere new.
class DribbleSource final : public ByteSource {
 public:
  explicit DribbleSource(std::string_view data) : data_(data) {}
  long Read(std::uint8_t* into, std::size_t size) override {
    if (data_.empty() || size == 0) return 0;
    *into = static_cast<std::uint8_t>(data_[0]);
    data_.remove_prefix(1);
    return 1;
  }

 private:
  std::string_view data_;
};

}  // namespace

TEST(SzddExpand, ItemsMeanWhatTheFormatSays) {
  const std::string letters = "abcdefghijklmnopq";
  std::vector<Item> ring;
  for (char c : letters) ring.push_back(Lit(c));
  ring.push_back(Match(4095, 3));

  struct Case {
    const char* what;
    std::uint32_t length;
    std::vector<Item> items;
    std::string expected;
  } cases[] = {
      {"literals", 8, {Lit('A'), Lit('B'), Lit('C'), Lit('D'), Lit('E'), Lit('F'), Lit('G'), Lit('H')}, "ABCDEFGH"},
      {"a match of the initial spaces", 5, {Match(0, 3), Lit('x'), Lit('y')}, "   xy"},
      {"the first byte lands at 4080, and a match overlaps its own output", 6, {Lit('X'), Match(4080, 5)}, "XXXXXX"},
      {"an overlap of period two", 7, {Lit('A'), Lit('B'), Match(0xFF0, 5)}, "ABABABA"},
      {"the write position wraps to 0 after 16 bytes", 20, ring, letters + "pqp"},
      {"the longest match", 18, {Match(100, 18)}, std::string(18, ' ')},
      {"output stops at the header's length, inside a match", 4, {Lit('A'), Match(4080, 15)}, "AAAA"},
      {"output stops at the header's length, before later items", 2, {Lit('A'), Lit('B'), Lit('C')}, "AB"},
      {"nothing to expand", 0, {}, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    const LzResult r = Expand(Header(c.length) + Data(c.items), out);
    EXPECT_EQ(r.status, LzStatus::Ok) << c.what;
    EXPECT_EQ(out, c.expected) << c.what;
    EXPECT_EQ(r.written, c.expected.size()) << c.what;
  }
}

TEST(SzddExpand, UnusedFlagBitsAreIgnored) {
  // One literal under a flag byte whose other seven bits say "match": the data just ends.
  std::string out;
  EXPECT_EQ(Expand(Header(1) + std::string("\x01Z", 2), out).status, LzStatus::Ok);
  EXPECT_EQ(out, "Z");
}

TEST(SzddExpand, OtherFilesPassThrough) {
  for (const std::string& file : {std::string(), std::string("MZ"), std::string("SZDD\x88\xF0\x27"),
                                  std::string("SZDD\x88\xF0\x27\x34" "AE\x05\0\0\0hello", 19), RandomBytes(70000, 1)}) {
    std::string out;
    const LzResult r = Expand(file, out);
    EXPECT_EQ(r.status, LzStatus::Ok);
    EXPECT_EQ(out, file);
    EXPECT_EQ(r.written, file.size());
  }
}

TEST(SzddExpand, DamagedDataIsAnError) {
  struct Case {
    const char* what;
    std::string file;
    LzStatus expected;
  } cases[] = {
      {"a header cut short", Header(5).substr(0, 11), LzStatus::Truncated},
      {"a method other than A", Header(3, 'B') + Data({Lit('a'), Lit('b'), Lit('c')}), LzStatus::UnknownMethod},
      {"no data at all", Header(1), LzStatus::Truncated},
      {"a flag byte without its items", Header(1) + std::string(1, '\xFF'), LzStatus::Truncated},
      {"less output than the header's length", Header(5) + Data({Lit('a'), Lit('b'), Lit('c')}), LzStatus::Truncated},
      {"the data ends inside a match", Header(5) + Data({Match(0, 5)}).substr(0, 2), LzStatus::Truncated},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(Expand(c.file, out).status, c.expected) << c.what;
  }
}

TEST(SzddExpand, EveryCutOfACompressedFileIsAnError) {
  const std::string content = "The quick brown fox jumps over the lazy dog. " + RandomBytes(300, 2) + std::string(200, 'z');
  const std::string file = Compress(content);
  for (std::size_t cut = 14; cut < file.size(); ++cut) {
    std::string out;
    EXPECT_EQ(Expand(file.substr(0, cut), out).status, LzStatus::Truncated) << "cut at " << cut;
  }
}

TEST(SzddExpand, HostFailuresAreReported) {
  class FailingSource final : public ByteSource {
   public:
    long Read(std::uint8_t*, std::size_t) override { return -1; }
  } failingSource;
  class FailingSink final : public ByteSink {
   public:
    bool Write(const std::uint8_t*, std::size_t) override { return false; }
  } failingSink;

  MemorySink sink;
  EXPECT_EQ(CopyExpanding(failingSource, sink).status, LzStatus::ReadError);
  for (const std::string& file : {Compress("some text"), std::string("plain text")}) {
    MemorySource in(file);
    EXPECT_EQ(CopyExpanding(in, failingSink).status, LzStatus::WriteError);
  }
}

TEST(SzddRoundTrip, AcrossBufferBoundaries) {
  // Sizes around the expander's input and output chunks and the compressor's buffer.
  for (std::size_t size : {1u, 17u, 144u, 145u, 4095u, 4097u, 65536u + 3, 262144u - 1, 262144u + 5, 600000u}) {
    std::string content = RandomBytes(size / 2, static_cast<unsigned>(size));
    content += std::string(size - content.size(), 'a');
    for (LzEffort effort : kEfforts) {
      std::string out;
      const LzResult r = Expand(Compress(content, 'E', effort), out);
      EXPECT_EQ(r.status, LzStatus::Ok) << size;
      EXPECT_EQ(out, content) << size;
    }
  }
}

TEST(SzddRoundTrip, ReadsArrivingOneByteAtATime) {
  const std::string content = std::string(5000, 'x') + RandomBytes(5000, 3) + "tail";
  const std::string file = Compress(content);
  DribbleSource in(file);
  MemorySink out;
  EXPECT_EQ(CopyExpanding(in, out).status, LzStatus::Ok);
  EXPECT_EQ(out.data(), content);

  DribbleSource plain(content);
  MemorySink copy;
  DribbleSource compressSource(content);
  MemorySink compressed;
  EXPECT_EQ(CompressSzdd(compressSource, static_cast<std::uint32_t>(content.size()), 'X', compressed), LzStatus::Ok);
  EXPECT_EQ(compressed.data(), file.substr(0, 9) + 'X' + file.substr(10));
  EXPECT_EQ(CopyExpanding(plain, copy).status, LzStatus::Ok);
  EXPECT_EQ(copy.data(), content);
}

TEST(SzddCompress, TheSourceMustHoldTheStatedLength) {
  for (std::uint32_t stated : {3u, 5u}) {
    MemorySource in("abcd");
    MemorySink out;
    EXPECT_EQ(CompressSzdd(in, stated, 'E', out), LzStatus::ReadError) << stated;
  }
}

TEST(SzddRoundTrip, RepeatsOfEveryShortPeriod) {
  // Matches that overlap their own output by every distance a copy may treat specially.
  for (std::size_t period = 1; period <= 20; ++period) {
    std::string content;
    for (std::size_t i = 0; content.size() < 1000; ++i) content += static_cast<char>('a' + i % period);
    for (LzEffort effort : kEfforts) {
      std::string out;
      EXPECT_EQ(Expand(Compress(content, 'E', effort), out).status, LzStatus::Ok) << period;
      EXPECT_EQ(out, content) << period;
    }
  }
}

TEST(SzddRoundTrip, ThreeByteStringsThatShareTwoBytes) {
  // "AB" followed by every third byte, for many pairs A B: the compressor meets earlier
  // strings that begin alike (and may share its search's bucket) yet are no match; none of
  // their bytes may be lost. The same strings in a file long enough for the largest table.
  std::string large;
  for (int a = 0; a < 256; a += 37) {
    for (int b = 0; b < 256; b += 11) {
      std::string content;
      for (int x = 0; x < 256; ++x) content += {static_cast<char>(a), static_cast<char>(b), static_cast<char>(x)};
      for (LzEffort effort : kEfforts) {
        std::string out;
        ASSERT_EQ(Expand(Compress(content, 'E', effort), out).status, LzStatus::Ok) << a << " " << b;
        ASSERT_EQ(out, content) << a << " " << b;
      }
      large += content;
    }
  }
  for (LzEffort effort : kEfforts) {
    std::string out;
    ASSERT_EQ(Expand(Compress(large, 'E', effort), out).status, LzStatus::Ok);
    EXPECT_EQ(out, large);
  }
}

TEST(SzddCompress, TheSmallestParseBeatsTheFastOneWhereChoiceExists) {
  // "abcde" then "bcdefgh" then "abcdefgh": the fast parse takes "abcde" whole and then
  // "fgh", two matches; the smallest takes "a" as a literal and "bcdefgh" in one match.
  // Over prose-like text with many such choices it must save bytes, never add them.
  std::string text;
  const char* words[] = {"install ", "instal", "the disc ", "disc viewer ", "viewer of photos ", "photo album ",
                         "album of the photos ", "the photo viewer "};
  std::mt19937 gen(9);
  while (text.size() < 200000) text += words[gen() % 8];
  for (const std::string& content : {std::string("abcde bcdefgh abcdefgh"), text}) {
    const std::string smallest = Compress(content, 'E', LzEffort::Smallest);
    const std::string fast = Compress(content, 'E', LzEffort::Fast);
    EXPECT_LE(smallest.size(), fast.size()) << content.size();
    std::string out;
    ASSERT_EQ(Expand(smallest, out).status, LzStatus::Ok);
    EXPECT_EQ(out, content);
  }
  EXPECT_LT(Compress(text, 'E', LzEffort::Smallest).size(), Compress(text, 'E', LzEffort::Fast).size() * 99 / 100);
}
