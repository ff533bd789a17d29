// SPDX-License-Identifier: MIT
// HelpWindow: a small window of the application's own that shows one of its
// help pages, for a desktop where no browser opens them. It is a top-level
// window without a parent widget (so the main window's style sheet does not
// reach the page) that stays transient for the window that asked for it.
#pragma once

#include <QTextBrowser>
#include <QUrl>

class HelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    HelpWindow();

    // Shows the page (a local file) over owner's window; answers false, and
    // shows nothing, when the page cannot be read.
    bool showPage(const QUrl& page, QWidget* owner);
};
