#include "TFrame.h"

#include <QLineEdit>

void TFrame::Setta()
{
    if (QLineEdit *edit = scanEdit())
        edit->clear();
}
