/*
 * Fills one wheel slot from its row: angle, icon and amount, with a random skin or box drawn where
 * the row asks for one. Config also writes to the row, so the drawn id and a changed prize type
 * reach whoever reads that row later. Awake has to run first, as it sets up the random stream used
 * for the draw.
 */
#include "game/meta/WheelSlot.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "game/save/BoxModels.h"
#include "game/save/SkinModels.h"

REGISTER_COMPONENT(WheelSlot, RectSlot, Icon, TxtAmount, UiAtlas, SkinAtlas, BoxAtlas);

void WheelSlot::Awake() {
    MonoBase::Awake();
    // The stream is keyed by the object's name, so slots with different names ask for different
    // streams.
    _random = engine::Random::Stream("WheelSlot/" + gameObject().name());
}

void WheelSlot::Config(::WheelConfig& c, float angle) {
    // The slot keeps a pointer to the row, so the row must stay in place for as long as the slot
    // uses it.
    WheelConfig = &c;
    Angle = angle;
    if (RectSlot) RectSlot->SetLocalEulerAngles({0.f, 0.f, angle});

    using GameEnum::ItemType;
    switch (c.Type) {
        case ItemType::Diamond:
            ShowCurrency("diamond_icon", c.Amount);
            return;
        case ItemType::Gold:
            ShowCurrency("gold_icon", c.Amount);
            return;
        case ItemType::Skin: {
            // The milestone's skin is never an ordinary prize.
            const WheelReward* milestone = WheelModels::GetReward(ItemType::Skin);
            const SkinConfig* skin = SkinModels::GetSkinRandom(_random, milestone ? milestone->Data : -1);
            if (skin) {
                if (Icon) Icon->sprite = SkinAtlas.GetSprite("s_" + std::to_string(skin->Id));
                if (TxtAmount) TxtAmount->gameObject().SetActive(false);
                // Records which skin was drawn; the row's Type alone says only that the prize is a
                // skin.
                c.DataTemp = skin->Id;
                SetIconSize(ItemIconWidth, ItemIconHeight);
                return;
            }
            break;
        }
        case ItemType::Box: {
            const BoxConfig* box = BoxModels::GetBoxRandom(_random);
            if (box) {
                if (Icon) Icon->sprite = BoxAtlas.GetSprite("box_" + std::to_string(box->Id));
                if (TxtAmount) TxtAmount->gameObject().SetActive(false);
                c.DataTemp = box->Id;
                SetIconSize(ItemIconWidth, ItemIconHeight);
                return;
            }
            break;
        }
    }
    // Every item of the kind is owned: the slot pays diamonds from now on.
    ShowCurrency("diamond_icon", c.Amount);
    // Changed in the row itself, so the prize matches the diamond icon, and a later Config of the
    // same row takes the Diamond case without drawing again.
    c.Type = ItemType::Diamond;
    SetIconSize(ItemIconWidth, ItemIconHeight);
}

void WheelSlot::ShowCurrency(std::string_view sprite, int amount) {
    if (Icon) Icon->sprite = UiAtlas.GetSprite(sprite);
    if (TxtAmount) {
        TxtAmount->gameObject().SetActive(true);
        TxtAmount->SetText(std::to_string(amount));
    }
}

void WheelSlot::SetIconSize(float width, float height) {
    if (!Icon) return;
    if (auto* rect = Icon->gameObject().GetComponent<engine::RectTransform>()) rect->sizeDelta = {width, height};
}
