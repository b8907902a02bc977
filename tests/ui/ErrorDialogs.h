#pragma once

#include <QApplication>
#include <QMessageBox>

// The application's error dialog, while it is up.
inline QMessageBox *visibleErrorDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"ErrorDialog" && w->isVisible())
            return qobject_cast<QMessageBox *>(w);
    return nullptr;
}
