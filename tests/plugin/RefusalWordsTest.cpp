// A load refused at one of the readers' limits tells the user in its status what the document holds too
// much of, in the words its error line uses for the same thing: elements are not all settings.

#include "plugin/context/ProductTexts.h"
#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"

#include <gtest/gtest.h>

namespace wr
{
TEST (RefusalWords, TheStatusOfALimitNamesWhatItsErrorLineCounts)
{
    struct Case
    {
        ReaderLimit limit;
        const char* counted; // what the error line and the status both name
    };
    const Case cases[] = {
        {ReaderLimit::rootChildren, "more elements"},
        {ReaderLimit::items, "more elements"},
    };
    for (const auto& c : cases)
    {
        const auto line = StateContainer::describeLimit (c.limit);
        const auto status = ProductTexts::get (LoadReport::statusKeyOf (LoadReport::refusalOf (c.limit)));
        SCOPED_TRACE (line.toStdString());
        ASSERT_TRUE (line.contains (c.counted));
        EXPECT_TRUE (status.contains (c.counted)) << status;
        // The document's elements are not all settings: a refused load cannot tell which they were.
        EXPECT_FALSE (status.contains ("settings")) << status;
    }
}
} // namespace wr
