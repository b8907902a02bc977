#include "ScanEdit.h"

#include <QApplication>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTestEventList>

// The scan edit takes plain characters by a short way of its own: what an operator types or a
// scanner sends must end in the edit exactly as in any QLineEdit, and editing keys keep working.
class TestScanEdit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void typedAsAnyEdit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("after");

        QTestEventList code;
        code.addKeyClicks(QStringLiteral("P0001-a/b c"));
        QTest::newRow("a code with signs and a space") << QString() << code << QStringLiteral("P0001-a/b c");

        QTestEventList shifted;
        shifted.addKeyClick('A', Qt::ShiftModifier);
        shifted.addKeyClick(Qt::Key_5, Qt::KeypadModifier);
        QTest::newRow("shift and keypad") << QString() << shifted << QStringLiteral("A5");

        QTestEventList corrected;
        corrected.addKeyClicks(QStringLiteral("A01"));
        corrected.addKeyClick(Qt::Key_Backspace);
        corrected.addKeyClick(Qt::Key_Left);
        corrected.addKeyClicks(QStringLiteral("X"));
        QTest::newRow("backspace and arrow, then a character") << QString() << corrected << QStringLiteral("AX0");

        QTestEventList overAll;
        overAll.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        overAll.addKeyClicks(QStringLiteral("B2"));
        QTest::newRow("select all, then typed over") << QStringLiteral("OLD") << overAll << QStringLiteral("B2");

        QTestEventList home;
        home.addKeyClick(Qt::Key_Home);
        home.addKeyClicks(QStringLiteral("9"));
        QTest::newRow("home, then a character") << QStringLiteral("12") << home << QStringLiteral("912");
    }
    void typedAsAnyEdit()
    {
        QFETCH(QString, before);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, after);
        QWidget window;
        auto *edit = new ScanEdit(&window);
        edit->setText(before);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QSignalSpy edited(edit, &QLineEdit::textEdited);

        keys.simulate(edit);

        QCOMPARE(edit->text(), after);
        QVERIFY(!edited.isEmpty());
        QCOMPARE(edited.last().at(0).toString(), after);
    }

    // A character is the edit's own even where the window has it as a shortcut, as in QLineEdit.
    void characterIsNeverTakenAsShortcut()
    {
        QWidget window;
        auto *edit = new ScanEdit(&window);
        auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("P")), &window);
        QSignalSpy activated(shortcut, &QShortcut::activated);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        QTest::keyClicks(edit, QStringLiteral("P1"));

        QCOMPARE(edit->text(), QStringLiteral("P1"));
        QCOMPARE(activated.count(), 0);
    }

    // An edit that checks what is typed keeps checking it.
    void validatorStillRefuses()
    {
        QWidget window;
        auto *edit = new ScanEdit(&window);
        edit->setInputMask(QStringLiteral("999"));
        window.show();
        edit->setFocus();

        QTest::keyClicks(edit, QStringLiteral("1a2"));

        QCOMPARE(edit->text(), QStringLiteral("12"));
    }
};

QTEST_MAIN(TestScanEdit)
#include "tst_scanedit.moc"
