#pragma once

#include <QString>

// What every step frame may ask of its workflow screen, whatever the workflow: its session
// record, the line saying what the last scan taken did, and the end of the workflow. A
// workflow's owner interface (IPosizPalletGeneric and its siblings) adds the Situazione...
// operations through which its frames move the screen on.
//
// The record belongs to the screen: each screen has its own from its show to its close, so
// two screens of the same workflow open at once never see each other's answers.
template <class Record>
class IWorkflowOwner
{
public:
    using SessionRecord = Record;

    virtual Record &Sessione() = 0;
    // A step's scan was taken: the screen's last-scan line says what it did (LastScanText).
    virtual void UltimaLettura(const QString &text) = 0;
    virtual void CloseOwner() = 0;

protected:
    ~IWorkflowOwner() = default;
};

// The session record of a workflow that carries nothing from step to step.
struct TNessunaSessione
{
};
