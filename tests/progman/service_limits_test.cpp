// Clients that would hold the service up: many idle connections, and one that streams
// executes without reading the answers. Neither locks others out nor delays them.

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "dde/dde_helpers.h"
#include "installer/progman_icons.h"
#include "platform/dde/dde_wire.h"
#include "progman/service_client.h"
#include "support/trace_log.h"

namespace {

using dde_testing::DdeEnvironment;
using namespace progman_testing;
using w16::dde_wire::Encode;
using w16::dde_wire::Kind;

class ServiceLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service = dde_testing::StartServer("w16", {"progman", "--foreground"}, "PROGMAN", env.Env());
    ASSERT_GT(service, 0);
    ASSERT_TRUE(ProgmanCreateGroup("Tools", nullptr));
  }
  void TearDown() override {
    if (service > 0) EXPECT_TRUE(Stops(service));
  }

  DdeEnvironment env;
  int service = -1;
};

TEST_F(ServiceLimitsTest, IdleConnectionsDoNotLockOthersOut) {
  std::vector<int> idle;
  for (int i = 0; i < 200; ++i) {
    const int fd = Dial();
    if (fd >= 0) idle.push_back(fd);
  }
  // Half of them said their topic and then nothing.
  for (std::size_t i = 0; i < idle.size(); i += 2) Send(idle[i], Encode(Kind::Connect, "PROGMAN"));
  ASSERT_GE(idle.size(), 64u);
  for (int i = 0; i < 5; ++i) {
    const auto ms = dde_testing::TimeMs([] { EXPECT_TRUE(ProgmanShowGroup("Tools", 1)); });
    EXPECT_LT(ms, 500) << "execute " << i;
  }
  for (const int fd : idle) ::close(fd);
}

TEST_F(ServiceLimitsTest, AClientThatDoesNotReadIsDroppedAndDelaysNobody) {
  const int flooder = Dial();
  ASSERT_GE(flooder, 0);
  // Executes that cost the service little each, so the flood is of many, not of slow ones.
  std::string flood = Encode(Kind::Connect, "PROGMAN");
  for (int i = 0; i < 5000; ++i) flood += Encode(Kind::Execute, std::string("[ShowGroup(Tools,1)]\0", 21));
  std::thread sender([&] { Send(flooder, flood); });
  long long worst = 0;
  for (int i = 0; i < 30; ++i) {
    worst = std::max(worst, dde_testing::TimeMs([] { EXPECT_TRUE(ProgmanShowGroup("Tools", 1)); }));
  }
  sender.join();
  // The flood's answers fill its socket only as fast as the service gets to them (slower
  // under the sanitizers): the flooder stays connected until it is dropped.
  EXPECT_TRUE(testing_support::WaitForTraceText(env.trace(), "reason=\"answers not read\"", 10000));
  ::close(flooder);
  // Turn-taking keeps it to one command's wait (under 100 ms on a quiet machine); the bound
  // leaves room for a loaded test machine's scheduling, while a client held behind the
  // flood waited seconds.
  EXPECT_LE(worst, 500) << "ms the slowest execute of a normal client took beside the flood";
  EXPECT_EQ(testing_support::CountLines(testing_support::ReadTrace(env.trace()), "reason=\"answers not read\""), 1);
}

TEST_F(ServiceLimitsTest, AConversationSilentForTwoSecondsIsClosed) {
  const int fd = Dial();
  ASSERT_GE(fd, 0);
  Send(fd, Encode(Kind::Connect, "PROGMAN") + Encode(Kind::Execute, std::string("[ShowGroup(Tools,1)]\0", 21)));
  const auto start = std::chrono::steady_clock::now();
  const std::string answers = Drain(fd);  // until the service closes it
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  ::close(fd);
  EXPECT_EQ(answers, w16::dde_wire::EncodeAnswer(w16::DDE_FACK) + w16::dde_wire::EncodeAnswer(w16::DDE_FACK));
  EXPECT_GE(ms, 1800);
  EXPECT_LT(ms, 2900);
}

}  // namespace
