/*
 * Sends every blocking message through one installable IMessageBox, falling back to a
 * function-local box that runs a modal QMessageBox with exec.
 */
#include "BlockingMessage.h"

#include "DisplayLines.h"

#include "DialogParts.h"
#include "HandHeld.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <utility>

namespace {

class ModalMessageBox final : public IMessageBox
{
public:
    ModalMessageBox() = default;

    void showMessage(QWidget *parent, const QString &text) override
    {
        // The title is the application's name, and the text's line breaks are normalised for
        // display.
        QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), DisplayLines(text),
                        QMessageBox::Ok, parent);
        box.setObjectName(QStringLiteral("BlockingMessage"));
        SetTouchButtons(&box);
        box.exec();
    }
};

// Null means the modal box is used. SetMessageBox swaps this pointer and returns the previous one,
// so a test can put it back.
IMessageBox *installed = nullptr;

} // namespace

IMessageBox *SetMessageBox(IMessageBox *box)
{
    return std::exchange(installed, box);
}

void ShowBlockingMessage(QWidget *parent, const QString &text)
{
    // Built on the first call, not when the program loads.
    static ModalMessageBox modal;
    (installed ? installed : &modal)->showMessage(parent, text);
}
