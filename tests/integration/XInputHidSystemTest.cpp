// SPDX-License-Identifier: MIT
// XInputHidSystemTest: the pointer parameters of an X11 session without a
// known desktop, on a real X server (Xvfb) that has none of our input devices
// (it has no libinput devices at all): the X server answers, setting the hand
// or the acceleration fails with "no device" and says so once, the
// double-click time cannot be set (said once), and reading gives the
// defaults. The XSETTINGS reader is checked on bytes in both byte orders.
#include "Platform/linux/XInputHidSystem.h"
#include "tests/support/PrivateDBus.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

class XInputHidSystemTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        sServer = new QProcess;
        // -displayfd: the server says its display number once it accepts clients.
        // -noreset: each case's backend is the server's only client, and a
        // server that resets when its last client leaves refuses the next
        // one for a moment.
        sServer->setProcessChannelMode(QProcess::SeparateChannels);
        sServer->start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("640x480x24")});
        ASSERT_TRUE(sServer->waitForStarted(10000)) << "Xvfb (package xvfb)";
        ASSERT_TRUE(PrivateDBus::waitUntil(
            [] {
                sServer->waitForReadyRead(100);
                sOutput += sServer->readAllStandardOutput();
                return sOutput.contains('\n');
            },
            30000))
            << "Xvfb did not say its display";
        sDisplay = ":" + sOutput.trimmed().toStdString();
    }
    static void TearDownTestSuite() {
        if (sServer != nullptr) {
            sServer->terminate();
            if (!sServer->waitForFinished(10000)) {
                sServer->kill();
                sServer->waitForFinished(10000);
            }
        }
        delete sServer;
        sServer = nullptr;
    }

    static QProcess* sServer;
    static QByteArray sOutput;
    static std::string sDisplay;
};

QProcess* XInputHidSystemTest::sServer = nullptr;
QByteArray XInputHidSystemTest::sOutput;
std::string XInputHidSystemTest::sDisplay;

TEST_F(XInputHidSystemTest, WithoutOurDeviceNothingIsSetAndItSaysSoOnce) {
    XInputHidSystem hid(sDisplay);
    ASSERT_TRUE(hid.isAvailable());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hid.setParameters(
                      PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)}})),
                  kIoNoDevice);
        EXPECT_EQ(hid.setParameters(
                      PlistValue::dictionary({{"HIDMouseAcceleration", PlistValue::real(1.0)}})),
                  kIoNoDevice);
    }
    ASSERT_EQ(hid.notices().size(), 1u);
    EXPECT_NE(hid.notices()[0].find("no input device of ours"), std::string::npos);

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(hid.setParameters(
                      PlistValue::dictionary({{"HIDClickTime", PlistValue::int64(500000000)}})),
                  kIoUnsupported);
    }
    ASSERT_EQ(hid.notices().size(), 2u);
    EXPECT_NE(hid.notices()[1].find("double-click time cannot be set"), std::string::npos);

    // A bad value is refused before anything is tried.
    EXPECT_EQ(hid.setParameters(
                  PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::string("left")}})),
              kIoBadArgument);
    EXPECT_EQ(hid.notices().size(), 2u);
}

TEST_F(XInputHidSystemTest, ReadingGivesTheDefaultsWithoutAManagerOrDevice) {
    XInputHidSystem hid(sDisplay);
    const auto parameters = hid.copyParameters();
    ASSERT_TRUE(parameters.ok()) << parameters.message();
    EXPECT_EQ(parameters->get("HIDClickTime").toInt64(), 400000000);
    EXPECT_EQ(parameters->intFor("HIDPointerButtonMode"), 2);
}

TEST(XInputHidSystemNoServer, AnXServerThatIsNotThereIsNotAvailable) {
    XInputHidSystem hid(":" + std::to_string(9000 + (::getpid() % 500)));
    EXPECT_FALSE(hid.isAvailable());
    const auto parameters = hid.copyParameters();
    ASSERT_FALSE(parameters.ok());
    EXPECT_NE(parameters.message().find("X server"), std::string::npos);
    EXPECT_EQ(
        hid.setParameters(PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)}})),
        kIoNoDevice);
}

