// DBusInterfaceDocTest: the documents and data files that must agree with
// the code: docs/dbus.md quotes the driver interface's XML verbatim (the XML
// is what the host's adaptor is generated from).
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#ifndef SABLECOIL_SOURCE_DIR
#error "the build passes the source directory"
#endif

namespace {

QString readSource(const char* relative) {
    QFile file(QStringLiteral(SABLECOIL_SOURCE_DIR "/") + QString::fromLatin1(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relative;
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

TEST(DBusInterfaceDoc, QuotesTheInterfaceXmlVerbatim) {
    const QString xml = readSource("data/dbus/com.orvix.driver.OrvixSablecoilDriver.xml");
    const QString doc = readSource("docs/dbus.md");
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(doc.contains(QStringLiteral("```xml\n") + xml + QStringLiteral("```")))
        << "docs/dbus.md must quote data/dbus/com.orvix.driver.OrvixSablecoilDriver.xml verbatim";
}

} // namespace
