// SPDX-License-Identifier: MIT
// Tests of the application's chrome: the left-drawer state table and the
// drawer animations, the window's input mask, dragging, the modal run, the
// slider cells and the slider controller against the settings model, the
// double-click test movie, and the accessible names and roles of every control.
#include "ADrawerView.h"
#include "AImageView.h"
#include "Artwork.h"
#include "BitMapSliderCell.h"
#include "CellSlider.h"
#include "CustomMovieView.h"
#include "CustomWindow.h"
#include "DialogLayout.h"
#include "DrawerStack.h"
#include "KeyInputWindow.h"
#include "MainWindowLayout.h"
#include "Model/APrefsController.h"
#include "SCSliderCell.h"
#include "SliderController.h"

#include "Platform/settings/SettingsDomain.h"
#include "tests/support/FakePlatform.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The main window, built fresh for each test and deleted after it.
class MainWindowTest : public testing::Test {
protected:
    // Deletes the window the layout built; the layout object itself is freed with fLayout when the
    // fixture is destroyed, after TearDown. Subclasses that hold controllers over the window's
    // controls must drop them before calling this.
    void TearDown() override { delete o().mainWindow; }
    const MainWindowOutlets& o() const { return fLayout->outlets(); }
    // Dereferenced without a check: every test using it relies on the layout having built a drawer
    // stack.
    DrawerStack& drawers() const { return *o().drawers; }

    // A default member initializer, so gtest's construction of the fixture for each test builds a
    // new layout and window before SetUp, and no drawer or button state carries over from one test
    // to the next.
    std::unique_ptr<MainWindowLayout> fLayout = std::make_unique<MainWindowLayout>();
};

// ---- The left-drawer state table ------------------------------------------------

// What a button must show after the requests: 1 yes, 0 no, -1 not checked.
struct ButtonExpect {
    // Each field is tested only when 0 or 1. Brace-initialising with fewer values, as {1} or {},
    // leaves the rest at -1, so those properties go unchecked for that button.
    int shown = -1;
    int on = -1;
    int enabled = -1;
};

struct DrawerCase {
    const char* name;
    // Integers passed one by one to setLeftDrawers; an empty list checks the state the layout
    // starts in.
    std::vector<int> requests; // after the initial layout
    // Expected value of leftState() once every request has been made.
    int state;
    // Expected content widths of the left and left-left drawers; the widget widths are compared
    // with these truncated to int.
    double left;
    double leftleft;
    // Background picture name the left drawer must report after the requests.
    const char* leftPicture;
    // Expectations for the sensitivity, advanced-settings, extra-sensitivity and extra-settings
    // pane buttons, in that order.
    ButtonExpect s, a, es, ea;
};

// Combines the fresh-window fixture with a DrawerCase parameter, so each row of the table runs
// against a window of its own.
class DrawerTableTest : public MainWindowTest, public testing::WithParamInterface<DrawerCase> {};

// SCOPED_TRACE labels any failure with which of the four buttons it came from.
void expectButton(const QPushButton* b, const ButtonExpect& e, const char* which) {
    SCOPED_TRACE(which);
    if (e.shown >= 0) {
        // isHidden reads the widget's own hide flag, which does not depend on whether the window
        // itself is on screen.
        EXPECT_EQ(!b->isHidden(), e.shown == 1);
    }
    if (e.on >= 0) {
        EXPECT_EQ(b->isChecked(), e.on == 1);
    }
    if (e.enabled >= 0) {
        EXPECT_EQ(b->isEnabled(), e.enabled == 1);
    }
}

TEST_P(DrawerTableTest, RequestsGiveTheTablesStateWidthsPictureAndButtons) {
    const DrawerCase& c = GetParam();
    // Buttons a user switched on before a request stay as the table leaves them.
    for (int request : c.requests) {
        // Requests go in order with nothing between them; the case checks only where the last one
        // leaves the stack.
        drawers().setLeftDrawers(request);
    }
    EXPECT_EQ(drawers().leftState(), c.state);
    EXPECT_NEAR(o().leftDrawer->contentWidth(), c.left, 1e-3);
    EXPECT_NEAR(o().leftleftDrawer->contentWidth(), c.leftleft, 1e-3);
    EXPECT_EQ(o().leftDrawer->backGroundImage().toStdString(), c.leftPicture);
    // The widget width must match the content width truncated, so 160.0 gives 160 and 20.0 gives
    // 20.
    EXPECT_EQ(o().leftDrawer->width(), static_cast<int>(c.left));
    EXPECT_EQ(o().leftleftDrawer->width(), static_cast<int>(c.leftleft));
    expectButton(o().sensitivityPaneButton, c.s, "S");
    expectButton(o().advSettingsPaneButton, c.a, "A");
    expectButton(o().extraSensitivityPaneButton, c.es, "ES");
    expectButton(o().extraSettingsPaneButton, c.ea, "EA");
}

const char* const sPane = "SablecoilControlPane.tiff";
const char* const sPane1 = "SablecoilControlPane1.tiff";

