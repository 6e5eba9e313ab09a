// Every entry point of the built bundles, called as a host calls them (back to back, on the host's thread)
// while the heap refuses every request the plug-in's code makes (ShortHeap.h: operator new throws
// std::bad_alloc, as a C++ heap that runs out does). No exception may leave a call, whatever it met, and each
// answers cleanly: a call the heap refused answers the format's error (the VST3 tresult is no success; LV2's
// status is an error), except where the format's answer for a failure would hurt the user (an LV2 editor's
// idle answers 0 whatever happened: its 1 closes the editor); a call the heap did not reach answers as it
// does with memory. Each call is then made again with memory, as the host goes on, and must answer as before:
// the instance has kept going. The tables list every method of every interface the wrappers hand a host
// (VST3: the factory, the component, the controller, their view and the event handler the view hands the
// host's run loop; LV2: the two descriptors and their extension data) and the exported functions.

#include "ShortHeap.h"
#include "support/HeldLibraryTurn.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

// Must come before the include below it: with it defined, JUCE's header brings in the VST3 SDK's
// declarations alone, where it would otherwise pull SDK source files into this translation unit as
// well.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// After the test framework and JUCE: X11's macros (None, Bool, Status) would rename their names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wr
{
namespace
{
    using namespace Steinberg;

    // An unset variable reads as an empty string, so a caller learns of it when the path built
    // from it leads to no library. The bytes are taken as UTF-8, since juce::String's plain
    // constructor from a char pointer expects ASCII, and a path may hold more.
    juce::String environment (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    }

    constexpr double rate = 48000.0;
    // Both the most frames the plug-in is told to expect and the length of each audio buffer, so a
    // block of this size fills the buffers exactly. It must stay 32 bits wide and keep an address:
    // the LV2 options hand out a pointer to it, typed as an atom Int.
    constexpr std::int32_t blockSize = 256;

    /** How a call's answer reads. */
    enum class Answer
    {
        /** A status (VST3 tresult, LV2 status): 0 is success, anything else the format's error. */
        status,
        /** A value, a count or an object (null or not): any answer is clean once the heap refused the call.
         */
        value,
        /** A call with nothing to answer. */
        none,
        /** An LV2 editor's idle: 0 whatever happened (a host closes an editor whose idle answers 1). */
        keepsOpen
    };

    // One row of a table. The host state travels as a plain pointer so that one runner, callEach,
    // serves both formats; the helpers vst3 and lv2 cast it back. Rows are written as brace lists,
    // so the order of the fields is part of how the tables read.
    struct Call
    {
        // Not copied: the text must outlive the row. Literals do, and unitInfoCalls keeps the
        // names it builds in a static vector for this reason. The name is also the key rowOf
        // searches by.
        const char* name;
        Answer answer;
        /** Makes the call on the host's state `host` (of the format's type), and gives its answer. */
        std::function<std::int64_t (void* host)> make;
        /** Whether the call must meet a refusal short of memory: what it answers then is what is looked at.
         */
        bool reachesTheHeap = false;
    };

    // Takes the row by value, so that a table can wrap one it writes in place, as the LV2 idle and
    // resize rows are.
    Call reachingTheHeap (Call call)
    {
        call.reachesTheHeap = true;
        return call;
    }

    // What one call short of memory came to. If it threw, the answer keeps its 0, which reads as
    // success for a status, so `threw` has to be looked at before `answer`.
    struct Outcome
    {
        bool threw = false;
        std::int64_t refusals = 0;
        std::int64_t answer = 0;
    };

    /** The most requests a call is refused: JUCE's message manager lock asks again until it is given memory.
     */
    constexpr std::int64_t mostRefusals = 10000;

    /** The call made while the heap refuses every request of the plug-in's code on this thread. */
    Outcome shortOfMemory (const Call& call, void* host)
    {
        Outcome outcome;
        // In scope for the call and for the reading of its count, so the count must be copied into
        // the outcome before the function returns.
        const host::ShortHeap heap (1, host::ShortHeap::Requests::operatorNew, mostRefusals);
        try
        {
            outcome.answer = call.make (host);
        }
        catch (...)
        {
            // Whatever type was thrown becomes a flag, so that the runner reports it under the
            // row's name instead of the exception ending the whole test.
            outcome.threw = true;
        }
        outcome.refusals = heap.refusals();
        return outcome;
    }

    /** Every call of the table, back to back, short of memory and then with memory. */
    void callEach (const std::vector<Call>& calls, void* host)
    {
        // rowOf gives the first row of a name, so a second row with the same name could not be
        // reached by it, and a failure traced by name would not tell which of the two was meant.
        std::set<std::string> names;
        for (const auto& call : calls)
        {
            SCOPED_TRACE (call.name);
            EXPECT_TRUE (names.insert (call.name).second) << "listed twice";
            // The refused call goes first, on the state the rows above left; the call with memory
            // follows on the same state. So a row has to bear being made twice in succession, and
            // many rows undo their own effect first (terminate before initialize, disconnect
            // before connect).
            const auto shortly = shortOfMemory (call, host);
            // Stops the whole table, before the call is repeated: the rows below would work on
            // objects an exception had left halfway, and their failures would say nothing of their
            // own.
            ASSERT_FALSE (shortly.threw) << "an exception left the call";
            if (call.reachesTheHeap)
            {
                // Without this a row marked as reaching the heap could pass while no request was
                // refused, which proves nothing about its failure path.
                EXPECT_GT (shortly.refusals, 0) << "the call met no refusal: its failure is not seen";
            }
            // Besides giving the answer to compare with, this makes good what the refusal left
            // undone: a createInstance that gave null is made again here, and the rows below rely
            // on the object.
            const auto answer = call.make (host);
            switch (call.answer)
            {
            // With 3 refusals the first answer must be non-zero, whatever the second call gave.
            // With none, or with all 10000, it must equal the second answer, so a method that
            // answers kNotImplemented both times passes.
            case Answer::status:
                // (A call that waited for memory until the heap gave it again may have done its work.)
                if (shortly.refusals > 0 && shortly.refusals < mostRefusals)
                {
                    EXPECT_NE (shortly.answer, 0) << "a call the heap refused answered success";
                }
                else
                {
                    EXPECT_EQ (shortly.answer, answer) << "a call the heap never refused answered otherwise";
                }
                break;
            case Answer::value:
                // Once a request was refused the first answer is not compared at all: a null
                // object and a whole one are both accepted. With no refusal the two answers must
                // be equal, for instance the same count of classes.
                if (shortly.refusals == 0)
                {
                    EXPECT_EQ (shortly.answer, answer) << "a call the heap never refused answered otherwise";
                }
                break;
            case Answer::keepsOpen:
                // Unlike a status, this is asked for even after a refusal: both answers must be 0,
                // so an idle that reports its failure to the host fails here.
                EXPECT_EQ (shortly.answer, 0) << "the host was told to close the editor";
                EXPECT_EQ (answer, 0);
                break;
            case Answer::none:
                break;
            }
        }
    }

    /** A window of the process's display for an editor to live in. */
    struct HostWindow
    {
        // A null name makes Xlib take the display from the DISPLAY variable. With no display the
        // pointer stays null and `window` stays 0; the object still exists, so a test must look at
        // `display` before it uses the rest.
        HostWindow() : display (::XOpenDisplay (nullptr))
        {
            if (display == nullptr)
                return;
            // Larger than the sizes the calls ask of an editor (about 1000 by 700), so an editor
            // fits whole. It is mapped because XGetImage fails on a window that is not viewable,
            // and the sync makes the server know the window before another connection names its id
            // as a parent.
            window = ::XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1200, 800, 0, 0, 0);
            ::XMapWindow (display, window);
            ::XSync (display, 0);
        }
        // The tests declare the window before their host, so it is destroyed after the host state
        // is. An editor still living in it would lose its parent here, which is why the tables
        // close the editor first.
        ~HostWindow()
        {
            if (display == nullptr)
                return;
            ::XDestroyWindow (display, window);
            ::XCloseDisplay (display);
        }
        ::Display* display;
        ::Window window = 0;
    };

    // Exactly one library must lie in the bundle: with none, or with two, the result is an empty
    // File, whose existsAsFile() is false, and the loading fails there instead of testing
    // whichever was found first.
    juce::File libraryIn (const juce::File& bundle)
    {
        // Searched in depth, because a VST3 bundle keeps its library in a folder for the platform
        // below Contents, while an LV2 bundle usually has it at the top.
        const auto libraries = bundle.findChildFiles (juce::File::findFiles, true, "*.so");
        return libraries.size() == 1 ? libraries[0] : juce::File();
    }

    // ---------------------------------------------------------------------------------------------------
    // VST3

    /** A host object that lives on the test's stack, longer than any call that holds it. */
    template <class Interface> struct Local : Interface
    {
        // The count is not kept: a constant 1 means a release by the plug-in can never delete an
        // object that lives on the stack. The derived class still has to supply queryInterface.
        uint32 PLUGIN_API addRef() override { return 1; }
        uint32 PLUGIN_API release() override { return 1; }
    };

    /** Whether `iid` names `Interface` or FUnknown; sets `object` to `self` so, and counts the reference. */
    template <class Interface, class Self> bool answers (const TUID iid, void** object, Self* self)
    {
        if (!FUnknownPrivate::iidEqual (iid, Interface::iid) &&
            !FUnknownPrivate::iidEqual (iid, FUnknown::iid))
            return false;
        // The caller of queryInterface owns the reference it is given, so it is counted before the
        // pointer goes out. The cast that follows matters too: the receiver reads the void pointer
        // as an Interface, so it must hold that base's address. On a refusal `object` is left for
        // the caller to null.
        self->addRef();
        *object = static_cast<Interface*> (self);
        return true;
    }

    /** A host object the plug-in may hold beyond a call: counted, and deleted with its last reference. */
    template <class Interface> class Counted : public Interface
    {
    public:
        // `release` deletes through this class, so the destructor has to be virtual for the
        // derived class's members, such as an attribute list's map, to go with it.
        virtual ~Counted() = default;
        tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
        {
            if (answers<Interface> (iid, object, this))
                return kResultOk;
            *object = nullptr;
            return kNoInterface;
        }
        uint32 PLUGIN_API addRef() override { return ++m_references; }
        uint32 PLUGIN_API release() override
        {
            // Kept in a local because the counter is a member: after `delete this` it may no
            // longer be read.
            const auto left = --m_references;
            if (left == 0)
                delete this;
            return left;
        }

    private:
        // Starts at 1, the creator's own reference: an object made with new and then released once
        // is gone, unless the plug-in added a reference in between. Atomic, since the plug-in may
        // let go of it on another thread.
        std::atomic<uint32> m_references{1};
    };

    /** A host's attribute list: integers kept, the rest refused. */
    class AttributeList : public Counted<Vst::IAttributeList>
    {
    public:
        tresult PLUGIN_API setInt (AttrID id, int64 value) override
        {
            // Setting a name again replaces its value.
            m_ints[id] = value;
            return kResultTrue;
        }
        tresult PLUGIN_API getInt (AttrID id, int64& value) override
        {
            // For a name never set the answer is kResultFalse, and `value` keeps what the caller
            // had in it.
            const auto found = m_ints.find (id);
            if (found == m_ints.end())
                return kResultFalse;
            value = found->second;
            return kResultTrue;
        }
        // From here on the other kinds of value are refused outright, and the getters leave their
        // output arguments untouched.
        tresult PLUGIN_API setFloat (AttrID, double) override { return kResultFalse; }
        tresult PLUGIN_API getFloat (AttrID, double&) override { return kResultFalse; }
        tresult PLUGIN_API setString (AttrID, const Vst::TChar*) override { return kResultFalse; }
        tresult PLUGIN_API getString (AttrID, Vst::TChar*, uint32) override { return kResultFalse; }
        tresult PLUGIN_API setBinary (AttrID, const void*, uint32) override { return kResultFalse; }
        tresult PLUGIN_API getBinary (AttrID, const void*&, uint32&) override { return kResultFalse; }

    private:
        // Keyed by string, as AttrID is a bare char pointer: a map of pointers would compare
        // addresses, and the same name passed from two places would not match.
        std::map<std::string, int64> m_ints;
    };

    // Owns its attribute list through the one reference `new` gives, and returns it in the
    // destructor. getAttributes hands the list out without adding a reference, so the plug-in may
    // use it for as long as the message lives, and longer only if it adds its own.
    class Message : public Counted<Vst::IMessage>
    {
    public:
        Message() : m_attributes (new AttributeList) {}
        ~Message() override { m_attributes->release(); }
        FIDString PLUGIN_API getMessageID() override { return m_id.c_str(); }
        // A null id is stored as an empty text, since a std::string cannot be assigned from null.
        // The text is copied, so the pointer getMessageID gave earlier is not to be used after
        // this call.
        void PLUGIN_API setMessageID (FIDString id) override { m_id = id != nullptr ? id : ""; }
        Vst::IAttributeList* PLUGIN_API getAttributes() override { return m_attributes; }

    private:
        std::string m_id;
        AttributeList* m_attributes;
    };

    /** The host application: it makes messages and attribute lists for the plug-in. */
    class Application : public Local<Vst::IHostApplication>
    {
    public:
        tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
        {
            if (answers<Vst::IHostApplication> (iid, object, this))
                return kResultOk;
            *object = nullptr;
            return kNoInterface;
        }
        tresult PLUGIN_API getName (Vst::String128 name) override
        {
            // The whole array is cleared before the text goes in, so nothing undefined is left
            // behind the name. The text is 15 characters and its terminator, 16 of the 128 units,
            // each widened from char to the 16-bit TChar by the copy.
            std::fill (name, name + 128, Vst::TChar{0});
            const char text[] = "Host calls test";
            std::copy (std::begin (text), std::end (text), name);
            return kResultOk;
        }
        tresult PLUGIN_API createInstance (TUID cid, TUID iid, void** object) override
        {
            // Class and interface must both match. The new object's first reference passes to the
            // plug-in, which has to release it. The `new` stands in this program's code, not the
            // plug-in's, so these objects can still be made while the plug-in's own requests are
            // refused.
            if (FUnknownPrivate::iidEqual (cid, Vst::IMessage::iid) &&
                FUnknownPrivate::iidEqual (iid, Vst::IMessage::iid))
                *object = static_cast<Vst::IMessage*> (new Message);
            else if (FUnknownPrivate::iidEqual (cid, Vst::IAttributeList::iid) &&
                     FUnknownPrivate::iidEqual (iid, Vst::IAttributeList::iid))
                *object = static_cast<Vst::IAttributeList*> (new AttributeList);
            else
            {
                *object = nullptr;
                return kResultFalse;
            }
            return kResultOk;
        }
    };

    /** The host's component handler: it takes every edit. */
    class ComponentHandler : public Local<Vst::IComponentHandler>
    {
    public:
        tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
        {
            if (answers<Vst::IComponentHandler> (iid, object, this))
                return kResultOk;
            *object = nullptr;
            return kNoInterface;
        }
        // Accepted and forgotten: nothing checks that each edit is begun and ended, and a restart
        // asked for by the plug-in is not carried out.
        tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
        tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
        tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }
        tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }
    };

    /** The host's frame of the view, and its run loop: the view's event handler, registered for the plug-in's
        file descriptors, is called when the host's loop turns. */
    class Frame : public IPlugFrame, public Linux::IRunLoop
    {
    public:
        tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
        {
            // The class has two bases that each derive from FUnknown, so a cast to FUnknown itself
            // would be ambiguous: the IPlugFrame side stands for it. Each interface must be given
            // as the address of its own base, as the two differ.
            if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) ||
                FUnknownPrivate::iidEqual (iid, FUnknown::iid))
                *object = static_cast<IPlugFrame*> (this);
            else if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
                *object = static_cast<Linux::IRunLoop*> (this);
            else
            {
                *object = nullptr;
                return kNoInterface;
            }
            return kResultOk;
        }
        uint32 PLUGIN_API addRef() override { return 1; }
        uint32 PLUGIN_API release() override { return 1; }

        tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* size) override
        {
            // Answers the plug-in's request at once by calling back into the view, so onSize runs
            // inside the plug-in's own call to resizeView. A null view or size is turned down
            // before either is used.
            return view != nullptr && size != nullptr ? view->onSize (size) : kInvalidArgument;
        }
        tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler,
                                                 Linux::FileDescriptor fd) override
        {
            // One entry for each pair of handler and descriptor, so a handler may appear several
            // times. No reference is added: the entry is good until the plug-in unregisters the
            // handler.
            handlers.emplace_back (handler, fd);
            return kResultTrue;
        }
        tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
        {
            // Removes the handler with all its descriptors: registered for descriptors 7 and 9,
            // both entries go in this one call. A handler that is not in the list changes nothing,
            // and the answer is still success.
            handlers.erase (std::remove_if (handlers.begin(), handlers.end(),
                                            [handler] (const auto& entry) { return entry.first == handler; }),
                            handlers.end());
            return kResultTrue;
        }
        tresult PLUGIN_API registerTimer (Linux::ITimerHandler*, Linux::TimerInterval) override
        {
            // With no timers offered, file descriptors are the one way this run loop calls the
            // plug-in, through `handlers`.
            return kNotImplemented;
        }
        tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler*) override { return kNotImplemented; }

        // Open to the tests: the onFDIsSet rows walk it to play the loop's turn, and the
        // first-calls test looks whether anything was registered.
        std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> handlers;
    };

    /** What a VST3 host holds of the bundle's plug-in while it calls it. */
    struct Vst3Host
    {
        // Rows hand results to later rows through this struct. `factory`, `component`,
        // `controller` and `view` each own a reference, exchanged through `replace`; `factory2`,
        // `factory3` and `processor` are borrowed from those and owe no release.
        void* library = nullptr;
        IPluginFactory* factory = nullptr;
        IPluginFactory2* factory2 = nullptr;
        IPluginFactory3* factory3 = nullptr;
        // Both ids are filled by the getClassInfo row and read by the rows that create the
        // component and the controller, so that row has to run before them.
        TUID componentId{};
        TUID controllerId{};
        Vst::IComponent* component = nullptr;
        // Borrowed from `component`, so it is set to null wherever the component is replaced or
        // released, and filled again by the component's queryInterface row.
        Vst::IAudioProcessor* processor = nullptr;
        Vst::IEditController* controller = nullptr;
        IPlugView* view = nullptr;
        // The application, the frame and the handler are members that the plug-in is given plain
        // pointers to, so this struct has to stay where it is and outlive the plug-in's objects.
        Application application;
        Frame frame;
        ComponentHandler handler;
        // Written by IComponent::getState, then read by IComponent::setState and by the
        // controller's setComponentState: the three rows belong in that order.
        MemoryStream state;
        ::Window parent = 0;
        // The samples of each channel. Pointers into the inner vectors are handed out while the
        // outer one still grows; that holds because a moved vector keeps its storage, so the
        // samples stay at their address.
        std::vector<std::vector<float>> channels;
        std::vector<std::vector<float*>> busChannels;
        std::vector<Vst::AudioBusBuffers> inputs, outputs;

        // Gives a borrowed pointer: the reference queryInterface added is returned at once, and
        // the result is good while `object` itself is held. Callers must not release it. A null
        // object, or an interface it does not have, gives null.
        template <class Interface> Interface* as (FUnknown* object)
        {
            Interface* result = nullptr;
            if (object == nullptr ||
                object->queryInterface (Interface::iid, reinterpret_cast<void**> (&result)) != kResultOk)
                return nullptr;
            result->release(); // held by `object`
            return result;
        }
        Vst::IComponent& comp() { return *component; }
        Vst::IEditController& edit() { return *controller; }
    };

    // The cast is unchecked: a VST3 row has to be given the address of a Vst3Host, as callEach and
    // the direct calls of `make` do.
    Vst3Host& vst3 (void* host)
    {
        return *static_cast<Vst3Host*> (host);
    }

    /** A row whose call returns a tresult. */
    template <class Make> Call status (const char* name, Make make)
    {
        // `make` is captured by copy, as the row outlives this call. The result is widened to 64
        // bits, so a negative error code keeps its sign and an unsigned 32-bit value stays
        // positive.
        return {name, Answer::status, [make] (void* host) -> std::int64_t { return make (vst3 (host)); }};
    }
    template <class Make> Call value (const char* name, Make make)
    {
        return {name, Answer::value, [make] (void* host) -> std::int64_t { return make (vst3 (host)); }};
    }
    template <class Make> Call none (const char* name, Make make)
    {
        return {name, Answer::none,
                [make] (void* host) -> std::int64_t
                {
                    make (vst3 (host));
                    // A row must return something for the shared signature; callEach does not look
                    // at the answer of such a row.
                    return 0;
                }};
    }

    /** Replaces what `slot` holds with what `make` creates, releasing the old object. */
    template <class Interface, class Make> std::int64_t replace (Interface*& slot, Make make)
    {
        // The old object is released before the new one is made, so the slot never owns two. When
        // `make` gives null the slot ends empty and the answer is 0, which is how the release rows
        // let go of an object for good.
        if (slot != nullptr)
            slot->release();
        slot = make();
        return slot != nullptr ? 1 : 0;
    }

    /** A status as 0 for success, whatever success the call gave (kResultOk and kResultTrue are one value).
     */
    std::int64_t of (tresult result)
    {
        // Nothing is mapped: error codes pass through as they are. The conversion gives the
        // branches of a row's lambda one type, so that it can stand beside
        // std::int64_t{kNoInterface}.
        return result;
    }

    /** The unit info calls of one object. */
    template <class Object> std::vector<Call> unitInfoCalls (const char* who, Object object)
    {
        // `object` is a function and not a pointer: it asks for the interface at each call, so a
        // row works on the component or controller held at that time and not on the one there when
        // the table was built.
        const std::string prefix = std::string (who) + " IUnitInfo::";
        static std::vector<std::string> names; // the rows' names live as long as the program
        auto name = [&] (const char* method) { return names.emplace_back (prefix + method).c_str(); };
        // The rows keep c_str() pointers, so the texts may not move. The 12 names of one call fit
        // in the 16 places reserved, so none of them moves while the rows are built. Names of an
        // earlier call may be moved by this reserve, but their text stays: at over 22 characters
        // each, they are kept on the heap, and a moved string takes that buffer along.
        names.reserve (names.size() + 16);
        return {
            value (name ("getUnitCount"), [object] (Vst3Host& h) { return object (h)->getUnitCount(); }),
            status (name ("getUnitInfo"),
                    [object] (Vst3Host& h)
                    {
                        // Zeroed first, so the plug-in starts from defined contents even if it
                        // fills just a part.
                        Vst::UnitInfo info{};
                        return of (object (h)->getUnitInfo (0, info));
                    }),
            value (name ("getProgramListCount"),
                   [object] (Vst3Host& h) { return object (h)->getProgramListCount(); }),
            status (name ("getProgramListInfo"),
                    [object] (Vst3Host& h)
                    {
                        Vst::ProgramListInfo info{};
                        return of (object (h)->getProgramListInfo (0, info));
                    }),
            status (name ("getProgramName"),
                    [object] (Vst3Host& h)
                    {
                        // The row need not succeed: it asks about a list that stands for no list.
                        // What counts is that the answer is the same with and without refusals in
                        // play, or an error if one was met.
                        Vst::String128 text{};
                        return of (object (h)->getProgramName (Vst::kNoProgramListId, 0, text));
                    }),
            status (name ("getProgramInfo"),
                    [object] (Vst3Host& h)
                    {
                        Vst::String128 text{};
                        return of (object (h)->getProgramInfo (0, 0, "Name", text));
                    }),
            status (name ("hasProgramPitchNames"),
                    [object] (Vst3Host& h) { return of (object (h)->hasProgramPitchNames (0, 0)); }),
            status (name ("getProgramPitchName"),
                    [object] (Vst3Host& h)
                    {
                        Vst::String128 text{};
                        return of (object (h)->getProgramPitchName (0, 0, 60, text));
                    }),
            value (name ("getSelectedUnit"),
                   [object] (Vst3Host& h) { return object (h)->getSelectedUnit(); }),
            status (name ("selectUnit"),
                    [object] (Vst3Host& h) { return of (object (h)->selectUnit (Vst::kRootUnitId)); }),
            status (name ("getUnitByBus"),
                    [object] (Vst3Host& h)
                    {
                        Vst::UnitID unit = 0;
                        return of (object (h)->getUnitByBus (Vst::kAudio, Vst::kInput, 0, 0, unit));
                    }),
            status (name ("setUnitProgramData"),
                    [object] (Vst3Host& h)
                    {
                        // An empty stream: a plug-in that reads program data from it meets its end
                        // at the first byte.
                        MemoryStream data;
                        return of (object (h)->setUnitProgramData (0, 0, &data));
                    }),
        };
    }

    /** The bus buffers for every bus of the component, as the arrangements say, and a block of them. */
    tresult processBlock (Vst3Host& h)
    {
        auto& c = h.comp();
        // The buffers are laid out at the first block and used again for later ones, so the bus
        // layout has to be final by then: the setBusArrangements row comes earlier.
        if (h.inputs.empty() && h.outputs.empty())
        {
            // All input buses first, then all output buses. The loop that hands out the pointer
            // arrays below goes through them in this same order.
            for (const auto direction : {Vst::kInput, Vst::kOutput})
            {
                auto& buses = direction == Vst::kInput ? h.inputs : h.outputs;
                for (int32 bus = 0; bus < c.getBusCount (Vst::kAudio, direction); ++bus)
                {
                    Vst::SpeakerArrangement arrangement = 0;
                    // The status is not looked at: if the call fails, the arrangement stays 0,
                    // which counts as no channels, and the bus gets no buffers.
                    h.processor->getBusArrangement (direction, bus, arrangement);
                    const auto count = Vst::SpeakerArr::getChannelCount (arrangement);
                    auto& pointers = h.busChannels.emplace_back();
                    for (int channel = 0; channel < count; ++channel)
                        pointers.push_back (h.channels.emplace_back (blockSize, 0.0f).data());
                    Vst::AudioBusBuffers buffers{};
                    buffers.numChannels = count;
                    buses.push_back (buffers);
                }
            }
            // A second pass, made when each bus's pointer list is complete, since a list that
            // still grows may change its address. With one stereo input and one stereo output
            // there are 4 channels and 2 lists: inputs[0] takes list 0 and outputs[0] takes list
            // 1.
            size_t next = 0;
            for (auto* buses : {&h.inputs, &h.outputs})
                for (auto& buffers : *buses)
                    buffers.channelBuffers32 = h.busChannels[next++].data();
        }
        // Its constructor leaves parameter changes, events and the process context null, and they
        // stay so: the plug-in is run with audio alone.
        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = blockSize;
        data.numInputs = static_cast<int32> (h.inputs.size());
        data.numOutputs = static_cast<int32> (h.outputs.size());
        data.inputs = h.inputs.data();
        data.outputs = h.outputs.data();
        return h.processor->process (data);
    }

    // The order of the rows is the order of a host's calls, and each builds on what the ones above
    // left: the class ids before the instances, the processor's interface before its set-up, the
    // set-up before the first block. A row moved up may find a null pointer in the host state.
    std::vector<Call> vst3Calls()
    {
        using Host = Vst3Host;
        auto component = [] (Host& h) { return h.as<Vst::IUnitInfo> (h.component); };
        auto controller = [] (Host& h) { return h.as<Vst::IUnitInfo> (h.controller); };
        std::vector<Call> calls = {
            // The module and its factory.
            value ("GetPluginFactory",
                   [] (Host& h)
                   {
                       using Entry = IPluginFactory*(PLUGIN_API*)();
                       const auto entry = reinterpret_cast<Entry> (::dlsym (h.library, "GetPluginFactory"));
                       // Asking for the factory again gives another reference, so the one held
                       // from the call before is released first.
                       return replace (h.factory, [&] { return entry(); });
                   }),
            status ("IPluginFactory::queryInterface",
                    [] (Host& h)
                    {
                        FUnknown* object = nullptr;
                        const auto result = h.factory->queryInterface (IPluginFactory3::iid,
                                                                       reinterpret_cast<void**> (&object));
                        // The reference is returned whatever the status says; a refused call
                        // leaves `object` null.
                        if (object != nullptr)
                            object->release();
                        return of (result);
                    }),
            status ("IPluginFactory::getFactoryInfo",
                    [] (Host& h)
                    {
                        PFactoryInfo info;
                        return of (h.factory->getFactoryInfo (&info));
                    }),
            value ("IPluginFactory::countClasses", [] (Host& h) { return h.factory->countClasses(); }),
            status ("IPluginFactory::getClassInfo",
                    [] (Host& h)
                    {
                        // Stops at the first class that cannot be read, and the ids found until
                        // then stay. The call with memory goes through all classes again, so the
                        // ids are whole for the rows below.
                        for (int32 i = 0; i < h.factory->countClasses(); ++i)
                        {
                            PClassInfo info;
                            if (h.factory->getClassInfo (i, &info) != kResultOk)
                                return kResultFalse;
                            if (std::strcmp (info.category, kVstAudioEffectClass) == 0)
                                std::memcpy (h.componentId, info.cid, sizeof (TUID));
                            if (std::strcmp (info.category, kVstComponentControllerClass) == 0)
                                std::memcpy (h.controllerId, info.cid, sizeof (TUID));
                        }
                        return kResultOk;
                    }),
            status ("IPluginFactory2::getClassInfo2",
                    [] (Host& h)
                    {
                        // Borrowed from the factory and kept in the host. A factory without the
                        // interface gives kNoInterface, so that its absence reads as an error and
                        // not as a crash.
                        h.factory2 = h.as<IPluginFactory2> (h.factory);
                        PClassInfo2 info;
                        return h.factory2 != nullptr ? of (h.factory2->getClassInfo2 (0, &info))
                                                     : std::int64_t{kNoInterface};
                    }),
            status ("IPluginFactory3::getClassInfoUnicode",
                    [] (Host& h)
                    {
                        // Not for this row alone: the setHostContext row after it calls through
                        // `factory3` without asking for it again.
                        h.factory3 = h.as<IPluginFactory3> (h.factory);
                        PClassInfoW info;
                        return h.factory3 != nullptr ? of (h.factory3->getClassInfoUnicode (0, &info))
                                                     : std::int64_t{kNoInterface};
                    }),
            status ("IPluginFactory3::setHostContext",
                    [] (Host& h) { return of (h.factory3->setHostContext (&h.application)); }),
            value ("IPluginFactory::createInstance",
                   [] (Host& h)
                   {
                       // `replace` releases the component this pointer is borrowed from, so it is
                       // cleared first; the queryInterface row below fills it for the new
                       // component.
                       h.processor = nullptr;
                       return replace (h.component,
                                       [&]
                                       {
                                           void* object = nullptr;
                                           // The status is dropped because `object` tells as much:
                                           // it starts null, and a creation that failed leaves the
                                           // slot empty and answers 0.
                                           h.factory->createInstance (h.componentId, Vst::IComponent::iid,
                                                                      &object);
                                           return static_cast<Vst::IComponent*> (object);
                                       });
                   }),
            // The component.
            status ("IComponent FUnknown::queryInterface",
                    [] (Host& h)
                    {
                        // The rows on IAudioProcessor call through this pointer, so this row must
                        // come before them.
                        h.processor = h.as<Vst::IAudioProcessor> (h.component);
                        return h.processor != nullptr ? std::int64_t{kResultOk} : std::int64_t{kNoInterface};
                    }),
            value ("IComponent FUnknown::addRef",
                   [] (Host& h)
                   {
                       // One reference up and one down, which leaves the count as it was. The host
                       // still holds its own, so what release reports should be above 0, giving 1.
                       h.component->addRef();
                       return h.component->release() > 0 ? 1 : 0;
                   }),
            status ("IComponent IPluginBase::initialize",
                    [] (Host& h)
                    {
                        // The row is made twice, and a component already initialized must be
                        // terminated before it is initialized again. Its answer is not looked at,
                        // as the first time there may be nothing to end.
                        h.comp().terminate();
                        return of (h.comp().initialize (&h.application));
                    }),
            status ("IComponent::getControllerClassId",
                    [] (Host& h)
                    {
                        TUID id{};
                        const auto result = h.comp().getControllerClassId (id);
                        // An id that differs from the controller class the factory listed turns a
                        // success into kResultFalse. An error of the call itself is passed on as
                        // it is.
                        return result == kResultOk && std::memcmp (id, h.controllerId, sizeof (TUID)) != 0
                                   ? kResultFalse
                                   : result;
                    }),
            value ("IEditController createInstance",
                   [] (Host& h)
                   {
                       // The controller is an object of its own, made from the factory by its
                       // class id; the connect rows then introduce it and the component to each
                       // other.
                       return replace (h.controller,
                                       [&]
                                       {
                                           void* object = nullptr;
                                           h.factory->createInstance (h.controllerId,
                                                                      Vst::IEditController::iid, &object);
                                           return static_cast<Vst::IEditController*> (object);
                                       });
                   }),
            status ("IEditController IPluginBase::initialize",
                    [] (Host& h)
                    {
                        h.edit().terminate();
                        return of (h.edit().initialize (&h.application));
                    }),
            status ("IComponent IConnectionPoint::connect",
                    [] (Host& h)
                    {
                        // Undone first, so that connecting for a second time starts from an
                        // unconnected pair. The other direction is left alone: each object is told
                        // of its peer by a row of its own.
                        h.as<Vst::IConnectionPoint> (h.component)
                            ->disconnect (h.as<Vst::IConnectionPoint> (h.controller));
                        return of (h.as<Vst::IConnectionPoint> (h.component)
                                       ->connect (h.as<Vst::IConnectionPoint> (h.controller)));
                    }),
            status ("IEditController IConnectionPoint::connect",
                    [] (Host& h)
                    {
                        h.as<Vst::IConnectionPoint> (h.controller)
                            ->disconnect (h.as<Vst::IConnectionPoint> (h.component));
                        return of (h.as<Vst::IConnectionPoint> (h.controller)
                                       ->connect (h.as<Vst::IConnectionPoint> (h.component)));
                    }),
            status ("IComponent IConnectionPoint::notify",
                    [] (Host& h)
                    {
                        // Made with new and not placed on the stack, because the plug-in may add a
                        // reference and keep the message beyond notify. The release below gives up
                        // the host's reference alone.
                        auto* message = new Message;
                        message->setMessageID ("host");
                        const auto result = h.as<Vst::IConnectionPoint> (h.component)->notify (message);
                        message->release();
                        return of (result);
                    }),
            status ("IEditController IConnectionPoint::notify",
                    [] (Host& h)
                    {
                        auto* message = new Message;
                        message->setMessageID ("host");
                        const auto result = h.as<Vst::IConnectionPoint> (h.controller)->notify (message);
                        message->release();
                        return of (result);
                    }),
            status ("IEditController::setComponentHandler",
                    [] (Host& h) { return of (h.edit().setComponentHandler (&h.handler)); }),
            value ("IComponent::getBusCount",
                   [] (Host& h) { return h.comp().getBusCount (Vst::kAudio, Vst::kInput); }),
            status ("IComponent::getBusInfo",
                    [] (Host& h)
                    {
                        Vst::BusInfo info{};
                        return of (h.comp().getBusInfo (Vst::kAudio, Vst::kOutput, 0, info));
                    }),
            status ("IComponent::getRoutingInfo",
                    [] (Host& h)
                    {
                        Vst::RoutingInfo in{}, out{};
                        return of (h.comp().getRoutingInfo (in, out));
                    }),
            status ("IComponent::setIoMode", [] (Host& h) { return of (h.comp().setIoMode (Vst::kSimple)); }),
            status ("IComponent::activateBus",
                    [] (Host& h) { return of (h.comp().activateBus (Vst::kAudio, Vst::kOutput, 0, true)); }),
            status ("IAudioProcessor::getBusArrangement",
                    [] (Host& h)
                    {
                        Vst::SpeakerArrangement a = 0;
                        return of (h.processor->getBusArrangement (Vst::kOutput, 0, a));
                    }),
            status ("IAudioProcessor::setBusArrangements",
                    [] (Host& h)
                    {
                        // Asks for the arrangements the component already has and sets those same
                        // ones, bus by bus, so the request is one it should know, whatever channel
                        // layouts it supports.
                        std::vector<Vst::SpeakerArrangement> ins, outs;
                        for (const auto direction : {Vst::kInput, Vst::kOutput})
                            for (int32 bus = 0; bus < h.comp().getBusCount (Vst::kAudio, direction); ++bus)
                            {
                                Vst::SpeakerArrangement a = 0;
                                h.processor->getBusArrangement (direction, bus, a);
                                (direction == Vst::kInput ? ins : outs).push_back (a);
                            }
                        return of (
                            h.processor->setBusArrangements (ins.data(), static_cast<int32> (ins.size()),
                                                             outs.data(), static_cast<int32> (outs.size())));
                    }),
            status ("IAudioProcessor::canProcessSampleSize",
                    [] (Host& h) { return of (h.processor->canProcessSampleSize (Vst::kSample32)); }),
            status ("IAudioProcessor::setupProcessing",
                    [] (Host& h)
                    {
                        // The block length here has to be no less than what processBlock passes as
                        // numSamples; both use blockSize.
                        Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, blockSize, rate};
                        return of (h.processor->setupProcessing (setup));
                    }),
            value ("IProcessContextRequirements::getProcessContextRequirements",
                   [] (Host& h)
                   {
                       // The interface is optional. All bits set marks its absence, and being
                       // unsigned it is widened to 4294967295 and not to -1.
                       auto* requirements = h.as<Vst::IProcessContextRequirements> (h.component);
                       return requirements != nullptr ? requirements->getProcessContextRequirements()
                                                      : 0xffffffffu;
                   }),
            status ("IComponent::getState",
                    [] (Host& h)
                    {
                        // Emptied and rewound, so that what a refused attempt wrote does not lie
                        // under or behind the state written with memory, which is the one the next
                        // two rows read.
                        h.state.setSize (0);
                        h.state.seek (0, IBStream::kIBSeekSet, nullptr);
                        return of (h.comp().getState (&h.state));
                    }),
            status ("IComponent::setState",
                    [] (Host& h)
                    {
                        // The save, and each reading before this one, left the position behind the
                        // data: without the rewind the plug-in would read from the end and find
                        // nothing.
                        h.state.seek (0, IBStream::kIBSeekSet, nullptr);
                        return of (h.comp().setState (&h.state));
                    }),
            status ("IEditController::setComponentState",
                    [] (Host& h)
                    {
                        // The controller is given the component's state, as a host does to bring
                        // the two in line, and not a state the controller saved itself.
                        h.state.seek (0, IBStream::kIBSeekSet, nullptr);
                        return of (h.edit().setComponentState (&h.state));
                    }),
            status ("IEditController::getState",
                    [] (Host& h)
                    {
                        MemoryStream s;
                        return of (h.edit().getState (&s));
                    }),
            status ("IEditController::setState",
                    [] (Host& h)
                    {
                        // An empty stream on purpose of the row: the controller is asked to
                        // restore from nothing, and its answer is compared with its answer under
                        // refusal.
                        MemoryStream s;
                        return of (h.edit().setState (&s));
                    }),
            status ("IComponent::setActive",
                    [] (Host& h)
                    {
                        // Switched off first, so that switching on is a real change in both
                        // makings. It leaves the component active, as the processing rows below
                        // need it.
                        h.comp().setActive (false);
                        return of (h.comp().setActive (true));
                    }),
            status ("IAudioProcessor::setProcessing",
                    [] (Host& h) { return of (h.processor->setProcessing (true)); }),
            status ("IAudioProcessor::process", [] (Host& h) { return of (processBlock (h)); }),
            value ("IAudioProcessor::getLatencySamples",
                   [] (Host& h) { return h.processor->getLatencySamples(); }),
            value ("IAudioProcessor::getTailSamples", [] (Host& h) { return h.processor->getTailSamples(); }),
            // The controller.
            value ("IEditController::getParameterCount",
                   [] (Host& h) { return h.edit().getParameterCount(); }),
            status ("IEditController::getParameterInfo",
                    [] (Host& h)
                    {
                        Vst::ParameterInfo info{};
                        return of (h.edit().getParameterInfo (0, info));
                    }),
            status ("IEditController::getParamStringByValue",
                    [] (Host& h)
                    {
                        Vst::ParameterInfo info{};
                        // Takes the first parameter's id from the controller instead of assuming
                        // one. The status is not looked at: had the call failed, the id would be
                        // the 0 of the zeroed struct.
                        h.edit().getParameterInfo (0, info);
                        Vst::String128 text{};
                        return of (h.edit().getParamStringByValue (info.id, 0.5, text));
                    }),
            status ("IEditController::getParamValueByString",
                    [] (Host& h)
                    {
                        Vst::ParameterInfo info{};
                        h.edit().getParameterInfo (0, info);
                        // The text "0.5", spelled unit by unit as a String128 holds 16-bit
                        // characters, with its terminator.
                        Vst::String128 text{'0', '.', '5', 0};
                        Vst::ParamValue v = 0;
                        return of (h.edit().getParamValueByString (info.id, text, v));
                    }),
            value ("IEditController::normalizedParamToPlain",
                   [] (Host& h)
                   {
                       Vst::ParameterInfo info{};
                       h.edit().getParameterInfo (0, info);
                       // The answer is a whole number, so the value is scaled to keep three
                       // decimals: 0.5 becomes 500, where a plain cast would give 0 and hide a
                       // difference.
                       return static_cast<std::int64_t> (1000 *
                                                         h.edit().normalizedParamToPlain (info.id, 0.5));
                   }),
            value ("IEditController::plainParamToNormalized",
                   [] (Host& h)
                   {
                       Vst::ParameterInfo info{};
                       h.edit().getParameterInfo (0, info);
                       // The same scaling as above, the other way round: here 0.5 is taken as a
                       // plain value and the result is a normalized one.
                       return static_cast<std::int64_t> (1000 *
                                                         h.edit().plainParamToNormalized (info.id, 0.5));
                   }),
            status ("IEditController::setParamNormalized",
                    [] (Host& h)
                    {
                        Vst::ParameterInfo info{};
                        h.edit().getParameterInfo (0, info);
                        // Sets the default, so this row does not leave the plug-in in an unusual
                        // setting for the rows that follow.
                        return of (h.edit().setParamNormalized (info.id, info.defaultNormalizedValue));
                    }),
            value ("IEditController::getParamNormalized",
                   [] (Host& h)
                   {
                       Vst::ParameterInfo info{};
                       h.edit().getParameterInfo (0, info);
                       // Reads the parameter the row above set: a default of 0.25 would read as
                       // 250.
                       return static_cast<std::int64_t> (1000 * h.edit().getParamNormalized (info.id));
                   }),
            status (
                "IEditController2::setKnobMode", [] (Host& h)
                { return of (h.as<Vst::IEditController2> (h.controller)->setKnobMode (Vst::kLinearMode)); }),
            status ("IEditController2::openHelp", [] (Host& h)
                    { return of (h.as<Vst::IEditController2> (h.controller)->openHelp (true)); }),
            status ("IEditController2::openAboutBox", [] (Host& h)
                    { return of (h.as<Vst::IEditController2> (h.controller)->openAboutBox (true)); }),
            status ("IMidiMapping::getMidiControllerAssignment",
                    [] (Host& h)
                    {
                        Vst::ParamID id = 0;
                        return of (h.as<Vst::IMidiMapping> (h.controller)
                                       ->getMidiControllerAssignment (0, 0, Vst::kCtrlModWheel, id));
                    }),
            status ("IInfoListener::setChannelContextInfos",
                    [] (Host& h)
                    {
                        // The list is empty, and its getters answer kResultFalse for a name never
                        // set, so the plug-in is told of a channel about which nothing is known.
                        auto* list = new AttributeList;
                        const auto result = h.as<Vst::ChannelContext::IInfoListener> (h.controller)
                                                ->setChannelContextInfos (list);
                        list->release();
                        return of (result);
                    }),
            none ("IEditController IDependent::update",
                  [] (Host& h) { h.as<IDependent> (h.controller)->update (nullptr, IDependent::kChanged); }),
            // The view.
            value ("IEditController::createView",
                   [] (Host& h) {
                       // The view comes with a reference for the host. In the second making the
                       // view of the first is released before the new one is asked for, while it
                       // is not yet attached to a window.
                       return replace (h.view, [&] { return h.edit().createView (Vst::ViewType::kEditor); });
                   }),
            status ("IPlugView::isPlatformTypeSupported", [] (Host& h)
                    { return of (h.view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID)); }),
            status ("IPlugView::setFrame", [] (Host& h) { return of (h.view->setFrame (&h.frame)); }),
            status ("IPlugView::attached",
                    [] (Host& h)
                    {
                        // Taken out of the window first, so that a view attached by the refused
                        // making is not attached twice. The X11 window type passes the window's id
                        // itself in the pointer argument, hence the cast of a number.
                        h.view->removed();
                        return of (h.view->attached (reinterpret_cast<void*> (h.parent),
                                                     kPlatformTypeX11EmbedWindowID));
                    }),
            none ("IEventHandler::onFDIsSet",
                  [] (Host& h)
                  {
                      // Walks a copy of the list: a handler may register or unregister from inside
                      // onFDIsSet, and that would change the vector under the loop.
                      for (const auto& [handler, fd] : std::vector (h.frame.handlers))
                          handler->onFDIsSet (fd);
                  }),
            status ("IPlugView::getSize",
                    [] (Host& h)
                    {
                        ViewRect r;
                        return of (h.view->getSize (&r));
                    }),
            status ("IPlugView::canResize", [] (Host& h) { return of (h.view->canResize()); }),
            status ("IPlugView::checkSizeConstraint",
                    [] (Host& h)
                    {
                        ViewRect r{0, 0, 1000, 700};
                        return of (h.view->checkSizeConstraint (&r));
                    }),
            status ("IPlugView::onSize",
                    [] (Host& h)
                    {
                        // Starts from a size the view has agreed to, widens it by 16 and has it
                        // corrected again. The size passed on is thus one the view accepts, and a
                        // different one wherever its constraint leaves room for the change.
                        ViewRect r{0, 0, 1000, 700};
                        h.view->checkSizeConstraint (&r);
                        r.right += 16;
                        h.view->checkSizeConstraint (&r);
                        return of (h.view->onSize (&r));
                    }),
            status ("IPlugViewContentScaleSupport::setContentScaleFactor",
                    [] (Host& h)
                    {
                        // Scale support is an optional interface of the view; without it the row
                        // gives kNoInterface both times.
                        auto* scale = h.as<IPlugViewContentScaleSupport> (h.view);
                        return scale != nullptr ? of (scale->setContentScaleFactor (1.5f))
                                                : std::int64_t{kNoInterface};
                    }),
            status ("IPlugView::onWheel", [] (Host& h) { return of (h.view->onWheel (1.0f)); }),
            status ("IPlugView::onKeyDown", [] (Host& h) { return of (h.view->onKeyDown ('a', 0, 0)); }),
            status ("IPlugView::onKeyUp", [] (Host& h) { return of (h.view->onKeyUp ('a', 0, 0)); }),
            status ("IPlugView::onFocus", [] (Host& h) { return of (h.view->onFocus (true)); }),
            none ("IPlugView IDependent::update",
                  [] (Host& h) { h.as<IDependent> (h.view)->update (nullptr, IDependent::kChanged); }),
            none ("IEventHandler::onFDIsSet after a resize",
                  [] (Host& h)
                  {
                      // The same walk as the earlier onFDIsSet row, under a name of its own since
                      // names may not repeat. It runs here for what the resize and the new scale
                      // have posted to the plug-in's loop.
                      for (const auto& [handler, fd] : std::vector (h.frame.handlers))
                          handler->onFDIsSet (fd);
                  }),
            // A teardown: what it cannot get memory for it skips, and the window is gone all the same, so
            // success is as clean an answer as failure.
            value ("IPlugView::removed",
                   [] (Host& h)
                   {
                       // The answer is kept before the view is attached again. Attaching gives the
                       // second making, and the release row after it, a view that has a window to
                       // leave.
                       const auto result = h.view->removed();
                       h.view->attached (reinterpret_cast<void*> (h.parent), kPlatformTypeX11EmbedWindowID);
                       return of (result);
                   }),
            value ("IPlugView FUnknown::release",
                   [] (Host& h)
                   {
                       // In the second making the view is already gone, as the first released it:
                       // both then answer 0.
                       if (h.view == nullptr)
                           return std::int64_t{0};
                       // A host's closing order: out of the window, then the frame taken away
                       // while the view still exists to let go of it, then the last reference. The
                       // answer is that of `replace` with null, which is 0.
                       h.view->removed();
                       h.view->setFrame (nullptr);
                       return replace (h.view, [] { return static_cast<IPlugView*> (nullptr); });
                   }),
        };
        // The unit rows stand here, after the view's rows and before the ending ones, because they
        // need a component and a controller that are still alive and initialized.
        for (auto&& call : unitInfoCalls ("IComponent", component))
            calls.push_back (std::move (call));
        for (auto&& call : unitInfoCalls ("IEditController", controller))
            calls.push_back (std::move (call));
        // Kept apart from the list above so that the unit rows can go between them. From here on
        // the rows take the plug-in down: processing, activity, connections, the controller, then
        // the component.
        const std::vector<Call> ending = {
            status ("IAudioProcessor::setProcessing off",
                    [] (Host& h) { return of (h.processor->setProcessing (false)); }),
            status ("IComponent::setActive off", [] (Host& h) { return of (h.comp().setActive (false)); }),
            status ("IComponent IConnectionPoint::disconnect",
                    [] (Host& h)
                    {
                        const auto result = h.as<Vst::IConnectionPoint> (h.component)
                                                ->disconnect (h.as<Vst::IConnectionPoint> (h.controller));
                        // Connected again, so that the second making has a connection to break.
                        // The answer was taken before, so this call's own outcome does not count.
                        h.as<Vst::IConnectionPoint> (h.component)
                            ->connect (h.as<Vst::IConnectionPoint> (h.controller));
                        return of (result);
                    }),
            status ("IEditController IConnectionPoint::disconnect",
                    [] (Host& h)
                    {
                        // The same for the other direction: each object holds its own side of the
                        // connection, so each has to be told.
                        const auto result = h.as<Vst::IConnectionPoint> (h.controller)
                                                ->disconnect (h.as<Vst::IConnectionPoint> (h.component));
                        h.as<Vst::IConnectionPoint> (h.controller)
                            ->connect (h.as<Vst::IConnectionPoint> (h.component));
                        return of (result);
                    }),
            status ("IEditController IPluginBase::terminate",
                    [] (Host& h) { return of (h.edit().terminate()); }),
            status ("IComponent IPluginBase::terminate", [] (Host& h) { return of (h.comp().terminate()); }),
            value ("IEditController FUnknown::release",
                   [] (Host& h)
                   {
                       // The disconnects below need both objects, so the controller has to be
                       // released before the component. Where the controller is already gone, as
                       // in the second making, there is nothing left to do.
                       if (h.controller == nullptr || h.component == nullptr)
                           return std::int64_t{0};
                       // Both sides are told before the controller goes, so that the component
                       // does not keep a pointer to a peer that no longer exists.
                       h.as<Vst::IConnectionPoint> (h.controller)
                           ->disconnect (h.as<Vst::IConnectionPoint> (h.component));
                       h.as<Vst::IConnectionPoint> (h.component)
                           ->disconnect (h.as<Vst::IConnectionPoint> (h.controller));
                       // Also done by the terminate row above when the table runs in full; the
                       // first-calls test goes straight to this row by name, and there this is the
                       // one call that ends the controller.
                       h.edit().terminate();
                       return replace (h.controller,
                                       [] { return static_cast<Vst::IEditController*> (nullptr); });
                   }),
            value ("IComponent FUnknown::release",
                   [] (Host& h)
                   {
                       if (h.component == nullptr)
                           return std::int64_t{0};
                       // Ended here for the same reason as the controller: a test may make this
                       // row without the terminate row. The processor pointer, borrowed from the
                       // component, is cleared before the release.
                       h.comp().terminate();
                       h.processor = nullptr;
                       return replace (h.component, [] { return static_cast<Vst::IComponent*> (nullptr); });
                   }),
        };
        calls.insert (calls.end(), ending.begin(), ending.end());
        return calls;
    }

    using Host = Vst3Host;

    /** Loads the built VST3 bundle for `host`, its view's parent in `window`. Never closed: the bundle's
        threads may outlive the instance. */
    ::testing::AssertionResult loadVst3Bundle (Vst3Host& host, const HostWindow& window)
    {
        // Checked before anything is loaded: `window` would be 0 without a display, and the view's
        // rows would attach to no window.
        if (window.display == nullptr)
            return ::testing::AssertionFailure() << "no display";
        const auto library = libraryIn (juce::File (environment ("WR_VST3_BUNDLE")));
        if (!library.existsAsFile())
            return ::testing::AssertionFailure() << "no library in the bundle";
        host.parent = window.window;
        // RTLD_NOW resolves the library's functions here, so a missing symbol shows as a failed
        // load and not in the middle of a row. RTLD_LOCAL keeps its names from being used to
        // resolve those of libraries loaded later.
        host.library = ::dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (host.library == nullptr)
            return ::testing::AssertionFailure() << ::dlerror();
        return ::testing::AssertionSuccess();
    }

    TEST (Vst3Calls, NoneLetsAnExceptionOutShortOfMemoryAndEachAnswersCleanly)
    {
        // Declared before the host, so that it is destroyed after it.
        const HostWindow window;
        Vst3Host host;
        ASSERT_TRUE (loadVst3Bundle (host, window));
        using ModuleCall = bool (*) (void*);
        // Both exported functions are looked up before any is called: dlsym gives null for a
        // missing name, and the rows would call through it.
        const auto entry = reinterpret_cast<ModuleCall> (::dlsym (host.library, "ModuleEntry"));
        const auto exit = reinterpret_cast<bool (*)()> (::dlsym (host.library, "ModuleExit"));
        ASSERT_NE (entry, nullptr);
        ASSERT_NE (exit, nullptr);

        // Entering the module comes before the factory is asked for, so this row is put ahead of
        // the shared table. `entry` is captured by copy, as it is a local of the test.
        std::vector<Call> calls = {
            value ("ModuleEntry",
                   [entry] (Host& h)
                   {
                       const auto entered = entry (h.library);
                       return entered ? 1 : 0;
                   }),
        };
        for (auto&& call : vst3Calls())
            calls.push_back (std::move (call));
        calls.push_back (value ("IPluginFactory FUnknown::release",
                                [] (Host& h)
                                {
                                    // Both are borrowed from the factory that the next statement
                                    // releases, so they are cleared first.
                                    h.factory2 = nullptr;
                                    h.factory3 = nullptr;
                                    return replace (h.factory,
                                                    [] { return static_cast<IPluginFactory*> (nullptr); });
                                }));
        // An exception that left a call ends the table early, but control comes back here all the
        // same, and the module is still left below.
        callEach (calls, &host);
        // ModuleEntry was entered twice a row (short of memory and with it): left as often.
        EXPECT_TRUE (exit());
        EXPECT_TRUE (exit());
    }

    /** The row of `calls` named `name`. */
    const Call& rowOf (const std::vector<Call>& calls, const std::string& name)
    {
        // Gives a reference into `calls`, so the table has to outlive its use and must not be
        // changed meanwhile.
        const auto found = std::find_if (calls.begin(), calls.end(),
                                         [&name] (const Call& call) { return call.name == name; });
        // A mistyped or renamed row ends the test with its name in the message, instead of being
        // passed over in silence.
        if (found == calls.end())
            throw std::logic_error ("no row " + name);
        return *found;
    }

    /** Makes the table's row `name` once for each of the first `most` requests the call makes to operator
        new, each time with that request refused (and those before it served), until a making met no
        refusal; none may let an exception out. */
    void refuseEachOfTheFirstRequests (const std::vector<Call>& calls, const char* name, std::int64_t most,
                                       Vst3Host& host)
    {
        // With `spared` at 2, the call's first two requests are served and the third is refused.
        // If the call makes just two, that making meets no refusal and the loop ends there, well
        // before `most`; a longer call is tried `most` times.
        for (std::int64_t spared = 0; spared < most; ++spared)
        {
            SCOPED_TRACE (::testing::Message() << name << " refused its request " << spared);
            std::int64_t refusals = 0;
            {
                const host::ShortHeap heap (1, host::ShortHeap::Requests::operatorNew, mostRefusals, spared);
                // Expected and not asserted, so that after one failure the later requests are
                // still tried, and the trace names each request that lets an exception out.
                EXPECT_NO_THROW (rowOf (calls, name).make (&host));
                // Copied out of the block, since the count goes with the heap object, and the
                // check below is made once that object is gone.
                refusals = heap.refusals();
            }
            if (refusals == 0)
                return;
        }
    }

    // The process's first instance and first view, each made while the heap refuses one of its first requests
    // (in turn, until the making is whole or past what the instance and view share: the plug-in's message
    // thread, which the factory's call holds before it makes the instance, and the event handler every view
    // shares, made before the view's editor): every later instance and view finds them made, and runs. In a
    // program of its own, so that nothing else made them first. (Past the first requests of the view, its
    // editor's making runs out of memory inside JUCE's noexcept code, which ends any host.)
    TEST (Vst3FirstCalls, MadeShortOfMemoryLeaveLaterInstancesAndViewsWhole)
    {
        const HostWindow window;
        Vst3Host host;
        ASSERT_TRUE (loadVst3Bundle (host, window));
        const auto calls = vst3Calls();
        // Makes a row with memory and holds it to success itself, where callEach would merely
        // compare two answers. It fits status rows and rows that answer 1 for an object made; one
        // that returns nothing answers 0 and would fail here.
        const auto succeeds = [&] (const char* name)
        {
            const auto& call = rowOf (calls, name);
            const auto answer = call.make (&host);
            // A status of 0, or an object made.
            EXPECT_EQ (answer, call.answer == Answer::status ? 0 : 1) << name;
        };
        for (const auto* name :
             {"GetPluginFactory", "IPluginFactory::getClassInfo", "IPluginFactory2::getClassInfo2",
              "IPluginFactory3::getClassInfoUnicode", "IPluginFactory3::setHostContext"})
            succeeds (name);

        // The class ids have been read by now, so the component can be asked for. Each making
        // replaces the component of the one before, and whatever the last leaves is replaced by
        // the whole one made next.
        refuseEachOfTheFirstRequests (calls, "IPluginFactory::createInstance", 64, host);
        for (const auto* name :
             {"IPluginFactory::createInstance", "IComponent FUnknown::queryInterface",
              "IComponent IPluginBase::initialize", "IEditController createInstance",
              "IEditController IPluginBase::initialize", "IComponent IConnectionPoint::connect",
              "IEditController IConnectionPoint::connect", "IEditController::setComponentHandler",
              "IAudioProcessor::setBusArrangements", "IAudioProcessor::setupProcessing",
              "IComponent::setActive", "IAudioProcessor::setProcessing", "IAudioProcessor::process"})
            succeeds (name);

        // Needs the controller that the rows above made and initialized. The limit of 4 keeps to
        // the first requests of the view.
        refuseEachOfTheFirstRequests (calls, "IEditController::createView", 4, host);
        for (const auto* name : {"IEditController::createView", "IPlugView::setFrame", "IPlugView::attached"})
            succeeds (name);
        // The view's handler is registered for the plug-in's file descriptors on the host's run loop.
        EXPECT_FALSE (host.frame.handlers.empty());
        // Called directly and not through `succeeds`, as the row returns nothing and its 0 would
        // be taken for a failure.
        rowOf (calls, "IEventHandler::onFDIsSet").make (&host);
        for (const auto* name : {"IPlugView::getSize", "IAudioProcessor::process"})
            succeeds (name);
        // Closed, and the instance goes as a host ends it.
        for (const auto* name : {"IPlugView::removed", "IPlugView FUnknown::release"})
            rowOf (calls, name).make (&host);
        // The instance has to go on working with its editor closed, so a block is processed once
        // more before processing is switched off.
        for (const auto* name :
             {"IAudioProcessor::process", "IAudioProcessor::setProcessing off", "IComponent::setActive off"})
            succeeds (name);
        // The controller first: its row needs the component to break their connection. Both answer
        // 0 when they have let go, so they are not passed through `succeeds`.
        for (const auto* name : {"IEditController FUnknown::release", "IComponent FUnknown::release"})
            rowOf (calls, name).make (&host);
        // The shared table has no row that releases the factory, as the other VST3 test adds its
        // own, so it is done by hand here, after the objects the factory made are gone.
        replace (host.factory, [] { return static_cast<IPluginFactory*> (nullptr); });
    }

    // ---------------------------------------------------------------------------------------------------
    // LV2

    /** URIDs as a host maps them: the plug-in maps from its own threads too. */
    class UridMap
    {
    public:
        LV2_URID map (const char* uri)
        {
            std::lock_guard<std::mutex> lock (m_lock);
            // Ids count up from 1, as LV2 keeps 0 for no id. The size is read before the
            // insertion: the first URI gets 1, the second 2, and asking for the first again finds
            // it there and gives 1, the new number being dropped. The key is a copy, so the
            // caller's text need not last.
            const auto [at, added] = m_uris.emplace (uri, static_cast<LV2_URID> (m_uris.size() + 1));
            return at->second;
        }

        // The C interface takes a plain function and a handle: a lambda without captures converts
        // to the one, and `this` is the other. The object must therefore stay at its address while
        // the plug-in may map.
        LV2_URID_Map feature{this, [] (LV2_URID_Map_Handle handle, const char* uri)
                             { return static_cast<UridMap*> (handle)->map (uri); }};

    private:
        std::mutex m_lock;
        std::map<std::string, LV2_URID> m_uris;
    };

    /** What an LV2 host holds of the bundle's plug-in and editor while it calls them. */
    struct Lv2Host
    {
        // The rows keep here what later rows need, as the VST3 host does. Several members hold the
        // address of others in the same struct (the features, the options, the connected buffers),
        // so it must not be copied or moved while in use.
        void* library = nullptr;
        juce::String bundlePath;
        juce::String uri;
        UridMap map;
        // The first entry is filled by makeInstance; the second stays zeroed and marks the end of
        // the list for the plug-in.
        LV2_Options_Option options[2] = {};
        const LV2_Descriptor* descriptor = nullptr;
        LV2_Handle instance = nullptr;
        const LV2_State_Interface* state = nullptr;
        /** The saved state's properties, as the host keeps them. */
        std::map<LV2_URID, std::pair<std::string, LV2_URID>> saved;
        std::vector<std::vector<float>> audio;
        // The plug-in is connected to these elements' addresses, so the vector must not be
        // resized. With the last at 1 the plug-in runs enabled and not bypassed.
        std::vector<float> controls = {0.0f, 0.0f, 1.0f}; // latency, free-wheeling, enabled
        // Atoms have to start at an address divisible by 8, which an array of bytes does not
        // promise by itself.
        alignas (8) std::uint8_t eventsIn[64] = {};
        alignas (8) std::uint8_t eventsOut[65536] = {};
        std::uint32_t ports = 0;

        const LV2UI_Descriptor* uiDescriptor = nullptr;
        LV2UI_Handle ui = nullptr;
        LV2UI_Widget widget = nullptr;
        ::Window parent = 0;
        ::Display* display = nullptr;
        const LV2UI_Idle_Interface* idle = nullptr;
        const LV2UI_Resize* resize = nullptr;
        const LV2_Options_Interface* uiOptions = nullptr;
        float scale = 1.0f;
        LV2_Options_Option scaleOption[2] = {};

        /** The host's side of the editor's resize: it is told the sizes the editor asks for. */
        LV2UI_Resize hostResize{this, [] (LV2UI_Feature_Handle, int, int) { return 0; }};

        // The data pointers lead to members of this struct, so the features stay usable for as
        // long as the host does.
        const LV2_Feature mapFeature{LV2_URID__map, &map.feature};
        const LV2_Feature optionsFeature{LV2_OPTIONS__options, options};
        // A promise without data: blocks will not be longer than a fixed limit. The limit itself
        // is given in the options.
        const LV2_Feature boundedFeature{LV2_BUF_SIZE__boundedBlockLength, nullptr};

        void connectEvents()
        {
            auto* in = reinterpret_cast<LV2_Atom_Sequence*> (eventsIn);
            // A sequence whose size is that of its body header alone holds no events, so each
            // block starts with none.
            in->atom.size = sizeof (LV2_Atom_Sequence_Body);
            in->atom.type = map.map (LV2_ATOM__Sequence);
            auto* out = reinterpret_cast<LV2_Atom_Sequence*> (eventsOut);
            // Before a run the size tells the plug-in how much room there is: 65536 less the 8
            // bytes of the atom header, 65528. The plug-in writes its own size and type over
            // these, so they have to be set again before each run.
            out->atom.size = sizeof (eventsOut) - sizeof (LV2_Atom);
            out->atom.type = map.map (LV2_ATOM__Chunk);
        }
    };

    Lv2Host& lv2 (void* host)
    {
        return *static_cast<Lv2Host*> (host);
    }

    template <class Make> Call lv2Call (const char* name, Answer answer, Make make)
    {
        // Unlike the VST3 helpers, one function serves each kind of answer, which the row names
        // itself; a row with nothing to tell returns 0.
        return {name, answer, [make] (void* host) -> std::int64_t { return make (lv2 (host)); }};
    }

    /** The number of ports the bundle describes (its audio ports, then its event, latency, free-wheeling and
        enabled ports, as JUCE's wrapper numbers them). */
    std::uint32_t portsIn (const juce::File& bundle)
    {
        // The highest index found, plus one, and not a count of lines: a port named in two files
        // is then counted once. A line with index 8 gives 9. Without such a line the result is 0,
        // which loadBundle turns down.
        std::uint32_t count = 0;
        for (const auto& file : bundle.findChildFiles (juce::File::findFiles, false, "*.ttl"))
        {
            juce::StringArray lines;
            file.readLines (lines);
            for (const auto& line : lines)
                if (line.contains ("lv2:index"))
                    count = std::max (
                        count, static_cast<std::uint32_t> (
                                   line.fromFirstOccurrenceOf ("lv2:index", false, false).getIntValue() + 1));
        }
        return count;
    }

    /** The plug-in's ports connected to buffers of the host's, as a host connects them before it runs. */
    void connectPorts (Lv2Host& h)
    {
        h.connectEvents();
        // The last five ports are events in, events out and the three controls. With 9 ports, 0 to
        // 3 are audio, 4 and 5 the events, 6 to 8 the controls. loadBundle asserts more than 5
        // ports, so the unsigned subtraction cannot wrap.
        const auto audioPorts = h.ports - 5;
        // In a second making the size is the same, so the buffers, and the addresses already given
        // to the plug-in, stay as they are.
        h.audio.resize (audioPorts, std::vector<float> (blockSize, 0.0f));
        for (std::uint32_t port = 0; port < audioPorts; ++port)
            h.descriptor->connect_port (h.instance, port, h.audio[port].data());
        h.descriptor->connect_port (h.instance, audioPorts, h.eventsIn);
        h.descriptor->connect_port (h.instance, audioPorts + 1, h.eventsOut);
        for (std::uint32_t i = 0; i < 3; ++i)
            h.descriptor->connect_port (h.instance, audioPorts + 2 + i, &h.controls[i]);
    }

    LV2_State_Status store (LV2_State_Handle handle, std::uint32_t key, const void* value, size_t size,
                            std::uint32_t type, std::uint32_t)
    {
        auto& saved = *static_cast<std::map<LV2_URID, std::pair<std::string, LV2_URID>>*> (handle);
        // The bytes are copied, as the plug-in's value need not last beyond the call. A key stored
        // twice keeps its last value.
        saved[key] = {std::string (static_cast<const char*> (value), size), type};
        return LV2_STATE_SUCCESS;
    }

    const void* retrieve (LV2_State_Handle handle, std::uint32_t key, size_t* size, std::uint32_t* type,
                          std::uint32_t* flags)
    {
        const auto& saved =
            *static_cast<const std::map<LV2_URID, std::pair<std::string, LV2_URID>>*> (handle);
        // An unknown key gives null, and the size, type and flags are then left unset. Otherwise
        // the pointer leads into the host's own copy, good until the saved state changes.
        const auto found = saved.find (key);
        if (found == saved.end())
            return nullptr;
        *size = found->second.first.size();
        *type = found->second.second;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return found->second.first.data();
    }

    /** The host's idle turn, a frame after the last: what the editor's windows and timers posted since waits.
     */
    int idleTurn (Lv2Host& h)
    {
        ::XSync (h.display, 0);
        // Gives timers and posted messages time to fall due, so that the idle call after it has
        // work to do. The sync before it makes sure the server has taken the host's own requests.
        juce::Thread::sleep (40);
        return h.idle->idle (h.ui);
    }

    // What the editor writes to the plug-in's ports goes nowhere: this host keeps no port values
    // for it.
    void uiWrite (LV2UI_Controller, std::uint32_t, std::uint32_t, std::uint32_t, const void*) {}

    bool makeInstance (Lv2Host& h)
    {
        // Tells the plug-in the longest block it will be run with, as a 32-bit integer. The
        // pointer leads to the constant itself, which lasts as long as the program.
        h.options[0] = {LV2_OPTIONS_INSTANCE,
                        0,
                        h.map.map (LV2_BUF_SIZE__maxBlockLength),
                        sizeof (blockSize),
                        h.map.map (LV2_ATOM__Int),
                        &blockSize};
        const LV2_Feature* features[] = {&h.mapFeature, &h.optionsFeature, &h.boundedFeature, nullptr};
        // The list of features ends with null. A failed attempt leaves `instance` null, which the
        // rows take as a sign that there is nothing to clean up.
        h.instance = h.descriptor->instantiate (h.descriptor, rate, h.bundlePath.toRawUTF8(), features);
        return h.instance != nullptr;
    }

    bool makeEditor (Lv2Host& h)
    {
        // The editor is given the plug-in's instance itself, so the instance has to exist before
        // the editor and must not be cleaned up while the editor lives.
        const LV2_Feature access{LV2_INSTANCE_ACCESS_URI, h.instance};
        const LV2_Feature parent{LV2_UI__parent, reinterpret_cast<void*> (h.parent)};
        const LV2_Feature resize{LV2_UI__resize, &h.hostResize};
        const LV2_Feature* features[] = {&access, &parent, &resize, &h.mapFeature, nullptr};
        // The host is passed as the controller handle that comes back in uiWrite. The features are
        // locals, but the resize structure they lead to is a member of the host, as the editor may
        // call it long after this returns.
        h.ui = h.uiDescriptor->instantiate (h.uiDescriptor, h.uri.toRawUTF8(), h.bundlePath.toRawUTF8(),
                                            uiWrite, &h, &h.widget, features);
        return h.ui != nullptr;
    }

    // As in the VST3 table, the order is that of a host's calls: plug-in, state, editor, then the
    // way down with the editor before the instance. The late-library test also splits this table
    // at the editor's cleanup row.
    std::vector<Call> lv2Calls()
    {
        using H = Lv2Host;
        return {
            lv2Call ("lv2_descriptor", Answer::value,
                     [] (H& h)
                     {
                         using Entry = const LV2_Descriptor* (*)(std::uint32_t);
                         const auto entry = reinterpret_cast<Entry> (::dlsym (h.library, "lv2_descriptor"));
                         h.descriptor = entry (0);
                         // A descriptor with another URI than the one expected answers 0, the same
                         // as none at all.
                         return h.descriptor != nullptr && h.uri == h.descriptor->URI ? 1 : 0;
                     }),
            lv2Call ("LV2_Descriptor::instantiate", Answer::value,
                     [] (H& h)
                     {
                         // The instance of the making before is ended first. makeInstance then
                         // overwrites the handle, with null if it fails, so an ended instance is
                         // not cleaned up a second time.
                         if (h.instance != nullptr)
                             h.descriptor->cleanup (h.instance);
                         return makeInstance (h) ? 1 : 0;
                     }),
            lv2Call ("LV2_Descriptor::extension_data", Answer::value,
                     [] (H& h)
                     {
                         // The save and restore rows call through this pointer, so this row must
                         // come before them.
                         h.state = static_cast<const LV2_State_Interface*> (
                             h.descriptor->extension_data (LV2_STATE__interface));
                         return h.state != nullptr ? 1 : 0;
                     }),
            lv2Call ("LV2_Descriptor::connect_port", Answer::none,
                     [] (H& h)
                     {
                         connectPorts (h);
                         return 0;
                     }),
            lv2Call ("LV2_Descriptor::activate", Answer::none,
                     [] (H& h)
                     {
                         h.descriptor->activate (h.instance);
                         return 0;
                     }),
            lv2Call ("LV2_Descriptor::run", Answer::none,
                     [] (H& h)
                     {
                         // The last run wrote its own size and type over the output buffer's
                         // header, so the room is stated anew before each block.
                         h.connectEvents();
                         h.descriptor->run (h.instance, blockSize);
                         return 0;
                     }),
            lv2Call ("LV2_State_Interface::save", Answer::status,
                     [] (H& h)
                     {
                         // Drops what a refused save managed to store, so that the restore row
                         // reads the state of one whole save.
                         h.saved.clear();
                         return h.state->save (h.instance, store, &h.saved,
                                               LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
                     }),
            lv2Call ("LV2_State_Interface::restore", Answer::status,
                     [] (H& h) { return h.state->restore (h.instance, retrieve, &h.saved, 0, nullptr); }),
            lv2Call ("lv2ui_descriptor", Answer::value,
                     [] (H& h)
                     {
                         using Entry = const LV2UI_Descriptor* (*)(std::uint32_t);
                         const auto entry = reinterpret_cast<Entry> (::dlsym (h.library, "lv2ui_descriptor"));
                         h.uiDescriptor = entry (0);
                         return h.uiDescriptor != nullptr ? 1 : 0;
                     }),
            lv2Call ("LV2UI_Descriptor::extension_data", Answer::value,
                     [] (H& h)
                     {
                         h.idle = static_cast<const LV2UI_Idle_Interface*> (
                             h.uiDescriptor->extension_data (LV2_UI__idleInterface));
                         h.resize = static_cast<const LV2UI_Resize*> (
                             h.uiDescriptor->extension_data (LV2_UI__resize));
                         h.uiOptions = static_cast<const LV2_Options_Interface*> (
                             h.uiDescriptor->extension_data (LV2_OPTIONS__interface));
                         // One answer for three interfaces: 1 only if all are there, as the rows
                         // below call through each of them.
                         return h.idle != nullptr && h.resize != nullptr && h.uiOptions != nullptr ? 1 : 0;
                     }),
            // Short of memory: the editor is none, and nothing of it runs later (the editors made after it
            // run the plug-in's messages on the host's thread alone).
            lv2Call ("LV2UI_Descriptor::instantiate", Answer::value,
                     [] (H& h)
                     {
                         if (h.ui != nullptr)
                             h.uiDescriptor->cleanup (h.ui);
                         return makeEditor (h) ? 1 : 0;
                     }),
            // The editor's deferred set-up waits for this turn: idle meets a refusal, and still keeps the
            // editor open.
            reachingTheHeap (lv2Call ("LV2UI_Idle_Interface::idle", Answer::keepsOpen,
                                      [] (H& h) { return idleTurn (h); })),
            lv2Call ("LV2UI_Descriptor::port_event", Answer::none,
                     [] (H& h)
                     {
                         const float value = 0.5f;
                         h.uiDescriptor->port_event (h.ui, 0, sizeof (value), 0, &value);
                         return 0;
                     }),
            // A size of its own each time, so that each resize lays the editor out anew.
            reachingTheHeap (lv2Call ("LV2UI_Resize::ui_resize", Answer::status,
                                      [] (H& h)
                                      {
                                          // Static, so the width goes on from call to call: 1008
                                          // in the refused making, 1016 in the one with memory,
                                          // and on from there if the table is built again.
                                          static int width = 1000;
                                          width += 8;
                                          return h.resize->ui_resize (h.ui, width, 700);
                                      })),
            lv2Call ("LV2UI_Idle_Interface::idle after a resize", Answer::keepsOpen,
                     [] (H& h)
                     {
                         // 25 turns of at least 40 milliseconds, a second in all, for layout and
                         // painting that the resize put off. The answers are joined bit by bit, so
                         // one turn that is not 0 shows in the result.
                         int answers = 0;
                         for (int turn = 0; turn < 25; ++turn)
                             answers |= idleTurn (h);
                         return answers;
                     }),
            lv2Call ("LV2_Options_Interface::get", Answer::status,
                     [] (H& h)
                     {
                         // Asks for the scale by its key, with no size and no value: those are for
                         // the plug-in to fill in. The empty second entry ends the list.
                         LV2_Options_Option options[2] = {
                             {LV2_OPTIONS_INSTANCE, 0, h.map.map (LV2_UI__scaleFactor), 0, 0, nullptr}, {}};
                         return h.uiOptions->get (h.ui, options);
                     }),
            // A scale of its own each time, so that each rescale lays the editor out anew.
            lv2Call ("LV2_Options_Interface::set", Answer::status,
                     [] (H& h)
                     {
                         // The scale starts at 1, so the refused making asks for 1.25 and the one
                         // with memory for 1 again: the rows below meet an editor at its first
                         // scale. The value is a member, so its address outlives the call.
                         h.scale = h.scale == 1.0f ? 1.25f : 1.0f;
                         LV2_Options_Option options[2] = {{LV2_OPTIONS_INSTANCE, 0,
                                                           h.map.map (LV2_UI__scaleFactor), sizeof (float),
                                                           h.map.map (LV2_ATOM__Float), &h.scale},
                                                          {}};
                         return h.uiOptions->set (h.ui, options);
                     }),
            lv2Call ("LV2UI_Idle_Interface::idle after a rescale", Answer::keepsOpen,
                     [] (H& h)
                     {
                         int answers = 0;
                         for (int turn = 0; turn < 25; ++turn)
                             answers |= idleTurn (h);
                         return answers;
                     }),
            lv2Call ("LV2UI_Descriptor::cleanup", Answer::none,
                     [] (H& h)
                     {
                         // Made again where the call before this one took it.
                         if (h.ui == nullptr && !makeEditor (h))
                             return 0;
                         h.uiDescriptor->cleanup (h.ui);
                         // Cleared after the cleanup, so that the second making sees there is no
                         // editor and makes a new one to close. A cleanup that threw would not get
                         // this far.
                         h.ui = nullptr;
                         return 0;
                     }),
            lv2Call ("LV2_Descriptor::deactivate", Answer::none,
                     [] (H& h)
                     {
                         h.descriptor->deactivate (h.instance);
                         return 0;
                     }),
            lv2Call ("LV2_Descriptor::cleanup", Answer::none,
                     [] (H& h)
                     {
                         // After the first making has ended the instance, the second makes a fresh
                         // one, so that cleanup is seen with memory too. If none can be made there
                         // is nothing to end.
                         if (h.instance == nullptr && !makeInstance (h))
                             return 0;
                         h.descriptor->cleanup (h.instance);
                         h.instance = nullptr;
                         return 0;
                     }),
        };
    }

    /** The built LV2 bundle loaded by `host`, its editors to live in `window`. */
    void loadBundle (Lv2Host& host, const HostWindow& window)
    {
        // The asserts return from this function alone, so a caller has to wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        const juce::File bundle (environment ("WR_LV2_BUNDLE"));
        const auto library = libraryIn (bundle);
        ASSERT_TRUE (library.existsAsFile());
        host.parent = window.window;
        host.display = window.display;
        host.uri = environment ("WR_LV2_URI");
        // LV2 hands a plug-in its bundle's path with the separator at the end, so that file names
        // can be appended to it directly.
        host.bundlePath = bundle.getFullPathName() + "/";
        host.ports = portsIn (bundle);
        // connectPorts takes five ports off this number for events and controls, so there has to
        // be at least one more.
        ASSERT_GT (host.ports, 5u);
        // Never closed: the bundle's message thread may outlive the instance.
        host.library = ::dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (host.library, nullptr) << ::dlerror();
    }

    TEST (Lv2Calls, NoneLetsAnExceptionOutShortOfMemoryAndEachAnswersCleanly)
    {
        const HostWindow window;
        ASSERT_NE (window.display, nullptr) << "no display";
        Lv2Host host;
        ASSERT_NO_FATAL_FAILURE (loadBundle (host, window));

        auto calls = lv2Calls();
        // Each editor call made with an editor there: the cleanup row leaves none, the rows after it need
        // none.
        callEach (calls, &host);
    }
} // namespace
} // namespace wr

