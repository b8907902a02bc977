#include "TLoginForm.h"

#include "BlockingMessage.h"
#include "ClickableLabel.h"
#include "EnterKeyUp.h"
#include "Guard.h"
#include "HandHeld.h"
#include "HeaderBar.h"
#include "HttpClient.h"
#include "Json.h"
#include "AppMessages.h"
#include "ScreenLayout.h"
#include "Session.h"
#include "SettingValueValidator.h"
#include "SettingsStore.h"
#include "TImpostazioniForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>

#include <utility>

namespace {

const QString utenteKey = QStringLiteral("Utente");
// Opens the settings from the login screen; known to the people who set up the terminals.
const QString settingsPassword = QStringLiteral("pinoqudrax");
// A session for trying the screens without a host: no request, the password is not looked at.
const QString offlineUser = QStringLiteral("vomb");

// A gear, white on the header's blue, drawn at twice the size for sharp high-density screens.
QImage drawSettingsIcon()
{
    const QPointF centre(38, 38);
    // The wheel and its teeth overlap and are filled as one shape by the winding rule; the hole
    // runs the other way round, so it stays empty. Uniting the shapes as paths instead cost
    // about a millisecond of the terminal's start, for the same pixels.
    QPainterPath gear;
    gear.setFillRule(Qt::WindingFill);
    gear.addEllipse(centre, 23, 23);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-6, -32, 12, 14), 2, 2);
        gear.addPath(QTransform().translate(centre.x(), centre.y()).rotate(i * 45).map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 9, 9);
    gear.addPath(hole.toReversed());

    QImage icon(76, 76, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(gear, Qt::white);
    p.end();
    icon.setDevicePixelRatio(2);
    return icon;
}

// Drawn once for every login screen. Kept as an image, which unlike a pixmap may outlive the
// application object.
QPixmap settingsIcon()
{
    static const QImage icon = drawSettingsIcon();
    return QPixmap::fromImage(icon);
}

} // namespace

TLoginForm::TLoginForm(std::function<TImpostazioniForm *()> impostazioniForm, QWidget *parent)
    : QWidget(parent, Qt::Window), FImpostazioniForm(std::move(impostazioniForm))
{
    ScreenLayout screen = ScreenLayout::shellScreen(this, QStringLiteral("Login"));
    ImageSettings = new ClickableLabel(screen.header());
    ImageSettings->setObjectName(QStringLiteral("ImageSettings"));
    ImageSettings->setPixmap(settingsIcon());
    ImageSettings->resize(HandHeld::HeaderIcon);
    ConnectClick(ImageSettings, this, &TLoginForm::ImageSettingsClick);

    screen.textLabel("Label1", QStringLiteral("Utente"));
    EditUtente = screen.touchEdit("EditUtente");
    EditUtente->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    EditUtente->setValidator(new SettingValueValidator(EditUtente)); // the name is stored in the settings
    OnEnterKeyUp(EditUtente, [this] { EditUtenteKeyUp(); });
    screen.addSpacing(8);
    screen.textLabel("Label2", QStringLiteral("Password"));
    EditPassword = screen.touchEdit("EditPassword");
    EditPassword->setEchoMode(QLineEdit::Password);
    OnEnterKeyUp(EditPassword, [this] { EditPasswordKeyUp(); });
    screen.addSpacing(16);
    // Right under the fields, where an on-screen keyboard does not cover them.
    ConnectClick(screen.touchButton("ButtonLogin", QStringLiteral("Login")), this, &TLoginForm::ButtonLoginClick);
    ConnectClick(screen.touchButton("ButtonChiudi", QStringLiteral("Esci")), this, &TLoginForm::ButtonChiudiClick);
    screen.addStretch();
}

TLoginForm::TLoginForm(TImpostazioniForm *impostazioniForm, QWidget *parent)
    : TLoginForm([settings = QPointer(impostazioniForm)] { return settings.data(); }, parent)
{
}

void TLoginForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (a restore), not from being opened.
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TLoginForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Off the screen before the opener hears of it: the main menu may answer with a new
    // login screen, which must not sit under this one.
    hide();
    Guarded([this] { FormClose(); });
}

void TLoginForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At the right end of the header, whatever the width of the device.
    if (ImageSettings)
        ImageSettings->move(width() - 5 - ImageSettings->width(), 5);
}

