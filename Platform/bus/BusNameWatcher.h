// SPDX-License-Identifier: MIT
// BusNameWatcher: the owner changes of one bus name, from the bus daemon's
// NameOwnerChanged signal. It stands in for QDBusServiceWatcher, whose
// teardown in Qt 6.4 also removes a match rule for the bus daemon's own name
// that it never added: the bus answers MatchRuleNotFound, which bus monitors
// and logs show as an error of ours at every start and stop. The match here
// names the daemon's path, interface, member and the name (arg0) but no
// sender, so that Qt keeps no owner bookkeeping for it; a signal that does
// not come from the bus daemon itself (any client may send one that looks
// alike) is ignored.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusMessage;

class BusNameWatcher : public QObject {
    Q_OBJECT
public:
    BusNameWatcher(const QDBusConnection& connection, const QString& name,
                   QObject* parent = nullptr);
    ~BusNameWatcher() override;
    BusNameWatcher(const BusNameWatcher&) = delete;
    BusNameWatcher& operator=(const BusNameWatcher&) = delete;

    // Whether the bus took the subscription.
    bool isWatching() const { return fWatching; }

signals:
    // oldOwner empty: the name was taken; newOwner empty: it was given up.
    void ownerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private slots:
    void onNameOwnerChanged(const QDBusMessage& message);

private:
    QDBusConnection fConnection;
    QString fName;
    bool fWatching = false;
};
