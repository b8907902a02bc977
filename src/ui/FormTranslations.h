#pragma once

#include "LocalisationMessages.h"

#include <QString>
#include <QStringList>

class QWidget;

// Writes the screen's current texts to its dump file, asks the host for the situation's table
// (TLingueRequest), keeps it for the screen's messages and applies it to the controls. Does
// nothing while nobody is logged in. A dump that cannot be written anywhere, and transport
// failures, raise an error (the screen keeps its texts).
void LoadFormTranslations(QWidget *screen, int situation, int project);

// Sets the texts the table holds for the screen's controls; no table, or an empty one, changes
// nothing.
void ApplyTranslations(QWidget *screen, const TLingueComponentResponse *table);

// The texts of the kinds of control that carry one (buttons, check boxes, radio buttons,
// labels, group boxes); empty for any other widget.
QString GetControlText(const QWidget *control);
void SetControlText(QWidget *control, const QString &text);

// Marks control as showing data (the operator's name, a code), not a caption: its text is
// neither dumped nor translated.
void KeepOutOfTranslations(QWidget *control);

// The screen's name up to its first underscore ("MainForm" for the main menu).
QString FormBaseName(const QWidget *screen);

// Writes "lingue_<situation>_<base name>.csv" anew in the executable's folder, or in the
// per-user data folder when the executable's folder cannot be written, and returns its path.
// The file is what the host's translation tables are prepared from.
QString DumpFormTexts(QWidget *screen, int project, int situation);
QStringList CollectControlTexts(QWidget *screen, int project, int situation);
