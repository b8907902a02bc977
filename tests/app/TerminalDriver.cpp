// The terminal as it runs on the hand-held, driven by a script instead of an operator: the real
// main menu, login and screens, the keys and touches read from the script file named on the
// command line. The tests start it, let it work and kill it, as a crash or a power loss would.
//
// One step per line, each waiting until it can be done:
//   scan <edit> <code>   the scanner types code and Enter into the edit named <edit> once it has the focus
//   click <button>       a touch on the visible button named <button>, in whichever window shows it
// Each step done is written to the standard output ("done <line>"), and so is the journal's
// file at the start ("journal <file>").

#include "TApplication.h"
#include "TMainForm.h"
#include "WorkJournal.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QAbstractButton *visibleButton(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>(name))
            if (button->isVisible() && button->isEnabled())
                return button;
    return nullptr;
}

// Does the step if it can be done now.
bool tryStep(const QString &line)
{
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.value(0) == u"scan" && words.size() == 3) {
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!edit || edit->objectName() != words[1] || !edit->isVisible())
            return false;
        QTest::keyClicks(edit, words[2]);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    }
    if (words.value(0) == u"click" && words.size() == 2) {
        QAbstractButton *button = visibleButton(words[1]);
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    qFatal("Passo del copione non valido: %s", qPrintable(line));
}

void say(const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    QFile script(app.arguments().value(1));
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("Copione illeggibile: %s", qPrintable(script.fileName()));
    QStringList steps = QString::fromUtf8(script.readAll()).split(u'\n', Qt::SkipEmptyParts);
    say(QStringLiteral("journal ") + TerminalJournal().file());

    TMainForm mainForm;
    mainForm.show();
    mainForm.activateWindow();

    QTimer next;
    QObject::connect(&next, &QTimer::timeout, [&] {
        if (!steps.isEmpty() && tryStep(steps.constFirst()))
            say(QStringLiteral("done ") + steps.takeFirst());
    });
    next.start(20);
    return app.exec();
}
