// SPDX-License-Identifier: MIT
// Tests of the agent's start-up: what it does when the desktop lacks the
// pointer settings it sets.
#include "Application.h"
#include "HidUtils.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/linux/GSettingsHidSystem.h"
#include "Preferences.h"
#include "tests/support/FakePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The instance path that FindSablecoil must find in the fake registry. It is added with the
// driver's vendor and product IDs.
const ServiceHandle kInstance = "/com/orvix/driver/OrvixSablecoilDriver/1";
// The exit status the test passes to QCoreApplication::exit. If Run returns any other status, the
// agent stopped by itself.
constexpr int kStoppedByTheTest = 7;

// GSettings with a schema directory that holds another schema only, and no
// system schemas: the desktop's pointer settings are not installed.
bool UseSchemaDirWithoutPointerSettings(const QTemporaryDir& dir) {
    // Builds a schema directory that holds only an unrelated schema. Each failed step returns
    // false, so the test stops at its ASSERT instead of running on a half-built environment.
    const QString schemas = dir.filePath(QStringLiteral("schemas"));
    if (!QDir().mkpath(schemas)) {
        return false;
    }
    QFile xml(schemas + QStringLiteral("/com.orvix.Other.gschema.xml"));
    if (!xml.open(QIODevice::WriteOnly) ||
        xml.write("<schemalist><schema id=\"com.orvix.Other\" path=\"/com/orvix/other/\">"
                  "<key name=\"flag\" type=\"b\"><default>false</default></key>"
                  "</schema></schemalist>\n") < 0) {
        return false;
    }
    xml.close();
    // glib-compile-schemas compiles the XML into the same directory. A nonzero exit means the tool
    // is missing or failed, and the setup is reported as failed.
    if (QProcess::execute(QStringLiteral("glib-compile-schemas"), {schemas}) != 0) {
        return false;
    }
    // An empty directory stands in for XDG_DATA_DIRS and XDG_DATA_HOME, so GSettings finds no
    // system-installed schemas.
    const QByteArray empty = dir.filePath(QStringLiteral("data")).toUtf8();
    QDir().mkpath(QString::fromUtf8(empty));
    setenv("GSETTINGS_SCHEMA_DIR", schemas.toUtf8().constData(), 1);
    setenv("XDG_DATA_DIRS", empty.constData(), 1);
    setenv("XDG_DATA_HOME", empty.constData(), 1);
    // The memory backend keeps every GSettings write inside the process and out of the user's real
    // settings store.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    return true;
}

TEST(ApplicationTest, RunsOnWithoutThePointerSettingsSchema) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(UseSchemaDirWithoutPointerSettings(dir));
    // Points the preferences at a config directory inside the temporary directory.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());

    FakePlatform platform;
    GSettingsHidSystem desktop;
    // Confirms the setup really hides the pointer settings before the agent runs. If it did not,
    // the test would prove nothing.
    ASSERT_FALSE(desktop.isAvailable());
    platform.fHidSystem = &desktop;
    platform.fRegistry.add(kInstance, kSablecoilVendorId, kSablecoilV2ProductId);

    // Once the agent has started, the mouse is configured as usual.
    Application* app = Application::GetApp();
    AgentState& state = app->State();
    bool pushed = false;
    QTimer poll;
    // Polls every 10 ms until Run has created the preferences. It then stops polling, runs one
    // configuration pass itself and leaves the event loop with the test's own status.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!state.fPreferences) {
            return;
        }
        poll.stop();
        state.SetSablecoil(FindSablecoil(ServiceHandle(), false));
        state.fPreferences->InitPrefs();
        state.fPreferences->ReadPrefs();
        // This is true only if the last property set sent to the registry carried ButtonMappings,
        // meaning the mouse was configured despite the missing schema.
        pushed = !platform.fRegistry.setCalls.empty() &&
                 platform.fRegistry.setCalls.back().properties.contains("ButtonMappings");
        QCoreApplication::exit(kStoppedByTheTest);
    });
    poll.start(10);

    // Stderr is captured over the whole Run, so the expectations can check which messages appeared
    // and how often.
    testing::internal::CaptureStderr();
    const int status = app->Run();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, kStoppedByTheTest) << err; // it did not end by itself
    EXPECT_TRUE(pushed);
    const std::string said = "Sablecoil: the pointer parameters (double-click time, primary "
                             "button, acceleration) are not available";
    const std::size_t at = err.find(said);
    EXPECT_NE(at, std::string::npos) << err;
    // Searching again from one past the first hit checks that the missing-settings message was
    // printed exactly once.
    EXPECT_EQ(err.find(said, at + 1), std::string::npos) << "said more than once: " << err;
    // Neither of these errors may appear just because the pointer schema is absent.
    EXPECT_EQ(err.find("No matching HID class devices found."), std::string::npos) << err;
    EXPECT_EQ(err.find("Error setting hid sys property."), std::string::npos) << err;
}

} // namespace
