#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Pellan {

class TabButton;

// A row of tab buttons that switches between content panels: one content object per tab
// button, in matching order. Tab 0 is opened at the first frame.
class TabManager : public engine::Component {
public:
    // --- set in the scene ---
    std::vector<engine::Ref<engine::GameObject>> ContentList;
    std::vector<engine::Ref<TabButton>> TabButtonList;

    void Start() override;

    // Hides all content and opens tab `index` (nothing opens for an index out of the list).
    void ActiveTab(int index);
    // Deactivates every content object and gives every tab button its inactive look.
    void HideContent();
};

}  // namespace Pellan
