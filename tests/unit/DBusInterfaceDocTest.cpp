// SPDX-License-Identifier: MIT
// DBusInterfaceDocTest: the documents and data files that must agree with
// the code: docs/dbus.md and docs/simulator.md quote the driver's and the
// simulator's interface XML verbatim (the XML is what the adaptors and the
// simulator's client proxy are generated from).
#include "tests/support/BuildPaths.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

namespace {

QString readSource(const char* relative) {
    QFile file(BuildPaths::sourceDir() + QLatin1Char('/') + QString::fromLatin1(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relative;
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// An interface XML and the document that quotes it.
struct Quote {
    const char* xml;
    const char* doc;
};

TEST(DBusInterfaceDoc, QuotesTheInterfaceXmlVerbatim) {
    const Quote quotes[] = {
        {"data/dbus/com.orvix.driver.OrvixSablecoilDriver.xml", "docs/dbus.md"},
        {"data/dbus/com.orvix.driver.OrvixSablecoilDriver.Host.xml", "docs/dbus.md"},
        {"data/dbus/com.orvix.SablecoilSim.xml", "docs/simulator.md"},
    };
    for (const Quote& q : quotes) {
        const QString xml = readSource(q.xml);
        const QString doc = readSource(q.doc);
        ASSERT_FALSE(xml.isEmpty()) << q.xml;
        EXPECT_TRUE(doc.contains(QStringLiteral("```xml\n") + xml + QStringLiteral("```")))
            << q.doc << " must quote " << q.xml << " verbatim";
    }
}

} // namespace
