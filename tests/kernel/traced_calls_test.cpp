// The trace events of the kernel calls. A process opens its trace when it starts, so the
// calls run in a child started with W16_TRACE set.

#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/private_profile.h"
#include "platform/kernel/win_exec.h"

using namespace w16;

TEST(TracedCalls, Child) {
  if (std::getenv("W16_TEST_TRACE_CHILD") == nullptr) GTEST_SKIP() << "run by TracedCalls.AreWritten";
  EXPECT_TRUE(DosMakeDir("C:\\T"));
  EXPECT_FALSE(DosChangeDir("C:\\NOPE"));
  EXPECT_TRUE(WritePrivateProfileString("Discs", "PHOTOS;1", "D:\\VIEW.EXE,Photos", "TUVO.INI"));
  EXPECT_EQ(WinExec("C:\\NOPE.EXE /x", 1), 2);
}

using TracedCallsTest = DosFixture;

TEST_F(TracedCallsTest, AreWritten) {
  const std::string trace = root / "trace";
  ASSERT_TRUE(RunTestInChild("/proc/self/exe", root.path(), "TracedCalls.Child",
                             {"W16_TRACE=" + trace, "W16_TEST_TRACE_CHILD=1"}));
  const std::string text = testing_support::ReadFile(trace);
  for (const char* line : {" mkdir path=\"C:\\\\T\" ok=1\n", " chdir path=\"C:\\\\NOPE\" ok=0\n",
                           " profile-write file=\"TUVO.INI\" section=\"Discs\" key=\"PHOTOS;1\" "
                           "value=\"D:\\\\VIEW.EXE,Photos\" ok=1\n",
                           " winexec cmdline=\"C:\\\\NOPE.EXE /x\" show=1 result=2\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
}