// Rows give name, requests, state, left width, left-left width, picture, then the S, A, ES and EA
// expectations. For example "ControlThenAdvSettings" sends 3 then 4 and expects state 5, the left
// drawer at 160 and the left-left one at 300, with the A button hidden and disabled. The lambda
// makes each row's name the test's name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawerTableTest,
    testing::Values(
        DrawerCase{"Initial", {}, 0, 20, 20, sPane, {1, -1, -1}, {1, -1, -1}, {0}, {0}},
        DrawerCase{"OpenControlPane", {3}, 1, 160, 160, sPane1, {1}, {0}, {0}, {1}},
        DrawerCase{"OpenAdvSettingsPane", {4}, 3, 20, 160, sPane1, {1, 0}, {0}, {0}, {1, 1}},
        DrawerCase{"CloseControlPane", {3, 1}, 0, 20, 20, sPane, {1, 0}, {1, -1, 1}, {0}, {}},
        DrawerCase{
            "ControlThenAdvSettings", {3, 4}, 5, 160, 300, sPane1, {1}, {0, -1, 0}, {0}, {1, 1}},
        DrawerCase{"AdvSettingsClosed", {4, 2}, 0, 20, 20, sPane, {1, 0}, {1, 0, 1}, {0}, {}},
        DrawerCase{"AdvSettingsThenControl", {4, 3}, 5, 160, 300, sPane1, {1, 1}, {0, 0}, {0}, {1}},
        DrawerCase{
            "BothThenCloseControl", {3, 4, 1}, 3, 20, 160, sPane1, {1, 0}, {0, 0}, {1, 0}, {1}},
        DrawerCase{
            "BothThenCloseAdvSettings", {3, 4, 2}, 1, 160, 160, sPane1, {1}, {0, 0}, {0}, {}},
        // Pairs the table does not name change nothing.
        DrawerCase{
            "CloseAdvSettingsWhileControlOpen", {3, 2}, 1, 160, 160, sPane1, {1}, {0}, {0}, {1}},
        DrawerCase{"CloseControlWhileAdvSettingsOpen",
                   {4, 1},
                   3,
                   20,
                   160,
                   sPane1,
                   {1, 0},
                   {0},
                   {0},
                   {1, 1}},
        DrawerCase{"OpenControlTwice", {3, 3}, 1, 160, 160, sPane1, {1}, {0}, {0}, {1}},
        DrawerCase{"CloseWhileClosed", {1, 2, 0}, 0, 20, 20, sPane, {1}, {1}, {0}, {0}},
        DrawerCase{"InitialLayoutWhileOpen", {3, 0}, 1, 160, 160, sPane1, {1}, {0}, {0}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Animations -------------------------------------------------------------------

struct Step {
    // The drawer the stack reports for one animation step, with its width after that step.
    const ADrawerView* drawer;
    double width;
};

TEST_F(MainWindowTest, OpeningTheControlPaneTakesTwentyEqualSteps) {
    std::vector<Step> steps;
    // The observer records each step during setLeftDrawers itself, so the vector is complete as
    // soon as the call returns.
    drawers().setStepObserver([&](const ADrawerView* d, double w) { steps.push_back({d, w}); });
    drawers().setLeftDrawers(DrawerStack::kOpenControlPane);
    ASSERT_EQ(steps.size(), 20U);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].drawer, o().leftDrawer);
        // From 20 to 160 in 20 steps is 140 / 20 = 7 a step: step i ends at 20 + 7(i + 1), so 27
        // first and 160 last.
        EXPECT_NEAR(steps[i].width, 20.0 + 7.0 * static_cast<double>(i + 1), 1e-4) << i;
    }
}

TEST_F(MainWindowTest, OpeningBothPanesAnimatesTheLeftLeftDrawerTo300) {
    drawers().setLeftDrawers(DrawerStack::kOpenControlPane);
    std::vector<Step> steps;
    // Set only after the first request, so just the second request's steps are recorded.
    drawers().setStepObserver([&](const ADrawerView* d, double w) { steps.push_back({d, w}); });
    drawers().setLeftDrawers(DrawerStack::kOpenAdvSettingsPane);
    ASSERT_EQ(steps.size(), 20U);
    EXPECT_EQ(steps.front().drawer, o().leftleftDrawer);
    // The left-left drawer starts from the 160 the control pane left it at and moves by (300 -
    // 160) / 20 = 7: 167 first, 300 last.
    EXPECT_NEAR(steps.front().width, 167.0, 1e-4);
    EXPECT_NEAR(steps.back().width, 300.0, 1e-4);
    // Closing the control pane then gives 20 and 160.
    steps.clear();
    drawers().setLeftDrawers(DrawerStack::kCloseControlPane);
    ASSERT_EQ(steps.size(), 20U);
    // The first recorded step is 7 below 300, the left-left drawer heading back to 160.
    EXPECT_NEAR(steps.front().width, 293.0, 1e-4);
    EXPECT_NEAR(o().leftDrawer->contentWidth(), 20.0, 1e-4);
    EXPECT_NEAR(o().leftleftDrawer->contentWidth(), 160.0, 1e-4);
}

