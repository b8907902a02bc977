#pragma once

#include "JournalledWork.h"

#include <functional>

class QWidget;

// A screen's piece of work in the terminal's journal. A journal that cannot be written costs
// the work nothing: the operator is told once and the work goes on.
class ScreenJournal final
{
public:
    using Tell = std::function<void(const QString &text)>;

    // Told in the screen's message panel.
    ScreenJournal(QWidget *screen, QString kind);
    // Told by tell (a screen that shows its messages its own way).
    ScreenJournal(Tell tell, QString kind) : FTell(std::move(tell)), FWork(std::move(kind)) {}

    void begin(const QByteArray &header, const QList<JournalItem> &items = {});
    void append(const JournalItem &item);
    void remove(const QString &text);
    void clear();

private:
    void tellProblem(bool written);

    Tell FTell;
    JournalledWork FWork;
};
