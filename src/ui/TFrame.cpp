/*
 * Clears the scan edit, if one exists, and records the lead-on button and edit.
 */
#include "TFrame.h"

#include <QLineEdit>

void TFrame::Setta()
{
    if (QLineEdit *edit = scanEdit())
        edit->clear();
}

void TFrame::leadsOnWith(QPushButton *button, QLineEdit *edit)
{
    FLeadOn = button;
    FLeadOnEdit = edit;
}
