#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"
#include "ui/toolkit/core/Observed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wr
{
class Svg;

/** Identifies the editor a look-and-feel belongs to: the UI context recognises the menu windows of its own
    editor by casting a window's look-and-feel to this base and comparing the owner. */
class MenuLayoutMark
{
public:
    explicit MenuLayoutMark (const void* owner) noexcept : m_owner (owner) {}

    const void* getOwner() const noexcept { return m_owner; }

private:
    Observed<const void> m_owner;
};

/** Font, insets and justification of one kind of menu text. */
struct MenuTextStyle
{
    juce::Font font;
    juce::BorderSize<int> insets;
    juce::Justification justification{juce::Justification::centredLeft};
};

/** The menu look: markers, spacings, fonts, icons and insets. */
struct MenuStyle
{
    MenuStyle();

    juce::Identifier columnHighlighterId{"ColumnHighligther"};
    juce::Identifier menuCloseListenerId{"menuCloseListenerId"};
    juce::String bracketMarker{"[]"};
    juce::String hashMarker{"##"};
    juce::String equalsMarker{"#="};
    juce::String braceMarker{"#{"};
    juce::String parenthesisMarker{"#("};
    juce::String percentMarker{"#%"};
    int separatorHeight = 3;
    int topSpacerHeight = 7;
    int bottomSpacerHeight = 7;
    std::shared_ptr<Svg> tickIcon;
    std::shared_ptr<Svg> tickIconHighlighted;
    juce::BorderSize<int> tickInsets{0, 0, 0, 0};
    std::shared_ptr<Svg> subMenuIcon;
    std::shared_ptr<Svg> subMenuIconHighlighted;
    juce::BorderSize<int> subMenuInsets{0, 0, 0, -4};
    MenuTextStyle boxedHeaderStyle;
    MenuTextStyle headerStyle;
    MenuTextStyle itemStyle;
    juce::BorderSize<int> highlightInsets{0, 2, 1, 1};
    juce::BorderSize<int> boxedHeaderBoxInsets{3, 3, 3, 2};
};

/** The program's look-and-feel: JUCE's classic look, with its own popup menus.

    Menu item texts may start with markup that sizes and colours the item (the builders write it, this class
    strips and reads it): "[]" boxed section header, "##" invisible spacer ("t" column top, "b" column
    bottom, or a height), "#{" n "}" extra width for an icon, "#(" n ")" item height, "#=" AARRGGBB text
    colour, "#%" AARRGGBB highlight colour. Texts that do not come from the program (file names, preset
    names) are passed through `escapeText` so that they can never be read as markup, and every size read
    from markup is clamped to [0, `maximumMarkupSize`]. */
class QvLookAndFeel : public juce::LookAndFeel_V1, public MenuLayoutMark
{
public:
    enum ColourIds
    {
        menuOutlineColourId = 100,
        menuSeparatorColourId = 101,
        menuBackgroundColourId = 102,
        boxedHeaderTextColourId = 104,
        boxedHeaderBoxColourId = 105,
        boxedHeaderBoxHighlightedColourId = 106,
        tickedTextColourId = 107,
        inactiveTextColourId = 108,
        inactiveTickedTextColourId = 109
    };

    /** The largest size (in pixels) that item markup may ask for; larger numbers are clamped to it. */
    static constexpr int maximumMarkupSize = 256;

    /** Marks the rest of an item text as plain text: no markup is read after it. */
    static constexpr const char* literalMarker = "#^";

    /** Learns that a menu window opened and that it closed. Left on the menu's target component under
        `MenuStyle::menuCloseListenerId`; the look-and-feel attaches it to the window it prepares next. */
    class MenuCloseListener : public juce::ReferenceCountedObject, public juce::ComponentListener
    {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<MenuCloseListener>;

        MenuCloseListener (std::function<void()> shown, std::function<void()> closed);
        ~MenuCloseListener() override;

        /** Stops watching the window (when it watches one) and runs the closed function. */
        void close();

        /** Watches `window`, replacing any earlier one, and runs the shown function. */
        void attachTo (juce::Component& window);

        juce::Component* getWatched() const noexcept { return m_watched; }

        void componentBeingDeleted (juce::Component& component) override;

    private:
        Observed<juce::Component> m_watched = nullptr;
        // Keeps the listener alive while it watches a window, so that its window closing is reported even
        // when the component that opened the menu (and held the listener) has been deleted meanwhile.
        Ptr m_selfWhileWatching;
        std::function<void()> m_shown;
        std::function<void()> m_closed;
    };

    /** One column of a multi-column menu as the column highlighter sees it. */
    struct ColumnEntry
    {
        int column = 0;
        int itemIndex = 0;
        juce::String headerText;
        int xStart = 0;
        int xEnd = 0;
        Observed<juce::Component> headerComponent = nullptr;
    };

    /** Told when a menu window is added to or removed from the look-and-feel's windows, shown or hidden. */
    class MenuWindowListener
    {
    public:
        virtual ~MenuWindowListener() = default;
        virtual void menuWindowChanged (juce::Component& window, bool added, bool removed, bool visible) = 0;
    };

    /** The open menu windows of this look-and-feel, and the visible ones in the order they appeared. Each
        window takes the keyboard focus `focusDelayMs` after it was added (through the handler's own timer, so
        that nothing is left waiting once the look-and-feel is gone). */
    class MenuWindowHandler : public AbstractBroadcaster<MenuWindowListener>,
                              private juce::ComponentListener,
                              private juce::Timer
    {
    public:
        static constexpr int focusDelayMs = 100;

        MenuWindowHandler() = default;
        ~MenuWindowHandler() override;

        void add (juce::Component& window);
        void remove (juce::Component& window);

        /** Whether a window added here still waits for its keyboard focus. */
        bool isAwaitingFocus (const juce::Component& window) const noexcept;

        /** The most recently shown visible menu window, or null. */
        juce::Component* getTopWindow() const noexcept { return m_visibleWindows.getLast(); }
        const juce::Array<juce::Component*>& getVisibleWindows() const noexcept { return m_visibleWindows; }
        bool contains (const juce::Component* window) const noexcept
        {
            return m_windows.contains (const_cast<juce::Component*> (window));
        }

    private:
        void componentVisibilityChanged (juce::Component& window) override;
        void componentBeingDeleted (juce::Component& window) override;
        void timerCallback() override;
        void broadcast (juce::Component& window, bool added, bool removed);

        struct AwaitingFocus
        {
            Observed<juce::Component> window;
            juce::uint32 due; // juce::Time::getMillisecondCounter()
        };

        juce::Array<Observed<juce::Component>> m_windows;
        juce::Array<Observed<juce::Component>> m_visibleWindows;
        std::vector<AwaitingFocus> m_awaitingFocus;
    };

    /** Highlights the boxed header of the menu column under the mouse. Held, by reference count, in the
        property `MenuStyle::columnHighlighterId` of the component that opens the menu (and by its creator);
        the look-and-feel hands it the window of that menu when it prepares it. */
    class ColumnHighligther : public juce::ReferenceCountedObject,
                              public juce::MouseListener,
                              private juce::Timer,
                              public AbstractBroadcaster<MenuWindowListener>::Listener
    {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<ColumnHighligther>;

        explicit ColumnHighligther (QvLookAndFeel& lookAndFeel);
        ~ColumnHighligther() override;

        /** Leaves this highlighter on `control` and records the first section header of each column of
            `menu` (columns end at items that break after themselves). */
        void collectColumnHeaders (const juce::PopupMenu& menu, juce::Component& control);

        const std::vector<ColumnEntry>& getColumns() const noexcept { return m_columns; }
        juce::Component* getWindow() const noexcept { return m_window; }
        bool isActive() const noexcept { return m_isTopWindow; }

        /** Serves `window` (a new menu window of `lookAndFeel`): finds the column ranges from the header
            items, adds a separator strip after each header column and follows the mouse. */
        void attachTo (QvLookAndFeel& lookAndFeel, juce::Component& window);

        /** Highlights the column under the mouse while its window is the topmost menu window. */
        void updateHighlight();

        void menuWindowChanged (juce::Component& window, bool added, bool removed, bool visible) override;
        void mouseMove (const juce::MouseEvent&) override { updateHighlight(); }
        void mouseEnter (const juce::MouseEvent&) override { updateHighlight(); }
        void mouseExit (const juce::MouseEvent&) override { updateHighlight(); }

    private:
        void timerCallback() override { updateHighlight(); }
        void detach();

        Observed<QvLookAndFeel> m_lookAndFeel;
        Observed<juce::Component> m_window = nullptr;
        bool m_isTopWindow = false;
        std::vector<ColumnEntry> m_columns;
        juce::OwnedArray<juce::Component> m_separators;
    };

    /** `owner` identifies the editor (see `MenuLayoutMark`). */
    explicit QvLookAndFeel (const void* owner);
    ~QvLookAndFeel() override;

    const MenuStyle& getMenuStyle() const noexcept { return m_style; }
    void setMenuStyle (MenuStyle style);

    MenuWindowHandler& getWindowHandler() noexcept { return m_windowHandler; }
    /** The header text of the menu column under the mouse (markers included), or null. */
    const juce::String* getHighlightedColumnHeader() const noexcept { return m_highlightedColumnHeader; }
    void setHighlightedColumnHeader (const juce::String* header) noexcept
    {
        m_highlightedColumnHeader = header;
    }

    // Popup menus.
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuItemWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, bool isHighlighted,
                                       const juce::PopupMenu::Item& item,
                                       const juce::PopupMenu::Options&) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void preparePopupMenuWindow (juce::Component& window) override;
    bool shouldPopupMenuScaleWithTargetComponent (const juce::PopupMenu::Options&) override;
    int getPopupMenuBorderSize() override { return 0; }
    void drawPopupMenuColumnSeparatorWithOptions (juce::Graphics&, const juce::Rectangle<int>& bounds,
                                                  const juce::PopupMenu::Options&) override;
    int getPopupMenuColumnSeparatorWidthWithOptions (const juce::PopupMenu::Options&) override { return -1; }

    // Combo boxes: no frame or arrow; the text takes the colour of the box's state from the box's parent, and
    // a box inside a `Menu` shows its selected item's icon and takes its font and text placement from it.
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    /** A new label for `box`, owned by the caller; inside a `Menu` it lets clicks through to the box. */
    juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    /** Draws an item icon: one of its children by the item's state, placed by the markup in its name (see
        `MenuBuilder::createItemIcon`). True when the icon takes the place of the tick. */
    bool drawMenuItemIcon (juce::Graphics&, bool isActive, bool isHighlighted, bool isTicked,
                           const juce::Drawable* icon, const juce::Rectangle<int>& area,
                           const juce::Rectangle<int>& textBounds) const;

    // Item markup. Each operation strips its marker (and what belongs to it) from the start of `text`; text
    // that does not start with the marker stays as it is.
    bool takeBracketMarker (juce::String& text) const;
    void takeBraceNumber (juce::String& text, int* number = nullptr) const;
    void takeParenthesisNumber (juce::String& text, int* number = nullptr) const;
    void takeEqualsHexValue (juce::String& text, juce::Colour* colour = nullptr) const;
    void takePercentHexValue (juce::String& text, juce::Colour* colour = nullptr) const;
    /** Strips the literal marker; true when it was there (nothing after it is markup). */
    static bool takeLiteralMarker (juce::String& text);

    /** The text as the user reads it: every marker at its start stripped. */
    juce::String getPlainText (juce::String text) const;

    /** A text from outside the program (a file or preset name) made safe to show as a menu item: when its
        start could be read as markup, the literal marker goes in front. */
    static juce::String escapeText (const juce::String& text);

private:
    enum class Mark
    {
        bracket,
        brace,
        parenthesis,
        equals,
        percent
    };

    /** What the markup at the start of an item text asked for. */
    struct Markup
    {
        bool boxed = false;
        int extraWidth = 0;
        std::optional<int> height;
        std::optional<juce::Colour> colour;
        std::optional<juce::Colour> highlight;
    };

    /** Strips the markers in `order` from the start of `text`, each only where it stands at the start of what
        is left; reading stops at the literal marker. */
    Markup readMarkup (juce::String& text, std::initializer_list<Mark> order) const;

    void takeNumber (juce::String& text, const juce::String& marker, juce::juce_wchar terminator,
                     int* number) const;
    void takeHexValue (juce::String& text, const juce::String& marker, juce::Colour* colour) const;

    /** A section header: "##" ones are not drawn, "[]" ones boxed. Returns the text rectangle. */
    juce::Rectangle<int> drawHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& name) const;
    static void drawIcon (juce::Graphics&, const juce::Drawable& icon, juce::Point<int> position);

    MenuWindowHandler m_windowHandler;
    Observed<ColumnHighligther> m_pendingColumnHighlighter = nullptr;
    Observed<const juce::String> m_highlightedColumnHeader = nullptr;
    Observed<MenuCloseListener> m_pendingCloseListener = nullptr;
    MenuStyle m_style;
};
} // namespace wr
