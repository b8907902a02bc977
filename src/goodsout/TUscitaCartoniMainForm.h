#pragma once

#include "IUscitaColliGeneric.h"
#include "TWorkflowForm.h"

class TUscitaColliCartoneForm;
class TUscitaColliListaConfermaForm;
class TUscitaColliListaForm;

// Goods out by cartons: the pick list, its header for the operator to confirm, then its
// cartons one by one. In print mode each carton's shipping label is printed as it goes out.
class TUscitaCartoniMainForm final : public TWorkflowScreen<IUscitaColliGeneric>
{
    Q_OBJECT

public:
    TUscitaCartoniMainForm(QWidget *owner, bool modalitaLabrix);

    bool ModalitaLabrix() const override { return fModalitaLabrix; }
    void SituazioneUscitaColliLista() override;
    void SituazioneUscitaColliListaConferma() override;
    void SituazioneUscitaColliCartone() override;

protected:
    void CreateSteps() override;
    std::optional<ChiudiQuestion> DomandaChiudi() override;

private:
    const bool fModalitaLabrix;
    TUscitaColliListaForm *UscitaColliLista = nullptr;
    TUscitaColliListaConfermaForm *UscitaColliListaConferma = nullptr;
    TUscitaColliCartoneForm *UscitaColliCartone = nullptr;
};
