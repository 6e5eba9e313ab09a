#pragma once

namespace wr
{
/** Which of the document readers' limits (see `StateContainer`) a document passed, when that is why it was
    not read: an intact document beyond them is refused for its size, not called damaged. */
enum class ReaderLimit
{
    none,
    depth,
    items,
    properties,
    children,
    /** The children of the document's root: its settings, and any element it holds beside them. */
    rootChildren,
    referencesInText,
    referencesInDocument
};
} // namespace wr
