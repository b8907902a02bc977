#pragma once

#include <QDateTime>
#include <QImage>
#include <QWidget>

class QLabel;
class QToolButton;

// The picture just taken, named by the time and the code it belongs to. It stays in memory:
// nothing is stored or sent. Delete ends the screen for a new photo (4), scan for the scanner (8);
// closed any other way (the window's own close) it ends as delete does.
class TFormPicture final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ResultRetry = 4;
    static constexpr int ResultClose = 8;

    explicit TFormPicture(QWidget *owner);

    void AssignPicture(const QImage &picture);
    QImage Picture() const { return FPicture; }
    // Also names the picture after the time now and the code.
    void SetBarcode(const QString &barcode);
    QString Barcode() const { return FBarcode; }
    QString NomeImmagine() const { return FNomeImmagine; }

signals:
    // Once the screen is hidden, however it was closed.
    void ended(int result);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void end(int result);
    // The picture at the preview's size, its proportions kept.
    void showPicture();

    QString FBarcode;
    QString FNomeImmagine;
    QImage FPicture;
    int FResult = ResultRetry;
    QLabel *LabelTitle;
    QLabel *ImagePreview;
    QWidget *LayoutProcess;
    QToolButton *ButtonBack;
    QToolButton *ButtonShutter;
    QToolButton *ButtonScan;
};

// "yyyymmddhhnnsszzz", then "_" and the code when there is one.
QString PictureName(const QDateTime &when, const QString &barcode);