// An editor made while another instance holds the library's turn gets its library's parts (the library view,
// the download question) once the library has opened, after the host's calls that made and showed it. Its
// teardown must not ask for memory where a refusal ends the host. In a program of its own, so that none of
// what the plug-in makes once per process or per thread was made by an editor before it.
namespace wr
{
namespace
{
    /** The window's pixels as the host's display shows them. */
    std::vector<std::uint32_t> pixelsOf (const HostWindow& window)
    {
        ::XWindowAttributes attributes{};
        ::XGetWindowAttributes (window.display, window.window, &attributes);
        // Read from the server, so it shows what was really painted, the embedded editor's child
        // window included. The window has to be mapped and on the screen for this.
        auto* image = ::XGetImage (window.display, window.window, 0, 0, (unsigned)attributes.width,
                                   (unsigned)attributes.height, AllPlanes, ZPixmap);
        std::vector<std::uint32_t> pixels;
        if (image == nullptr)
            return pixels;
        // Row by row, so two readings of one window can be compared as plain lists: 1200 by 800
        // gives 960000 values.
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                pixels.push_back ((std::uint32_t)XGetPixel (image, x, y));
        XDestroyImage (image);
        return pixels;
    }

    /** Idle turns until the window shows the same twice in a row; what it then shows. */
    std::vector<std::uint32_t> settledPixels (Lv2Host& host, const HostWindow& window)
    {
        // Compares each reading with the one before and ends when an idle turn changed nothing. It
        // relies on an editor that comes to rest: one that went on animating would keep the loop
        // turning.
        auto before = pixelsOf (window);
        for (;;)
        {
            idleTurn (host);
            auto now = pixelsOf (window);
            if (now == before)
                return now;
            before = std::move (now);
        }
    }