TEST_F(MainWindowTest, TheRightDrawerOpensFrom6To200AndClosesBack) {
    std::vector<double> widths;
    drawers().setStepObserver([&](const ADrawerView*, double w) { widths.push_back(w); });
    drawers().openRightDrawer();
    ASSERT_EQ(widths.size(), 20U);
    // 194 / 20 added in single precision.
    EXPECT_NEAR(widths.front(), 15.7, 1e-4);
    // Checked at 1e-3 rather than 1e-4 to allow for twenty single-precision additions of 9.7.
    EXPECT_NEAR(widths.back(), 200.0, 1e-3);
    EXPECT_TRUE(o().rightDrawer->enableBackGroundDrawing());
    // Just after opening, background drawing is on and the drawer still reports that it is not in
    // its final state.
    EXPECT_FALSE(o().rightDrawer->inFinalState());
    widths.clear();
    drawers().closeRightDrawer();
    ASSERT_EQ(widths.size(), 20U);
    // Closing mirrors opening: 200 - 9.7 = 190.3 first, 6 last, and the widget ends 6 pixels wide.
    EXPECT_NEAR(widths.front(), 190.3, 1e-4);
    EXPECT_NEAR(widths.back(), 6.0, 1e-3);
    EXPECT_EQ(o().rightDrawer->width(), 6);
}

TEST_F(MainWindowTest, DrawersSlideOutOfTheBodyWithoutMovingTheWindow) {
    // Captured before any drawer moves; the frame must be unchanged after all three openings, the
    // drawers growing into room already inside the window.
    const QRect frame = o().mainWindow->geometry();
    const QRect body = MainWindowLayout::bodyRect();
    drawers().setLeftDrawers(DrawerStack::kOpenControlPane);
    drawers().setLeftDrawers(DrawerStack::kOpenAdvSettingsPane);
    drawers().openRightDrawer();
    EXPECT_EQ(o().mainWindow->geometry(), frame);
    // The left drawer ends one pixel left of the body, adjoining it, and the left-left drawer
    // begins 300 left of the body, its full open width.
    EXPECT_EQ(o().leftDrawer->geometry().right(), body.left() - 1);
    EXPECT_EQ(o().leftleftDrawer->geometry().left(), body.left() - 300);
    EXPECT_EQ(o().rightDrawer->geometry().left(), body.right() + 1);
    // These two bounds keep the opened drawers inside the window: the right drawer's right edge
    // within its width, the left-left drawer's left edge not negative.
    EXPECT_LE(o().rightDrawer->geometry().right(), o().mainWindow->width() - 1);
    EXPECT_GE(o().leftleftDrawer->geometry().left(), 0);
}

// ---- The input mask -------------------------------------------------------------------

TEST_F(MainWindowTest, ClicksGoThroughWhereNothingIsDrawn) {
    CustomWindow* w = o().mainWindow;
    const QRect body = MainWindowLayout::bodyRect();
    const QPoint inBody = body.center();
    // 100 pixels left of the body lies under the open control pane, which is 160 wide; 250 pixels
    // needs the left-left drawer's 300.
    const QPoint leftOfBody(body.left() - 100, body.center().y());
    const QPoint farLeft(body.left() - 250, body.center().y());
    const QPoint rightOfBody(body.right() + 100, body.center().y());
    // Near the window's corner, where neither body nor drawer is drawn.
    const QPoint corner(1, 1);

    // Computes the region before the first checks; the later checks rely on each drawer change
    // updating it without another call.
    w->refreshShape();
    EXPECT_TRUE(w->inputRegion().contains(inBody));
    EXPECT_FALSE(w->inputRegion().contains(leftOfBody));
    EXPECT_FALSE(w->inputRegion().contains(rightOfBody));
    EXPECT_FALSE(w->inputRegion().contains(corner));
    // The body's rounded corner lets clicks through too.
    EXPECT_FALSE(w->inputRegion().contains(body.topLeft()));

    drawers().setLeftDrawers(DrawerStack::kOpenControlPane);
    EXPECT_TRUE(w->inputRegion().contains(leftOfBody));
    EXPECT_FALSE(w->inputRegion().contains(farLeft));
    drawers().setLeftDrawers(DrawerStack::kOpenAdvSettingsPane);
    EXPECT_TRUE(w->inputRegion().contains(farLeft));
    drawers().openRightDrawer();
    EXPECT_TRUE(w->inputRegion().contains(rightOfBody));
    drawers().closeRightDrawer();
    EXPECT_FALSE(w->inputRegion().contains(rightOfBody));
    // The widget mask equals the input region, so the window's shape and where it takes clicks
    // agree.
    EXPECT_EQ(w->mask(), w->inputRegion());
}

// ---- Dragging and the modal run ---------------------------------------------------------

