#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QList>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTimer;

// The scanner test of the diagnostics: with the focus in it, a press of the scanner's trigger
// shows every key the scanner typed, control characters by name ("[CR]", "[LF]", "[Tab]",
// "[STX]"), the time between them, and whether the setting "TerminaleNoCR" is needed: a code
// ends with the scanner's Enter (CR or LF), or after a pause without one.
class ScannerKeyTest final : public QFrame
{
    Q_OBJECT

public:
    explicit ScannerKeyTest(QWidget *parent);

    // How long without a key ends a code that came without Enter.
    static constexpr int PauseMs = 300;

    // The line the keys are shown in, which flashes like a scan edit.
    QLineEdit *keysLine() const { return EditScannerTasti; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Key
    {
        QString shown;
        qint64 atMs;
        bool enter;
    };

    void codeEnded();
    QString advice(bool endsWithEnter) const;

    QLineEdit *EditScannerTasti;
    QLabel *LabelTempi;
    QLabel *LabelConsiglio;
    QTimer *FPause;
    QElapsedTimer FClock;
    QList<Key> FKeys;
    bool FEnded = true;
};
