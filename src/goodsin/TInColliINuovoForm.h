#pragma once

#include "InColliINuovoGeneric.h"
#include "TWorkflowForm.h"

class TInColliINuovoBarcodeCommerceForm;
class TInColliINuovoBarcodeSpeedForm;
class TInColliINuovoDocEntrataForm;
class TInColliINuovoPalletForm;
class TInColliINuovoProdColloForm;

// The new goods in and its commerce variant: a document, a pallet, then product-package codes,
// each followed by its package, until the host has counted the document's packages. They share
// the document, pallet and product-package frames; the last step is each flow's own.
class TInColliINuovoScreen : public TWorkflowScreen<IInColliINuovoClassGeneric>
{
    Q_OBJECT

public:
    void SituazioneInColliDocEntrata() override;
    void SituazioneInColliPallet() override;
    void SituazioneInColliProdCollo() override;

protected:
    TInColliINuovoScreen(QWidget *owner, const char *objectName, const char *caption);

    void CreateSteps() override;
    // Adds the flow's last step, after the product-package step, and returns its frame.
    virtual TFrame *CreatePackageStep() = 0;
    std::optional<ChiudiQuestion> DomandaChiudi() override;

    TInColliINuovoProdColloForm *InColliINuovoProdCollo = nullptr;

private:
    TInColliINuovoDocEntrataForm *InColliINuovoDocEntrata = nullptr;
    TInColliINuovoPalletForm *InColliINuovoPallet = nullptr;
    TFrame *PackageStep = nullptr;
};

// "INuovo": each product-package code is followed by the scan of its package.
class TInColliINuovoForm final : public TInColliINuovoScreen
{
    Q_OBJECT

public:
    explicit TInColliINuovoForm(QWidget *owner);

    void SituazioneInColliBarcodeSpeed() override;

protected:
    TFrame *CreatePackageStep() override;

private:
    TInColliINuovoBarcodeSpeedForm *InColliINuovoBarcodeSpeed = nullptr;
};

// Commerce: each accepted product-package code enters its package at once, without a scan.
class TInColliCommerceForm final : public TInColliINuovoScreen
{
    Q_OBJECT

public:
    explicit TInColliCommerceForm(QWidget *owner);

    void SituazioneInColliBarcodeSpeed() override;

protected:
    TFrame *CreatePackageStep() override;

private:
    TInColliINuovoBarcodeCommerceForm *InColliINuovoBarcodeCommerce = nullptr;
};
