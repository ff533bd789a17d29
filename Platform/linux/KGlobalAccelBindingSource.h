// SPDX-License-Identifier: MIT
// KGlobalAccelBindingSource: the desktop commands on KDE Plasma. An action
// that KDE's global shortcut daemon knows (org.kde.kglobalaccel on the session
// bus: /component/<component>, shortcutNames and invokeShortcut) is carried
// out by its name, whatever keys are bound to it; otherwise the user's
// shortcut is read from kglobalshortcutsrc (the group of the component, the
// key of the action: "current,default,description", shortcuts of one action
// separated by tabs, "none" for no shortcut) through KConfigTool.
#pragma once

#include "Platform/linux/KConfigTool.h"
#include "Platform/services/CommandBindingSource.h"

#include <QDBusConnection>

class KGlobalAccelBindingSource : public CommandBindingSource {
public:
    static constexpr const char* kService = "org.kde.kglobalaccel";
    static constexpr const char* kComponentInterface = "org.kde.kglobalaccel.Component";
    static constexpr const char* kShortcutsFile = "kglobalshortcutsrc";
    // How long a call to the daemon may take before its keys are posted instead.
    static constexpr int kCallTimeoutMs = 2000;

    explicit KGlobalAccelBindingSource(const QDBusConnection& bus);

    Binding lookUp(const DesktopCommand& command) override;
    Invocation invoke(const DesktopCommand& command, std::string& error) override;
    std::string name() const override;

    // The first current shortcut of a kglobalshortcutsrc entry; empty for none.
    static QString currentShortcut(const QString& entry);

private:
    QDBusConnection fBus;
    KConfigTool fTool;
};
