/*
 * Tests two touch controls on plain widgets: a label that emits clicked for a press and lift, and
 * a drawer of a given width that slides over the left side of its parent screen. Widgets live on
 * the stack, and cleanup waits until no top-level window is left.
 */
#include "ClickableLabel.h"
#include "Drawer.h"
#include "Touch.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestTouchControls : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // A finger that slides off the entry before lifting cancels the touch.
    void labelClicksOnlyWhenLiftedInside_data()
    {
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        // The label is 234x42: (200, 30) is still inside it, while (20, 60) lies below its height.
        QTest::newRow("down and up inside") << QPoint(20, 20) << QPoint(200, 30) << 1;
        QTest::newRow("slid off before lifting") << QPoint(20, 20) << QPoint(20, 60) << 0;
        // (-1, -1) marks the row where no press is sent at all, only a release.
        QTest::newRow("lifted over it, pressed elsewhere") << QPoint(-1, -1) << QPoint(20, 20) << 0;
    }
    void labelClicksOnlyWhenLiftedInside()
    {
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        ClickableLabel label(QStringLiteral("Versione"));
        label.resize(234, 42);
        label.show();
        QSignalSpy clicked(&label, &ClickableLabel::clicked);

        if (pressAt != QPoint(-1, -1))
            QTest::mousePress(&label, Qt::LeftButton, {}, pressAt);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, releaseAt);

        QCOMPARE(clicked.count(), clicks);
    }

    void drawerSlidesInOverLeftSideAndCoversIt()
    {
        QWidget screen;
        screen.resize(376, 608);
        auto *button = new QPushButton(QStringLiteral("1 - INGRESSO COLLI"), &screen);
        button->setGeometry(9, 56, 358, 64);
        Drawer drawer(&screen, 250);
        auto *entry = new ClickableLabel(QStringLiteral("Impostazioni"), &drawer);
        entry->setGeometry(8, 8, 234, 42);
        screen.show();
        QVERIFY(!drawer.isVisible());
        QVERIFY(isTouchable(button));

        drawer.showDrawer();

        // QTRY because the drawer reaches x 0 only at the end of its slide; it takes the screen's
        // full 608 height.
        QTRY_COMPARE(drawer.geometry(), QRect(0, 0, 250, 608));
        QVERIFY(isTouchable(entry));
        // The button spans x 9 to 366, so the 250-wide drawer covers its left part and takes the
        // touch.
        QVERIFY(!isTouchable(button));
    }

    // A touch beside the open drawer only closes it; the control beneath is not pressed.
    void touchBesideOpenDrawer_closesItOnly()
    {
        QWidget screen;
        screen.resize(376, 608);
        auto *button = new QPushButton(QStringLiteral("6 - CHIUDI"), &screen);
        button->setGeometry(9, 416, 358, 64);
        QSignalSpy pressed(button, &QPushButton::clicked);
        Drawer drawer(&screen, 250);
        screen.show();
        drawer.showDrawer();
        QTRY_COMPARE(drawer.x(), 0);

        // (320, 440) is right of the drawer's 250 width and inside the button's area (x 9 to 366,
        // y 416 to 479).
        touchAt(&screen, QPoint(320, 440));

        QTRY_VERIFY(!drawer.isVisible());
        QCOMPARE(pressed.count(), 0);
        // Once the drawer has closed, the same button takes touches again.
        TOUCH(button);
        QCOMPARE(pressed.count(), 1);
    }

    void drawerFollowsScreenHeight()
    {
        QWidget screen;
        screen.resize(376, 608);
        Drawer drawer(&screen, 250);
        screen.show();
        drawer.showDrawer();
        // The drawer keeps its width of 250 but takes the new height of 480.
        screen.resize(800, 480);
        QTRY_COMPARE(drawer.geometry(), QRect(0, 0, 250, 480));
    }
};

QTEST_MAIN(TestTouchControls)
#include "tst_touchcontrols.moc"
