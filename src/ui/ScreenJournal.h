#pragma once

#include "JournalledWork.h"

class QWidget;

// A screen's piece of work in the terminal's journal. A journal that cannot be written costs
// the work nothing: the screen says so once (in its message panel) and goes on.
class ScreenJournal final
{
public:
    ScreenJournal(QWidget *screen, QString kind) : FScreen(screen), FWork(std::move(kind)) {}

    void begin(const QByteArray &header, const QList<JournalItem> &items = {});
    void append(const JournalItem &item);
    void remove(const QString &text);
    void clear();

private:
    void tellProblem(bool written);

    QWidget *FScreen;
    JournalledWork FWork;
};
