#pragma once

#include "OpenDialogs.h"
#include "TTermInfoForm.h"
#include "Touch.h"

#include <QLabel>
#include <QTest>

// The settings screen tries a new address before it saves it; one whose host does not answer
// is saved only when the operator says "Si" (or "No") to the one question up.
inline void AnswerUnansweredAddress(const char *button = "ButtonSi")
{
    const QList<TTermInfoForm *> questions = openDialogs<TTermInfoForm>();
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first()->LabelInfo()->text().startsWith(QStringLiteral("L'host non risponde: ")),
             qPrintable(questions.first()->LabelInfo()->text()));
    TOUCH(buttonOf(questions.first(), button));
    QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
}
