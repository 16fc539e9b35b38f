#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>
#include <memory>

class BattleUnitListener;
class PrivateImage;
class ReActionBitMap;

// One stack of a battle: its picture, which may carry one or two units drawn onto it, above the
// number of its units. A press on the picture chooses the stack, the pointer resting on it marks
// it; both go to the listener.
class BattleUnit : public ReActionLayout, public ActionListener {
public:
    // The picture's button, which hands its help to the row.
    class ImageButton : public ReActionButton {
    public:
        ImageButton(const std::shared_ptr<ReActionBitMap>& picture, BattleUnit* owner);
        static std::shared_ptr<ImageButton> create(const std::shared_ptr<ReActionBitMap>& picture, BattleUnit* owner);
        void gadgetHelp() override;

    private:
        BattleUnit* m_owner;
    };

    // The carried pictures are drawn onto a copy: the given pictures stay as they are.
    BattleUnit(const std::shared_ptr<PrivateImage>& picture, const UnitId& unitId, uint32_t count);
    ~BattleUnit() override;

    static std::shared_ptr<BattleUnit> create(const std::shared_ptr<PrivateImage>& picture, const UnitId& unitId,
                                              uint32_t count);
    static std::shared_ptr<BattleUnit> create(const std::shared_ptr<PrivateImage>& picture, const UnitId& unitId,
                                              uint32_t count, const std::shared_ptr<PrivateImage>& carried);
    static std::shared_ptr<BattleUnit> create(const std::shared_ptr<PrivateImage>& picture, const UnitId& unitId,
                                              uint32_t count, const std::shared_ptr<PrivateImage>& firstCarried,
                                              const std::shared_ptr<PrivateImage>& secondCarried);

    void setListener(BattleUnitListener* listener) noexcept { m_listener = listener; }
    const UnitId& getUnitId() const noexcept { return m_unitId; }
    uint32_t getCount() const noexcept { return m_count; }
    // The count button is touched only when the number changes.
    void setCount(uint32_t count);
    void setTerritoryId(const TerritoryId& territory) noexcept;
    const TerritoryId& getTerritoryId() const noexcept { return m_territory; }
    bool hasTerritoryId() const noexcept { return m_hasTerritory; }
    const std::shared_ptr<ImageButton>& getPictureButton() const noexcept { return m_pictureButton; }
    const std::shared_ptr<ReActionButton>& getCountButton() const noexcept { return m_countButton; }
    const std::shared_ptr<PrivateImage>& getPicture() const noexcept { return m_image; }

    void gadgetHelp() override;
    void actionPerformed(ActionEvent& event) override;

private:
    void buildLayout();

    UnitId m_unitId;
    uint32_t m_count;
    TerritoryId m_territory;
    bool m_hasTerritory = false;
    std::shared_ptr<PrivateImage> m_image;
    std::shared_ptr<ReActionBitMap> m_picture;
    std::shared_ptr<ImageButton> m_pictureButton;
    std::shared_ptr<ReActionButton> m_countButton;
    BattleUnitListener* m_listener = nullptr;
};
