// SPDX-License-Identifier: MIT
// Tests of the agent's output: the exact lines of its printers, and their
// filtering through the "sablecoil.agent" logging category.
#include "Shared/AgentLog.h"
#include "Application.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace {

struct Printed {
    std::string out;
    std::string err;
};

// Captures stdout and stderr around five printer calls. The success code and the zero error code
// are expected to print nothing, so any stray output from them fails the exact comparisons below.
Printed PrintAll() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Application::PrintMsg("Unable to get session dictionary.");
    Application::PrintIOErrMsg(kIoNoDevice, "Error setting Sablecoil property.");
    Application::PrintIOErrMsg(kIoSuccess, "not printed for success");
    AgentLog::ErrorCode(3, "Exclusive access err, sleeping on it\n");
    AgentLog::ErrorCode(0, "not printed for 0");
    return {testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

class AgentLogTest : public testing::Test {
protected:
    // Clears the filter rules after each test, so that rules set by one test cannot silence the
    // lines another test expects.
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }
};

TEST_F(AgentLogTest, LinesAreWrittenAsFormatted) {
    const Printed printed = PrintAll();
    EXPECT_EQ(printed.out, "Unable to get session dictionary.\n");
    // ErrorCode prints "error:<code>, " and then the message. The message already ends in a
    // newline and another one follows it, which is why the expected line ends with two.
    EXPECT_EQ(printed.err, "Error setting Sablecoil property. - no such device(e00002c0,704)\n"
                           "error:3, Exclusive access err, sleeping on it\n\n");
}

TEST_F(AgentLogTest, CategoryRulesFilterTheLines) {
    // Turning off the warning level empties stderr but keeps the PrintMsg line on stdout. So the
    // error printers write at warning level and PrintMsg writes at info level.
    QLoggingCategory::setFilterRules(QStringLiteral("sablecoil.agent.warning=false"));
    Printed printed = PrintAll();
    EXPECT_EQ(printed.out, "Unable to get session dictionary.\n");
    EXPECT_EQ(printed.err, "");

    QLoggingCategory::setFilterRules(QStringLiteral("sablecoil.agent.info=false"));
    printed = PrintAll();
    EXPECT_EQ(printed.out, "");
    EXPECT_NE(printed.err, "");

    // The wildcard turns off every level of the category, so both streams stay empty.
    QLoggingCategory::setFilterRules(QStringLiteral("sablecoil.agent*=false"));
    printed = PrintAll();
    EXPECT_EQ(printed.out, "");
    EXPECT_EQ(printed.err, "");
}

} // namespace
