#pragma once

#include "gui/toolkit/Size.h"

#include <memory>

class NationId;
class PrivateImage;
class UnitImageSet;
class UnitType;

// A handle on the one set of unit pictures, shared by every holder. The first handle loads the
// set; it stays loaded while handles come and go, and only a release that finds the count of
// handles already at 0 deletes it. The pictures handed out are the set's own: a holder that
// changes one makes its copy first.
class UnitImages {
public:
    // Loads the set when there is none (throws as UnitImageSet does, and then no handle is made
    // and the count stays as it was), then counts the handle.
    UnitImages();
    // While the count is above 0 it goes down by 1 and the set stays; at 0 the set is deleted.
    ~UnitImages();
    UnitImages(const UnitImages&) = delete;
    UnitImages& operator=(const UnitImages&) = delete;

    // Each throws bad_id naming "NationId" for a nation without pictures (whatever the unit
    // type), then bad_id naming "UnitType" for a unit type without one.
    std::shared_ptr<PrivateImage> getUnitImage(const UnitType& type, const NationId& nation) const;
    // Only infantry, armour, anti-aircraft guns and fighters travel as cargo with a picture.
    std::shared_ptr<PrivateImage> getLadedUnitImage(const UnitType& type, const NationId& nation) const;
    std::shared_ptr<PrivateImage> getCapitalImage(const NationId& nation) const;
    std::shared_ptr<PrivateImage> getSmallFlagImage(const NationId& nation) const;

    // The size of the German infantry picture, taken as the size of every unit picture.
    Size getUnitImageSize() const;

private:
    friend class UnitImagesProbe; // tests: the shared values and a release without a handle

    static void release() noexcept;

    // Shared by all handles.
    static std::unique_ptr<UnitImageSet> s_set;
    static unsigned s_count;
};
