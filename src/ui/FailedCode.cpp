/*
 * Keeps a failed scan's code in its edit, selected, until the operator acts on the edit. A keeper
 * object, child of the edit and found by its object name, watches the edit's events and removes
 * itself on the first click or real key. Each KeepFailedCode replaces any keeper already there.
 */
#include "FailedCode.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString keeperName = QStringLiteral("FailedCodeKeeper");

class FailedCodeKeeper final : public QObject
{
public:
    explicit FailedCodeKeeper(QLineEdit *edit) : QObject(edit), FEdit(edit), FCode(edit->text())
    {
        setObjectName(keeperName);
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            done();
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            // Shift and the like come before the first character of a code.
            if (!text.isEmpty() || key->key() < Qt::Key_Shift || key->key() > Qt::Key_ScrollLock) {
                // While the code is unchanged, the selection is set again just before a printable
                // key reaches the edit, so the key replaces the whole code.
                if (!text.isEmpty() && text[0].isPrint() && FEdit->text() == FCode)
                    FEdit->selectAll();
                done();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void done()
    {
        FEdit->removeEventFilter(this);
        // deleteLater, not delete: the keeper is still inside its own eventFilter call.
        deleteLater();
    }

    QLineEdit *const FEdit;
    const QString FCode;
};

} // namespace

void KeepFailedCode(QLineEdit *edit)
{
    // A null edit or an empty one gets no keeper.
    if (!edit || edit->text().isEmpty())
        return;
    // At most one keeper per edit: the previous one, if any, is deleted first.
    delete edit->findChild<QObject *>(keeperName, Qt::FindDirectChildrenOnly);
    edit->selectAll();
    new FailedCodeKeeper(edit);
}
