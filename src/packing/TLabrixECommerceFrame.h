#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TLabrixECommerceSession;

// A frame of the packing screen: it shows one state of the session and passes every scan and
// button to a session operation. Update redraws it from the session and puts the focus where
// scanning goes on; the screen calls it each time the frame is shown.
class TLabrixECommerceFrame : public QWidget
{
    Q_OBJECT

public:
    TLabrixECommerceFrame(QWidget *parent, const char *objectName, TLabrixECommerceSession *session);

    TLabrixECommerceSession *Session() const { return FSession; }
    virtual void Update() = 0;

protected:
    QLabel *addTitle(const QString &text);
    // A scan edit: Enter with text in it clears it and hands the text, as typed, to scan.
    QLineEdit *addScanEdit(QWidget *parent, std::function<void(const QString &)> scan);
    QPushButton *addButton(QWidget *parent, const char *name, const QString &text);

private:
    TLabrixECommerceSession *FSession;
};
