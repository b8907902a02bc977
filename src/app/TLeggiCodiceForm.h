#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class ICameraSource;
class TCameraPreview;
class TFrameDecoder;

// Reads a provisioning code with the camera, as the camera scanner reads a QR code: the square
// preview, its QR focus area decoded. The first code read (or typed by the wedge scanner) goes
// to the opener and the screen closes; "Annulla" and the back key close it without one.
class TLeggiCodiceForm final : public QWidget
{
    Q_OBJECT

public:
    using TCodiceLetto = std::function<void(const QString &code)>;

    TLeggiCodiceForm(QWidget *owner, std::unique_ptr<ICameraSource> camera, TCodiceLetto onCode);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CodiceLetto(const QString &code);

    TCameraPreview *FPreview;
    TFrameDecoder *FDecoder;
    TCodiceLetto FOnCode;
};
