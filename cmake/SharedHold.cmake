# The plug-in's message thread and the objects the VST3 and LV2 wrappers share between their instances and
# editors (the VST3 view's event handler, the LV2 editors' host loop) are held through JUCE's
# SharedResourcePointer. It counts a holder before it makes the object, so a first holder whose making ran
# short of memory left the count up with no object: from then on every holder held none (a null object, a
# message thread never made, an editor whose host loop never stopped it), until the host ended. Both
# corrected wrappers hold them instead by `SharedHold`, defined here once for both copies, whose count rises
# only once the object is made.
include(${CMAKE_CURRENT_LIST_DIR}/JuceCopies.cmake)

# Puts `SharedHold` into the caller's `text` (a wrapper that includes JUCE's juce_LinuxMessageThread.h by its
# module path), followed by `more`: C++ of the caller's own that uses it, in the same namespace. Works on the
# caller's `text`, as wr_correct does.
function(wr_insert_shared_hold more)
    set(include_line "#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>\n")
    set(hold [=[

#if JUCE_LINUX || JUCE_BSD
namespace juce
{
template <typename Shared>
class SharedHold
{
public:
    SharedHold()
    {
        auto& held = getHeld();
        const SpinLock::ScopedLockType lock (held.lock);

        if (held.count == 0)
            take (held.object);

        ++held.count;
        object = held.object;
    }

    ~SharedHold()
    {
        auto& held = getHeld();
        const SpinLock::ScopedLockType lock (held.lock);

        if (--held.count == 0)
            release (held.object);
    }

    Shared* operator->() const noexcept { return object; }

private:
    struct Held
    {
        SpinLock lock;
        Shared* object = nullptr;
        int count = 0;
    };

    template <typename Object>
    static void take (Object*& held)
    {
        held = new Object();
    }

    template <typename Object>
    static void release (Object*& held) noexcept
    {
        delete std::exchange (held, nullptr);
    }

    // The plug-in's message thread is stopped when no one holds it, and started again for the next holder,
    // never deleted: JUCE's thread posts a message (an allocation) as it is deleted, which, when the last
    // instance goes short of memory, ended the host from inside a destructor.
    static void take (MessageThread*& held)
    {
        if (held == nullptr)
            held = new MessageThread();
        else
            held->start();
    }

    static void release (MessageThread*& held) noexcept
    {
        held->stop();
    }

    static Held& getHeld()
    {
        static Held held;
        return held;
    }

    Shared* object = nullptr;

    JUCE_DECLARE_NON_COPYABLE (SharedHold)
};
]=])
    wr_correct("${include_line}" "${include_line}${hold}${more}} // namespace juce\n#endif\n")
    set(text "${text}" PARENT_SCOPE)
endfunction()
