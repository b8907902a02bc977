#pragma once

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

// What a keyboard-wedge scanner does: types the code into the focused edit and sends Enter.
inline void ScanInto(QLineEdit *edit, const QString &code)
{
    QTest::keyClicks(edit, code);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The same through the window system, as a scanner on a desktop types: each key goes to
// whatever window has the keyboard at that moment (windows that a dialog keeps from input do
// not get it). Codes of letters and digits.
inline void ScanIntoFocusedWindow(const QString &code)
{
    for (const QChar c : code)
        QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
}
