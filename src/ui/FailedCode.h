#pragma once

class QLineEdit;

// A code whose scan failed stays in its edit for another try (Enter alone sends it again), and
// is selected. The next scan replaces it: while the edit still holds that code, the first
// character typed selects it again before it lands, wherever the selection went meanwhile (a
// dialog that took the focus and gave it back). A touch in the edit, or any editing key, leaves
// the code to the operator's hand.
void KeepFailedCode(QLineEdit *edit);