TEST(CustomWindowTest, DraggingFollowsTheMouseButStopsAtTheTopOfTheScreen) {
    CustomWindow w;
    w.resize(200, 100);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Placed 150 below the screen top so that a 400-pixel upward drag must be stopped.
    w.move(screen.left() + 100, screen.top() + 150);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Offset of the press inside the window.
    const QPointF grab(20, 10);
    auto send = [&](QEvent::Type type, QPointF global, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
        // The local position is the global point less the window's position, as a real press over
        // the window would report it.
        QMouseEvent event(type, global - QPointF(w.pos()), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    };
    const QPointF start = QPointF(w.pos()) + grab;
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The press records the grab offset, which later moves keep under the pointer.
    EXPECT_EQ(w.initialLocation(), grab.toPoint());
    send(QEvent::MouseMove, start + QPointF(40, 30), Qt::NoButton, Qt::LeftButton);
    // Moving the pointer by (40, 30) moves the window by the same amount: 100 + 40 and 150 + 30.
    EXPECT_EQ(w.pos(), QPoint(screen.left() + 140, screen.top() + 180));
    send(QEvent::MouseMove, start + QPointF(-30, -400), Qt::NoButton, Qt::LeftButton);
    // A move of (-30, -400) would put the top at 150 - 400 = -250; it stops at the screen's top
    // while x still follows to 70.
    EXPECT_EQ(w.pos(), QPoint(screen.left() + 70, screen.top()));
    send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    const QPoint released = w.pos();
    // With no button held after the release, a move must leave the window where it was.
    send(QEvent::MouseMove, start + QPointF(50, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.pos(), released);
}

TEST(CustomWindowTest, RunModalAnswersTheCodeGivenToEndModal) {
    DialogLayout dialogs;
    CustomWindow* w = dialogs.outlets().confirm.confirmWindow;
    // The zero-delay timer fires only once runModal's event loop is running, so endModal ends that
    // loop and hands it -1.
    QTimer::singleShot(0, w, [w] { w->endModal(-1); });
    EXPECT_EQ(w->runModal(), -1);
    // The running flag is cleared once the run has returned.
    EXPECT_FALSE(w->isRunningModal());
    // Closing the window, rather than ending the run, makes runModal answer -2.
    QTimer::singleShot(0, w, [w] { w->close(); });
    EXPECT_EQ(w->runModal(), -2);
}

TEST(ArtworkTest, TiffNamesNameTheSamePictureAndMissingOnesDrawNothing) {
    // A .tiff name resolves to the SVG resource with the same base name.
    EXPECT_EQ(Artwork::resourcePath(QStringLiteral("SablecoilSettings.tiff")),
              QStringLiteral(":/artwork/SablecoilSettings.svg"));
    // A name with or without the .tiff suffix gives the same size.
    EXPECT_EQ(Artwork::size(QStringLiteral("SablecoilAdvFuncPane.tiff")),
              Artwork::size(QStringLiteral("SablecoilAdvFuncPane")));
    EXPECT_FALSE(Artwork::exists(QStringLiteral("NoSuchPicture")));
    // A missing picture yields a null pixmap rather than an error.
    EXPECT_TRUE(Artwork::pixmap(QStringLiteral("NoSuchPicture"), 1.0).isNull());
    // Sharp at ratio 2: twice the pixels, the same logical size.
    const QPixmap two = Artwork::pixmap(QStringLiteral("Knob"), 2.0);
    // At ratio 2 the pixmap holds twice the pixels in each direction while its device-independent
    // size stays the logical one.
    EXPECT_EQ(two.size(), Artwork::size(QStringLiteral("Knob")) * 2);
    EXPECT_EQ(two.deviceIndependentSize().toSize(), Artwork::size(QStringLiteral("Knob")));
}

TEST(ArtworkTest, EveryPictureTheWindowsNameExists) {
    const char* const names[] = {"SablecoilBackGround",
                                 "SablecoilStartup",
                                 "SablecoilConfig",
                                 "SablecoilSettings.tiff",
                                 "SablecoilSwitch.tiff",
                                 "SablecoilConfirm",
                                 "SablecoilClickWarning.tiff",
                                 "SablecoilAdvFuncPane.tiff",
                                 "SablecoilControlPane.tiff",
                                 "SablecoilControlPane1.tiff",
                                 "SablecoilAdvSetPane.tiff",
                                 "Knob",
                                 "smallKnob",
                                 "smallKnobPointsLeft",
                                 "SliderBarSensitivity",
                                 "SliderBarMasterAccel",
                                 "SliderBarMasterSensX",
                                 "SliderBarMasterSensY",
                                 "HorizontalFull",
                                 "HorizontalEmpty",
                                 "LeftMouse",
                                 "RightMouse"};
    for (const char* name : names) {
        // Each name is checked on its own and printed on failure, so one missing picture does not
        // hide the others.
        EXPECT_TRUE(Artwork::exists(QString::fromLatin1(name))) << name;
    }
    // The double-click movie must load too, with more than ten frames; the movie test depends on
    // there being frames before the last.
    QMovie movie(QString::fromLatin1(CustomMovieView::kMoviePath));
    EXPECT_TRUE(movie.isValid());
    EXPECT_GT(movie.frameCount(), 10);
}

// ---- Slider cells ------------------------------------------------------------------

struct FillCase {
    const char* name;
    int width;
    double value;
    double maxValue;
    // Expected number of filled pixels.
    int filled;
};

class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, TheLevelBarFillsItsShareRoundedHalfUp) {
    const FillCase& c = GetParam();
    // filledWidth rounds width * value / max half up: 101 * 5 / 10 = 50.5 gives 51, and 120 * 2.5
    // / 10 = 30.
    EXPECT_EQ(BitMapSliderCell::filledWidth(c.width, c.value, c.maxValue), c.filled);
}

// Besides the plain shares, the last two rows hold the edges: a maximum of 0 fills nothing, and a
// value above the maximum (30 of 20) fills the whole 120 and no more.
INSTANTIATE_TEST_SUITE_P(Cases, FillTest,
                         testing::Values(FillCase{"HalfOf101", 101, 5.0, 10.0, 51},
                                         FillCase{"Zero", 101, 0.0, 10.0, 0},
                                         FillCase{"Maximum", 101, 10.0, 10.0, 101},
                                         FillCase{"Quarter", 120, 2.5, 10.0, 30},
                                         FillCase{"JustBelowHalf", 120, 0.0416, 1.0, 5},
                                         FillCase{"NoMaximum", 120, 3.0, 0.0, 0},
                                         FillCase{"AboveMaximum", 120, 30.0, 20.0, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// Renders the slider into a transparent image of the widget's size, so its pixels can be read
// without showing it.
QImage render(CellSlider& slider) {
    QImage image(slider.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    slider.render(&image);
    return image;
}

TEST(CellSliderTest, TheLevelBarShowsTheFullPictureUpToTheValue) {
    CellSlider slider;
    slider.setCell(std::make_unique<BitMapSliderCell>(QStringLiteral("HorizontalFull"),
                                                      QStringLiteral("HorizontalEmpty")));
    slider.setDoubleRange(0.0, 10.0);
    slider.resize(120, 14);
    const QImage full = Artwork::pixmap(QStringLiteral("HorizontalFull"), 1.0)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    const QImage empty = Artwork::pixmap(QStringLiteral("HorizontalEmpty"), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    // A tolerance of 2 per channel absorbs rounding from premultiplied alpha and the format
    // conversions.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2 && std::abs(qAlpha(a) - qAlpha(b)) <= 2;
    };
    // Guards the test: if the two pictures agreed at (115, 7), the later checks could not tell
    // full from empty.
    ASSERT_FALSE(near(full.pixel(115, 7), empty.pixel(115, 7)));
    // Half of 0..10 on a 120-pixel bar fills 60 pixels, so x = 4 lies in the full part and x = 115
    // in the empty part.
    slider.setDoubleValue(5.0);
    const QImage half = render(slider).convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(near(half.pixel(4, 7), full.pixel(4, 7)));
    EXPECT_TRUE(near(half.pixel(115, 7), empty.pixel(115, 7)));
    // At the maximum the whole bar, including x = 115, shows the full picture.
    slider.setDoubleValue(10.0);
    EXPECT_TRUE(near(render(slider).convertToFormat(QImage::Format_ARGB32).pixel(115, 7),
                     full.pixel(115, 7)));
}

struct ClickCase {
    const char* name;
    Qt::Orientation orientation;
    double fraction; // where along the bar, 0 at the minimum's end
    // Value the slider must hold after the click.
    double expected;
};

class ClickTest : public testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, AClickOnTheBarMovesTheValueThereOnRelease) {
    const ClickCase& c = GetParam();
    CellSlider slider(c.orientation);
    slider.setCell(std::make_unique<SCSliderCell>(QStringLiteral("SliderBarSensitivity"),
                                                  c.orientation == Qt::Horizontal
                                                      ? QStringLiteral("Knob")
                                                      : QStringLiteral("smallKnobPointsLeft")));
    slider.setDoubleRange(1.0, 10.0);
    slider.setContinuous(false);
    slider.resize(c.orientation == Qt::Horizontal ? QSize(124, 26) : QSize(24, 112));
    // Starts the value on the far side of the expected one, 8 or 2, so the release must actually
    // change it and emit a signal.
    slider.setDoubleValue(c.expected < 5.0 ? 8.0 : 2.0);
    std::vector<double> reported;
    QObject::connect(&slider, &CellSlider::doubleValueChanged,
                     [&](double v) { reported.push_back(v); });
    // The knob's extent along the bar, which its centre cannot pass within half of at either end.
    const double knob = c.orientation == Qt::Horizontal ? slider.cell()->knobSize().width()
                                                        : slider.cell()->knobSize().height();
    const double length = c.orientation == Qt::Horizontal ? 124.0 : 112.0;
    // The knob's centre travels only from knob/2 to length - knob/2, so fraction maps into that
    // span; 0.5 hits the middle, giving 1 + 0.5 * 9 = 5.5.
    const double along = knob / 2.0 + c.fraction * (length - knob);
    const QPoint at = c.orientation == Qt::Horizontal
                          ? QPoint(static_cast<int>(along), 13)
                          : QPoint(12, static_cast<int>(length - along));
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(reported.empty()); // not continuous: nothing while the button is down
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, at);
    // Exactly one change, on release, even though the press was elsewhere on the bar.
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_NEAR(reported.front(), c.expected, 0.1);
    EXPECT_NEAR(slider.doubleValue(), c.expected, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTest,
    testing::Values(ClickCase{"HorizontalMinimum", Qt::Horizontal, 0.0, 1.0},
                    ClickCase{"HorizontalMiddle", Qt::Horizontal, 0.5, 5.5},
                    ClickCase{"HorizontalMaximum", Qt::Horizontal, 1.0, 10.0},
                    ClickCase{"VerticalBottomIsMinimum", Qt::Vertical, 0.0, 1.0},
                    ClickCase{"VerticalTopIsMaximum", Qt::Vertical, 1.0, 10.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The slider controller and the settings model -------------------------------------

class SliderControllerTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fConfig.isValid());
        // Set before anything is written or the preferences controller is built, so everything
        // that follows runs with XDG_CONFIG_HOME at the temporary directory.
        qputenv("XDG_CONFIG_HOME", fConfig.path().toUtf8());
        PlistValue profile = PlistValue::dictionary({{"Sensitivity", PlistValue::real(4.0)},
                                                     {"MasterAccel", PlistValue::real(1.5)},
                                                     {"MasterSensitivityX", PlistValue::real(6.0)},
                                                     {"MasterSensitivityY", PlistValue::real(7.0)},
                                                     {"ScrollWheelSpeed", PlistValue::real(12.0)},
                                                     {"DblClickSpeed", PlistValue::real(6.0)},
                                                     {"MasterSensitivityOn", PlistValue::int32(1)},
                                                     {"MasterAccelOn", PlistValue::int32(0)},
                                                     {"OtfsOnScreen", PlistValue::int32(1)}});
        PlistValue profiles = PlistValue::array();
        // Six identical profiles, indices 0 to 5, so any profile switch finds the same stored
        // values.
        for (int i = 0; i <= 5; ++i) {
            profiles.append(profile);
        }
        SettingsDomain domain{QString::fromLatin1(SettingsDomain::kSecondGeneration)};
        // Writes the active flag, current profile number 1 and the profile array in one call; the
        // test stops if the write fails.
        ASSERT_TRUE(
            domain
                .setMultiple(PlistValue::dictionary({{"PrefIsActive", PlistValue::int16(1)},
                                                     {"ProfileNumber", PlistValue::int32(1)},
                                                     {"ProfileArray", std::move(profiles)}}))
                .ok());
        fPrefs = std::make_unique<APrefsController>();
        // Built and initialised only after the write above.
        fPrefs->initPrefs();
        fSliders =
            std::make_unique<SliderController>(fPrefs.get(), SliderController::controlsOf(o()));
        // awakeFromNib gives the sliders their cells and ranges; the first test checks that alone,
        // before setupSliders is called.
        fSliders->awakeFromNib();
    }
    void TearDown() override {
        // The controllers go first, while the window whose controls they hold still exists, then
        // the base class deletes it.
        fSliders.reset();
        fPrefs.reset();
        MainWindowTest::TearDown();
    }

    // Created with the fixture, before SetUp uses its path, and removed with its contents when the
    // fixture is destroyed.
    QTemporaryDir fConfig;
    FakePlatform fPlatform;
    std::unique_ptr<APrefsController> fPrefs;
    std::unique_ptr<SliderController> fSliders;
};

TEST_F(SliderControllerTest, TheSlidersGetTheirCellsRangesAndContinuity) {
    const struct {
        CellSlider* slider;
        bool levelBar;
        double maxValue;
        bool continuous;
    } expected[] = {{o().fSliderSensitivity, false, 10.0, false},
                    {o().fMasterAccel, false, 3.0, false},
                    {o().fMasterSensitivityX, false, 10.0, false},
                    {o().fMasterSensitivityY, false, 10.0, false},
                    {o().fScrollSpeed, true, 20.0, true},
                    {o().fDblClickSpeed, true, 10.0, true}};
    // The level-bar flag selects the expected cell type: BitMapSliderCell for the scroll and
    // double-click sliders, SCSliderCell for the rest; only those two are continuous.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.slider->accessibleName().toStdString());
        EXPECT_EQ(dynamic_cast<BitMapSliderCell*>(e.slider->cell()) != nullptr, e.levelBar);
        EXPECT_EQ(dynamic_cast<SCSliderCell*>(e.slider->cell()) != nullptr, !e.levelBar);
        EXPECT_DOUBLE_EQ(e.slider->maxValue(), e.maxValue);
        EXPECT_EQ(e.slider->isContinuous(), e.continuous);
    }
    auto* y = dynamic_cast<SCSliderCell*>(o().fMasterSensitivityY->cell());
    ASSERT_NE(y, nullptr);
    // The vertical Y slider uses the small knob that points left.
    EXPECT_EQ(y->knobImage(), QStringLiteral("smallKnobPointsLeft"));
}

TEST_F(SliderControllerTest, SetupShowsTheProfileAndChangesNothing) {
    fSliders->setupSliders();
    // Profile 1's values as SetUp wrote them.
    EXPECT_DOUBLE_EQ(o().fSliderSensitivity->doubleValue(), 4.0);
    EXPECT_DOUBLE_EQ(o().fMasterAccel->doubleValue(), 1.5);
    EXPECT_DOUBLE_EQ(o().fMasterSensitivityX->doubleValue(), 6.0);
    EXPECT_DOUBLE_EQ(o().fMasterSensitivityY->doubleValue(), 7.0);
    EXPECT_DOUBLE_EQ(o().fScrollSpeed->doubleValue(), 12.0);
    EXPECT_DOUBLE_EQ(o().fDblClickSpeed->doubleValue(), 4.0); // shown as 10 - stored
    EXPECT_TRUE(o().fMasterSensitivityOn->isChecked());
    EXPECT_FALSE(o().fMasterAccelOn->isChecked());
    EXPECT_TRUE(o().fOTFSOnScreenOn->isChecked());
    // Showing the stored values is no edit: Apply would write nothing.
    EXPECT_FALSE(fPrefs->hasUnappliedEdits());
}

TEST_F(SliderControllerTest, AValueSetByCodeReachesItsControl) {
    fSliders->setupSliders();
    fPrefs->setSensitivity(8.5);
    fPrefs->setDblClickSpeed(2.0);
    fPrefs->setMasterAccelOn(1);
    EXPECT_DOUBLE_EQ(o().fSliderSensitivity->doubleValue(), 8.5);
    EXPECT_DOUBLE_EQ(o().fDblClickSpeed->doubleValue(), 2.0);
    EXPECT_TRUE(o().fMasterAccelOn->isChecked());
    // A profile switch shows the other profile's values.
    fPrefs->setupProfile(2);
    EXPECT_DOUBLE_EQ(o().fSliderSensitivity->doubleValue(), 4.0);
}

TEST_F(SliderControllerTest, AUserChangeCallsThePropertysSetter) {
    fSliders->setupSliders();
    // Keyboard steps of 0.1 on the sensitivity slider (not continuous: a key
    // press is a whole change).
    o().fSliderSensitivity->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Sensitivity starts at 4.0, and one single step adds 0.1.
    EXPECT_NEAR(fPrefs->sensitivity(), 4.1, 1e-9);
    // The double-click slider applies at once, as it moves.
    o().fDblClickSpeed->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Setup showed 4.0 on the double-click slider, and one page step leaves the stored value at
    // 5.0.
    EXPECT_NEAR(fPrefs->dblClickSpeed(), 5.0, 1e-9);
    o().fMasterAccelOn->click();
    // Each checkbox click flips its stored flag: MasterAccelOn 0 becomes 1 and OtfsOnScreen 1
    // becomes 0.
    EXPECT_EQ(fPrefs->masterAccelOn(), 1);
    o().fOTFSOnScreenOn->click();
    EXPECT_EQ(fPrefs->otfsOnScreen(), 0);
}

// ---- The double-click test movie ---------------------------------------------------------

TEST(CustomMovieViewTest, OnlyALeftDoubleClickPlaysTheMovieFromTheStart) {
    CustomMovieView view;
    ASSERT_TRUE(view.loadMovie());
    QMovie* movie = view.movie();
    const int last = movie->frameCount() - 1;
    // Once loaded the movie rests on its last frame and is not running, so it is the double-click
    // that starts it.
    EXPECT_EQ(movie->currentFrameNumber(), last);
    EXPECT_NE(movie->state(), QMovie::Running);
    // A single left click and a right double-click must both leave it stopped.
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_NE(movie->state(), QMovie::Running);
    QTest::mouseDClick(&view, Qt::RightButton);
    EXPECT_NE(movie->state(), QMovie::Running);
    QTest::mouseDClick(&view, Qt::LeftButton);
    EXPECT_EQ(movie->state(), QMovie::Running);
    // Running from a frame before the last shows it was restarted, not just resumed at the end.
    EXPECT_LT(movie->currentFrameNumber(), last);
}

// ---- Accessibility ---------------------------------------------------------------------------

QAccessible::Role roleOf(QWidget* w) {
    // Null when Qt has no accessible interface for the widget; both helpers then give a neutral
    // answer, NoRole or an empty name, so the expectation fails instead of dereferencing null.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface != nullptr ? iface->role() : QAccessible::NoRole;
}

QString nameOf(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

TEST_F(MainWindowTest, TheImageOnlyControlsCarryTheirEnglishNamesAndRoles) {
    const struct {
        QWidget* control;
        const char* name;
        QAccessible::Role role;
    } contract[] = {{o().leftHandedButton, "Left-handed", QAccessible::RadioButton},
                    {o().rightHandedButton, "Right-handed", QAccessible::RadioButton},
                    {o().scrollButtonButton, "Wheel light", QAccessible::CheckBox},
                    {o().glowLogoButton, "Logo light", QAccessible::CheckBox},
                    {o().pollRate125HzButton, "125 Hz", QAccessible::RadioButton},
                    {o().pollRate500HzButton, "500 Hz", QAccessible::RadioButton},
                    {o().pollRate1000HzButton, "1000 Hz", QAccessible::RadioButton},
                    {o().dpi450Button, "450 dpi", QAccessible::RadioButton},
                    {o().dpi900Button, "900 dpi", QAccessible::RadioButton},
                    {o().dpi1800Button, "1800 dpi", QAccessible::RadioButton},
                    {o().dpi3500Button, "3500 dpi", QAccessible::RadioButton},
                    {o().profile1Button, "Profile 1", QAccessible::RadioButton},
                    {o().profile2Button, "Profile 2", QAccessible::RadioButton},
                    {o().profile3Button, "Profile 3", QAccessible::RadioButton},
                    {o().profile4Button, "Profile 4", QAccessible::RadioButton},
                    {o().profile5Button, "Profile 5", QAccessible::RadioButton},
                    {o().okButton, "OK", QAccessible::Button},
                    {o().cancelButton, "Cancel", QAccessible::Button},
                    {o().applyButton, "Apply", QAccessible::Button},
                    {o().fSliderSensitivity, nullptr, QAccessible::Slider},
                    {o().fDblClickSpeed, nullptr, QAccessible::Slider},
                    {o().fMasterAccelOn, nullptr, QAccessible::CheckBox},
                    {o().mouseImage, nullptr, QAccessible::Graphic},
                    {o().fDblClickMovie, nullptr, QAccessible::Animation}};
    for (const auto& c : contract) {
        // A null name checks only the role; the trace prints the object name and, where given, the
        // expected name.
        SCOPED_TRACE(c.control->objectName().toStdString() + " " + (c.name ? c.name : ""));
        if (c.name != nullptr) {
            EXPECT_EQ(nameOf(c.control).toStdString(), c.name);
        }
        EXPECT_EQ(roleOf(c.control), c.role);
    }
}

// Every control of a window has a name (its text, or the name it was given).
void expectEveryControlNamed(QWidget* window) {
    // findChildren searches recursively by default, so widgets nested at any depth in the window
    // are visited.
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    int controls = 0;
    for (QWidget* w : widgets) {
        // A widget counts as a control if it is a button, slider, text field, combo box, image
        // view or movie view.
        const bool isControl =
            qobject_cast<QAbstractButton*>(w) != nullptr ||
            qobject_cast<QAbstractSlider*>(w) != nullptr ||
            qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QPlainTextEdit*>(w) != nullptr ||
            qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<AImageView*>(w) != nullptr ||
            qobject_cast<CustomMovieView*>(w) != nullptr;
        // The scroll bars of a text field and a combo box's list are parts of them.
        bool part = false;
        // Walks up to, but not including, the window; any scroll-area or combo-box ancestor marks
        // the widget as an inner part, to be skipped.
        for (QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
            part = part || qobject_cast<QAbstractScrollArea*>(p) != nullptr ||
                   qobject_cast<QComboBox*>(p) != nullptr;
        }
        if (!isControl || part) {
            continue;
        }
        ++controls;
        // trimmed so that a name of only spaces fails as well.
        EXPECT_FALSE(nameOf(w).trimmed().isEmpty())
            << window->objectName().toStdString() << ": " << w->metaObject()->className();
        // Client is the generic role a plain widget gets, so seeing it means the control announces
        // no specific role.
        EXPECT_NE(roleOf(w), QAccessible::Client) << w->metaObject()->className();
    }
    // An empty window would pass every check vacuously, so at least one control must be found.
    EXPECT_GT(controls, 0);
}

TEST_F(MainWindowTest, EveryControlHasANameAndARole) {
    expectEveryControlNamed(o().mainWindow);
}

TEST(DialogLayoutTest, EveryControlHasANameAndTheTargetsAreRadioButtons) {
    DialogLayout dialogs;
    const DialogOutlets& g = dialogs.outlets();
    // The six dialogs are checked the same way, one after another.
    for (CustomWindow* w :
         {g.startup.startupWindow, g.config.configWindow, g.settings.settingsWindow,
          g.switcher.switchWindow, g.confirm.confirmWindow, g.clickWarn.clickWarnWindow}) {
        expectEveryControlNamed(w);
    }
    EXPECT_EQ(nameOf(g.settings.fDPI1800).toStdString(), "1800 dpi");
    EXPECT_EQ(roleOf(g.settings.fDPI1800), QAccessible::RadioButton);
    EXPECT_EQ(nameOf(g.switcher.fPro3).toStdString(), "Profile 3");
    EXPECT_EQ(roleOf(g.config.fConfigAuto), QAccessible::CheckBox);
    EXPECT_EQ(nameOf(g.clickWarn.fClickWarnOK).toStdString(), "OK");
    // The targets can all be off at once (the controller keeps them
    // exclusive); a click on the chosen one keeps it on.
    g.settings.fDPIUp->setChecked(true);
    // Checking both targets at once leaves both on, showing they are not auto-exclusive; a click
    // on a checked one then keeps it checked.
    g.settings.fDPIDown->setChecked(true);
    EXPECT_TRUE(g.settings.fDPIUp->isChecked());
    g.settings.fDPIUp->click();
    EXPECT_TRUE(g.settings.fDPIUp->isChecked());
    g.settings.fDPIUp->setChecked(false);
    g.settings.fDPIDown->setChecked(false);
    // With both switched off no target is checked, which the dialog allows.
    EXPECT_FALSE(g.settings.fDPIUp->isChecked());
    EXPECT_FALSE(g.settings.fDPIDown->isChecked());
    // Assistive technology can choose one.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(g.settings.fDPI450);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    // The press action checks the 450 button, and the accessible state reports it checked as well.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(g.settings.fDPI450->isChecked());
    EXPECT_TRUE(iface->state().checked);
}

} // namespace
