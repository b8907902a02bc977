#pragma once

#include "GoodsInMessages.h"
#include "TSessioneInColliINuovo.h"

#include <memory>

class IInColliINuovoClassGeneric;
class QWidget;

// What the package steps of the new and commerce goods in share.

// The document is complete when it expects packages, the host counts at least as many, and it
// may not take more than expected.
bool DocumentoCompleto(const TInColliINuovoDocEntrataResponse &documento);

// Asks, over frame, whether a new document comes next: "Si" goes to the document step, any
// other answer closes the screen.
void ChiediNuovoDocumento(QWidget *frame, IInColliINuovoClassGeneric *owner);

// The package request of the session's document, pallet and product; Barcode, Modalita and
// BarcodeEAN are left to the step.
TInColliInputColliRequest RichiestaCollo(const TSessioneInColliINuovo &sessione);

// A package the host took in: keeps the answer with the product it was associated with, takes
// the host's count of the document and counts one more for this screen; then the completion
// question when the document is complete, else the next product-package.
void ColloEntrato(QWidget *frame, IInColliINuovoClassGeneric *owner, std::unique_ptr<TInColliINuovoColliResponse> answer);
