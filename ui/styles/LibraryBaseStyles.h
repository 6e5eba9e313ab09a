#pragma once

#include "ui/toolkit/style/Attributes.h"

namespace wr
{
class BaseStyles;

/** The preset library's style interface: the looks of its views that a product style sheet supplies. The
    library's own defaults for the rest of its views come with the library views. */
class LibraryBaseStyles
{
public:
    /** `baseStyles` is the toolkit part of the same style sheet; the library reads the head colours through
     * it. */
    explicit LibraryBaseStyles (const BaseStyles& baseStyles) : m_baseStyles (baseStyles) {}
    virtual ~LibraryBaseStyles() = default;

    LibraryBaseStyles (const LibraryBaseStyles&) = delete;
    LibraryBaseStyles& operator= (const LibraryBaseStyles&) = delete;

    /** The sync status label and the sync progress bar of the library view. */
    virtual AttributeList syncStatusLabelStyle() const = 0;
    virtual AttributeList syncProgressBarStyle() const = 0;
    virtual AttributeList syncButtonLabelStyle() const = 0;
    virtual AttributeList syncButtonBackStyle() const = 0;
    virtual AttributeList syncButtonSvgStyle() const = 0;
    virtual AttributeList presetChooserBoxStyle() const = 0;
    virtual AttributeList presetChooserButtonBackStyle() const = 0;
    virtual AttributeList presetChooserLabelStyle() const = 0;
    virtual AttributeList presetChooserArrowBackStyle() const = 0;
    virtual AttributeList presetChooserArrowSvgStyle() const = 0;
    virtual AttributeList presetChooserFavouriteSvgStyle() const = 0;
    virtual AttributeList resetButtonBackStyle() const = 0;
    virtual AttributeList resetButtonSvgStyle() const = 0;

    /** The preset browser: its lines, table, search field, header, pack buttons and close button. */
    virtual AttributeList presetLineBackStyle() const = 0;
    virtual AttributeList presetLineFavouriteSvgStyle() const = 0;
    virtual AttributeList presetLineMenuSvgStyle() const = 0;
    virtual AttributeList presetLineLabelStyle() const = 0;
    virtual AttributeList presetTableStyle() const = 0;
    virtual AttributeList presetTableHintLabelStyle() const = 0;
    virtual AttributeList searchControlStyle() const = 0;
    virtual AttributeList browserTitleLabelStyle() const = 0;
    virtual AttributeList favouriteFilterSvgStyle() const = 0;
    virtual AttributeList browserHeadingLabelStyle() const = 0;
    virtual AttributeList browserCountLabelStyle() const = 0;
    virtual AttributeList browserCloseBackStyle() const = 0;
    virtual AttributeList browserCloseSvgStyle() const = 0;
    virtual AttributeList packFilterArrowStyle() const = 0;
    virtual AttributeList packTilePictureStyle() const = 0;
    virtual AttributeList packTileFrameStyle() const = 0;
    virtual AttributeList packButtonBackStyle() const = 0;
    virtual AttributeList packButtonLabelStyle() const = 0;
    virtual AttributeList categoryTileLabelStyle() const = 0;
    virtual AttributeList packGroupCaptionStyle() const = 0;

protected:
    const BaseStyles& getBaseStyles() const noexcept { return m_baseStyles; }

private:
    const BaseStyles& m_baseStyles;
};
} // namespace wr
