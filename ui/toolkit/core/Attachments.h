#pragma once

#include <memory>
#include <vector>

namespace wr
{
/** What serves one object and goes with it (a padding, a state adapter): the object holds it in its
    `Attachments`. */
class Attachment
{
public:
    virtual ~Attachment() = default;
};

/** The attachments an object holds: each is deleted with the holder, the newest first. */
class Attachments
{
public:
    Attachments() = default;
    ~Attachments() { clear(); }

    Attachments (const Attachments&) = delete;
    Attachments& operator= (const Attachments&) = delete;

    /** Takes `attachment` and hands it back. */
    template <class T> T& add (std::unique_ptr<T> attachment)
    {
        auto& added = *attachment;
        m_items.push_back (std::move (attachment));
        return added;
    }

    /** Deletes every attachment, the newest first; each is out of the list before it is deleted. */
    void clear()
    {
        while (!m_items.empty())
        {
            auto last = std::move (m_items.back());
            m_items.pop_back();
        }
    }

    std::size_t size() const noexcept { return m_items.size(); }

private:
    std::vector<std::unique_ptr<Attachment>> m_items;
};
} // namespace wr
