// SPDX-License-Identifier: MIT
// GUI tests of the styled scroller, offscreen: its part geometry (and that the
// scroll bar's own hit testing uses it), what each redraw draws where and in
// which order (the cap over the top strip), the pictures really on screen, and
// its drawing lines on the way to the system log.
#include "SCScroller.h"
#include "ChromeStyle.h"
#include "SystemLog.h"

#include <QApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QMutex>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Drawn {
    QString name;
    QRectF target;
    QPainter::CompositionMode mode;
};

// The scroller with every picture it draws written down.
class RecordingScroller : public SCScroller {
public:
    using SCScroller::SCScroller;
    std::vector<Drawn> fDrawn;

protected:
    void drawImage(QPainter& painter, const QString& name, const QRectF& target,
                   QPainter::CompositionMode mode) override {
        fDrawn.push_back({name, target, mode});
        SCScroller::drawImage(painter, name, target, mode);
    }
};

constexpr auto kOver = QPainter::CompositionMode_SourceOver;
constexpr auto kAtop = QPainter::CompositionMode_SourceAtop;

// 154 high: the 4-unit strip, a 120-unit slot, two 15-unit arrows. With the
// values 0 to 2 and a page of 1 the knob is a third of the slot: 40.
class SCScrollerTest : public testing::Test {
protected:
    void SetUp() override {
        fScroller.setRange(0, 2);
        fScroller.setPageStep(1);
        fScroller.setValue(0);
    }
    QImage render(const QRegion& region = QRegion()) {
        QImage image(fScroller.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        fScroller.fDrawn.clear();
        fScroller.render(&image, QPoint(), region);
        return image;
    }
    bool drewInto(const QRectF& target) const {
        for (const Drawn& d : fScroller.fDrawn) {
            if (d.target == target) {
                return true;
            }
        }
        return false;
    }

    RecordingScroller fScroller{QRect(0, 0, 15, 154)};
};

TEST_F(SCScrollerTest, PartsLieWhereTheyAreDrawnAndClicked) {
    EXPECT_EQ(fScroller.rectForPart(SCScroller::Part::Slot), QRectF(0, 4, 15, 120));
    EXPECT_EQ(fScroller.rectForPart(SCScroller::Part::Knob), QRectF(0, 4, 15, 40));
    EXPECT_EQ(fScroller.rectForPart(SCScroller::Part::DecrementLine), QRectF(0, 124, 15, 15));
    EXPECT_EQ(fScroller.rectForPart(SCScroller::Part::IncrementLine), QRectF(0, 139, 15, 15));
    fScroller.setValue(2);
    EXPECT_EQ(fScroller.rectForPart(SCScroller::Part::Knob), QRectF(0, 84, 15, 40));

    // The scroll bar's own hit testing finds the same parts.
    QTest::mouseClick(&fScroller, Qt::LeftButton, {}, QPoint(7, 130)); // scroll up arrow
    EXPECT_EQ(fScroller.value(), 1);
    QTest::mouseClick(&fScroller, Qt::LeftButton, {}, QPoint(7, 146)); // scroll down arrow
    EXPECT_EQ(fScroller.value(), 2);
    QTest::mouseClick(&fScroller, Qt::LeftButton, {}, QPoint(7, 20)); // the slot above the knob
    EXPECT_EQ(fScroller.value(), 1);
}

TEST_F(SCScrollerTest, TheWindowsStyleSheetLeavesItsPartsAlone) {
    // The application's windows style plain scroll bars; a scroller in one
    // keeps its own parts.
    QWidget window;
    ChromeStyle::apply(&window);
    SCScroller inWindow(QRect(0, 0, 15, 154), &window);
    inWindow.setRange(0, 2);
    inWindow.setPageStep(1);
    window.ensurePolished();
    inWindow.ensurePolished();
    EXPECT_EQ(inWindow.rectForPart(SCScroller::Part::Knob), QRectF(0, 4, 15, 40));
    EXPECT_EQ(inWindow.rectForPart(SCScroller::Part::DecrementLine), QRectF(0, 124, 15, 15));
    EXPECT_EQ(inWindow.rectForPart(SCScroller::Part::IncrementLine), QRectF(0, 139, 15, 15));
}

TEST_F(SCScrollerTest, AShortScrollerHasNoNegativeParts) {
    fScroller.setGeometry(0, 0, 15, 20);
    for (const auto part : {SCScroller::Part::Slot, SCScroller::Part::Knob,
                            SCScroller::Part::DecrementLine, SCScroller::Part::IncrementLine}) {
        const QRectF r = fScroller.rectForPart(part);
        EXPECT_GE(r.height(), 0);
        EXPECT_LE(r.bottom(), 20);
    }
    render(); // and draws without trouble
    EXPECT_FALSE(fScroller.fDrawn.empty());
}

TEST_F(SCScrollerTest, AFullRedrawDrawsThePartsThenTheCap) {
    render();
    ASSERT_EQ(fScroller.fDrawn.size(), 5U);
    const std::vector<Drawn> expected{
        {"ScrollerSlot", QRectF(0, 0, 15, 124), kOver},
        {"ScrollerArrowUp", QRectF(0, 139, 15, 15), kOver},
        {"ScrollerArrowDown", QRectF(0, 124, 15, 15), kOver},
        {"ScrollerKnob", QRectF(0, 4, 15, 40), kAtop},
        {"ScrollerKnob", QRectF(0, 0, 15, 5), kAtop},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fScroller.fDrawn[i].name, expected[i].name) << i;
        EXPECT_EQ(fScroller.fDrawn[i].target, expected[i].target) << i;
        EXPECT_EQ(fScroller.fDrawn[i].mode, expected[i].mode) << i;
    }
}

