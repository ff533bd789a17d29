// SPDX-License-Identifier: MIT
// KWinInputDeviceStandIn: a stand-in of one of KWin's input devices for
// tests, with the shape KWin exports (its libinput device class, interface
// org.kde.KWin.InputDevice at /org/kde/KWin/InputDevice/<sysName>): the
// properties the pointer backend uses, with KWin's names and types.
#pragma once

#include <QObject>
#include <QString>

class KWinInputDeviceStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDevice")
    Q_PROPERTY(QString name MEMBER fName CONSTANT)
    Q_PROPERTY(QString sysName MEMBER fSysName CONSTANT)
    Q_PROPERTY(quint32 vendor MEMBER fVendor CONSTANT)
    Q_PROPERTY(quint32 product MEMBER fProduct CONSTANT)
    Q_PROPERTY(bool pointer MEMBER fPointer CONSTANT)
    Q_PROPERTY(bool leftHanded MEMBER fLeftHanded)
    Q_PROPERTY(qreal pointerAcceleration MEMBER fPointerAcceleration)
    Q_PROPERTY(bool pointerAccelerationProfileFlat MEMBER fFlat)
    Q_PROPERTY(bool pointerAccelerationProfileAdaptive MEMBER fAdaptive)

public:
    QString fName;
    QString fSysName;
    quint32 fVendor = 0;
    quint32 fProduct = 0;
    bool fPointer = true;
    bool fLeftHanded = false;
    qreal fPointerAcceleration = 0.0;
    bool fFlat = false;
    bool fAdaptive = true;
};
