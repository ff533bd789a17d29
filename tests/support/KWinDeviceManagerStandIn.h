// SPDX-License-Identifier: MIT
// KWinDeviceManagerStandIn: a stand-in of KWin's input device manager for
// tests (org.kde.KWin.InputDeviceManager at /org/kde/KWin/InputDevice): the
// system names of the devices it lists.
#pragma once

#include <QObject>
#include <QStringList>

class KWinDeviceManagerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDeviceManager")
    Q_PROPERTY(QStringList devicesSysNames MEMBER fSysNames CONSTANT)

public:
    QStringList fSysNames;
};
