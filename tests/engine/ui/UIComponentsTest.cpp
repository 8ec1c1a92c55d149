/*
 * Covers the UI components apart from layout and input: which fields the registry lists for them,
 * how fades and group alpha combine, and which pixel blocks a raw image accepts. The field test
 * looks types up by name, as a document does, and adds them to an object by that same name. The
 * other tests work on live components; the fade test needs engine frames to advance its tweens,
 * while fill amounts and textures change at once. A running Engine has to exist before objects are
 * created, so it comes first in the tests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

namespace {

std::vector<std::string> FieldNames(const char* type) {
    std::vector<std::string> names;
    const auto* t = engine::ComponentRegistry::Instance().Find(type);
    // A marker rather than an empty list, because a registered type such as RectMask2D may have no
    // fields and would otherwise look the same as a missing one.
    if (!t) return {"<unregistered>"};
    for (const auto& f : t->Fields()) names.push_back(f.desc.name);
    return names;
}

TEST(UIComponents, DocumentsCreateEveryComponentByNameWithItsFields) {
    struct Expect {
        const char* type;
        std::vector<std::string> fields;
    };
    const Expect expected[] = {
        {"engine::Canvas",
         {"renderMode", "scaleMode", "referenceResolution", "matchWidthOrHeight", "scaleFactor", "sortingOrder",
          "minScreenScale", "maxScreenScale", "screenScaleHeight", "depthBias"}},
        {"engine::RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"engine::Image",
         {"color", "raycastTarget", "sprite", "type", "fillMethod", "fillOrigin", "fillAmount", "fillClockwise",
          "preserveAspect"}},
        {"engine::RawImage", {"color", "raycastTarget"}},
        {"engine::Text",
         {"color", "raycastTarget", "text", "font", "fontSize", "fontStyle", "alignment", "richText", "wrap", "bestFit",
          "minFontSize", "shadowColor", "shadowDistance"}},
        {"engine::Button",
         {"interactable", "transition", "targetGraphic", "normalColor", "pressedColor", "disabledColor", "pressedScale",
          "onClickCalls"}},
        {"engine::InputField", {"text", "characterLimit", "interactable", "textComponent", "placeholder"}},
        {"engine::ScrollRect", {"content", "viewport", "horizontal", "vertical", "movementType", "scrollSensitivity"}},
        {"engine::CanvasGroup", {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}},
        {"engine::RectMask2D", {}},
        {"engine::BoxCollider2D", {"isTrigger", "offset", "size"}},
    };
    engine::Engine engine;
    auto& go = engine::GameObject::Create("element");
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.type);
        // The lists are compared in order, so adding, renaming or moving a registered field means
        // changing the table above as well.
        EXPECT_EQ(FieldNames(e.type), e.fields);
        EXPECT_NE(go.AddComponent(e.type), nullptr);
    }
}

TEST(UIComponents, ImagesTextsAndGroupsFadeAndGroupsDimWhatTheyHold) {
    uitest::ScreenSizeGuard screen;
    engine::Engine engine;
    auto& canvas = uitest::MakeCanvas();
    auto& backdrop = uitest::MakeElement(canvas.gameObject(), "fade", {0.f, 0.f}, {10.f, 10.f});
    auto& image = *backdrop.GetComponent<engine::Image>();
    auto& group = backdrop.AddComponent<engine::CanvasGroup>();
    // The label is a child of the object that carries the group, so its drawn colour depends on
    // both alphas.
    auto& label = uitest::MakeElement(backdrop, "label", {0.f, 0.f}, {10.f, 10.f}, false).AddComponent<engine::Text>();
    image.SetAlpha(0.f);
    engine::Tweens::Fade(image, 0.8f, 1.f).SetEase(engine::Ease::Linear);
    engine::Tweens::Fade(label, 0.f, 1.f).SetEase(engine::Ease::Linear);
    engine::Tweens::Fade(group, 0.5f, 1.f).SetEase(engine::Ease::Linear);
    // Two frames of 0.25 s are half of each one-second fade. With linear easing the image goes
    // from 0 to 0.4 on its way to 0.8, the label from 1 to 0.5, and the group from 1 to 0.75 on
    // its way to 0.5.
    engine.RunFrames(2, 0.25f);
    EXPECT_NEAR(image.alpha(), 0.4f, 1e-5f);
    EXPECT_NEAR(label.alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(group.alpha, 0.75f, 1e-5f);
    // The group's alpha multiplies into what is drawn, giving 0.375, while the label's own alpha
    // stays 0.5.
    EXPECT_NEAR(label.DrawColor().a, 0.5f * 0.75f, 1e-5f);

    // An amount above 1 is clamped rather than refused.
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.fillAmount, 1.f);
    image.sprite = engine::SpriteAtlas{"UiAtlas"}.GetSprite("gold_icon");
    EXPECT_EQ(image.sprite, (engine::Sprite{"UiAtlas", "gold_icon"}));
}

TEST(UIComponents, ARawImageTakesOnlyAPixelBlockOfItsSizeAndEveryChangeIsANewPicture) {
    engine::Engine engine;
    auto& image = engine::GameObject::Create("icon").AddComponent<engine::RawImage>();
    auto& other = engine::GameObject::Create("other").AddComponent<engine::RawImage>();
    EXPECT_EQ(image.texture(), nullptr);

    // Four bytes a pixel, so a 2 x 1 picture takes exactly 8. Byte 4, checked below, is the first
    // of the second pixel.
    ASSERT_TRUE(image.SetTexture(2, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_NE(image.texture(), nullptr);
    EXPECT_EQ(image.texture()->width, 2);
    EXPECT_EQ(image.texture()->rgba[4], 5);
    const auto first = image.textureVersion();

    struct Bad {
        int width, height;
        std::size_t bytes;
    };
    // The first two blocks have the wrong length: 2 x 2 needs 16 bytes and 2 x 1 needs 8. The last
    // two agree with their length, as 0 x 0 gives 0 and -1 times -2 times 4 gives 8, so the sign
    // of the sides has to be tested by itself.
    for (const Bad bad : {Bad{2, 2, 8}, Bad{2, 1, 9}, Bad{0, 0, 0}, Bad{-1, -2, 8}}) {
        EXPECT_FALSE(image.SetTexture(bad.width, bad.height, std::vector<std::uint8_t>(bad.bytes, 9)))
            << bad.width << "x" << bad.height << " in " << bad.bytes << " bytes";
    }
    EXPECT_EQ(image.texture()->rgba[0], 1) << "a refused block leaves the picture";
    EXPECT_EQ(image.textureVersion(), first);

    ASSERT_TRUE(other.SetTexture(1, 1, {0, 0, 0, 255}));
    ASSERT_TRUE(image.SetTexture(1, 1, {0, 0, 0, 255}));
    EXPECT_NE(image.textureVersion(), first);
    // The version therefore cannot be a per-element counter or a hash of the pixels; it tells
    // pictures apart across elements.
    EXPECT_NE(image.textureVersion(), other.textureVersion()) << "the same pixels on two elements are two pictures";
    image.ClearTexture();
    EXPECT_EQ(image.texture(), nullptr);
}

}  // namespace
