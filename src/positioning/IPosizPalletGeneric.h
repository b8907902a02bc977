#pragma once

// What the positioning frames may ask of their screen: the only way they move it on.
class IPosizPalletGeneric
{
public:
    virtual void SituazionePosizPalletPallet() = 0;
    virtual void SituazionePosizPalletPosiz() = 0;
    virtual void CloseOwner() = 0;

protected:
    ~IPosizPalletGeneric() = default;
};
