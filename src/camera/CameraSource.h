#pragma once

#include <QImage>
#include <QObject>

// A camera as the scanner and the photo screen need it: started and stopped, a torch where
// there is one, its frames, and why it cannot run. Frames and failures arrive on the thread the
// source lives in.
class ICameraSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual bool hasTorch() const = 0;
    virtual void setTorch(bool on) = 0;

signals:
    void frameReady(const QImage &frame);
    // The camera would not start, or stopped by itself, and shows nothing more; reason is the
    // camera's own word for it. Reported from the event loop, never from inside start(), so a
    // screen hears of it once it has done starting.
    void failed(const QString &reason);
};
