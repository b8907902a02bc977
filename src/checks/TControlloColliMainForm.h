#pragma once

#include "IControlloColliGeneric.h"
#include "TWorkflowForm.h"

class TControlloColliColloForm;

// Package check: the operator scans a package and reads what the host knows of it.
class TControlloColliMainForm final : public TWorkflowScreen<IControlloColliGeneric>
{
    Q_OBJECT

public:
    explicit TControlloColliMainForm(QWidget *owner);

    void SituazioneControlloColli() override;

protected:
    void CreateSteps() override;

private:
    TControlloColliColloForm *ControlloColliCollo = nullptr;
};
