#include "ui/dialogs/standard/StandardDialog.h"

#include "texts/Texts.h"

namespace wr
{
Texts& getLoadedTexts()
{
    TextCatalogue::initialiseFromPreferences(); // loads once; a no-op afterwards
    return Texts::get();
}
} // namespace wr