    TEST (Lv2LateLibrary, AnEditorWhoseLibraryOpenedAfterItWasShownClosesShortOfMemory)
    {
        const HostWindow window;
        ASSERT_NE (window.display, nullptr) << "no display";
        Lv2Host host;
        ASSERT_NO_FATAL_FAILURE (loadBundle (host, window));

        // Taken before the instance is made, so that the plug-in finds the turn held from its
        // first call. The folder lies below XDG_DATA_HOME, which has to be the one the plug-in
        // uses too.
        test::HeldLibraryTurn turn (juce::File (environment ("XDG_DATA_HOME"))
                                        .getChildFile ("Quorvane")
                                        .getChildFile ("WarpelRack3"));
        ASSERT_TRUE (turn.isHeld()) << "the library's turn could not be taken";
        // The table's calls with memory, up to the editor's cleanup: the instance and its editor made, run,
        // resized and rescaled while the library waits for its turn.
        auto calls = lv2Calls();
        // An iterator into `calls`, used below for both halves of the table, so the vector must
        // not change after this.
        const auto cleanup = std::find_if (
            calls.begin(), calls.end(),
            [] (const Call& call) { return std::string (call.name) == "LV2UI_Descriptor::cleanup"; });
        ASSERT_NE (cleanup, calls.end());
        // Each row once and with memory; the answers are not compared here, since the table test
        // does that. What matters is the state they leave.
        for (auto call = calls.begin(); call != cleanup; ++call)
            call->make (&host);
        ASSERT_NE (host.ui, nullptr);
        // The picture to compare with, taken once the editor is at rest: a repaint still under way
        // would otherwise be taken for the library's arrival.
        const auto withoutLibrary = settledPixels (host, window);

        // The turn given back, the library opens, and the editor shows what reads it.
        turn.release();
        // Waits for the first change in the picture, however long the library takes to open; idle
        // turns run in between, as the editor needs them to show anything new.
        for (;;)
        {
            idleTurn (host);
            if (pixelsOf (window) != withoutLibrary)
                break;
        }
        // The first change may be a part of the new picture, so the editor is given turns until it
        // rests, and the teardown then meets all that the library added.
        settledPixels (host, window);

        // The one call of this test made short of memory. It closes the editor that exists, so a
        // refusal counted here comes from its teardown.
        const auto shortly = shortOfMemory (*cleanup, &host);
        EXPECT_FALSE (shortly.threw) << "an exception left the call";
        EXPECT_GT (shortly.refusals, 0) << "the teardown met no refusal: its failure is not seen";
        // The row clears the handle after the cleanup has returned, so null means the teardown was
        // gone through to its end.
        EXPECT_EQ (host.ui, nullptr);
        // The rest of the table, with memory: the instance is deactivated and cleaned up after its
        // editor.
        for (auto call = std::next (cleanup); call != calls.end(); ++call)
            call->make (&host);
    }
} // namespace
} // namespace wr
