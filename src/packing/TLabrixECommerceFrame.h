#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class TLabrixECommerceSession;

// A frame of the packing screen: it shows one state of the session and passes every scan and
// button to a session operation. Update redraws it from the session and puts the focus where
// scanning goes on; the screen calls it each time the frame is shown. Its controls are made by
// ScreenLayout, in packing's compact letters.
class TLabrixECommerceFrame : public QWidget
{
    Q_OBJECT

public:
    TLabrixECommerceFrame(QWidget *parent, const char *objectName, TLabrixECommerceSession *session);

    TLabrixECommerceSession *Session() const { return FSession; }
    virtual void Update() = 0;

protected:
    // Enter with text in edit clears it and hands the text, as typed, to scan.
    static void OnScan(QLineEdit *edit, std::function<void(const QString &)> scan);

private:
    TLabrixECommerceSession *FSession;
};
