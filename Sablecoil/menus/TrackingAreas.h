// SPDX-License-Identifier: MIT
// TrackingAreas: rectangles registered on one view, each with an integer tag,
// whose owner hears when the pointer enters and leaves them. Built on Qt's
// mouse tracking: the view tracks the mouse, and the areas follow every
// pointer move inside the view's window (whichever child widget receives it),
// so labels and menus lying over or under the view do not hide the pointer.
// The pointer leaving the window counts as leaving every area.
//
// Tags are unique across the program and never 0, so an owner can tell areas
// of different views apart by their tag alone. An area registered as "assumed
// inside" gets no enter notice first; its first notice is the exit.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QWidget;
class TrackingAreaOwner;

class TrackingAreas : public QObject {
    Q_OBJECT

public:
    // The areas of view, made on first use; they go away with the view.
    static TrackingAreas* forView(QWidget* view);

    // Registers rect (in the view's coordinates) for owner; answers its tag.
    int addTrackingRect(const QRect& rect, TrackingAreaOwner* owner, bool assumeInside);
    // Removes the area with this tag; other tags are ignored.
    void removeTrackingRect(int tag);
    // Removes every area of owner.
    void removeAllFor(const TrackingAreaOwner* owner);

    int count() const { return static_cast<int>(fAreas.size()); }
    bool contains(int tag) const;
    // The rectangle of the area with this tag (empty when there is none).
    QRect rectOf(int tag) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TrackingAreas(QWidget* view);
    // Brings every area up to date with the pointer at viewPoint (or outside
    // all of them), then sends the notices: exits first, then enters.
    void pointerAt(const QPoint& viewPoint, bool outside);

    struct Area {
        int tag;
        QRect rect;
        TrackingAreaOwner* owner;
        bool inside;
    };
    QPointer<QWidget> fView;
    std::vector<Area> fAreas;
};