void TLoginForm::FormShow()
{
    EditUtente->setText(ReadSetting(utenteKey));
    // The name of the last login is there on most starts; on the first, the name comes first.
    (EditUtente->text().isEmpty() ? EditUtente : EditPassword)->setFocus();
}

void TLoginForm::FormClose()
{
    if (OnLoginCallback)
        OnLoginCallback();
}

void TLoginForm::EditUtenteKeyUp()
{
    // A user badge scanned into the name box: the password comes next.
    EditPassword->setFocus();
}

void TLoginForm::EditPasswordKeyUp()
{
    ButtonLoginClick();
}

void TLoginForm::ButtonLoginClick()
{
    const QString utente = EditUtente->text();
    const QString password = EditPassword->text();
    // Whatever the outcome: the next login screen shows the last name typed.
    SaveUtente(utente);
    ClearCurrentSession();

    if (utente == offlineUser) {
        SetCurrentSession(std::make_shared<const TSessione>(TSessione{0, offlineUser, offlineUser, offlineUser}));
        close();
        return;
    }

    const TOlvanUserLoginRequest request{utente, password};
    const QString &path = TOlvanUserLoginRequest::endpoint.path();
    const std::unique_ptr<TLoginResponse> answer =
        JsonToObject<TLoginResponse>(HttpPostJson(path, ObjectToJsonString(request)));
    // An empty answer is no verdict on the password: the operator must not retype it in vain.
    if (!answer) {
        ShowBlockingMessage(this, QStringLiteral("Login non riuscito: l'host non ha dato risposta (%1/%2)")
                                      .arg(ReadSetting(QStringLiteral("Url")), path));
        return;
    }
    if (!answer->isSuccess()) {
        ShowBlockingMessage(this, QStringLiteral("Login fallito"));
        // The password is typed again, over the wrong one.
        EditPassword->setFocus();
        EditPassword->selectAll();
        return;
    }
    SetCurrentSession(std::make_shared<const TSessione>(TSessione{answer->FUserId, utente, password, answer->FDitta}));
    close();
}

void TLoginForm::SaveUtente(const QString &utente)
{
    // Settings locked by whoever set the terminal up (a read-only file or folder) cost the
    // operator the pre-filled name, not the login; they hear of it once for each cause.
    static QSet<QString> told;
    try {
        WriteSetting(utenteKey, utente);
    } catch (const ESettingsNotWritten &e) {
        if (!told.contains(e.text())) {
            told.insert(e.text());
            ShowBlockingMessage(this, e.text());
        }
    }
}

void TLoginForm::ButtonChiudiClick()
{
    ClearCurrentSession();
    // Ending the application closes every window, this one too; the main menu must not take
    // that for a login screen closed without a login and open another.
    OnLoginCallback = nullptr;
    QCoreApplication::quit();
}

void TLoginForm::ImageSettingsClick()
{
    auto *query = new QInputDialog(this);
    query->setAttribute(Qt::WA_DeleteOnClose);
    query->setFont(font());
    query->setWindowTitle(QStringLiteral("Impostazioni"));
    query->setLabelText(QStringLiteral("Inserire password"));
    query->setTextEchoMode(QLineEdit::Password);
    query->setTextValue(QString());
    // Emitted on OK only: a cancelled query does nothing.
    connect(query, &QInputDialog::textValueSelected, this, GuardedSlot(this, &TLoginForm::SettingsPasswordEntered));
    query->open();
}

void TLoginForm::SettingsPasswordEntered(const QString &value)
{
    if (value == settingsPassword) {
        if (TImpostazioniForm *settings = FImpostazioniForm ? FImpostazioniForm() : nullptr) {
            settings->show();
            settings->raise();
            settings->activateWindow();
        }
        return;
    }
    auto *warning = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(),
                                    value.isEmpty() ? QStringLiteral("Password obbligatoria")
                                                    : QStringLiteral("Password errata"),
                                    QMessageBox::Ok, this);
    warning->setAttribute(Qt::WA_DeleteOnClose);
    warning->setFont(font());
    SetTouchButtons(warning);
    connect(warning, &QMessageBox::finished, this, GuardedSlot(this, &TLoginForm::ImageSettingsClick));
    warning->open();
}
