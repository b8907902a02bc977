#pragma once

class QWidget;

// Replaces the built-in texts of form's controls with the host's translation table for
// situation (one per screen) in project (532 throughout).
void LoadFormTranslations(QWidget *form, int situation, int project);