TEST_F(SCScrollerTest, TheCapShowsTheKnobOnlyWhileTheKnobTouchesTheStrip) {
    const QImage atTop = render();
    EXPECT_EQ(fScroller.fDrawn.back().name, QStringLiteral("ScrollerKnob"));
    fScroller.setValue(1);
    const QImage lower = render();
    EXPECT_EQ(fScroller.fDrawn.back().name, QStringLiteral("ScrollerSlot"));
    EXPECT_EQ(fScroller.fDrawn.back().target, QRectF(0, 0, 15, 5));

    // On screen: the accent knob in the strip, then the dark slot.
    const QColor capTop = atTop.pixelColor(7, 1);
    const QColor capLower = lower.pixelColor(7, 1);
    EXPECT_GT(capTop.red(), 150) << capTop.name().toStdString();
    EXPECT_LT(capLower.red(), 80) << capLower.name().toStdString();
    EXPECT_EQ(capLower.alpha(), 255);
}

TEST_F(SCScrollerTest, OnlyARedrawOfExactlyTheStripDrawsTheCapFirst) {
    render(QRegion(0, 0, 15, 4));
    ASSERT_FALSE(fScroller.fDrawn.empty());
    EXPECT_EQ(fScroller.fDrawn.front().target, QRectF(0, 0, 15, 5));
    EXPECT_EQ(fScroller.fDrawn.front().name, QStringLiteral("ScrollerKnob"));

    for (const QRect partial : {QRect(0, 0, 15, 10), QRect(0, 0, 14, 4), QRect(0, 60, 15, 30)}) {
        render(QRegion(partial));
        EXPECT_FALSE(fScroller.fDrawn.empty());
        EXPECT_FALSE(drewInto(QRectF(0, 0, 15, 5))) << partial.y() << "," << partial.height();
    }
}

TEST_F(SCScrollerTest, APressedArrowLooksTheSame) {
    fScroller.setValue(1);
    render();
    const std::vector<Drawn> before = fScroller.fDrawn;
    QTest::mousePress(&fScroller, Qt::LeftButton, {}, QPoint(7, 146));
    ASSERT_TRUE(fScroller.isSliderDown() || fScroller.value() == 2); // the arrow took the press
    fScroller.setValue(1); // the same knob, to compare the arrows
    render();
    QTest::mouseRelease(&fScroller, Qt::LeftButton, {}, QPoint(7, 146));
    ASSERT_EQ(fScroller.fDrawn.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(fScroller.fDrawn[i].name, before[i].name);
        EXPECT_EQ(fScroller.fDrawn[i].target, before[i].target);
    }
}

// What reached the system log's sink, and the sink put back afterwards.
class SCScrollerLogTest : public SCScrollerTest {
protected:
    void SetUp() override {
        SCScrollerTest::SetUp();
        SystemLog::setSink([this](int priority, const QByteArray& line) {
            QMutexLocker guard(&fLock);
            fLines << QString::fromUtf8(line);
            fPriorities.push_back(priority);
        });
    }
    void TearDown() override { SystemLog::setSink({}); }
    QStringList lines() {
        QMutexLocker guard(&fLock);
        return fLines;
    }

    QMutex fLock;
    QStringList fLines;
    std::vector<int> fPriorities;
};

TEST_F(SCScrollerLogTest, DrawingLinesGoToTheSystemLog) {
    EXPECT_TRUE(SystemLog::isRouted(SCScroller::kLogCategory));
    EXPECT_TRUE(QLoggingCategory(SCScroller::kLogCategory).isInfoEnabled());
    render();
    const QStringList logged = lines();
    EXPECT_TRUE(
        logged.contains(QStringLiteral("[drawKnob] x=0.000000 y=4.000000 w=15.000000 h=40.000000")))
        << logged.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(logged.count(QStringLiteral("drawRect")), 1);
    EXPECT_EQ(logged.count(QStringLiteral("drawKnobSlotInRect")), 1);
    EXPECT_EQ(logged.count(QStringLiteral("drawArrow")), 1);
    EXPECT_EQ(fPriorities.front(), 6); // LOG_INFO

    // Other categories do not go to the system log.
    qInfo("an ordinary line");
    EXPECT_FALSE(lines().contains(QStringLiteral("an ordinary line")));
}

} // namespace
