// Loads the built-in texts into the catalogue and fails when the texts file and the declared keys
// disagree (a missing text, an unused one, a placeholder name the code does not fill in, a parse error).
#include "texts/Texts.h"

#include <iostream>

using namespace wr;

int main()
{
    auto& texts = Texts::get();
    texts.initialise (TextSource{}, false);
    const bool consistent = texts.checkConsistency();
    for (const auto& message : texts.getMessages())
        std::cerr << message << "\n";
    if (!consistent || !texts.getMessages().isEmpty())
    {
        std::cerr << "The built-in texts do not match the catalogue's keys.\n";
        return 1;
    }
    return 0;
}
