// SPDX-License-Identifier: MIT
// CustomMovieView: the double-click test. It shows the movie "doubleclick"
// (an animated image) resting on its last frame; a left double click plays it
// once from the beginning. The view counts the clicks itself, with the
// double-click time the slider has just set (the desktop's toolkit may still
// use its own), so that the test answers for the speed being tried. Any other
// click does nothing.
#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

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
    // Where the double-click time in ms comes from; Qt's own when unset or 0.
    void setDoubleClickInterval(std::function<int()> interval) { fInterval = std::move(interval); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A left press: the second within the double-click time plays the movie.
    void countPress(QMouseEvent* event);

    QMovie* fMovie = nullptr;
    std::function<int()> fInterval;
    bool fPressed = false; // a first press waits for its second
    quint64 fLastPressTime = 0;
    QPoint fLastPressAt;
};
