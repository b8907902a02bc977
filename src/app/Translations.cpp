#include "Translations.h"

void LoadFormTranslations(QWidget * /*form*/, int /*situation*/, int /*project*/)
{
    // The host's translation tables are applied here.
}
