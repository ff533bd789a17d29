// SPDX-License-Identifier: MIT
// CustomMovieView: the double-click test. It shows the movie "doubleclick"
// (an animated image) resting on its last frame; a left double click, as the
// system counts it with its current double-click speed, plays it once from the
// beginning. Any other click does nothing.
#pragma once

#include <QWidget>

class QMovie;

class CustomMovieView : public QWidget {
    Q_OBJECT

public:
    // The movie's resource.
    static constexpr const char* kMoviePath = ":/artwork/doubleclick.gif";

    explicit CustomMovieView(QWidget* parent = nullptr);
    ~CustomMovieView() override;

    CustomMovieView(const CustomMovieView&) = delete;
    CustomMovieView& operator=(const CustomMovieView&) = delete;

    // Loads the movie and moves it to its end (nothing plays yet).
    bool loadMovie(const QString& path = QString::fromLatin1(kMoviePath));
    QMovie* movie() const { return fMovie; }
    // Rewinds the movie and plays it once.
    void play();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QMovie* fMovie = nullptr;
};
