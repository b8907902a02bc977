#pragma once

#include <QString>

class QWidget;

// The host decides which choices of a sub-menu the operator sees. Asks it (TPulsantiRequest)
// for the rules of main-menu button `button`, finds the button's segment
// (KEYWORD=NAME,{HIDDEN};) and shows the controls it names, hiding those written in braces,
// after hiding the screen's own buttons named "Chiudi...". Returns the segment's list (empty when nothing was applied).
// Nothing is sent for button 4 or while nobody is logged in; a missing or refused answer
// changes nothing.
QString ApplyButtonRules(QWidget *screen, int button);

// Hides the buttons the screen holds outside its frames whose name begins with "CHIUDI".
void HideCloseButtons(QWidget *screen);

// Sets the visibility of every control, frames' controls included, whose upper-cased name is
// upperName.
void SetVisibleByName(QWidget *container, const QString &upperName, bool visible);
