// Finding the lines that begin with given bytes, sixteen bytes at a time and one by one
// near the text's end: every line start, wherever it falls against those blocks.

#include "platform/kernel/line_starts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::size_t Expected(const std::string& text, std::size_t from, const std::string& firsts) {
  for (std::size_t i = from; i + 1 < text.size(); ++i)
    if (text[i] == '\n' && (firsts.empty() || firsts.find(text[i + 1]) != std::string::npos)) return i + 1;
  return text.size();
}

TEST(LineStarts, EveryStartFoundInOrderWhereverItFalls) {
  std::mt19937 random(7);
  const std::string alphabet = "ab \t[\n;=xyzAB";
  const std::string sets[] = {"", "a", "aA \t[", "[", "\n"};
  for (int round = 0; round < 300; ++round) {
    std::string text(random() % 80, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (const std::string& firsts : sets) {
      for (std::size_t from = 0; from <= text.size(); ++from) {
        ASSERT_EQ(w16::NextLineStartingWith(text, from, firsts), Expected(text, from, firsts))
            << "from " << from << " for \"" << firsts << "\" in \"" << text << "\"";
      }
    }
  }
}

}  // namespace
