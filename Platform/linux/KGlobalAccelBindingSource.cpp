// SPDX-License-Identifier: MIT
// KGlobalAccelBindingSource: KDE Plasma's global shortcuts, invoked by name or read.
#include "Platform/linux/KGlobalAccelBindingSource.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace {

// What kreadconfig answers for a key that is not there: no entry can be this.
const QString sAbsent = QStringLiteral("\x01");

} // namespace

// The bus is kept for invoke; fTool, built here by default, is what lookUp reads the shortcuts
// file through.
KGlobalAccelBindingSource::KGlobalAccelBindingSource(const QDBusConnection& bus) : fBus(bus) {}

// For "Meta+PgDown\tMeta+Shift+D,Meta+PgDown,Minimize Window" the first comma field is
// "Meta+PgDown\tMeta+Shift+D" and its first tab field is "Meta+PgDown"; an entry without commas or
// tabs comes back whole, trimmed.
QString KGlobalAccelBindingSource::currentShortcut(const QString& entry) {
    // "Meta+PgDown,Meta+PgDown,Minimize Window": the first field is the
    // current binding, its shortcuts separated by tabs.
    const QString current = entry.section(QLatin1Char(','), 0, 0);
    return current.section(QLatin1Char('\t'), 0, 0).trimmed();
}

// Left with its default fields when the command names no component or action or KDE's tools are
// missing; otherwise the component's group and the action's key are read from kglobalshortcutsrc.
CommandBindingSource::Binding KGlobalAccelBindingSource::lookUp(const DesktopCommand& command) {
    Binding binding;
    if (command.kdeComponent == nullptr || command.kdeAction == nullptr || !fTool.isAvailable()) {
        return binding;
    }
    const QString entry =
        fTool.read(QString::fromLatin1(kShortcutsFile), {QString::fromLatin1(command.kdeComponent)},
                   QString::fromUtf8(command.kdeAction), sAbsent);
    // sAbsent as fallback tells a missing key apart from any stored value, even an empty one; a
    // missing key leaves where empty, while an unbound one names its place.
    if (entry == sAbsent) {
        return binding;
    }
    // For example "kglobalshortcutsrc [kwin] Window Minimize".
    binding.where =
        std::string(kShortcutsFile) + " [" + command.kdeComponent + "] " + command.kdeAction;
    const QString shortcut = currentShortcut(entry);
    // Only the first current shortcut decides; a bound entry's other tab-separated shortcuts are
    // not reported.
    if (Accelerator::isUnbound(shortcut.toStdString())) {
        binding.kind = Binding::Kind::Unbound;
        return binding;
    }
    binding.kind = Binding::Kind::Bound;
    binding.shortcut = shortcut.toStdString();
    binding.syntax = Accelerator::Syntax::Qt;
    return binding;
}

// The component is asked first for the names it offers, and only a listed action is invoked; every
// NotOffered lets the caller post the keys instead. For kdeObject "kwin" the path is
// "/component/kwin".
CommandBindingSource::Invocation KGlobalAccelBindingSource::invoke(const DesktopCommand& command,
                                                                   std::string& error) {
    if (command.kdeObject == nullptr || command.kdeAction == nullptr || !fBus.isConnected()) {
        return Invocation::NotOffered;
    }
    const QString path = QStringLiteral("/component/") + QString::fromLatin1(command.kdeObject);
    const QString action = QString::fromUtf8(command.kdeAction);
    QDBusMessage names = QDBusMessage::createMethodCall(QString::fromLatin1(kService), path,
                                                        QString::fromLatin1(kComponentInterface),
                                                        QStringLiteral("shortcutNames"));
    // A blocking call that waits at most kCallTimeoutMs, 2000 ms.
    const QDBusReply<QStringList> known = fBus.call(names, QDBus::Block, kCallTimeoutMs);
    if (!known.isValid()) {
        // No daemon, or no such component: the keys are the way.
        return Invocation::NotOffered;
    }
    if (!known.value().contains(action)) {
        return Invocation::NotOffered;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), path,
                                                       QString::fromLatin1(kComponentInterface),
                                                       QStringLiteral("invokeShortcut"));
    call << action;
    // Any reply that is not an error message counts as done; the error text names the action, the
    // path and the daemon's own message.
    const QDBusMessage reply = fBus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        error = "KGlobalAccel's invokeShortcut(\"" + action.toStdString() + "\") on " +
                path.toStdString() + ": " + reply.errorMessage().toStdString();
        return Invocation::Failed;
    }
    return Invocation::Done;
}

std::string KGlobalAccelBindingSource::name() const {
    return std::string("KDE Plasma's global shortcuts (KGlobalAccel, ") + kShortcutsFile + ")";
}
