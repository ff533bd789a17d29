// SPDX-License-Identifier: MIT
// HelpWindow: the application's own window for its help pages.
#include "HelpWindow.h"

#include <QFileInfo>
#include <QWindow>

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(qtTrId("HELP_WINDOW_TITLE"));
    setOpenExternalLinks(true);
    resize(640, 560);
}

// Only a readable regular file given by a local URL is shown; anything else returns false before
// the window is changed.
bool HelpWindow::showPage(const QUrl& page, QWidget* owner) {
    const QFileInfo file(page.toLocalFile());
    if (!page.isLocalFile() || !file.isFile() || !file.isReadable()) {
        return false;
    }
    setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    if (owner != nullptr) {
        QWidget* ownerWindow = owner->window();
        // Forces the native window to exist, so windowHandle() is non-null and the transient
        // parent can be set.
        winId();
        if (windowHandle() != nullptr && ownerWindow->windowHandle() != nullptr) {
            windowHandle()->setTransientParent(ownerWindow->windowHandle());
        }
        // The window is centred on the owner only when it is not already visible, so an open
        // window keeps its place.
        if (!isVisible()) {
            QRect frame = geometry();
            frame.moveCenter(ownerWindow->geometry().center());
            move(frame.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
    return true;
}
