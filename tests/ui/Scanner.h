#pragma once

#include <QLineEdit>
#include <QTest>

// What a keyboard-wedge scanner does: types the code into the focused edit and sends Enter.
inline void ScanInto(QLineEdit *edit, const QString &code)
{
    QTest::keyClicks(edit, code);
    QTest::keyClick(edit, Qt::Key_Return);
}