// An X server that stops while the agent runs on (the session's server
// restarted, say): the next call says it cannot be reached, and once a server
// is back on the display the calls work again. A connection held across
// calls would end the whole program in Xlib's I/O error handler instead.
TEST(XInputHidSystemRestart, AnXServerThatGoesAwayAndComesBackIsReachedAgain) {
    const auto start = [](QProcess& server, const QString& display) {
        server.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1"),
                              QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")};
        if (!display.isEmpty()) {
            arguments.prepend(display);
        }
        server.start(QStringLiteral("Xvfb"), arguments);
        QByteArray said;
        const bool up = server.waitForStarted(10000) && PrivateDBus::waitUntil(
                                                            [&] {
                                                                server.waitForReadyRead(100);
                                                                said +=
                                                                    server.readAllStandardOutput();
                                                                return said.contains('\n');
                                                            },
                                                            30000);
        return up ? QStringLiteral(":") + QString::fromLatin1(said.trimmed()) : QString();
    };
    const auto stop = [](QProcess& server) {
        server.terminate();
        if (!server.waitForFinished(10000)) {
            server.kill();
            server.waitForFinished(10000);
        }
    };
    QProcess first;
    // No display given first: Xvfb picks a free one and says which.
    const QString display = start(first, QString());
    ASSERT_FALSE(display.isEmpty()) << "Xvfb (package xvfb) did not start";
    XInputHidSystem hid(display.toStdString());
    ASSERT_TRUE(hid.copyParameters().ok());

    stop(first);
    const auto gone = hid.copyParameters();
    ASSERT_FALSE(gone.ok());
    EXPECT_NE(gone.message().find("cannot be reached"), std::string::npos) << gone.message();
    EXPECT_EQ(
        hid.setParameters(PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)}})),
        kIoNoDevice);

    QProcess second;
    ASSERT_EQ(start(second, display), display);
    const auto back = hid.copyParameters();
    EXPECT_TRUE(back.ok()) << back.message();
    EXPECT_TRUE(hid.isAvailable());
    stop(second);
}

// XSETTINGS bytes: header, then settings (type, pad, name length, name padded
// to 4, serial, value).
std::vector<unsigned char> xsettings(bool msb, std::int32_t clickMs, bool stringFirst) {
    std::vector<unsigned char> out;
    auto card16 = [&](std::uint16_t v) {
        if (msb) {
            out.push_back(v >> 8);
            out.push_back(v & 0xFF);
        } else {
            out.push_back(v & 0xFF);
            out.push_back(v >> 8);
        }
    };
    auto card32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = msb ? (3 - i) * 8 : i * 8;
            out.push_back((v >> shift) & 0xFF);
        }
    };
    auto name = [&](const char* text) {
        const std::size_t n = std::strlen(text);
        card16(static_cast<std::uint16_t>(n));
        out.insert(out.end(), text, text + n);
        while (out.size() % 4 != 0) {
            out.push_back(0);
        }
        card32(7); // serial
    };
    out.push_back(msb ? 1 : 0);
    out.insert(out.end(), 3, 0);
    card32(1);
    card32(stringFirst ? 3 : 1);
    if (stringFirst) {
        out.push_back(1);
        out.push_back(0);
        name("Net/ThemeName");
        card32(5);
        out.insert(out.end(), {'A', 'd', 'w', 'a', 'i', 0, 0, 0});
        out.push_back(2);
        out.push_back(0);
        name("Gtk/Colour");
        card16(1);
        card16(2);
        card16(3);
        card16(4);
    }
    out.push_back(0);
    out.push_back(0);
    name("Net/DoubleClickTime");
    card32(static_cast<std::uint32_t>(clickMs));
    return out;
}

TEST(XsettingsDoubleClick, FoundInBothByteOrdersAfterOtherSettings) {
    for (bool msb : {false, true}) {
        for (bool stringFirst : {false, true}) {
            const auto bytes = xsettings(msb, 520, stringFirst);
            EXPECT_EQ(XInputHidSystem::doubleClickFromXsettings(bytes.data(), bytes.size()), 520)
                << msb << stringFirst;
        }
    }
}

TEST(XsettingsDoubleClick, TruncatedOrMalformedBytesGiveNothing) {
    const auto bytes = xsettings(false, 520, true);
    // Every cut short of the whole is not read past its end.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_EQ(XInputHidSystem::doubleClickFromXsettings(bytes.data(), size), std::nullopt)
            << size;
    }
    auto unknownType = bytes;
    unknownType[12] = 9;
    EXPECT_EQ(XInputHidSystem::doubleClickFromXsettings(unknownType.data(), unknownType.size()),
              std::nullopt);
    // A string length far beyond the bytes.
    auto longString = bytes;
    longString[12 + 4 + 16 + 4] = 0xFF;
    longString[12 + 4 + 16 + 4 + 3] = 0x7F;
    EXPECT_EQ(XInputHidSystem::doubleClickFromXsettings(longString.data(), longString.size()),
              std::nullopt);
}

} // namespace
