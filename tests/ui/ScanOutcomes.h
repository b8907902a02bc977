#pragma once

#include "ScanFeedback.h"

#include <QList>
#include <QMetaType>
#include <QWidget>

Q_DECLARE_METATYPE(ScanOutcome)

// Records the feedback of every scan while it lives: what the operator heard and saw.
class ScanOutcomes
{
public:
    ScanOutcomes()
    {
        SetScanFeedbackProbe([this](const ScanFeedbackGiven &given) { FGiven.append(given); });
    }
    ~ScanOutcomes() { SetScanFeedbackProbe({}); }
    ScanOutcomes(const ScanOutcomes &) = delete;
    ScanOutcomes &operator=(const ScanOutcomes &) = delete;

    QList<ScanOutcome> outcomes() const
    {
        QList<ScanOutcome> list;
        for (const ScanFeedbackGiven &given : FGiven)
            list.append(given.outcome);
        return list;
    }
    // The objectName of each flashed edit, empty where none flashed.
    QStringList flashed() const
    {
        QStringList list;
        for (const ScanFeedbackGiven &given : FGiven)
            list.append(given.flashed ? given.flashed->objectName() : QString());
        return list;
    }
    const QList<ScanFeedbackGiven> &given() const { return FGiven; }
    void clear() { FGiven.clear(); }

private:
    QList<ScanFeedbackGiven> FGiven;
};
