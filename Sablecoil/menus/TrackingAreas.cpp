// SPDX-License-Identifier: MIT
// TrackingAreas: enter and exit notices for rectangles of a view (see the header).
#include "TrackingAreas.h"

#include "TrackingAreaOwner.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Shared by every view's areas, so a tag is unique in the program; the first is 1.
int sLastTag = 0;

} // namespace

// As a child of the view it is deleted with it. Mouse tracking makes moves arrive without a button
// held.
TrackingAreas::TrackingAreas(QWidget* view) : QObject(view), fView(view) {
    setObjectName(QStringLiteral("TrackingAreas"));
    view->setMouseTracking(true);
    // Moves go to whichever widget lies under the pointer; the application's
    // filter sees them all, the view's window's included.
    qApp->installEventFilter(this);
}

// One object per view, found among its direct children by object name, and made on the first
// request.
TrackingAreas* TrackingAreas::forView(QWidget* view) {
    if (view == nullptr) {
        return nullptr;
    }
    if (auto* areas = view->findChild<TrackingAreas*>(QStringLiteral("TrackingAreas"),
                                                      Qt::FindDirectChildrenOnly)) {
        return areas;
    }
    return new TrackingAreas(view);
}

// assumeInside is the area's starting state. With true, a first move inside sends no enter, and a
// first move outside sends an exit.
int TrackingAreas::addTrackingRect(const QRect& rect, TrackingAreaOwner* owner, bool assumeInside) {
    const int tag = ++sLastTag;
    fAreas.push_back({tag, rect, owner, assumeInside});
    return tag;
}

// An unknown tag removes nothing.
void TrackingAreas::removeTrackingRect(int tag) {
    std::erase_if(fAreas, [tag](const Area& a) { return a.tag == tag; });
}

void TrackingAreas::removeAllFor(const TrackingAreaOwner* owner) {
    std::erase_if(fAreas, [owner](const Area& a) { return a.owner == owner; });
}

bool TrackingAreas::contains(int tag) const {
    return std::any_of(fAreas.begin(), fAreas.end(), [tag](const Area& a) { return a.tag == tag; });
}

QRect TrackingAreas::rectOf(int tag) const {
    for (const Area& a : fAreas) {
        if (a.tag == tag) {
            return a.rect;
        }
    }
    return {};
}

// Never consumes an event. Events of other windows are ignored; points are mapped into the view,
// and a hidden view counts as outside, so its areas exit.
bool TrackingAreas::eventFilter(QObject* watched, QEvent* event) {
    if (fView == nullptr || fAreas.empty() || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != fView->window()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        pointerAt(fView->mapFromGlobal(move->globalPosition().toPoint()), !fView->isVisible());
        break;
    }
    case QEvent::Enter: {
        const auto* enter = static_cast<QEnterEvent*>(event);
        pointerAt(fView->mapFromGlobal(enter->globalPosition().toPoint()), !fView->isVisible());
        break;
    }
    // Only leaving the window itself counts: the pointer moving between children is not leaving.
    // All areas then exit.
    case QEvent::Leave:
        if (widget == fView->window()) {
            pointerAt({}, true);
        }
        break;
    default:
        break;
    }
    return false;
}

// Changes are collected first and sent afterwards, exits before enters, so an owner hears it left
// a label before it entered the menu.
void TrackingAreas::pointerAt(const QPoint& viewPoint, bool outside) {
    struct Notice {
        int tag;
        TrackingAreaOwner* owner;
        bool entered;
    };
    std::vector<Notice> exits;
    std::vector<Notice> enters;
    for (Area& a : fAreas) {
        const bool inside = !outside && a.rect.contains(viewPoint);
        if (inside != a.inside) {
            a.inside = inside;
            (inside ? enters : exits).push_back({a.tag, a.owner, inside});
        }
    }
    // An owner may remove and add areas while it handles a notice: each
    // notice is sent only while its area is still registered.
    exits.insert(exits.end(), enters.begin(), enters.end());
    // Guards against this object being deleted by an owner while it handles a notice.
    const QPointer<TrackingAreas> self(this);
    for (const Notice& n : exits) {
        if (self == nullptr || !contains(n.tag)) {
            continue;
        }
        if (n.entered) {
            n.owner->mouseEntered(n.tag);
        } else {
            n.owner->mouseExited(n.tag);
        }
    }
}
