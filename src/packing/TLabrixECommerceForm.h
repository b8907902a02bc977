#pragma once

#include "ScreenLayout.h"
#include "WorkJournal.h"

#include <QWidget>

#include <optional>

class LastScanLine;
class TLabrixECommerceFrame;
class TLabrixECommerceSession;
class TProgressFrame;

// The e-commerce packing screen: one frame per state of its packing session, the busy overlay
// while a host call is pending, and the session's messages and questions in the terminal's
// dialogs. Its texts are fixed: it loads no translations.
class TLabrixECommerceForm final : public QWidget
{
    Q_OBJECT

public:
    explicit TLabrixECommerceForm(QWidget *owner);
    ~TLabrixECommerceForm() override;

    // None before the screen is first shown.
    TLabrixECommerceSession *Session() const { return FSession; }
    // Shows the screen on entry's job, as far as it was packed, instead of asking for a pick list.
    void Riprendi(const JournalEntry &entry) { FRipresa = entry; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void StatusUpdate();
    void TakeKeyboardBack();
    template <class Frame>
    void showFrame(Frame *&frame);

    // The frames, one over the other: one shows at a time.
    ScreenLayout FFrames;
    LastScanLine *LabelUltimaLettura;
    TLabrixECommerceSession *FSession = nullptr;
    TLabrixECommerceFrame *FCurrentFrame = nullptr;
    class TLabrixECommercePkListFrame *FPkListFrame = nullptr;
    class TLabrixECommerceTipoCrtFrame *FTipoCrtFrame = nullptr;
    class TLabrixECommerceArticoliFrame *FArticoliFrame = nullptr;
    class TLabrixECommerceDettCrtFrame *FDettCrtFrame = nullptr;
    TProgressFrame *FProgressFrame = nullptr;
    std::optional<JournalEntry> FRipresa;
};
